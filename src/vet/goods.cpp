/*
 * Looks up, completes and deletes the goods of MAT and brings two of its columns up to date.
 * fill_sort_codes and widen_card_price open and commit a transaction of their own, and only when
 * there is something to change. delete_good works inside the caller's transaction and goes through
 * require_unused_good, which in turn asks is_good_in_use.
 */
#include "vet/goods.h"

#include "foundation/free_codes.h"
#include "foundation/lookup.h"
#include "platform/text/strings.h"
#include "schema/directories_tables.h"
#include "schema/sales_tables.h"
#include "schema/technicians_tables.h"

namespace kriostor {

Row good_of(Tables& tables, const QString& typed) {
    return entry_of(tables, MAT, right_aligned(number_in(typed), MAT.mat.width));
}

std::vector<Row> goods_matching(Tables& tables, const QString& fragment) {
    const QString wanted = fragment.trimmed();
    // An empty fragment must be ruled out before front() is read. It then searches the codes,
    // which all contain the empty string, so the whole directory comes back.
    const TextField& searched = !wanted.isEmpty() && wanted.front().isLetter() ? MAT.matname : MAT.mat;
    std::vector<Row> goods = tables[MAT].rows();
    std::erase_if(goods, [&](const Row& good) { return !good[searched].contains(wanted); });
    sort_rows(goods, {MAT.kod, MAT.matname});
    return goods;
}

void fill_sort_codes(Tables& tables) {
    if (!tables[MAT].find(MAT.kod, 0)) return;
    Transaction change(tables);
    for (const Row& good : change[MAT].find_all(MAT.kod, 0)) change.update(good, {{MAT.kod, default_sort_code}});
    change.commit();
}

void widen_card_price(Tables& tables) try {
    const Structure stored = tables.stored_structure(MAT);
    // A column that already has the declared scale or more ends the call, so repeated calls change
    // nothing.
    if (const Column* cen = stored.find(MAT.cen); cen && cen->scale >= MAT.cen.scale) return;
    Transaction change(tables);
    change.set_column(MAT, MAT.cen);
    change.commit();
} catch (const InUse&) {
}

void complete_good(Tables& tables, Row& good) {
    if (good[MAT.mat].isEmpty()) good.set(MAT.mat, ins_chn_live(tables[MAT], MAT.mat));
    if (good[MAT.kod] == 0) good.set(MAT.kod, default_sort_code);
    if (good[MAT.sht].isEmpty()) good.set(MAT.sht, "штук");
}

bool is_good_in_use(Tables& tables, const QString& mat) {
    // Codes are compared as numbers, so "17" finds "  17". Only some of the tables have `sp_vet`,
    // hence has() before the field is read.
    const auto names_it = [&, code = number_in(mat)](const Row& line) {
        // A semen line keeps its bull's code in `mat`.
        return number_in(line[MAT.mat]) == code && (!line.has(RVKLAD.sp_vet) || line[RVKLAD.sp_vet] != 1);
    };
    return std::ranges::any_of(
        std::vector<TableRef>{NAKLD, NAKLPD, NAKLUD, RVKLAD, TSOD, OTSOD, SPISD},
        [&](const TableRef& lines) { return tables.exists(lines) && std::ranges::any_of(tables[lines], names_it); });
}

void require_unused_good(Tables& tables, const Row& good) {
    if (is_good_in_use(tables, good[MAT.mat])) {
        throw Error(QString("Веттовар \"%1\" є в документах, тому вилучити його неможливо.").arg(good[MAT.matname]));
    }
}

void delete_good(Transaction& change, const Row& good) {
    require_unused_good(change.tables(), good);
    // The check above throws before anything is removed, so a refused good keeps its prices too.
    change.remove_all(CENA_VET, {{CENA_VET.mat, good[MAT.mat]}});
    change.remove(good);
}

}  // namespace kriostor
