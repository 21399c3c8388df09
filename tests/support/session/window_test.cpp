/*
 * Drives the program's forms as a user would, by keys and clicks, with no one at the screen. The
 * desktop's hooks for waiting and printing lead back to the test: a form that waits for its user
 * is handed to wait_for, which gives it the next prepared answer and then the queued keys until it
 * closes. Forms can open from within one another, so these calls nest and share the same queues.
 */
#include "support/session/window_test.h"

#include <QCheckBox>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "hv_lib/look.h"
#include "hv_lib/widget_dialogs.h"

namespace kriostor {
namespace {

// Splits "ab{Tab}" into "a", "b" and "{Tab}". A brace that is not part of such a name counts as a
// key of its own.
std::deque<QString> split_keys(const QString& keys) {
    static const QRegularExpression one_key(R"(\{[^}]+\}|.)");
    std::deque<QString> split;
    for (const auto& match : one_key.globalMatch(keys)) split.push_back(match.captured());
    return split;
}

// Empty unless KRIOSTOR_PICTURES names a folder; the callers then save nothing.
QString picture_path(const QString& file_name) {
    const QString folder = qEnvironmentVariable("KRIOSTOR_PICTURES");
    return folder.isEmpty() ? QString() : folder + '/' + file_name;
}

void keep_pdf(const Printout& printout) {
    if (const QString path = picture_path(printout.layout_name() + ".pdf"); !path.isEmpty()) printout.save_pdf(path);
}

}  // namespace

WindowTest::WindowTest() {
    take_over_desktop();
}

WindowTest::WindowTest(NotYet empty) : Installation(empty) {
    take_over_desktop();
}

void WindowTest::begin_next_run() {
    // The desktop goes first because it was made on the session. Both are built again in the same
    // place, so references to them, such as tables, stay good. The tree and the recorded dialogs
    // carry over.
    std::destroy_at(&desktop);
    std::destroy_at(&session);
    std::construct_at(&session, tree.host, dialogs);
    std::construct_at(&desktop, session);
    take_over_desktop();
}

void WindowTest::take_over_desktop() {
    [[maybe_unused]] static const bool dressed = (apply_look(), true);
    desktop.wait_for = [this](FmBlank& form) { wait_for(form); };
    desktop.printer = [this](const Printout& printout, bool) { keep_pdf(printed.emplace_back(printout)); };
    // What a 1366x768 screen leaves for child windows.
    desktop.area()->resize(1366, 620);
    desktop.area()->show();
}

WindowTest::~WindowTest() {
    // A message that the test has not fetched with told fails it here.
    EXPECT_THAT(dialogs.told(), testing::IsEmpty());
    EXPECT_TRUE(answers_.empty()) << "A form that was expected did not open";
}

FmBlank& WindowTest::front() {
    if (!desktop.front()) throw std::logic_error("No form is open");
    return *desktop.front();
}

void WindowTest::keys_ahead(const QString& keys) {
    std::ranges::copy(split_keys(keys), std::back_inserter(keys_));
}

void WindowTest::type(const QString& keys) {
    // An answer may type while outer keys still wait. Those are set aside and put back afterwards,
    // so they do not run into its form.
    std::deque<QString> outer = std::exchange(keys_, split_keys(keys));
    while (!keys_.empty()) send_next_key();
    keys_ = std::move(outer);
}

void WindowTest::send_next_key() {
    const QString key = keys_.front();
    // Taken off before it is sent: the key may open a form whose wait_for reads the same queue.
    keys_.pop_front();
    QWidget* target = QApplication::activePopupWidget();
    // With no form open the keys go to the main window, where only the menus want them.
    if (!target && !desktop.front()) target = desktop.area();
    if (!target) target = front().focusWidget() ? front().focusWidget() : &front();
    if (target->focusProxy()) target = target->focusProxy();

    QKeyCombination pressed = Qt::Key(key[0].toUpper().unicode());
    if (key.size() > 1) pressed = QKeySequence::fromString(key.mid(1, key.size() - 2))[0];
    // Qt reports Shift+Tab from a keyboard as Backtab, which the parsed name does not give.
    if (key == "{Shift+Tab}") pressed = Qt::ShiftModifier | Qt::Key_Backtab;
    if (pressed.key() == Qt::Key_unknown) throw std::logic_error("Unknown key " + key.toStdString());
    QKeyEvent event(QEvent::KeyPress, pressed.key(), pressed.keyboardModifiers(),
                    key.size() == 1    ? key
                    : key == "{Space}" ? " "
                                       : "");
    // A check box acts when the key comes up.
    const QPointer<QCheckBox> ticked = key == "{Space}" ? qobject_cast<QCheckBox*>(target) : nullptr;
    QApplication::sendEvent(target, &event);
    // The press may have deleted the box, and then the guarded pointer is null.
    if (ticked) QTest::keyRelease(ticked, Qt::Key_Space);
}

void WindowTest::wait_for(FmBlank& form) {
    // An answer that returns no action has declined this form and stays queued for a later one.
    if (const Action act = answers_.empty() ? Action() : answers_.front()(form)) {
        // Removed before it acts, since the action may open a form that needs the next answer.
        answers_.pop_front();
        act();
    }
    while (!form.is_closed() && !keys_.empty()) send_next_key();
    if (!form.is_closed()) ADD_FAILURE() << "Left open: " << form.windowTitle().toStdString();
}

Control& WindowTest::control(const QString& name) {
    const auto& controls = front().controls();
    const auto found = std::ranges::find_if(
        controls, [&](const Control* each) { return each->name() == name || each->widget()->toolTip() == name; });
    if (found == controls.end()) throw std::logic_error("No control " + name.toStdString());
    return **found;
}

QString WindowTest::text_of(const QString& name) {
    front().refresh();
    const QWidget& widget = *control(name).widget();
    // Combo boxes have the first property, text editors the second, line edits, labels and buttons
    // the third.
    for (const char* property : {"currentText", "plainText", "text"}) {
        if (const QVariant text = widget.property(property); text.isValid()) return text.toString();
    }
    return {};
}

void WindowTest::click(const QString& name) {
    QWidget* widget = control(name).widget();
    turn_to_page_of(*widget);
    // Lays the page out now, so that the click meets the widget where it will stand.
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Near the left edge, because a wide check box does not react to a click beyond its label.
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(8, widget->height() / 2));
}

void WindowTest::tab_to(const QString& name) {
    for (int presses = 0; front().focused() != &control(name); ++presses) {
        // Ends the round when the control is not in the tab order.
        if (presses == 80) throw std::logic_error("Tab does not reach " + name.toStdString());
        type("{Tab}");
    }
}

QString WindowTest::focused() {
    return front().focused() ? front().focused()->name() : QString();
}

Grid& WindowTest::grid(int place) {
    for (Control* each : front().controls()) {
        // Counts grids only, from 0: grid(1) passes over the first and returns the second.
        if (auto* found = dynamic_cast<Grid*>(each); found && place-- == 0) return *found;
    }
    throw std::logic_error("No such grid");
}

QString WindowTest::previewed() {
    auto* preview = dynamic_cast<PreviewForm*>(desktop.front());
    if (!preview) throw std::logic_error("No preview is in front: " + dialogs.told().join("; ").toStdString());
    keep_pdf(preview->printout());
    const QString text = preview->printout().plain_text();
    preview->close_form();
    return text;
}

void WindowTest::picture(const QString& name) {
    const QString path = picture_path(name + ".png");
    if (path.isEmpty()) return;
    // Lets pending layout and painting finish before the picture is taken.
    QApplication::processEvents();
    front().parentWidget()->grab().save(path);
}

void WindowTest::picture_of_message(const QString& name, const Message& message) {
    WidgetDialogs boxes;
    boxes.pctitles = "Кріостор";
    bool shown = false;
    // show blocks until the box is closed, so this is queued beforehand and runs inside the box's
    // own event loop.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box) return;
        shown = true;
        EXPECT_TRUE(box->screen()->availableGeometry().contains(box->frameGeometry()))
            << "The box does not fit on the screen: " << message.text.toStdString();
        if (const QString path = picture_path(name + ".png"); !path.isEmpty()) box->grab().save(path);
        box->close();
    });
    boxes.show(message);
    EXPECT_TRUE(shown);
}

}  // namespace kriostor
