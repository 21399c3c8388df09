/*
 * Gives the settlement tests a small set of directories and short ways to book documents, opening
 * balances and branches, then turns result rows into text lines that can be compared whole.
 * Settlements fills the directories before each test, its helpers write straight into the tables,
 * and lines_of reads either table rows or the rows of a report.
 */
#pragma once

#include "directories/tree_filter.h"
#include "schema/directories_tables.h"
#include "schema/sales_tables.h"
#include "schema/settlements_tables.h"
#include "schema/stock_tables.h"
#include "schema/technicians_tables.h"
#include "schema/vet_tables.h"
#include "support/session/small_directories.h"
#include "support/session/window_test.h"

namespace kriostor {

using namespace known;
using testing::AllOf;
using testing::ElementsAre;
using testing::IsEmpty;

// On a QString this looks for a substring, on a QStringList for an equal element.
MATCHER_P(HasText, part, "") {
    return arg.contains(part);
}

// The day comes first here, while QDate wants year, month, day: day(29, 2) is 29 February 2024.
inline QDate day(int day, int month) {
    return {2024, month, day};
}
inline const DateRange march = DateRange::month(2024, 3);

/// A line per row, with these columns.
inline QStringList lines_of(const auto& rows, const std::vector<FieldName>& columns) {
    // Cells are trimmed and empty ones kept, so a blank last column leaves a trailing bar, as in
    // "12|5|".
    QStringList lines;
    for (const Row& row : rows) {
        QStringList cells;
        for (const FieldName& name : columns) cells << row[name].to_text().trimmed();
        lines << cells.join('|');
    }
    return lines;
}
/// The same for a report's rows, its computed columns too.
inline QStringList lines_of(const Report& report, const std::vector<FieldName>& columns) {
    QStringList lines;
    for (int line = 0; line < report.rows.size(); ++line) {
        QStringList cells;
        for (const FieldName& name : columns) cells << report.value(line, name).to_text().trimmed();
        lines << cells.join('|');
    }
    return lines;
}

class Settlements : public WindowTest {
protected:
    Settlements() { add_small_directories(tables); }

    Row book(const TableRef& table, const QString& pkt, QDate dat, Decimal sum, FieldValues more = {}) {
        more.insert(more.end(), {{"pkt", pkt}, {"dat", dat}, {"sum", sum}});
        return add(table, more);
    }
    // In the turnover sheet a positive ost comes out as debit and a negative one as credit.
    void opening(const TableRef& table, const QString& gosp, Decimal ost) {
        add(table, {{"gosp", gosp}, {"ost", ost}});
    }
    /// Петренко's report for a month: 150.00 collected less 30.00 of pay.
    void technician_report(int month, QDate kdat = {}) {
        // kdat stays a null date unless a test passes one. The net 100 + 50 - 30 = 120 lands on
        // the credit side when technicians are counted.
        add(TSO, {{"gosp", petrenko},
                  {"year", 2024},
                  {"zvmis", month},
                  {"kdat", kdat},
                  {"sum1", 100},
                  {"sum2", 50},
                  {"zp", 30}});
    }
    void make_branch(const QString& gosp, const QString& head) {
        update(tables[GOSP].find(GOSP.gosp, gosp), {{GOSP.filiya, true}, {GOSP.gosp1, head}});
    }
    TreeFilter district(const QString& rai) { return TreeFilter::of(Level::district, tables[RAI].find(RAI.rai, rai)); }
};

}  // namespace kriostor
