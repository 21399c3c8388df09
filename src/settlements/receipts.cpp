/*
 * Ties each receipt to the invoices it pays by a shared key, and keeps both sides in step when
 * either is saved or deleted. Allocations are edited in a Buffer and reach the tables in
 * save_receipt. While editing, invoices_on_offer works out what each invoice can still take,
 * limit_choice clips the amount chosen, and allocate turns the choices into rows of the buffer. A
 * receipt needs its key before it can take allocations, so give_key comes before allocate.
 */
#include "settlements/receipts.h"

#include "directories/place.h"
#include "foundation/texts.h"
#include "schema/sales_tables.h"

namespace kriostor {
namespace {

// The value of Debt is the index into both arrays, so their order must follow the enum:
// Debt::doubtful is 1 and gives NADPSB and OB_SB.
constexpr TableDef receipt_tables[] = {NADP, NADPSB, NADPBB};
constexpr TableDef opening_tables[] = {OB, OB_SB, OB_BB};

bool is_key_held(Tables& tables, const QString& key) {
    return std::ranges::any_of(receipt_tables, [&](const TableDef& table) {
        const Table receipts = tables[table];
        // A receipt table without the key column counts as not holding the key.
        return receipts.has(NADP.nadp) && receipts.find(NADP.nadp, key);
    });
}

// Tries a key made from the present second, then from the next one, until it finds one that is
// free. The key is cut to the column's width before the search, so what is compared is what would
// be stored.
QString free_key(Session& session, const QString& pkt) {
    for (QDateTime moment = session.host.now();; moment = moment.addSecs(1)) {
        const QString key = fnp(moment, pkt, session.user.pclu).left(NADP.nadp.width);
        // NADP_RF is searched too: allocations left under a key that no receipt bears would
        // otherwise fall to the new receipt.
        if (!is_key_held(session.tables, key) && !session.tables[NADP_RF].find(NADP_RF.nadp, key)) return key;
    }
}

void unlink_invoice(Transaction& change, const Row& allocation) {
    if (!change.tables().exists(RFAKT)) return;
    if (const Row invoice = change[RFAKT].find(RFAKT.rf, allocation[NADP_RF.rf])) {
        change.update(invoice, {{RFAKT.nadp, ""}, {RFAKT.dat_np, QDate()}});
    }
}

QDate date_or_today(const Session& session, const Row& receipt) {
    return receipt[NADP.dat].isNull() ? session.today() : receipt[NADP.dat];
}

}  // namespace

const TableDef& receipts_of(Debt debt) {
    return receipt_tables[static_cast<int>(debt)];
}

const TableDef& openings_of(Debt debt) {
    return opening_tables[static_cast<int>(debt)];
}

Buffer allocations_of(Tables& tables, const Row& receipt) {
    // A search by the empty key could gather allocations that belong to no receipt.
    if (receipt[NADP.nadp].isEmpty()) return {};
    return {tables[NADP_RF], {{NADP_RF.nadp, receipt[NADP.nadp]}}};
}

void give_key(Session& session, Row& receipt, Buffer& allocations) {
    if (!receipt[NADP.nadp].isEmpty()) return;
    receipt.set(NADP.nadp, free_key(session, receipt[NADP.pkt]));
    // The buffer is replaced, so whatever it held before the key was given is lost.
    allocations = allocations_of(session.tables, receipt);
}

void require_own_invoices(Tables& tables, const Row& receipt, const Buffer& allocations) {
    if (allocations.rows.empty() || !tables.exists(RFAKT)) return;
    const QString farm = place_of(tables, receipt[NADP.pkt]).farm[GOSP.gosp];
    // Compares the farm of the point as edited with that of the point as read. A move between two
    // points of one farm passes.
    if (place_of(tables, receipt.as_read()[NADP.pkt]).farm[GOSP.gosp] == farm) return;
    for (const Row& allocation : allocations.rows) {
        const Row invoice = tables[RFAKT].find(RFAKT.rf, allocation[NADP_RF.rf]);
        // An allocation whose invoice is gone does not hold the receipt back, nor does one that
        // already belongs to the new farm.
        if (!invoice || place_of(tables, invoice[RFAKT.pkt]).farm[GOSP.gosp] == farm) continue;
        throw Error("Зв'язані рахунки виставлені іншому господарству.\nВилучіть їх, перш ніж змінити пункт.");
    }
}

void save_receipt(Transaction& change, Session& session, Row& receipt, Buffer& allocations) {
    give_key(session, receipt, allocations);
    // A key made while the receipt was typed was not reserved.
    if (receipt.as_read()[NADP.nadp].isEmpty() && is_key_held(session.tables, receipt[NADP.nadp])) {
        receipt.set(NADP.nadp, free_key(session, receipt[NADP.pkt]));
        // The allocations must take the new key as well, or they would be stored under the other
        // receipt's.
        for (Row& allocation : allocations.rows) allocation.set(NADP_RF.nadp, receipt[NADP.nadp]);
    }
    // Taken before the buffer is saved, while the rows about to be deleted can still be found by
    // key.
    const std::vector<Row> before = allocations_of(session.tables, receipt).rows;
    change.save(receipt);
    change.save(allocations);
    for (const Row& allocation : before) {
        // Rereading tells removed rows from kept ones. If A and B were stored and the buffer now
        // has only A, B reads as deleted and its invoice is unlinked.
        if (session.tables.reread(allocation).is_deleted()) unlink_invoice(change, allocation);
    }
}

void delete_receipt(Transaction& change, const Row& receipt) {
    // The receipt goes first, so that the search for its key below finds only other receipts.
    change.remove(receipt);
    if (is_key_held(change.tables(), receipt[NADP.nadp])) return;
    for (const Row& allocation : allocations_of(change.tables(), receipt).rows) {
        change.remove(allocation);
        unlink_invoice(change, allocation);
    }
}

WorkTable invoices_on_offer(Session& session, const Row& receipt, const Buffer& allocations) {
    Tables& tables = session.tables;
    WorkTable offer(ARF);
    const Row farm = place_of(tables, receipt[NADP.pkt]).farm;
    if (!farm || !tables.exists(RFAKT)) return offer;

    const Table invoices = tables[RFAKT];
    const Table stored = tables[NADP_RF];
    for (const Row& point : tables[PKT].find_all(PKT.gosp, farm[GOSP.gosp])) {
        for (const Row& invoice : invoices.find_all(RFAKT.pkt, point[PKT.pkt])) {
            // A receipt that has no date yet is treated as one of today.
            if (invoice[RFAKT.dat] > date_or_today(session, receipt)) continue;
            Row& row = offer.append_copy(invoice);
            for (const Row& other : stored.find_all(NADP_RF.rf, invoice[RFAKT.rf])) {
                if (other[NADP_RF.nadp] != receipt[NADP.nadp]) row.add(ARF.elsewhere, other[NADP_RF.sum_vrf]);
            }
            // The receipt's own amounts come from the buffer and not from NADP_RF, so changes not
            // yet saved are counted.
            for (const Row& own : allocations.rows) {
                if (own[NADP_RF.rf] == invoice[RFAKT.rf]) row.add(ARF.chosen, own[NADP_RF.sum_vrf]);
            }
            // What this receipt has chosen is not taken off: an invoice of 1000 with 300 allocated
            // elsewhere has 700 available, even if 200 of that is already chosen here.
            row.set(ARF.available, row[ARF.suma] - row[ARF.elsewhere]);
        }
    }
    offer.sort({descending(ARF.dat), descending(ARF.nomrf)});
    return offer;
}

void limit_choice(const WorkTable& offer, Row& invoice, Decimal received) {
    // The row's own amount is taken out of the total first. With 1000 received, 600 chosen in
    // other rows and 700 entered here, left is 1000 - (1300 - 700) = 400, and an invoice with 500
    // available is cut to 400. A negative result becomes zero.
    const Decimal left = received - (total(offer, ARF.chosen) - invoice[ARF.chosen]);
    invoice.set(ARF.chosen, std::max(Decimal(), std::min({invoice[ARF.chosen], invoice[ARF.available], left})));
}

// Works only on the invoices in the offer; allocations to others stay in the buffer as they are.
void allocate(Session& session, const WorkTable& offer, const Row& receipt, Buffer& allocations) {
    for (const Row& invoice : offer) {
        const auto is_its = [&](const Row& allocation) { return allocation[NADP_RF.rf] == invoice[ARF.rf]; };
        if (invoice[ARF.chosen] == 0) {
            std::erase_if(allocations.rows, is_its);
        } else if (const auto held = std::ranges::find_if(allocations.rows, is_its); held != allocations.rows.end()) {
            // Only the amount changes; the date and sums copied when the row was added stay.
            held->set(NADP_RF.sum_vrf, invoice[ARF.chosen]);
        } else {
            // The key is not among these values, which is why the buffer must be the one made for
            // the receipt's key.
            allocations.add({{NADP_RF.pkt, receipt[NADP.pkt]},
                             {NADP_RF.dat, date_or_today(session, receipt)},
                             {NADP_RF.sum, receipt[NADP.sum]},
                             {NADP_RF.dat_rf, invoice[ARF.dat]},
                             {NADP_RF.sum_rf, invoice[ARF.suma]},
                             {NADP_RF.sum_vrf, invoice[ARF.chosen]},
                             {NADP_RF.rf, invoice[ARF.rf]}});
        }
    }
}

}  // namespace kriostor
