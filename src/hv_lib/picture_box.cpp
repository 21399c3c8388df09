/*
 * Shows a picture from bytes that a callback supplies, and lets the user replace or clear it from
 * a popup menu. The box changes nothing by itself: open_menu() and choose_file() hand the new
 * bytes to `take`, and the picture changes once show_value() fetches them again. shown_ keeps the
 * bytes last fetched and so also tells whether there is a picture.
 */
#include "hv_lib/picture_box.h"

#include <QFile>
#include <QFileInfo>

#include "hv_lib/keys.h"
#include "hv_lib/look.h"

namespace kriostor {

PictureBox::PictureBox(FmBlank& form, QSize size, std::function<QByteArray()> bytes)
    : Chained(form, new QLabel, {}, When::editing), frame_(static_cast<QLabel*>(widget_)), bytes_(std::move(bytes)) {
    takes_focus_ = false;
    frame_->setFixedSize(size);
    frame_->setAlignment(Qt::AlignCenter);
    frame_->setWordWrap(true);
    set_text_colour(*frame_, colour::faint);
}

PictureBox& PictureBox::menu(Dialogs& dialogs, Menu menu) {
    dialogs_ = &dialogs;
    menu_ = std::move(menu);
    takes_focus_ = true;
    frame_->setStyleSheet(
        "QLabel { border: 1px solid #b8c2ca; color: #6b7780 } QLabel:focus { border: 2px solid #1565c0 }");
    frame_->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(frame_, &QWidget::customContextMenuRequested, frame_,
                     [this](QPoint place) { form_.act([&] { open_menu(place); }); });
    return *this;
}

void PictureBox::show_value() {
    const QByteArray bytes = bytes_();
    // Decoding and scaling are skipped while the bytes stay the same.
    if (std::exchange(shown_, bytes) == bytes) return;
    QPixmap picture = QPixmap::fromImage(QImage::fromData(bytes));
    if (!picture.isNull()) {
        const qreal density = frame_->devicePixelRatioF();
        // Scaled in device pixels for a sharp picture, less 2 pixels a side for the focus border:
        // a 100 by 80 frame at density 1.5 gives 144 by 114.
        picture =
            picture.scaled((frame_->size() - QSize(4, 4)) * density, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        picture.setDevicePixelRatio(density);
    }
    frame_->setPixmap(picture);
}

// The widget stays enabled: a disabled one would grey its picture.
void PictureBox::show_enabled(bool enabled) {
    if (shown_.isEmpty() && dialogs_) frame_->setText(enabled ? "Права кнопка миші або пробіл" : "Немає зображення");
}

bool PictureBox::handle_key(QKeyEvent& event) {
    if (key_of(event).key() != Qt::Key_Space) return false;
    open_menu(frame_->rect().center());
    return true;
}

void PictureBox::open_menu(QPoint place) {
    // Since the widget itself is never disabled here, the form's state has to be asked.
    if (!is_enabled()) return;
    QMenu popup(frame_);
    QAction* enter = popup.addAction((shown_.isEmpty() ? "Ввести " : "Замінити ") + menu_.subject);
    if (!shown_.isEmpty()) {
        popup.addSeparator();
        popup.addAction("Витерти " + menu_.subject);
    }
    // Enter right after Space then picks the first command.
    popup.setActiveAction(enter);
    if (const QAction* chosen = popup.exec(frame_->mapToGlobal(place)))
        chosen == enter ? choose_file() : menu_.take({}, {});
}

void PictureBox::choose_file() {
    QFile file(dialogs_->file_to_open(menu_.prompt, menu_.filter));
    if (file.fileName().isEmpty()) return;
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    // A file that cannot be opened leaves the bytes empty and fails here too, so `take` gets
    // either a readable picture or, for clearing, nothing.
    if (QImage::fromData(bytes).isNull()) throw Error("Не вдалося прочитати зображення з файлу " + file.fileName());
    menu_.take(bytes, QFileInfo(file).suffix());
}

}  // namespace kriostor
