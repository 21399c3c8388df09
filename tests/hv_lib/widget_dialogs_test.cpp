#include "hv_lib/widget_dialogs.h"

#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace kriostor {
namespace {

/// Shows the text as a message and acts on the text of its box while it is open.
void with_box(const QString& text, const std::function<void(QLabel&)>& act) {
    WidgetDialogs boxes;
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = true;
        act(*box->findChild<QLabel*>("qt_msgbox_label"));
        box->close();
    });
    boxes.stop(text);
    EXPECT_TRUE(shown);
}

TEST(MessageBox, KeepsAPathOnOneLineAndCopiesItAsWritten) {
    const QString path = "D:\\Arch-24\\L_24.ZIP";
    const QString text = "Базу даних відновлено з архіву " + path + "\n\nУстановки не перечитано, тож діють попередні.";
    with_box(text, [&](QLabel& label) {
        EXPECT_TRUE(label.text().contains(QString("-") + QChar(0x2060))) << "no break after the hyphen";
        EXPECT_EQ(QString(label.text()).remove(QChar(0x2060)), text);
        // As Ctrl+C copies it on Windows, or a selection of the whole text.
        QGuiApplication::clipboard()->setText(label.text());
        EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
    });
    const QString plain = "Рядок без шляху - як є.";
    with_box(plain, [&](QLabel& label) { EXPECT_EQ(label.text(), plain); });
}

}  // namespace
}  // namespace kriostor
