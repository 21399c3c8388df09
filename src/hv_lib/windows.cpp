#include "hv_lib/windows.h"

#include <QDialog>
#include <QEventLoop>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <ranges>

#include "hv_lib/look.h"

namespace kriostor {
namespace {

/// A window frame whose close box only asks the form.
template <class Base>
class Frame : public Base {
public:
    Frame(FmBlank& form, QWidget* parent) : Base(parent), form_(&form) {
        this->setWindowTitle(form.windowTitle());
        this->setWindowIcon(icon("program"));
        QObject::connect(&form, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        if (form_) form_->act([this] { form_->request_close(); });
    }

private:
    QPointer<FmBlank> form_;
};

/// Qt would delete the frame from a nested event loop, under an event of its form that still waits for a dialog.
void delete_when_idle(QWidget* frame, const Test& is_busy) {
    if (!is_busy()) return frame->deleteLater();
    QTimer::singleShot(50, frame, [frame, is_busy] { delete_when_idle(frame, is_busy); });
}

/// The room of the child windows, which tells when it changes size.
class WorkArea : public QMdiArea {
public:
    std::function<void()> on_resize;

protected:
    void resizeEvent(QResizeEvent* event) override {
        QMdiArea::resizeEvent(event);
        if (on_resize) on_resize();
    }
};

}  // namespace

Windows::Windows(Tables& tables, Dialogs& dialogs) : tables_(tables), dialogs_(dialogs), area_(new WorkArea) {
    // A window that placed itself before the room took its final size, as one opened at the start before the toolbar
    // has taken its height, would otherwise stand out of it.
    static_cast<WorkArea*>(area_.data())->on_resize = [this] { refit(); };
    area_->setBackground(QColor(0xdd, 0xe4, 0xea));
    area_->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    area_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QObject::connect(area_, &QMdiArea::subWindowActivated, area_,
                     [this](QWidget* frame) { subwindow_activated(frame); });

    wait_for = [this](FmBlank& form) {
        QEventLoop loop;
        entry_of(form)->on_close = [&loop] { loop.quit(); };
        loop.exec();
        if (Entry* entry = entry_of(form)) entry->on_close = {};
    };
}

Windows::~Windows() {
    // Closing the frames still sends events, which must find no form.
    entries_.clear();
    front_child_ = nullptr;
    if (!area_) return;
    static_cast<WorkArea*>(area_.data())->on_resize = {};
    area_->disconnect();
    delete area_;
}

FmBlank& Windows::show(std::unique_ptr<FmBlank> form, const QString& name) {
    FmBlank& shown = *form;
    present({form.release(), nullptr, name, has_modal(), true});
    return shown;
}

void Windows::run_modal(FmBlank& form) {
    // What the calling event has changed so far must show behind the dialog.
    if (FmBlank* caller = front()) caller->refresh();
    const auto closer = qScopeGuard([&] {
        form.act([&] { form.close_form(); });
        QWidget* frame = form.parentWidget();
        form.setParent(nullptr);
        // The frame stays a moment, for the keys that are still on their way to it.
        if (frame) QTimer::singleShot(1000, frame, &QObject::deleteLater);
    });
    present({&form, nullptr, {}, true, false});
    if (!form.is_closed()) wait_for(form);
}

void Windows::present(Entry entry) {
    FmBlank& form = *entry.form;
    if (entry.modal) {
        FmBlank* below = front();
        entry.frame = new Frame<QDialog>(form, below && has_modal() ? below->window() : area_.data());
        auto* layout = new QVBoxLayout(entry.frame);
        layout->setContentsMargins({});
        layout->addWidget(&form);
    } else {
        auto* child = new Frame<QMdiSubWindow>(form, nullptr);
        child->setWidget(&form);
        entry.frame = area_->addSubWindow(child);
        child->setAttribute(Qt::WA_DeleteOnClose, false);
        front_child_ = &form;
    }
    entries_.push_back(entry);

    // The form fills itself before it is measured, and takes the focus once it is on the screen.
    form.resume();
    if (form.is_closed()) return;
    place(*entry.frame, form);
    entry.frame->show();
    if (entry.modal) entry.frame->activateWindow();
    if (!entry.modal) area_->setActiveSubWindow(static_cast<QMdiSubWindow*>(entry.frame));
    form.show_focus();
}

void Windows::place(QWidget& frame, const FmBlank& form) {
    if (const QRect own = form.placement(area_->viewport()->rect()); !own.isEmpty()) {
        if (!frame.isWindow()) return frame.setGeometry(own);
        // A window of its own covers just what the form would have among the child windows.
        const QStyle& style = *area_->style();
        const int border = style.pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &frame);
        const int title = style.pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &frame);
        const QRect inner = own.adjusted(border, title, -border, -border);
        frame.setGeometry({area_->viewport()->mapToGlobal(inner.topLeft()), inner.size()});
        return;
    }
    const QSize room = frame.isWindow() ? frame.screen()->availableSize() - QSize(20, 60) : area_->size();
    frame.resize(frame.sizeHint().boundedTo(room).expandedTo(frame.minimumSizeHint()));
    if (frame.isWindow()) return;
    const QSize spare = (room - frame.size()).expandedTo({0, 0});
    const int cascade = 24 * (static_cast<int>(entries_.size()) - 1);
    frame.move(std::min(spare.width() / 2 + cascade, spare.width()),
               std::min(spare.height() / 3 + cascade, spare.height()));
}

void Windows::refit() {
    const QRect room = area_->viewport()->rect();
    for (const Entry& entry : entries_) {
        QWidget& frame = *entry.frame;
        if (frame.isWindow() || frame.isMaximized() || frame.isMinimized() || room.contains(frame.geometry())) continue;
        if (const QRect own = entry.form->placement(room); !own.isEmpty()) frame.setGeometry(own);
    }
}

void Windows::remove(FmBlank& form) {
    const Entry* found = entry_of(form);
    if (!found) return;
    const Entry entry = *found;
    std::erase_if(entries_, [&](const Entry& each) { return each.form == &form; });
    if (front_child_ == &form) front_child_ = nullptr;
    // A window that the dialog has opened, such as a preview, outlives it and must not be deleted with its frame.
    for (const Entry& above : entries_) {
        if (above.frame->parentWidget() != entry.frame) continue;
        above.frame->setParent(entry.frame->parentWidget(), above.frame->windowFlags());
        above.frame->show();
    }
    entry.frame->hide();
    if (entry.owned) delete_when_idle(entry.frame, [&form] { return form.depth_ > 0; });
    if (entry.on_close) entry.on_close();
    if (ending_) return;

    if (!entry.modal && !front_child_) {
        const auto frames = area_->subWindowList(QMdiArea::StackingOrder);
        const auto top = std::find_if(frames.rbegin(), frames.rend(), [](QWidget* each) { return !each->isHidden(); });
        if (top != frames.rend()) {
            area_->setActiveSubWindow(*top);
            subwindow_activated(*top);
        }
    }
    if (FmBlank* next = front(); next && entry.modal) {
        next->window()->activateWindow();
        // After exec() the calling event goes on by itself; nothing else tells a form that it is in front again.
        entry.owned ? next->resume() : next->show_focus();
    }
}

void Windows::subwindow_activated(QWidget* frame) {
    const auto entry = std::ranges::find(entries_, frame, &Entry::frame);
    if (ending_ || entry == entries_.end() || entry->form == front_child_) return;
    front_child_ = entry->form;
    front_child_->resume();
}

void Windows::bring_forward(FmBlank& form) {
    const Entry* entry = entry_of(form);
    if (!entry || entry->modal) return;
    auto* frame = static_cast<QMdiSubWindow*>(entry->frame);
    front_child_ = &form;
    if (frame->isMinimized() || frame->isMaximized()) frame->showNormal();
    area_->setActiveSubWindow(frame);
    form.resume();
}

FmBlank* Windows::find(const QString& name) const {
    const auto entry = std::ranges::find(entries_, name, &Entry::name);
    return entry == entries_.end() ? nullptr : entry->form;
}

FmBlank* Windows::front() const {
    for (const Entry& entry : entries_ | std::views::reverse) {
        if (entry.modal) return entry.form;
    }
    return front_child_;
}

std::vector<FmBlank*> Windows::forms() const {
    std::vector<FmBlank*> open;
    for (const Entry& entry : entries_) open.push_back(entry.form);
    return open;
}

bool Windows::has_modal() const {
    return std::ranges::any_of(entries_, &Entry::modal);
}

Windows::Entry* Windows::entry_of(const FmBlank& form) {
    const auto entry = std::ranges::find(entries_, &form, &Entry::form);
    return entry == entries_.end() ? nullptr : &*entry;
}

}  // namespace kriostor
