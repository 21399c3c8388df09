#pragma once

#include "foundation/document_lines.h"
#include "foundation/forms/form.h"

namespace kriostor {

/// A document with an edit copy of its lines. The copy is loaded whenever a header is shown, and is stored with it.
///
/// A stored header stays locked while it is edited: a change to its lines alone would not show as a conflict.
class LinesForm : public DocumentForm {
public:
    LinesForm(Desktop& desktop, const QString& caption, const LinedDocument& document);

protected:
    /// The grid over `lines`, with deletion marks.
    Grid& lines_grid(std::vector<GridColumn> columns);
    /// An editable quantity or price: leaving its cell makes `amount` kol × cena and runs rozr().
    GridColumn factor_column(const QString& header, const Column& factor, const NumberField& amount,
                             int characters = 0);

    /// The copy of `record`'s lines as the form shows them: the place to add names and to sort.
    virtual WorkTable load_lines() { return copy_of_lines(tables, kind, record); }
    /// Totals `record` from `lines`. It also runs before every save.
    virtual void rozr() {}

    void record_shown() override;
    bool may_edit() override;
    bool may_save() override;
    void write(Transaction& change) override { save_with_lines(change, kind, record, lines); }
    void erase(Transaction& change, const Row& header) override { remove_with_lines(change, kind, header); }
    void closing() override { edited_ = {}; }

    const LinedDocument kind;
    WorkTable lines;

private:
    Hold edited_;
};

}  // namespace kriostor
