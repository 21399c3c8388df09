#include <QApplication>
#include <QKeyEvent>

#include "bench.h"
#include "directories/forms/organisations_form.h"

namespace kriostor {

/// Opening the organisations tree over the sample's 3,000 points, and moving from one region to the next, which
/// fills the districts, farms and points of the region anew.
void bench_tree() {
    SampleDesktop sample;
    print_opening_measure<Corgp>("tree_open", sample, Corgp::Role{});
    QWidget* regions = QApplication::focusWidget();
    if (!regions) throw Error("The tree has no focus.");
    bool down = true;
    print_window_measure("tree_step", [&] {
        QKeyEvent press(QEvent::KeyPress, (down = !down) ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
        return painted_ms([&] { QApplication::sendEvent(regions, &press); });
    });
}

}  // namespace kriostor
