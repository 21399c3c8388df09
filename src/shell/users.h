#pragma once

// Users, their passwords and the login. A user code may be passed with or without its leading blank.

#include "foundation/session.h"

namespace kriostor {

/// The rows of USERS by code.
std::vector<Row> user_list(Tables& tables);
/// The row of USERS, or no row.
Row find_user(Tables& tables, const QString& lux);
/// The row of LUX_PIC, or no row.
Row find_photo(Tables& tables, const QString& lux);

/// The code of the user who is offered first at login, as USERS holds it; "" for none.
QString default_user(Tables& tables);
void set_default_user(Tables& tables, const QString& lux);

/// False for a user who has no password, and for an empty entry.
bool password_matches(Session& session, const QString& lux, const QString& password);
/// Throws Error for an empty password and for one too long to store.
void set_password(Session& session, const QString& lux, const QString& password);
/// For an addition that was undone: passwords are stored at once, not with the user's row.
void drop_password(Session& session, const QString& lux);

/// With the right password, puts the user at the keyboard: the previous user's row of WK is closed and the new one's
/// opened. With a wrong one nothing changes.
bool log_in(Session& session, const QString& lux, const QString& password);

/// One opening of the login form, which allows three tries.
class Login {
public:
    enum class Outcome { admitted, try_again, refused };

    explicit Login(Session& session) : session_(session) {}
    /// An empty entry is no try. The third wrong one is refused with a message.
    Outcome check(const QString& lux, const QString& password);
    bool has_failed() const { return failures_ > 0; }

private:
    Session& session_;
    int failures_ = 0;
};

/// Gives a new row of USERS the first free code, without any password left under that code, and level 3.
void start_user(Session& session, Row& user);
/// Stores a user with the name, level and rights of `user`, under the first free code.
Row add_user(Session& session, const User& user, const QString& password);
/// Removes the user with password and photograph. The code is free again.
void delete_user(Session& session, const Row& user);
/// Removes deleted users and photographs for good, unless another PC has the tables open.
void pack_users(Tables& tables);

bool is_own_row(const Session& session, const Row& user);

// What the logged-in user may do in the directory of users. A refusal is shown.

bool may_add_user(Session& session);
bool may_edit_user(Session& session, const Row& user);
bool may_delete_user(Session& session, const Row& user);

/// Checks the old password, which everybody but an administrator must give.
bool confirm_old_password(Session& session, const QString& lux, const QString& old_password);
/// Checks that the new password was typed the same way twice.
bool confirm_repetition(Session& session, const QString& password, const QString& repeated);
/// Stores the new password when the three boxes agree. With both new boxes empty nothing happens.
bool change_password(Session& session, const QString& lux, const QString& old_password, const QString& password,
                     const QString& repeated);

}  // namespace kriostor
