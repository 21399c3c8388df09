#pragma once

#include "foundation/forms/form.h"

namespace kriostor {

/// The directory of users: names, rights, photographs and passwords.
class UserIdForm : public DocumentForm {
public:
    /// `self_deleted` runs when the logged-in user has deleted their own row.
    UserIdForm(Desktop& desktop, Action self_deleted);

private:
    Item rights();
    Item passwords();
    Item photograph();
    void old_password_left();
    void repetition_left();

    void activated() override;
    void record_shown() override;
    bool may_add() override;
    bool may_edit() override;
    bool may_save() override;
    bool may_remove() override;
    void edit_started() override;
    void write(Transaction& change) override;
    void erase(Transaction& change, const Row& row) override;
    void committed() override;
    void closing() override;

    Action self_deleted_;
    std::vector<Row> users_;
    Grid& list_;
    std::optional<QByteArray> new_photo_;
    QString old_password_;
    QString password_;
    QString repeated_;
    QString confirmed_;  ///< the new password, once both boxes have agreed on it
    bool opened_ = false;
};

}  // namespace kriostor
