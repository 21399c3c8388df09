#include "tour_visitor.h"

#include <QRegularExpression>
#include <QTabWidget>
#include <QThread>

namespace kriostor {
namespace {

/// After so many dialogs in one command the rest are cancelled, which ends a routine that asks again and again.
constexpr int most_confirmed_dialogs = 60;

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
        "^розрахунок$|титулка|без дот|перегляд|звіт|excel|друк(?! вказаної| з вибором)",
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

Visitor::Outcome Visitor::visit(Desktop& desktop, Application& application, Command<> command) {
    desktop_ = &desktop;
    name_ = command.name;
    outcome_ = {};
    seen_.clear();
    visiting_.clear();
    dialogs_ = 0;
    desktop.wait_for = [this](FmBlank& form) { answer(form); };
    desktop.printer = [this](const Printout& printout, bool) { keep(printout); };
    QTimer watchdog;
    watchdog.callOnTimeout(release_waiting_widget);
    watchdog.start(100);

    QElapsedTimer clock;
    clock.start();
    application.run(command);
    look_at_new_windows();
    outcome_.milliseconds += clock.elapsed();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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
        form.act([&] { form.close_form(); });
    }
}

void Visitor::look_at(FmBlank& form) {
    auto* preview = dynamic_cast<PreviewForm*>(&form);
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
    for (Button* button : report_buttons(form)) press(form, *button);
}

void Visitor::answer(FmBlank& form) {
    // What the command has opened so far is looked at once the dialog is answered.
    const std::size_t outer = visiting_.size();
    for (FmBlank* open : desktop_->forms()) visiting_.emplace_back(open);
    look_at(form);
    const std::vector<Button*> confirming = confirming_buttons(form);
    if (!confirming.empty() && ++dialogs_ <= most_confirmed_dialogs) press(form, *confirming.front());
    visiting_.resize(outer);
}

void Visitor::press(FmBlank& form, Button& button) {
    if (form.is_closed() || !button.is_visible()) return;
    const std::size_t outer = visiting_.size();
    for (FmBlank* open : desktop_->forms()) visiting_.emplace_back(open);
    form.act([&] { button.press(); });
    look_at_new_windows();
    visiting_.resize(outer);
}

void Visitor::snap(QWidget& window, const QString& name) {
    QElapsedTimer clock;
    clock.start();
    QApplication::processEvents();
    if (!window.grab().save(out_.filePath(name + ".png"))) outcome_.failures << "Cannot write " + name + ".png";
    outcome_.milliseconds -= clock.elapsed();
}

void Visitor::keep(const Printout& printout) {
    if (!layouts_.insert(printout.layout_name()).second) return;
    QElapsedTimer clock;
    clock.start();
    printout.save_pdf(out_.filePath(printout.layout_name() + ".pdf"));
    outcome_.milliseconds -= clock.elapsed();
}

// What is said from inside a catch block reports an Error; anything else is the program's ordinary talk.
bool Visitor::show(const Message& message) {
    (std::current_exception() ? outcome_.failures : outcome_.messages) << message.text.simplified();
    return message.buttons == Buttons::ok || !message.default_is_no;
}

QString Visitor::file_to_save(const QString&, const QString& suggested, const QString&) {
    const QString file = QFileInfo(QString(suggested).replace('\\', '/')).fileName();
    return out_.filePath(file.isEmpty() ? name_ : file);
}

void Visitor::open_outside(const QString& host_path) {
    const QString kept = out_.filePath(QFileInfo(host_path).fileName());
    if (kept == host_path) return;
    QFile::remove(kept);
    QFile::copy(host_path, kept);
}

}  // namespace kriostor
