/*
 * Keeps an edit copy of a document's lines in step with the header shown, and a lock on the header
 * while it is edited. record_shown() drops the lock and loads the copy; rozr() runs after a factor
 * changes and before a save.
 */
#include "foundation/forms/lines_form.h"

namespace kriostor {

LinesForm::LinesForm(Desktop& desktop, const QString& caption, const LinedDocument& document)
    : DocumentForm(desktop, caption, document.header), kind(document) {
    use(kind.lines);
}

Grid& LinesForm::lines_grid(std::vector<GridColumn> columns) {
    return grid(lines.rows, std::move(columns)).deletion_marks(LINE_COPY.marked);
}

GridColumn LinesForm::factor_column(const QString& header, const Column& factor, const NumberField& amount,
                                    int characters) {
    return GridColumn(header, factor, characters).editable([this, amount](Row& line) {
        line.set(amount, line["kol"].number() * line["cena"].number());
        rozr();
        return true;
    });
}

void LinesForm::record_shown() {
    edited_ = {};
    lines = load_lines();
}

bool LinesForm::may_edit() {
    try {
        Hold lock = tables.lock(record);
        // Its last editor may have saved it just before the lock was ours.
        const int locked = record.recno();
        reload();
        // Another row is shown now, so the lock just taken is for the wrong header and goes with
        // the local.
        if (record.recno() != locked) return false;
        // Stored only after reload(), because record_shown() empties edited_.
        edited_ = std::move(lock);
        return true;
    } catch (const InUse&) {
        dialogs.warn("Запис використовується іншим");
        return false;
    }
}

bool LinesForm::may_save() {
    rozr();
    return true;
}

}  // namespace kriostor
