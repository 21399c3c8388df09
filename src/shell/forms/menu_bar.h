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
    /// While a pad is lit by the keys and no popup is open, the bar takes every key: the window beneath gets none.
    bool is_lit() const;
    void take_lit_key(QKeyCombination key);
    /// A click ends the work of the keys, and a key in a popup begins it.
    void forget_keys() { by_keys_ = false; }
    void keys_in_popup() {
        if (!std::exchange(by_keys_, true)) focus_before_ = QApplication::focusWidget();
    }
    /// Esc in a pad's own popup closes it and puts the light out.
    bool take_popup_key(const QWidget& popup, QKeyCombination key);

private:
    // Tab would put the focus into some field of a form behind that form's back.
    bool focusNextPrevChild(bool) override { return true; }

    void add_bar(QWidget& menu, const Bar& bar);
    void fill(QMenu& menu, const std::vector<Bar>& bars);
    void list_windows(QMenu& menu);
    bool open_pad(QKeyCombination key);
    /// Lights the pad: one with a popup opens it at its first bar.
    void light(qsizetype place);
    void put_out();
    /// The next pad that can be chosen, to the right (+1) or to the left (-1).
    qsizetype next_pad(qsizetype from, int direction) const;
    const Bar* bar_with_key(const std::vector<Bar>& bars, QKeyCombination key) const;

    Desktop& desktop_;
    RunCommand run_;
    std::vector<Bar> pads_;
    bool by_keys_ = false;
    QPointer<QWidget> focus_before_;
};

}  // namespace kriostor
