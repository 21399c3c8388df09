#include "vet/vet_sales.h"

#include <numeric>

#include "directories/tree_filter.h"
#include "foundation/charges.h"
#include "schema/directories_tables.h"
#include "schema/vet_tables.h"

namespace kriostor {
namespace {

/// A sum of many values, as a query gives it: a number of no fixed scale.
Column summed_column(FieldName name) {
    return {name, FieldType::number, 20, Column::any_scale};
}

const NumberField year_column{"rik", 20, Column::any_scale}, month_column{"mis", 20, Column::any_scale};

/// What a row names, in the order of ZVET's columns: the place, the month, the good and the invoice's way.
std::vector<Column> named_columns() {
    return {COUNTRY.countrynam, OBL.oblname, RAI.rainame, GOSP.gospname, PKT.pktname, year_column,
            month_column,       MAT.kod,     MAT.matname, MAT.sht,       MAT.mat,     NAKLV.no_trans};
}

/// What ZVET's rows sum.
constexpr std::array<const char*, 5> sums{"kol", "vsum", "trans", "pdv", "sum"};

std::vector<FieldName> names_of(const char* list) {
    std::vector<FieldName> names;
    for (const QString& name : QString(list).split(", ", Qt::SkipEmptyParts)) names.emplace_back(name);
    return names;
}

/// Keys in the order that their values sort in. Most keys share their first values, whose equality is cheaper to
/// see than their order.
struct KeyOrder {
    bool operator()(const std::vector<Value>& a, const std::vector<Value>& b) const {
        for (size_t place = 0; place < a.size(); ++place) {
            if (a[place] != b[place]) return a[place] < b[place];
        }
        return false;
    }
};

std::vector<Value> key_of(const Row& row, const std::vector<FieldName>& columns) {
    std::vector<Value> key;
    key.reserve(columns.size());
    for (const FieldName column : columns) key.push_back(row[column]);
    return key;
}

/// What one invoice sold under one key of the detail: the report's dimensions, the invoice and the finer detail.
struct Detail {
    Row named;  ///< of ZVET, with the named columns alone
    Decimal kol;
    Decimal vsum;
};

/// A row of ZVET as it is summed. What it does not stand for is taken from the first of its details in their order.
struct Summed {
    std::vector<Value> first;  ///< that detail's key
    Row named;
    Decimal kol, vsum, trans, pdv, sum;
};

/// ZVET: the invoices' lines summed by the variant's dimensions, in their order, in one pass. Each invoice's
/// transport and VAT, as it was issued, are spread over its details in their order, so that the rows of a point, a
/// farm or a month add up to the invoices it got; lines that the detail leaves out keep their share out of the
/// rows. A line whose good is unknown counts in its invoice's amount alone, and a detail whose quantity and amount
/// are both nought is left out.
WorkTable summed(Session& session, const VetSalesVariant& variant, const Scope& scope) {
    Tables& tables = session.tables;
    QHash<QString, Row> goods;
    for (const Row& good : tables[MAT]) {
        if (!goods.contains(good[MAT.mat])) goods.insert(good[MAT.mat], good);
    }
    QHash<Code, std::vector<Row>> lines_of;
    for (const Row& line : tables[NAKLD]) lines_of[line.code(NAKLD.naklv)].push_back(line);

    std::vector<Column> columns = named_columns();
    for (const char* sum : sums) columns.push_back(summed_column(sum));
    WorkTable zvet("ZVET", columns);
    const std::vector<FieldName> dimensions = names_of(variant.dimensions);
    std::vector<FieldName> grouping = dimensions;
    grouping.push_back(NAKLV.naklv.name);
    std::ranges::copy(names_of(variant.finer_detail), std::back_inserter(grouping));
    // The invoice's key is not a column of ZVET: it stands in the detail's key alone.
    const auto invoice_part = std::ranges::find(grouping, NAKLV.naklv.name) - grouping.begin();
    const auto key_of_detail = [&](const Row& named, const QString& invoice) {
        std::vector<Value> key;
        key.reserve(grouping.size());
        for (std::size_t part = 0; part < grouping.size(); ++part) {
            key.push_back(std::cmp_equal(part, invoice_part) ? Value(invoice) : named[grouping[part]]);
        }
        return key;
    };

    std::map<std::vector<Value>, Summed, KeyOrder> groups;
    scope.for_each(tables, NAKLV, [&](const Row& invoice, const Place& place) {
        const auto lines = lines_of.constFind(invoice.code(NAKLV.naklv));
        if (lines == lines_of.cend()) return;
        Decimal amount;
        for (const Row& line : *lines) amount += line[NAKLD.vsum];
        const QDate day = invoice[NAKLV.dat];
        const QString key = invoice[NAKLV.naklv];
        Row named = zvet.blank_row();
        named.set(COUNTRY.countrynam, place.country[COUNTRY.countrynam])
            .set(OBL.oblname, place.region[OBL.oblname])
            .set(RAI.rainame, place.district[RAI.rainame])
            .set(GOSP.gospname, place.farm[GOSP.gospname])
            .set(PKT.pktname, place.point[PKT.pktname])
            .set(year_column, day.year())
            .set(month_column, day.month())
            .set(NAKLV.no_trans, invoice[NAKLV.no_trans]);
        std::map<std::vector<Value>, Detail, KeyOrder> details;
        for (const Row& line : *lines) {
            const auto good = goods.constFind(line[NAKLD.mat]);
            if (good == goods.cend()) continue;
            named.set(MAT.kod, (*good)[MAT.kod])
                .set(MAT.matname, (*good)[MAT.matname])
                .set(MAT.sht, (*good)[MAT.sht])
                .set(MAT.mat, (*good)[MAT.mat]);
            Detail& detail = details.try_emplace(key_of_detail(named, key), Detail{named}).first->second;
            detail.kol += line[NAKLD.kol];
            detail.vsum += line[NAKLD.vsum];
        }
        std::erase_if(details, [](const auto& detail) { return detail.second.kol == 0 && detail.second.vsum == 0; });
        if (details.empty()) return;

        std::vector<Decimal> amounts;
        for (const auto& [ignored, detail] : details) amounts.push_back(detail.vsum);
        const Decimal left_out = amount - std::accumulate(amounts.begin(), amounts.end(), Decimal());
        if (left_out != 0) amounts.push_back(left_out);
        const std::vector<Charges> charges = spread({amount, invoice[NAKLV.trans], 0, invoice[NAKLV.pdv]}, amounts);
        auto charged = charges.begin();
        for (auto& [its_key, detail] : details) {
            const auto [at, is_new] = groups.try_emplace(key_of(detail.named, dimensions));
            Summed& group = at->second;
            if (is_new || KeyOrder()(its_key, group.first)) {
                group.first = its_key;
                group.named = std::move(detail.named);
            }
            group.kol += detail.kol;
            group.vsum += detail.vsum;
            // Rounded as a charge of the invoice is stored.
            group.trans += charged->trans.rounded(2);
            group.pdv += charged->pdv.rounded(2);
            group.sum += charged->sum().rounded(2);
            ++charged;
        }
    });

    zvet.rows.reserve(groups.size());
    for (auto& [key, group] : groups) {
        group.named.set("kol", group.kol).set("vsum", group.vsum).set("trans", group.trans);
        zvet.rows.push_back(std::move(group.named.set("pdv", group.pdv).set("sum", group.sum)));
    }
    return zvet;
}

}  // namespace

Report vet_sales_report(Session& session, const VetSalesVariant& variant, DateRange period, Sector sector) {
    const Scope scope{.period = period, .sector = sector};
    const Hold still = session.tables.hold_still();
    WorkTable zvet = summed(session, variant, scope);

    const bool plcountry = std::ranges::any_of(
        zvet, [&](const Row& row) { return row[COUNTRY.countrynam] != zvet.rows.front()[COUNTRY.countrynam]; });
    return {QString(variant.name).toUpper(),
            std::move(zvet),
            {{"pctitle", vib_dt_period(period).pctitle},
             {"pcgspn", sector.pcGSPN(session.settings.psname)},
             {"plcountry", plcountry},
             {"pl2years", period.from.year() != period.last_day().year()}}};
}

}  // namespace kriostor
