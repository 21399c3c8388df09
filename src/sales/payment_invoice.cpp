/*
 * Makes, totals, saves, deletes and prints the invoice for payment. Its lines are edited in a work
 * table that payment_lines copies from storage; the add functions append to it,
 * total_payment_invoice sums it into the header, and save_payment_invoice writes both in one
 * transaction. The key RFAKT.rf ties receipts in NADP_RF to the invoice, so changing the customer
 * and deleting both have to take those allocations into account.
 */
#include "sales/payment_invoice.h"

#include "directories/customer.h"
#include "foundation/charges.h"
#include "foundation/numbering.h"
#include "foundation/texts.h"
#include "schema/settlements_tables.h"

namespace kriostor {
namespace {

// Stored in sp_vet. The values also set the order of the lines, semen before goods, and choose the
// transport rate.
constexpr int semen_line = 1;
constexpr int goods_line = 2;

Row& add_line(WorkTable& lines, int sp_vet, const QString& namep) {
    return lines.append({{line_number, lines.size() + 1}, {RVKLAD.sp_vet, sp_vet}, {RVKLAD.namep, namep}});
}

QString layout_for(const Settings& settings, const Row& invoice) {
    // This setting is tested first and so overrides both the discount and the other setting.
    if (settings.is_qoz) return "RFS";
    if (invoice[RFAKT.znyzh] == 0) return settings.is_jh ? "RFO_JH" : "RFO";
    return settings.is_jh ? "RF_JH" : "RF";
}

}  // namespace

WorkTable payment_lines(Session& session, const Row& invoice) {
    WorkTable lines = copy_of_lines(session.tables, payment_invoices, invoice, {line_number});
    // The lines are numbered after sorting, so the numbers follow the order shown.
    lines.sort({RVKLAD.sp_vet, RVKLAD.namep});
    number_lines(lines, line_number);
    for (Row& line : lines) {
        const QString unit = line[RVKLAD.od_vim].trimmed().toLower();
        if (session.settings.is_jh && (unit == "доз" || unit == "штук")) line.set(RVKLAD.od_vim, "шт.");
    }
    return lines;
}

Row& add_semen_line(WorkTable& lines, const QString& namep) {
    return add_line(lines, semen_line, namep);
}

void add_goods_line(WorkTable& lines, const Row& good) {
    Row& line = add_line(lines, goods_line, good[MAT.matname]);
    line.set(RVKLAD.mat, good[NAKLD.mat]).set(RVKLAD.od_vim, good[MAT.sht]);
    line.set(RVKLAD.kol, good[NAKLD.kol]).set(RVKLAD.cena, good[NAKLD.cena]).set(RVKLAD.sum, good[NAKLD.vsum]);
}

void check_payment_number(Tables& tables, Row& invoice) {
    const Table invoices = tables[RFAKT];
    // A number that is set and free is kept, so calling this again does not use up another.
    if (invoice[RFAKT.nomrf] != 0 && !is_number_taken(invoices, RFAKT.nomrf, invoice)) return;
    invoice.set(RFAKT.nomrf, next_of_year(invoices, RFAKT.nomrf, invoice));
}

void total_payment_invoice(const Settings& settings, Row& invoice, const WorkTable& lines) {
    Decimal sumb;
    Decimal transport;
    for (const Row& line : live_lines(lines)) {
        sumb += line[RVKLAD.sum];
        // Each kind has its own percentage. A semen line of 1000.00 at 2 % and a goods line of
        // 500.00 at 4 % give 20.00 each, so 40.00 of transport on a sum of 1500.00.
        transport +=
            line[RVKLAD.sum] * (line[RVKLAD.sp_vet] == semen_line ? settings.psp_trans : settings.ppr_trans) / 100;
    }
    // With no_trans set the transport is charged as 0, though the lines keep their sums.
    const Charges charges =
        charges_on(sumb, invoice[RFAKT.no_trans] ? 0 : transport, invoice[RFAKT.znpr], settings.ppr_pdv);
    invoice.set(RFAKT.sumb, sumb).set(RFAKT.sumt, charges.trans).set(RFAKT.znyzh, charges.znyzh);
    invoice.set(RFAKT.sump, charges.pdv).set(RFAKT.suma, charges.sum());
}

void require_own_receipts(Tables& tables, const Row& invoice) {
    if (invoice[RFAKT.rf].isEmpty() || !tables.exists(NADP_RF)) return;
    const QString farm = place_of(tables, invoice[RFAKT.pkt]).farm[GOSP.gosp];
    // A move between points of one farm is harmless to the allocations, so they are examined only
    // when the farm differs from that of the row as read.
    if (place_of(tables, invoice.as_read()[RFAKT.pkt]).farm[GOSP.gosp] == farm) return;
    for (const Row& allocation : tables[NADP_RF].find_all(NADP_RF.rf, invoice[RFAKT.rf])) {
        // Receipts that already come from the new farm may stay; the first one from another farm
        // stops the change.
        if (place_of(tables, allocation[NADP_RF.pkt]).farm[GOSP.gosp] == farm) continue;
        throw Error("Рахунок оплачено надходженнями іншого господарства.\nВідв'яжіть їх, перш ніж змінити пункт.");
    }
}

void save_payment_invoice(Transaction& change, const Session& session, Row& invoice, const WorkTable& lines) {
    if (has_new_number(invoice, RFAKT.nomrf)) check_payment_number(change.tables(), invoice);
    if (invoice[RFAKT.rf].isEmpty()) {
        // Receipts are allocated by this key, so two invoices of one second must not share it.
        QDateTime moment = session.host.now();
        // The key is cut to the width of its field before the search, so the value compared is the
        // value stored. The lambda reads moment by reference: if the key for 10:15:30 is taken,
        // the next pass tries 10:15:31.
        const auto key = [&] { return fnp(moment, invoice[RFAKT.pkt], session.user.pclu).left(RFAKT.rf.width); };
        while (change[RFAKT].find(RFAKT.rf, key())) moment = moment.addSecs(1);
        invoice.set(RFAKT.rf, key());
    }
    save_with_lines(change, payment_invoices, invoice, lines);
}

void delete_payment_invoice(Transaction& change, const Row& invoice) {
    remove_with_lines(change, payment_invoices, invoice);
    // Keys made by the upgrade may be shared, and then the receipts still pay the other invoice.
    const QString rf = invoice[RFAKT.rf];
    // This search has to follow the removal above. Otherwise it would find the deleted invoice
    // itself and leave its allocations behind.
    if (rf.isEmpty() || change[RFAKT].find(RFAKT.rf, rf) || !change.tables().exists(NADP_RF)) return;
    change.remove_all(NADP_RF, {{NADP_RF.rf, rf}});
}

Report payment_invoice_report(Session& session, const Row& invoice, const Row& rfx) {
    // The lines are read from storage again, so edits not yet saved do not appear on paper.
    return {
        .layout = layout_for(session.settings, invoice),
        .rows = paper_lines("tRVKLAD", payment_lines(session, invoice), rfx[RFX.courow], rfx[RFX.s1]),
        .more_tables = {paper_head(session.tables, "tRFAKT", invoice)},
    };
}

}  // namespace kriostor
