#pragma once

#include <QByteArray>
#include <functional>
#include <memory>

#include "platform/host/dialogs.h"
#include "platform/host/files.h"
#include "platform/text/error.h"

namespace kriostor {

struct FtpAccount {
    QString host;
    int port = 21;
    QString login;
    QString password;
    int timeout_seconds = 30;  ///< of silence: a slow transfer that keeps moving is never cut
};

class FtpError : public Error {
public:
    enum class Stage { network, connection, transfer };

    FtpError(Stage stage, const QString& message) : Error(message), stage(stage) {}

    Stage stage;  ///< `network` when this PC cannot reach the Internet at all
};

/// Passive binary transfers to and from an account's root folder. Failures throw FtpError.
class FtpSession {
public:
    /// Connects and logs in.
    FtpSession(FtpAccount account, Dialogs& dialogs);

    /// Replaces any file of that name.
    void put(const QString& name, const QByteArray& bytes);
    /// The same from a file, read a piece at a time.
    void put(const QString& name, File& source);
    /// The whole file, never a part of it. One longer than `limit` is refused as soon as that shows.
    QByteArray get(const QString& name, qint64 limit);
    /// The same into a host file, which is left incomplete when this throws.
    void get(const QString& name, const QString& host_path, qint64 limit);

private:
    void prepare(const QString& name);
    void send(const QString& name, qint64 size, const std::function<QByteArray(qint64 offset, qint64 count)>& read);
    void perform(const QString& progress_text, FtpError::Stage stage, const QString& failure);
    void receive(const QString& name, qint64 limit, const std::function<bool(const char*, qint64)>& take);

    FtpAccount account_;
    Dialogs& dialogs_;
    std::unique_ptr<void, void (*)(void*)> curl_;
};

}  // namespace kriostor
