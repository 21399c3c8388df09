#pragma once

#include <QMainWindow>
#include <QToolBar>

#include "shell/forms/menu_bar.h"
#include "shell/tool_buttons.h"

namespace kriostor {

/// The menu bar, the toolbar, the child windows and the status bar.
class MainWindow : public QMainWindow {
public:
    struct Events {
        RunCommand run;
        std::function<void(const ToolButton&)> press;
        Action close;  ///< the close box, which by itself closes nothing
    };

    MainWindow(Desktop& desktop, Events events);
    ~MainWindow() override;

    /// Rebuilds the menu bar, and the status bar's word on the year and the user.
    void dm();
    /// Makes the toolbar anew from those of the buttons that are to be shown now.
    void show_toolbar(std::span<const ToolButton> buttons, bool separators = true);
    void hide_toolbar();
    bool has_toolbar() const { return toolbar_ != nullptr; }

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool take_key(const QWidget& receiver, const QKeyEvent& event);
    void paint_background(QWidget& viewport) const;

    Desktop& desktop_;
    Events events_;
    MenuBar* menus_;
    QLabel* status_;
    QToolBar* toolbar_ = nullptr;
};

}  // namespace kriostor
