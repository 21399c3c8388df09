/*
 * Supplies the particulars of two kinds of directory list: their columns, the dialogs that edit a
 * row, and the source of new codes. The constructors hand a description to DirectoryList, and
 * edit() answers with the row that its dialog's ask() gives. Price policies have a dialog of their
 * own and a check before removal, while the two receipt directories share one class and differ by
 * a row of a constant array.
 */
#include "directories/forms/small_directories.h"

#include "directories/prices.h"
#include "foundation/free_codes.h"
#include "schema/directories_tables.h"

namespace kriostor {
namespace {

class Hol : public EntryDialog {
public:
    Hol(Desktop& desktop, const Row& policy)
        : EntryDialog(desktop, "Господарства, яким виставляється окрема ціна", policy) {
        set_body(column({
            heading(policy.is_new() ? "Ввод нового господарства" : "Зміна господарства"),
            field("Назва ", HOLD.holdname).width(50),
            field("Коментар", HOLD.comments).width(50),
            row({choice_buttons([this] { save_named(HOLD.holdname); }, "OK"),
                 button("Command1", [this] { close_form(); }).cancels().skip_tab()}),
        }));
    }

private:
    // The number is chosen from HOLD as seen through the saving transaction, not when the dialog
    // opens. Policy codes are numbers, hence ins_n() here and ins_ch() for the text codes of
    // receipts.
    void give_code(Transaction& change) override { record.set(HOLD.hold, ins_n(change[HOLD], HOLD.hold)); }
};

struct ReceiptCodes {
    TableDef table;
    TextField code;
    TextField name;
    const char* caption;
    const char* dialog_caption;
};

// Indexed by ReceiptCodesForm::Kind, so the order must follow that enum: np_d is 0 and reads the
// NP row, pr_d is 1 and reads the PR row.
constexpr ReceiptCodes receipt_codes[] = {
    {NP, NP.np, NP.npname, "Довідник - Товари та послуги", "Товари/послуги"},
    {PR, PR.pr, PR.prname, "Довідник - Назва продукції (послуги) за яку надійшли кошти",
     "Назва продукції (послуги) за яку надійшли кошти"},
};

}  // namespace

HoldForm::HoldForm(Desktop& desktop)
    : DirectoryList(
          desktop,
          {.caption = "Довідник цінової політики",
           .table = HOLD,
           .code = HOLD.hold,
           .name = HOLD.holdname,
           .tip = "Перелік організацій, для яких встановлено окремі ціни",
           .columns = {{"Підрядні організації", HOLD.holdname}, {"Примітка", HOLD.comments, 40}, {"Код", HOLD.hold}},
           .enter_closes = false}) {
    set_body();
}

Row HoldForm::edit(const Row& row) {
    return Hol(desktop, row).ask();
}

// Refuses by throwing, with the list of uses as the message; it has no path that returns false.
bool HoldForm::may_remove(const Value& code) {
    require_unused_policy(tables, code.whole());
    return true;
}

void HoldForm::removed() {
    // From the last row the selection goes to the top: with 5 rows, index 4 becomes 0, while index
    // 3 stays.
    if (list.current_index() == list.row_count() - 1) list.select(0);
}

// The base class is built before `kind_` is set, so the description has to use the parameter
// `kind`.
ReceiptCodesForm::ReceiptCodesForm(Desktop& desktop, Kind kind)
    : DirectoryList(desktop, {.caption = receipt_codes[kind].caption,
                              .table = receipt_codes[kind].table,
                              .code = receipt_codes[kind].code,
                              .name = receipt_codes[kind].name,
                              .columns = {{"Назва товару чи послуги", receipt_codes[kind].name, 56},
                                          {"Код", receipt_codes[kind].code}}}),
      kind_(kind) {
    set_body();
}

Row ReceiptCodesForm::edit(const Row& row) {
    const ReceiptCodes& codes = receipt_codes[kind_];
    // Capturing by reference is sound after edit() returns too, because `codes` refers to an
    // element of the static array.
    const auto new_code = [&codes](Transaction& change) { return ins_ch(change[codes.table], codes.code); };
    return NameDialog(desktop, codes.dialog_caption, row, codes.code, codes.name, new_code).ask();
}

}  // namespace kriostor
