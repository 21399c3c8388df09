#pragma once

#include <QPointer>
#include <QProgressDialog>

#include "platform/host/dialogs.h"

namespace kriostor {

/// The dialogs that the user sees.
class WidgetDialogs : public Dialogs {
public:
    QString pctitles;  ///< the caption of a message that names none

    bool show(const Message& message) override;
    void notice(const QString& text) override;
    void progress(const QString& text, qint64 done, qint64 total) override;
    QString file_to_open(const QString& title, const QString& filter) override;
    QString file_to_save(const QString& title, const QString& suggested, const QString& filter) override;
    QString folder(const QString& title, const QString& start) override;
    void open_outside(const QString& host_path) override;

private:
    QPointer<QProgressDialog> progress_;
};

}  // namespace kriostor
