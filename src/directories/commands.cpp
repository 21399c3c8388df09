/*
 * Binds the directory commands to what they do on a desktop: open a form, preview a report, or ask
 * the user to pick something and return the code. The handlers are kept in the desktop's own
 * `commands` and refer to that desktop, so it must outlive them. Reports are built when their
 * command runs, with the session's date of that moment.
 */
#include "directories/commands.h"

#include "directories/farm_lists.h"
#include "directories/forms/banks.h"
#include "directories/forms/bull_card.h"
#include "directories/forms/organisations_form.h"
#include "directories/forms/pickers.h"
#include "directories/forms/small_directories.h"
#include "foundation/forms/browse_form.h"
#include "foundation/menu_commands.h"

namespace kriostor {
namespace {

constexpr Command<> gedit{"gedit"};  ///< the log of the organisations tree

// Differs from the plain `kerivn` command only when nobody has a birthday coming: that one
// previews the empty report, this one shows a message instead.
void announce_birthdays(Desktop& desktop) {
    Report birthdays = kerivn(desktop.tables(), desktop.session.today());
    if (birthdays.rows.empty())
        return desktop.dialogs().inform("Відсутні дані про дні народження в найближчий місяць!");
    desktop.preview(std::move(birthdays));
}

// `np_d` and `pr_d` share one form class and differ only in `kind`.
void open_receipt_codes(Desktop& desktop, ReceiptCodesForm::Kind kind) {
    desktop.open_kind<ReceiptCodesForm>(kind, kind);
}

}  // namespace

void add_directories_commands(Desktop& desktop) {
    Commands& commands = desktop.commands;
    commands.add(cmd::pick_point, [&](const QString& pkt) { return Corgp(desktop, {.start_point = pkt}).ask(); });
    // An empty row from the picker becomes nullopt, so the caller can tell "nothing picked" from a
    // code.
    commands.add(cmd::pick_bull, [&](const QString& nom) {
        const Row bull = VBull(desktop, nom).ask();
        return bull ? std::optional(bull[BULL.bull]) : std::nullopt;
    });

    commands.add(cmd::corgp, [&] { Corgp(desktop, {}).exec(); });
    commands.add(cmd::bull, [&] { desktop.open<BullForm>(); });
    commands.add(cmd::hold, [&] { desktop.open<HoldForm>(); });
    commands.add(cmd::bankm, [&] { desktop.open<BankmForm>(); });
    commands.add(cmd::np_d, [&] { open_receipt_codes(desktop, ReceiptCodesForm::np_d); });
    commands.add(cmd::pr_d, [&] { open_receipt_codes(desktop, ReceiptCodesForm::pr_d); });
    commands.add(gedit, [&] {
        desktop.show(
            std::make_unique<BrowseForm>(desktop, "Журнал змін довідника організацій", tree_log(desktop.tables())));
    });

    commands.add(cmd::kerivn, [&] { desktop.preview(kerivn(desktop.tables(), desktop.session.today())); });
    commands.add(cmd::kerivn_at_start, [&] { announce_birthdays(desktop); });
    commands.add(cmd::kerivna, [&] { desktop.preview(kerivna(desktop.tables(), desktop.session.today())); });
    // The filter is known only inside the callback, so the report is built and previewed there.
    commands.add(cmd::gosp_o, [&] {
        corgp_report(desktop, [&](const TreeFilter& filter) { desktop.preview(gosp_o(desktop.tables(), filter)); });
    });
}

}  // namespace kriostor
