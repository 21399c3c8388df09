/*
 * Makes the printouts of dose subsidies from the portions and from the movement of doses. Two
 * paths feed them: compensated() groups and sums rows while they are read, and sales_with_papers()
 * keeps one row for each sale and adds its papers. The bulls' data are then taken from the
 * directory as it is now, and amounts, category names and sorting follow where a printout needs
 * them. archived_dose_portion() stands apart, as it sums a single saved portion by its name.
 */
#include "subsidies/dose_printouts.h"

#include "reports/usage.h"
#include "schema/stock_tables.h"
#include "subsidies/dose_subsidy.h"
#include "subsidies/portions.h"

namespace kriostor {
namespace {

constexpr auto& dt = DT_PORTION;
// Doses of the rows marked `plem`, kept beside all doses so that both can be summed for each bull.
constexpr WholeField doz_pl{"doz_pl", 9};

/// What every printout shows of a bull as it is now.
const QString bull_columns = "klich nom lpi pi id_cou id_kod intbull por dot_a prc_dot ";

/// The compensated rows that `keep` takes, gathered in the shape of `list`: a year's portions are many, so only what
/// the list has is copied, and only the last row of each group is kept.
WorkTable compensated(Session& session, WorkTable list, const std::vector<SortKey>& keys,
                      const std::vector<FieldName>& added, const RowTest& keep = {}) {
    Gathering groups(std::move(list), keys, added);
    // An empty `keep` is passed on as a null shaper, so that no row is tested and all compensated
    // ones are gathered.
    Portions(session, per_dose).gather_compensated(groups, {}, keep ? Portions::RowShaper(keep) : nullptr);
    return std::move(groups).result();
}

/// The compensated sales of bulls that still exist, in the shape of `list`: one row for each sale of the year, so the
/// list has only the columns that its printout reads.
WorkTable sales_with_papers(Session& session, WorkTable list, const QString& more_bull_columns) {
    // Indexed once, because a bull is looked up for every sale of the year.
    const QHash<Code, Row> bulls = rows_by_code(session.tables[BULL], BULL.bull);
    Portions(session, per_dose).for_each_compensated({}, [&](const Row& sale) {
        if (bulls.contains(sale.code(dt.bull))) list.append_copy(sale);
    });
    // Done after the reading, on the rows that were kept, so the bull's columns show the directory
    // and not what the portion stored.
    take_from_bulls(session.tables, list, bull_columns + more_bull_columns);
    attach_papers(session.tables, list);
    return list;
}

/// The year's doses sent to breeding enterprises, by bull.
QHash<Code, int> sent_to_breeders(Session& session) {
    QHash<Code, int> doses;
    Scope{.period = DateRange::year(session.nyear)}.for_each(session.tables, ORD,
                                                             [&](const Row& order, const Place& place) {
                                                                 // Only orders of farms marked `plem` count. A bull
                                                                 // met for the first time starts from 0, and one
                                                                 // without such orders has no entry.
                                                                 if (place.farm[GOSP.plem])
                                                                     doses[order.code(ORD.bull)] += order[ORD.doz];
                                                             });
    return doses;
}

/// DOTR_O: a row for each bull of `dotr_pv`, with its movement beside its compensated totals.
WorkTable movements(Session& session, const WorkTable& dotr_pv) {
    constexpr WholeField nm{"nm", 5};
    constexpr WholeField dozp{"dozp", 9};
    constexpr WholeField doz_pls{"doz_pls", 9};
    constexpr WholeField brdoz{"brdoz", 9};  // culled or set aside for control at collection
    WorkTable dotr_o = gathered({"DOTR_O",
                                 {nm, dt.bull, dt.klich, dt.nom, dt.porname, BULL.nakaz, VIK.ostdoz, VIK.pdoz, VIK.post,
                                  dozp, doz_pls, brdoz, VIK.bdoz, VIK.ostdoz1, dt.doz, doz_pl, dt.sumdot}},
                                dotr_pv, {dt.klich, dt.nom, dt.bull}, {dt.doz, doz_pl, dt.sumdot});
    // The movement of the whole year is read once and indexed by bull for the loop below.
    QHash<Code, Row> usage;
    for (const Row& row : vikor(session.tables, DateRange::year(session.nyear))) usage.insert(row.code(dt.bull), row);
    const QHash<Code, int> to_breeders = sent_to_breeders(session);

    for (int number = 0; Row & row : dotr_o) {
        // A bull without movement in the year gets an empty row here, so it still keeps its line
        // with the compensated totals.
        const Row vik = usage.value(row.code(dt.bull));
        for (const WholeField& figure : {VIK.ostdoz, VIK.pdoz, VIK.post, VIK.ostdoz1}) row.set(figure, vik[figure]);
        // `bdoz` changes its meaning on the way: the printout's is bdoz1 + kcdoz1 of the movement,
        // while the movement's own bdoz + kcdoz goes to `brdoz`. With bdoz 4, kcdoz 1, bdoz1 2 and
        // kcdoz1 0 the row gets bdoz 2 and brdoz 5.
        row.set(dozp, vik[VIK.doz] + vik[VIK.dozpr] + vik[VIK.dozpd]).set(VIK.bdoz, vik[VIK.bdoz1] + vik[VIK.kcdoz1]);
        row.set(brdoz, vik[VIK.bdoz] + vik[VIK.kcdoz]);
        // Numbered in the order of the gathered table, by the bull's name, so sorting after this
        // would mix up the numbers.
        row.set(doz_pls, to_breeders.value(row.code(dt.bull))).set(nm, ++number);
    }
    return dotr_o;
}

}  // namespace

Report archived_dose_portion(Session& session, const Row& line, bool llg1) {
    const Portions portions(session, per_dose);
    const QString name = line[PORTION_LINE.f_name];
    // A portion may hold a year's sales: they are summed as they are read.
    const bool has_shares = portions.has_column(name, dt.prc_dot);
    bool lnprc = false;
    DoseSummary summary;
    portions.for_each_row(name, [&](const Row& row) {
        // One row with a share other than 100 is enough to choose the layout with shares: 100,
        // 100, 50 sets it, and it stays set.
        lnprc = lnprc || (has_shares && row[dt.prc_dot] != 100);
        summary.add(row);
    });
    return claim_report(dose_layout({.lnprc = lnprc, .llg1 = llg1}), std::move(summary).result(session.tables),
                        comment_of(line));
}

Report reimbursement_list(Session& session, Buyers buyers, const QString& ptitle, bool llg1) {
    // The two lists do not cover everything: a row not marked `plem` with a share of 50 is in
    // neither of them, while 100 and 0 both go to the list of other buyers.
    const RowTest listed = [&](const Row& row) {
        if (buyers == Buyers::breeding_enterprises) return static_cast<bool>(row[dt.plem]);
        return !row[dt.plem] && (row[dt.prc_dot] == 100 || row[dt.prc_dot] == 0);
    };
    WorkTable dotr = compensated(
        session,
        subsidy_list("DOTR", "d_dot oblname rainame gospname klich nom bull dot plem doz gsp typ sumdot "
                             "napr lpi pi id_cou id_kod plem_sv intbull por porname dot_a prc_dot sts name1"),
        {dt.d_dot, dt.oblname, dt.rainame, dt.gospname, dt.bull, dt.dot}, {dt.doz}, listed);
    if (buyers == Buyers::breeding_enterprises) {
        // The list for breeding enterprises shows no `sts`, so the value brought from the portions
        // is blanked.
        for (Row& row : dotr) row.set(dt.sts, "");
    }
    take_from_bulls(session.tables, dotr, bull_columns + "gsp plem_sv");
    // Only the doses were summed while gathering, so the amount is worked out here, when each
    // group is complete and the bull's data are in place.
    price_subsidised(dotr);
    name_categories(session.tables, dotr);
    // Rows were gathered by farm; sorting waits until the bull's present name is in `klich`.
    dotr.sort({dt.d_dot, dt.klich});
    return claim_report(dose_layout({.llg1 = llg1}), std::move(dotr), ptitle);
}

Report category_summary(Session& session) {
    // The amounts are summed as they stand in the portions, so this summary does no pricing of its
    // own.
    WorkTable dotr = compensated(session, subsidy_list("DOTR", "d_dot doz dot sumdot napr lpi intbull name1"),
                                 {dt.d_dot}, {dt.doz, dt.sumdot});
    name_categories(session.tables, dotr);
    return titled("DOT_ZV", std::move(dotr),
                  QString("за %1 рік (станом на %2)").arg(session.nyear).arg(date_text(session.today())));
}

Report reimbursement_by_bull(Session& session, const QString& ptitle) {
    // The farm is not among the keys: 30 doses to one farm and 20 to another at the same rate make
    // one row of 50, while a second rate for the same bull makes a second row.
    WorkTable dotr = compensated(session,
                                 subsidy_list("DOTR", "d_dot klich nom bull dot plem doz gsp typ sumdot napr lpi pi "
                                                      "id_cou id_kod plem_sv intbull por porname dot_a prc_dot st_kat "
                                                      "name1"),
                                 {dt.d_dot, dt.klich, dt.nom, dt.bull, dt.dot}, {dt.doz});
    take_from_bulls(session.tables, dotr, bull_columns + "gsp st_kat");
    price_subsidised(dotr);
    name_categories(session.tables, dotr);
    dotr.sort({dt.d_dot, dt.klich});
    Report report = titled("DOT_GB", std::move(dotr), ptitle);
    report.variables.insert({"subsidised", true});
    return report;
}

Report dog_vet(Session& session, const QString& ptitle) {
    WorkTable rows = sales_with_papers(
        session,
        subsidy_list("DOG_VET", "oblname rainame gospname gosp dat klich nom plem_sv doz sumdot bull dog_dat dog_nom "
                                "vet_sv oblcentr raicentr"),
        "st_kat");
    const QHash<Code, Row> farms = rows_by_code(session.tables[GOSP], GOSP.gosp);
    // Sales to farms that are no longer in the directory are dropped first, so the loop below
    // finds a farm for every row left.
    std::erase_if(rows.rows, [&](const Row& row) { return !farms.contains(row.code(dt.gosp)); });
    for (Row& row : rows) {
        const Row farm = farms.value(row.code(dt.gosp));
        for (const FieldName name : {GOSP.gospname.name, GOSP.oblcentr.name, GOSP.raicentr.name})
            row.set(name, farm[name]);
    }
    // The farm's name has just been replaced by the present one, so sorting before the loop could
    // leave the rows out of order.
    rows.sort({dt.oblname, dt.rainame, dt.gospname, dt.gosp, dt.dat, dt.klich, dt.nom});
    return titled("DOG_VET", std::move(rows), ptitle);
}

Report movement_statement(Session& session, bool plprn_dd) {
    WorkTable dotr_pv = sales_with_papers(
        session,
        subsidy_list("DOTR_PV", "klich nom bull dot plem_sv doz doz_pl sumdot porname plem nakaz gosp gospname dat "
                                "dog_dat dog_nom vet_sv"),
        "gsp st_kat nakaz");
    price_subsidised(dotr_pv);
    // Has to be set before movements(), which sums this column for each bull.
    for (Row& row : dotr_pv) row.set(doz_pl, row[dt.plem] ? row[dt.doz] : 0);
    dotr_pv.sort({dt.klich, dt.nom, dt.dog_dat});

    // Built while `dotr_pv` is still whole, because the next line moves it into the report.
    WorkTable dotr_o = movements(session, dotr_pv);
    Report report = titled("DOT_PV", std::move(dotr_pv), QString("за %1 рік").arg(session.nyear));
    report.variables.insert({"plprn_dd", plprn_dd});
    // The report carries two tables: the sales with their papers as the main one, and the movement
    // by bull as the second.
    report.more_tables.push_back(std::move(dotr_o));
    return report;
}

}  // namespace kriostor
