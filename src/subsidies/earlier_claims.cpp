#include "subsidies/earlier_claims.h"

#include <array>
#include <unordered_map>

#include "directories/tree_filter.h"
#include "foundation/texts.h"
#include "platform/text/strings.h"
#include "reports/request.h"
#include "schema/technicians_tables.h"
#include "subsidies/fitting.h"
#include "subsidies/head_subsidy.h"
#include "subsidies/portions.h"

namespace kriostor {
namespace {

constexpr auto& dt = DT_PORTION;
constexpr auto& dp = DP_PORTION;
constexpr auto jh_point = "2086";

/// QHash's hash of a text is slower than a look-up needs.
struct TextHash {
    size_t operator()(const QString& text) const {
        return std::hash<std::u16string_view>()({reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size())});
    }
};

template <class Numbers>
struct KeyHash {
    size_t operator()(const Numbers& numbers) const { return qHashRange(numbers.begin(), numbers.end()); }
};

/// The sales less the compensated doses of their farm and bull, whatever the day of either. A portion names its farm
/// and bull as they are now.
WorkTable net_of_whole_portions(Session& session, WorkTable sales, const SortKey& bull_key, const PlaceIndex& places) {
    const QHash<Code, Row> bulls = rows_by_code(session.tables[BULL], BULL.bull);
    const std::array<FieldName, 5> keys{dt.oblname.name, dt.rainame.name, dt.gospname.name, dt.klich.name,
                                        bull_key.name};
    const auto text = [](const Row& row, FieldName name) { return row.has(name) ? row[name].text() : QString(); };
    // A key is its texts, each as the number of its first appearance: the rows are many, and their farms and bulls,
    // whose names the keys mostly are, few, so each farm's and bull's names are numbered once.
    std::unordered_map<QString, int, TextHash> numbers;
    const auto number_of = [&](const QString& text) {
        return numbers.try_emplace(text, static_cast<int>(numbers.size())).first->second;
    };
    using Key = std::array<int, keys.size()>;
    std::unordered_map<const Place*, std::array<int, 3>> place_names;
    std::unordered_map<quint64, std::array<int, 2>> bull_names;
    // The compensated doses by those keys, each with the last of its rows. A portion's rows are many, so they are
    // summed here and each sum is taken off one sale of its keys; the gathering below adds up the rest.
    struct Paid {
        int doz = 0;
        Row last;
        Row bull;
        const Place* place = nullptr;
    };
    std::unordered_map<Key, Paid, KeyHash<Key>> paid;
    Portions(session, per_dose).for_each_compensated({}, [&](const Row& row) {
        const Code code = row.code(dt.bull);
        const Row bull = bulls.value(code);
        const Place* place = row.has(dt.gosp) ? places.of_farm(row.code(dt.gosp)) : nullptr;
        const std::array<int, 3>* of_place = nullptr;
        if (place) {
            const auto [names, is_new] = place_names.try_emplace(place);
            if (is_new) {
                names->second = {number_of(place->region[OBL.oblname]), number_of(place->district[RAI.rainame]),
                                 number_of(place->farm[GOSP.gospname])};
            }
            of_place = &names->second;
        }
        const std::array<int, 2>* of_bull = nullptr;
        if (bull) {
            const auto [names, is_new] = bull_names.try_emplace(code.bits());
            if (is_new) names->second = {number_of(bull[dt.klich.name].text()), number_of(bull[dt.nom.name].text())};
            of_bull = &names->second;
        }
        Key key;
        for (size_t at = 0; at < keys.size(); ++at) {
            const FieldName name = keys[at];
            key[at] = of_place && name == dt.oblname.name    ? (*of_place)[0]
                      : of_place && name == dt.rainame.name  ? (*of_place)[1]
                      : of_place && name == dt.gospname.name ? (*of_place)[2]
                      : of_bull && name == dt.klich.name     ? (*of_bull)[0]
                      : of_bull && name == dt.nom.name       ? (*of_bull)[1]
                                                             : number_of(text(row, name));
        }
        Paid& sum = paid[key];
        sum.doz += row[dt.doz];
        sum.last = row;
        sum.bull = bull;
        sum.place = place;
    });
    for (Row& sale : sales) {
        Key key;
        bool is_known = true;
        for (size_t at = 0; at < keys.size() && is_known; ++at) {
            const auto number = numbers.find(text(sale, keys[at]));
            is_known = number != numbers.end();
            if (is_known) key[at] = number->second;
        }
        if (!is_known) continue;
        if (const auto sum = paid.find(key); sum != paid.end()) {
            sale.add(dt.doz, -sum->second.doz);
            paid.erase(sum);
        }
    }
    for (const auto& [key, sum] : paid) {
        // More paid back than was paid: such a sum stays even where nothing was sold, as the row of its portion.
        if (sum.doz >= 0) continue;
        Row& row = sales.rows.emplace_back(sales.blank_row().copy_from(sum.last));
        if (sum.bull) {
            for (const TextField& field : {dt.klich, dt.nom, dt.d_dot}) row.set(field, sum.bull[field]);
        }
        if (sum.place) name_place(row, *sum.place);
        row.set(dt.doz, -sum.doz);
    }
    sales.rename(per_dose.portion.name);
    WorkTable all = gathered(std::move(sales), {dt.oblname, dt.rainame, dt.gospname, dt.klich, bull_key}, {dt.doz});
    drop_settled(all);
    return all;
}

/// Gives each row its class as `r_dot`, and as the category that the layouts group by.
void classify(Tables& tables, WorkTable& rows, std::vector<int> holstein_breeds) {
    const SubsidyClasses classes(tables, std::move(holstein_breeds));
    rows.add_columns({R_DOT.r_dot, R_DOT.name1});
    for (Row& row : rows) {
        const int r_dot = classes.of(row, row[dt.napr]);
        row.set(R_DOT.r_dot, r_dot)
            .set(dt.d_dot, right_aligned(r_dot, dt.d_dot.width))
            .set(R_DOT.name1, classes.name(r_dot));
    }
}

WorkTable classified_sales(Session& session, SalesChoice choice, const std::vector<SortKey>& keys) {
    choice.rated = true;
    // Only what the lists print and the classes rest on: the year's sales of a whole tree are many.
    choice.columns = subsidy_list("DOTRD", "oblname rainame gospname d_dot klich nom bull doz dot sumdot napr lpi "
                                           "intbull por porname id_cou id_kod plem_sv prc_dot sts")
                         .structure()
                         .columns();
    WorkTable dotr = gathered(home_sales(session, choice), keys, {dt.doz});
    price_subsidised(dotr);
    classify(session.tables, dotr, {1, 2});
    dotr.sort({R_DOT.r_dot, dt.klich});
    return dotr;
}

/// Scales the doses of a direction to `heads`; its largest row takes what rounding leaves over.
void spread_heads(WorkTable& rows, int napr, Decimal heads) {
    std::vector<Row*> own;
    Decimal doses;
    for (Row& row : rows) {
        if (row[dp.napr] != napr) continue;
        own.push_back(&row);
        doses += row[dp.doz];
    }
    if (doses == 0) return;
    Decimal left = heads;
    for (Row* row : own) left -= row->set(dp.doz, (*row)[dp.doz] * heads / doses)[dp.doz];
    std::ranges::max(own, {}, [](const Row* row) { return (*row)[dp.doz]; })->add(dp.doz, left);
}

}  // namespace

std::pair<Report, Report> jh(Session& session) {
    WorkTable months =
        subsidy_list("JH", "oblname rainame gospname gosp klich nom bull doz dot d_dot sumdot porname sts mis");
    months.add_column(NumberField("cina", 11, 2));
    months.add_column(NumberField("sum", 15, 2));
    // Each month is a run of its own; what is due on a day does not depend on the run, so the year is worked out once
    // and parted by month.
    WorkTable year = edition_due_by_day(session, DateRange::year(session.nyear), {.lnpp = true});
    std::vector<WorkTable> by_month(12, WorkTable(year.name(), year.structure().columns()));
    for (Row& row : year) by_month[row[dt.dat].month() - 1].rows.push_back(std::move(row));
    for (int mis = 1; mis <= 12; ++mis) {
        for (const Row& row : dose_summary(session.tables, std::move(by_month[mis - 1]), true))
            months.append_copy(row).set(dt.sts, p00(mis, 2)).set("mis", mis);
    }
    price_by_first_order(session, months, jh_point);

    WorkTable bulls = months;
    bulls.rename("JH1");
    bulls.sort({dt.klich, dt.nom});
    const QString ptitle = QString("за %1 рік").arg(session.nyear);
    return {titled("JH", std::move(months), ptitle), titled("JH1", std::move(bulls), ptitle)};
}

Report dot_gm(Session& session, const RunRequest& request, const DoseOptions& options) {
    const PlaceIndex places(session.tables);
    DoseOptions choice = options;
    choice.places = &places;
    WorkTable rows = net_of_whole_portions(
        session, qualifying_sales(session, dose_period(session, request), choice, false), dt.bull, places);
    price_rows(rows);
    rows.sort({dt.d_dot, dt.klich});
    scale_to_target(session.dialogs, rows, dt.doz, dt.doz1, request.lndsum);
    return claim_report(dose_layout(options), dose_summary(session.tables, std::move(rows), options.pljh),
                        request.ptitle);
}

Report dot_gmo(Session& session, const RunRequest& request, bool lnpp) {
    const PlaceIndex places(session.tables);
    WorkTable sales = home_sales(session, {.period = dose_period(session, request),
                                           .farm = [&](const Row& farm) { return !lnpp || farm[GOSP.pp] != 1; },
                                           .bull = [](const Row& bull) { return !is_blank(bull[BULL.plem_sv]); },
                                           .rated = true,
                                           .places = &places,
                                           .keep = is_subsidised});
    price_rows(sales);
    WorkTable dotr = net_of_whole_portions(session, std::move(sales), dt.nom, places);
    classify(session.tables, dotr, {1, 2, 12});
    dotr.sort({dt.gsp, R_DOT.r_dot, dt.klich});

    const RateOf rate_of = [](const Row& row) { return row[dt.plem] ? row[dt.dot] * 0.75_d : row[dt.dot]; };
    for (Row& row : dotr) row.set(dt.sumdot, row[dt.doz] * rate_of(row));
    scale_to_target(session.dialogs, dotr, dt.doz, dt.doz1, request.lndsum, rate_of);
    return claim_report("DOT_GO", std::move(dotr), request.ptitle);
}

Report dot_g(Session& session, const Period& period) {
    return claim_report("DOT_G",
                        classified_sales(session, {period.range}, {dt.oblname, dt.rainame, dt.gospname, dt.klich}),
                        period.pctitle);
}

Report dot_per_bull(Session& session, const Period& period) {
    return titled("DOT", classified_sales(session, {.period = period.range, .by_farm = false}, {dt.klich}),
                  period.pctitle);
}

Report dot_ps(Session& session, DateRange period) {
    if (period.from.year() > session.nyear + 1) throw Error("Невірно введений рік!");
    const Scope scope{.period = period, .sector = {Sector::private_sector}};
    const QString sql = "SELECT napr, oblname, rainame, gospname, pktname, sum(doz) AS doz" + order_join(scope) +
                        "JOIN POR ON POR.por = BULL.por GROUP BY napr, oblname, rainame, pktname, PKT.pkt";
    WorkTable dotr = reshaped("DOTR", DP_PORTION.definition.columns(), scope.query(session.tables, sql).run());
    dotr.sort({dp.napr, dp.oblname, dp.rainame, dp.pktname});

    Decimal heads;
    for (const Row& report : session.tables[TSO]) {
        if (period.contains(report[TSO.kdat])) heads += report[TSO.gol1];
    }
    const Decimal beef = (heads * 0.33_d).rounded();
    spread_heads(dotr, 2, beef);
    spread_heads(dotr, 1, heads - beef);
    for (Row& row : dotr) {
        row.set(dp.dot, row[dp.napr] == 1 ? 18.5_d : 16.5_d)
            .set(dp.gol, row[dp.doz])
            .set(dp.typ, cow_typ(row[dp.napr]));
    }
    price_rows(dotr);
    return titled("DOT_PS", std::move(dotr), "за січень-червень 2004р.");
}

}  // namespace kriostor
