/*
 * Edits a receipt together with its allocations, the parts of its sum that go to invoices for
 * payment. The allocations live in a buffer that is read again for each record shown, changed
 * through the second form or by unlinking, and written along with the receipt. The second form
 * works on a separate offer table, so cancelling it leaves the chosen parts as they were.
 */
#include "settlements/forms/receipt_form.h"

#include <QTimer>

#include "foundation/lookup.h"
#include "platform/text/strings.h"
#include "schema/sales_tables.h"

namespace kriostor {
namespace {

constexpr const char* title = "Надходження грошей / продукції";
constexpr const char* subtitles[] = {"", "за сумнівні борги", "за безнадійні борги"};

/// "7" and "007" are one code.
QString code_from(const QString& typed, const TextField& code) {
    return typed.isEmpty() ? QString() : right_aligned(number_in(typed), code.width);
}

}  // namespace

// links_ is bound to allocations_.rows, so the buffer must be declared before it and be refilled
// in place, as record_shown does.
NpForm::NpForm(Desktop& desktop, Debt debt)
    : DocumentForm(desktop, title, receipts_of(debt)),
      nadpx_(tables, NADPX),
      point_(*this, desktop, {.taken = [this] { point_refused_ = false; }, .previous_tip = previous_point_tip}),
      links_(grid(allocations_.rows, {{"Дата рахунку", NADP_RF.dat_rf, 12},
                                      {"Сума рахунку", NADP_RF.sum_rf, 14},
                                      {"Оплачено", NADP_RF.sum_vrf, 14}})) {
    use(NADP_RF);
    child(allocations_);
    require({NADP.pkt, NADP.sum});
    // Typed text counts as refused until the point box takes a point: typing 12 sets the flag, and
    // a taken point or an emptied box clears it.
    point_.box().on_change([this] { point_refused_ = !is_blank(point_.box().text()); });

    const Item payment = column({
        group("Назва товару чи послуги",
              {coded(NADP.np, NP), row({field("Кількість", {record, WholeField(NADP.kol.name, 4)}), gap(),
                                        field("Сума, грн", NADP.sum).bold()})}),
        group("Назва продукції (послуги) за яку надійшли кошти", {coded(NADP.pr, PR)}),
        field("Примітка", NADP.mem).width(40).stretch(),
    });
    Items body = {head(), point_.panel("Замовник", "Господарство"), row({payment, linked_invoices()})};
    if (debt != Debt::ordinary) body.insert(body.begin(), heading(subtitles[static_cast<int>(debt)]));
    set_body(title, body, {search_button(search::f_np)});
}

Item NpForm::head() {
    Box& date = field("Дата", NADP.dat).on_enter([this] { fill_defaults(); });
    // The date is locked while invoices are linked, so they must be unlinked before it can change.
    start_in(date.enabled_when([this] { return allocations_.rows.empty(); }));
    return row({date, field("Номер документу", NADP.nom)});
}

Item NpForm::coded(const TextField& code, const TableDef& directory) {
    Cb& list = lookup({}, code, directory).choose_only().skip_tab();
    list.width(34);
    const auto left = [this, &list, code, directory] {
        const Row entry = entry_of(tables, directory, code_from(record[code], code));
        // The record takes the code as the directory entry has it, not as it was typed.
        record.set(code, entry[code]);
        if (entry) return;
        list.focus();
        // Later, because the box may have been left by Save.
        QTimer::singleShot(0, this, [this, &list] {
            // By now the focus may have moved on, and then no list drops down. Qt skips the call
            // if the form is already gone.
            if (focused() == &list) static_cast<QComboBox*>(list.widget())->showPopup();
        });
    };
    return row({field("Код", code).on_leave(left), list,
                button("...", [this, code] { nadpx_.set(code, record[code]); })
                    .when(When::always)
                    .skip_tab()
                    .tip("Встановити значенням по замовчуванню")});
}

Item NpForm::linked_invoices() {
    const Action choose = [this] { choose_invoices(); };
    links_.lines(4).list_actions({.add = choose, .remove = [this] { unlink_invoice(); }});
    return group("Зв'язані рахунки", {links_, button("Додати/змінити рахунки", choose).when(When::editing)});
}

// Fills only what is empty, so coming back to the date box does not overwrite earlier input.
void NpForm::fill_defaults() {
    if (record[NADP.dat].isNull()) record.set(NADP.dat, previous()[NADP.dat]);
    for (const TextField& code : {NADP.np, NADP.pr}) {
        if (record[code].isEmpty()) record.set(code, code_from(nadpx_[code], code));
    }
}

void NpForm::choose_invoices() {
    give_key(session, record, allocations_);
    WorkTable offer = invoices_on_offer(session, record, allocations_);
    if (!VRfakt(desktop, offer, point_.place().farm[GOSP.gospname], record[NADP.sum]).exec()) return;
    allocate(session, offer, record, allocations_);
    sort_links();
}

void NpForm::unlink_invoice() {
    // The grid's index serves for the buffer too, because sort_links reorders the rows themselves
    // and not just their display.
    if (dialogs.confirm("Витерти рахунок")) allocations_.remove(links_.current_index());
}

void NpForm::sort_links() {
    sort_rows(allocations_.rows, {descending(NADP_RF.dat_rf)});
}

void NpForm::record_shown() {
    // A refusal left over from the former record would block the saving of this one.
    point_refused_ = false;
    allocations_ = allocations_of(tables, record);
    sort_links();
}

bool NpForm::may_save() {
    require_own_invoices(tables, record, allocations_);
    // An empty pkt passes here, as it is among the fields given to require. The flag is tested
    // beside the farm because a valid point still held by the record would otherwise hide an
    // unknown code in the box.
    if (!point_refused_ && (record[NADP.pkt].isEmpty() || point_.place().farm)) return true;
    dialogs.stop("Такого пункту немає в довіднику. Виберіть пункт замовника.");
    point_.box().focus();
    return false;
}

VRfakt::VRfakt(Desktop& desktop, WorkTable& offer, const QString& farm_name, Decimal received)
    : Form(desktop, "Вибір рахунків-фактур по господарству") {
    // The comma drops the result of limit_choice and returns true. `offer` is held by reference,
    // so it must outlive the form.
    const auto limit = [&offer, received](Row& invoice) { return limit_choice(offer, invoice, received), true; };
    // Asks for all that is available, then puts it through the same limit as a typed amount.
    const auto take_all = [limit](Row& invoice) { limit(invoice.set(ARF.chosen, invoice[ARF.available])); };
    Grid& invoices = grid(offer.rows, {{"Дата рах.", ARF.dat},
                                       {"№ рах", ARF.nomrf},
                                       {"Сума рах", ARF.suma},
                                       {"Закріплено", ARF.elsewhere},
                                       {"Доступно", ARF.available},
                                       GridColumn::button(">", take_all),
                                       GridColumn("Вибрано", ARF.chosen).editable(limit)});
    invoices.lines(10).with_placeholder().tab_leaves().tip("Пробіл - вибрати всю доступну суму");
    // The amounts are given as functions, so they can follow the grid: with 1000 received and 600
    // and 250 chosen, they yield 1000, 850 and 150.
    const auto amount = [this](const QString& label, std::function<Value()> value) -> Box& {
        return shown(label, Binding(ARF.chosen, std::move(value)));
    };
    set_body(column({
        heading(farm_name),
        invoices,
        row({amount("Надійшло коштів", [received] { return received; }),
             amount("Вибрано", [&offer] { return total(offer, ARF.chosen); }),
             amount("Різниця", [&offer, received] { return received - total(offer, ARF.chosen); }).bold()}),
        choice_buttons(),
    }));
}

}  // namespace kriostor
