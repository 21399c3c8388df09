/*
 * Registers the menu commands that open the sales windows, and the commands by which other windows
 * pass a document to them. Plain commands just open a window. Those for VNaklForm and PNaklForm
 * first look for a document in the windows already open, and the `_for` commands are given theirs
 * by the caller.
 */
#include "sales/commands.h"

#include "foundation/menu_commands.h"
#include "sales/forms/consolidated_invoice_form.h"
#include "sales/forms/farm_paper_forms.h"
#include "sales/forms/payment_invoice_form.h"
#include "sales/forms/product_dispatch_form.h"
#include "sales/forms/semen_invoice_form.h"
#include "sales/forms/tax_invoice_form.h"
#include "sales/forms/tax_list_forms.h"
#include "stock/forms/dispatch_order_form.h"
#include "vet/forms/vet_invoice_form.h"

namespace kriostor {
namespace {

constexpr Command<> tax_register_command{"r_vet"};

/// The document in the order window or, without that window, in the vet-goods invoice's.
std::optional<HandOver> open_document(const Desktop& desktop) {
    // An open order window decides alone: even if it has no document to give, the vet window is
    // not asked.
    if (const OrdForm* orders = desktop.opened<OrdForm>()) return orders->hand_over();
    if (const VetForm* vet = desktop.opened<VetForm>()) return vet->hand_over();
    return {};
}

/// A window that is opened from the menu beside a document turns to that document.
template <class Form>
void open_beside_document(Desktop& desktop) {
    // Must come before open(), after which the window would always count as opened. A window that
    // was already there keeps its document.
    const std::optional<HandOver> from = desktop.opened<Form>() ? std::nullopt : open_document(desktop);
    Form& form = desktop.open<Form>();
    if (from && !from->pkt.isEmpty()) form.hand_over(*from);
}

}  // namespace

void add_sales_commands(Desktop& desktop) {
    Commands& commands = desktop.commands;
    // The handlers keep a reference to the Desktop, so it must outlive them and stay in place.
    commands.add(cmd::nakls, [&] { desktop.open<NaklsForm>(); });
    commands.add(cmd::v_nakl, [&] { open_beside_document<VNaklForm>(desktop); });
    commands.add(cmd::p_nakl, [&] { open_beside_document<PNaklForm>(desktop); });
    commands.add(cmd::p_zero, [&] { desktop.open<PZeroForm>(); });
    commands.add(cmd::rf, [&] { desktop.open<RfForm>(); });
    commands.add(cmd::prod, [&] { desktop.open<ProdForm>(); });
    commands.add(cmd::dog, [&] { desktop.open<DogForm>(); });
    commands.add(cmd::svid_p, [&] { desktop.open<SvidPForm>(); });
    commands.add(cmd::svid_v, [&] { desktop.open<SvidVForm>(); });
    commands.add(tax_register_command, [&] { r_vet(desktop); });

    // Unlike the menu commands, these hand the document over even to a window that is already
    // open.
    commands.add(cmd::nakls_for, [&](const HandOver& from) { desktop.open<NaklsForm>().hand_over(from); });
    commands.add(cmd::v_nakl_for, [&](const HandOver& from) { desktop.open<VNaklForm>().hand_over(from); });
    commands.add(cmd::p_nakl_for, [&](const HandOver& from) { desktop.open<PNaklForm>().hand_over(from); });
    commands.add(cmd::new_dog, [&](const QString& pkt) { desktop.open<DogForm>().add_for(pkt); });
}

}  // namespace kriostor
