/*
 * Turns the stored documents of technicians into one stream of movements, each with its kind,
 * farm, document and day. The constructor holds the tables still and indexes farms and points by
 * code, and the two passes then use those indexes to find the place of each row. Doses are read
 * from the document headers, goods from the lines. Visitors get references that are good for the
 * length of the call, so they must copy whatever they keep.
 */
#include "technicians/movements.h"

#include "foundation/lookup.h"
#include "platform/text/strings.h"
#include "schema/stock_tables.h"
#include "schema/vet_tables.h"

namespace kriostor {

// Both halves have fixed widths, 14 and 17 characters, so the columns line up. Doses of 12 and 0
// give the granules text followed by 17 blanks.
QString doses_text(Doses doses) {
    return (doses.granules != 0 ? "Гранули " + right_aligned(doses.granules, 6) : QString(14, ' ')) +
           (doses.straws != 0 ? "    Пайєти " + right_aligned(doses.straws, 6) : QString(17, ' '));
}

QString good_text(const Row& good) {
    // The name is padded or cut to exactly 15 characters, so a name of 20 loses its last 5.
    return "    " + good[MAT.matname].leftJustified(15, ' ', true) + " - ";
}

QDate booking_day(const Row& report) {
    if (report[TSO.year] == 0) return report[TSO.kdat];
    // The month is forced into 1 to 12 so that the date is valid: year 2008 with month 0 gives 1
    // January 2008, and month 13 gives 1 December 2008.
    return {report[TSO.year], std::clamp(report[TSO.zvmis], 1, 12), 1};
}

Movements::Movements(Tables& tables) : tables_(tables), still_(tables.hold_still()) {
    const PlaceLevels levels(tables);
    for (const Row& row : tables[GOSP]) {
        // Where farms share a code, the first is the one a search finds.
        if (const Code gosp = row.code(GOSP.gosp); !farms_.contains(gosp)) farms_.insert(gosp, levels.of(row));
    }
    for (const Row& point : tables[PKT]) farm_codes_.insert(point.code(PKT.pkt), point.code(PKT.gosp));
}

const Place& Movements::farm(Code gosp) const {
    const auto found = farms_.constFind(gosp);
    // Returns a reference into this object, also for an unknown code, so the result must not
    // outlive the Movements.
    return found == farms_.constEnd() ? nowhere_ : *found;
}

void Movements::of_doses(const std::function<void(const Movement&, Doses)>& visit) const {
    for (const Row& held : tables_[OTSO]) {
        visit({Movement::opening, farm(held.code(OTSO.gosp)), held, {}}, {held[OTSO.ost1], held[OTSO.ost3]});
    }
    const Code granules(granules_code);
    for (const Row& order : tables_[ORD]) {
        const int doz = order[ORD.doz];
        visit({Movement::delivered, farm_of_point(order.code(ORD.pkt)), order, order[ORD.dat]},
              order.code(ORD.fas) == granules ? Doses{doz, 0} : Doses{0, doz});
    }
    for (const Row& report : tables_[TSO]) {
        // Doses of the first and second insemination are added for each packaging: granules 10 and
        // 4 with straws 6 and 1 make {14, 7}.
        visit({Movement::used, farm(report.code(TSO.gosp)), report, booking_day(report)},
              {report[TSO.doz1_1] + report[TSO.doz2_1], report[TSO.doz1_3] + report[TSO.doz2_3]});
    }
    for (const Row& act : tables_[SPIS]) {
        visit({Movement::written_off, farm(act.code(SPIS.gosp)), act, act[SPIS.dat]},
              {act[SPIS.spis1], act[SPIS.spis3]});
    }
}

void Movements::of_goods(const std::function<void(const Movement&, const Row&, int)>& visit) const {
    // Every delivery's line looks up its invoice and its good: a search each would cost more than the pass.
    const QHash<Code, Row> goods = rows_by_code(tables_[MAT], MAT.mat);
    const auto move = [&](const Movement& movement, const Row& line) {
        // An empty document means that the line's invoice or report was not found, and such a line
        // is passed over, as are semen and zero quantities.
        if (!movement.document || is_semen_line(line) || line[TSOD.kol] == 0) return;
        if (const Row good = goods.value(line.code(MAT.mat))) visit(movement, good, line[TSOD.kol]);
    };
    for (const Row& line : tables_[OTSOD]) move({Movement::opening, farm(line.code(OTSOD.gosp)), line, {}}, line);
    const QHash<Code, Row> invoices = rows_by_code(tables_[NAKLV], NAKLV.naklv);
    for (const Row& line : tables_[NAKLD]) {
        const Row invoice = invoices.value(line.code(NAKLD.naklv));
        move({Movement::delivered, farm_of_point(invoice.code(NAKLV.pkt)), invoice, invoice[NAKLV.dat]}, line);
    }
    const Table reports = tables_[TSO];
    for (const Row& line : tables_[TSOD]) {
        // The line has no farm or day of its own here; both come from its report, which is looked
        // up by key for each line.
        const Row report = reports.find(TSO.tso, line[TSOD.tso]);
        move({Movement::used, farm(report.code(TSO.gosp)), report, booking_day(report)}, line);
    }
}

}  // namespace kriostor
