/*
 * Works out the subsidy per inseminated head, and lists what was refused or already compensated.
 * reported_heads() is the common source: it first completes the bull codes through td_bl(), then
 * sums the technicians' report lines into rows with a rate. dot_mps() puts those rows on top of
 * the compensated portions taken with a minus sign, so a run holds only the heads still to be paid
 * for, while dot_ps00() keeps the refused ones with their reasons. The reports on saved portions
 * read those portions instead and do not go back to the technicians' reports.
 */
#include "subsidies/head_subsidy.h"

#include "directories/tree_filter.h"
#include "platform/text/strings.h"
#include "schema/technicians_tables.h"
#include "subsidies/fitting.h"
#include "subsidies/portions.h"

namespace kriostor {
namespace {

constexpr auto& dp = DP_PORTION;
constexpr int dairy_rate = 30;
constexpr int beef_rate = 25;

// Places enter the key by name and not by code, so two rows of one farm meet only if its name is
// the same in both. That is why dot_mps() has to rename the compensated rows.
std::vector<SortKey> by_technician() {
    return {dp.napr, dp.oblname, dp.rainame, dp.gospname, dp.klich, dp.bull};
}

std::vector<SortKey> per_bull_keys() {
    return {dp.napr, dp.klich, dp.bull};
}

std::vector<FieldName> per_bull_sums() {
    return {dp.doz, dp.gol, dp.sumdot};
}

// A gathered row takes its unsummed columns from the last row of its group, so a per-bull row
// would otherwise show one arbitrary farm as the place of all the bull's heads.
void without_place(Row& row) {
    row.set(dp.oblname, "").set(dp.rainame, "").set(dp.gospname, "");
}

WorkTable per_bull(WorkTable rows) {
    for (Row& row : rows) without_place(row);
    return gathered(std::move(rows), per_bull_keys(), per_bull_sums());
}

/// The unpriced heads of the reports that lie wholly within the period, with the bull's `lpi` beside a portion's
/// columns.
WorkTable reported_heads(Session& session, const RunRequest& request) {
    const DateRange period =
        request.llvd ? DateRange{QDate(session.nyear, 1, 1), session.today().addDays(300)} : request.period;
    // The query joins TSOD to BULL by code, so lines still without one would drop out; the codes
    // have to be filled in first.
    td_bl(session.tables);
    // The end of the period is exclusive, and a report that crosses a boundary counts on neither
    // side: one from 28 January to 3 February fails dat2 < 1 February for January and dat1 >= 1
    // February for February.
    const WorkTable reported = Query(session.tables, R"(
        SELECT napr, oblname, rainame, gospname, BULL.klich, BULL.bull, sum(TSOD.kol) AS doz, sum(TSOD.gol) AS gol, gsp,
               BULL.dot AS bull_dot, BULL.nom, id_kod, id_cou, BULL.por, porname, dopusk, GOSP.gosp, lpi
        FROM TSOD JOIN TSO ON TSO.tso = TSOD.tso JOIN BULL ON BULL.bull = TSOD.bull JOIN POR ON POR.por = BULL.por
        JOIN GOSP ON GOSP.gosp = TSO.gosp JOIN RAI ON RAI.rai = GOSP.rai JOIN OBL ON OBL.obl = RAI.obl
        WHERE dat1 >= :from AND dat2 < :to
        GROUP BY napr, oblname, rainame, gospname, BULL.klich, BULL.bull)")
                                   .bind("from", period.from)
                                   .bind("to", period.to)
                                   .run();
    WorkTable heads(DP_PORTION);
    heads.add_column(BULL.lpi);
    for (const Row& row : reported) {
        const int napr = row[dp.napr];
        heads.append_copy(row).set(dp.dot, napr == 1 ? dairy_rate : beef_rate).set(dp.typ, cow_typ(napr));
    }
    return heads;
}

// Both directions need `dopusk`; a dairy bull (napr 1) needs a selection index as well, a beef
// bull (napr 2) does not. Other directions are unpaid, although reported_heads() gives them the
// beef rate.
bool is_paid_for(const Row& heads) {
    return heads[dp.dopusk] == 1 && (heads[dp.napr] == 2 || (heads[dp.napr] == 1 && !is_blank(heads[BULL.lpi])));
}

/// "" when there is none.
QString reason_for_refusal(const Row& heads) {
    QStringList reasons;
    if (heads[dp.dopusk] == 0) reasons << "Допуск ";
    if (heads[dp.napr] == 1 && is_blank(heads[BULL.lpi])) reasons << "Оцінка за потомством";
    return reasons.join(" + ");
}

/// In 2007 the state paid for five dairy bulls only.
bool is_unpaid_in_2007(const Row& heads) {
    // Codes are compared by their number, and beef heads are not struck out here.
    constexpr std::array paid{193, 270, 123, 126, 426};
    return heads[dp.napr] == 1 && std::ranges::count(paid, number_in(heads[dp.bull])) == 0;
}

}  // namespace

QString cow_typ(int napr) {
    return napr == 1 ? "кор. молочн." : "кор. м’ясн";
}

// Lines are matched by trimmed name and number. insert() leaves an existing key alone, so when two
// bulls share both, the first one read from BULL gives the code. A line without a match keeps its
// empty code.
void td_bl(Tables& tables) {
    Transaction change(tables);
    std::map<std::pair<QString, QString>, QString> codes;
    const auto name_of = [](const Row& row) { return std::pair(row[BULL.klich].trimmed(), row[BULL.nom].trimmed()); };
    for (const Row& bull : change[BULL]) codes.insert({name_of(bull), bull[BULL.bull]});
    for (const Row& line : change[TSOD].find_all({{TSOD.sp_vet, 1}, {TSOD.bull, ""}})) {
        if (const auto code = codes.find(name_of(line)); code != codes.end())
            change.update(line, {{TSOD.bull, code->second}});
    }
    change.commit();
}

// Compensated and reported heads go into one gathering with opposite signs: 8 compensated and 12
// reported under the same keys leave 4, which at the dairy rate of 30 make 120 before scaling.
SubsidyRun dot_mps(Session& session, const RunRequest& request) {
    // The compensated heads are taken off, under the names that their bulls and farms have now.
    Gathering dotr0(WorkTable(DP_PORTION), by_technician(), {dp.doz, dp.gol});
    const QHash<Code, Row> bulls = rows_by_code(session.tables[BULL], BULL.bull);
    const PlaceIndex places(session.tables);
    Portions(session, per_head).gather_compensated(dotr0, {}, [&](Row& row) {
        // A bull or farm missing from the directories leaves the names as the portion stored them.
        if (const Row bull = bulls.value(row.code(dp.bull))) row.set(dp.klich, bull[BULL.klich]);
        if (const Place* place = places.of_farm(row.code(dp.gosp))) name_place(row, *place);
        row.set(dp.gol, -row[dp.gol]);
        return true;
    });
    // Gives the reported rows the gathering's shape, without the extra `lpi` column.
    const Row blank = dotr0.blank_row();
    for (const Row& row : reported_heads(session, request)) {
        if (is_paid_for(row)) dotr0.add(Row(blank).copy_from(row));
    }

    WorkTable dotr = std::move(dotr0).result();
    dotr.rename("DOTR");
    // This comes before pricing, since a group compensated beyond its reports has a negative count
    // and would get a negative sum.
    drop_settled(dotr, dp.gol);
    if (session.nyear == 2007) std::erase_if(dotr.rows, is_unpaid_in_2007);
    price_rows(dotr, dp.gol);
    scale_to_target(session.dialogs, dotr, dp.gol, dp.gol1, request.lndsum);
    return {dotr, titled("DOT_PS", dotr, request.ptitle)};
}

// Compensated portions play no part here: a refusal is judged from the reports and the bull's
// present data alone. Rows without a reason or without heads are left out.
Report dot_ps00(Session& session, const RunRequest& request, bool full) {
    WorkTable dotr00 = subsidy_list(
        full ? "DOTR00" : "DOTR_00",
        "napr oblname rainame gospname klich bull pktname doz gol dot gsp typ sumdot nom id_kod id_cou por porname comment");
    for (const Row& row : reported_heads(session, request)) {
        const QString comment = reason_for_refusal(row);
        if (!comment.isEmpty() && row[dp.gol] > 0) dotr00.append_copy(row).set("comment", comment);
    }
    dotr00.sort(by_technician());
    if (full) return titled("DOT_PS00", std::move(dotr00), request.ptitle);
    return titled("DOT_PSS00", per_bull(std::move(dotr00)), request.ptitle);
}

// The rows keep the names they were saved with, whereas dot_mps() brings them up to date.
Report archived_head_portion(Session& session, const Row& line) {
    return titled("DOT_PS", Portions(session, per_head).rows_of(line[PORTION_LINE.f_name]), comment_of(line));
}

Report compensated_heads(Session& session, HeadList list, const QString& pctitle) {
    const Portions portions(session, per_head);
    WorkTable dpr0(DP_PORTION);
    dpr0.rename("DOTR");
    if (list == HeadList::by_bull) {
        Gathering dpr(dpr0, per_bull_keys(), per_bull_sums());
        portions.gather_compensated(dpr, {}, [](Row& row) {
            without_place(row);
            return true;
        });
        return titled("DOT_PSS", std::move(dpr).result(), pctitle);
    }
    Gathering dpr(dpr0, by_technician(), {dp.gol, dp.sumdot});
    // Left empty, the shaper lets each row through.
    Portions::RowShaper keep;
    if (list == HeadList::without_sixth_category) {
        // The category is compared as text, so its two leading blanks count. A row whose bull is
        // not found in BULL is dropped as well.
        keep = [bulls = session.tables[BULL]](Row& row) {
            const Row bull = bulls.find(BULL.bull, row[dp.bull]);
            return bull && bull[BULL.d_dot] != "  6";
        };
    }
    portions.gather_compensated(dpr, {}, keep);
    return titled("DOT_PS", std::move(dpr).result(), pctitle);
}

}  // namespace kriostor
