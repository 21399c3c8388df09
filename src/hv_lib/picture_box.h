#pragma once

#include "hv_lib/form.h"

namespace kriostor {

/// `hvpic`: a stored picture, scaled to fit. With a menu it can be entered and cleared while the form is editing.
class PictureBox : public Chained<PictureBox> {
public:
    struct Menu {
        QString subject;  ///< what follows "Ввести", "Замінити" and "Витерти"
        QString prompt;   ///< of the file dialog
        QString filter;
        /// Takes the file's bytes and extension; both are empty when the picture is cleared.
        std::function<void(const QByteArray& bytes, const QString& extension)> take;
    };

    PictureBox(FmBlank& form, QSize size, std::function<QByteArray()> bytes);
    PictureBox& menu(Dialogs& dialogs, Menu menu);

protected:
    void show_value() override;
    void show_enabled(bool enabled) override;
    bool handle_key(QKeyEvent& event) override;

private:
    void open_menu(QPoint place);
    void choose_file();

    QLabel* frame_;
    std::function<QByteArray()> bytes_;
    QByteArray shown_;
    Dialogs* dialogs_ = nullptr;
    Menu menu_;
};

}  // namespace kriostor
