/*
 * Copies MAT into a work table for editing and writes the edits back. Each copy carries its
 * source's record number in `rec`, by which the save finds the row again.
 */
#include "vet/stock_list.h"

#include "vet/goods.h"

namespace kriostor {

WorkTable vet_stock_list(Tables& tables, GoodsOrder srt) {
    WorkTable list("cOTSOD",
                   {MAT.mat, MAT.kod, MAT.matname, MAT.sht, MAT.ostkol, MAT.kol, LINE_COPY.rec, LINE_COPY.marked});
    for (const Row& good : tables[MAT]) list.append_copy(good).set(LINE_COPY.rec, good.recno());
    switch (srt) {
        case GoodsOrder::sort_code: list.sort({MAT.kod, MAT.matname}); break;
        case GoodsOrder::name: list.sort({MAT.matname}); break;
        case GoodsOrder::code: list.sort({MAT.mat}); break;
    }
    return list;
}

QStringList save_vet_stock_list(Transaction& change, const WorkTable& list) {
    QStringList kept;
    for (const Row& listed : list) {
        const Row good = change[MAT].at(listed[LINE_COPY.rec]);
        // A good deleted since the list was made is passed over.
        if (!good || good.is_deleted()) continue;
        if (!listed[LINE_COPY.marked]) {
            change.update(good, {{MAT.kod, listed[MAT.kod]}, {MAT.ostkol, listed[MAT.ostkol]}});
        } else if (good[MAT.ostkol] != 0 || good[MAT.kol] != 0 || is_good_in_use(change.tables(), good[MAT.mat])) {
            kept << good[MAT.matname];
        } else {
            // The test above covers what delete_good would refuse, so a good in use is reported in
            // `kept` instead of stopping the whole save.
            delete_good(change, good);
        }
    }
    // Comes after the loop because `kol` is counted from the openings written there.
    vet_new(change.tables());
    return kept;
}

}  // namespace kriostor
