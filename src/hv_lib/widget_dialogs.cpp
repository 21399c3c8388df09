#include "hv_lib/widget_dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>

#include "hv_lib/look.h"

namespace kriostor {
namespace {

QPixmap picture_of(Icon kind) {
    const auto picture = [](const char* name) { return icon(name).pixmap(40); };
    switch (kind) {
        case Icon::information: return picture("message_information");
        case Icon::exclamation: return picture("message_exclamation");
        case Icon::question: return picture("message_question");
        case Icon::stop: return picture("message_stop");
        case Icon::none: break;
    }
    return {};
}

constexpr QChar joiner(0x2060);  // a word joiner, which allows no break and shows nothing

/// Qt would wrap a path at a hyphen or between its backslashes, where it reads as two; word joiners keep each path
/// whole, and so make the box as wide as the longest, unless it is too long for any box.
void keep_paths_whole(QMessageBox& box) {
    static const QRegularExpression word(R"(\S+)");
    const auto* label = box.findChild<QLabel*>("qt_msgbox_label");
    if (!label) return;
    // As wide as the box grows before Qt wraps a line anywhere, less the icon and the margins.
    const int room = std::min(box.screen()->availableGeometry().width() - 480, 1000) - 120;
    const QString text = box.text();
    QString shown;
    qsizetype from = 0;
    for (const auto& match : word.globalMatch(text)) {
        QString each = match.captured();
        const bool is_path = each.contains('\\') || each.contains('/');
        if (is_path && label->fontMetrics().horizontalAdvance(each) <= room) {
            for (qsizetype place = each.size() - 1; place > 0; --place) each.insert(place, joiner);
        }
        shown += text.mid(from, match.capturedStart() - from) + each;
        from = match.capturedEnd();
    }
    shown += text.mid(from);
    if (shown == text) return;
    box.setText(shown);
    // What is copied from the box is the text as written, which a path can be pasted from.
    QClipboard* clipboard = QGuiApplication::clipboard();
    const auto as_written = [clipboard](QClipboard::Mode mode) {
        if (QString copied = clipboard->text(mode); copied.contains(joiner))
            clipboard->setText(copied.remove(joiner), mode);
    };
    QObject::connect(clipboard, &QClipboard::dataChanged, &box, [as_written] { as_written(QClipboard::Clipboard); });
    QObject::connect(clipboard, &QClipboard::selectionChanged, &box,
                     [as_written] { as_written(QClipboard::Selection); });
}

}  // namespace

bool WidgetDialogs::show(const Message& message) {
    delete progress_;
    const QString caption = message.caption.value_or(pctitles);
    QMessageBox box(QMessageBox::NoIcon, caption.isEmpty() ? " " : caption, message.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setIconPixmap(picture_of(message.icon));
    box.setTextFormat(Qt::PlainText);
    keep_paths_whole(box);
    const bool yes_no = message.buttons == Buttons::yes_no;
    QPushButton* yes = box.addButton(yes_no ? "Так" : "OK", QMessageBox::AcceptRole);
    QPushButton* no =
        message.buttons == Buttons::ok ? yes : box.addButton(yes_no ? "Ні" : "Відмінити", QMessageBox::RejectRole);
    box.setDefaultButton(message.default_is_no ? no : yes);
    box.setEscapeButton(no);
    if (message.timeout_ms > 0) QTimer::singleShot(message.timeout_ms, no, &QPushButton::click);
    const QPointer<QWidget> had_focus = QApplication::focusWidget();
    box.exec();
    // Qt gives a child window's focus back to the window's frame, where no control shows it.
    if (had_focus && had_focus->isEnabled() && had_focus->isVisible()) {
        had_focus->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        had_focus->setFocus(Qt::OtherFocusReason);
    }
    return box.clickedButton() == yes;
}

void WidgetDialogs::notice(const QString& text) {
    auto* note = new QLabel(text, nullptr, Qt::ToolTip);
    note->setTextFormat(Qt::PlainText);
    note->setFrameShape(QFrame::Box);
    note->setMargin(10);
    note->adjustSize();
    const QWidget* window = QApplication::activeWindow();
    note->move((window ? window->geometry() : note->screen()->geometry()).center() - note->rect().center());
    note->show();
    QTimer::singleShot(2000, note, &QObject::deleteLater);
}

void WidgetDialogs::progress(const QString& text, qint64 done, qint64 total) {
    if (text.isEmpty()) {
        delete progress_;
        return;
    }
    if (!progress_) {
        progress_ = new QProgressDialog(QApplication::activeWindow());
        progress_->setWindowTitle(pctitles);
        progress_->setCancelButton(nullptr);
        progress_->setAutoReset(false);
        progress_->setMinimumDuration(300);
        progress_->setMinimumWidth(380);
    }
    progress_->setLabelText(text);
    progress_->setMaximum(total > 0 ? 1000 : 0);
    progress_->setValue(total > 0 ? static_cast<int>(done * 1000 / total) : 0);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString WidgetDialogs::file_to_open(const QString& title, const QString& filter) {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, {}, filter);
}

QString WidgetDialogs::file_to_save(const QString& title, const QString& suggested, const QString& filter) {
    QFileDialog dialog(QApplication::activeWindow(), title, suggested, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The callers ask, in Ukrainian and also for the extension that they add.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setLabelText(QFileDialog::FileName, "Ім'я файлу");
    return dialog.exec() ? dialog.selectedFiles().value(0) : QString();
}

QString WidgetDialogs::folder(const QString& title, const QString& start) {
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, start);
}

void WidgetDialogs::open_outside(const QString& host_path) {
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(host_path))) {
        warn("Файл записано, але на цьому ПК немає програми, щоб його відкрити:\n" + host_path);
    }
}

}  // namespace kriostor
