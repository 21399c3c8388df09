#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <optional>

namespace kriostor {

enum class Icon { none, information, exclamation, question, stop };
enum class Buttons { ok, ok_cancel, yes_no };

struct Message {
    QString text;
    Icon icon = Icon::information;
    Buttons buttons = Buttons::ok;
    bool default_is_no = true;
    std::optional<QString> caption;  ///< the program's title unless given
    int timeout_ms = 0;              ///< closes by itself after this long
};

/// How code that knows no widgets speaks to the user. Never called while a Transaction is open, progress aside:
/// the other PCs would wait for the answer.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    /// True for OK and for Yes.
    virtual bool show(const Message& message) = 0;
    /// A passing line that needs no answer.
    virtual void notice(const QString& text) = 0;
    /// Shows how far a long job is and keeps the windows painted; `total` 0 is unknown. An empty text ends it.
    virtual void progress(const QString& text, qint64 done, qint64 total) = 0;

    // These return a host path, or "" when the user cancels.
    virtual QString file_to_open(const QString& title, const QString& filter) = 0;
    virtual QString file_to_save(const QString& title, const QString& suggested, const QString& filter) = 0;
    virtual QString folder(const QString& title, const QString& start) = 0;
    /// Hands a file to the program that the desktop opens it with.
    virtual void open_outside(const QString& host_path) = 0;

    void inform(const QString& text) { show({text, Icon::information}); }
    void warn(const QString& text) { show({text, Icon::exclamation}); }
    void stop(const QString& text) { show({text, Icon::stop}); }
    /// OK or Cancel, with Cancel preselected.
    bool confirm(const QString& text, std::optional<QString> caption = {}) {
        return show({text, Icon::question, Buttons::ok_cancel, true, std::move(caption)});
    }
    /// Whether a file may be written at this host path: one that is there already only when the user agrees.
    bool may_replace(const QString& host_path) {
        return !QFileInfo::exists(host_path) ||
               ask(QString("Файл %1 уже існує.\nЗамінити його?").arg(QDir::toNativeSeparators(host_path)));
    }
    /// Yes or No, with No preselected.
    bool ask(const QString& text, std::optional<QString> caption = {}) {
        return show({text, Icon::question, Buttons::yes_no, true, std::move(caption)});
    }
};

}  // namespace kriostor
