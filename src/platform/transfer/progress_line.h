#pragma once

#include <QElapsedTimer>

#include "platform/host/dialogs.h"

namespace kriostor {

/// Shows a long job's progress until it is destroyed. It may be told of every step: it repaints only now and then.
class ProgressLine {
public:
    ProgressLine(Dialogs& dialogs, QString text) : dialogs_(dialogs), text_(std::move(text)) { show(0, 0); }
    ~ProgressLine() { dialogs_.progress({}, 0, 0); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    /// The same window goes on to tell of the next step of the job, at once.
    void retell(QString text) {
        text_ = std::move(text);
        since_shown_.invalidate();
    }

    void show(qint64 done, qint64 total) {
        if (!since_shown_.isValid() || since_shown_.hasExpired(50)) {
            dialogs_.progress(text_, done, total);
            since_shown_.start();
        }
    }

private:
    Dialogs& dialogs_;
    QString text_;
    QElapsedTimer since_shown_;
};

}  // namespace kriostor
