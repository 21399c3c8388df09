/*
 * Edits the directory of vet goods together with the price list of the good on show. The
 * constructor prepares the table, lays out the card and moves to the wanted good; saving and
 * deleting then run through the overrides below within the form's transaction.
 */
#include "vet/forms/goods_card.h"

#include "directories/forms/pickers.h"
#include "foundation/lookup.h"
#include "vet/goods.h"

namespace kriostor {
namespace {

/// Must run before the form opens the table.
TableRef widened_goods(Tables& tables) {
    widen_card_price(tables);
    return MAT;
}

}  // namespace

// The table is widened inside the base-class argument because the constructor body would run only
// after DocumentForm has opened it.
MatForm::MatForm(Desktop& desktop, const QString& pcMAT)
    : DocumentForm(desktop, "Довідник веттоварів", widened_goods(desktop.tables())),
      prices_(*this, desktop, PricedProduct::vet_goods, MAT.cen) {
    child(prices_.buffer());
    require({MAT.matname});
    never_overwrite({MAT.kol, MAT.ostkol});
    Box& name = field("Назва веттовару", MAT.matname).bold().stretch();
    // Entering the name completes the good, and leaving it blank or with only spaces undoes the
    // entry.
    name.on_enter([this] { complete_good(tables, record); }).on_leave([this] {
        if (record[MAT.matname].trimmed().isEmpty()) undo();
    });
    set_body(windowTitle(),
             {
                 row({name, shown("Код", MAT.mat).code()}),
                 row({field("Одиниці виміру", MAT.sht), gap(),
                      field("Код сортування", MAT.kod)
                          .tip("Даний код використовується при сортуванні веттоварів в списку")}),
                 row({commodity_box(*this, desktop), gap(), field("Код номенклатури в 1С 8.x", MAT.tovar1c)}),
                 prices_.panel(),
             });
    if (pcMAT.isEmpty()) return;
    const Row good = entry_of(tables, MAT, pcMAT);
    // A code that is no longer in the table leads to the first good.
    good ? go_to(good.recno()) : go_first();
}

// Refusal can come only as an exception from require_unused_good; once that returns, removal goes
// ahead.
bool MatForm::may_remove() {
    require_unused_good(tables, record);
    return true;
}

void MatForm::write(Transaction& change) {
    // A new good's code may have been taken by another one before saving. It is then emptied and
    // the good completed again, ahead of the prices and the record, so that both are written under
    // the final code.
    if (record.is_new() && good_of(tables, record[MAT.mat])) complete_good(tables, record.set(MAT.mat, ""));
    prices_.claim(change);
    DocumentForm::write(change);
}

void MatForm::erase(Transaction& change, const Row& good) {
    delete_good(change, good);
}

QString browse_goods(Desktop& desktop, const QString& pcMAT) {
    MatForm directory(desktop, pcMAT);
    directory.exec();
    return directory.record[MAT.mat];
}

}  // namespace kriostor
