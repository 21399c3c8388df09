/*
 * Holds what the measures share: timers that give medians, the printed lines, generated orders,
 * the sample desktop, an SQLite peer and a reader of stored DBF files. Tables are filled and
 * committed first, then Peer copies their rows or DbfBytes reads their file, and the timed figures
 * end in print_measure. SQLite's failures and missing or short files are thrown as Error.
 */
#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QtEndian>
#include <iostream>
#include <random>
#include <sqlite3.h>

#include "bench.h"
#include "hv_lib/look.h"
#include "platform/store/transaction.h"
#include "platform/text/strings.h"
#include "sample.h"
#include "schema/directories_tables.h"
#include "schema/stock_tables.h"

namespace kriostor {
namespace {

using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

// The text belongs to the connection's latest call, so this must come right after the call it
// checks.
void require(bool done, sqlite3* database) {
    if (!done) throw Error(QString("SQLite: ") + sqlite3_errmsg(database));
}

Statement prepare(sqlite3* database, const QString& sql) {
    sqlite3_stmt* statement = nullptr;
    require(sqlite3_prepare_v2(database, sql.toUtf8(), -1, &statement, nullptr) == SQLITE_OK, database);
    // The statement carries its own finalizer. It has to be gone before its connection closes, for
    // sqlite3_close refuses a connection that still has statements.
    return {statement, sqlite3_finalize};
}

/// What still feels instant.
constexpr double instant_ms = 50;

// Fills the tree and returns its path, so that a constructor's initializer can make the sample
// before the installation is opened on it.
QString with_sample(ScratchTree& tree) {
    ConsoleDialogs dialogs;
    Session session(tree.host, dialogs);
    make_sample(session, tree.host.today().year(), 1);
    apply_look();
    return tree.drives.path();
}

// Decides both how a column is declared and how its values are written, so the two cannot drift
// apart. Flags count as numbers.
bool is_peer_number(const Column& column) {
    return column.type == FieldType::number || column.type == FieldType::integer || column.type == FieldType::flag;
}

}  // namespace

void print_measure(const QString& name, double ours_ms, double peer_ms) {
    // std::endl flushes, so a finished line is seen at once, even if a later measure throws.
    std::cout << name.toStdString() << QString::asprintf("\t%.2f\t%.2f", ours_ms, peer_ms).toStdString() << std::endl;
}

void print_limit(const QString& name, double ours_ms, double limit_ms) {
    print_measure(name + "_vs_limit", ours_ms, limit_ms);
}

// The members are built in the order of their declaration: the tree exists when with_sample fills
// it, the installation opens the filled tree, and the desktop takes its session. They are
// destroyed in reverse, so the tree goes last.
SampleDesktop::SampleDesktop() : installation(with_sample(tree)), desktop(installation.session) {
    desktop.area()->resize(1366, 620);
    desktop.area()->show();
}

double painted_ms(const Action& work) {
    return milliseconds_of(
        [&] {
            work();
            // The work only queues its paint events. Handling them here, inside the timed call,
            // brings the painting into the figure.
            QApplication::processEvents();
        },
        1);
}

void print_window_measure(const QString& name, const std::function<double()>& measure) {
    std::vector<double> times(21);
    std::ranges::generate(times, measure);
    std::ranges::sort(times);
    // The middle of 21 sorted times is at index 10, with ten on either side.
    print_limit(name, times[times.size() / 2], instant_ms);
}

double milliseconds_of(const std::function<void()>& work, int runs) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::ranges::sort(times);
    // There must be at least one run, or there is no element to take. With an even number this is
    // the upper of the two middle times: index 2 of 4.
    return times[times.size() / 2];
}

std::vector<double> milliseconds_in_turns(const std::vector<std::function<void()>>& works, int runs) {
    std::vector<std::vector<double>> times(works.size());
    for (int run = 0; run < runs; ++run) {
        // Each run goes through all the works before the next run starts, so a slow spell falls on
        // neighbouring works and not on the runs of one alone.
        for (std::size_t work = 0; work < works.size(); ++work) times[work].push_back(milliseconds_of(works[work], 1));
    }
    std::vector<double> medians;
    for (std::vector<double>& each : times) {
        std::ranges::sort(each);
        medians.push_back(each[each.size() / 2]);
    }
    return medians;
}

void add_orders(Tables& tables, int count) {
    constexpr int farms = 1500, points = 3000, bulls = 400;
    Transaction change(tables);
    change.create(GOSP);
    change.create(PKT);
    change.create(ORD);
    for (int farm = 1; farm <= farms; ++farm) {
        change.append(GOSP, {{GOSP.gosp, right_aligned(farm, 4)}, {GOSP.gospname, QString("ТОВ Зоря-%1").arg(farm)}});
    }
    for (int point = 1; point <= points; ++point) {
        // Each farm gets two points: points 1 and 1501 go to farm 2, points 1500 and 3000 to farm
        // 1.
        change.append(PKT, {{PKT.pkt, right_aligned(point, 4)}, {PKT.gosp, right_aligned(point % farms + 1, 4)}});
    }
    // The generator keeps its default seed, which makes the rows repeatable. Adding, removing or
    // reordering a draw below changes the rows that follow it.
    std::minstd_rand random;
    const QDate new_year(2026, 1, 1);
    for (qint64 order = 0; order < count; ++order) {
        const Decimal doses = 10 + random() % 190;
        const Decimal price = Decimal::scaled(2000 + random() % 20000, 2);
        // The number wraps to stay within six characters, so the millionth order has number 1
        // again. The date grows with the order: of 1,000,000 orders, number 500,000 counted from
        // zero falls 182 days after New Year, on 2 July.
        change.append(ORD, {{ORD.nord, right_aligned(order % 999'999 + 1, 6)},
                            {ORD.dat, new_year.addDays(order * 365 / count)},
                            {ORD.pkt, right_aligned(random() % points + 1, 4)},
                            {ORD.bull, right_aligned(random() % bulls + 1, 5)},
                            {ORD.fas, right_aligned(random() % 3 + 1, 4)},
                            {ORD.doz, doses},
                            {ORD.vidord, order % 3 + 1},
                            {ORD.cena, price},
                            {ORD.razom, doses * price},
                            {ORD.sum, doses * price * 1.2_d}});
    }
    change.commit();
}

Peer::Peer(const ScratchTree& tree, Journal journal)
    : path_(tree.drives.filePath(journal == Journal::write_ahead ? "peer_wal.sqlite" : "peer.sqlite")),
      database_(nullptr, sqlite3_close) {
    reopen();
    // The write-ahead mode is stored in the database file, so it is set once here, while reopen
    // sets synchronous anew for each connection.
    if (journal == Journal::write_ahead) run("PRAGMA journal_mode = WAL");
}

void Peer::reopen() {
    // The old connection is closed before the new one opens, so its page cache is gone.
    database_.reset();
    sqlite3* database = nullptr;
    const int status = sqlite3_open_v2(path_.toUtf8(), &database,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite usually hands back a connection even when opening fails. Taking it before the check
    // lets require read its message and the destructor close it.
    database_.reset(database);
    require(status == SQLITE_OK, database);
    run("PRAGMA synchronous = FULL");
}

void Peer::copy(const Table& table) {
    const QString name = table.structure().table_name();
    const std::vector<Column>& columns = table.structure().columns();
    QStringList declarations;
    for (const Column& column : columns) {
        declarations << QString("[%1] %2").arg(column.name.text(), is_peer_number(column) ? "NUMERIC" : "TEXT");
    }
    run(QString("CREATE TABLE [%1] (%2)").arg(name, declarations.join(", ")));

    // One transaction holds all the rows; otherwise each INSERT would be a durable commit of its
    // own.
    run("BEGIN");
    const QString places = QStringList(declarations.size(), "?").join(", ");
    const Statement insert = prepare(database_.get(), QString("INSERT INTO [%1] VALUES (%2)").arg(name, places));
    for (const Row& row : table) {
        int place = 0;
        for (const Column& column : columns) {
            const Value value = row[column.name];
            const QString text = is_peer_number(column)           ? value.number().to_text()
                                 : column.type == FieldType::date ? value.date().toString(Qt::ISODate)
                                                                  : value.to_text();
            // Numbers are bound as text too, and the NUMERIC affinity of their columns turns them
            // into numbers. SQLITE_TRANSIENT makes SQLite copy the bytes, for the temporary array
            // dies at the end of this line.
            sqlite3_bind_text(insert.get(), ++place, text.toUtf8(), -1, SQLITE_TRANSIENT);
        }
        require(sqlite3_step(insert.get()) == SQLITE_DONE, database_.get());
        // A statement that has been stepped must be reset before it takes the next row's values.
        sqlite3_reset(insert.get());
    }
    run("COMMIT");
}

int Peer::run(const QString& sql) {
    // Only the first statement of the text is prepared, and the rest would be ignored without an
    // error, so each statement needs its own call.
    const Statement statement = prepare(database_.get(), sql);
    int rows = 0;
    int status = SQLITE_OK;
    while ((status = sqlite3_step(statement.get())) == SQLITE_ROW) ++rows;
    require(status == SQLITE_DONE, database_.get());
    return rows;
}

DbfBytes::DbfBytes(const ScratchTree& tree, const QString& table) {
    QDirIterator files(tree.drives.path(), {table + ".DBF"}, QDir::Files, QDirIterator::Subdirectories);
    // When no file is found the name is empty, open fails, and the error below names the table.
    QFile file(files.hasNext() ? files.next() : QString());
    if (!file.open(QIODevice::ReadOnly)) throw Error("No file of " + table);
    bytes_ = file.readAll();
    const auto word = [&](int at) { return qFromLittleEndian<quint16>(bytes_.constData() + at); };
    // The layout is that of a DBF header, in little-endian order: the number of records at byte 4,
    // the header's length at 8 and a record's length at 10.
    records_ = qFromLittleEndian<qint32>(bytes_.constData() + 4);
    header_size_ = word(8);
    record_size_ = word(10);
    // Byte 0 of a record is its deletion mark, so the first field starts at 1. If it is 6 wide,
    // the second starts at 7.
    int offset = 1;
    // Field descriptors take 32 bytes each, from byte 32 up to a carriage return.
    for (int at = 32; at + 32 <= header_size_ && bytes_[at] != '\r'; at += 32) {
        const int width = static_cast<unsigned char>(bytes_[at + 16]);
        // Names are kept in lower case, so field must be asked in lower case.
        fields_[QString::fromLatin1(bytes_.constData() + at).left(11).toLower()] = {offset, width};
        offset += width;
    }
    // The loops over the records check no bounds and rely on this. The product is taken in 64
    // bits, so a large table cannot overflow it.
    if (bytes_.size() < header_size_ + qint64{record_size_} * records_) throw Error("A short file of " + table);
}

DbfBytes::Field DbfBytes::field(const char* name) const {
    const auto found = fields_.find(name);
    if (found == fields_.end()) throw Error(QString("No field ") + name);
    return found->second;
}

}  // namespace kriostor
