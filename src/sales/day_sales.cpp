/*
 * Collects what a customer got on one day and shapes it into printed lines. `points_of` turns a
 * point into the codes of its scope, and `documents_of` reads any table that has a date and a
 * point for those codes. The `add_` functions append lines to a work table, which
 * `numbered_copies` then pads and repeats for printing. `Numbering::settle` stands apart and
 * serves the invoice windows when a number is entered or saved.
 */
#include "sales/day_sales.h"

#include "directories/customer.h"
#include "foundation/lookup.h"
#include "platform/text/strings.h"

namespace kriostor {
namespace {

// An unknown point gives no codes, so `documents_of` then finds nothing.
QStringList points_of(Tables& tables, const QString& pkt, Customers scope) {
    const Table points = tables[PKT];
    const Row point = points.find(PKT.pkt, pkt);
    if (!point) return {};
    if (scope == Customers::invoice && entry_of(tables, GOSP, point[PKT.gosp])[GOSP.nakl_pkt]) return {pkt};
    QStringList codes;
    for (const Row& each : points.find_all(PKT.gosp, point[PKT.gosp])) codes << each[PKT.pkt];
    // A code listed twice would bring its documents in twice and double the totals.
    codes.removeDuplicates();
    return codes;
}

}  // namespace

std::vector<Row> documents_of(Tables& tables, const TableRef& table, const CustomerDay& day, Customers scope) {
    const Table documents = tables[table];
    std::vector<Row> found;
    for (const QString& pkt : points_of(tables, day.pkt, scope)) {
        std::ranges::copy(documents.find_all({{ORD.dat, day.dat}, {ORD.pkt, pkt}}), std::back_inserter(found));
    }
    // The rows come grouped by point. Records 5 and 9 of one point and 7 of another must end as 5,
    // 7, 9.
    std::ranges::sort(found, {}, &Row::recno);
    return found;
}

QString semen_name(const QString& prefix, const Row& bull) {
    return prefix + bull[BULL.klich].trimmed() + " №" + bull[BULL.nom].trimmed();
}

Row* add_order_line(Tables& tables, WorkTable& lines, const Row& order) {
    const Row packaging = entry_of(tables, FAS, order[ORD.fas]);
    // Tested before anything is appended, so a null result leaves `lines` unchanged.
    if (!packaging) return nullptr;
    Row& line = lines.append_copy(order);
    line.set(aNAKL.kod, 1).set(aNAKL.kol, order[ORD.doz]).set(aNAKL.vsum, order[ORD.razom]);
    line.set(aNAKL.name, semen_name("Сперма: ", order)).set(aNAKL.sht, "доз  ");
    line.set(aNAKL.fas_sn, packaging[FAS.fas_sn]).set(aNAKL.fasname, packaging[FAS.fasname]);
    line.set(aNAKL.txt, "Ордер №" + order[ORD.nord].trimmed());
    return &line;
}

void add_vet_lines(Tables& tables, WorkTable& lines, std::vector<Row> invoices, const QString& source) {
    const Table stored = tables[NAKLD];
    const Table goods = tables[MAT];
    // `invoices` is taken by value, so this sort does not disturb the caller's list.
    sort_rows(invoices, {NAKLV.naklv});
    for (const Row& invoice : invoices) {
        for (const Row& sold : stored.find_all(NAKLD.naklv, invoice[NAKLV.naklv])) {
            const Row good = goods.find(MAT.mat, sold[NAKLD.mat]);
            if (!good) continue;
            Row& line = lines.append_copy(invoice).copy_from(sold);
            line.set(aNAKL.kod, 2).set(aNAKL.name, good[MAT.matname]).set(aNAKL.sht, good[MAT.sht]);
            line.set(aNAKL.num, good[MAT.num]).set(aNAKL.txt, source + invoice[NAKLV.nom].trimmed());
        }
    }
}

WorkTable numbered_copies(const QString& name, WorkTable lines, const Row& options) {
    const int last = std::max(options[PNAKLX.s2], 1);
    // `last` is raised to at least 1 beforehand because `std::clamp` needs its lower bound not
    // above the upper. A range of 3 to 1 thus becomes the single copy 1.
    const int first = std::clamp(options[PNAKLX.s1], 1, last);
    WorkTable copies = paper_lines(name, std::move(lines), std::max(options[PNAKLX.courow], 1), last - first + 1);
    // Shifts copy numbers to start at `first`: for copies 2 to 3, `enom` 1 and 2 become 2 and 3.
    // An `enom` of 0 also gets `first`.
    for (Row& line : copies) line.set("enom", first + std::max(line["enom"].whole() - 1, 0));
    return copies;
}

bool Numbering::settle(Session& session, Row& invoice, bool drawn) const {
    // A number that is present and does not clash stays as it is, and the caller learns from false
    // that nothing was drawn.
    if (!is_blank(invoice[number]) && !clashes(session, invoice, drawn)) return false;
    invoice.set(number, right_aligned(next(session, invoice), number.width));
    return true;
}

}  // namespace kriostor
