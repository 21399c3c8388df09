#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <atomic>
#include <optional>
#include <set>
#include <thread>

#include "shell/forms/application.h"

namespace kriostor {

/// The most memory that the process holds while this lives, in MB, looked at every two milliseconds from a thread of
/// its own, where the system tells it (else 0). It leaves alone what the system counts, so that an outside measure of
/// the whole process still sees its peak.
class MemoryWatch {
public:
    MemoryWatch();
    int peak_mb() const { return int(peak_pages_.load() * page_kb_ / 1024); }

private:
    void look();

    long page_kb_ = 4;
    std::atomic<long> peak_pages_ = 0;
    std::jthread thread_;
};

/// The user of the tour: gives every question its default answer, confirms the dialogs that only choose, presses the
/// buttons that show a report under each of the window's options, and keeps a picture of all of it.
class Visitor : public Dialogs {
public:
    struct Outcome {
        QStringList failures;
        QStringList messages;
        /// The longest that the user waits: from the command, or from confirming one of its dialogs, to the next
        /// window, dialog, message or printout; for a preview, to its first page drawn. What shows nothing is timed
        /// to the command's end.
        qint64 milliseconds = 0;
        int peak_mb = 0;  ///< the most memory that the process held until the last of those waits ended
    };

    explicit Visitor(const QDir& out) : out_(out) {}

    /// Runs the command, looks at what it opens and closes that again. Only its first visit leaves pictures.
    Outcome visit(Desktop& desktop, Application& application, Command<> command, const MemoryWatch& memory);
    /// The layouts that have been kept as a PDF with rows in it.
    const std::set<QString>& filled_layouts() const { return filled_layouts_; }
    void snap(QWidget& window, const QString& name);

    bool show(const Message& message) override;
    void notice(const QString& text) override { show({text}); }
    void progress(const QString&, qint64, qint64) override {}
    QString file_to_open(const QString&, const QString&) override {
        reached_first();
        return {};
    }
    QString file_to_save(const QString& title, const QString& suggested, const QString& filter) override;
    QString folder(const QString&, const QString&) override {
        reached_first();
        return {};
    }
    void open_outside(const QString& host_path) override;

private:
    void look_at(FmBlank& form);
    void look_at_new_windows();
    void answer(FmBlank& form);
    void print_reports(FmBlank& form);
    void print_with_each_option(FmBlank& form);
    void print_from_shortcut_menus(FmBlank& form);
    void print_earlier_documents(FmBlank& form);
    void press(FmBlank& form, Button& button);
    /// Does this, and looks at the windows that it opens.
    void follow(const Action& action);
    void keep(const Printout& printout);
    /// The command has shown a window, dialog, message or printout.
    void reached_first();
    void end_wait(qint64 now);

    QDir out_;
    std::set<QString> layouts_;
    std::set<QString> filled_layouts_;
    /// A tour of a large tree may leave them out, to be timed sooner: they lay out every page.
    bool saves_pdfs_ = qEnvironmentVariable("KRIOSTOR_TOUR_PDF") != "0";
    std::set<QString> commands_;
    // Of the command in hand.
    Desktop* desktop_ = nullptr;
    const MemoryWatch* memory_ = nullptr;
    QString name_;
    Outcome outcome_;
    QElapsedTimer clock_;
    std::optional<qint64> waiting_since_;
    std::set<QString> seen_;
    std::vector<QPointer<FmBlank>> visiting_;
    int dialogs_ = 0;
    bool takes_pictures_ = true;
};

}  // namespace kriostor
