#pragma once

#include "foundation/forms/form.h"
#include "shell/users.h"

namespace kriostor {

/// The list of users, as the login and the directory of users show it.
Grid& users_grid(FmBlank& form, std::vector<Row>& users);

/// The login. It is accepted once a user is admitted.
class VhidForm : public Form {
public:
    explicit VhidForm(Desktop& desktop);

private:
    bool check_password();

    Login login_;
    std::vector<Row> users_;
    QString password_;
    Grid& list_;
    Box& password_box_;
};

}  // namespace kriostor
