#pragma once

// The ways in which the open forms are closed together.

#include "foundation/forms/desktop.h"

namespace kriostor {

/// Releases every form, whatever it is doing.
void close_frm(Desktop& desktop);
/// Closes the child windows. It stops at one that is being edited, shows it, says so and returns false.
bool re_wi(Desktop& desktop);
/// Before a forced exit: saves the forms that CLO lists, in its order, by the name of the command that opened them.
/// A form without a record bar is saved and closed by the buttons that CLO names for it.
void close_clo(Desktop& desktop);

}  // namespace kriostor
