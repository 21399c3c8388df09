/*
 * Runs the commands that the menus and the toolbar offer, variant by variant, on copies of an
 * installation, and records how each went. walk gathers the stops, leaves out those already done
 * and passes the wanted ones to visit, which adds to the lists and counters. done_ is shared by
 * the variants, so their order decides under which one a command runs. A last walk takes the
 * commands not yet offered, and finish has to come after it, as it judges the whole tour.
 */
#include <QSaveFile>
#include <iostream>

#include "hv_lib/look.h"
#include "shell/menus.h"
#include "subcommands.h"
#include "tour_layouts.h"
#include "tour_stage.h"
#include "tour_visitor.h"

namespace kriostor {
namespace {

constexpr int slowest_shown = 10;

struct Stop {
    QString caption;
    QByteArray command;
};

// A hidden or disabled bar takes its whole popup with it. The path grows with the depth, so a
// caption reads like "A > B", and the stops of a popup come before the bar's own command.
void collect_stops(const Session& session, const std::vector<Bar>& bars, const QString& path,
                   std::vector<Stop>& stops) {
    for (const Bar& bar : bars) {
        if (!is_shown(bar, session) || (bar.enabled && !bar.enabled(session))) continue;
        collect_stops(session, bar.popup, path + bar.prompt + " > ", stops);
        if (bar.command.name) stops.push_back({path + bar.prompt, bar.command.name});
    }
}

/// What the menus and the toolbar offer at this moment.
std::vector<Stop> offered_stops(const Stage& stage) {
    std::vector<Stop> stops;
    collect_stops(stage.session, menu_pads(stage.session, stage.desktop.commands), {}, stops);
    for (const ToolButton& button : tool_buttons()) {
        if (button.shown && !button.shown(stage.session)) continue;
        stops.push_back({QString("Панель > ") + (*button.tip ? button.tip : button.command.name), button.command.name});
    }
    return stops;
}

std::vector<Stop> all_stops(const Stage& stage) {
    std::vector<Stop> stops;
    for (const QString& name : stage.desktop.commands.plain_names()) stops.push_back({name, name.toUtf8()});
    return stops;
}

class Tour {
public:
    Tour(QString drives, const QDir& out, QString only)
        : drives_(std::move(drives)), out_(out), only_(std::move(only)), visitor_(out) {}

    /// Runs those of the stops that no earlier variant has offered, and what the variant wants again.
    void walk(const Variant& variant, std::vector<Stop> (*stops_of)(const Stage&)) {
        // When the variable is unset it reads as empty, which any name contains. Set to "second"
        // it picks the two variants for the second PC; the last walk, which runs as "single PC",
        // is then skipped too.
        if (!QString(variant.name).contains(qEnvironmentVariable("KRIOSTOR_TOUR_VARIANT"))) return;
        const std::unique_ptr<DrivesCopy> prepared = prepared_copy(drives_, variant);
        std::optional<Stage> stage;
        const auto set_up = [&] {
            // The login form comes up while the Stage is being built, before stages_ is raised
            // below, so both pictures are taken of the tour's first stage alone.
            stage.emplace(prepared->path(), variant, visitor_, [this](FmBlank& form) {
                if (stages_ == 0) visitor_.snap(*form.parentWidget(), "login");
            });
            if (stages_++ == 0) visitor_.snap(stage->application.window(), "main_window");
        };
        set_up();
        std::vector<Stop> stops;
        // A closed year starts from an empty set and so runs again what earlier variants have run.
        // The insert below also drops a command that both the menus and the toolbar offer, keeping
        // its first caption.
        std::set<QByteArray> done_here = variant.in_closed_year ? std::set<QByteArray>() : done_;
        for (const Stop& stop : stops_of(*stage)) {
            if (done_here.insert(stop.command).second) stops.push_back(stop);
        }
        done_.merge(done_here);
        for (const char* name : variant.again) stops.push_back({name, name});
        for (const Stop& stop : stops) {
            if (!is_wanted(stop)) continue;
            // Checked just before a visit, so that what the last command has changed costs no new
            // stage. The new one is copied from `prepared`, which the commands have not touched.
            if (stage->is_spoilt()) set_up();
            visit(*stage, stop, variant);
        }
    }

    /// Writes the lists, and fails if a command is unbound or has failed, or if a whole tour has missed a layout.
    void finish() const {
        write("tour.tsv", lines_);
        write("messages.txt", messages_);
        // A tour narrowed by only_ prints just some of the layouts, so the rest are not held
        // against it.
        const QStringList missed = only_.isEmpty() ? missed_layouts(visitor_.filled_layouts()) : QStringList();
        std::cout << lines_.size() << " commands, " << unbound_ << " unbound, " << failed_ << " failed, "
                  << visitor_.filled_layouts().size() << " layouts printed with data\n";
        std::vector<std::pair<qint64, QString>> slowest = timings_;
        // With 4 timings the bound is 4, so the sort stays within the vector.
        const auto shown = slowest.begin() + std::min<std::ptrdiff_t>(std::ssize(slowest), slowest_shown);
        std::partial_sort(slowest.begin(), shown, slowest.end(), std::greater());
        std::cout << "The slowest, in ms from the command to its first page or window:\n";
        for (auto it = slowest.begin(); it != shown; ++it)
            std::cout << "  " << it->first << '\t' << it->second.toStdString() << '\n';
        if (!missed.isEmpty()) throw Error("The tour has no PDF with data for: " + missed.join(' '));
        if (unbound_ + failed_ > 0) throw Error("The tour has failed: see " + out_.filePath("tour.tsv"));
    }

private:
    /// ONLY may name several, parted by "|"; "=name" wants that command alone.
    bool is_wanted(const Stop& stop) const {
        // An empty only_ splits into one empty string, which any caption contains, so everything
        // is wanted. "=vet|rf" wants the command vet, written just so, and the stops with rf in
        // the caption or the command, in capitals or not.
        return std::ranges::any_of(only_.split('|'), [&](const QString& only) {
            if (only.startsWith('=')) return QString(stop.command) == only.mid(1);
            return stop.caption.contains(only, Qt::CaseInsensitive) ||
                   QString(stop.command).contains(only, Qt::CaseInsensitive);
        });
    }

    void visit(Stage& stage, const Stop& stop, const Variant& variant) {
        const Command<> command{stop.command.constData()};
        if (!stage.desktop.commands.has(command)) {
            ++unbound_;
            std::cerr << command.name << " (" << variant.name << "): unbound\n";
            // Keeps the same seven columns as a command that has run, with zeros for its time and
            // memory.
            lines_ << stop.caption + "\tunbound\t0\t" + variant.name + "\t0\t0\t" + stop.command;
            return;
        }
        const MemoryWatch memory;
        const Visitor::Outcome outcome = visitor_.visit(stage.desktop, stage.application, command, memory);
        const int peak_mb = memory.peak_mb();
        for (const QString& text : outcome.messages + outcome.failures)
            messages_ << QString(stop.command) + '\t' + text;
        for (const QString& failure : outcome.failures) {
            std::cerr << command.name << " (" << variant.name << "): " << failure.toStdString() << '\n';
        }
        // Adds one for a command, however many failures it has.
        failed_ += !outcome.failures.isEmpty();
        lines_ << stop.caption + (outcome.failures.isEmpty() ? "\tok\t" : "\tfailed\t") +
                      QString::number(outcome.milliseconds) + '\t' + variant.name + '\t' +
                      QString::number(outcome.peak_mb) + '\t' + QString::number(peak_mb) + '\t' + stop.command;
        // Written as it grows, so that a long tour that is stopped still tells what it has done.
        write("tour.tsv", lines_);
        timings_.emplace_back(outcome.milliseconds,
                              QString("%1 (%2, %3 MB)").arg(stop.caption, variant.name).arg(outcome.peak_mb));
    }

    void write(const QString& name, const QStringList& lines) const {
        QSaveFile file(out_.filePath(name));
        if (file.open(QIODevice::WriteOnly)) {
            for (const QString& line : lines) file.write(line.toUtf8() + '\n');
        }
        // A failed open ends here as well, since commit then returns false. Until the commit the
        // earlier list stays in place, whole.
        if (!file.commit()) throw Error("Cannot write " + file.fileName());
    }

    QString drives_;
    QDir out_;
    QString only_;
    Visitor visitor_;
    std::set<QByteArray> done_;
    QStringList lines_;
    QStringList messages_;
    std::vector<std::pair<qint64, QString>> timings_;
    int stages_ = 0;
    int unbound_ = 0;
    int failed_ = 0;
};

}  // namespace

void run_tour(const QStringList& arguments) {
    // The first two arguments have to be there; a missing third gives an empty filter.
    const QDir out(QDir(arguments[1]).absolutePath());
    if (!out.mkpath(".")) throw Error("Cannot make the folder " + out.path());
    apply_look();
    Tour tour(arguments[0], out, arguments.value(2));
    for (const Variant& variant : tour_variants()) tour.walk(variant, offered_stops);
    // Last, what no menu reaches.
    tour.walk(tour_variants().front(), all_stops);
    tour.finish();
}

}  // namespace kriostor
