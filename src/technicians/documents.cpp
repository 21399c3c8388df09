/*
 * Prepares, calculates and saves the technicians' documents. Lines are edited in a numbered copy,
 * and save_technician_document writes them back with their header. For a report, balance_report
 * finds the doses held, received and written off, and total_report the doses used and the pay;
 * closing_doses and apply_standard_set read those results, so they come afterwards. The remaining
 * functions guard against clashing documents and bring older tables up to date.
 */
#include "technicians/documents.h"

#include "platform/text/dates.h"
#include "platform/text/strings.h"
#include "schema/stock_tables.h"
#include "schema/vet_tables.h"

namespace kriostor {
namespace {

TableRef standard_set_of_year(Tables& tables) {
    return in_folder(tables.data_folder(), NEW_VET);
}

}  // namespace

WorkTable technician_lines(Tables& tables, const LinedDocument& kind, const Row& header) {
    WorkTable lines = copy_of_lines(tables, kind, header, {line_number});
    // Sorting comes before numbering, so the numbers follow the order shown.
    lines.sort({TSOD.sp_vet, TSOD.namep});
    number_lines(lines, line_number);
    return lines;
}

// Lines marked in the copy still count in its size, so their numbers are not given out again. The
// returned reference points into `lines`; use it before adding another line.
Row& add_goods_line(WorkTable& lines, const Row& good, int kol) {
    return lines.append({{line_number, lines.size() + 1},
                         {TSOD.sp_vet, goods_line},
                         {TSOD.mat, good[MAT.mat]},
                         {TSOD.namep, good[MAT.matname]},
                         {TSOD.od_vim, good[MAT.sht]},
                         {TSOD.kol, kol}});
}

void add_semen_line(WorkTable& lines, const Row& entered) {
    lines
        .append({{line_number, lines.size() + 1},
                 {TSOD.sp_vet, semen_line},
                 {TSOD.mat, entered[TSOD.bull].left(TSOD.mat.width)},
                 {TSOD.namep, semen_line_name(entered)},
                 {TSOD.od_vim, "доз"}})
        .copy_from(entered);
}

QString semen_line_name(const Row& bull) {
    return "Сперма " + bull[BULL.klich].trimmed() + " №" + bull[BULL.nom].trimmed();
}

void save_technician_document(Transaction& change, const LinedDocument& kind, Row& header, WorkTable lines) {
    // The number must be set before the lines are saved under it. It also reaches the caller,
    // because `header` is a reference, while changes to `lines` stay in this function's own copy.
    if (header.has(TSO.tso) && header[TSO.tso] == 0) header.set(TSO.tso, next_report_number(change[TSO], change[TSOD]));
    if (kind.key == OTSO.gosp && other_opening(change.tables(), header, header[OTSO.gosp])) {
        throw Error(second_opening_refusal);
    }
    for (Row& line : lines) {
        if (line.has(OTSOD.gosp)) line.set(OTSOD.gosp, header[OTSO.gosp]);
    }
    save_with_lines(change, kind, header, lines);
}

int next_report_number(const Table& reports, const Table& lines) {
    // Lines that have lost their report must not become the new one's.
    const auto is_free = [&](int number) { return !reports.find(TSO.tso, number) && !lines.find(TSOD.tso, number); };
    // The last record need not hold the highest number. With reports 1, 4, 7, 3 in that order, 1
    // is taken, 3 + 1 = 4 is taken too, and the search from the highest, 7, ends at 8.
    for (const int number : {1, reports.last()[TSO.tso] + 1}) {
        if (is_free(number)) return number;
    }
    int number = 1;
    for (const Row& report : reports) number = std::max(number, report[TSO.tso]);
    while (!is_free(number)) ++number;
    return number;
}

Row overlapped_report(Tables& tables, const Row& report) {
    for (const Row& other : tables[TSO].find_all(TSO.gosp, report[TSO.gosp])) {
        // The record number keeps a stored report from being found as its own overlap.
        const DateRange days{other[TSO.dat1], other[TSO.dat2]};
        if (other.recno() != report.recno() && days.contains(report[TSO.dat1])) return other;
    }
    return {};
}

void balance_report(Tables& tables, Row& report) {
    const QDate first = report[TSO.dat1], last = report[TSO.dat2];
    const Movements movements(tables);
    const Place& technician = movements.farm(report.code(TSO.gosp));
    Doses opening, delivered, written_off;
    movements.of_doses([&](const Movement& movement, Doses doses) {
        // Places are compared by address, so `technician` must remain a reference to the object
        // inside `movements`; a copy would match nothing. For an unknown technician the totals
        // stay 0.
        if (&movement.place != &technician || !technician.farm) return;
        const Row& document = movement.document;
        // Delivered doses count as straws only when the order's packaging is exactly the straws'
        // code.
        if (movement.kind == Movement::delivered && document[ORD.fas] != straws_code) doses.straws = 0;
        if (movement.kind == Movement::used) {
            // Doses used in reports that ended by this one's first day lower the opening balance.
            // This report's own use is left out, as closing_doses deducts it.
            if (document[TSO.dat2] <= first && document.recno() != report.recno()) opening += -1 * doses;
        } else if (movement.kind == Movement::opening || movement.day < first) {
            // An opening balance counts whatever its day. With 100 at the start of the year, 50
            // delivered, 10 written off and 60 used before the period, the technician opens with
            // 80.
            opening += movement.sign() * doses;
        } else if (movement.day <= last) {
            (movement.kind == Movement::delivered ? delivered : written_off) += doses;
        }
    });
    report.set(TSO.ost1, opening.granules).set(TSO.ost3, opening.straws);
    report.set(TSO.new1, delivered.granules).set(TSO.new3, delivered.straws);
    report.set(TSO.sp1, written_off.granules).set(TSO.sp3, written_off.straws);
}

void default_report_months(Row& report) {
    const QDate end = report[TSO.dat2];
    for (const auto& [field, value] :
         {std::pair(TSO.zvmis, end.month()), {TSO.mis, end.month()}, {TSO.year, end.year()}}) {
        // Values already entered are kept. A report that ends on 31 March 2024 gets 3, 3 and 2024
        // in whichever fields are 0.
        if (report[field] == 0) report.set(field, value);
    }
}

void total_report(Row& report) {
    report.set(TSO.spis1, report[TSO.doz1_1] + report[TSO.doz2_1]);
    report.set(TSO.spis3, report[TSO.doz1_3] + report[TSO.doz2_3]);
    // `gol22` is the part of `gol2` paid at its own rate, so it may not exceed it, or the rest
    // would be paid as a negative number of heads.
    report.set(TSO.gol22, std::min(report[TSO.gol22], report[TSO.gol2]));
    // Rounding is done per part and not on the sum. With 10 heads at 5, and 6 at 3 of which 2 are
    // at 4, the pay is 50 + 12 + 8 = 70.
    const auto pay = [&](int heads, const NumberField& rate) { return (heads * report[rate]).rounded(2); };
    report.set(TSO.zp, pay(report[TSO.gol1], TSO.zpgol) + pay(report[TSO.gol2] - report[TSO.gol22], TSO.zpgol2) +
                           pay(report[TSO.gol22], TSO.zpgol22));
}

// The result is not held at 0, so it goes negative when more was used than was available.
Doses closing_doses(const Row& report) {
    return {report[TSO.ost1] + report[TSO.new1] - report[TSO.sp1] - report[TSO.spis1],
            report[TSO.ost3] + report[TSO.new3] - report[TSO.sp3] - report[TSO.spis3]};
}

int heads_by_bulls(const WorkTable& lines) {
    int heads = 0;
    for (const Row& line : live_lines(lines)) heads += is_semen_line(line) ? line[TSOD.gol] : 0;
    return heads;
}

void apply_standard_set(Tables& tables, const Row& report, WorkTable& lines) {
    const Table standard = tables[standard_set_of_year(tables)];
    // Goods that the first packaging has set in this call. For these the second adds its doses
    // instead of replacing them: 20 and 30 give 50, and applying the set again gives 50 once more,
    // not 100.
    QSet<QString> set_now;
    for (const auto& [fas, doses] : {std::pair(1, report[TSO.spis1]), {3, report[TSO.spis3]}}) {
        for (const Row& good : standard) {
            if (doses <= 0 || number_in(good[NEW_VET.fas]) != fas) continue;
            const QString mat = good[NEW_VET.mat];
            // A marked line is not revived; its good gets a new line.
            const auto found = std::ranges::find_if(lines, [&](const Row& line) {
                return !is_semen_line(line) && !line[LINE_COPY.marked] && line[TSOD.mat] == mat;
            });
            Row& line = found != lines.end()
                            ? *found
                            : add_goods_line(lines, {}, 0).set(TSOD.mat, mat).set(TSOD.namep, good[NEW_VET.matname]);
            line.set(TSOD.kol, doses + (fas == 3 && set_now.contains(mat) ? line[TSOD.kol] : 0));
            if (fas == 1) set_now << mat;
        }
    }
    const Table goods = tables[MAT];
    for (Row& line : lines) {
        // Names and units follow the goods directory on goods lines outside the set as well. A
        // good missing there keeps what its line has. Semen lines are excluded because a bull's
        // code may equal that of a good.
        if (const Row good = goods.find(MAT.mat, line[TSOD.mat]); good && !is_semen_line(line)) {
            line.set(TSOD.namep, good[MAT.matname]).set(TSOD.od_vim, good[MAT.sht]);
        }
    }
}

void provide_standard_set(Tables& tables) {
    if (tables.exists(standard_set_of_year(tables)) || !tables.exists(NEW_VET)) return;
    Transaction change(tables);
    change.copy(NEW_VET, standard_set_of_year(tables));
    change.commit();
}

Row other_opening(Tables& tables, const Row& edited, const QString& gosp) {
    for (const Row& row : tables[OTSO]) {
        // Codes are compared as numbers, so "7" and "007" are the same technician.
        if (row.recno() != edited.recno() && number_in(row[OTSO.gosp]) == number_in(gosp)) return row;
    }
    return {};
}

void new_tso(Tables& tables) {
    for (const TableDef& table : {OTSOD.definition, SPISD.definition}) {
        // `od_vim` marks the full layout, so an upgraded table is skipped and calling this again
        // costs little.
        if (!tables.exists(table) || tables[table].has(OTSOD.od_vim)) continue;
        Transaction change(tables);
        const Table before = change[table];
        for (const Column& column : table.columns()) {
            if (!before.has(column)) change.set_column(table, column);
        }
        for (Row line : change[table].rows()) {
            // `before` tells which columns were missing, so only those just added are filled and
            // existing values stay.
            if (!before.has(OTSOD.sp_vet)) line.set(OTSOD.sp_vet, goods_line);
            if (!before.has(OTSOD.namep)) line.set(OTSOD.namep, line[OTSOD.matname]);
            if (!before.has(OTSOD.od_vim)) line.set(OTSOD.od_vim, line[OTSOD.sht]);
            change.save(line);
        }
        change.commit();
    }
}

}  // namespace kriostor
