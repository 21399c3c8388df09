/*
 * Sends the first word of the command line to the subcommand of that name and turns the outcome
 * into an exit code: 0 when it returns, 1 when it throws or when no subcommand fits, in which case
 * the usage is printed. main prepares an offscreen display before that, as QApplication needs a
 * platform to start on.
 */
#include <QApplication>
#include <QLoggingCategory>
#include <QTemporaryFile>
#include <iostream>

#include "subcommands.h"

namespace kriostor {
namespace {

struct Subcommand {
    const char* name;
    const char* arguments;  ///< optional ones in brackets
    const char* purpose;
    void (*run)(const QStringList& arguments);

    // The argument text is itself the rule: each word is one argument and each bracket makes one
    // optional. "DRIVES [SCALE] [YEAR]" has three words and two brackets, so 1 to 3 arguments fit.
    // A placeholder must therefore hold no space.
    bool takes(qsizetype count) const {
        const QString text = arguments;
        const qsizetype most = text.split(' ', Qt::SkipEmptyParts).size();
        return count <= most && count >= most - text.count('[');
    }
};

constexpr Subcommand subcommands[] = {
    {"dump", "FILE", "prints a table's live rows as tab-separated text", run_dump},
    {"sample", "DRIVES [SCALE] [YEAR]", "makes a sample installation and prints its login and password", run_sample},
    {"call", "DRIVES NAME", "runs a silent routine and prints its result table, if it has one", run_call},
    {"load", "DRIVES COUNT", "saves new dispatch orders and prints the number of each once it is saved", run_load},
    {"restore", "DRIVES ARCHIVE", "puts the current data into a safety archive and restores the archive over it",
     run_restore},
    {"tour", "DRIVES OUT [ONLY]",
     "runs every command, or those whose name or caption holds ONLY (or one of A|B; =NAME: that command alone), on a "
     "copy; saves the windows and printouts (KRIOSTOR_TOUR_PDF=0: no PDFs; KRIOSTOR_TOUR_VARIANT=NAME: only such "
     "variants); OUT/tour.tsv "
     "has caption, outcome, ms to the first page or window, variant, peak MB by then and in the whole visit, "
     "command",
     run_tour},
    {"bench", "[NAME]", "times our code against a peer or a limit: name, ours_ms, peer_ms or limit_ms", run_bench},
};

int run(const QStringList& words) {
    for (const Subcommand& subcommand : subcommands) {
        // The first word is the program itself and the second the subcommand, hence the - 2. With
        // no argument at all, value(1) is empty and matches no name, so the usage is shown.
        if (words.value(1) == subcommand.name && subcommand.takes(words.size() - 2)) {
            subcommand.run(words.mid(2));
            return 0;
        }
    }
    std::cerr << "Usage:\n";
    for (const Subcommand& subcommand : subcommands) {
        std::cerr << "  kriostor-dev " << subcommand.name << ' ' << subcommand.arguments << "\n      "
                  << subcommand.purpose << '\n';
    }
    return 1;
}

}  // namespace
}  // namespace kriostor

int main(int argc, char** argv) {
    // No display is needed: the windows are drawn on the smallest screen that the program is meant for.
    QTemporaryFile screen;
    if (screen.open()) screen.write(R"({"screens": [{"width": 1366, "height": 705}]})");
    // Closing writes the buffered text out for Qt to read; the file stays until the object is
    // destroyed at the end of main.
    screen.close();
    // Set before QApplication is made, as its constructor chooses the platform.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screen.fileName().toUtf8());
    QLoggingCategory::setFilterRules("default.warning=false");  // Qt complains of a desktop that is not there
    const QApplication application(argc, argv);
    try {
        return kriostor::run(QApplication::arguments());
    } catch (const std::exception& error) {
        std::cerr << "kriostor-dev: " << error.what() << '\n';
        return 1;
    }
}
