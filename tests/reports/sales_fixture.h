#pragma once

#include "reports/request.h"
#include "schema/stock_tables.h"
#include "support/session/small_directories.h"
#include "support/session/window_test.h"

namespace kriostor {

using namespace known;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// The small directories, with ways to add documents of 2024 and to read a report's figures.
class SalesTest : public WindowTest {
protected:
    SalesTest() { add_small_directories(tables); }

    static QDate day(int day_of_month, int month) { return {2024, month, day_of_month}; }
    /// From the first of one month up to the first of another.
    static ReportRequest months(int from, int to) { return {months_period({day(1, from), day(1, to)})}; }
    static ReportRequest whole_year() { return {{DateRange::year(2024)}}; }

    /// Straws at 10.00 a dose and 20 % of VAT, unless `more` says otherwise.
    void order(QDate dat, const QString& pkt, const QString& bull, int doz, const FieldValues& more = {},
               const TableRef& table = ORD) {
        FieldValues values{{ORD.dat, dat},     {ORD.pkt, pkt},     {ORD.bull, bull}, {ORD.fas, straws},
                           {ORD.doz, doz},     {ORD.vidord, 1},    {ORD.cena, 10},   {ORD.razom, doz * 10},
                           {ORD.pdv, doz * 2}, {ORD.sum, doz * 12}};
        values.insert(values.end(), more.begin(), more.end());
        add(table, values);
    }
    void stock(const QString& bull, const QString& fas, int doz) {
        add(BANK, {{BANK.bull, bull}, {BANK.fas, fas}, {BANK.ostdoz, doz}, {BANK.doz, doz}});
    }
    void set_bull(const QString& bull, const FieldValues& values) {
        update(tables[BULL].find(BULL.bull, bull), values);
    }
    void set_farm(const QString& gosp, const FieldValues& values) {
        update(tables[GOSP].find(GOSP.gosp, gosp), values);
    }

    /// A line for each row with these columns, both parted by blanks.
    static QStringList lines(const WorkTable& rows, const QString& columns) {
        QStringList result;
        for (const Row& row : rows) {
            QStringList cells;
            for (const QString& column : columns.split(' ')) cells << row[column].to_text().trimmed();
            result << cells.join(' ');
        }
        return result;
    }
    /// The same for a report, which must also fit its layout.
    QStringList lines(const MaybeReport& report, const QString& columns) {
        if (!report) return {};
        desktop.lay_out(*report);
        QStringList result;
        for (int line = 0; line < report->rows.size(); ++line) {
            QStringList cells;
            for (const QString& column : columns.split(' ')) cells << report->value(line, column).to_text().trimmed();
            result << cells.join(' ');
        }
        return result;
    }
};

}  // namespace kriostor
