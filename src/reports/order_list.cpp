#include "reports/order_list.h"

#include "schema/stock_tables.h"
#include "schema/subsidies_tables.h"

namespace kriostor {
namespace {

/// A number for each part of a list's key, which orders as that part does; 0 for a part that it does not settle.
using Ranks = std::array<int, 8>;

/// What all the orders of one farm, or of one bull, have in common.
struct Shared {
    Row row;  ///< its values of the list's columns
    Ranks ranks{};
};

struct Bull : Shared {
    bool imported = false;
};

struct Sale {
    Row order;
    const Shared* farm;
    const Bull* bull;
};

/// What a group of orders shows of a column.
enum class Fold { any, sum, least, most };

/// A column that each order fills anew.
struct Figure {
    FieldName name;
    Fold fold;
    std::function<Value(const Row& order, const Bull&)> of;
};

std::vector<Figure> figures_of(const Structure& list) {
    const auto field = [](FieldName name) { return [name](const Row& order, const Bull&) { return order[name]; }; };
    std::vector<Figure> figures = {
        {ORD.nord.name, Fold::any, field(ORD.nord.name)},
        {ORD.cena.name, Fold::any, field(ORD.cena.name)},
        {ORD.fas.name, Fold::any, field(ORD.fas.name)},
        {ORD.dat.name, Fold::least, field(ORD.dat.name)},
        {dat1.name, Fold::most, field(ORD.dat.name)},
        {max_dat.name, Fold::most, field(ORD.dat.name)},
        {ORD.sum.name, Fold::sum, field(ORD.sum.name)},
        {ORD.doz.name, Fold::sum, field(ORD.doz.name)},
        {ost.name, Fold::sum, field(ORD.doz.name)},
        {cou.name, Fold::sum, [](const Row&, const Bull&) { return 1; }},
        {doz_imp.name, Fold::sum,
         [](const Row& order, const Bull& bull) { return bull.imported ? order[ORD.doz] : 0; }},
        {doz_oth.name, Fold::sum,
         [](const Row& order, const Bull& bull) { return bull.imported ? 0 : order[ORD.doz]; }},
    };
    std::erase_if(figures, [&](const Figure& figure) { return !list.find(figure.name); });
    return figures;
}

std::map<Code, Bull> listed_bulls(Tables& tables, const OrderList& list, const QString& only_bull) {
    const std::vector<Column> of_bull = {BULL.bull,  BULL.nom, BULL.klich, BULL.klichd,
                                         BULL.kod_e, BULL.dot, D_DOT.name1};
    std::vector<Column> columns = list.columns;
    std::erase_if(columns, [&](const Column& any) { return !std::ranges::count(of_bull, any.name, &Column::name); });
    const Row blank = WorkTable("BULL", columns).blank_row();
    const std::optional<Table> categories = list.subsidised ? std::optional(tables[D_DOT]) : std::nullopt;
    std::map<Code, Bull> bulls;
    for (const Row& card : tables[BULL]) {
        if (!only_bull.isEmpty() && card[BULL.bull] != only_bull) continue;
        const Row category = categories ? categories->find(D_DOT.d_dot, card[BULL.d_dot]) : Row();
        if (categories && (!category || card[BULL.d_dot].isEmpty())) continue;
        bulls.try_emplace(card.code(BULL.bull),
                          Bull{{Row(blank).copy_from(category).copy_from(card)}, card[BULL.kod_e] == 1});
    }
    return bulls;
}

/// Thousands of orders then sort by numbers, and only the few names are ever collated.
void rank(auto& by_code, const std::vector<SortKey>& key) {
    for (std::size_t part = 0; part < key.size(); ++part) {
        std::map<Value, std::vector<Shared*>> by_value;
        for (auto& [code, shared] : by_code) {
            if (shared.row.has(key[part].name)) by_value[shared.row[key[part].name]].push_back(&shared);
        }
        for (int place = 0; const auto& [value, holders] : by_value) {
            for (Shared* shared : holders) shared->ranks.at(part) = place;
            ++place;
        }
    }
}

/// Sales that agree in the key stay in their stored order.
std::vector<std::pair<Ranks, const Sale*>> in_order(const std::vector<Sale>& sales, const std::vector<SortKey>& key) {
    const std::size_t date_part = std::ranges::find(key, ORD.dat.name, &SortKey::name) - key.begin();
    std::vector<std::pair<Ranks, const Sale*>> ordered;
    ordered.reserve(sales.size());
    for (const Sale& sale : sales) {
        Ranks& ranks = ordered.emplace_back(Ranks(), &sale).first;
        std::ranges::transform(sale.farm->ranks, sale.bull->ranks, ranks.begin(), std::plus());
        if (date_part < key.size()) ranks[date_part] = static_cast<int>(sale.order[ORD.dat].toJulianDay());
    }
    std::ranges::sort(ordered);
    return ordered;
}

void fold_into(Row& group, const Sale& sale, const std::vector<Figure>& figures) {
    for (const auto& [name, fold, of] : figures) {
        const Value own = of(sale.order, *sale.bull);
        if (fold == Fold::sum) group.add(name, own.number());
        if ((fold == Fold::least && own < group[name]) || (fold == Fold::most && own > group[name]))
            group.set(name, own);
    }
}

}  // namespace

WorkTable list_orders(Tables& tables, const OrderList& list, const Scope& scope, const QString& only_bull) {
    WorkTable result("SPERZV", list.columns);
    const Hold still = tables.hold_still();
    std::map<Code, Bull> bulls = listed_bulls(tables, list, only_bull);
    std::map<Code, Shared> farms;
    std::vector<Sale> sales;
    scope.for_each(tables, ORD, [&](const Row& order, const Place& place) {
        const auto bull = bulls.find(order.code(ORD.bull));
        if (bull == bulls.end()) return;
        Shared& farm = farms[place.farm.code(GOSP.gosp)];
        if (!farm.row) place.copy_to(farm.row = result.blank_row());
        sales.push_back({order, &farm, &bull->second});
    });
    rank(farms, list.key);
    rank(bulls, list.key);

    const std::vector<Figure> figures = figures_of(result.structure());
    result.rows.reserve(sales.size());
    std::optional<Ranks> above;
    for (const auto& [ranks, sale] : in_order(sales, list.key)) {
        if (std::exchange(above, ranks) == ranks && list.grouped) {
            fold_into(result.rows.back(), *sale, figures);
            continue;
        }
        Row& row = result.rows.emplace_back(sale->farm->row).copy_from(sale->bull->row);
        for (const Figure& figure : figures) row.set(figure.name, figure.of(sale->order, *sale->bull));
    }
    return result;
}

}  // namespace kriostor
