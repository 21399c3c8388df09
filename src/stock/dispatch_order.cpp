/*
 * Numbers, prices, saves, deletes and prints dispatch orders. A price feeds the totals, and a
 * number drawn while editing is checked again when save_order runs inside its transaction. Saving
 * and deleting go through the stock functions with Flow::out, so the order and the stock change
 * together. For printing, orders_printed_with collects the rows and order_report joins them with
 * the names from the directories.
 */
#include "stock/dispatch_order.h"

#include "directories/place.h"
#include "directories/prices.h"
#include "foundation/lookup.h"
#include "foundation/numbering.h"
#include "platform/text/strings.h"
#include "stock/dose_stock.h"

namespace kriostor {
namespace {

constexpr TextField pcaddr{"pcaddr", 120};  ///< the customer's district, region and country
constexpr WholeField enom{"enom", 1};       ///< which copy the row belongs to

WorkTable empty_ordpr() {
    return {"ORDPR", {ORD.nord,      ORD.dat,       ORD.datv,      ORD.bal,       ORD.life,
                      ORD.ocenv,     ORD.doz,       ORD.razom,     ORD.cena,      ORD.pdv,
                      ORD.sum,       ORD.znpr_o,    ORD.znyzh_o,   ORD.pkt,       BULL.nom,
                      BULL.klich,    POR.porname,   KLAS.klasname, OCEN.ocenname, FAS.fasname,
                      PKT.pktname,   GOSP.gospname, RAI.rainame,   OBL.oblname,   COUNTRY.countrynam,
                      GOSP.oblcentr, GOSP.raicentr, pcaddr,        enom}};
}

}  // namespace

QString order_kind(int vidord) {
    // Kinds count from 1, so 1 gives the first text; 0, 4 or any other number gives an empty one.
    return QStringList{"Відправка", "Продаж", "передано згідно договору"}.value(vidord - 1);
}

void number_order(Tables& tables, Row& order) {
    // A number already present is kept, and none is drawn unless new_nom is set in the first row
    // of ORDX.
    if (!is_blank(order[ORD.nord]) || !tables[ORDX].first()[ORDX.new_nom]) return;
    order.set(ORD.nord, right_aligned(next_of_year(tables[ORD], ORD.nord, order), ORD.nord.width));
}

void check_order_number(Tables& tables, Row& order) {
    // A taken number is blanked first, because number_order fills only blank ones. With new_nom
    // off the order therefore stays without a number.
    if (is_number_taken(tables[ORD], ORD.nord, order)) order.set(ORD.nord, "");
    number_order(tables, order);
}

// With 10 doses at 50 and ppr_pdv 20, razom is 500, pdv 100 and sum 600.
void total_order(const Settings& settings, Row& order) {
    order.set(ORD.razom, order[ORD.doz] * order[ORD.cena]);
    order.set(ORD.pdv, percent_of(order[ORD.razom], settings.ppr_pdv));
    order.set(ORD.sum, order[ORD.razom] + order[ORD.pdv]);
}

// The price depends on packaging, bull and date, so a change to any of them calls for pricing
// again.
void price_order(Session& session, Row& order) {
    order.set(ORD.cena, cina_bull(session.tables, order[ORD.pkt], order[ORD.bull], order[ORD.dat]));
    total_order(session.settings, order);
}

void save_order(Transaction& change, Row& order) {
    // The check has to precede the save, so that the row is stored with its final number.
    if (has_new_number(order, ORD.nord)) check_order_number(change.tables(), order);
    save_with_stock(change, order, Flow::out);
}

void delete_order(Transaction& change, const Row& order) {
    // The order is copied to POVERN in the same transaction that removes it, so neither happens
    // without the other.
    change.append_copy(POVERN, order);
    remove_with_stock(change, order, Flow::out);
}

std::vector<Row> orders_printed_with(Tables& tables, const Row& order) {
    // Blank numbers would match unrelated orders, so an order without a number is printed alone.
    if (is_blank(order[ORD.nord])) return {order};
    return tables[ORD].find_all_once(
        {{ORD.nord, order[ORD.nord]}, {ORD.bull, order[ORD.bull]}, {ORD.dat, order[ORD.dat]}});
}

Report order_report(Tables& tables, const std::vector<Row>& orders, bool discounted, int copies) {
    WorkTable ordpr = empty_ordpr();
    // The copies form the outer loop, so all orders of copy 1 come before those of copy 2, and
    // enom tells them apart. A count of 0 or less still gives one copy.
    for (int copy = 1; copy <= std::max(copies, 1); ++copy) {
        for (const Row& order : orders) {
            const Place place = place_of(tables, order[ORD.pkt]);
            const Row bull = entry_of(tables, BULL, order[ORD.bull]);
            const std::array names = {entry_of(tables, FAS, order[ORD.fas]), entry_of(tables, POR, bull[BULL.por]),
                                      entry_of(tables, KLAS, bull[BULL.klas]), entry_of(tables, OCEN, bull[BULL.ocen])};
            // One missing name or an incomplete place leaves the whole order out of the report.
            if (!place.is_whole() || !std::ranges::all_of(names, &Row::operator bool)) continue;

            Row& row = ordpr.append_copy(order);
            place.copy_to(row);
            for (const Row& name : names) row.copy_from(name);
            row.set(BULL.nom, bull[BULL.nom]).set(BULL.klich, bull[BULL.klich]);
            row.set(pcaddr, place.district_address()).set(enom, copy);
        }
    }
    return {discounted ? "ORD_ZN" : "ORD", std::move(ordpr)};
}

}  // namespace kriostor
