/*
 * Lists the store's bulls with their breed, price and doses, either those that a catalogue takes
 * or those that are kept out. Both lists are built by append_bull from a bull, its breed and its
 * stock rows.
 */
#include "catalogues/catalogue_stock.h"

#include "schema/directories_tables.h"
#include "schema/stock_tables.h"

namespace kriostor {
namespace {

constexpr auto straws = "   3";

// doz1 and doz3 are sums over all the rows, while doz and fas keep the values of the last one.
void append_bull(WorkTable& list, const Row& bull, const Row& breed, const std::vector<Row>& stock) {
    Row& line = list.append_copy(bull).set(KRS.porname, breed[POR.porname]).set(KRS.cena0, bull[BULL.cena]);
    for (const Row& held : stock) {
        line.add(held[BANK.fas] == straws ? KRS.doz3 : KRS.doz1, held[BANK.doz]);
        line.set(KRS.doz, held[BANK.doz]).set(KRS.fas, held[BANK.fas]);
    }
}

}  // namespace

WorkTable catalogue_stock(Tables& tables, Direction direction, StockFilter filter) {
    const Table breeds = tables[POR], bank = tables[BANK];
    WorkTable list(KRS);
    for (const Row& bull : tables[BULL]) {
        const Row breed = breeds.find(POR.por, bull[BULL.por]);
        // napr 1 means dairy and any other value beef. A bull whose breed is not found is dropped.
        if (!breed || (breed[POR.napr] == 1) != (direction == Direction::dairy)) continue;
        if (bull[BULL.kat_no] && !filter.with_kept_out) continue;
        if (filter.admitted_only && bull[BULL.dopusk] != 1) continue;
        std::vector<Row> stock = bank.find_all(BANK.bull, bull[BULL.bull]);
        // A row with doz 0 and ostdoz 40 stays only under start_of_year.
        std::erase_if(stock, [&](const Row& held) {
            return held[BANK.doz] <= 0 && !(filter.start_of_year && held[BANK.ostdoz] > 0);
        });
        if (!stock.empty()) append_bull(list, bull, breed, stock);
    }
    list.sort({KRS.bull});
    return list;
}

Report kat_no(Tables& tables) {
    const Table breeds = tables[POR], bank = tables[BANK];
    WorkTable list(KRS);
    list.rename("KATNO");
    for (const Row& bull : tables[BULL].find_all(BULL.kat_no, true)) {
        // Stock is not filtered here, so a bull without any is listed too.
        if (const Row breed = breeds.find(POR.por, bull[BULL.por]))
            append_bull(list, bull, breed, bank.find_all(BANK.bull, bull[BULL.bull]));
    }
    list.sort({KRS.porname, KRS.klichd, KRS.nom});
    return {"KAT_NO", std::move(list)};
}

}  // namespace kriostor
