/*
 * Asks for a user and a password, and lets the departure from the password box do the checking.
 * Enter in the list and the login button merely move the focus; check_password() then accepts the
 * form, closes it, or leaves it open for another try.
 */
#include "shell/forms/login_form.h"

#include "hv_lib/look.h"
#include "hv_lib/picture_box.h"
#include "platform/text/strings.h"
#include "schema/shell_tables.h"

namespace kriostor {

// The grid works on the caller's vector, so the vector must outlive it; VhidForm declares users_
// before list_ for that reason.
Grid& users_grid(FmBlank& form, std::vector<Row>& users) {
    return form.grid(users, {{"", USERS.lux, 3}, {"", USERS.user, 28}})
        .without_header()
        .with_placeholder()
        .lines(7)
        .tip("Список зареєстрованих користувачів програми");
}

VhidForm::VhidForm(Desktop& own)
    : Form(own, "Реєстрація в програмі"),
      login_(session),
      users_(user_list(tables)),
      list_(users_grid(*this, users_)),
      password_box_(field("Пароль", {password_, PVCD.p.width})) {
    setMinimumWidth(width_of(56, *this));
    list_.on_activate([this] { password_box_.focus(); });
    password_box_.password().width(16).stretch().tip("Введіть тут пароль").check([this] { return check_password(); });
    const auto photo = [this] { return find_photo(tables, list_.current()[USERS.lux])[LUX_PIC.photo]; };
    // Looked up once: with no photos in the table the picture box stays hidden for every user.
    const bool has_photos = !tables[LUX_PIC].empty();
    set_body(column({
        heading("Ідентифікація користувача"),
        row({list_, make<PictureBox>(QSize(130, 160), photo).visible_when([has_photos] { return has_photos; })}),
        password_box_,
        label([this] {
            return login_.has_failed() ? "Пароль невірний. Перевірте мову клавіатури." : "";
        }).coloured(colour::alarm),
        // Pressing the button leaves the password box, and that is the check.
        choice_buttons([this] { password_box_.focus(); }, "Увійти"),
    }));
    // The password box gets the focus only if the default user is actually in the list.
    if (const QString lux = default_user(tables); !lux.isEmpty() && list_.select(USERS.lux, lux)) password_box_.focus();
}

bool VhidForm::check_password() {
    // A blank password is no attempt, so the user may go back to the list and choose another name.
    if (is_blank(password_)) return true;
    // The box is emptied before the check, so each try starts afresh and password_ does not keep
    // what was typed.
    const Login::Outcome outcome = login_.check(list_.current()[USERS.lux], std::exchange(password_, {}));
    if (outcome == Login::Outcome::admitted) accept();
    if (outcome == Login::Outcome::refused) close_form();
    return false;
}

}  // namespace kriostor
