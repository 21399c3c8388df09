#pragma once

// The dose stock BANK: one running figure per bull and packaging, which every semen document moves.

#include <QHash>
#include <map>

#include "platform/store/transaction.h"
#include "schema/stock_tables.h"

namespace kriostor {

/// Which way a document moves its doses: collections and purchases in, orders and culls out.
enum class Flow { in = +1, out = -1 };

/// Saves a document that has `bull`, `fas`, `nom`, `klich` and `doz`, and moves the stock by the difference to what
/// was stored for it. Done under the writer lock, so the movements of several PCs add up.
void save_with_stock(Transaction& change, Row& document, Flow flow);
/// Deletes a stored document and takes its movement back.
void remove_with_stock(Transaction& change, const Row& document, Flow flow);

struct StockKey {
    Code bull;
    Code fas;

    static StockKey of(const Row& row) { return {row.code(BANK.bull), row.code(BANK.fas)}; }
    auto operator<=>(const StockKey&) const = default;

    /// The key of a ledger's hash, which a pass looks up for every document.
    friend size_t qHash(const StockKey& key, size_t seed = 0) { return qHashMulti(seed, key.bull, key.fas); }
};

/// The ledger of a pass, in the order of its keys.
template <class Movements>
std::map<StockKey, Movements> in_key_order(const QHash<StockKey, Movements>& ledger) {
    std::map<StockKey, Movements> ordered;
    for (const auto& [key, moved] : ledger.asKeyValueRange()) ordered.emplace(key, moved);
    return ordered;
}

/// What has happened to one bull's doses in one packaging.
struct DoseMovements {
    qint64 ostdoz = 0;   ///< in store on 1 January
    qint64 spbdoz = 0;   ///< collected
    qint64 posdoz = 0;   ///< purchased
    qint64 orddoz = 0;   ///< sent by orders
    qint64 brakdoz = 0;  ///< culled

    qint64 doz() const { return ostdoz + spbdoz + posdoz - orddoz - brakdoz; }
};

/// The stock as the documents tell it: all of the working year's tables, or only those dated before a day.
std::map<StockKey, DoseMovements> dose_ledger(Tables& tables, std::optional<QDate> before = {});

struct Recount {
    WorkTable bankn;  ///< the ledger of the bulls that are in the directory
    bool packed;      ///< false when BANK was in use, so that its empty rows are only marked deleted
};

/// Sets every figure of BANK from the ledger, refreshes its copies of the bulls' names and drops its empty rows.
Recount doz_new(Tables& tables);

}  // namespace kriostor
