/*
 * Declares the function that registers the trip commands with a desktop.
 */
#pragma once

namespace kriostor {

class Desktop;

void add_trips_commands(Desktop& desktop);

}  // namespace kriostor
