/*
 * Prepares sales tests: fills the small directories, registers the stock, vet and sales commands,
 * and gives helpers that write papers straight to the tables. A test stores them with order() or
 * vet_invoice(), opens a form with hand_over() and reads the print with preview(). The helpers
 * share sale_day, so the date handed over matches what was stored by default.
 */
#pragma once

#include "foundation/lookup.h"
#include "foundation/menu_commands.h"
#include "platform/text/strings.h"
#include "sales/commands.h"
#include "sales/day_sales.h"
#include "stock/commands.h"
#include "stock/dispatch_order.h"
#include "support/session/small_directories.h"
#include "support/session/window_test.h"
#include "vet/commands.h"

namespace kriostor {

inline const QDate sale_day(2024, 3, 12);
inline const QString gloves = "   1";

/// Transport is 2 %, and the pickers of points and bulls are always cancelled.
class SalesTest : public WindowTest {
protected:
    SalesTest() {
        add_small_directories(tables);
        session.settings.ppr_trans = 2;
        desktop.commands.add(cmd::pick_point, [](const QString&) { return std::nullopt; });
        desktop.commands.add(cmd::pick_bull, [](const QString&) { return std::nullopt; });
        add_stock_commands(desktop);
        add_vet_commands(desktop);
        add_sales_commands(desktop);
    }

    /// Straws of Грім.
    Row order(const QString& pkt, int doz, Decimal cena, QDate dat = sale_day) {
        Row row =
            tables[ORD].new_row({{"pkt", pkt}, {"dat", dat}, {"doz", doz}, {"cena", cena}, {"fas", known::straws}});
        // The key is the number of rows plus one, so it stays unique as long as a test deletes no
        // order.
        row.set(ORD.nord, right_aligned(tables[ORD].size() + 1, ORD.nord.width));
        row.set(ORD.bull, known::thunder).set(ORD.nom, "4711").set(ORD.klich, "Грім");
        // The totals need the finished row and the settings, so this comes after the setters and
        // before the save.
        total_order(session.settings, row);
        tables.save(row);
        return row;
    }

    /// A line of gloves for each pair of a quantity and an amount.
    Row vet_invoice(const QString& pkt, const std::vector<std::pair<int, Decimal>>& lines) {
        const QString key = right_aligned(tables[NAKLV].size() + 1, NAKLV.naklv.width);
        Decimal razom;
        for (const auto& [kol, vsum] : lines) {
            // A line without quantity gets the price 7, since its amount cannot be divided by 0.
            add(NAKLD, {{"naklv", key}, {"mat", gloves}, {"kol", kol}, {"cena", kol ? vsum / kol : 7}, {"vsum", vsum}});
            razom += vsum;
        }
        const Decimal trans = percent_of(razom, session.settings.ppr_trans);
        // VAT is on goods and transport together: 100.00 bears 2.00 at 2 %, then 20.40, and comes
        // to 122.40.
        const Decimal pdv = percent_of(razom + trans, 20);
        return add(NAKLV, {{"naklv", key},
                           {"nom", key.trimmed()},
                           {"dat", sale_day},
                           {"pkt", pkt},
                           {"razom", razom},
                           {"trans", trans},
                           {"pdv", pdv},
                           {"sum", razom + trans + pdv}});
    }

    void hand_over(Command<void(const HandOver&)> command, const QString& pkt, HandOver::From from = HandOver::f_ord) {
        desktop.commands.run(command, {from, pkt, sale_day});
    }

    std::string preview() {
        type("p");
        return previewed().toStdString();
    }
};

}  // namespace kriostor
