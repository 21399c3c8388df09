#include "reports/order_list.h"

#include <numeric>
#include <unordered_map>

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
    quint32 number = 0;  ///< among the farms of the list, or its bulls
};

struct Bull : Shared {
    bool imported = false;
};

struct CodeHash {
    size_t operator()(Code code) const { return qHash(code); }
};
/// Its values stay where they are.
template <class Holder>
using ByCode = std::unordered_map<Code, Holder, CodeHash>;

/// An order that is listed, by its record: a year's orders at once take a lot of memory as rows.
struct Sale {
    const Shared* farm;
    const Bull* bull;
    /// Its place in the list: the rank of its farm and bull in the parts of the key before the date, and the date;
    /// then their rank in the whole key but the date, and the record number.
    quint64 major;
    quint64 minor;

    int recno() const { return static_cast<int>(minor & 0xffffffff); }
    /// Sales that agree in these make one row of a grouped list.
    std::pair<quint64, quint64> group() const { return {major, minor >> 32}; }
};

/// The farms and bulls of a list, where its computed columns read them.
struct Listed {
    ByCode<Bull> bulls;
    ByCode<Shared> farms;
    /// By their numbers: a list of single orders has a line for nearly every order, and each line has only those.
    std::vector<const Shared*> farm_at;
    std::vector<const Bull*> bull_at;
    std::vector<std::pair<quint32, quint32>> of_line;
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

ByCode<Bull> listed_bulls(Tables& tables, const OrderList& list, const QString& only_bull) {
    const std::vector<Column> of_bull = {BULL.bull,  BULL.nom, BULL.klich, BULL.klichd,
                                         BULL.kod_e, BULL.dot, D_DOT.name1};
    std::vector<Column> columns = list.columns;
    std::erase_if(columns, [&](const Column& any) { return !std::ranges::count(of_bull, any.name, &Column::name); });
    const Row blank = WorkTable("BULL", columns).blank_row();
    const std::optional<Table> categories = list.subsidised ? std::optional(tables[D_DOT]) : std::nullopt;
    ByCode<Bull> bulls;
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

/// Orders the sales by the key, whose date part is `date_part`, or beyond the ranks for a key without one. Until
/// then a sale's `major` holds its date, as a Julian day, and `minor` its record number.
void put_in_order(std::vector<Sale>& sales, std::size_t date_part) {
    // Far fewer farms and bulls go together than there are orders: each pair is ranked once.
    QHash<std::pair<const Shared*, const Bull*>, int> pair_of;
    std::vector<Ranks> ranks;
    std::vector<int> pair_of_sale(sales.size());
    for (std::size_t i = 0; i < sales.size(); ++i) {
        const Sale& sale = sales[i];
        auto pair = pair_of.constFind({sale.farm, sale.bull});
        if (pair == pair_of.constEnd()) {
            pair = pair_of.insert({sale.farm, sale.bull}, static_cast<int>(ranks.size()));
            std::ranges::transform(sale.farm->ranks, sale.bull->ranks, ranks.emplace_back().begin(), std::plus());
        }
        pair_of_sale[i] = *pair;
    }
    // A pair's number orders it by the whole key but the date; among sales of one date, and of pairs that agree
    // in the parts before it, that is the order of the parts after it.
    std::vector<int> pairs(ranks.size());
    std::iota(pairs.begin(), pairs.end(), 0);
    std::ranges::sort(pairs, {}, [&](int pair) -> const Ranks& { return ranks[pair]; });
    const std::size_t before = std::min(date_part, Ranks().size());
    const auto same_before = [&](int a, int b) {
        return std::equal(ranks[a].begin(), ranks[a].begin() + before, ranks[b].begin());
    };
    std::vector<quint64> number(ranks.size()), number_before(ranks.size());
    for (std::size_t i = 1; i < pairs.size(); ++i) {
        const int pair = pairs[i], above = pairs[i - 1];
        number[pair] = number[above] + (ranks[pair] != ranks[above]);
        number_before[pair] = number_before[above] + !same_before(pair, above);
    }
    const bool dated = date_part < Ranks().size();
    for (std::size_t i = 0; i < sales.size(); ++i) {
        Sale& sale = sales[i];
        const int pair = pair_of_sale[i];
        sale.major = number_before[pair] << 32 | (dated ? sale.major : 0);
        sale.minor = number[pair] << 32 | sale.minor;
    }
    std::ranges::sort(sales, {}, [](const Sale& sale) { return std::pair(sale.major, sale.minor); });
}

void fold_into(Row& group, const Row& order, const Bull& bull, const std::vector<Figure>& figures) {
    for (const auto& [name, fold, of] : figures) {
        const Value own = of(order, bull);
        if (fold == Fold::sum) group.add(name, own.number());
        if ((fold == Fold::least && own < group[name]) || (fold == Fold::most && own > group[name]))
            group.set(name, own);
    }
}

/// One row for each run of sales that agree in the key.
WorkTable grouped(const Table& orders, const std::vector<Sale>& sales, WorkTable result) {
    const std::vector<Figure> figures = figures_of(result.structure());
    std::optional<std::pair<quint64, quint64>> above;
    for (const Sale& sale : sales) {
        const Row order = orders.at(sale.recno());
        if (std::exchange(above, sale.group()) == sale.group()) {
            fold_into(result.rows.back(), order, *sale.bull, figures);
            continue;
        }
        Row& row = result.rows.emplace_back(sale.farm->row).copy_from(sale.bull->row);
        for (const Figure& figure : figures) row.set(figure.name, figure.of(order, *sale.bull));
    }
    return result;
}

/// The orders themselves, under the list's columns of the order; the farm's and the bull's are computed.
ListedOrders single(const Table& orders, const std::vector<Sale>& sales, const std::shared_ptr<Listed>& listed,
                    const std::vector<Column>& columns) {
    const Row bull_row = listed->bulls.empty() ? Row() : listed->bulls.begin()->second.row;
    // The order's own fields, not whatever else its file holds: a copy of its farm's code there may be stale.
    const std::vector<Column> of_order = ORD.definition.columns();
    std::vector<Column> own;
    ListedOrders listing;
    for (const Column& column : columns) {
        const bool its_own = orders.has(column.name) && std::ranges::count(of_order, column.name, &Column::name);
        if (its_own && (!bull_row || !bull_row.has(column.name))) {
            own.push_back(column);
            continue;
        }
        const bool of_bull = bull_row && bull_row.has(column.name);
        listing.computed.push_back({column, [listed, name = column.name, of_bull](int line) {
                                        const auto& [farm, bull] = listed->of_line[line];
                                        return of_bull ? listed->bull_at[bull]->row[name]
                                                       : listed->farm_at[farm]->row[name];
                                    }});
    }
    listing.rows = WorkTable("SPERZV", own);
    listing.rows.rows.reserve(sales.size());
    listed->of_line.reserve(sales.size());
    for (const Sale& sale : sales) {
        listing.rows.rows.push_back(orders.at(sale.recno()));
        listed->of_line.emplace_back(sale.farm->number, sale.bull->number);
    }
    return listing;
}

}  // namespace

ListedOrders list_orders(Tables& tables, const OrderList& list, const Scope& scope, const QString& only_bull) {
    WorkTable result("SPERZV", list.columns);
    const Hold still = tables.hold_still();
    const auto listed = std::make_shared<Listed>();
    listed->bulls = listed_bulls(tables, list, only_bull);
    for (auto& [code, bull] : listed->bulls) {
        bull.number = quint32(listed->bull_at.size());
        listed->bull_at.push_back(&bull);
    }
    std::vector<Sale> sales;
    scope.for_each(tables, ORD, [&](const Row& order, const Place& place) {
        const auto bull = listed->bulls.find(order.code(ORD.bull));
        if (bull == listed->bulls.end()) return;
        Shared& farm = listed->farms[place.farm.code(GOSP.gosp)];
        if (!farm.row) {
            place.copy_to(farm.row = result.blank_row());
            farm.number = quint32(listed->farm_at.size());
            listed->farm_at.push_back(&farm);
        }
        const auto day = static_cast<quint32>(order[ORD.dat].toJulianDay());
        sales.push_back({&farm, &bull->second, day, static_cast<quint32>(order.recno())});
    });
    rank(listed->farms, list.key);
    rank(listed->bulls, list.key);
    const auto date = std::ranges::find(list.key, ORD.dat.name, &SortKey::name);
    const std::size_t date_part = date == list.key.end() ? Ranks().size() : date - list.key.begin();
    put_in_order(sales, date_part);
    const Table orders = tables[ORD];
    if (list.grouped) return {grouped(orders, sales, std::move(result)), {}};
    return single(orders, sales, listed, list.columns);
}

}  // namespace kriostor
