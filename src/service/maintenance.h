#pragma once

// Checks and repairs of whole tables. Each repair is one Transaction.

#include "foundation/session.h"

namespace kriostor {

/// The columns to show, as field and heading, in their order. Fields that the rows lack are left out; with none, every
/// field is shown under its own name, as the developer's checks have them.
using Heads = std::vector<std::pair<QString, QString>>;
/// Shows rows to the operator and waits until they have been seen.
using Browse = std::function<void(const QString& caption, const WorkTable& rows, const Heads& heads)>;

/// Shows, and exports to Excel, the product dispatches and receipts whose point or farm is gone.
void left_ou(Session& session, const Browse& browse);
/// Shows the orders of unknown bulls, of other years and of unknown points.
void ord_no(Session& session, const Browse& browse);

/// Trimmed, with the Ukrainian І and і for the Latin ones.
QString i007(const QString& text);
/// Applies i007 to the names of the organisations tree and of the bulls.
void zm_i(Session& session, const Browse& browse);

/// Copies every bull's number and name from BULL into all tables of the year in use.
void bull_new(Session& session);

/// Writes TSOD anew from the records that can still be read.
void rebuild_tsod(Tables& tables);

/// The code that allows clearing the database: six digits, kept scrambled in OD. Throws Error for any other text.
void set_clearing_code(Session& session, const QString& code);
/// Throws Error unless a code is set and this is it.
void check_clearing_code(Session& session, const QString& typed);
/// Empties the tables that RE_IND marks, and zeroes the vet stock.
void clea_base(Session& session);

}  // namespace kriostor
