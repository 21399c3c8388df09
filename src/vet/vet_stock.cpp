/*
 * Keeps `kol` of MAT in step with the vet documents. Saving or deleting a document posts only the
 * difference its lines make, while vet_new recounts everything from vet_ledger. The same ledger,
 * limited to a period, gives the sheet of vet_ob, from which vet_kol takes the new openings. Goods
 * are matched by the numeric value of their code, and where rows of MAT share one, the first takes
 * the movements.
 */
#include "vet/vet_stock.h"

#include "platform/text/strings.h"
#include "vet/goods.h"

namespace kriostor {
namespace {

// One set of fields reads the lines of all three kinds, so these must keep the same names for code
// and quantity.
constexpr VetLineFields LINE_OF;

using GoodsByCode = std::map<int, Row>;

/// Of rows that share a code, the first.
GoodsByCode goods_by_code(Tables& tables) {
    GoodsByCode goods;
    // emplace() leaves an existing entry alone, which is what makes the first row win.
    for (const Row& good : tables[MAT]) goods.emplace(number_in(good[MAT.mat]), good);
    return goods;
}

void post(Transaction& change, const VetDocument& kind, const std::vector<Row>& before, const std::vector<Row>& after) {
    // An invoice line changed from 5 to 8 gives -5 + 8 = 3, and direction -1 lowers the stock by
    // 3.
    std::map<int, qint64> differences;
    for (const Row& line : before) differences[number_in(line[LINE_OF.mat])] -= line[LINE_OF.kol];
    for (const Row& line : after) differences[number_in(line[LINE_OF.mat])] += line[LINE_OF.kol];
    // Codes that MAT lacks are passed over here; vet_new creates goods for them.
    for (auto& [code, good] : goods_by_code(change.tables())) {
        if (differences[code] != 0) change.save(good.add(MAT.kol, kind.direction * differences[code]));
    }
}

void count_lines(Tables& tables, const VetDocument& kind, std::optional<DateRange> period, qint64 VetMovements::*column,
                 std::map<int, VetMovements>& ledger) {
    QHash<Code, QDate> dates;
    if (period) {
        for (const Row& header : tables[kind.header]) dates.insert(header.code(kind.key), header[NAKLV.dat]);
    }
    for (const Row& line : tables[kind.lines]) {
        const qint64 kol = line[LINE_OF.kol];
        const auto day = dates.constFind(line.code(kind.key));
        // `dates` is filled only for a period, so without one a missing header must not drop the
        // line.
        if (kol == 0 || (period && (day == dates.constEnd() || *day >= period->to))) continue;
        VetMovements& moved = ledger[number_in(line[LINE_OF.mat])];
        if (period && *day < period->from) {
            // The opening takes the signed quantity, the columns the plain one, because kol()
            // subtracts `kolu` and `kolv` itself. A sale of 4 before the period lowers `ostkol` by
            // 4; within it, it adds 4 to `kolv`.
            moved.ostkol += kind.direction * kol;
        } else {
            moved.*column += kol;
        }
    }
}

}  // namespace

WorkTable vet_lines(Tables& tables, const LinedDocument& kind, const Row& header) {
    WorkTable lines = copy_of_lines(tables, kind, header, {MAT.matname, MAT.sht});
    for (Row& line : lines) {
        const Row good = good_of(tables, line[LINE_OF.mat]);
        line.set(MAT.matname, good ? good[MAT.matname] : "Товар з кодом " + line[LINE_OF.mat].trimmed());
        line.set(MAT.sht, good[MAT.sht]);
    }
    lines.sort({MAT.matname});
    return lines;
}

void save_vet_document(Transaction& change, const VetDocument& kind, Row& header, const WorkTable& lines) {
    const std::vector<Row> live = live_lines(lines);
    for (const Row& line : live) {
        // Only new lines need their good in the directory, so an old document whose good is gone
        // can still be saved.
        if (line[LINE_COPY.rec] == 0 && !good_of(change.tables(), line[LINE_OF.mat])) {
            throw Error(QString("Веттовару \"%1\" уже немає в довіднику.").arg(line[MAT.matname]));
        }
    }
    // Must precede the save: once the new lines are stored, there would be no difference left to
    // post.
    post(change, kind, stored_lines(change.tables(), kind, header), live);
    save_with_lines(change, kind, header, lines);
}

void delete_vet_document(Transaction& change, const VetDocument& kind, const Row& header) {
    // The removed lines count as `before` with nothing after them, which reverses their effect on
    // the stock.
    post(change, kind, remove_with_lines(change, kind, header), {});
}

std::map<int, VetMovements> vet_ledger(Tables& tables, std::optional<DateRange> period) {
    const Hold still = tables.hold_still();
    std::map<int, VetMovements> ledger;
    // Openings of rows that share a code are added together; vet_new has to take this sum out
    // again.
    for (const Row& good : tables[MAT]) ledger[number_in(good[MAT.mat])].ostkol += good[MAT.ostkol];
    count_lines(tables, vet_purchases, period, &VetMovements::kolp, ledger);
    count_lines(tables, vet_write_offs, period, &VetMovements::kolu, ledger);
    count_lines(tables, vet_invoices, period, &VetMovements::kolv, ledger);
    return ledger;
}

void vet_new(Tables& tables) {
    Transaction change(tables);
    std::map<int, VetMovements> unposted = vet_ledger(tables);
    for (const Row& good : change[MAT]) {
        // Of rows that share a code the first takes the movements, and each keeps its own opening.
        const auto first = unposted.extract(number_in(good[MAT.mat]));
        // Two rows of code 17 with openings 10 and 3 and a purchase of 5 give 18 - 13 = 5 moved:
        // the first row gets 15, the second 3.
        const qint64 moved = first ? first.mapped().kol() - first.mapped().ostkol : 0;
        change.update(good, {{MAT.kol, good[MAT.ostkol] + moved}});
    }
    // extract() has taken out the codes found in MAT, so what is left comes from lines alone.
    for (const auto& [code, moved] : unposted) {
        change.append(MAT, {{MAT.mat, right_aligned(code, MAT.mat.width)}, {MAT.kol, moved.kol()}});
    }
    change.commit();
}

WorkTable vet_ob(Tables& tables, DateRange period) {
    GoodsByCode goods = goods_by_code(tables);
    WorkTable sheet(VET_OB);
    for (const auto& [code, moved] : vet_ledger(tables, period)) {
        // A good that opens with 5 and sells 5 closes at nought but still gets its row.
        if (moved.ostkol == 0 && moved.kolp == 0 && moved.kolu == 0 && moved.kolv == 0) continue;
        sheet.append({{VET_OB.mat, right_aligned(code, MAT.mat.width)},
                      {VET_OB.matname, goods[code][MAT.matname]},
                      {VET_OB.sht, goods[code][MAT.sht]},
                      {VET_OB.ostkol, moved.ostkol},
                      {VET_OB.kolp, moved.kolp},
                      {VET_OB.kolu, moved.kolu},
                      {VET_OB.kolv, moved.kolv},
                      {VET_OB.kol, moved.kol()}});
    }
    sheet.sort({VET_OB.matname});
    return sheet;
}

void vet_kol(Tables& tables, const WorkTable& sheet) {
    Transaction change(tables);
    std::map<int, int> closing;
    for (const Row& row : sheet) closing[number_in(row[VET_OB.mat])] = row[VET_OB.kol];
    for (const Row& good : change[MAT]) {
        // The sheet has added up rows that share a code, so only the first of them gets its figure.
        if (const auto found = closing.find(number_in(good[MAT.mat])); found != closing.end()) {
            // The exchange leaves 0 behind: with a closing of 12 the first row of the code opens
            // with 12 and a second with 0. `kol` is not recounted here.
            change.update(good, {{MAT.ostkol, std::exchange(found->second, 0)}});
        }
    }
    change.commit();
}

}  // namespace kriostor
