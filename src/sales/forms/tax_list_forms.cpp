/*
 * Lists the sales without a tax invoice and leads to the register of those issued. The list window
 * renews its table each time it is activated and keeps its place by row or, failing that, by line
 * number; a button hands the shown customer and day to the tax invoice window. The register asks
 * for a month, then a kind, and previews two reports.
 */
#include "sales/forms/tax_list_forms.h"

#include "foundation/forms/period_dialogs.h"

namespace kriostor {
namespace {

std::vector<int> by_day(const Table& list) {
    // Walking, the line number and the return to a line all use this order, so they have to share
    // it.
    return *list.order({P_ZERO.dat, P_ZERO.gosp});
}

}  // namespace

PZeroForm::PZeroForm(Desktop& desktop)
    : DocumentForm(desktop, "Відсутні податкові накладні", missing_tax_invoices(desktop.tables())),
      point_(*this, desktop, {}) {
    walk(by_day);
    // The rows come from renew_missing_tax_invoices, so they are not added, changed or deleted by
    // hand.
    for (Button* changing : {&pb1.iAdd, &pb1.iEdit, &pb1.iDel}) changing->lock();
    const auto issue = [this] {
        this->desktop.commands.run(cmd::p_nakl_for, {HandOver::f_zero, record[P_ZERO.pkt], record[P_ZERO.dat]});
    };
    set_body("Відсутні податкові накладні",
             {
                 row({shown("Дата", P_ZERO.dat), shown("Сума, грн", P_ZERO.sum).bold(), spring(),
                      shown("Рядок №", Binding(line_, 6))}),
                 point_.panel("Замовник", "Господарство"),
             },
             {
                 record_button("Податкова", issue).tip("Видача податкової накладної").hot_key(Qt::Key_N),
                 search_button(search::f_zero),
             });
}

void PZeroForm::activated() {
    renew_missing_tax_invoices(tables);
    const Table list = tables[table];
    setWindowTitle(QString("Кількість відсутніх податкових накладних - %1").arg(list.size()));
    // The row shown stays while it is missing, whatever other PCs have issued; else the next takes its line.
    if (record && !list.at(record.recno()).is_deleted()) return reload();
    line_ > 0 && line_ <= list.size() ? go_to(by_day(list)[line_ - 1]) : go_last();
}

void PZeroForm::record_shown() {
    const std::vector<int> order = by_day(tables[table]);
    // Without a record the line is 0, which activated takes as no place to return to.
    line_ = record ? static_cast<int>(std::ranges::find(order, record.recno()) - order.begin()) + 1 : 0;
}

VSpvet::VSpvet(Desktop& desktop) : Form(desktop, "Сперма / Веттовари / Разом") {
    const auto choice = [this](const QString& caption, TaxKind kind) -> Button& {
        return button(caption, [this, kind] {
            pvs = kind;
            accept();
        });
    };
    set_body(column({label("Які податкові накладні включити до реєстру?"),
                     row({choice("Сперма", TaxKind::semen), choice("Веттовари", TaxKind::vet),
                          choice("Разом", TaxKind::combined)})}));
}

void r_vet(Desktop& desktop) {
    const std::optional<Period> month = vib_datm(desktop);
    if (!month) return;
    VSpvet kind(desktop);
    kind.exec();
    TaxRegister made = tax_register(desktop.session, *month, kind.pvs);
    // The register by day is previewed first, and the one by invoice follows once that preview is
    // done with.
    desktop.preview_and_wait(std::move(made.by_day));
    desktop.preview(std::move(made.by_invoice));
}

}  // namespace kriostor
