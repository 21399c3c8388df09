/*
 * Reads and changes the tables of trips: RAICE holds the trips, RC ties points to them and RCDAT
 * holds their dated runs, all joined by the trip code. The readers return sorted rows. Each writer
 * opens one Transaction, looks up what it depends on and commits at the end; an Error, or the
 * early return in add_point(), leaves before commit() is reached.
 */
#include "trips/nitrogen_trips.h"

#include "directories/place.h"
#include "foundation/lookup.h"
#include "platform/store/transaction.h"
#include "platform/text/strings.h"

namespace kriostor {
namespace {

// Another user may have deleted the trip since the list was read. Throwing here keeps a writer
// from storing rows under a code that has no trip.
Row existing_trip(Transaction& change, const QString& raice) {
    const Row trip = change[RAICE].find(RAICE.raice, raice);
    if (!trip) throw Error(QString("Рейс №%1 вилучено іншим користувачем.").arg(raice.trimmed()));
    return trip;
}

}  // namespace

DateRange planned_half_year(QDate today) {
    // The end is the day after the last one: 31 May 2024 gives 1 January to 1 July 2024, and 1
    // June 2024 gives 1 July 2024 to 1 January 2025.
    const QDate first(today.year(), today.month() < 6 ? 1 : 7, 1);
    return {first, first.addMonths(6)};
}

std::vector<Row> trips_matching(Tables& tables, const QString& fragment) {
    const QString wanted = fragment.trimmed();
    // The test for emptiness must come first, because front() needs a character. An empty fragment
    // keeps every trip.
    const TextField searched = !wanted.isEmpty() && wanted.front().isDigit() ? RAICE.raice : RAICE.raicename;
    std::vector<Row> found = tables[RAICE].rows();
    std::erase_if(found, [&](const Row& trip) { return !wanted.isEmpty() && !trip[searched].contains(wanted); });
    sort_rows(found, {RAICE.raice});
    return found;
}

std::vector<Row> points_of_trip(Tables& tables, const QString& raice) {
    const Hold still = tables.hold_still();
    WorkTable points("RC", {COUNTRY.countrynam, OBL.oblname, RAI.rainame, GOSP.gospname, PKT.pktname, PKT.pkt});
    for (const Row& served : tables[RC].find_all(RC.raice, raice)) {
        if (const Place place = place_of(tables, served[RC.pkt]); place.is_whole()) place.copy_to(points.append());
    }
    points.sort({COUNTRY.countrynam, OBL.oblname, RAI.rainame, GOSP.gospname, PKT.pktname});
    return points.rows;
}

std::vector<Row> runs_of_trip(Tables& tables, const QString& raice, std::optional<DateRange> period) {
    std::vector<Row> runs = tables[RCDAT].find_all(RCDAT.raice, raice);
    // Only the first day counts: a run from 30 June to 2 July belongs to a period that ends with
    // June.
    if (period) std::erase_if(runs, [&](const Row& run) { return !period->contains(run[RCDAT.dat]); });
    sort_rows(runs, {RCDAT.dat, RCDAT.dat1});
    return runs;
}

std::vector<Row> runs_starting_in(Tables& tables, DateRange period) {
    const Table trips = tables[RAICE];
    std::vector<Row> runs;
    for (const Row& run : tables[RCDAT]) {
        if (period.contains(run[RCDAT.dat]) && trips.find(RAICE.raice, run[RCDAT.raice])) runs.push_back(run);
    }
    // run_days() relies on this order: it opens a new row whenever the trip code changes, so the
    // runs of one trip must stand together.
    sort_rows(runs, {RCDAT.raice, RCDAT.dat});
    return runs;
}

QString free_trip_code(Tables& tables, const QString& typed) {
    const Table trips = tables[RAICE];
    // Numbers below 1 are raised to 1. The loop ends at the first free code or, when the number
    // outgrows the field, with the Error: in a field four wide, 9999 would be the last one tried.
    for (int number = std::max(number_in(typed), 1);; ++number) {
        const QString code = right_aligned(number, RAICE.raice.width);
        if (code.size() > RAICE.raice.width) throw Error("Починаючи з цього коду вільних немає. Вкажіть менший.");
        if (!trips.find(RAICE.raice, code)) return code;
    }
}

QString add_trip(Tables& tables, const QString& raice, const QString& raicename) {
    Transaction change(tables);
    // The code is chosen after the transaction has opened, so it may differ from the one the
    // caller offered; callers must go on with the returned one.
    const QString code = free_trip_code(tables, raice);
    // Older data may still hold the points of a deleted trip under this code.
    change.remove_all(RC, {{RC.raice, code}});
    change.append(RAICE, {{RAICE.raice, code}, {RAICE.raicename, raicename}});
    change.commit();
    return code;
}

void delete_trip(Tables& tables, const QString& raice) {
    Transaction change(tables);
    // A run left behind would carry a code that no trip has, so runs block the deletion, while
    // points go with the trip.
    if (change[RCDAT].find(RCDAT.raice, raice)) throw Error("Неможливо вилучити рейс, для якого введено дати.");
    change.remove_all(RC, {{RC.raice, raice}});
    change.remove_all(RAICE, {{RAICE.raice, raice}});
    change.commit();
}

void set_trip_driver(Tables& tables, const QString& raice, int vodiy) {
    Transaction change(tables);
    change.update(existing_trip(change, raice), {{RAICE.vodiy, vodiy}});
    for (const Row& run : change[RCDAT].find_all(RCDAT.raice, raice)) {
        // Fills gaps only: with driver 7, runs that hold 0, 4 and 0 end up with 7, 4 and 7.
        if (vodiy != 0 && run[RCDAT.vodiy] == 0) change.update(run, {{RCDAT.vodiy, vodiy}});
    }
    change.commit();
}

Row add_point(Tables& tables, const QString& raice, const QString& pkt) {
    Transaction change(tables);
    existing_trip(change, raice);
    for (const Row& served : change[RC].find_all(RC.pkt, pkt)) {
        // A row of RC whose trip is gone yields no holder and does not block the point. The empty
        // row returned at the end means that the point was added.
        if (const Row holder = entry_of(tables, RAICE, served[RC.raice])) return holder;
    }
    change.append(RC, {{RC.raice, raice}, {RC.pkt, pkt}});
    change.commit();
    return {};
}

void move_point(Tables& tables, const QString& pkt, const QString& from_raice, const QString& to_raice) {
    Transaction change(tables);
    existing_trip(change, to_raice);
    // If the point has already left the first trip, no row matches and nothing is changed, without
    // an error.
    for (const Row& served : change[RC].find_all({{RC.raice, from_raice}, {RC.pkt, pkt}})) {
        change.update(served, {{RC.raice, to_raice}});
    }
    change.commit();
}

void remove_point(Tables& tables, const QString& raice, const QString& pkt) {
    Transaction change(tables);
    change.remove_all(RC, {{RC.raice, raice}, {RC.pkt, pkt}});
    change.commit();
}

Row add_run(Tables& tables, const QString& raice, QDate dat, QDate dat1) {
    Transaction change(tables);
    // The code is copied into the run, so a later change of the trip's driver leaves the run alone
    // unless the copy is 0.
    const int vodiy = existing_trip(change, raice)[RAICE.vodiy];
    const Row run =
        change.append(RCDAT, {{RCDAT.raice, raice}, {RCDAT.dat, dat}, {RCDAT.dat1, dat1}, {RCDAT.vodiy, vodiy}});
    change.commit();
    return run;
}

}  // namespace kriostor
