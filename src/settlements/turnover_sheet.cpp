/*
 * Turns the accounts of farm_ledger into report rows, one for each account that has something to
 * show. The LedgerRule says what is counted; the sheet then joins an account's figures with the
 * fields of its place, from country down to point, and splits signed balances into debit and
 * credit. obm_report picks the rows for the kind of sheet and adds the variables of its heading,
 * while obm returns the rows alone.
 */
#include "settlements/turnover_sheet.h"

namespace kriostor {
namespace {

// A balance of -250 puts 250 in credit and leaves debit untouched, so the row must come with both
// columns blank. Zero is written to credit.
void set_netted(Row& row, const NumberField& debit, const NumberField& credit, Decimal balance) {
    row.set(balance > 0 ? debit : credit, balance.abs());
}

WorkTable repayments_by_farm(Tables& tables, DateRange period, Sector sector) {
    WorkTable xx_sb("XX_SB", {OBM.countrynam, OBM.oblname, OBM.rainame, OBM.gospname, OBM.gosp, OBM.kt});
    const LedgerRule rule{.period = period, .sector = sector, .sources = {Source::nadpsb, Source::nadpbb}};
    for (const Account& account : farm_ledger(tables, rule)) {
        // A farm that repaid nothing in the period gets no row.
        if (account.kt != 0) account.place.copy_to(xx_sb.append({{OBM.kt, account.kt}}));
    }
    xx_sb.sort({OBM.countrynam, OBM.oblname, OBM.rainame, OBM.gospname});
    return xx_sb;
}

}  // namespace

WorkTable turnover_sheet(Tables& tables, DateRange period, Sector sector, bool ptso_ob) {
    LedgerRule rule{.period = period, .sector = sector, .repayments_cancel_out = true, .branches = Branches::folded};
    rule.add_repayments();
    rule.add_technicians(ptso_ob);

    WorkTable sheet(OBM);
    // A district's fields and those of its region and country are the same for all its farms, so they are read once.
    std::map<std::array<int, 3>, Row> above_farms;
    for (const Account& account : farm_ledger(tables, rule)) {
        if (account.is_blank()) continue;
        const Place& place = account.place;
        // The three record numbers together identify the combination of country, region and
        // district. The row kept under them is a template without any farm's figures.
        const auto [above, added] =
            above_farms.try_emplace({place.country.recno(), place.region.recno(), place.district.recno()});
        if (added) {
            above->second = sheet.blank_row();
            // Goes from the country down, so the lower level is copied last where two share a
            // field name.
            for (const Row* level : {&place.country, &place.region, &place.district}) {
                if (*level) above->second.copy_from(*level);
            }
        }
        Row& row = sheet.rows.emplace_back(above->second);
        const FieldValues figures{
            {OBM.dt, account.dt}, {OBM.kt, account.kt}, {OBM.ost1, account.ost1()}, {OBM.prym, account.note()}};
        // The template has already brought in the fields of the three upper levels, so a figure
        // with one of their names has to be skipped here. Farm and point need no such test, as
        // they are copied below.
        for (const auto& [name, value] : figures) {
            // The place's fields are copied after the figures, so a field of the same name wins.
            if (!place.country.has(name) && !place.region.has(name) && !place.district.has(name)) row.set(name, value);
        }
        for (const Row* level : {&place.farm, &place.point}) {
            if (*level) row.copy_from(*level);
        }
        // Set after all the copying, so that no field of a place can overwrite the opening and
        // closing pairs.
        set_netted(row, OBM.dt0, OBM.kt0, account.ost);
        set_netted(row, OBM.dt1, OBM.kt1, account.ost1());
    }
    sort_by_org(sheet);
    return sheet;
}

WorkTable obm(Session& session, bool lldat) {
    DateRange period = DateRange::year(session.nyear);
    // The end is set to tomorrow so that today's entries are taken in.
    if (lldat) period.to = session.today().addDays(1);
    return turnover_sheet(session.tables, period, {}, session.ptso_ob);
}

Report obm_report(Session& session, SheetKind kind, const Period& period, Sector sector) {
    // The sheets by farms and of totals have the same rows and differ only in the report that
    // prints them.
    Report report = kind == SheetKind::repayments
                        ? Report{"XX_SB", repayments_by_farm(session.tables, period.range, sector)}
                        : Report{kind == SheetKind::totals ? "OBY" : "OBM",
                                 turnover_sheet(session.tables, period.range, sector, session.ptso_ob)};
    report.variables = {{"pctitle", period.pctitle},
                        {"pddat", period.range.from},
                        {"pddat2", period.range.to},
                        {"pcgspn", sector_caption(session, sector)},
                        {"plcountry", has_several_countries(report.rows)}};
    return report;
}

QString sector_caption(const Session& session, Sector sector) {
    return session.ptso_ob ? sector.pcGSPN(session.settings.psname) : session.settings.psname;
}

}  // namespace kriostor
