/*
 * Builds the laboratory's reports with one query each over SPER joined to BULL. The texts
 * collections and sums are set into the queries, and report_of binds the period, runs the query
 * and supplies the variables that all these reports share. The functions for the acts then add
 * commission tables to the finished report. Reading is all they do to the collections, except in
 * zabir, which first saves corrected volumes.
 */
#include "stock/collection_reports.h"

#include "platform/query/query.h"
#include "stock/collection.h"
#include "stock/commission.h"

namespace kriostor {
namespace {

// The collections of the period lead the join and each finds its bull, so that the plan, and with it the order of
// rows that the sort leaves level, does not turn with the sizes of the tables.
constexpr const char* collections =
    " FROM SPER CROSS JOIN BULL ON BULL.bull = SPER.bull AND SPER.dat >= :from AND SPER.dat < :to ";
// Shared select list of totals. Only doz is qualified here, so a table added to a join must not
// bring in another column named like the rest.
constexpr const char* sums = R"(
    sum(ksad) AS ksad, sum(obek) AS obek, sum(pdoz) AS pdoz, sum(brakml) AS brakml, sum(bdoz) AS bdoz,
    sum(kcdoz) AS kcdoz, sum(SPER.doz) AS doz )";

// The period is half-open: for March, from is 1 March, to is 1 April and last_day() is 31 March.
// The SQL must therefore compare with < :to. Of the variables, pddat1 carries the excluded day and
// pddat3 the last included one.
Report report_of(Tables& tables, const Period& period, const QString& layout, const QString& name, const QString& sql) {
    const DateRange days = period.range;
    return {layout,
            Query(tables, sql).bind("from", days.from).bind("to", days.to).run(name),
            {{"pddat", days.from},
             {"pddat1", days.to},
             {"pddat3", days.last_day()},
             {"pnmis1", days.from.month()},
             {"pnyear1", days.from.year()},
             {"pctitle", period.pctitle}}};
}

// The grouping text serves both GROUP BY and ORDER BY, so the rows come out in the order of their
// groups. The ifnull calls give 0 where a total of zero leaves no percentage. The averages have
// different divisors: aobek is per collection, aactek and aconc per ejaculate. Two collections
// with ksad 1 and 2 and activities adding up to 12 give aactek 12 / 3 = 4.
Report output_indicators(Tables& tables, const Period& period, const QString& layout, const QString& grouping) {
    const QString sql = QString(R"(
        SELECT skotnname, fasname, SPER.fas, klichd, SPER.bull, BULL.nom, BULL.klich, %1,
            sum(pdoz - bdoz) AS zpdoz, sum(contr) AS contr, sum(actek1 + actek2) AS actek, sum(conc1 + conc2) AS conc,
            ifnull(round(sum(bdoz) * 100 / sum(pdoz), 2), 0) AS brpr,
            ifnull(round(sum(brakml) * 100 / sum(obek), 2), 0) AS brml,
            CAST(sum(obek) / count(*) AS INTEGER) AS aobek,
            CAST(sum(actek1 + actek2) / sum(ksad) AS INTEGER) AS aactek,
            round(sum(conc1 + conc2) / sum(ksad), 1) AS aconc
        %2 JOIN SKOTN ON SKOTN.skotn = SPER.skotn JOIN FAS ON FAS.fas = SPER.fas
        GROUP BY %3 ORDER BY %3)");
    return report_of(tables, period, layout, "OUT_SP", sql.arg(sums, collections, grouping));
}

// Recomputes obek for the whole of SPER in one transaction, and saves only the rows whose figure
// really changed.
void mend_total_volumes(Tables& tables) {
    Transaction change(tables);
    for (Row collection : change[SPER]) {
        total_volume(collection);
        if (collection.is_changed()) change.save(collection);
    }
    change.commit();
}

// Gives an empty text when the commission has no row with this kod, so an act can still be built
// from an incomplete table.
QString name_in(const WorkTable& members, int kod) {
    const auto found = std::ranges::find(members, kod, [](const Row& member) { return member[ACT_VIB.kod]; });
    return found == members.end() ? QString() : (*found)[ACT_VIB.name].trimmed();
}

// The member with kod 3 is named first, as head, and those with higher codes follow in table
// order. Codes 1 and 2 are passed over here, as zabir_bb hands them to the layout separately.
// Names A, empty and B under codes 4, 5 and 6 give "A, B".
QString handing_over_text(const WorkTable& members, Decimal doses) {
    constexpr int head = 3;
    constexpr int first_member = 4;
    // The first member's name opens the list; every other name comes after a comma, even when the first is empty.
    QString names;
    for (const Row& member : members) {
        const QString name = member[ACT_VIB.name].trimmed();
        if (member[ACT_VIB.kod] <= head || name.isEmpty()) continue;
        names += (member[ACT_VIB.kod] == first_member ? "" : ", ") + name;
    }
    return name_in(members, head) + " та членів: " + names +
           " склали даний акт про те, що цього числа iз технологiчної лабораторiї " + "в кріостор було передано " +
           doses.to_text() + " доз сперми бугаїв-плiдникiв, ";
}

}  // namespace

Report out_spd(Session& session, QDate pddat_sper) {
    // A single day is the half-open range from that day to the next.
    Report report =
        output_indicators(session.tables, {{pddat_sper, pddat_sper.addDays(1)}}, "OUT_SPD", "fasname, klichd");
    // The layout also learns whether the day is closed, whatever the user's level.
    report.variables.insert({{"pddat_sper", pddat_sper}, {"plnocor", is_day_closed(session, pddat_sper)}});
    return report;
}

Report out_spb(Tables& tables, const Period& period) {
    return output_indicators(tables, period, "OUT_SPB", "fasname, klichd");
}

Report out_sp(Tables& tables, const Period& period) {
    return output_indicators(tables, period, "OUT_SP", "skotnname, fasname, BULL.klich");
}

Report zabir(Tables& tables, const Period& period) {
    // Must run before the query, because obek is summed there and also divides the culled volume
    // in brakpr.
    mend_total_volumes(tables);
    const QString sql = R"(
        SELECT SPER.dat, SPER.bull, count(*) AS cou, %1, sum(obek) / count(*) AS aobek,
            ifnull(round(sum(brakml) * 100 / sum(obek), 1), 0) AS brakpr,
            ifnull(round(sum(bdoz) * 100 / sum(pdoz), 1), 0) AS bdozpr,
            round(sum(obek) / count(*), 0) AS bml, round(sum(pdoz) / count(*), 0) AS bgr
        %2 GROUP BY SPER.dat ORDER BY SPER.dat)";
    return report_of(tables, period, "ZABIR", "ZABIR", sql.arg(sums, collections));
}

Report zabir_b(Tables& tables, const Period& period) {
    const QString sql = R"(
        SELECT klichd, BULL.nom, SPER.dat, SPER.bull, ksad, obek, contr, pdoz, brakml, bdoz, kcdoz, SPER.doz, BULL.klich
        %1 ORDER BY klichd, BULL.nom, SPER.dat)";
    return report_of(tables, period, "ZABIR_B", "ZABIR_B", sql.arg(collections));
}

Report zabir_bb(Tables& tables, const Period& period) {
    const QString sql = R"(
        SELECT fasname, klichd, BULL.nom, SPER.bull, %1, BULL.klich %2 JOIN FAS ON FAS.fas = SPER.fas
        GROUP BY fasname, klichd, BULL.nom ORDER BY fasname, klichd, BULL.nom)";
    // The rows go under the table name ZABIR_B, which differs from the layout name ZABIR_BB.
    Report report = report_of(tables, period, "ZABIR_BB", "ZABIR_B", sql.arg(sums, collections));
    // The reference points into more_tables, so no further table may be added while members is in
    // use.
    const WorkTable& members = report.more_tables.emplace_back(commission(tables, ACT_VIB));
    report.variables.insert({{"kod1", name_in(members, 1)},
                             {"kod2", name_in(members, 2)},
                             {"xtxt", handing_over_text(members, total(report.rows, SPER.doz))}});
    return report;
}

// The condition on bdoz drops single collections without culled doses before the sums are made.
// The result can be empty, which preview_brak_a checks before showing it.
Report brak_a(Tables& tables, const Period& period) {
    const QString sql = R"(
        SELECT SPER.dat, klichd, BULL.nom, SPER.bull, sum(bdoz) AS bdoz, 'Низька активність' AS prch, BULL.klich
        %1 WHERE bdoz <> 0 GROUP BY SPER.dat, klichd, BULL.nom ORDER BY SPER.dat, klichd, BULL.nom)";
    Report report = report_of(tables, period, "BRAK_A", "BRAK_A", sql.arg(collections));
    report.more_tables.push_back(commission(tables, ACT_VBB));
    return report;
}

}  // namespace kriostor
