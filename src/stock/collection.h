#pragma once

// The collection: the ejaculates taken from one bull on one day, and the doses made of them.

#include "foundation/session.h"
#include "schema/stock_tables.h"

namespace kriostor {

/// Which ejaculates are not culled, so that they may have a diluted volume.
struct Unculled {
    bool notbr1 = true;
    bool notbr2 = true;
};
Unculled unculled_of(const Row& collection);

/// Makes `ksad` 1 or 2. A single ejaculate leaves no figures of a second.
void settle_ejaculates(Row& collection);
void total_volume(Row& collection);
/// What follows from the number of culled ejaculates.
Unculled cull_ejaculates(Row& collection);
/// An ejaculate is culled whole, so the culled volume can only be that of one of them or of both.
void settle_culled_volume(Row& collection);

/// Whether the activity after 24 hours lets the doses be stored.
bool has_survived(const Row& collection);
/// Culls all doses or none, and sets the usual ten of the survivors aside for control.
void judge_doses(Row& collection);
void total_doses(Row& collection);

/// Its doses enter the stock with it. The computed figures are worked out again, whichever boxes were skipped.
void save_collection(Transaction& change, Row& collection);

/// Builds a missing LAB_SP from the collections, with every day open.
void provide_lab_days(Tables& tables);
/// `nocor`. Days are closed only on the laboratory's PC and its server.
bool is_day_closed(Session& session, QDate day);
/// Whether it is closed, and to this user.
bool is_day_forbidden(Session& session, QDate day);
void close_day(Tables& tables, QDate day);

}  // namespace kriostor
