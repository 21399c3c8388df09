/*
 * Declares the function that adds the reports commands to a desktop.
 */
#pragma once

namespace kriostor {

class Desktop;

void add_reports_commands(Desktop& desktop);

}  // namespace kriostor
