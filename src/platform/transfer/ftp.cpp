#include "platform/transfer/ftp.h"

#include <QBuffer>
#include <QUrl>
#include <cerrno>
#include <curl/curl.h>

#include "platform/transfer/progress_line.h"

namespace kriostor {
namespace {

size_t receive(char* bytes, size_t, size_t size, void* received) {
    if (received) static_cast<QByteArray*>(received)->append(bytes, static_cast<qsizetype>(size));
    return size;
}

size_t send(char* bytes, size_t, size_t size, void* source) {
    return static_cast<size_t>(static_cast<QBuffer*>(source)->read(bytes, static_cast<qint64>(size)));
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
    curl_easy_setopt(curl_.get(), CURLOPT_NOBODY, 1L);
    perform("З'єднання з FTP-сервером", FtpError::Stage::connection, "Не вдалося з'єднатись з FTP-сервером.");
}

void FtpSession::put(const QString& name, const QByteArray& bytes) {
    QBuffer source;
    source.setData(bytes);
    source.open(QIODevice::ReadOnly);
    prepare(name);
    curl_easy_setopt(curl_.get(), CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl_.get(), CURLOPT_READFUNCTION, send);
    curl_easy_setopt(curl_.get(), CURLOPT_READDATA, &source);
    curl_easy_setopt(curl_.get(), CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(bytes.size()));
    perform("Передача файлу " + name, FtpError::Stage::transfer,
            QString("Не вдалося передати файл %1 на FTP-сервер.").arg(name));
}

QByteArray FtpSession::get(const QString& name) {
    QByteArray bytes;
    prepare(name);
    curl_easy_setopt(curl_.get(), CURLOPT_WRITEDATA, &bytes);
    perform("Отримання файлу " + name, FtpError::Stage::transfer,
            QString("Не вдалося отримати файл %1 з FTP-сервера.").arg(name));
    return bytes;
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
    curl_easy_reset(curl);  // keeps the open connection
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_USERNAME, account_.login.toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, account_.password.toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, timeout);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, timeout);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, timeout);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, receive);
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
    const bool offline = code == CURLE_COULDNT_RESOLVE_HOST || system_error == ENETUNREACH;
    throw FtpError(offline ? FtpError::Stage::network : stage, failure + '\n' + reason_of(code));
}

}  // namespace kriostor
