#pragma once

// What the measures share. A measure is a file bench_NAME.cpp and a line in the table of bench.cpp.

#include <QApplication>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "foundation/forms/desktop.h"
#include "opened_installation.h"
#include "scratch_tree.h"

struct sqlite3;

namespace kriostor {

/// Prints a line of the benchmark.
void print_measure(const QString& name, double ours_ms, double peer_ms);
/// Prints a line whose other figure is not a peer but a limit: the least loop over the same bytes, or a time that a
/// user still takes for instant.
void print_limit(const QString& name, double ours_ms, double limit_ms);

/// What a printout may take from the command to its first page.
constexpr double first_page_ms = 200;

/// The median time of `runs` runs.
double milliseconds_of(const std::function<void()>& work, int runs = 3);
/// The median times of works that are compared, run in turns, so that a busy machine slows each of them alike.
std::vector<double> milliseconds_in_turns(const std::vector<std::function<void()>>& works, int runs = 5);

/// Makes GOSP (1,500 farms), PKT (3,000 points) and ORD, whose orders are spread over 2026, the points and 400
/// bulls. The rows are the same every time.
void add_orders(Tables& tables, int count);

/// The sample at scale 1, loaded as the program loads it, with its windows shown on a screen of 1366 by 620.
struct SampleDesktop {
    SampleDesktop();

    ScratchTree tree;
    OpenedInstallation installation;
    Desktop desktop;
};

/// Until the window is painted.
double painted_ms(const Action& work);
/// The median of 21 measures of a window. A window has no peer: what still feels instant stands in its column.
void print_window_measure(const QString& name, const std::function<double()>& measure);
/// The same for opening the window anew each time.
template <class Form, class... Arguments>
void print_opening_measure(const QString& name, SampleDesktop& sample, const Arguments&... arguments) {
    print_window_measure(name, [&] {
        if (Form* form = sample.desktop.opened<Form>()) form->close_form();
        QApplication::processEvents();
        return painted_ms([&] { sample.desktop.open<Form>(arguments...); });
    });
}

/// SQLite on a file of its own, with synchronous FULL and a rollback journal, or a write-ahead log, which suits a
/// database that only one PC opens.
class Peer {
public:
    enum class Journal { rollback, write_ahead };
    explicit Peer(const ScratchTree& tree, Journal journal = Journal::rollback);

    /// Makes a table with the same columns and rows. Dates are ISO texts.
    void copy(const Table& table);
    /// Runs one statement to its end, and returns how many rows it gave.
    int run(const QString& sql);
    /// A new connection over the same file, whose page cache is empty, as a program that has just started has it.
    void reopen();

private:
    QString path_;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> database_;
};

/// The bytes of a stored table's file, read once, for the limit: the least loop that a pass could be, which reads
/// the fields it needs straight from the records and keeps no rows.
class DbfBytes {
public:
    DbfBytes(const ScratchTree& tree, const QString& table);

    struct Field {
        int offset;
        int width;
    };
    Field field(const char* name) const;

    const char* first_record() const { return bytes_.constData() + header_size_; }
    int record_size() const { return record_size_; }
    int records() const { return records_; }

private:
    QByteArray bytes_;
    int header_size_ = 0;
    int record_size_ = 0;
    int records_ = 0;
    std::map<QString, Field> fields_;
};

/// The limits of the passes, which sum what the pass sums and return how many sums they made. They are compiled as
/// the program's rules are.
int doses_by_stock_key(const DbfBytes& orders);
int usage_by_bull(const DbfBytes& orders);
int turnover_by_farm(const DbfBytes& points, const DbfBytes& orders);

}  // namespace kriostor
