/*
 * Supplies what the technicians' line documents share: the grid, the two entry buttons with their
 * dialogs, and the focus move after a technician is picked. Each dialog hands its lines back
 * through a function that adds them to the document's lines and refreshes the window. A derived
 * form has to call grdotso() before either dialog can open, because the grid gets the focus
 * afterwards, and has to set after_picker.
 */
#include "technicians/forms/technician_form.h"

#include "technicians/forms/semen_line_dialog.h"
#include "technicians/talons.h"
#include "vet/forms/goods_dialogs.h"

namespace kriostor {

TechnicianForm::TechnicianForm(Desktop& desktop, const QString& caption, const LinedDocument& document)
    : LinesForm(desktop, caption, document),
      technician(*this, desktop, {.field = GOSP.gosp, .taken = [this] { technician_taken(); }}) {
    use(MAT);
}

Grid& TechnicianForm::grdotso(const Column& first) {
    // Semen quantities stand out in yellow; goods stay white.
    const auto shade = [](const Row& line) {
        return is_semen_line(line) ? QColor(0xff, 0xf5, 0x9d) : QColor(Qt::white);
    };
    // Only semen lines carry heads, so a number typed on a goods line is put back to 0 and the
    // cell is still left normally.
    const auto heads_left = [](Row& line) {
        if (!is_semen_line(line)) line.set(TSOD.gol, 0);
        return true;
    };
    std::vector<GridColumn> columns = {{"№ п/п", first},
                                       {"Назва товару", TSOD.namep, 30},
                                       {"Од. вим.", TSOD.od_vim},
                                       GridColumn("К-ть", TSOD.kol).editable().shaded(shade)};
    // The heads column exists only where the document's line table has gol, which is the same test
    // that gives the semen dialog its heads box.
    if (has_heads()) columns.push_back(GridColumn("К-ть осім 1", TSOD.gol).editable(heads_left).shaded(shade));
    return *(grid_ = &lines_grid(std::move(columns)));
}

Button& TechnicianForm::semen_button() {
    return button("Ввод нового бугая", [this] { enter_semen(); })
        .picture("add")
        .tip("Ввод нового бугая в рахунок")
        .when(When::editing);
}

Button& TechnicianForm::goods_button() {
    return button("Ввод нових веттоварів", [this] { enter_goods(); })
        .picture("add")
        .tip("Добавити новий веттовар")
        .when(When::editing);
}

void TechnicianForm::enter_semen() {
    const auto add = [this](const Row& entered) {
        // Runs once for each line while the dialog is still open, so the grid behind it fills up
        // as the user goes on.
        add_semen_line(lines, entered);
        refresh();
    };
    SemenLineDialog(desktop, has_heads(), add).exec();
    grid_->focus_column(TSOD.kol);
}

void TechnicianForm::enter_goods() {
    const auto add = [this](const Row& entered) {
        add_goods_line(lines, entered, entered[TSOD.kol]);
        refresh();
    };
    VNakld(desktop, {.add = add, .priced = false}).exec();
    grid_->focus_column(TSOD.kol);
}

void TechnicianForm::technician_taken() {
    // A typed code leaves the focus alone; only a choice from the picker moves it on.
    if (technician.was_picked()) after_picker->focus();
}

void check_talon_list(Dialogs& dialogs, const QString& list) {
    if (const QString complaint = talon_complaint(TalonList().read(list).unreadable); !complaint.isEmpty()) {
        dialogs.warn(complaint);
    }
}

}  // namespace kriostor
