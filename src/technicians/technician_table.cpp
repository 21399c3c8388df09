/*
 * Folds the movements of doses into one row per technician and turns the rows into three reports.
 * technician_rows() collects the figures and leaves gross pay blank; tso_zvit() or year_to_date()
 * then fills it in where the year allows, sorts the rows and packs them. The two reports up to a
 * date share year_to_date() and differ in by_agent, which also decides who is left out.
 */
#include "technicians/technician_table.h"

#include "technicians/movements.h"
#include "technicians/pay.h"

namespace kriostor {
namespace {

// Added up over a technician's reports. The columns are looked up in the report by name, so a
// column put here must exist there under the same name.
constexpr Column summed[] = {TSO.gol1,   TSO.gol2, TSO.doz1_1, TSO.doz1_3, TSO.doz2_1,
                             TSO.doz2_3, TSO.sum1, TSO.sum2,   TSO.spis1,  TSO.spis3};
constexpr Column copied[] = {GOSP.gospname, PKT.pktname, GOSP.gosp, GOSP.podatok, GOSP.dit,   GOSP.dit3,
                             GOSP.soc,      GOSP.prof,   GOSP.zayn, GOSP.pens,    GOSP.tabn,  RAI.rainame,
                             OBL.oblname,   OBL.obl,     RAI.rai,   REK.rek,      REK.rekname};

struct FigureFields {
    NumberField zp0 = NTSOZP.zp0;
    NumberField zp = NTSOZP.zp;
    WholeField spis{"spis", 7};  ///< doses used
    WholeField zavoz1{"zavoz1", 7};
    WholeField zavoz3{"zavoz3", 7};
    WholeField zavoz{"zavoz", 7};  ///< doses delivered
    WholeField sp1{"sp1", 7};
    WholeField sp3{"sp3", 7};
    WholeField sp{"sp", 7};          ///< doses written off
    FlagField reported{"reported"};  ///< the technician has a report in the period
};
constexpr Declared<FigureFields> TSO_ZVIT{"TSO_ZVIT", Home::nowhere};

struct Coverage {
    DateRange days;
    std::optional<TreeFilter> branch;  ///< without one, a technician need not be placed in the tree
    bool by_agent = false;

    // is_whole() is asked before the filter, so that the filter never sees a place that fails it.
    bool includes(const Movement& movement) const {
        const Place& place = movement.place;
        return place.farm && days.contains(movement.day) && (!branch || (place.is_whole() && branch->includes(place)));
    }
};

/// In the order of the technicians' codes, without the gross pay.
WorkTable technician_rows(Tables& tables, const Coverage& coverage) {
    WorkTable table(TSO_ZVIT);
    for (const Column& column : copied) table.add_column(column);
    for (const Column& column : summed) table.add_column(column);

    const Movements movements(tables);
    const Table agents = tables[REK];
    std::map<QString, Row> rows;
    movements.of_doses([&](const Movement& movement, Doses doses) {
        // Opening balances are dropped before a row is made, so a technician with nothing else
        // gets no row.
        if (movement.kind == Movement::opening || !coverage.includes(movement)) return;
        Row& row = rows[movement.place.farm[GOSP.gosp]];
        if (!row) movement.place.copy_to(row = table.blank_row());
        if (movement.kind == Movement::delivered) {
            row.add(TSO_ZVIT.zavoz1, doses.granules)
                .add(TSO_ZVIT.zavoz3, doses.straws)
                .add(TSO_ZVIT.zavoz, doses.total());
        } else if (movement.kind == Movement::written_off) {
            row.add(TSO_ZVIT.sp1, doses.granules).add(TSO_ZVIT.sp3, doses.straws).add(TSO_ZVIT.sp, doses.total());
        } else if (const Row agent = agents.find(REK.rek, movement.document[TSO.rek]); agent || !coverage.by_agent) {
            if (coverage.by_agent) row.copy_from(agent);
            for (const Column& column : summed) row.add(column, movement.document[column.name].number());
            // spis is set from the running totals, not added to, so it must follow the loop above:
            // reports of 30 + 5 and 20 + 10 doses leave spis1 at 50, spis3 at 15 and spis at 65.
            row.add(TSO_ZVIT.zp0, movement.document[TSO.zp]).set(TSO_ZVIT.spis, row[TSO.spis1] + row[TSO.spis3]);
            row.set(TSO_ZVIT.reported, true);
        }
    });

    const Table points = tables[PKT];
    for (auto& [gosp, row] : rows) {
        const bool reported = row[TSO_ZVIT.reported];
        // A technician without a report is kept only in the private sector, and not at all in the
        // table by agents.
        if (!reported && (coverage.by_agent || !movements.farm(Code(gosp)).is_private_sector())) continue;
        if (!reported || !coverage.branch) row.set(PKT.pktname, points.find(PKT.gosp, gosp)[PKT.pktname]);
        table.rows.push_back(std::move(row));
    }
    return table;
}

// When session.nyear is before 2007, gross pay is zp0 times 1.22, so 1000 gives 1220. Otherwise it
// is summed from NTSOZP over one year's months up to the day before as_at: 1 April takes months 1
// to 3, and 1 January takes the whole of the year before. If that table does not exist, zp stays
// unfilled.
void take_gross_from_history(Session& session, WorkTable& rows, QDate as_at) {
    if (session.nyear < 2007) {
        for (Row& row : rows) row.set(TSO_ZVIT.zp, row[TSO_ZVIT.zp0] * 1.22_d);
    } else if (session.tables.exists(NTSOZP)) {
        const Table history = session.tables[NTSOZP];
        const QDate last = as_at.addDays(-1);
        for (Row& row : rows) {
            if (!row[TSO_ZVIT.reported]) continue;
            for (const Row& pay : history.find_all({{NTSOZP.gosp, row[GOSP.gosp]}, {NTSOZP.year, last.year()}})) {
                if (pay[NTSOZP.mis] <= last.month()) row.add(TSO_ZVIT.zp, pay[NTSOZP.zp]);
            }
        }
    }
}

Report year_to_date(Session& session, const TreeFilter& filter, const Period& as_at, bool by_agent) {
    WorkTable rows = technician_rows(session.tables, {{{}, as_at.range.to}, filter, by_agent});
    take_gross_from_history(session, rows, as_at.range.to);
    // Those without a report follow the others, in the order of their codes.
    const auto silent = std::ranges::stable_partition(rows.rows, [](const Row& row) { return row[TSO_ZVIT.reported]; });
    // The copy has to come before the erase, which destroys the rows that silent points at.
    const std::vector<Row> last(silent.begin(), silent.end());
    rows.rows.erase(silent.begin(), silent.end());
    rows.sort({REK.rekname, OBL.oblname, RAI.rainame, GOSP.gospname});
    rows.rows.insert(rows.rows.end(), last.begin(), last.end());
    return {by_agent ? "TSO_ZVTR" : "TSO_ZVTY",
            std::move(rows),
            {{"pctitle", as_at.pctitle}, {"pcz_c_name", filter.pcZ_C_NAME}}};
}

}  // namespace

// Gross pay is worked out here for months of 2007 alone, from zp0, that month's minimum wage and
// the row's own pay terms; otherwise zp stays unfilled.
Report tso_zvit(Tables& tables, const Period& month) {
    const QDate first = month.range.from;
    WorkTable rows = technician_rows(tables, {month.range});
    if (first.year() == 2007) {
        const Decimal vprmin = minimum_wage(tables, first.year(), first.month())[PR_MIN.sum];
        for (Row& row : rows) row.set(TSO_ZVIT.zp, mon(row[TSO_ZVIT.zp0], PayTerms::of(row, vprmin)));
    }
    rows.sort({OBL.oblname, RAI.rainame, GOSP.gospname});
    return {"TSO_ZVIT", std::move(rows), {{"pctitle", month.pctitle}}};
}

Report tso_zvty(Session& session, const TreeFilter& filter, const Period& as_at) {
    return year_to_date(session, filter, as_at, false);
}

Report tso_zvtr(Session& session, const TreeFilter& filter, const Period& as_at) {
    return year_to_date(session, filter, as_at, true);
}

}  // namespace kriostor
