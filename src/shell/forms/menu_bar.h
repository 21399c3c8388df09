#pragma once

#include <QMenuBar>

#include "foundation/forms/desktop.h"

namespace kriostor {

using RunCommand = std::function<void(Command<>)>;

/// The main window's menus. Their conditions are tested whenever a popup shows.
class MenuBar : public QMenuBar {
public:
    MenuBar(Desktop& desktop, RunCommand run);

    /// Builds the bar from scratch.
    void dm();
    /// Acts on a pad's Alt key or a bar's hot key. An Alt key that several pads share steps through them.
    bool take_key(QKeyCombination key);

private:
    // Tab would put the focus into some field of a form behind that form's back.
    bool focusNextPrevChild(bool) override { return true; }

    void add_bar(QWidget& menu, const Bar& bar);
    void fill(QMenu& menu, const std::vector<Bar>& bars);
    void list_windows(QMenu& menu);
    bool open_pad(QKeyCombination key);
    const Bar* bar_with_key(const std::vector<Bar>& bars, QKeyCombination key) const;

    Desktop& desktop_;
    RunCommand run_;
    std::vector<Bar> pads_;
};

}  // namespace kriostor
