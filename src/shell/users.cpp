/*
 * Keeps users, photos and passwords in three tables linked by the user's code, and fills the
 * session's user at login. Passwords are stored and compared in scrambled form only, under a key
 * made from the scrambled code. Adding and deleting a user span several tables in one outer
 * transaction, inside which the password functions open their own. The permission tests show their
 * own refusals and must be asked beforehand, because add_user() and delete_user() do not ask them.
 */
#include "shell/users.h"

#include "foundation/free_codes.h"
#include "platform/text/strings.h"
#include "schema/shell_tables.h"
#include "shell/session_register.h"

namespace kriostor {
namespace {

// Compares without outer blanks, so "7" finds a right-aligned code. A blank code finds nothing,
// which matters because deletion blanks the code of a row. The field is named through USERS but
// read from LUX_PIC as well, so both need it.
Row row_of_code(const Table& table, const QString& lux) {
    if (is_blank(lux)) return {};
    for (const Row& row : table) {
        if (row[USERS.lux].trimmed() == lux.trimmed()) return row;
    }
    return {};
}

FieldValues password_key(const Session& session, const QString& lux) {
    return {{PVCD.u, pas(session.settings.scrambler, lux)}};
}

bool is_privileged(const Session& session, const Row& user) {
    return user[USERS.lux].trimmed() == session.settings.plux_hv;
}

bool is_administrator(const Session& session) {
    return session.user.pnriv == 1;
}

// Returns false so that a rule can be written as `allowed || refuse(...)`, with the message shown
// only when the rule fails.
bool refuse(Session& session, const QString& message) {
    session.dialogs.stop(message);
    return false;
}

void try_to_pack(Tables& tables, const TableDef& table) {
    // With 10 records of which 2 are deleted, rows has 8 and packing is due. Equal counts end here
    // without a transaction.
    if (const Table rows = tables[table]; rows.size() == rows.record_count()) return;
    try {
        Transaction change(tables);
        change.pack(table);
        change.commit();
    } catch (const InUse&) {
        // The deleted rows are blank and hidden, so they can wait for the next time.
    }
}

}  // namespace

std::vector<Row> user_list(Tables& tables) {
    std::vector<Row> users = tables[USERS].rows();
    sort_rows(users, {USERS.lux});
    return users;
}

Row find_user(Tables& tables, const QString& lux) {
    return row_of_code(tables[USERS], lux);
}

Row find_photo(Tables& tables, const QString& lux) {
    return row_of_code(tables[LUX_PIC], lux);
}

QString default_user(Tables& tables) {
    // The stored code is looked up among the users, so the code of a user since deleted is not
    // returned as the default.
    return find_user(tables, tables[US_DEF].first()[US_DEF.lux])[USERS.lux];
}

void set_default_user(Tables& tables, const QString& lux) {
    Transaction change(tables);
    const Row row = change[US_DEF].first();
    // The first row is reused, and one is made only when the table is empty.
    change.update(row ? row : change[US_DEF].new_row(), {{US_DEF.lux, right_aligned(lux, US_DEF.lux.width)}});
    change.commit();
}

bool password_matches(Session& session, const QString& lux, const QString& password) {
    const QString scrambled = pas(session.settings.scrambler, password);
    // An empty scrambled text is refused before the comparison, since it could equal the empty
    // field of a user without a stored password.
    return !scrambled.isEmpty() && session.tables[PVCD].find(password_key(session, lux))[PVCD.p] == scrambled;
}

void set_password(Session& session, const QString& lux, const QString& password) {
    const QString scrambled = pas(session.settings.scrambler, password);
    if (scrambled.isEmpty()) throw Error("Пароль не може бути порожнім.");

    Transaction change(session.tables);
    const FieldValues key = password_key(session, lux);
    const Row row = change[PVCD].find(key);
    // The value is read back after the update: a text cut to the column's width no longer equals
    // the original. The throw comes before the commit, so the old password stays.
    if (change.update(row ? row : change[PVCD].new_row(key), {{PVCD.p, scrambled}})[PVCD.p] != scrambled) {
        throw Error("Пароль задовгий. Введіть коротший.");
    }
    change.commit();
}

void drop_password(Session& session, const QString& lux) {
    Transaction change(session.tables);
    for (const Row& row : change[PVCD].find_all(password_key(session, lux))) {
        // The fields are blanked first, because a row marked deleted keeps its contents until the
        // table is packed.
        change.remove(change.update(row, {{PVCD.u, ""}, {PVCD.p, ""}}));
    }
    change.commit();
}

bool log_in(Session& session, const QString& lux, const QString& password) {
    const Row user = find_user(session.tables, lux);
    if (!user || !password_matches(session, lux, password)) return false;
    // wk() is called once while session.user is still the previous user and once after it is
    // replaced, so the two calls must stay on their sides of the assignment. A failed login gets
    // to neither.
    wk(session, true);
    session.user = {
        .pclu = lux.trimmed(),
        .pcuser = user[USERS.user].trimmed(),
        .pnriv = user[USERS.riv],
        .is_buh = user[USERS.isbuh],
        .is_krs = user[USERS.iskrs],
        .is_lab = user[USERS.islab],
        .is_vidr = user[USERS.isvidr],
        .is_zakr = user[USERS.iszakr],
        .is_privileged = is_privileged(session, user),
    };
    wk(session, false);
    return true;
}

Login::Outcome Login::check(const QString& lux, const QString& password) {
    // A blank password is not counted as a failure. Wrong, blank, wrong, wrong gives try_again
    // three times and then refused, as failures_ goes 1, 1, 2, 3.
    if (is_blank(password)) return Outcome::try_again;
    if (log_in(session_, lux, password)) return Outcome::admitted;
    if (++failures_ < 3) return Outcome::try_again;
    session_.dialogs.stop("Третій раз поспіль пароль введено невірно!");
    return Outcome::refused;
}

void start_user(Session& session, Row& user) {
    user.set(USERS.lux, ins_chn(session.tables[USERS], USERS.lux)).set(USERS.riv, 3);
    // Clears whatever password is still stored under this code, so that the new user does not
    // inherit it.
    drop_password(session, user[USERS.lux]);
}

Row add_user(Session& session, const User& user, const QString& password) {
    Transaction change(session.tables);
    Row row = change[USERS].new_row();
    start_user(session, row);
    // Replaces the level 3 set by start_user() with the requested one. The result is kept because
    // the code is needed for the password and by the caller.
    row = change.update(row, {{USERS.user, user.pcuser.trimmed()},
                              {USERS.riv, user.pnriv},
                              {USERS.isbuh, user.is_buh},
                              {USERS.iskrs, user.is_krs},
                              {USERS.islab, user.is_lab},
                              {USERS.isvidr, user.is_vidr},
                              {USERS.iszakr, user.is_zakr}});
    // Throws for an empty or overlong password; the commit is then not reached and the user is not
    // added.
    set_password(session, row[USERS.lux], password);
    change.commit();
    return row;
}

void delete_user(Session& session, const Row& user) {
    // Taken before the row is blanked, as the password and the photo are found by it.
    const QString lux = user[USERS.lux];
    Transaction change(session.tables);
    change.remove(change.update(user, {{USERS.lux, ""}}));
    drop_password(session, lux);
    if (const Row photo = find_photo(session.tables, lux)) {
        change.remove(change.update(photo, {{LUX_PIC.lux, ""}, {LUX_PIC.photo, QByteArray()}}));
    }
    change.commit();
    // Done after the commit, in a transaction of its own. USERS and LUX_PIC are left to
    // pack_users().
    try_to_pack(session.tables, PVCD);
}

void pack_users(Tables& tables) {
    try_to_pack(tables, USERS);
    try_to_pack(tables, LUX_PIC);
    try_to_pack(tables, PVCD);
}

bool is_own_row(const Session& session, const Row& user) {
    return user[USERS.lux].trimmed() == session.user.pclu;
}

bool may_add_user(Session& session) {
    return is_administrator(session) || refuse(session, "Ви не маєте права вводити нових користувачів!");
}

bool may_edit_user(Session& session, const Row& user) {
    // Tested first, so the privileged user can edit his own row, while the next test refuses it
    // even to administrators.
    if (is_own_row(session, user)) return true;
    if (is_privileged(session, user)) return refuse(session, "Я дико вибачаюсь, але свої дані я звик редагувати сам!");
    return is_administrator(session) || refuse(session, "Ви не маєте права редагувати дані по інших користувачах!");
}

bool may_delete_user(Session& session, const Row& user) {
    // Here the privileged row comes first: nobody may delete it, not even its owner.
    if (is_privileged(session, user)) return refuse(session, "Отакої! А мене то за що вилучати! А-я-яй!!!");
    return is_administrator(session) || is_own_row(session, user) ||
           refuse(session, "Ви не маєте права на вилучення користувачів!\nЄдине, що дозволено - самоліквідуватись :-)");
}

bool confirm_old_password(Session& session, const QString& lux, const QString& old_password) {
    // An administrator need not give the old password, for his own row or for another's.
    if (is_administrator(session)) return true;
    if (is_blank(old_password)) return refuse(session, "Не введено старий пароль!");
    return password_matches(session, lux, old_password) || refuse(session, "Неправильно введено старий пароль!");
}

bool confirm_repetition(Session& session, const QString& password, const QString& repeated) {
    return password.trimmed() == repeated.trimmed() || refuse(session, "Неправильно введено підтвердження пароля!");
}

bool change_password(Session& session, const QString& lux, const QString& old_password, const QString& password,
                     const QString& repeated) {
    // Two blank fields mean that no change is wanted, so no message appears. If just one is blank,
    // confirm_repetition() refuses.
    if (is_blank(password) && is_blank(repeated)) return false;
    if (!confirm_old_password(session, lux, old_password)) return false;
    if (!confirm_repetition(session, password, repeated)) return false;
    set_password(session, lux, password);
    return true;
}

}  // namespace kriostor
