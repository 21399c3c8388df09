#include "vet/vet_sales.h"

#include <numeric>

#include "directories/tree_filter.h"
#include "foundation/charges.h"
#include "schema/directories_tables.h"
#include "schema/vet_tables.h"

namespace kriostor {
namespace {

/// The invoice's figures beside each of its detail rows: the amount of all its lines, its transport and VAT.
constexpr NumberField invoice_razom{"i_razom", 15, 2}, invoice_trans{"i_trans", 15, 2}, invoice_pdv{"i_pdv", 15, 2};

/// Each invoice's transport and VAT, as it was issued, spread over its rows, so that the rows of a point, a farm or a
/// month add up to the invoices it got. Lines that the detail leaves out keep their share out of the rows.
void charge_rows(WorkTable& detail) {
    QHash<QString, std::vector<Row*>> rows_of;
    std::vector<QString> invoices;
    for (Row& row : detail) {
        std::vector<Row*>& rows = rows_of[row[NAKLV.naklv]];
        if (rows.empty()) invoices.push_back(row[NAKLV.naklv]);
        rows.push_back(&row);
    }
    for (const QString& invoice : invoices) {
        const std::vector<Row*>& rows = rows_of[invoice];
        const Row& head = *rows.front();
        std::vector<Decimal> amounts;
        for (const Row* row : rows) amounts.push_back((*row)[NAKLD.vsum]);
        const Decimal left_out = head[invoice_razom] - std::accumulate(amounts.begin(), amounts.end(), Decimal());
        if (left_out != 0) amounts.push_back(left_out);
        const std::vector<Charges> charges =
            spread({head[invoice_razom], head[invoice_trans], 0, head[invoice_pdv]}, amounts);
        for (size_t line = 0; line < rows.size(); ++line) {
            rows[line]->set(NAKLV.trans, charges[line].trans).set(NAKLV.pdv, charges[line].pdv);
            rows[line]->set(NAKLV.sum, charges[line].sum());
        }
    }
}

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

/// Rows keyed by the values of some columns.
using Groups = std::map<std::vector<Value>, Row, KeyOrder>;

std::vector<Value> key_of(const Row& row, const std::vector<FieldName>& columns) {
    std::vector<Value> key;
    key.reserve(columns.size());
    for (const FieldName column : columns) key.push_back(row[column]);
    return key;
}

/// ZVET0: a row for each report row and invoice, with the invoice's own figures. A line whose good is unknown
/// counts in its invoice's amount alone, and a row whose quantity and amount are both nought is left out.
WorkTable charged_detail(Session& session, const VetSalesVariant& variant, const Scope& scope) {
    Tables& tables = session.tables;
    QHash<QString, Row> goods;
    for (const Row& good : tables[MAT]) {
        if (!goods.contains(good[MAT.mat])) goods.insert(good[MAT.mat], good);
    }
    QHash<QString, std::vector<Row>> lines_of;
    for (const Row& line : tables[NAKLD]) lines_of[line[NAKLD.naklv]].push_back(line);

    std::vector<Column> columns = named_columns();
    std::ranges::copy(std::vector<Column>{NAKLV.naklv, summed_column(NAKLD.kol.name), summed_column(NAKLD.vsum.name),
                                          invoice_razom, invoice_trans, invoice_pdv},
                      std::back_inserter(columns));
    const WorkTable shape("ZVET0", columns);
    std::vector<FieldName> grouping = names_of(variant.dimensions);
    grouping.push_back(NAKLV.naklv.name);
    std::ranges::copy(names_of(variant.finer_detail), std::back_inserter(grouping));

    Groups groups;
    scope.for_each(tables, NAKLV, [&](const Row& invoice, const Place& place) {
        const auto lines = lines_of.constFind(invoice[NAKLV.naklv]);
        if (lines == lines_of.cend()) return;
        Decimal amount;
        for (const Row& line : *lines) amount += line[NAKLD.vsum];
        const QDate day = invoice[NAKLV.dat];
        Row named = shape.blank_row();
        named.set(COUNTRY.countrynam, place.country[COUNTRY.countrynam])
            .set(OBL.oblname, place.region[OBL.oblname])
            .set(RAI.rainame, place.district[RAI.rainame])
            .set(GOSP.gospname, place.farm[GOSP.gospname])
            .set(PKT.pktname, place.point[PKT.pktname])
            .set(year_column, day.year())
            .set(month_column, day.month())
            .set(NAKLV.naklv, invoice[NAKLV.naklv])
            .set(NAKLV.no_trans, invoice[NAKLV.no_trans])
            .set(invoice_razom, amount)
            .set(invoice_trans, invoice[NAKLV.trans])
            .set(invoice_pdv, invoice[NAKLV.pdv]);
        for (const Row& line : *lines) {
            const auto good = goods.constFind(line[NAKLD.mat]);
            if (good == goods.cend()) continue;
            named.set(MAT.kod, (*good)[MAT.kod])
                .set(MAT.matname, (*good)[MAT.matname])
                .set(MAT.sht, (*good)[MAT.sht])
                .set(MAT.mat, (*good)[MAT.mat]);
            Row& group = groups.try_emplace(key_of(named, grouping), named).first->second;
            group.add(NAKLD.kol.name, line[NAKLD.kol]).add(NAKLD.vsum.name, line[NAKLD.vsum]);
        }
    });

    WorkTable detail = shape;
    for (auto& [key, row] : groups) {
        if (row[NAKLD.kol] != 0 || row[NAKLD.vsum] != 0) detail.rows.push_back(std::move(row));
    }
    for (const NumberField& column : {NAKLV.trans, NAKLV.pdv, NAKLV.sum}) detail.add_column(column);
    charge_rows(detail);
    return detail;
}

/// ZVET: the detail summed by the variant's dimensions, in their order. What a row does not stand for is taken
/// from the first of its detail rows.
WorkTable summed(const VetSalesVariant& variant, const WorkTable& detail) {
    std::vector<Column> columns = named_columns();
    for (const char* sum : sums) columns.push_back(summed_column(sum));
    const WorkTable shape("ZVET", columns);
    const std::vector<FieldName> grouping = names_of(variant.dimensions);
    Groups groups;
    for (const Row& row : detail) {
        auto [group, is_new] = groups.try_emplace(key_of(row, grouping));
        if (is_new) {
            group->second = shape.blank_row();
            for (const Column& column : named_columns()) group->second.set(column.name, row[column.name]);
        }
        for (const char* sum : sums) group->second.add(sum, row[sum].number());
    }
    WorkTable zvet = shape;
    for (auto& [key, row] : groups) zvet.rows.push_back(std::move(row));
    return zvet;
}

}  // namespace

Report vet_sales_report(Session& session, const VetSalesVariant& variant, DateRange period, Sector sector) {
    const Scope scope{.period = period, .sector = sector};
    const Hold still = session.tables.hold_still();
    WorkTable zvet = summed(variant, charged_detail(session, variant, scope));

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
