/*
 * Edits the bank accounts of BANKM and offers the same rows in a picker. The default account is
 * not marked in its own row: a code in the RFX options names it, so choosing another default
 * rewrites that option and leaves the bank rows alone. The picker can open the directory at its
 * current row and then selects the row on which the directory was left.
 */
#include "directories/forms/banks.h"

#include "directories/customer.h"
#include "directories/searches.h"
#include "foundation/free_codes.h"
#include "schema/directories_tables.h"
#include "schema/sales_tables.h"

namespace kriostor {

BankmForm::BankmForm(Desktop& desktop) : DocumentForm(desktop, "Банки", BANKM), rfx_(tables, RFX) {
    require({BANKM.bankname, BANKM.rrax, BANKM.mfo});
    set_body("Довідник банків",
             {
                 shown("Код", BANKM.bankm).code(),
                 field("Назва банку", BANKM.bankname).width(56),
                 field("Поточний рахунок", BANKM.rrax).width(32),
                 field("МФО", BANKM.mfo),
                 field("Дотаційний рахунок", BANKM.drax).width(32),
                 label([this] { return is_default() ? "Даний банк є банком по замовчуванню" : ""; }).bold(),
             },
             {record_button("Банк по замовчуванню", [this] { rfx_.set(RFX.bankm, record[BANKM.bankm]); })
                  .tip("Встановити даний банк банком по замовчуванню")
                  .visible_when([this] { return !editing() && !is_default(); })});
}

bool BankmForm::is_default() const {
    return record && record[BANKM.bankm] == rfx_[RFX.bankm];
}

void BankmForm::edit_started() {
    if (record[BANKM.bankm].isEmpty()) record.set(BANKM.bankm, ins_chn_live(tables[BANKM], BANKM.bankm));
}

void BankmForm::write(Transaction& change) {
    // The code shown since edit_started() may have been taken meanwhile, so a new account gets its
    // final code from the table inside the transaction.
    if (record.is_new()) record.set(BANKM.bankm, ins_chn_live(change[BANKM], BANKM.bankm));
    DocumentForm::write(change);
}

bool BankmForm::may_remove() {
    // The next line returns true, so a refusal has to leave this call as an exception.
    require_unused_bank(tables, record[BANKM.bankm], rfx_[RFX.bankm]);
    return true;
}

VBankm::VBankm(Desktop& desktop)
    : Picker(desktop, {.caption = "Вибір банку",
                       .columns = {{"Назва банку", BANKM.bankname, 36},
                                   {"Поточний рахунок", BANKM.rrax, 32},
                                   {"МФО", BANKM.mfo, 8},
                                   {"Код", BANKM.bankm}}}) {
    set_body({}, {button("Довідник", [this] { open_directory(); })});
    list.focus();
}

std::vector<Row> VBankm::matching() {
    return banks_matching(tables, fragment);
}

void VBankm::box_left() {
    if (!fragment.trimmed().isEmpty()) search();
}

void VBankm::open_directory() {
    if (!has_right(session, session.user.is_buh)) return;
    // The directory's own window would stay out of reach behind this dialog.
    if (auto* behind = desktop.opened<BankmForm>()) behind->request_close();
    BankmForm directory(desktop);
    directory.go_to(list.current().recno());
    directory.exec();
    // The old fragment would narrow the list and could leave out the bank chosen in the directory,
    // so it goes before the search and the selection.
    fragment.clear();
    search();
    list.select(BANKM.bankm, directory.record[BANKM.bankm]);
}

}  // namespace kriostor
