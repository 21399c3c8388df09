#pragma once

// The technicians' reconciliation since the start of the year, and the balances that a year closing carries over.

#include "directories/tree_filter.h"
#include "platform/store/transaction.h"

namespace kriostor {

struct Reconciliation {
    /// `TSO_Y`: the lines of each technician, by `kod`. Those of 20, 22 and 35 are the closing balances.
    WorkTable lines;
    /// Items of talon lists that could not be read, each with its technician; see talon_complaint().
    QStringList unreadable_talons;
};

/// Doses and goods are counted up to `pddat`, which is left out; talons are counted whatever their date.
Reconciliation tso_y(Tables& tables, const TreeFilter& filter, QDate pddat);

/// What all technicians hold at the end of a year.
struct TechnicianBalances {
    WorkTable tOST3;  ///< doses: `gosp`, `ost1`, `ost3` and the names of the place
    WorkTable tMAT2;  ///< vet goods: `gosp`, `mat`, `matname`, `kol`, `sht`
    WorkTable TAL3;   ///< talons: `gosp` and `txt`, a row for each line of the list
    QStringList unreadable_talons;
};
/// Counts only what the closing moves: documents dated, and reports booked (see booking_day), before the next year.
TechnicianBalances tso_y_closing(Tables& tables, int nyear);
/// Makes OTSO, OTSOD and OTALON of the data folder in use anew from them.
void write_technician_openings(Transaction& change, const TechnicianBalances& balances);

/// The trimmed text, padded to `width`; never cut.
QString fstr(const QString& text, int width = 0);

}  // namespace kriostor
