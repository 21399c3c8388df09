#pragma once

#include "directories/forms/point_box.h"
#include "foundation/forms/lines_form.h"
#include "technicians/documents.h"

namespace kriostor {

/// A technician's document with lines of semen and vet goods.
class TechnicianForm : public LinesForm {
protected:
    TechnicianForm(Desktop& desktop, const QString& caption, const LinedDocument& document);

    /// The grid of the lines, with `first` in its first column. Only a report's has the heads.
    Grid& grdotso(const Column& first = line_number);
    Button& semen_button();
    Button& goods_button();
    /// `v_tsod`, `v_otsod` and `v_spisv` are the dialog of the vet documents, without prices.
    void enter_goods();

    /// The user has entered the record's technician.
    virtual void technician_taken();

    WorkTable load_lines() override { return technician_lines(tables, kind, record); }
    void write(Transaction& change) override { save_technician_document(change, kind, record, lines); }

    PointBox technician;
    Control* after_picker = nullptr;  ///< gets the focus when the technician has come from the picker

private:
    bool has_heads() const { return tables[kind.lines].has(TSOD.gol); }
    void enter_semen();

    Grid* grid_ = nullptr;
};

/// Tells of the items of a talon list that cannot be read. The list stays as typed.
void check_talon_list(Dialogs& dialogs, const QString& list);

}  // namespace kriostor
