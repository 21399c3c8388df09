/*
 * Draws the splash screen and builds the forms that can come before the login. Zst paints itself
 * and pumps events in its constructor until the first paint is done. The other three are ordinary
 * forms that only lay out their controls, except that PauseForm also listens for keys and
 * FirstStartForm checks the passwords before it creates the installation.
 */
#include "shell/forms/start_screens.h"

#include <QDir>
#include <QElapsedTimer>
#include <QScreen>

#include "hv_lib/look.h"
#include "platform/text/strings.h"
#include "schema/shell_tables.h"
#include "shell/start_up.h"

namespace kriostor {
namespace {

QWidget* emblem() {
    auto* picture = new QLabel;
    picture->setPixmap(icon("emblem").pixmap(128));
    picture->setContentsMargins(8, 8, 16, 8);
    return picture;
}

}  // namespace

Zst::Zst(const QString& version) : QWidget(nullptr, Qt::SplashScreen), version_(version) {
    setWindowTitle("Vovevo Kriostor Version 6.0");
    setFixedSize(540, 240);
    // move() sets the top left corner, so half the window is taken off the screen's centre. On a
    // 1920 x 1080 screen at the origin that is (959, 539) - (269, 119) = (690, 420).
    move(screen()->geometry().center() - rect().center());
    show();
    // The start goes on without the event loop, so the first paint must be waited for; but never for long.
    QElapsedTimer waited;
    // The loop ends when paintEvent sets painted_, or after 100 ms if no paint comes. User input
    // is held back, so no click is handled in the middle of the start.
    waited.start();
    while (!painted_ && !waited.hasExpired(100)) QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Zst::paintEvent(QPaintEvent*) {
    painted_ = true;
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(colour::accent);
    // An outline is drawn one pixel beyond the rectangle's width and height; without the -1 its
    // right and bottom edges would fall outside the window.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    icon("emblem").paint(&painter, 30, 35, 170, 170);
    // y is the baseline of the text, not its top.
    const auto line = [&](int y, int size, const QColor& ink, const QString& text) {
        QFont letters = font();
        letters.setPixelSize(size);
        letters.setBold(ink == colour::accent);
        painter.setFont(letters);
        painter.setPen(ink);
        painter.drawText(228, y, text);
    };
    line(105, 34, colour::accent, "Vovevo Kriostor");
    line(136, 16, colour::faint, "Облік спермопродукції");
    line(162, 14, colour::faint, "Version " + version_);
}

namespace {

/// Where the root lies on this PC, when that is not what its name says.
QString where_on_this_pc(const Host& host) {
    // The path is only a hint in a label, so if it cannot be found the text goes without it and
    // the form still opens.
    try {
        const QString here = QDir::toNativeSeparators(host.host_path(""));
        return here.compare(host.root(), Qt::CaseInsensitive) == 0 ? QString() : "На цьому ПК це папка " + here + ".\n";
    } catch (const Error&) {
        return {};
    }
}

}  // namespace

ZstRetu::ZstRetu(Desktop& own) : Form(own, "Кріостор") {
    set_body(row({emblem(), column({
                                heading("База даних відкрита\nв ексклюзивному режимі"),
                                label("Доступ тимчасово заблоковано Адміністратором").bold().coloured(colour::alarm),
                                rule(),
                                row({spring(), button("  Вихід ", [this] { close_form(); }).picture("exit")}),
                            })}));
}

PauseForm::PauseForm(Desktop& own) : Form(own, "Кріостор") {
    set_body(label("Програма завершує роботу. Натисніть будь-яку клавішу..."));
    // With the form as context, the timer does nothing if the form is destroyed within the ten
    // seconds.
    QTimer::singleShot(10'000, this, [this] { close_form(); });
}

bool PauseForm::event(QEvent* event) {
    // A key press stops here and reaches no control; every other event takes its usual way.
    if (event->type() != QEvent::KeyPress) return Form::event(event);
    close_form();
    return true;
}

FirstStartForm::FirstStartForm(Desktop& own) : Form(own, "Кріостор - перший запуск") {
    // The two boxes are kept in fields because create() moves the focus to them.
    enterprise_box_ = &field("Назва підприємства", {enterprise_, OD.value.width}).stretch();
    password_box_ = &field("Пароль адміністратора", {password_, 20}).password();
    set_body(row({emblem(), column({
                                heading("Нова база даних"),
                                label("У папці " + session.host.root() + " ще немає бази даних. Її буде створено.\n" +
                                      where_on_this_pc(session.host) +
                                      "Решту реквізитів можна ввести пізніше, в меню \"Довідники\"."),
                                rule(),
                                *enterprise_box_,
                                *password_box_,
                                field("Пароль ще раз", {repeated_, 20}).password(),
                                rule(),
                                choice_buttons([this] { create(); }, "Створити"),
                            })}));
}

void FirstStartForm::create() {
    // Spaces at the ends do not count: "abc " and "abc" agree.
    if (password_.trimmed() != repeated_.trimmed()) {
        // Both entries are emptied, since either may hold the slip. The throw skips accept(), so
        // the form stays open for another try.
        password_ = repeated_ = {};
        password_box_->focus();
        throw Error("Неправильно введено підтвердження пароля!");
    }
    (is_blank(enterprise_) ? enterprise_box_ : password_box_)->focus();
    // The focus is moved before this call, so if it throws the user already stands in the name box
    // when that is blank, or else in the password box. accept() is reached only on success.
    create_first_installation(session, enterprise_, password_);
    accept();
}

}  // namespace kriostor
