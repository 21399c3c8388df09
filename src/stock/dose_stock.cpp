/*
 * Keeps the running stock in BANK in two ways. Saving or removing a document undoes what its
 * stored version moved and, on a save, applies the new version, within the caller's transaction. A
 * recount ignores those running figures: it sums the opening doses and the four document tables
 * into a ledger, writes the results over BANK in its own transaction and then tries to pack the
 * table. Both ways look a stock row up by bull and packaging.
 */
#include "stock/dose_stock.h"

#include "foundation/lookup.h"
#include "platform/store/field_reader.h"
#include "schema/directories_tables.h"

namespace kriostor {
namespace {

struct BanknFields {
    TextField bull = BANK.bull;
    TextField fas = BANK.fas;
    TextField klich = BANK.klich;
    TextField nom = BANK.nom;
    WholeField ostdoz = BANK.ostdoz;
    WholeField spbdoz{"spbdoz", 9};
    WholeField posdoz{"posdoz", 9};
    WholeField orddoz{"orddoz", 9};
    WholeField brakdoz{"brakdoz", 9};
    WholeField doz = BANK.doz;
};
constexpr Declared<BanknFields> BANKN{"BANKN", Home::nowhere};

FieldValues stock_key(const Row& row) {
    return {{BANK.bull, row[BANK.bull]}, {BANK.fas, row[BANK.fas]}};
}

/// A missing row stands for no doses, so it is made whichever way they move.
Row stock_row(Transaction& change, const Row& document) {
    // A new row is returned unsaved, so the caller decides whether it reaches BANK.
    const Table bank = change[BANK];
    if (const Row found = bank.find(stock_key(document))) return found;
    return bank.new_row(stock_key(document)).set(BANK.nom, document[BANK.nom]).set(BANK.klich, document[BANK.klich]);
}

void move_stock(Transaction& change, const Row& document, int direction) {
    Row stock = stock_row(change, document);
    change.save(stock.add(BANK.doz, direction * document[BANK.doz]));
}

// The stored doses go back under the stored bull and packaging, so an edit that changes either
// corrects both stock rows. An order raised from 10 to 15 doses adds 10 here, and the save then
// takes off 15, a net change of -5.
void take_back(Transaction& change, const Row& stored, Flow flow) {
    if (stored[BANK.doz] != 0) move_stock(change, stored, -static_cast<int>(flow));
}

WorkTable ledger_table(Tables& tables) {
    WorkTable bankn(BANKN);
    for (const auto& [key, moved] : dose_ledger(tables)) {
        const Row bull = entry_of(tables, BULL, key.bull.text());
        if (!bull) continue;
        bankn.append({{BANKN.bull, bull[BULL.bull]},
                      {BANKN.fas, key.fas.text()},
                      {BANKN.klich, bull[BULL.klich]},
                      {BANKN.nom, bull[BULL.nom]},
                      {BANKN.ostdoz, moved.ostdoz},
                      {BANKN.spbdoz, moved.spbdoz},
                      {BANKN.posdoz, moved.posdoz},
                      {BANKN.orddoz, moved.orddoz},
                      {BANKN.brakdoz, moved.brakdoz},
                      {BANKN.doz, moved.doz()}});
    }
    bankn.sort({BANKN.bull, BANKN.fas});
    return bankn;
}

bool pack_stock(Tables& tables) {
    if (tables[BANK].size() == tables[BANK].record_count()) return true;
    try {
        Transaction change(tables);
        change.pack(BANK);
        change.commit();
        return true;
    } catch (const InUse&) {
        return false;
    }
}

}  // namespace

void save_with_stock(Transaction& change, Row& document, Flow flow) {
    // Reread before the save, which replaces the stored figures that have to be undone.
    take_back(change, change.tables().reread(document), flow);
    change.save(document);
    move_stock(change, document, static_cast<int>(flow));
}

void remove_with_stock(Transaction& change, const Row& document, Flow flow) {
    take_back(change, document, flow);
    change.remove(document);
}

// `before` leaves out the day itself, while the opening doses count whatever the day.
std::map<StockKey, DoseMovements> dose_ledger(Tables& tables, std::optional<QDate> before) {
    const Hold still = tables.hold_still();
    StockLedger<DoseMovements> ledger;
    for (const Row& stock : tables[BANK]) ledger[StockKey::of(stock)].ostdoz += stock[BANK.ostdoz];

    const auto count = [&](const TableRef& table, qint64 DoseMovements::*column) {
        const Table documents = tables[table];
        const FieldReader<int> doz(documents, ORD.doz);
        const FieldReader<QDate> dat(documents, ORD.dat);
        const FieldReader<Code> bull(documents, BANK.bull), fas(documents, BANK.fas);
        for (const Row& document : documents) {
            const int doses = doz(document);
            if (doses != 0 && (!before || dat(document) < *before)) {
                ledger[{bull(document), fas(document)}].*column += doses;
            }
        }
    };
    count(SPER, &DoseMovements::spbdoz);
    count(POST, &DoseMovements::posdoz);
    count(ORD, &DoseMovements::orddoz);
    count(BRAK, &DoseMovements::brakdoz);
    return ledger.in_key_order();
}

Recount doz_new(Tables& tables) {
    Transaction change(tables);
    WorkTable bankn = ledger_table(tables);
    for (const Row& counted : bankn) {
        Row stock = stock_row(change, counted);
        // A zero figure needs no new row, but an existing row still has to be set to 0.
        if (stock.is_new() && counted[BANKN.doz] == 0) continue;
        change.save(stock.set(BANK.doz, counted[BANKN.doz]));
        // The first row of a key has got the whole figure.
        for (const Row& twin : change[BANK].find_all(stock_key(counted))) {
            // If two rows of a key have 20 and 5 in ostdoz and nothing has moved, the ledger gives
            // 25: one row gets 25, the other 0, and their sum stays right.
            if (twin.recno() != stock.recno()) change.update(twin, {{BANK.doz, 0}});
        }
    }
    for (const Row& stock : change[BANK]) {
        const Row bull = entry_of(tables, BULL, stock[BANK.bull]);
        // A row with opening doses stays even at doz 0, because the next recount reads ostdoz from
        // it.
        if (stock[BANK.ostdoz] == 0 && stock[BANK.doz] == 0) {
            change.remove(stock);
        } else {
            change.update(stock, {{BANK.klich, bull[BULL.klich]}, {BANK.nom, bull[BULL.nom]}});
        }
    }
    change.commit();
    // Packing comes after the commit, in a transaction of its own, so a BANK in use doesn't undo
    // the recount.
    return {std::move(bankn), pack_stock(tables)};
}

}  // namespace kriostor
