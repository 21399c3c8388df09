/*
 * Builds two reports in work tables. The month's turnovers take most documents from an itemised
 * ledger, grouped by source, and add each amount to the row of its account, which is made when
 * first needed; the repayment and total rows follow, then blank rows are dropped and the rest
 * sorted. The other report groups receipts straight from their table, by product and kind, without
 * the ledger.
 */
#include "settlements/postings.h"

#include "platform/text/strings.h"
#include "schema/sales_tables.h"
#include "schema/technicians_tables.h"
#include "settlements/turnover_sheet.h"

namespace kriostor {
namespace {

struct ZNadpFields {
    WholeField prov{"prov", 6};  ///< account
    NumberField dt = OBM.dt;
    NumberField kt = OBM.kt;
    TextField comments{"comments", 40};
};
constexpr Declared<ZNadpFields> Z_NADP{"Z_NADP", Home::nowhere};

// The other account numbers come from the data: prov of a receipt and sh of a product.
constexpr int sales_account = 7, vet_purchases_account = 8, technicians_account = 80, repayments_account = 99,
              total_account = 999;

/// The posting that makes an account's row gives it its caption.
void post(WorkTable& postings, int account, const NumberField& side, Decimal amount, const char* caption = "") {
    const auto found = std::ranges::find(postings, account, [](const Row& row) { return row[Z_NADP.prov]; });
    (found != postings.end() ? *found : postings.append({{Z_NADP.prov, account}, {Z_NADP.comments, caption}}))
        .add(side, amount);
}

std::map<Source, std::vector<Entry>> entries_by_source(Tables& tables, DateRange month, Sector sector) {
    // The openings are left empty because only the entries are used, not the balances.
    LedgerRule rule{.period = month, .sector = sector, .openings = {}, .itemised = true};
    rule.add_repayments();
    std::map<Source, std::vector<Entry>> entries;
    for (const Account& account : farm_ledger(tables, rule)) {
        for (const Entry& entry : account.entries) entries[entry.source].push_back(entry);
    }
    return entries;
}

WorkTable postings_of(Session& session, DateRange month, Sector sector) {
    const Hold still = session.tables.hold_still();
    // Not const, because operator[] makes an empty list for a source without documents, which then
    // posts nothing.
    auto entries = entries_by_source(session.tables, month, sector);
    WorkTable postings(Z_NADP);
    const auto credit_receipts = [&](Source source) {
        Decimal sum;
        for (const Entry& entry : entries[source]) {
            post(postings, number_in(entry.document()[NADP.prov]), Z_NADP.kt, entry.amount);
            sum += entry.amount;
        }
        return sum;
    };
    const auto post_all = [&](Source source, int account, const char* caption = "") {
        const NumberField& side = is_debit(source) ? Z_NADP.dt : Z_NADP.kt;
        for (const Entry& entry : entries[source]) post(postings, account, side, entry.amount, caption);
    };

    credit_receipts(Source::nadp);
    // Purchases come before the sales on the same account, so that a row not yet made by a receipt
    // gets their caption. With 500 bought and 800 sold, that one row has kt 500 and dt 800.
    post_all(Source::post, sales_account, "Купівля сперми");
    // Not from the ledger: every report counts here, whichever sector its farm is of.
    if (session.ptso_ob && sector.kind != Sector::enterprise) {
        for (const Row& report : session.tables[TSO]) {
            // `month` must begin on the first day of a month. A year and month that make no valid
            // date give a null QDate, and the report is passed over.
            if (QDate(report[TSO.year], report[TSO.zvmis], 1) != month.from) continue;
            post(postings, technicians_account, Z_NADP.kt, technician_money(report), "ТШО");
        }
    }
    post_all(Source::naklpv, vet_purchases_account, "Купівля веттоварів");
    // Either call may run first, which does no harm: neither gives a caption, and the rows are
    // sorted at the end.
    const Decimal repaid = credit_receipts(Source::nadpsb) + credit_receipts(Source::nadpbb);
    post_all(Source::ord, sales_account);
    post_all(Source::naklv, sales_account);
    const Table products = session.tables[PR];
    for (const Entry& entry : entries[Source::naklp]) {
        // A dispatch whose product is not in the directory is left out of the total as well.
        const Row product = products.find(PR.pr, entry.document()[NAKLP.pr]);
        if (product) post(postings, number_in(product[PR.sh]), Z_NADP.dt, entry.amount);
    }

    // Repayments of 300 and 50 were credited to the accounts that the receipts name; the 350
    // debited here balances them in the total.
    postings.append({{Z_NADP.prov, repayments_account}, {Z_NADP.dt, repaid}});
    // Both totals are summed before the row is added, so it does not count itself.
    postings.append({{Z_NADP.prov, total_account},
                     {Z_NADP.dt, total(postings, Z_NADP.dt)},
                     {Z_NADP.kt, total(postings, Z_NADP.kt)}});
    // Drops account 99 when nothing was repaid, and the total too when both its sides are zero.
    std::erase_if(postings.rows, [](const Row& row) { return row[Z_NADP.dt] == 0 && row[Z_NADP.kt] == 0; });
    postings.sort({Z_NADP.prov});
    return postings;
}

}  // namespace

Report z_nadp(Session& session, const Period& month, Sector sector) {
    return {"Z_NADP",
            postings_of(session, month.range, sector),
            {{"pctitle", month.pctitle}, {"pcgspn", sector_caption(session, sector)}}};
}

Report receipts_by_product(Tables& tables, const char* layout, const Period& period) {
    WorkTable receipts("ZNP", {PR.prname, NP.npname, PR.pr, NP.np, NumberField("sum", 20, 2)});
    const Hold still = tables.hold_still();
    const Table products = tables[PR], kinds = tables[NP];
    std::map<std::pair<Code, Code>, int> row_of;
    for (const Row& receipt : tables[NADP]) {
        if (!period.range.contains(receipt[NADP.dat])) continue;
        // The map holds row numbers and not pointers, as the table grows; -1 remembers a pair that
        // a directory lacks, so that it is looked up only once.
        const auto [found, is_new] = row_of.try_emplace({receipt.code(NADP.pr), receipt.code(NADP.np)}, -1);
        if (is_new) {
            // A receipt counts only under a product and a kind that both directories know.
            const Row product = products.find(PR.pr, receipt[NADP.pr]), kind = kinds.find(NP.np, receipt[NADP.np]);
            if (product && kind) {
                found->second = receipts.size();
                receipts.append_copy(product).copy_from(kind);
            }
        }
        if (found->second >= 0) receipts.rows[found->second].add("sum", receipt[NADP.sum]);
    }
    // Sorting would spoil the row numbers in row_of, so it waits until the last receipt is added.
    receipts.sort({PR.pr, NP.np});
    return {layout, std::move(receipts), {{"pctitle", period.pctitle}}};
}

}  // namespace kriostor
