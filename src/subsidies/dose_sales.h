#pragma once

// The sales that the per-dose subsidy rests on, and the papers behind them.

#include "directories/place.h"
#include "foundation/session.h"
#include "platform/text/dates.h"

namespace kriostor {

class PlaceIndex;

using RowTest = std::function<bool(const Row&)>;

/// Which dispatch orders are taken; an absent test takes all.
struct SalesChoice {
    DateRange period;
    RowTest farm;
    RowTest bull;
    RowTest order;
    bool by_farm = true;  ///< else a bull's row names the farm of its first order
    bool by_day = false;
    /// Only bulls with a rate, for a caller that drops the unpriced rows: a bull without one is left out unless
    /// another bull bears its name, whose sales its own could be gathered with.
    bool rated = false;
    /// The tree's places, built once by a caller that makes many passes; null to build them for this one.
    const PlaceIndex* places = nullptr;
    /// Sees each sale once its doses are summed, and may change it; a sale it refuses is dropped before the next
    /// is made, so that a run over the whole tree holds only the sales it keeps.
    std::function<bool(Row& sale)> keep;
    /// The columns of the sales, for a caller that reads only a few of a portion's; empty for all of them. The keys,
    /// `doz`, `dot` and `klich` are always needed.
    std::vector<Column> columns;
};

/// The doses sold to farms of Ukraine other than the enterprise's own, per farm and bull and perhaps per day, as
/// unpriced rows of a portion in no particular order. A bull without a known breed counts nowhere.
WorkTable home_sales(Session& session, const SalesChoice& choice);

/// Whether a bull's category is one of D_DOT.
RowTest has_category(Tables& tables);

/// Fills `oblname`, `rainame` and `gospname`.
void name_place(Row& row, const Place& place);

/// Gives the rows of compensated portions the names that their farms have now. Rows net by name, so a renaming would
/// otherwise make them due again.
void refresh_place_names(Tables& tables, WorkTable& paid);

/// Gives a row of a sale its farm's latest contract and breeding certificate not after the sale, and its veterinary
/// certificate of that day. Where there is none, the row keeps what it has.
using AttachPapers = std::function<void(Row& sale)>;
/// Reads the papers once, for any number of sales.
AttachPapers papers_of_sales(Tables& tables);
void attach_papers(Tables& tables, WorkTable& sales);

/// Sets `cina` to the price of a dose with VAT in the first order of the row's bull and month `mis`, and `sum` to that
/// of the row's doses. Orders are matched to a row by farm; with a `pkt`, only those of that point count, for any row.
void price_by_first_order(Session& session, WorkTable& rows, const QString& pkt = {});

}  // namespace kriostor
