#pragma once

#include "platform/host/dialogs.h"

namespace kriostor {

/// Remembers the progress lines, and is asked nothing else.
struct ProgressLog : Dialogs {
    void progress(const QString& text, qint64, qint64) override { lines << text; }

    bool show(const Message&) override { return false; }
    void notice(const QString&) override {}
    QString file_to_open(const QString&, const QString&) override { return {}; }
    QString file_to_save(const QString&, const QString&, const QString&) override { return {}; }
    QString folder(const QString&, const QString&) override { return {}; }
    void open_outside(const QString&) override {}

    QStringList lines;
};

}  // namespace kriostor
