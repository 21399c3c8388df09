/*
 * Works out the dependent figures of one SPER row and keeps the closing of laboratory days in
 * LAB_SP. The row functions change only the Row passed to them; save_collection computes volume
 * and doses once more and then writes the row together with the stock. The day functions read or
 * write LAB_SP, so provide_lab_days has to have created it where it was missing.
 */
#include "stock/collection.h"

#include "platform/query/query.h"
#include "platform/text/strings.h"
#include "stock/dose_stock.h"

namespace kriostor {
namespace {

constexpr int usual_control_doses = 10;
constexpr int last_level_above_closing = 2;

// Culling is all or nothing. With pdoz 200, kcdoz 10 and a24 of 3, bdoz becomes 0 and doz 190;
// with a24 of 2, bdoz becomes 200, kcdoz 0 and doz 0.
void cull_dead_doses(Row& collection) {
    const bool survived = has_survived(collection);
    collection.set(SPER.bdoz, survived ? 0 : collection[SPER.pdoz]);
    if (!survived) collection.set(SPER.kcdoz, 0);
    total_doses(collection);
}

}  // namespace

Unculled unculled_of(const Row& collection) {
    if (collection[SPER.brakek] == 0) return {true, true};
    if (collection[SPER.brakek] == 2) return {false, false};
    // One culled ejaculate is identified only by its volume: brakml equal to obek1 means the
    // first, anything else the second. When both volumes are equal, the first counts as culled.
    const bool is_first = collection[SPER.brakml] == collection[SPER.obek1];
    return {!is_first, is_first};
}

void settle_ejaculates(Row& collection) {
    if (collection[SPER.ksad] == 2) return;
    collection.set(SPER.ksad, 1).set(SPER.obek2, 0).set(SPER.conc2, 0).set(SPER.actek2, 0);
}

void total_volume(Row& collection) {
    collection.set(SPER.obek, collection[SPER.obek1] + collection[SPER.obek2] + collection[SPER.contr]);
}

// Returns which ejaculates still have a volume to dilute. With one culled, brakml stays as it was,
// for settle_culled_volume to correct.
Unculled cull_ejaculates(Row& collection) {
    const int culled = collection[SPER.brakek];
    collection.set(SPER.vibrn, culled == 0 ? "" : "   1");
    if (culled == 2) {
        collection.set(SPER.brakml, collection[SPER.obek1] + collection[SPER.obek2]);
        collection.set(SPER.rozb1, 0).set(SPER.rozb2, 0);
        return {false, false};
    }
    if (culled == 0) collection.set(SPER.brakml, 0);
    if (culled == 0 && collection[SPER.ksad] == 1) collection.set(SPER.rozb2, 0);
    return {collection[SPER.obek1] > 0, collection[SPER.obek2] > 0};
}

void settle_culled_volume(Row& collection) {
    const Decimal first = collection[SPER.obek1];
    const Decimal second = collection[SPER.obek2];
    if (first == 0 || second == 0 || collection[SPER.brakek] == 2) {
        // With one volume zero, the sum is simply the volume of the other.
        collection.set(SPER.brakml, first + second);
    } else if (collection[SPER.brakml] != second) {
        // With volumes 5 and 4, an entered 4 stays, while 3 or any other figure becomes 5.
        collection.set(SPER.brakml, first);
    }
}

bool has_survived(const Row& collection) {
    return number_in(collection[SPER.a24]) > 2;
}

void judge_doses(Row& collection) {
    // The default must come before the culling, which clears kcdoz again for doses that did not
    // survive.
    if (collection[SPER.kcdoz] == 0) collection.set(SPER.kcdoz, usual_control_doses);
    cull_dead_doses(collection);
}

void total_doses(Row& collection) {
    collection.set(SPER.doz, collection[SPER.pdoz] - collection[SPER.bdoz] - collection[SPER.kcdoz]);
}

void save_collection(Transaction& change, Row& collection) {
    total_volume(collection);
    cull_dead_doses(collection);
    save_with_stock(change, collection, Flow::in);
}

void provide_lab_days(Tables& tables) {
    if (tables.exists(LAB_SP)) return;
    Transaction change(tables);
    // Asked again inside the transaction, since another PC may have built the table after the
    // first check.
    if (tables.exists(LAB_SP)) return;
    const WorkTable days =
        Query(tables, "SELECT dat, count(*) AS kol, sum(doz) AS doz FROM SPER GROUP BY dat ORDER BY dat").run();
    change.create(LAB_SP);
    for (const Row& day : days) change.append_copy(LAB_SP, day);
    change.commit();
}

bool is_day_closed(Session& session, QDate day) {
    return session.pls != LabRole::none && session.tables[LAB_SP].find(LAB_SP.dat, day)[LAB_SP.zvt];
}

bool is_day_forbidden(Session& session, QDate day) {
    // Users of levels 1 and 2 pass even on a closed day; from level 3 up the closing applies.
    return session.user.pnriv > last_level_above_closing && is_day_closed(session, day);
}

void close_day(Tables& tables, QDate day) {
    Transaction change(tables);
    const Row known = change[LAB_SP].find(LAB_SP.dat, day);
    // A day that LAB_SP does not know yet gets a new row, so a day without collections can be
    // closed too.
    change.update(known ? known : change[LAB_SP].new_row({{LAB_SP.dat, day}}), {{LAB_SP.zvt, true}});
    change.commit();
}

}  // namespace kriostor
