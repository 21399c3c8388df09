#pragma once

#include <QString>
#include <functional>
#include <stdexcept>

namespace kriostor {

/// A failure that the user is told about. The message is a whole Ukrainian sentence and names the file, if any.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

/// Runs `next`, which follows work that is done and written, such as the reading of the settings after a restore.
/// Should it fail, its message comes after `done`, lest the user take the work for lost and do it again; for the same
/// reason it is no longer an InUse that a caller might try again. Where nothing was done, `done` is empty and the
/// failure goes on as it is.
///
/// `done` may as well be the message of work that failed, when `next` is what comes back from it: the user then learns
/// both why the work did not happen and why the way back failed.
inline void after_done(const QString& done, const std::function<void()>& next) {
    if (done.isEmpty()) return next();
    try {
        next();
    } catch (const Error& failure) {
        throw Error(done + "\n\n" + failure.message());
    }
}

}  // namespace kriostor
