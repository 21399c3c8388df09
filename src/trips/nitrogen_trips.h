#pragma once

// The trips of the nitrogen vehicle: named routes, each with its points and its dated runs. Every change is a commit
// of its own, and checks again under the lock whatever it depends on.

#include "platform/store/tables.h"
#include "platform/text/dates.h"
#include "schema/trips_tables.h"

namespace kriostor {

/// The half-year that the editor opens on. June already opens the second one, which is being planned by then.
DateRange planned_half_year(QDate today);

/// By code. A fragment that begins with a digit is looked for in the code, any other in the name, letter case counting.
std::vector<Row> trips_matching(Tables& tables, const QString& fragment);
/// The trip's points with the names of the tree above them, in the order of those names.
std::vector<Row> points_of_trip(Tables& tables, const QString& raice);
/// The trip's rows of RCDAT by date: those that start in the period, or all of them.
std::vector<Row> runs_of_trip(Tables& tables, const QString& raice, std::optional<DateRange> period = {});
/// The runs of every trip that start in the period, by trip and date.
std::vector<Row> runs_starting_in(Tables& tables, DateRange period);

/// The first code that no trip has, from the number that `typed` begins with, or from 1.
QString free_trip_code(Tables& tables, const QString& typed);
/// Returns the trip's code: the next free one when another PC has just taken `raice`.
QString add_trip(Tables& tables, const QString& raice, const QString& raicename);
/// With its points. Throws Error when the trip has a run.
void delete_trip(Tables& tables, const QString& raice);
/// The trip's runs that have no driver get this one too; 0 takes the driver off the trip alone.
void set_trip_driver(Tables& tables, const QString& raice, int vodiy);

/// Adds the point, unless some trip serves it already: then that trip is returned.
Row add_point(Tables& tables, const QString& raice, const QString& pkt);
void move_point(Tables& tables, const QString& pkt, const QString& from_raice, const QString& to_raice);
void remove_point(Tables& tables, const QString& raice, const QString& pkt);

/// The run starts with the trip's driver. `dat1` is its last day, or empty for a run of one day.
Row add_run(Tables& tables, const QString& raice, QDate dat, QDate dat1);

}  // namespace kriostor
