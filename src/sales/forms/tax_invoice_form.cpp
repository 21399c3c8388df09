/*
 * Shows, renews and prints tax invoices. A new invoice enters through serve, which looks for one
 * already issued to the customer for that day and kind, and starts one only if none is found;
 * date_left turns away an invoice begun by hand. Texts for the terms come from defaults in PNAKLX,
 * which the same window can change. The print settings are split: those in pnaklx_ are stored
 * options, those in printing_ belong to this window, and report passes both on.
 */
#include "sales/forms/tax_invoice_form.h"

#include "sales/forms/tax_list_forms.h"

namespace kriostor {
namespace {

// Replaces a stored threshold of 0, which lies outside the range of 1 to 9 that the field for it
// accepts.
constexpr int usual_narrow_threshold = 7;

std::vector<Choice> reasons(Tables& tables) {
    std::vector<Row> rows = tables[ORZAL].rows();
    sort_rows(rows, {ORZAL.orzal});
    // The empty first choice lets a reason be withdrawn again.
    std::vector<Choice> choices = {{"", ""}};
    for (const Row& row : rows) {
        // The code is the value kept in the invoice. The list shows it with at most 100 characters
        // of its description.
        choices.push_back({row[ORZAL.orzal], row[ORZAL.orzal] + "  " + row[ORZAL.orzalname].left(100)});
    }
    return choices;
}

}  // namespace

PNaklForm::PNaklForm(Desktop& desktop)
    : DayInvoiceForm(desktop, "Податкова накладна", tax_invoices(desktop.tables()), tax_numbering),
      pnaklx_(tables, PNAKLX) {
    if (pnaklx_[PNAKLX.courowd] == 0) pnaklx_.set(PNAKLX.courowd, usual_narrow_threshold);
    require({P_NAKL.pkt, P_NAKL.sum});
    // With no invoice on show there is no kind to ask for, hence the check of the record.
    const auto kind = [this] { return record ? kind_name(kind_of(record)) : QString(); };
    set_body("Податкова накладна",
             {
                 row({date_box(), number_box().code(), shown("Вид", kind, 12).width(12).bold(), spring()}),
                 point.panel("Замовник"),
                 row({terms(), totals()}),
                 printing(),
             },
             {
                 button("Реєстр", [this] { r_vet(this->desktop); })
                     .tip("Реєстр податкових накладних")
                     .when(When::browsing)
                     .visible_when([] { return false; }),
                 search_button(search::f_nakl),
                 copy_range(pnaklx_),
                 print_buttons([this] { return report(); }, {.preview = "Попередній перегляд податкової накладної"}),
             });
}

Item PNaklForm::terms() {
    return group("Умови",
                 {
                     row({shown("Згідно договору №", P_NAKL.dogt).width(10).stretch(), shown("від", P_NAKL.dogd),
                          field({}, P_NAKL.dogn).tip("Текст, що друкується разом із договором"),
                          contract.add_button({}).picture("add").tip("Додати Договір")}),
                     with_default("Умова продажу", P_NAKL.umovy, PNAKLX.d_umovy),
                     with_default("Форма розрах.", P_NAKL.frozr, PNAKLX.d_frozr),
                     row({label("Оригінал залишається у продавця"),
                          drop_down({}, P_NAKL.orzal, [this] { return reasons(tables); })
                              .width(26)
                              .tip("Причина, з якої оригінал залишається у продавця")}),
                     check_box("Включено до ЄРПН", P_NAKL.erpn),
                 });
}

Item PNaklForm::with_default(const QString& label, const TextField& own, const TextField& usual) {
    // Both texts are trimmed, so blanks at the ends do not count as a difference. The fields are
    // captured by value because the buttons call these functions long after with_default has
    // returned.
    const auto differs = [this, own, usual] { return record && record[own].trimmed() != pnaklx_[usual].trimmed(); };
    return row({
        field(label, own).width(24).stretch(),
        button("<", [this, own, usual] { record.set(own, pnaklx_[usual]); })
            .tip("Замінити значенням по замовчуванню")
            .when(When::editing)
            .skip_tab()
            .visible_when([this, differs] { return editing() && differs(); }),
        button("...", [this, own, usual] { pnaklx_.set(usual, record[own]); })
            .tip("Встановити значення по замовчуванню")
            .when(When::always)
            .skip_tab()
            .visible_when(differs),
    });
}

Item PNaklForm::totals() {
    return group("Вартість",
                 {row({
                     column({shown("Сперма, грн", P_NAKL.ssum).width(10), shown("Ветовари, грн", P_NAKL.vsum).width(10),
                             shown("Транспотрні, грн", P_NAKL.trans).width(10).tip("Уже входять до суми веттоварів"),
                             shown("Сума, грн", P_NAKL.razomx).width(10).tip("Разом плюс транспортні; не друкується")}),
                     gap(),
                     column({shown("Разом, грн", P_NAKL.razom), shown("ПДВ, грн", P_NAKL.pdv),
                             shown("Всього, грн", P_NAKL.sum).bold()}),
                 })});
}

Item PNaklForm::printing() {
    const auto format = [this] {
        // Either the tick or the threshold gives the narrow form. With a threshold of 7, a courow
        // of 7 is already narrow and 6 is still standard. The row count compared is the one in the
        // options, not the number of lines in the invoice shown.
        return QString(printing_.narrow || pnaklx_[PNAKLX.courow] >= pnaklx_[PNAKLX.courowd] ? "Звужена" : "Стандарт");
    };
    return group(
        "Друк",
        {row({
            least_rows_field(pnaklx_, 20).tip("Кількість рядків, що відображаються в податковій накладній."),
            spin("звужувати від", option(pnaklx_, PNAKLX.courowd), 1, 9)
                .when(When::browsing)
                .tip("Кількість рядків, при якому відбувається примусовий перехід на звужений формат")
                .visible_when([this] { return !printing_.narrow; }),
            check_box(">", printing_.narrow).when(When::browsing).tip("Примусовий перехід на звужену форму друку"),
            shown({}, format, 9).width(9).tip("Формат виводу звіту на принтер"),
            spring(),
            check_box("Спец-я", printing_.specification).when(When::browsing),
            check_box("Не друкувати пункт", printing_.without_point).when(When::on_record),
            check_box("Не друкувати кол 11", option(pnaklx_, PNAKLX.nds)).when(When::browsing),
            check_box("М.П. - Л", option(pnaklx_, PNAKLX.mp_l))
                .tip("Місце печатки - зліва")
                .when(When::browsing)
                .visible_when([] { return false; }),
        })});
}

std::optional<Report> PNaklForm::report() {
    // The report is built from the row that rz returns, not from the record on show. An empty row
    // means that there is nothing to print.
    const Row invoice = rz();
    if (!invoice) return {};
    return tax_invoice_report(session, invoice, pnaklx_.row(), printing_);
}

void PNaklForm::serve(const HandOver& from) {
    // The kind is part of the search, so an invoice of another kind for the same customer and day
    // does not count as issued. A new invoice gets the kind in sp_vet from the start.
    const TaxKind kind = kind_for(session, from);
    const Row issued = find_tax_invoice(tables, {from.pkt, from.dat}, kind);
    if (!issued) return start_for(from, {{P_NAKL.sp_vet, static_cast<int>(kind)}});
    go_to(issued.recno());
    const Row renewed = rz();
    // The row found before rz still holds the old sum, which makes the comparison possible. If it
    // was issued for 1200.00 and the sales now come to 1500.00, the window is refreshed and the
    // message names both sums, since the printed copy no longer matches. With equal sums nothing
    // is said.
    if (!renewed || renewed[P_NAKL.sum] == issued[P_NAKL.sum]) return;
    refresh();
    dialogs.inform(QString("Податкова вже була виписана на суму: %1грн \nа нині сума по накладній становить: %2грн \n\n"
                           "Надрукуйте податкову накладну заново!")
                       .arg(issued[P_NAKL.sum].to_text(2), renewed[P_NAKL.sum].to_text(2)));
}

bool PNaklForm::recompute(Transaction& change, Row& invoice) {
    return recompute_tax_invoice(change, session.settings, invoice);
}

void PNaklForm::store(Transaction& change, Row& invoice) {
    // Asked of new invoices only, and before the base class stores anything, so a refusal leaves
    // the invoice unwritten.
    if (invoice.is_new()) require_unissued(tables, invoice);
    DayInvoiceForm::store(change, invoice);
}

void PNaklForm::date_entered() {
    // The base class goes first. After it only empty terms are filled, so terms already in the
    // invoice survive a visit to the date field.
    DayInvoiceForm::date_entered();
    if (record[P_NAKL.umovy].isEmpty()) record.set(P_NAKL.umovy, pnaklx_[PNAKLX.d_umovy]);
    if (record[P_NAKL.frozr].isEmpty()) record.set(P_NAKL.frozr, pnaklx_[PNAKLX.d_frozr]);
}

void PNaklForm::date_left() {
    // A total of zero while adding marks an invoice that was begun by hand. It is undone at once,
    // and the return skips the rest of the work on leaving the date.
    if (adding() && record[P_NAKL.razom] == 0) {
        dialogs.stop("Ввод податкової накладної дозволено \nлише безпосередньо з \nнакладної на веттовари"
                     "чи ордеру на сперму");
        return undo();
    }
    DayInvoiceForm::date_left();
    record.set(P_NAKL.umovy, pnaklx_[PNAKLX.d_umovy]);
}

}  // namespace kriostor
