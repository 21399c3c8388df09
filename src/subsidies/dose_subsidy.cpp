#include "subsidies/dose_subsidy.h"

#include "directories/tree_filter.h"
#include "platform/text/strings.h"
#include "schema/stock_tables.h"
#include "subsidies/fitting.h"
#include "subsidies/portions.h"

namespace kriostor {
namespace {

constexpr auto& dt = DT_PORTION;
constexpr auto jh_farm = "1647";

bool takes_part(const Row& farm, const DoseOptions& options) {
    if (options.farm && !options.farm(farm)) return false;
    if ((options.lnpp && farm[GOSP.pp] == 1) || (options.llpr_os && farm[GOSP.pr_os])) return false;
    return options.llexcl_dot ? farm[GOSP.only_dot] : farm[GOSP.not_dot] == options.llx;
}

/// A breeding enterprise's sale of a bull that is not paid in full belongs to neither mode.
bool belongs_to_mode(const Row& sale, bool lnprc) {
    const bool in_full = sale[dt.prc_dot] == 100;
    return lnprc ? sale[dt.plem] == in_full : !sale[dt.plem] && in_full;
}

/// Farms of one name in one district share the rows of a portion, so a farm is known by its names and not its code.
QString place_names(const Row& row) {
    const auto name = [&](const TextField& field) { return row.has(field) ? row[field] : QString(); };
    return name(dt.oblname) + '\n' + name(dt.rainame) + '\n' + name(dt.gospname);
}

/// The names under which a run nets each farm: those that the farms have now, or a renaming would make their doses
/// due again.
QHash<Code, QString> names_now(const PlaceIndex& places) {
    QHash<Code, QString> farms;
    for (const auto& [gosp, place] : places.farms().asKeyValueRange()) {
        farms.insert(gosp,
                     place.region[OBL.oblname] + '\n' + place.district[RAI.rainame] + '\n' + place.farm[GOSP.gospname]);
    }
    return farms;
}

/// What takes off each sale the doses that are compensated for its farm, bull and day, and refuses a sale with none
/// left. Sales of one key share what is paid for it, so the first of them takes it all. With `only`, what is paid to
/// other names is not kept, since no sale of them is asked about.
std::function<bool(Row&)> net_of_compensated(Session& session, QHash<Code, QString> names,
                                             std::optional<QString> only = {}) {
    auto farms = std::make_shared<QHash<Code, QString>>(std::move(names));
    const auto key_of = [farms](const Row& row) {
        const auto farm = farms->constFind(row.has(dt.gosp) ? row.code(dt.gosp) : Code());
        return std::pair(farm == farms->constEnd() ? place_names(row) : *farm,
                         std::pair(row.code(dt.bull), row[dt.dat].toJulianDay()));
    };
    auto paid = std::make_shared<QHash<decltype(key_of(Row())), int>>();
    Portions(session, per_dose).for_each_compensated({dt.dat}, [&](const Row& row) {
        auto key = key_of(row);
        if (!only || key.first == *only) (*paid)[std::move(key)] += row[dt.doz];
    });
    return [paid, key_of](Row& sale) {
        if (const int doz = paid->take(key_of(sale))) sale.add(dt.doz, -doz);
        return sale[dt.doz] != 0;
    };
}

WorkTable black_list_prices(Session& session, const WorkTable& dotrd) {
    WorkTable dotrb = empty_black_list();
    for (const Row& row : dotrd) dotrb.append_copy(row).set("mis", row[dt.dat].month());
    dotrb.sort({dt.oblname, dt.rainame, dt.gospname, dt.klich, "mis"});
    price_by_first_order(session, dotrb);
    return dotrb;
}

}  // namespace

DateRange dose_period(const Session& session, const RunRequest& request) {
    return {request.period.from, request.llvd ? session.today().addDays(30) : request.period.to};
}

WorkTable qualifying_sales(Session& session, DateRange period, const DoseOptions& options, bool by_day,
                           const std::function<bool(Row&)>& also) {
    const AttachPapers attach = by_day ? papers_of_sales(session.tables) : AttachPapers();
    WorkTable sales = home_sales(session, {.period = period,
                                           .farm = [&](const Row& farm) { return takes_part(farm, options); },
                                           .bull = has_category(session.tables),
                                           .order = [](const Row& order) { return !order[ORD.no_dot]; },
                                           .by_day = by_day,
                                           .rated = true,
                                           .places = options.places,
                                           .keep =
                                               [&](Row& sale) {
                                                   // What the papers cannot change is asked first: most sales are
                                                   // refused before them.
                                                   if (!belongs_to_mode(sale, options.lnprc) || !is_subsidised(sale))
                                                       return false;
                                                   if (attach) attach(sale);
                                                   if (is_blank(sale[dt.plem_sv]) != options.lnno_svd) return false;
                                                   if (sale[dt.plem]) sale.set(dt.dot, sale[dt.dot] * 0.6_d);
                                                   return !also || also(sale);
                                               }});
    price_rows(sales);
    return sales;
}

namespace {

WorkTable summary_list() {
    return subsidy_list("DOTR", "oblname rainame gospname klich nom bull doz dot d_dot sumdot lpi gosp porname id_cou "
                                "id_kod plem_sv prc_dot sts name1");
}

std::vector<SortKey> summary_keys() {
    return {dt.d_dot, dt.klich, dt.oblname, dt.rainame, dt.gospname, dt.bull};
}

void price_summary(Tables& tables, WorkTable& dotr) {
    drop_settled(dotr);
    price_rows(dotr);
    name_categories(tables, dotr);
}

}  // namespace

WorkTable dose_summary(Tables& tables, const WorkTable& sales, bool pljh) {
    std::optional<WorkTable> edition;
    if (pljh) {
        // A row stays when the last of its group is the edition's farm, and the farms of a group share their names.
        QSet<QString> names;
        for (const Row& row : sales) {
            if (row[dt.gosp] == jh_farm) names.insert(place_names(row));
        }
        edition.emplace(sales.name(), sales.structure().columns());
        std::ranges::copy_if(sales.rows, std::back_inserter(edition->rows),
                             [&](const Row& row) { return names.contains(place_names(row)); });
    }
    const WorkTable& rows = edition ? *edition : sales;
    WorkTable dotr = gathered(summary_list(), rows, summary_keys(), {dt.doz});
    if (pljh) std::erase_if(dotr.rows, [](const Row& row) { return row[dt.gosp] != jh_farm; });
    price_summary(tables, dotr);
    return dotr;
}

DoseSummary::DoseSummary() : blank_(summary_list().blank_row()), groups_(summary_list(), summary_keys(), {dt.doz}) {}

void DoseSummary::add(const Row& sale) {
    Row row = blank_;
    row.copy_from(sale);
    groups_.add(std::move(row));
}

WorkTable DoseSummary::result(Tables& tables) && {
    WorkTable dotr = std::move(groups_).result();
    price_summary(tables, dotr);
    return dotr;
}

QString dose_layout(const DoseOptions& options) {
    return options.lnprc ? "DOT_G40" : options.llg1 ? "DOT_G1" : "DOT_G";
}

namespace {

/// `due_by_day`, given the names that each farm nets under; with `only`, for the farms of those names alone.
WorkTable due_under_names(Session& session, DateRange period, const DoseOptions& options,
                          const QHash<Code, QString>& names, std::optional<QString> only = {}) {
    WorkTable sales =
        qualifying_sales(session, period, options, true, net_of_compensated(session, names, std::move(only)));
    std::vector<SortKey> keys{dt.oblname, dt.rainame, dt.gospname, dt.d_dot, dt.klich, dt.nom, dt.bull, dt.dat};
    std::ranges::transform(keys, keys.begin(), descending);
    WorkTable dotrd = gathered(std::move(sales), keys, {dt.doz});
    drop_settled(dotrd);
    price_rows(dotrd);
    return dotrd;
}

}  // namespace

WorkTable due_by_day(Session& session, DateRange period, const DoseOptions& options) {
    std::optional<PlaceIndex> own_places;
    DoseOptions choice = options;
    if (!choice.places) choice.places = &own_places.emplace(session.tables);
    return due_under_names(session, period, choice, names_now(*choice.places));
}

WorkTable edition_due_by_day(Session& session, DateRange period, const DoseOptions& options) {
    std::optional<PlaceIndex> own_places;
    DoseOptions choice = options;
    if (!choice.places) choice.places = &own_places.emplace(session.tables);
    const QHash<Code, QString> names = names_now(*choice.places);
    // The summary keeps a row by its names. Without a place the farm has no sales, and no names: none are empty.
    const QString edition = names.value(Code(QString(jh_farm)));
    choice.farm = [&, own = options.farm](const Row& farm) {
        return !edition.isEmpty() && names.value(farm.code(GOSP.gosp)) == edition && (!own || own(farm));
    };
    return due_under_names(session, period, choice, names, edition);
}

SubsidyRun dot_gd(Session& session, const RunRequest& request, const DoseOptions& options) {
    WorkTable dotrd = due_by_day(session, dose_period(session, request), options);
    cut_to_target(session.dialogs, dotrd, request.lndsum);

    std::optional<WorkTable> dotrb;
    if (options.llx) dotrb = black_list_prices(session, dotrd);
    Report report = claim_report(dose_layout(options), dose_summary(session.tables, dotrd, options.pljh),
                                 request.ptitle, std::move(dotrb));
    return {std::move(dotrd), std::move(report)};
}

Report dot_00(Session& session, const RunRequest& request, bool lnpp) {
    WorkTable dot00 = home_sales(session, {.period = dose_period(session, request),
                                           .farm = [&](const Row& farm) { return !lnpp || farm[GOSP.pp] != 1; },
                                           .bull = std::not_fn(has_category(session.tables)),
                                           .by_farm = false});
    std::erase_if(dot00.rows, [](const Row& row) { return row[dt.doz] == 0; });
    WorkTable dotr =
        gathered(subsidy_list("DOTR", "napr porname klich nom bull dot plem doz gsp typ sumdot lpi pi id_cou "
                                      "id_kod plem_sv intbull por d_dot dot_a prc_dot st_kat name1"),
                 std::move(dot00), {dt.napr, dt.porname, dt.klich, dt.nom, dt.bull}, {dt.doz});
    take_from_bulls(session.tables, dotr, "pi st_kat");
    Report report = titled("DOT_GB", std::move(dotr), request.ptitle);
    report.variables.insert({"subsidised", false});
    return report;
}

}  // namespace kriostor
