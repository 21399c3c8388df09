#pragma once

#include "platform/host/dialogs.h"

namespace kriostor {

/// Remembers the progress lines, and is asked nothing else.
struct ProgressLog : Dialogs {
    void progress(const QString& text, qint64 done, qint64 total) override {
        lines << text;
        counts.emplace_back(done, total);
    }

    bool show(const Message&) override { return false; }
    void notice(const QString&) override {}
    QString file_to_open(const QString&, const QString&) override { return {}; }
    QString file_to_save(const QString&, const QString&, const QString&) override { return {}; }
    QString folder(const QString&, const QString&) override { return {}; }
    void open_outside(const QString&) override {}

    QStringList lines;
    std::vector<std::pair<qint64, qint64>> counts;  ///< done and total, beside each line
};

}  // namespace kriostor
