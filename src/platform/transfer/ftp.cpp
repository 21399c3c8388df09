/*
 * Connects, uploads and downloads over FTP on one curl handle, which can keep its connection open
 * between transfers. Each operation runs the same way: prepare wipes the handle and sets the
 * address, login and time limits, the operation adds its own options, and perform runs it and
 * turns curl's code into an FtpError. The callbacks run inside curl, so they leave the cause of a
 * stop in a Receiver or Sender, where receive and send look before they pass the error on.
 */
#include "platform/transfer/ftp.h"

#include <QFile>
#include <QUrl>
#include <cerrno>
#include <cstring>
#include <curl/curl.h>
#include <optional>

#include "platform/transfer/progress_line.h"

namespace kriostor {
namespace {

/// Hears the bytes of a download; false stops it.
struct Receiver {
    qint64 limit = 0;
    qint64 received = 0;
    const std::function<bool(const char*, qint64)>* take = nullptr;
    // Tells receive that the limit stopped the transfer and not a failed write, as curl reports
    // both alike.
    bool too_long = false;
};

size_t take_bytes(char* bytes, size_t, size_t size, void* receiver) {
    // prepare sets no receiver, so bytes nobody asked for are dropped here but reported as taken.
    // Any count other than `size` makes curl stop.
    if (!receiver) return size;
    auto& into = *static_cast<Receiver*>(receiver);
    into.received += static_cast<qint64>(size);
    // Checked before the bytes are handed on: with a limit of 10 and 8 received, a piece of 4
    // makes 12 and stops the transfer, while exactly 10 passes.
    if (into.received > into.limit) {
        into.too_long = true;
        return 0;
    }
    return (*into.take)(bytes, static_cast<qint64>(size)) ? size : 0;
}

/// Hands an upload over a piece at a time.
struct Sender {
    std::function<QByteArray(qint64 offset, qint64 count)> read;
    qint64 sent = 0;
    std::optional<QString> failure;  ///< an Error of the source, which may not pass through curl
};

size_t send(char* bytes, size_t, size_t size, void* sender) {
    auto& from = *static_cast<Sender*>(sender);
    try {
        const QByteArray piece = from.read(from.sent, static_cast<qint64>(size));
        // curl's buffer has room for `size` bytes, so read may not return more than it was asked
        // for. An empty piece returns 0, which curl takes as the end of the upload.
        std::memcpy(bytes, piece.constData(), static_cast<size_t>(piece.size()));
        from.sent += piece.size();
        return static_cast<size_t>(piece.size());
    } catch (const Error& error) {
        from.failure = error.message();
        return CURL_READFUNC_ABORT;
    }
}

int show_progress(void* line, curl_off_t to_get, curl_off_t got, curl_off_t to_put, curl_off_t put) {
    static_cast<ProgressLine*>(line)->show(got + put, to_get + to_put);
    return 0;
}

/// A line break in a login would reach the server as a command of its own.
bool has_control_characters(const QString& text) {
    return std::ranges::any_of(text, [](QChar character) { return character < u' '; });
}

QString reason_of(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST: return "Адресу сервера не знайдено.";
        case CURLE_COULDNT_CONNECT: return "Сервер недоступний.";
        case CURLE_LOGIN_DENIED: return "Сервер не прийняв ім'я користувача чи пароль.";
        case CURLE_OPERATION_TIMEDOUT: return "Сервер не відповідає.";
        case CURLE_REMOTE_FILE_NOT_FOUND: return "На сервері немає такого файлу.";
        case CURLE_REMOTE_ACCESS_DENIED:
        case CURLE_REMOTE_DISK_FULL:
        case CURLE_UPLOAD_FAILED: return "Сервер відмовив у доступі, або на ньому немає місця.";
        default: return QString("Зв'язок перервано (код %1).").arg(code);
    }
}

}  // namespace

FtpSession::FtpSession(FtpAccount account, Dialogs& dialogs)
    : account_(std::move(account)), dialogs_(dialogs), curl_(curl_easy_init(), curl_easy_cleanup) {
    prepare({});
    // Keeps curl from asking for a directory listing, so perform just connects and logs in. It has
    // to follow prepare, which would reset it.
    curl_easy_setopt(curl_.get(), CURLOPT_NOBODY, 1L);
    perform("З'єднання з FTP-сервером", FtpError::Stage::connection, "Не вдалося з'єднатись з FTP-сервером.");
}

void FtpSession::put(const QString& name, const QByteArray& bytes) {
    send(name, bytes.size(), [&](qint64 offset, qint64 count) { return bytes.mid(offset, count); });
}

void FtpSession::put(const QString& name, File& source) {
    send(name, source.size(), [&](qint64 offset, qint64 count) { return source.read(offset, count); });
}

void FtpSession::send(const QString& name, qint64 size, const std::function<QByteArray(qint64, qint64)>& read) {
    Sender sender{.read = read};
    prepare(name);
    curl_easy_setopt(curl_.get(), CURLOPT_UPLOAD, 1L);
    // Qualified, since the bare name means this member function.
    curl_easy_setopt(curl_.get(), CURLOPT_READFUNCTION, kriostor::send);
    curl_easy_setopt(curl_.get(), CURLOPT_READDATA, &sender);
    curl_easy_setopt(curl_.get(), CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
    const QString failure = QString("Не вдалося передати файл %1 на FTP-сервер.").arg(name);
    try {
        perform("Передача файлу " + name, FtpError::Stage::transfer, failure);
    } catch (const FtpError&) {
        // curl's code for an aborted read tells nothing of the cause, so the source's own message
        // takes its place.
        if (!sender.failure) throw;
        throw FtpError(FtpError::Stage::transfer, failure + '\n' + *sender.failure);
    }
}

QByteArray FtpSession::get(const QString& name, qint64 limit) {
    QByteArray bytes;
    receive(name, limit, [&](const char* piece, qint64 size) {
        bytes.append(piece, size);
        return true;
    });
    return bytes;
}

void FtpSession::get(const QString& name, const QString& host_path, qint64 limit) {
    QFile file(host_path);
    if (!file.open(QIODevice::WriteOnly)) throw Error(QString("Не вдалося створити файл %1.").arg(host_path));
    // On a short write this returns false, take_bytes then returns 0 and curl breaks off.
    receive(name, limit, [&](const char* piece, qint64 size) { return file.write(piece, size) == size; });
    // The last buffered bytes go out here, so a full disk may show first now.
    if (!file.flush()) throw Error(QString("Не вдалося записати файл %1.").arg(host_path));
}

void FtpSession::receive(const QString& name, qint64 limit, const std::function<bool(const char*, qint64)>& take) {
    Receiver receiver{.limit = limit, .take = &take};
    prepare(name);
    curl_easy_setopt(curl_.get(), CURLOPT_WRITEDATA, &receiver);
    const QString failure = QString("Не вдалося отримати файл %1 з FTP-сервера.").arg(name);
    try {
        perform("Отримання файлу " + name, FtpError::Stage::transfer, failure);
    } catch (const FtpError&) {
        if (!receiver.too_long) throw;
        // The size is shown in whole units, rounded down: 5242880 is at least 1 << 20 and reads as
        // 5 МБ, 65536 is below it and reads as 64 КБ.
        throw FtpError(FtpError::Stage::transfer,
                       failure + QString("\nВін більший за %1, а таких файлів програма не передає.")
                                     .arg(limit >= 1 << 20 ? QString("%1 МБ").arg(limit >> 20)
                                                           : QString("%1 КБ").arg(limit >> 10)));
    }
}

void FtpSession::prepare(const QString& name) {
    QUrl server("ftp:");
    server.setHost(account_.host.trimmed());
    server.setPort(account_.port > 0 ? account_.port : 21);
    if (!server.isValid() || server.host().isEmpty() || has_control_characters(account_.login + account_.password)) {
        throw FtpError(FtpError::Stage::connection, "Параметри з'єднання з FTP-сервером задано неправильно.");
    }
    // With one slash the path would start in the account's home folder, with two it starts in the root.
    const QByteArray url = server.toEncoded() + "//" + QUrl::toPercentEncoding(name);
    const long timeout = account_.timeout_seconds;

    CURL* curl = curl_.get();
    // Also drops the pointer to the previous transfer's Sender or Receiver, which is gone by now.
    curl_easy_reset(curl);  // keeps the open connection
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    // curl copies its string options, so these temporaries may end with the statement.
    curl_easy_setopt(curl, CURLOPT_USERNAME, account_.login.toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, account_.password.toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, timeout);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, timeout);
    // Works together with the next option: less than 1 byte a second for `timeout` seconds ends
    // the transfer. No limit is set on the whole duration, so a big file may take as long as it
    // keeps moving.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, timeout);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Without a function set here curl would write incoming bytes to standard output.
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, take_bytes);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, nullptr);
}

void FtpSession::perform(const QString& progress_text, FtpError::Stage stage, const QString& failure) {
    ProgressLine progress(dialogs_, progress_text);
    CURL* curl = curl_.get();
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, show_progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &progress);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    const CURLcode code = curl_easy_perform(curl);
    // Closing the connection reports progress too, long after `progress` is gone.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 1L);
    if (code == CURLE_OK) return;

    long system_error = 0;
    curl_easy_getinfo(curl, CURLINFO_OS_ERRNO, &system_error);
    // A host name that cannot be looked up counts as no network, so a mistyped one ends up there
    // too. Otherwise the caller's stage holds: connection from the constructor, transfer from send
    // and receive.
    const bool offline = code == CURLE_COULDNT_RESOLVE_HOST || system_error == ENETUNREACH;
    throw FtpError(offline ? FtpError::Stage::network : stage, failure + '\n' + reason_of(code));
}

}  // namespace kriostor
