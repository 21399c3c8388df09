/*
 * Gives the desktop its vet commands and the submenu that launches them. add_vet_commands ties
 * each command to a handler that opens a window or previews a report, then stores the submenu
 * under the pad "VET". The report handlers first ask for what they need and show nothing once a
 * dialog is cancelled.
 */
#include "vet/commands.h"

#include "foundation/forms/period_dialogs.h"
#include "foundation/menu_commands.h"
#include "vet/forms/goods_card.h"
#include "vet/forms/movement_forms.h"
#include "vet/forms/stock_list_form.h"
#include "vet/forms/vet_invoice_form.h"
#include "vet/vet_sales.h"

namespace kriostor {
namespace {

constexpr Command<> stock_list{"ostmat"};
constexpr Command<> purchases{"vetp"};
constexpr Command<> write_offs{"vetu"};
constexpr Command<> turnover{"vet_ob"};

// The title chosen with the period goes along as the report's `pctitle`, beside the rows computed
// for its range.
void show_turnover(Desktop& desktop) {
    if (const std::optional<Period> period = vib_dat(desktop)) {
        desktop.preview({"VET_OB", vet_ob(desktop.tables(), period->range), {{"pctitle", period->pctitle}}});
    }
}

// The sector is asked before the period, and cancelling either one ends without a report. `asks`
// picks the period dialog: month takes vib_datm, dates takes vib_datd with a span of a month, and
// any other value takes vib_datd with a span of a year.
void show_sales(Desktop& desktop, const VetSalesVariant& variant) {
    using enum VetSalesVariant::Asks;
    const std::optional<Sector> sector = vib_gps(desktop);
    if (!sector) return;
    const std::optional<Period> period =
        variant.asks == month ? vib_datm(desktop) : vib_datd(desktop, variant.asks == dates ? Span::month : Span::year);
    if (period) desktop.preview(vet_sales_report(desktop.session, variant, period->range, *sector));
}

// The bars refer to their commands by name, so a name used here has to be registered by
// add_vet_commands as well.
Bar vet_pad() {
    const auto bar = [](const char* prompt, const char* command, const char* picture) {
        return Bar{.prompt = prompt, .command = {command}, .picture = picture};
    };
    return submenu("Веттовари",
                   {
                       bar("Залишки веттоварів", stock_list.name, "zal_vet"),
                       bar("Купівля веттоварів", purchases.name, "vet_buy"),
                       {"Накладна на веттовари", cmd::vet},
                       bar("Списання веттоварів", write_offs.name, "vet_sps"),
                       separator(),
                       bar("Оборот по веттоварах", turnover.name, "oborot"),
                       separator(),
                       bar("Реалізація за довільний період", z_vet.name, "vet_rp"),
                       bar("Реалізація за рік помісячно", z_vetm.name, "vet_rm"),
                       bar("Реалізація помісячно по господарствах", z_vetx.name, "vet_g"),
                       separator(),
                       bar("Реалізація за місяць по господарствах", z_vetg.name, "vet_g"),
                       bar("Реалізація за місяць по областях", z_vetr.name, "vet_o"),
                       bar("Реалізація за місяць по видах продукції", z_vetv.name, "vet_rp"),
                   },
                   [](const Session& session) { return session.user.is_krs; });
}

}  // namespace

void add_vet_commands(Desktop& desktop) {
    Commands& commands = desktop.commands;
    commands.add(cmd::vet, [&] { desktop.open<VetForm>(); });
    commands.add(cmd::mat, [&] { desktop.open<MatForm>(); });
    commands.add(stock_list, [&] { desktop.open<OstmatForm>(); });
    commands.add(purchases, [&] { desktop.open<VetpForm>(); });
    commands.add(write_offs, [&] { desktop.open<VetuForm>(); });
    commands.add(turnover, [&] { show_turnover(desktop); });
    // The handlers keep references to the desktop and to an element of vet_sales_variants, so both
    // must outlive the command table. A new variant gets its command here, but its bar has to be
    // added in vet_pad.
    for (const VetSalesVariant& variant : vet_sales_variants) {
        commands.add(Command<>{variant.name}, [&] { show_sales(desktop, variant); });
    }
    commands.pads["VET"] = vet_pad();
}

}  // namespace kriostor
