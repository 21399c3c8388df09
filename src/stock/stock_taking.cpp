/*
 * Builds the act of a stock-taking from the dose ledger at the date of the act. The balances go
 * into a table with the columns of BANK, the usual stock list is made from it, and that list is
 * then given the act's layout, variables and commission.
 */
#include "stock/stock_taking.h"

#include "directories/stock_lists.h"
#include "stock/commission.h"
#include "stock/dose_stock.h"

namespace kriostor {

Report bank_inv(Tables& tables, const StockTaking& act) {
    WorkTable stock("BANK_ZV", {BANK.bull, BANK.fas, BANK.doz});
    for (const auto& [key, moved] : dose_ledger(tables, act.pddat_a)) {
        stock.append({{BANK.bull, key.bull.text()}, {BANK.fas, key.fas.text()}, {BANK.doz, moved.doz()}});
    }
    // Handing over `stock` makes the list work from the balances computed above.
    Report report = stock_list(stock_by_packaging(tables, "klich", "TRUE", &stock), "(вся наявна спермопродукцiя)");
    report.layout = "BANK_INV";
    report.variables.insert({{"pcnom_n", act.pcnom_n}, {"pddat_n", act.pddat_n}, {"pddat_a", act.pddat_a}});
    report.more_tables.push_back(commission(tables, ACT_INV));
    return report;
}

}  // namespace kriostor
