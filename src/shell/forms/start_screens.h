#pragma once

// What the user may see before the login.

#include "foundation/forms/form.h"

namespace kriostor {

/// `zst`: the splash screen. It is painted by the time the constructor returns.
class Zst : public QWidget {
public:
    explicit Zst(const QString& version);

private:
    void paintEvent(QPaintEvent* event) override;

    QString version_;
    bool painted_ = false;
};

/// `zst_retu`: tells a workstation that it is shut out.
class ZstRetu : public Form {
public:
    explicit ZstRetu(Desktop& desktop);
};

/// The pause after that screen, so that the program is not started again at once. Any key ends it.
class PauseForm : public Form {
public:
    explicit PauseForm(Desktop& desktop);

private:
    // Before Qt takes Tab to move the focus.
    bool event(QEvent* event) override;
};

/// Asks for what a new installation cannot be without, and makes it.
class FirstStartForm : public Form {
public:
    explicit FirstStartForm(Desktop& desktop);

private:
    void create();

    QString enterprise_;
    QString password_;
    QString repeated_;
    Box* enterprise_box_;
    Box* password_box_;
};

}  // namespace kriostor
