#pragma once

// The dose stock BANK: one running figure per bull and packaging, which every semen document moves.

#include <map>
#include <vector>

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
};

/// The rows of a ledger's pass by stock key: an open hash in one array, since the pass looks a key up for every
/// document and the keys are few.
template <class Movements>
class StockLedger {
public:
    Movements& operator[](const StockKey& key) {
        if (2 * (size_ + 1) > slots_.size()) grow();
        Slot& slot = slots_[place_of(key)];
        if (!slot.used) {
            slot = {key, {}, true};
            ++size_;
        }
        return slot.moved;
    }
    bool contains(const StockKey& key) const { return !slots_.empty() && slots_[place_of(key)].used; }

    std::map<StockKey, Movements> in_key_order() const {
        std::map<StockKey, Movements> ordered;
        for (const Slot& slot : slots_) {
            if (slot.used) ordered.emplace(slot.key, slot.moved);
        }
        return ordered;
    }

private:
    struct Slot {
        StockKey key;
        Movements moved;
        bool used = false;
    };

    /// Where the key is, or the free slot where it would go.
    std::size_t place_of(const StockKey& key) const {
        const std::size_t mask = slots_.size() - 1;
        std::size_t at = (key.bull.bits() * 31 + key.fas.bits()) * 0x9e3779b97f4a7c15 >> 32 & mask;
        while (slots_[at].used && slots_[at].key != key) at = (at + 1) & mask;
        return at;
    }
    void grow() {
        std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(std::max<std::size_t>(64, 2 * slots_.size())));
        for (Slot& slot : old) {
            if (slot.used) slots_[place_of(slot.key)] = std::move(slot);
        }
    }

    std::vector<Slot> slots_;
    std::size_t size_ = 0;
};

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
