/*
 * Takes semen lines one at a time and passes each to the caller's function, then empties itself
 * for the next. The dialog keeps no list of its own, so what happens to a line is up to that
 * function.
 */
#include "technicians/forms/semen_line_dialog.h"

#include "technicians/documents.h"

namespace kriostor {

SemenLineDialog::SemenLineDialog(Desktop& desktop, bool with_heads, std::function<void(const Row&)> add)
    : Form(desktop, with_heads ? "Ввод сперми в звіт по ТШО" : "Ввод сперми в залишки по ТШО"),
      add_(std::move(add)),
      blank_(WorkTable("", {TSOD.bull, TSOD.nom, TSOD.klich, TSOD.fas, TSOD.kol, TSOD.gol}).blank_row()),
      xtsob_(tables, XTSOB, {}, {{XTSOB.fas, granules_code}}),
      bull_(*this, desktop) {
    record = blank_;
    Items figures = {field("Кількість доз", TSOD.kol)};
    // The heads box is left out for documents without heads, though the blank row has the column
    // in either case.
    if (with_heads) figures.push_back(field("Кількість запліднень, гол", TSOD.gol));
    figures.push_back(drop_down("Фасовка", option(xtsob_, XTSOB.fas), [this] { return choices_of(tables, FAS); }));
    set_body(column({
        bull_.line(),
        shown("Назва", [this] { return record[TSOD.bull].isEmpty() ? QString() : semen_line_name(record); }),
        row(figures),
        choice_buttons([this] { add_line(); }),
    }));
}

void SemenLineDialog::add_line() {
    if (record[TSOD.bull].isEmpty()) return;
    // The packaging is kept in xtsob_ and not in the record, so the last choice survives the reset
    // below and applies to the next line too.
    add_(record.set(TSOD.fas, xtsob_[XTSOB.fas]));
    record = blank_;
    bull_.box().focus();
}

}  // namespace kriostor
