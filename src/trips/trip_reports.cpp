/*
 * Gathers the data of two printed reports from the runs that start in a period. Both turn the
 * points of each trip into rows of a work table laid out by xrc(), add them through append_stop()
 * and sort them by route. rc_report() lists each trip once, marks where its groups end and adds
 * side tables with the run days and month titles. rc_5_report() lists the points for each run,
 * adds the payer's balance and invoices, and drops rows where all three figures are zero.
 */
#include "trips/trip_reports.h"

#include <QSet>

#include "foundation/lookup.h"
#include "foundation/texts.h"
#include "schema/sales_tables.h"
#include "settlements/turnover_sheet.h"
#include "trips/nitrogen_trips.h"

namespace kriostor {
namespace {

constexpr int month_columns = 7;
constexpr int cell_width = 30;

// The row is the last of its trip, or within the trip the last of its region, district or farm.
constexpr FlagField ln{"ln"}, lnobl{"lnobl"}, lnrai{"lnrai"}, lngosp{"lngosp"};
constexpr NumberField rah{"rah", 15, 2};  ///< invoices for payment
constexpr TextField comments{"comments", 20};

WorkTable xrc(const std::vector<Column>& more) {
    WorkTable rows("xRC",
                   {RAICE.raice, RAICE.raicename, OBL.oblname, RAI.rainame, GOSP.gospname, PKT.pktname, ln, GOSP.gosp});
    for (const Column& column : more) rows.add_column(column);
    return rows;
}

void sort_by_route(WorkTable& rows) {
    rows.sort({RAICE.raice, OBL.oblname, RAI.rainame, GOSP.gospname, PKT.pktname});
}

std::vector<Place> places_of_trip(Tables& tables, const QString& raice) {
    std::vector<Place> places;
    for (const Row& served : tables[RC].find_all(RC.raice, raice)) {
        // A known region is enough here, whereas points_of_trip() asks for is_whole(), so the two
        // need not list the same points.
        if (const Place place = place_of(tables, served[RC.pkt]); place.region) places.push_back(place);
    }
    return places;
}

// The reference points into the table's own rows, so finish with it before the next append, which
// may move them.
Row& append_stop(Tables& tables, WorkTable& rows, const QString& raice, const Place& place) {
    return rows.append({{RAICE.raice, raice},
                        {RAICE.raicename, name_of(tables, RAICE, raice)},
                        {OBL.oblname, place.region[OBL.oblname]},
                        {RAI.rainame, place.district[RAI.rainame]},
                        {GOSP.gospname, place.farm[GOSP.gospname]},
                        {PKT.pktname, place.point[PKT.pktname]},
                        {GOSP.gosp, place.farm[GOSP.gosp]}});
}

QString days_text(DateRange period) {
    return QString("з %1р. по %2р.").arg(date_text(period.from), date_text(period.last_day()));
}

QString plan_subtitle(DateRange period) {
    const int year = period.from.year();
    // A DateRange ends on the day after its last, so the first half of 2024 runs from 1 January to
    // 1 July. Any other span is printed as two dates.
    if (period == DateRange{{year, 1, 1}, {year, 7, 1}}) return QString("за І півріччя %1 року").arg(year);
    if (period == DateRange{{year, 7, 1}, {year + 1, 1, 1}}) return QString("за ІІ півріччя %1 року").arg(year);
    return days_text(period);
}

/// "m1" for column 0.
FieldName month_field(char letter, int column) {
    return QChar(letter) + QString::number(column + 1);
}

// A single row whose fields t1 to t7 head the columns m1 to m7 of run_days(): from 1 July 2024, t1
// is July 2024 and t7 is January 2025.
WorkTable month_titles(QDate first) {
    WorkTable titles("xRCTIT", {});
    FieldValues values;
    for (int column = 0; column < month_columns; ++column) {
        const QDate month = first.addMonths(column);
        titles.add_column(TextField(month_field('t', column), 20));
        values.emplace_back(month_field('t', column), QString("%1 %2р.").arg(misname(month.month())).arg(month.year()));
    }
    titles.append(values);
    return titles;
}

WorkTable run_days(Tables& tables, DateRange period) {
    WorkTable days("xRCDAT", {RCDAT.raice});
    for (int column = 0; column < month_columns; ++column) {
        days.add_column(TextField(month_field('m', column), cell_width));
    }
    for (const Row& run : runs_starting_in(tables, period)) {
        // The runs come sorted by trip and then date, so comparing with the last row is enough to
        // find where a new trip begins, and the days in a cell come out in date order.
        if (days.empty() || days.rows.back()[RCDAT.raice] != run[RCDAT.raice]) days.append_copy(run);
        // Counts months from the start of the period, across the turn of the year: from July,
        // January gives (1 - 7 + 12) % 12 = 6, which is column m7. From January, December gives 11
        // and is held to 6, the last column.
        const int months_on = (run[RCDAT.dat].month() - period.from.month() + 12) % 12;
        const FieldName cell = month_field('m', std::min(months_on, month_columns - 1));

        // Runs from the 5th to the 8th and on the 20th alone give "5-8, 20". An invalid dat1 marks
        // a run of one day, which gets no dash.
        QString text = days.rows.back()[cell].text();
        if (!text.isEmpty()) text += ", ";
        text += QString::number(run[RCDAT.dat].day());
        if (run[RCDAT.dat1].isValid()) text += '-' + QString::number(run[RCDAT.dat1].day());
        days.rows.back().set(cell, text.left(cell_width));
    }
    return days;
}

// Compares each row with the next, so the rows must already be in route order. The last row has no
// follower and keeps its flags unset. Where a trip ends only ln is set; the three lesser flags are
// for breaks inside a trip.
void mark_breaks(WorkTable& stops) {
    for (int index = 0; index + 1 < stops.size(); ++index) {
        Row& stop = stops.rows[index];
        const auto ends = [&](const TextField& field) { return stop[field] != stops.rows[index + 1][field]; };
        if (ends(RAICE.raice)) {
            stop.set(ln, true);
        } else {
            stop.set(lnobl, ends(OBL.oblname)).set(lnrai, ends(RAI.rainame)).set(lngosp, ends(GOSP.gosp));
        }
    }
}

QHash<QString, Decimal> invoiced_by_farm(Tables& tables, DateRange window) {
    const Table points = tables[PKT];
    QHash<QString, Decimal> sums;
    for (const Row& invoice : tables[RFAKT]) {
        if (!window.contains(invoice[RFAKT.dat_rs])) continue;
        // An invoice names a point, while the report looks sums up by farm, so the amount goes to
        // the farm that owns the point.
        sums[points.find(PKT.pkt, invoice[RFAKT.pkt])[PKT.gosp]] += invoice[RFAKT.suma];
    }
    return sums;
}

// Gives one row for each pair of run and point: three runs of a trip with four points make twelve
// rows, less those whose farm is outside the sector.
WorkTable stops_of_runs(Tables& tables, DateRange window, Sector sector) {
    const Hold still = tables.hold_still();
    WorkTable stops = xrc({RCDAT.dat, RCDAT.dat1, GOSP.gosp1, GOSP.filiya, rah, OBM.dt, OBM.kt, comments});
    for (const Row& run : runs_starting_in(tables, window)) {
        for (const Place& place : places_of_trip(tables, run[RCDAT.raice])) {
            if (!sector.includes(place.farm[GOSP.pp])) continue;
            Row& stop = append_stop(tables, stops, run[RCDAT.raice], place).copy_from(run);
            if (!place.farm[GOSP.filiya]) continue;
            // gosp1 is filled for branches alone; rc_5_report() takes an empty one to mean that
            // the farm pays for itself.
            stop.set(GOSP.filiya, true).set(GOSP.gosp1, place.farm[GOSP.gosp1]).set(comments, "Філія");
        }
    }
    sort_by_route(stops);
    return stops;
}

// Collects the head farms that branches refer to, then marks the first row of each. remove()
// succeeds once per code, so later rows of the same head farm stay unmarked.
void mark_head_farms(WorkTable& stops) {
    QSet<QString> heads;
    for (const Row& stop : stops) heads << stop[GOSP.gosp1];
    for (Row& stop : stops) {
        if (heads.remove(stop[GOSP.gosp])) stop.set(comments, "Осн.");
    }
}

}  // namespace

Report rc_report(Tables& tables, DateRange period) {
    const Hold still = tables.hold_still();
    const WorkTable days = run_days(tables, period);
    WorkTable stops = xrc({lnobl, lnrai, lngosp});
    // There is one row here per trip, however many runs it has, so its points are not repeated for
    // each run.
    for (const Row& trip : days) {
        const QString raice = trip[RCDAT.raice];
        for (const Place& place : places_of_trip(tables, raice)) append_stop(tables, stops, raice, place);
    }
    sort_by_route(stops);
    mark_breaks(stops);
    return {"RC", stops, {{"pctitl", plan_subtitle(period)}}, {days, month_titles(period.from)}};
}

Report rc_5_report(Session& session, DateRange window, Sector sector) {
    QHash<QString, Row> balances;
    for (const Row& account : obm(session, true)) balances.insert(account[OBM.gosp], account);
    // Without pis_rf the table stays empty, and a row is then kept or dropped by its balance
    // alone.
    const auto invoiced = session.pis_rf ? invoiced_by_farm(session.tables, window) : QHash<QString, Decimal>();

    WorkTable stops = stops_of_runs(session.tables, window, sector);
    mark_head_farms(stops);
    for (Row& stop : stops) {
        // A branch 12 with head farm 5 looks up farm 5 in both tables, while farm 5 itself, having
        // no gosp1, is looked up under its own code.
        const QString payer = stop[stop[GOSP.gosp1].isEmpty() ? GOSP.gosp : GOSP.gosp1];
        const Row account = balances.value(payer);
        stop.set(OBM.dt, account[OBM.dt1]).set(OBM.kt, account[OBM.kt1]).set(rah, invoiced.value(payer));
    }
    std::erase_if(stops.rows, [](const Row& stop) { return stop[OBM.dt] == 0 && stop[OBM.kt] == 0 && stop[rah] == 0; });
    return {"RC_5", stops, {{"pctitl", days_text(window)}, {"pcgspn", sector.pcGSPN(session.settings.psname)}}};
}

}  // namespace kriostor
