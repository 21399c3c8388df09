/*
 * Works out technicians' gross pay from the net pay in their reports, with the deductions, and
 * stores the result as monthly history. deductions_from() goes from gross to deductions, and
 * gross_up() searches the other way by trying vm() until the net matches. pay_list() applies this
 * to the reports booked in a month, and store_pay_list() replaces that month in a history table
 * inside the caller's transaction, which the caller must commit.
 */
#include "technicians/pay.h"

#include "schema/directories_tables.h"
#include "schema/stock_tables.h"
#include "schema/technicians_tables.h"

namespace kriostor {
namespace {

/// The history's columns, and for the printout the deductions.
struct PayListFields : NtsozpFields {
    NumberField pension{"pension", 10, 2};
    NumberField social{"social", 10, 2};
    NumberField unemployed{"unemployed", 10, 2};
    NumberField dues{"dues", 10, 2};
    NumberField tax{"tax", 10, 2};
};
constexpr Declared<PayListFields> TSO_ZP{"TSO_ZP", Home::nowhere};

// The benefit is lost entirely once gross passes the threshold; at the threshold itself it still
// applies. For podatok 2 with dit3 set and 3 in dit, one month has a threshold of 740 * 3 = 2220
// and a benefit of 300 * 3 + 200 = 1100. A dit of 0 leaves the threshold at 740.
Decimal tax_benefit(Decimal gross, const PayTerms& terms, int months) {
    const bool per_child = terms.dit3 && terms.podatok == 2;
    const int threshold = 740 * (per_child && terms.dit > 0 ? terms.dit : 1);
    if (gross > threshold * months) return 0;
    switch (terms.podatok) {
        case 1: return 200 * months;
        case 2: return (per_child ? 300 * terms.dit + 200 : 300) * months;
        case 3: return 400 * months;
        default: return 0;
    }
}

// The walk ends: a kopeck more gross never gives more than a kopeck more net, so no step passes the net wanted.
Decimal gross_up(Decimal net, const PayTerms& terms, Decimal net_share, bool kopecks) {
    if (net < 0) return -gross_up(-net, terms, net_share, kopecks);
    net = net.rounded(2);
    // The share gives only a starting point, but it can decide the answer, because the benefit
    // ends abruptly. With podatok 1 and no deductions but tax, a net of 659 comes from 740 and
    // also from 775.29; the 0.81 share starts at 814 and walks down to the upper one.
    Decimal gross = (net / net_share).rounded(kopecks ? 2 : 0);
    // Moves by the remaining difference, at most 1 at a time. For a net of 850 with only the 15%
    // tax, it starts at 1049, goes down by whole units to 1001 and then by fractions to 1000.
    for (Decimal diff; (diff = net - vm(gross, terms)) != 0;) gross += std::clamp<Decimal>(diff, -1, 1);
    return gross;
}

WorkTable pay_list(Tables& tables, int year, int month) {
    const Table farms = tables[GOSP];
    WorkTable list(TSO_ZP);
    std::map<std::pair<QString, int>, Row> rows;
    for (const Row& report : tables[TSO].find_all({{TSO.year, year}, {TSO.zvmis, month}})) {
        const Row technician = farms.find(GOSP.gosp, report[TSO.gosp]);
        if (!technician) continue;
        // Reports of one technician for the same month worked share a row, so net amounts of 300
        // and 200 are grossed up once as 500. Taken separately, each could get its own tax
        // benefit.
        Row& row = rows[{report[TSO.gosp], report[TSO.mis]}];
        if (!row) row = list.blank_row().copy_from(technician).set(TSO_ZP.mis, report[TSO.mis]);
        row.add(TSO_ZP.zp0, report[TSO.zp]).add(TSO_ZP.gol1, report[TSO.gol1]);
    }
    for (auto& [key, row] : rows) {
        // The wage is that of the month worked, not of the month booked, so rows of one list can
        // have different minimums.
        const Row wage = minimum_wage(tables, year, row[TSO_ZP.mis]);
        const PayTerms terms = PayTerms::of(row, wage[PR_MIN.sum]);
        const Decimal gross = mon(row[TSO_ZP.zp0], terms);
        // Deductions are taken from the absolute amount and get the sign back below, so a gross of
        // -1000 stores those of 1000 as negatives.
        const Deductions kept = deductions_from(gross.abs(), terms);
        const int sign = gross < 0 ? -1 : 1;
        row.set(TSO_ZP.year, year).set(TSO_ZP.zvmis, month).set(TSO_ZP.vo, 10).set(TSO_ZP.zp, gross);
        row.set(TSO_ZP.prmin, wage[PR_MIN.sum]).set(TSO_ZP.obmej, wage[PR_MIN.obmej]);
        row.set(TSO_ZP.pension, sign * kept.pension).set(TSO_ZP.social, sign * kept.social);
        row.set(TSO_ZP.unemployed, sign * kept.unemployment).set(TSO_ZP.dues, sign * kept.dues);
        list.rows.push_back(row.set(TSO_ZP.tax, sign * kept.tax));
    }
    list.sort({TSO_ZP.gospname, TSO_ZP.gosp, TSO_ZP.mis});
    return list;
}

WorkTable store_pay_list(Transaction& change, const TableRef& history, int year, int month) {
    if (!change.tables().exists(history)) change.create(history);
    if (!change[history].has(NTSOZP.zvmis)) {
        change.set_column(history, NTSOZP.zvmis);
        // Rows from before the column existed take the month worked as the month booked. This has
        // to come before the removal, which selects by zvmis.
        for (const Row& row : change[history].rows()) change.update(row, {{NTSOZP.zvmis, row[NTSOZP.mis]}});
    }
    // The month is removed before it is written, so running it again replaces the rows instead of
    // doubling them.
    change.remove_all(history, {{NTSOZP.year, year}, {NTSOZP.zvmis, month}});
    change.pack(history);
    WorkTable list = pay_list(change.tables(), year, month);
    for (const Row& row : list) change.append_copy(history, row);
    return list;
}

}  // namespace

PayTerms PayTerms::of(const Row& technician, Decimal prmin) {
    return {
        technician[GOSP.podatok],   technician[GOSP.dit],       technician[GOSP.dit3],      technician[GOSP.soc] != 0,
        technician[GOSP.prof] == 1, technician[GOSP.zayn] != 0, technician[GOSP.pens] == 1, prmin};
}

// With all four deductions on, a gross of 1000 and a minimum of 649 give pension 20, social 10,
// unemployment 6 and dues 10. The dues do not reduce the taxable amount, which is 964, and with no
// benefit at this gross the tax is 144.60. At or below the minimum the social rate is 0.5%.
Deductions deductions_from(Decimal gross, const PayTerms& terms) {
    const auto share = [gross](bool applies, Decimal percent) { return applies ? percent_of(gross, percent) : 0; };
    Deductions kept{.pension = share(terms.pens, 2),
                    .social = share(terms.soc, gross > terms.prmin ? 1 : 0.5_d),
                    .unemployment = share(terms.zayn, 0.6_d),
                    .dues = share(terms.prof, 1)};
    kept.tax = rupd(gross - kept.pension - kept.social - kept.unemployment, gross, terms);
    return kept;
}

Decimal rupd(Decimal taxable, Decimal gross, const PayTerms& terms, int months) {
    // The benefit is capped at the taxable amount, so the tax does not go below zero: 150 taxable
    // with a benefit of 200 gives 0.
    return percent_of(taxable - std::min(tax_benefit(gross, terms, months), taxable), 15);
}

Decimal vm(Decimal gross, const PayTerms& terms) {
    return gross - deductions_from(gross, terms).total();
}

Decimal mon(Decimal net, const PayTerms& terms, bool kopecks) {
    return gross_up(net, terms, 0.81_d, kopecks);
}

// Leaves out the pension deduction, and with a minimum of 0 the higher social rate applies to any
// positive gross. The terms are taken by value, so the caller's stay as they were.
Decimal mon0(Decimal net, PayTerms terms, bool kopecks) {
    terms.pens = false;
    terms.prmin = 0;
    return gross_up(net, terms, 0.84_d, kopecks);
}

void tell_no_net(Dialogs& dialogs) {
    dialogs.show({.text = "ВИ НЕ ВВЕЛИ\nСУМИ ДО ВИДАЧI", .icon = Icon::exclamation, .caption = "THE VELKO"});
}

void tell_no_gross(Dialogs& dialogs) {
    dialogs.show({.text = "Ви не ввели суми\n заробiтної плати!", .icon = Icon::exclamation, .caption = "А-Я-ЯЙ!"});
}

Row minimum_wage(Tables& tables, int year, int month) {
    const Table wages = tables[PR_MIN];
    for (const Row& wage : wages.find_all(PR_MIN.year, year)) {
        if (wage[PR_MIN.mis1] <= month && month <= wage[PR_MIN.mis2]) return wage;
    }
    // When no period covers the month, the first row of the whole table is used, whatever its
    // year.
    return wages.first();
}

Report tso_zp(Tables& tables, int year, int month) {
    Transaction change(tables);
    WorkTable list = store_pay_list(change, NTSOZP, year, month);
    change.commit();
    return {"TSO_ZP", std::move(list), {{"pnmis1", month}}};
}

void tso_zp07(Tables& tables, int nyear) {
    const QString folder = closed_year_folder(nyear);
    if (!tables.exists(in_folder(folder, ORD))) return;
    Transaction change(tables);
    // All twelve months go into one transaction, so the year's history changes as a whole or not
    // at all.
    for (int month = 1; month <= 12; ++month) store_pay_list(change, in_folder(folder, NTSOZP), nyear, month);
    change.commit();
}

void prmin(Tables& tables) {
    Transaction change(tables);
    // The July row with 649 marks the year as already filled in; then nothing is written and the
    // transaction ends without a commit.
    if (change[PR_MIN].find({{PR_MIN.year, 2008}, {PR_MIN.mis1, 7}, {PR_MIN.sum, 649}})) return;
    change.remove_all(PR_MIN, {{PR_MIN.year, 2008}});
    // Each entry covers three months, as mis2 is the first month plus 2: the one starting at 4
    // runs to 6, so minimum_wage() gives 647 for May.
    for (const auto& [month, wage, ceiling] :
         {std::tuple(1, 633, 9495), {4, 647, 9705}, {7, 649, 9735}, {10, 669, 9705}}) {
        change.append(PR_MIN, {{PR_MIN.year, 2008},
                               {PR_MIN.mis1, month},
                               {PR_MIN.mis2, month + 2},
                               {PR_MIN.sum, wage},
                               {PR_MIN.obmej, ceiling}});
    }
    change.commit();
}

}  // namespace kriostor
