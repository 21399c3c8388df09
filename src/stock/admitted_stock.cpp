/*
 * Builds the two stock reports on bulls with dot = 0, one for dopusk = 1 and one for the rest.
 * With llreal set, the stock rows first pass through add_three_years, which totals ORD and SPER
 * per bull over three years and writes doses and last days into four added columns. The same flag
 * switches the layout to BANK_ZVR.
 */
#include "stock/admitted_stock.h"

#include "directories/stock_lists.h"
#include "schema/stock_tables.h"

namespace kriostor {
namespace {

constexpr FlagField realiz{"realiz"};  ///< the bull's semen was dispatched
constexpr WholeField dozr{"dozr", 7};  ///< doses dispatched
constexpr DateField datr{"datr"};      ///< the last day of it
constexpr WholeField dozv{"dozv", 7};  ///< doses collected
constexpr DateField datv{"datv"};      ///< the last day of it

struct Moved {
    qint64 doses = 0;
    QDate last;
};

// Sums doses and keeps the latest date per bull from the given table and its namesakes in two
// closed-year folders. With nyear 2024 these are the folders of 2023 and 2022. A folder without
// the table is skipped and counts as no doses.
QHash<Code, Moved> three_years_of(Session& session, const TableRef& documents) {
    QHash<Code, Moved> by_bull;
    for (const TableRef& year : {documents, in_folder(closed_year_folder(session.nyear - 1), documents),
                                 in_folder(closed_year_folder(session.nyear - 2), documents)}) {
        if (!session.tables.exists(year)) continue;
        for (const Row& document : session.tables[year]) {
            Moved& moved = by_bull[document.code(ORD.bull)];
            moved.doses += document[ORD.doz];
            // A null QDate sorts before every valid one, so the first dated document replaces the
            // initial value.
            moved.last = std::max(moved.last, document[ORD.dat]);
        }
    }
    return by_bull;
}

Report unsubsidised_list(Session& session, WorkTable rows, const QString& ptitle, bool llreal, bool short_names) {
    if (llreal) add_three_years(session, rows);
    Report report = stock_list(std::move(rows), ptitle, short_names);
    if (llreal) report.layout = "BANK_ZVR";
    return report;
}

}  // namespace

void add_three_years(Session& session, WorkTable& rows) {
    const QHash<Code, Moved> sent = three_years_of(session, ORD);
    const QHash<Code, Moved> collected = three_years_of(session, SPER);
    for (const Column& column : std::initializer_list<Column>{dozr, datr, dozv, datv}) rows.add_column(column);
    for (Row& row : rows) {
        const Code bull = row.code(BANK.bull);
        if (row.has(realiz)) row.set(realiz, sent.contains(bull));
        // Both hashes are const, so looking up a bull without documents inserts nothing and gives
        // 0 doses and a null date.
        row.set(dozr, sent[bull].doses).set(datr, sent[bull].last);
        row.set(dozv, collected[bull].doses).set(datv, collected[bull].last);
    }
}

Report bank_zd(Session& session, bool llreal) {
    return unsubsidised_list(session, stock_by_packaging(session.tables, "klichd", "dot = 0 AND dopusk = 1"),
                             "бугаї-плiдники, що допущені до використання (без дотації)", llreal, true);
}

Report bank_zn(Session& session, bool llreal) {
    return unsubsidised_list(session, stock_by_packaging(session.tables, "klich", "dot = 0 AND dopusk <> 1"),
                             "бугаї-плiдники, що не включені до каталогу", llreal, false);
}

}  // namespace kriostor
