#include "subsidies/dose_sales.h"

#include "directories/tree_filter.h"
#include "platform/text/collation.h"
#include "schema/sales_tables.h"
#include "schema/stock_tables.h"
#include "subsidies/lists.h"

namespace kriostor {
namespace {

/// A farm, a bull, and a day or a month.
using SaleKey = std::pair<std::pair<Code, Code>, qint64>;

bool passes(const RowTest& test, const Row& row) {
    return !test || test(row);
}

/// Sets a column that the sales may have been made without.
void set_held(Row& row, FieldName name, const Value& value) {
    if (row.has(name)) row.set(name, value);
}

/// For each chosen bull, a row of `sales` that holds all that depends on the bull alone.
QHash<Code, Row> bull_rows(Tables& tables, const WorkTable& sales, const SalesChoice& choice) {
    const Table breeds = tables[POR];
    QHash<Code, Row> rows;
    QHash<QString, int> namesakes;
    for (const Row& bull : tables[BULL]) {
        const Row breed = breeds.find(POR.por, bull[BULL.por]);
        if (!breed || !passes(choice.bull, bull)) continue;
        Row row = sales.blank_row().copy_from(breed).copy_from(bull);
        set_held(row, DT_PORTION.lpi, breeding_index(bull));
        set_held(row, DT_PORTION.typ, sire_typ);
        rows.insert(bull.code(BULL.bull), row);
        ++namesakes[row[DT_PORTION.klich]];
    }
    if (choice.rated) {
        rows.removeIf([&](const auto& bull) {
            return bull.value()[DT_PORTION.dot] == 0 && namesakes.value(bull.value()[DT_PORTION.klich]) == 1;
        });
    }
    return rows;
}

/// What a sale takes from its farm.
FieldValues sale_fields(const Place& place) {
    FieldValues fields{{OBL.oblname, place.region[OBL.oblname]},
                       {RAI.rainame, place.district[RAI.rainame]},
                       {GOSP.gospname, place.farm[GOSP.gospname]}};
    for (const FieldName name : {GOSP.gosp.name, GOSP.plem.name, GOSP.sts.name})
        fields.emplace_back(name, place.farm[name]);
    return fields;
}

/// Numbered papers by their holder, for finding the one in force on a day.
class DatedPapers {
public:
    struct Paper {
        QDate dat;
        QString number;
    };
    using Holder = std::pair<Code, Code>;

    void add(Holder holder, Paper paper) {
        if (paper.dat.isValid()) papers_[holder].push_back(std::move(paper));
    }
    /// Of several of one date, the last by number. Null when there is none.
    const Paper* in_force(Holder holder, QDate day) const {
        const auto held = papers_.constFind(holder);
        if (held == papers_.constEnd()) return nullptr;
        const Paper* latest = nullptr;
        for (const Paper& paper : *held) {
            if (paper.dat > day || (latest && paper.dat < latest->dat)) continue;
            if (!latest || paper.dat > latest->dat || collate(paper.number, latest->number) >= 0) latest = &paper;
        }
        return latest;
    }

private:
    QHash<Holder, std::vector<Paper>> papers_;
};

}  // namespace

WorkTable home_sales(Session& session, const SalesChoice& choice) {
    Tables& tables = session.tables;
    WorkTable sales("DOTRD", choice.columns.empty() ? DT_PORTION.definition.columns() : choice.columns);
    const QHash<Code, Row> bulls = bull_rows(tables, sales, choice);
    std::optional<PlaceIndex> own_places;
    const PlaceIndex& places = choice.places ? *choice.places : own_places.emplace(tables);
    QHash<Code, const Place*> points;
    for (const auto& [pkt, place] : places.points().asKeyValueRange()) {
        if (place.country[COUNTRY.countrynam].toUpper().contains(QString("УКРА")) &&
            place.farm[GOSP.gosp] != session.settings.pcpgosp && passes(choice.farm, place.farm)) {
            points.insert(pkt, &place);
        }
    }
    // A sale is first its keys and doses alone: its row, with the bull's and the farm's many columns, is made only
    // once the orders are summed, and only for a sale that is kept.
    struct Summed {
        const Row* bull;
        const Place* point;
        QDate dat;
        Decimal doz;
    };
    QHash<SaleKey, int> positions;
    std::vector<Summed> summed;
    // One look at the orders, which are not kept for it: what the run holds is its own sales.
    tables.pass(ORD, [&](const Row& order) {
        const QDate dat = order[ORD.dat];
        if (!choice.period.contains(dat)) return true;
        const auto bull = bulls.constFind(order.code(ORD.bull));
        const auto place = points.constFind(order.code(ORD.pkt));
        if (bull == bulls.constEnd() || place == points.constEnd() || !passes(choice.order, order)) return true;

        const Place& point = **place;
        const Code farm = choice.by_farm ? point.farm.code(GOSP.gosp) : Code();
        const SaleKey key{{farm, bull.key()}, choice.by_day ? dat.toJulianDay() : 0};
        auto at = positions.constFind(key);
        if (at == positions.constEnd()) {
            at = positions.insert(key, static_cast<int>(summed.size()));
            summed.push_back({&*bull, &point, dat, {}});
        }
        summed[*at].doz += order[ORD.doz];
        return true;
    });
    positions = {};

    QHash<Code, FieldValues> farms;  // read once for all of a farm's sales
    for (const Summed& one : summed) {
        const Code gosp = one.point->farm.code(GOSP.gosp);
        auto fields = farms.constFind(gosp);
        if (fields == farms.constEnd()) fields = farms.insert(gosp, sale_fields(*one.point));
        Row sale = *one.bull;
        for (const auto& [name, value] : *fields) set_held(sale, name, value);
        if (choice.by_day) set_held(sale, DT_PORTION.dat, one.dat);
        sale.set(DT_PORTION.doz, one.doz);
        if (!choice.keep || choice.keep(sale)) sales.rows.push_back(std::move(sale));
    }
    return sales;
}

RowTest has_category(Tables& tables) {
    return [categories = tables[D_DOT]](const Row& bull) {
        return static_cast<bool>(categories.find(D_DOT.d_dot, bull[BULL.d_dot]));
    };
}

void name_place(Row& row, const Place& place) {
    row.set(OBL.oblname, place.region[OBL.oblname]).set(RAI.rainame, place.district[RAI.rainame]);
    row.set(GOSP.gospname, place.farm[GOSP.gospname]);
}

void refresh_place_names(Tables& tables, WorkTable& paid) {
    const PlaceIndex places(tables);
    for (Row& row : paid) {
        if (const Place* place = places.of_farm(row.code(GOSP.gosp))) name_place(row, *place);
    }
}

AttachPapers papers_of_sales(Tables& tables) {
    DatedPapers contracts;
    for (const Row& dog : tables[DOG]) contracts.add({dog.code(DOG.gosp), {}}, {dog[DOG.dat], dog[DOG.dog_nom]});
    DatedPapers certificates;
    for (const Row& svid : tables[SVID_P]) {
        certificates.add({svid.code(SVID_P.gosp), svid.code(SVID_P.bull)}, {svid[SVID_P.dat], svid[SVID_P.plem_sv]});
    }
    // The first of a farm's certificates of a day is the one.
    QHash<std::pair<Code, QDate>, QString> veterinary;
    for (const Row& svid : tables[SVID_V]) {
        const std::pair key(svid.code(SVID_V.gosp), svid[SVID_V.dat]);
        if (!veterinary.contains(key)) veterinary.insert(key, svid[SVID_V.vet_sv]);
    }

    return [contracts = std::move(contracts), certificates = std::move(certificates),
            veterinary = std::move(veterinary)](Row& sale) {
        const Code farm = sale.code(DT_PORTION.gosp);
        const QDate dat = sale[DT_PORTION.dat];
        if (const auto* contract = contracts.in_force({farm, {}}, dat)) {
            sale.set(DT_PORTION.dog_dat, contract->dat).set(DT_PORTION.dog_nom, contract->number);
        }
        if (const auto* certificate = certificates.in_force({farm, sale.code(DT_PORTION.bull)}, dat)) {
            sale.set(DT_PORTION.plem_sv, certificate->number);
        }
        if (const auto vet = veterinary.constFind({farm, dat}); vet != veterinary.cend())
            sale.set(DT_PORTION.vet_sv, *vet);
    };
}

void attach_papers(Tables& tables, WorkTable& sales) {
    const AttachPapers attach = papers_of_sales(tables);
    for (Row& sale : sales) attach(sale);
}

void price_by_first_order(Session& session, WorkTable& rows, const QString& pkt) {
    Tables& tables = session.tables;
    QHash<Code, Code> farm_of_point{{Code(pkt), Code()}};
    if (pkt.isEmpty()) {
        for (const Row& point : tables[PKT]) farm_of_point.insert(point.code(PKT.pkt), point.code(PKT.gosp));
    }
    QHash<SaleKey, Decimal> prices;
    for (const Row& order : tables[ORD]) {
        const auto farm = farm_of_point.constFind(order.code(ORD.pkt));
        if (farm == farm_of_point.constEnd()) continue;
        const SaleKey key{{*farm, order.code(ORD.bull)}, order[ORD.dat].month()};
        // The price of a dose as the farm paid it, less the order's discount and with VAT. The order's amount
        // carries its share of the invoice's rounding, so its quotient by the doses need not be the price.
        if (!prices.contains(key)) {
            const Decimal price = order[ORD.cena] * (100 - order[ORD.znpr_o]) / 100;
            prices.insert(key, order[ORD.doz] == 0 ? 0 : price * (100 + session.settings.ppr_pdv) / 100);
        }
    }
    for (Row& row : rows) {
        const Code farm = pkt.isEmpty() ? row.code(GOSP.gosp) : Code();
        row.set("cina", prices.value({{farm, row.code(BULL.bull)}, row["mis"].whole()}));
        row.set("sum", row["cina"].number() * row[DT_PORTION.doz]);
    }
}

}  // namespace kriostor
