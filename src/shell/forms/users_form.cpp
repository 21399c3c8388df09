/*
 * Edits the user records together with data kept outside the row: the default user, the photograph
 * and the password. Text typed into the password boxes and a newly chosen photograph wait in
 * fields, and record_shown() drops them when another record comes up. For an existing user the
 * password and the default mark are changed at once; for a new one both wait for write(), when the
 * user's code is settled.
 */
#include "shell/forms/users_form.h"

#include "hv_lib/picture_box.h"
#include "platform/text/strings.h"
#include "schema/shell_tables.h"
#include "shell/forms/login_form.h"

namespace kriostor {

UserIdForm::UserIdForm(Desktop& own, Action self_deleted)
    : DocumentForm(own, "Довідник користувачів", USERS),
      self_deleted_(std::move(self_deleted)),
      list_(users_grid(*this, users_)) {
    walk([](const Table& users) { return *users.order({USERS.lux}); });
    // The list moves the form to another record only while browsing, so a record being edited is
    // not left by a click.
    list_.when(When::browsing).on_change([this] { go_to(list_.current().recno()); });
    // For a saved user the tick shows what default_user() says, not the row's own field. A new
    // user is not in the table yet, so the field holds the tick until write() passes it on.
    const Binding is_default(
        USERS.def_user,
        [this] {
            return record && !record.is_new() ? default_user(tables) == record[USERS.lux] : record[USERS.def_user];
        },
        [this](const Value& ticked) {
            record.set(USERS.def_user, ticked);
            if (!adding()) set_default_user(tables, ticked.flag() ? record[USERS.lux] : "");
        });
    set_body("Довідник користувачів",
             {row({list_,
                   column({
                       field("Прізвище та ініціали", USERS.user).tip("Ввод прізвища чи псевдоніма користувача"),
                       row({field("Рівень доступу", USERS.riv).enabled_when([this] { return session.user.pnriv == 1; }),
                            shown("Код", USERS.lux), gap(),
                            check_box("По замовч", is_default).tip("Користувач по замовчуванню")}),
                       row({rights(), photograph()}),
                       passwords(),
                   })})});
}

Item UserIdForm::rights() {
    // The rights can be changed only by a user of level 1; others just see them.
    const auto right = [this](const char* caption, const FlagField& flag) -> CheckBox& {
        return check_box(caption, flag).enabled_when([this] { return session.user.pnriv == 1; });
    };
    return group("Права",
                 {right("Лабораторія", USERS.islab), right("Кріостор", USERS.iskrs), right("Бухгалтерія", USERS.isbuh),
                  right("Відрядження", USERS.isvidr), right("Закріплення сперми", USERS.iszakr)});
}

Item UserIdForm::photograph() {
    // A photograph just chosen is shown before it is saved; until then the stored one is looked up
    // by the user's code.
    const auto bytes = [this] {
        return new_photo_ ? *new_photo_ : find_photo(tables, record[USERS.lux])[LUX_PIC.photo];
    };
    return make<PictureBox>(QSize(130, 160), bytes)
        .menu(dialogs, {"фотографію", "Фото", "BMP (*.bmp)",
                        [this](const QByteArray& photo, const QString&) { new_photo_ = photo; }})
        .tip("Вибір файлу в форматі *.bmp");
}

Item UserIdForm::passwords() {
    const auto box = [this](const char* label, QString& text, const char* tip, const char* status) -> Box& {
        Box& made = field(label, {text, PVCD.p.width}).password().width(20).tip(tip);
        made.widget()->setStatusTip(status);
        return made;
    };
    // The old password is asked only of users whose level is not 1. Leaving that box or the
    // repetition box starts its check, and an entry that is refused is emptied.
    return group("Зміна пароля",
                 {
                     box("Старий пароль", old_password_, "",
                         "Якщо після виходу з поля вводу воно обнуляється - пароль введено неправильно")
                         .enabled_when([this] { return session.user.pnriv != 1; })
                         .on_leave([this] { old_password_left(); }),
                     box("Новий пароль", password_, "Ввод нового пароля", "Ввод нового пароля"),
                     box("Перевірка", repeated_, "Перевірка правильності вводу нового пароля",
                         "Якщо після виходу з поля воно обнуляється це означає, що повторно пароль введено неправильно")
                         .on_leave([this] { repetition_left(); }),
                 });
}

void UserIdForm::old_password_left() {
    // Once a new password is confirmed the old one is no longer checked, as it may have been
    // replaced already.
    if (is_blank(old_password_) || !confirmed_.isEmpty()) return;
    if (!confirm_old_password(session, record[USERS.lux], old_password_)) old_password_.clear();
}

// A new user's password waits for the row: until that is saved, the code may still go to somebody else.
void UserIdForm::repetition_left() {
    // Nothing to do if all three agree: either the boxes are still empty or this password was
    // confirmed before. Without this, each further leaving of the box would change the password
    // again.
    if (password_ == confirmed_ && repeated_ == confirmed_) return;
    // Emptied before the check, so it stays empty if the check fails or throws; success fills it
    // again below.
    const QString repeated = std::exchange(repeated_, {});
    // After one change the confirmed password is the current one. Going from "a" to "b" and then
    // to "c", the second change must give "b" as the old password.
    const QString& current = confirmed_.isEmpty() ? old_password_ : confirmed_;
    if (adding() ? confirm_repetition(session, password_, repeated)
                 : change_password(session, record[USERS.lux], current, password_, repeated)) {
        confirmed_ = repeated_ = password_;
    }
}

void UserIdForm::activated() {
    DocumentForm::activated();
    // Only the first activation goes to the logged-in user's row; later ones leave the form where
    // it was.
    if (!std::exchange(opened_, true)) go_to(find_user(tables, session.user.pclu).recno());
}

void UserIdForm::record_shown() {
    // The rows are read before the selection, which looks for the user's code among them.
    users_ = user_list(tables);
    list_.select(USERS.lux, record[USERS.lux]);
    new_photo_.reset();
    // Emptied so that a password typed for one user cannot pass to the next one shown.
    old_password_ = password_ = repeated_ = confirmed_ = {};
}

bool UserIdForm::may_add() {
    return may_add_user(session);
}

bool UserIdForm::may_edit() {
    return may_edit_user(session, record);
}

// A password that was typed but not repeated would otherwise seem to be saved.
bool UserIdForm::may_save() {
    if (is_blank(password_) || password_ == confirmed_) return true;
    // The repetition is checked here only if the focus is in some other box. Saving then goes on
    // only if the typed password has become the confirmed one.
    if (focused() && focused()->name() != "Перевірка") repetition_left();
    return password_ == confirmed_;
}

bool UserIdForm::may_remove() {
    return may_delete_user(session, record);
}

void UserIdForm::edit_started() {
    if (adding()) start_user(session, record);
}

void UserIdForm::write(Transaction& change) {
    if (adding()) {
        // start_user() runs a second time here, because the code given when adding began may have
        // been taken since. The chosen level is carried over the call, and the password and
        // default mark follow it to use the final code.
        const int level = record[USERS.riv];
        start_user(session, record);
        record.set(USERS.riv, level);
        if (!is_blank(confirmed_)) set_password(session, record[USERS.lux], confirmed_);
        if (record[USERS.def_user]) set_default_user(tables, record[USERS.lux]);
    }
    change.save(record);
    if (!new_photo_) return;
    const Row photo = find_photo(tables, record[USERS.lux]);
    // The photograph has a row of its own under the user's code: an existing one is updated, and a
    // new one is made only if there is none.
    change.update(photo ? photo : change[LUX_PIC].new_row(),
                  {{LUX_PIC.lux, record[USERS.lux]}, {LUX_PIC.photo, *new_photo_}});
}

void UserIdForm::erase(Transaction&, const Row& row) {
    delete_user(session, row);
}

void UserIdForm::committed() {
    // Tested after the commit, when the table no longer holds a deleted row.
    if (!find_user(tables, session.user.pclu)) self_deleted_();
}

void UserIdForm::closing() {
    pack_users(tables);
}

}  // namespace kriostor
