#include "tour_visitor.h"

#include <QCheckBox>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QThread>
#include <cstdio>
#ifdef __linux__
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>
#endif

#include "platform/report/pages.h"

namespace kriostor {
namespace {

/// After so many dialogs in one command the rest are cancelled, which ends a routine that asks again and again.
constexpr int most_confirmed_dialogs = 60;
/// Which layout a document gets depends on its lines and its discount.
constexpr int earlier_documents = 12;

std::vector<Button*> buttons_named(FmBlank& form, const QRegularExpression& pattern) {
    std::vector<Button*> found;
    for (Control* control : form.controls()) {
        auto* button = dynamic_cast<Button*>(control);
        if (!button) continue;
        if (button->name().trimmed().contains(pattern) || button->widget()->toolTip().contains(pattern))
            found.push_back(button);
    }
    return found;
}

std::vector<Button*> report_buttons(FmBlank& form) {
    static const QRegularExpression pattern(
        "титулка|^без дот$|по господарствах|перегляд|звіт|excel|друк(?! вказаної| з вибором)",
        QRegularExpression::CaseInsensitiveOption);
    return buttons_named(form, pattern);
}

std::vector<Button*> confirming_buttons(FmBlank& form) {
    static const QRegularExpression pattern("^(Зробити вибір|Вибрати|OK|ОК)$");
    return buttons_named(form, pattern);
}

/// Closes the menus and Qt's own dialogs, which wait in an event loop of their own.
void release_waiting_widget() {
    if (QThread::currentThread()->loopLevel() == 0) return;
    QWidget* popup = QApplication::activePopupWidget();
    if (QWidget* waiting = popup ? popup : QApplication::activeModalWidget()) waiting->close();
}

}  // namespace

MemoryWatch::MemoryWatch() {
#ifdef __linux__
    page_kb_ = sysconf(_SC_PAGESIZE) / 1024;
    // What earlier commands freed is handed back first, so that this one is not charged with it.
    malloc_trim(0);
    look();
    thread_ = std::jthread([this](std::stop_token stop) {
        while (!stop.stop_requested()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            look();
        }
    });
#endif
}

void MemoryWatch::look() {
#ifdef __linux__
    // The second figure is the pages held.
    char text[128] = {};
    const int file = ::open("/proc/self/statm", O_RDONLY);
    if (file < 0) return;
    const ssize_t size = ::read(file, text, sizeof text - 1);
    ::close(file);
    long total = 0, resident = 0;
    if (size > 0 && std::sscanf(text, "%ld %ld", &total, &resident) == 2 && resident > peak_pages_) {
        peak_pages_ = resident;
    }
#endif
}

Visitor::Outcome Visitor::visit(Desktop& desktop, Application& application, Command<> command,
                                const MemoryWatch& memory) {
    desktop_ = &desktop;
    memory_ = &memory;
    name_ = command.name;
    outcome_ = {};
    seen_.clear();
    visiting_.clear();
    dialogs_ = 0;
    takes_pictures_ = commands_.insert(name_).second;
    desktop.wait_for = [this](FmBlank& form) { answer(form); };
    desktop.printer = [this](const Printout& printout, bool) { keep(printout); };
    QTimer watchdog;
    watchdog.callOnTimeout(release_waiting_widget);
    watchdog.start(100);

    waiting_since_ = 0;
    clock_.start();
    application.run(command);
    const qint64 returned = clock_.elapsed();
    look_at_new_windows();
    end_wait(returned);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    memory_ = nullptr;
    return outcome_;
}

void Visitor::look_at_new_windows() {
    for (;;) {
        const std::vector<FmBlank*> forms = desktop_->forms();
        const auto fresh = std::find_if(forms.rbegin(), forms.rend(), [this](FmBlank* form) {
            return std::ranges::find(visiting_, form, &QPointer<FmBlank>::data) == visiting_.end();
        });
        if (fresh == forms.rend()) return;
        FmBlank& form = **fresh;
        look_at(form);
        // Closed outside an event of its own, the window is deleted as soon as the program is idle, as it is here:
        // so the next thing that this visit does is not charged with what the window held, as the user's next key
        // is not.
        try {
            form.close_form();
        } catch (const Error& error) {
            desktop_->dialogs().stop(error.message());
        } catch (const std::exception& fault) {
            desktop_->dialogs().stop(QString("Внутрішня помилка програми: ") + fault.what());
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void Visitor::reached_first() {
    end_wait(clock_.elapsed());
}

void Visitor::end_wait(qint64 now) {
    if (waiting_since_) {
        outcome_.milliseconds = std::max(outcome_.milliseconds, now - *waiting_since_);
        outcome_.peak_mb = memory_ ? memory_->peak_mb() : 0;
    }
    waiting_since_.reset();
}

void Visitor::look_at(FmBlank& form) {
    auto* preview = dynamic_cast<PreviewForm*>(&form);
    // What the user waits for in a preview is its first page.
    if (preview) preview->printout().first_page();
    reached_first();
    if (preview) keep(preview->printout());
    if (!seen_.insert(preview ? preview->printout().layout_name() : typeid(form).name() + form.windowTitle()).second)
        return;

    const QString picture = seen_.size() == 1 ? name_ : name_ + '-' + QString::number(seen_.size());
    snap(*form.parentWidget(), picture);
    if (auto* tabs = form.findChild<QTabWidget*>()) {
        const int first = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);
            if (page != first) snap(*form.parentWidget(), QString("%1-page%2").arg(picture).arg(page + 1));
        }
        tabs->setCurrentIndex(first);
    }
    if (report_buttons(form).empty()) return;
    for (Button* computing : buttons_named(form, QRegularExpression("^Розрахунок$"))) press(form, *computing);
    print_reports(form);
    print_from_shortcut_menus(form);
    print_with_each_option(form);
    print_earlier_documents(form);
}

void Visitor::print_reports(FmBlank& form) {
    for (Button* button : report_buttons(form)) press(form, *button);
}

void Visitor::print_with_each_option(FmBlank& form) {
    const auto offered = [&form](QAbstractButton* option) {
        return !form.is_closed() && option->isEnabled() && option->isVisibleTo(&form) && !option->isChecked();
    };
    const auto print_with_each_choice = [&] {
        print_reports(form);
        for (QRadioButton* choice : form.findChildren<QRadioButton*>()) {
            if (!offered(choice)) continue;
            choice->click();
            print_reports(form);
        }
    };
    QList<QCheckBox*> ticks = form.findChildren<QCheckBox*>();
    ticks.removeIf(std::not_fn(offered));
    for (QCheckBox* tick : ticks) {
        tick->click();
        print_reports(form);
        tick->click();
    }
    for (QCheckBox* tick : ticks) tick->click();
    print_with_each_choice();
    for (QCheckBox* tick : ticks) tick->click();
    print_with_each_choice();
}

void Visitor::print_from_shortcut_menus(FmBlank& form) {
    static const QRegularExpression printing("^(Надрукувати|Повний список|Зведена|Договори|Відомість)");
    for (Control* control : form.controls()) {
        if (!dynamic_cast<Grid*>(control)) continue;
        control->widget()->customContextMenuRequested({});
        const std::unique_ptr<QMenu> menu(control->widget()->findChild<QMenu*>());
        if (!menu) continue;
        menu->hide();
        for (QAction* bar : menu->actions()) {
            if (bar->text().contains(printing)) follow([bar] { bar->trigger(); });
        }
    }
}

void Visitor::print_earlier_documents(FmBlank& form) {
    for (Button* back : buttons_named(form, QRegularExpression("^Попередній запис"))) {
        for (int count = 0; count < earlier_documents && back->is_enabled(); ++count) {
            press(form, *back);
            print_reports(form);
        }
    }
}

void Visitor::answer(FmBlank& form) {
    reached_first();
    // What the command has opened so far is looked at once the dialog is answered.
    const std::size_t outer = visiting_.size();
    for (FmBlank* open : desktop_->forms()) visiting_.emplace_back(open);
    look_at(form);
    const std::vector<Button*> confirming = confirming_buttons(form);
    if (!confirming.empty() && ++dialogs_ <= most_confirmed_dialogs) press(form, *confirming.front());
    visiting_.resize(outer);
    // What the dialog asked for is worked out once it is closed.
    waiting_since_ = clock_.elapsed();
}

void Visitor::press(FmBlank& form, Button& button) {
    if (!form.is_closed() && button.is_visible()) follow([&] { form.act([&] { button.press(); }); });
}

void Visitor::follow(const Action& action) {
    const std::size_t outer = visiting_.size();
    for (FmBlank* open : desktop_->forms()) visiting_.emplace_back(open);
    action();
    look_at_new_windows();
    visiting_.resize(outer);
}

void Visitor::snap(QWidget& window, const QString& name) {
    if (!takes_pictures_) return;
    QApplication::processEvents();
    if (!window.grab().save(out_.filePath(name + ".png"))) outcome_.failures << "Cannot write " + name + ".png";
}

void Visitor::keep(const Printout& printout) {
    reached_first();
    const bool is_first = layouts_.insert(printout.layout_name()).second;
    // A title page has no rows to show. Without PDFs the rest is laid out here, as the preview would; a PDF lays it
    // out as it is written.
    if (!saves_pdfs_) printout.pages();
    const bool is_filled = printout.has_rows() || printout.layout_name().endsWith("_TITLE");
    const bool is_first_filled = is_filled && filled_layouts_.insert(printout.layout_name()).second;
    if ((!is_first && !is_first_filled) || !saves_pdfs_) return;
    printout.save_pdf(out_.filePath(printout.layout_name() + ".pdf"));
}

// What is said from inside a catch block reports an Error; anything else is the program's ordinary talk.
bool Visitor::show(const Message& message) {
    reached_first();
    (std::current_exception() ? outcome_.failures : outcome_.messages) << message.text.simplified();
    return message.buttons == Buttons::ok || !message.default_is_no;
}

QString Visitor::file_to_save(const QString&, const QString& suggested, const QString&) {
    reached_first();
    const QString file = QFileInfo(QString(suggested).replace('\\', '/')).fileName();
    return out_.filePath(file.isEmpty() ? name_ : file);
}

void Visitor::open_outside(const QString& host_path) {
    reached_first();
    const QString kept = out_.filePath(QFileInfo(host_path).fileName());
    if (kept == host_path) return;
    QFile::remove(kept);
    QFile::copy(host_path, kept);
}

}  // namespace kriostor
