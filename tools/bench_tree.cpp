#include <QApplication>
#include <QKeyEvent>

#include "bench.h"
#include "directories/forms/organisations_form.h"

namespace kriostor {

/// Opening the organisations tree over the sample's 3,000 points, and moving from one region to the next, which
/// fills the districts, farms and points of the region anew.
void bench_tree() {
    SampleDesktop sample;
    Desktop& desktop = sample.desktop;

    print_window_measure("tree_open", [&] {
        if (Corgp* tree = desktop.opened<Corgp>()) tree->close_form();
        QApplication::processEvents();
        return painted_ms([&] { desktop.open<Corgp>(Corgp::Role{}); });
    });
    QWidget* regions = QApplication::focusWidget();
    if (!regions) throw Error("The tree has no focus.");
    bool down = true;
    print_window_measure("tree_step", [&] {
        QKeyEvent press(QEvent::KeyPress, (down = !down) ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
        return painted_ms([&] { QApplication::sendEvent(regions, &press); });
    });
}

}  // namespace kriostor
