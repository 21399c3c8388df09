/*
 * Brings the sum of a priced list down to a target by taking whole doses or heads off its rows.
 * Both entry points total `sumdot`, so the rows must be priced first, and both leave them
 * untouched when can_be_fitted refuses. One takes from the front of the list; the other shrinks
 * all rows in proportion and lets cut or top_up settle the rest. The order in which the caller
 * sorts the rows therefore decides which of them lose most.
 */
#include "subsidies/fitting.h"

#include "schema/subsidies_tables.h"

namespace kriostor {
namespace {

bool can_be_fitted(Dialogs& dialogs, Decimal real, Decimal target) {
    if (target <= 0) return false;
    if (real < target) {
        dialogs.stop("Реальна сума " + real.to_text(2) + "\nЩо менше вказаної " + target.to_text(2) +
                     "\nЗміни не вносяться!");
    }
    return real >= target;
}

/// Takes whole units worth up to `excess` from each row in turn, and stops at the first row that keeps some.
template <class Iterator>
void cut(Iterator row, Iterator end, const WholeField& count, Decimal excess, const RateOf& rate_of) {
    for (; row != end && excess > 0; ++row) {
        const Decimal worth = (*row)[count] * rate_of(*row);
        if (worth > excess) {
            // Rounded down so that the total stays at or above the target: with an excess of 100
            // and a rate of 30, 3 units go and 10 remain over.
            row->add(count, -(excess / rate_of(*row)).truncated());
            return;
        }
        row->set(count, 0);
        excess -= worth;
    }
}

void top_up(WorkTable& rows, const WholeField& count, const WholeField& fitted, Decimal gap, const RateOf& rate_of) {
    for (auto row = rows.begin(); row != rows.end() && gap > 0; ++row) {
        const Decimal missing = ((*row)[count] - (*row)[fitted]) * rate_of(*row);
        if (missing > gap) {
            // The added unit closes what truncation leaves: a gap of 100 at a rate of 30 takes 4
            // units, worth 120. As `missing` is larger than the gap, `fitted` cannot pass `count`.
            row->add(fitted, (gap / rate_of(*row)).truncated() + 1);
            return;
        }
        row->set(fitted, (*row)[count]);
        gap -= missing;
    }
}

Decimal own_rate(const Row& row) {
    return row[DT_PORTION.dot];
}

}  // namespace

void cut_to_target(Dialogs& dialogs, WorkTable& rows, Decimal target) {
    const Decimal real = total(rows, DT_PORTION.sumdot);
    if (!can_be_fitted(dialogs, real, target)) return;
    cut(rows.begin(), rows.end(), DT_PORTION.doz, real - target, own_rate);
    std::erase_if(rows.rows, [](const Row& row) { return row[DT_PORTION.doz] == 0; });
    for (Row& row : rows) row.set(DT_PORTION.sumdot, row[DT_PORTION.doz] * own_rate(row));
}

void scale_to_target(Dialogs& dialogs, WorkTable& rows, const WholeField& count, const WholeField& fitted,
                     Decimal target, RateOf rate_of) {
    if (!rate_of) rate_of = own_rate;
    const Decimal real = total(rows, DT_PORTION.sumdot);
    if (!can_be_fitted(dialogs, real, target)) return;

    // A deep reduction is scaled a tenth too high, so that the last rows bear the surplus. For
    // 1000 cut to 500 the rows are scaled to 550 and about 50 is then cut; for 950 they are scaled
    // to 950 directly.
    const Decimal aim = target < real * 0.9_d ? target * 1.1_d : target;
    Decimal scaled;
    for (Row& row : rows) {
        row.set(fitted, (row[count] * aim / real).rounded());
        scaled += row[fitted] * rate_of(row);
    }
    // At most one of these two calls changes anything, since their amounts are opposite in sign.
    cut(rows.rows.rbegin(), rows.rows.rend(), fitted, scaled - target, rate_of);
    top_up(rows, count, fitted, target - scaled, rate_of);

    for (Row& row : rows) {
        const Decimal worth = row[fitted] * rate_of(row);
        row.set(count, row[fitted]).set(DT_PORTION.sumdot, worth).set(DT_PORTION.sumdot1, worth);
    }
    std::erase_if(rows.rows, [&](const Row& row) { return row[count] <= 0; });
}

}  // namespace kriostor
