/*
 * Builds the sales reports by region, month and year, and the list of returns. Regions are added
 * up by place and months and years by date, each with a small function that says which columns an
 * order feeds; the returns come from a plain query. Figures of closed years are read from their
 * own folders, one year at a time, and merged into the rows already made, by year or by region
 * name.
 */
#include "reports/sales_totals.h"

#include "foundation/texts.h"
#include "reports/order_totals.h"
#include "schema/stock_tables.h"

namespace kriostor {
namespace {

// Month rows and year rows share these columns, so `kod` decides how `month`, `doz` and `doz0` are
// to be read.
struct SperbFields {
    WholeField month{"month", 4};         ///< the month, or the year
    WholeField doz{"doz", 10};            ///< doses paid for; of a year, all
    NumberField doz0{"doz0", 12, 2};      ///< doses given free; of a year, the subsidised doses in per cent
    WholeField doz_dot{"doz_dot", 10};    ///< of subsidised bulls
    WholeField doz_dop{"doz_dop", 10};    ///< of other admitted bulls
    WholeField doz_ndop{"doz_ndop", 10};  ///< of bulls that are not admitted
    NumberField sum{"sum", 15, 2};        ///< money without VAT
    NumberField cen{"cen", 12, 2};        ///< mean price of a dose that was paid for
    WholeField kod{"kod", 1};             ///< 1 a month, 2 a year
};
constexpr Declared<SperbFields> SPERB{"SPERB", Home::nowhere};

/// No working year's table before this one held the orders of earlier years.
constexpr int first_year_with_history = 2007;

// The bull's row is not used here, but an order still needs one to be counted. spero_y() reads the
// result by the column name "ost".
WorkTable doses_per_region(Tables& tables, const Scope& scope) {
    static constexpr WholeField ost{"ost", 10};
    return totals_by_place(tables, scope, "SPERO", {COUNTRY.countrynam, OBL.oblname}, {}, {ost},
                           [](Row& region, const Row& order, const Row&) { region.add(ost, order[ORD.doz]); });
}

// An order's doses are added twice: once as paid or free, by whether its `sum` is zero, and once
// by the class of its bull. So `doz` + `doz0` equals `doz_dot` + `doz_dop` + `doz_ndop`. A subsidy
// outranks admission: a bull with both counts in `doz_dot` alone.
void add_to_month(Row& month, const Row& order, const Row& bull) {
    const int doz = order[ORD.doz];
    month.add(order[ORD.sum] != 0 ? SPERB.doz.name : SPERB.doz0.name, doz).add(SPERB.sum, order[ORD.razom]);
    month.add(bull[BULL.dot] > 0 ? SPERB.doz_dot : bull[BULL.dopusk] == 1 ? SPERB.doz_dop : SPERB.doz_ndop, doz);
}

// Free doses go into `doz` too, which leaves `doz0` free for the percentage that
// set_subsidised_share() puts there.
void add_to_year(Row& year, const Row& order, const Row& bull) {
    year.add(SPERB.doz, order[ORD.doz]).add(SPERB.sum, order[ORD.razom]);
    if (bull[BULL.dot] > 0) year.add(SPERB.doz_dot, order[ORD.doz]);
}

// The group is the month's number alone, so the same month of two years would share a row.
void add_months(Tables& tables, DateRange period, WorkTable& sperb) {
    const auto month_of = [&](QDate day) { return period.contains(day) ? std::optional(day.month()) : std::nullopt; };
    for (const auto& [month, totals] : totals_by_date(tables, sperb.blank_row(), month_of, add_to_month)) {
        Row& row = sperb.append_copy(totals).set(SPERB.month, month).set(SPERB.kod, 1);
        // A month with only free doses has no mean price, and the test avoids dividing by zero.
        // Money of 5000 over 40 paid doses gives 125.
        if (row[SPERB.doz] != 0) row.set(SPERB.cen, row[SPERB.sum] / row[SPERB.doz]);
    }
}

// The share is worked out in Decimal to keep its fraction: 30 subsidised doses of 120 give 25. A
// year without doses keeps its `doz0` as it was.
void set_subsidised_share(Row& year) {
    if (year[SPERB.doz] != 0) year.set(SPERB.doz0, Decimal(year[SPERB.doz_dot]) * 100 / year[SPERB.doz]);
}

void add_year(int year, const Row& totals, WorkTable& sperb) {
    set_subsidised_share(sperb.append_copy(totals).set(SPERB.month, year).set(SPERB.kod, 2));
}

// Earlier years have two sources: old orders still in the working year's table, and the closed
// years' folders. The table goes first, so that a folder can find the row its year already has and
// add to it.
void add_earlier_years(Session& session, int first_year, WorkTable& sperb) {
    std::map<int, qsizetype> counted;  ///< the row of each year that the working year's orders reach
    if (first_year >= first_year_with_history) {
        const auto year_of = [first = QDate(first_year, 1, 1)](QDate day) {
            return day < first ? std::optional(day.year()) : std::nullopt;
        };
        for (const auto& [year, totals] : totals_by_date(session.tables, sperb.blank_row(), year_of, add_to_year)) {
            counted[year] = sperb.size();
            add_year(year, totals, sperb);
        }
    }
    // The walk starts just before the working year, whatever the period, and stops at the first
    // folder that lacks a table, even if older folders exist.
    for (int year = session.nyear - 1;; --year) {
        const auto past = closed_year(session.tables, year, {ORD, BULL});
        if (!past) break;
        // Orders in a folder count for the folder's year, whatever their own date says.
        const auto whole_folder = [=](QDate) { return year; };
        // If the folder has no order to count, the map is empty and the lookup gives a default
        // Row, which is tested for below before its figures are added.
        const Row folder = totals_by_date(*past, sperb.blank_row(), whole_folder, add_to_year)[year];
        const auto known = counted.find(year);
        if (known == counted.end()) {
            add_year(year, folder, sperb);
            continue;
        }
        // A few orders of a closed year left in the working year's table add to its folder, never stand for it.
        Row& row = sperb.rows[known->second];
        if (folder) {
            for (const FieldName figure : {SPERB.doz.name, SPERB.doz_dot.name, SPERB.sum.name})
                row.add(figure, folder[figure].number());
        }
        // Percentages cannot be added, so the share is taken anew from the merged doses: 5 of 10
        // in the table and 15 of 90 in the folder make 20 of 100, or 20 per cent.
        set_subsidised_share(row);
    }
}

}  // namespace

MaybeReport spero(Session& session, const ReportRequest& request) {
    WorkTable regions = doses_per_region(session.tables, request.scope());
    if (regions.empty()) {
        return nothing_to_print(
            session, {"За даний період продаж не відбувалось!", Icon::stop, Buttons::ok, true, request.period.pctitle});
    }
    return headed_report(session, "SPERO", std::move(regions), request);
}

// The rows are not sorted afterwards, so the months have to be added before the years.
Report sperb(Session& session, const ReportRequest& request) {
    WorkTable rows(SPERB);
    add_months(session.tables, request.period.range, rows);
    add_earlier_years(session, request.period.range.from.year(), rows);
    return headed_report(session, "SPERB", std::move(rows), request);
}

WorkTable spero_y(Session& session, QDate before) {
    const WholeField doz_y{"doz_y", 10};
    WorkTable regions("SPERO_Y", {COUNTRY.countrynam, OBL.oblname, doz_y});
    for (const Row& region : doses_per_region(session.tables, {.period = DateRange{{}, before}})) {
        regions.append_copy(region).set(doz_y, region["ost"]);
    }
    // A folder's name has two digits, so it can mean no year that is further back.
    for (int year = std::max(session.settings.pbeg, session.nyear - 99); year < session.nyear; ++year) {
        // A missing folder only leaves its year without a column; later years are still tried. The
        // loop covers at most 99 years, so the two-digit column names cannot repeat.
        const auto past = closed_year(session.tables, year, order_join_tables());
        if (!past) continue;
        const WholeField column{"doz" + p00(year % 100, 2), 10};
        regions.add_column(column);
        for (const Row& region : doses_per_region(*past, {})) {
            // Regions are matched by name alone. One that sold nothing in the working year is not
            // there yet and gets a row from the closed year.
            const auto same =
                std::ranges::find(regions, region[OBL.oblname], [](const Row& row) { return row[OBL.oblname]; });
            (same != regions.end() ? *same : regions.append_copy(region)).set(column, region["ost"]);
        }
    }
    // This comes after the merging because closed years may bring in rows of other countries too.
    std::erase_if(regions.rows, [](const Row& region) { return !region[COUNTRY.countrynam].contains("Укра"); });
    regions.sort({OBL.oblname});
    return regions;
}

// The join leaves out returns whose bull is missing. The period includes its first day and
// excludes `:to`.
MaybeReport povern(Session& session, const ReportRequest& request) {
    const QString sql = R"(
        SELECT klichd, BULL.nom, dat, doz, nord, BULL.klich FROM POVERN JOIN BULL ON BULL.bull = POVERN.bull
        WHERE dat >= :from AND dat < :to ORDER BY klichd, dat)";
    WorkTable returned = request.scope().query(session.tables, sql).run("PON");
    if (returned.empty()) {
        return nothing_to_print(session, {"Немає записiв, що вiдповiдають умовам запиту!", Icon::stop, Buttons::ok,
                                          true, request.period.pctitle});
    }
    return headed_report(session, "POVERN", std::move(returned), request);
}

}  // namespace kriostor
