/*
 * Computes the amounts of purchases, brings an older table up to the present columns and makes the
 * two kinds of purchase lists. total_purchase() works forward from a price without VAT, while the
 * upgrade works backward from a total that includes it. Both lists are queries that join the
 * purchases with bulls and packagings.
 */
#include "stock/purchase.h"

#include "platform/store/transaction.h"

namespace kriostor {
namespace {

void split_off_vat(Transaction& change, Row purchase) {
    // At 20 % the VAT is a sixth of the total: 120 gives 20 of VAT and 100 without it, so 10 doses
    // cost 10 each. Each step needs the one before it.
    purchase.set(POST.pdv, purchase[POST.sum] / 6);
    purchase.set(POST.razom, purchase[POST.sum] - purchase[POST.pdv]);
    // With no doses there is nothing to divide by, and the price stays as it was.
    if (purchase[POST.doz] != 0) purchase.set(POST.cen, purchase[POST.razom] / purchase[POST.doz]);
    change.save(purchase);
}

}  // namespace

void upgrade_purchases(Tables& tables) {
    const auto lacks = [&](const Column& column) { return !tables[POST].has(column); };
    // A table that has all three columns leaves here, before a transaction is opened.
    if (!lacks(POST.nw) && !lacks(POST.razom) && !lacks(POST.pdv)) return;

    Transaction change(tables);
    // The rows already in the table are marked first, because the loop for `pdv` below splits only
    // marked ones.
    if (lacks(POST.nw)) {
        change.set_column(POST, POST.nw);
        for (const Row& purchase : change[POST]) change.update(purchase, {{POST.nw, true}});
    }
    // This column has to be there before the split, which writes to it.
    if (lacks(POST.razom)) change.set_column(POST, POST.razom);
    if (lacks(POST.pdv)) {
        change.set_column(POST, POST.pdv);
        for (const Row& purchase : change[POST]) {
            if (purchase[POST.nw]) split_off_vat(change, purchase);
        }
    }
    change.commit();
}

void total_purchase(const Settings& settings, Row& purchase) {
    // 10 doses at 5 give 50; at a rate of 20 the VAT is 10 and the total 60.
    purchase.set(POST.razom, purchase[POST.doz] * purchase[POST.cen]);
    purchase.set(POST.pdv, percent_of(purchase[POST.razom], settings.ppr_pdv));
    purchase.set(POST.sum, purchase[POST.razom] + purchase[POST.pdv]);
}

Report purchase_list(Tables& tables, PurchaseList list, int year, int month) {
    static constexpr std::pair<const char*, const char*> variants[] = {
        {"POST", "POST.fas, BULL.klich, BULL.nom"},
        {"POST_YEAR", "mis, POST.fas, BULL.klich, BULL.nom"},
        {"POST_BULL", "BULL.klich, BULL.nom, POST.fas, POST.dat"},
    };
    // The enum's value is the index, so PurchaseList and `variants` must keep the same order.
    const auto [layout, order] = variants[static_cast<int>(list)];
    const QString sql = R"(
        SELECT year(POST.dat) AS year, month(POST.dat) AS mis, POST.fas, BULL.klich, BULL.nom, datv, POST.dat, POST.doz,
            POST.bull, fasname, BULL.gsp
        FROM POST JOIN BULL ON BULL.bull = POST.bull JOIN FAS ON FAS.fas = POST.fas
        WHERE POST.dat >= :from AND POST.dat < :to ORDER BY )";
    // The query takes the first bound and leaves out the last, so the end of the range has to be
    // the day after the period.
    const DateRange days = list == PurchaseList::month ? DateRange::month(year, month) : DateRange::year(year);
    return {layout,
            Query(tables, sql + order).bind("from", days.from).bind("to", days.to).run("P_POST"),
            {{"pnyear1", year}, {"pnmis1", month}}};
}

Report post_gsp(Tables& tables, const TreeFilter& filter, const Period& month) {
    const Scope scope{filter, month.range};
    const QString keys = "countrynam, oblname, rainame, gospname, BULL.klich, BULL.nom, POST.fas, POST.dat";
    // One price in a group is shown as it is; different ones give an average weighted by doses: 10
    // doses for 50 and 20 for 160 show 210 / 30 = 7. The same keys serve for selecting, grouping
    // and sorting.
    const QString sql = R"(
        SELECT %1, min(datv) AS datv, sum(POST.doz) AS doz, POST.bull, fasname, BULL.gsp, min(pktname) AS pktname,
            CASE WHEN min(cen) = max(cen) THEN min(cen) ELSE round(sum(razom) / sum(POST.doz), 3) END AS cen,
            sum(razom) AS razom, sum(POST.pdv) AS pdv, sum(POST.sum) AS sum
        FROM %2 JOIN BULL ON BULL.bull = POST.bull JOIN FAS ON FAS.fas = POST.fas
        GROUP BY %1 ORDER BY %1)";
    return {"POST_GSP",
            scope.query(tables, sql.arg(keys, scope.joined("POST"))).run("POST_GSP"),
            {{"pctitle", month.pctitle}, {"pcz_c_name", filter.pcZ_C_NAME}}};
}

}  // namespace kriostor
