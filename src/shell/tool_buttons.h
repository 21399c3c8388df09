#pragma once

#include <span>

#include "foundation/commands.h"

namespace kriostor {

struct ToolButton {
    int group;            ///< a separator stands between two groups
    const char* picture;  ///< none on the role badge, which shows a letter
    const char* tip;
    Command<> command;
    bool (*right)(const Session&) = nullptr;  ///< tested on the click
    bool (*shown)(const Session&) = nullptr;  ///< tested when the toolbar is made
};

/// The main toolbar, from the left.
std::span<const ToolButton> tool_buttons();

}  // namespace kriostor
