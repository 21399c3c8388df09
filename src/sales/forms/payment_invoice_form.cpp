/*
 * Runs the payment invoice window, which has a header and a grid of lines, and the `VRvklad`
 * dialog that prepares semen lines for it. Entering the date fills a new invoice with defaults,
 * and taking the point leads on to the first line or to the quantities. New lines, whether semen,
 * goods or plain, end in `line_added`, which calls `rozr` and selects the new line. Before a save,
 * `may_save` checks that the typed quantities fit the stored table.
 */
#include "sales/forms/payment_invoice_form.h"

#include "directories/customer.h"
#include "directories/forms/banks.h"
#include "directories/prices.h"
#include "foundation/lookup.h"
#include "platform/text/strings.h"
#include "sales/forms/day_invoice_form.h"
#include "stock/forms/dose_chooser.h"
#include "vet/forms/goods_dialogs.h"

namespace kriostor {
namespace {

/// Parts of a unit are typed with their decimals, and whole numbers show none.
const Column quantity{RVKLAD.kol.name, FieldType::number, 14, Column::any_scale};

}  // namespace

RfForm::RfForm(Desktop& desktop)
    : LinesForm(desktop, "Рахунок", payment_invoices),
      rfx_(tables, RFX),
      point_(*this, desktop, {.taken = [this] { point_taken(); }, .previous_tip = previous_point_tip}),
      contract_(*this),
      grdRF_(lines_grid({
          {"№ п/п", line_number},
          {"Назва товару", RVKLAD.namep, 28},
          {"Од. вим.", RVKLAD.od_vim, 6},
          factor_column("К-ть", quantity, RVKLAD.sum, 7),
          factor_column("Ціна, грн", RVKLAD.cena, RVKLAD.sum),
          {"Сума, грн", RVKLAD.sum, 11},
      })) {
    // Neither the customer nor the total may be missing, while the number and the bank are not
    // demanded here.
    require({RFAKT.pkt, RFAKT.suma});
    set_body("Рахунок-фактура",
             {head(), point_.panel("Замовник"),
              row({column({grdRF_.lines(6), line_buttons(), contract_.line()}), totals()}), column({terms()})},
             tools());
}

Item RfForm::head() {
    Box& date = date_field("Дата", RFAKT.dat).on_enter([this] { date_entered(); }).on_leave([this] { date_left(); });
    start_in(date);
    // The bank's name is looked up from the code in the record when shown, so the invoice itself
    // needs to hold just the code.
    const auto bank_name = [this] { return entry_of(tables, BANKM, record[RFAKT.bankm])[BANKM.bankname]; };
    return row({
        date,
        field("Номер рахунку", RFAKT.nomrf).on_leave([this] { check_payment_number(tables, record); }),
        with_picker(field("Банк", RFAKT.bankm).code().on_leave([this] { bank_left(); }), [this] { pick_bank(); }),
        shown({}, bank_name),
        check_box("Дубль", option(rfx_, RFX.double_))
            .when(When::browsing)
            .tip("Новий ордер виписується на підприємство, що й текучий ордер"),
    });
}

Item RfForm::line_buttons() {
    const auto adder = [this](const QString& caption, const QString& tip, Action action) -> Button& {
        return button(caption, std::move(action)).picture("add").tip(tip).when(When::editing);
    };
    // The last two buttons add lines with no directory behind them. A semen line starts with
    // quantity 0 and the cursor on the quantity. A debt starts with quantity 1 and the cursor on
    // the price, so a price of 500 is also the amount.
    return row({
        adder("Ввод бугая", "Ввод нового бугая в рахунок", [this] { enter_semen(); }),
        adder("Ввод веттоварів", "Ввод нових веттоварів в рахунок", [this] { enter_goods(); }),
        adder("Спермопродукція", "Спермопродукція - без клички бугая",
              [this] { add_plain_line("Спермопродукція", 0, RVKLAD.kol); }),
        adder("Борги", "Заборгованість", [this] { add_plain_line("Заборгованість", 1, RVKLAD.cena); }),
    });
}

Item RfForm::totals() {
    // Computed for display from the two fields: `sumb` 1000 and `sumt` 50 show as 1050.
    const auto with_transport = [this] { return Value(record[RFAKT.sumb] + record[RFAKT.sumt]); };
    return column({
        shown("Сума, грн", RFAKT.sumb),
        row({shown("Транспотрні, грн", RFAKT.sumt),
             check_box("Х", RFAKT.no_trans)
                 .tip("Не нараховувати транспортні витрати")
                 .visible_when([this] { return session.settings.ppr_trans != 0; })
                 .on_change([this] { rozr(); })}),
        shown("Разом, грн", Binding(RFAKT.sumb, with_transport)),
        field("Знижка, %", RFAKT.znpr).tip("Від 0 до 9.99").width(12).on_leave([this] { rozr(); }),
        field("Знижка, грн", RFAKT.znyzh).width(12).skip_tab().enabled_when([this] { return record[RFAKT.znpr] > 0; }),
        shown("ПДВ, грн", RFAKT.sump),
        shown("Всього, грн", RFAKT.suma).bold(),
    });
}

Item RfForm::terms() {
    // One setting governs both debt fields, because the date and the amount make sense as a pair.
    // `record_shown` follows the same setting when it offers the date.
    const auto is_qoz = [this] { return session.settings.is_qoz; };
    return row({
        field("Рейс заплановано на:", RFAKT.dat_rs),
        field("Борг на", RFAKT.dtb)
            .tip("Дата, на яку вказана заборгованість господарства - сума справа")
            .visible_when(is_qoz),
        field({}, RFAKT.b_s).tip("Сума заборгованості господарства на дату, що вказана лівіше").visible_when(is_qoz),
        field("Рахунок оплатити не пізніше:", RFAKT.dat_opl).on_leave([this] { pb1.iAdd.focus(); }),
    });
}

Items RfForm::tools() {
    return {
        search_button(search::f_rf).tip("Пошук"),
        spin("К-ть рядків", option(rfx_, RFX.courow), 1, 9)
            .when(When::browsing)
            .tip("Кількість рядків, що будуть відображатись в звіті"),
        copies_field("Кількість копій", rfx_, RFX.s1),
        print_buttons([this] { return payment_invoice_report(session, record, rfx_.row()); },
                      {.preview = "Попередній перегляд накладної на відпраку сперми"}),
    };
}

bool RfForm::may_save() {
    require_own_receipts(tables, record);
    // This check throws when a quantity does not fit, so the base is asked after it has passed.
    require_quantities_fit();
    return LinesForm::may_save();
}

void RfForm::require_quantities_fit() {
    // A table kept from before may hold fewer decimals of the quantity than are typed, and the store would round
    // them away while the line's amount stays that of the typed quantity.
    const Structure structure = tables.stored_structure(RVKLAD);
    const Column* stored = structure.find(RVKLAD.kol.name);
    // Without a numeric column of that name there is no scale to compare with, so nothing is
    // refused.
    if (!stored || stored->type != FieldType::number) return;
    for (const Row& line : lines.rows) {
        if (line[LINE_COPY.marked]) continue;
        const Decimal kol = line[RVKLAD.kol];
        // A quantity passes if rounding to the stored decimals does not change it. With none
        // stored, 2 passes and 1.5 is refused.
        if (kol.rounded(stored->scale) == kol) continue;
        const QString holds =
            stored->scale == 0 ? QString("лише цілі числа") : QString("лише %1 знаки після коми").arg(stored->scale);
        throw Error(QString("Кількість %1 не вміщується в поле KOL таблиці RVKLAD: воно зберігає %2.")
                        .arg(kol.to_text(), holds));
    }
}

void RfForm::activated() {
    LinesForm::activated();
    // The contract is looked up again on return, so that one entered in the meantime can be taken.
    if (contract_.is_back()) take_latest_contract(tables, record);
}

// The debt's date is only offered: it is shown and printed, and is stored if the user saves the invoice.
void RfForm::record_shown() {
    LinesForm::record_shown();
    // Remembers the first record shown. The date is offered on that one alone, so browsing to
    // other invoices does not alter them.
    if (!opened_on_) opened_on_ = record.recno();
    if (session.settings.is_qoz && !record.is_new() && record.recno() == opened_on_ && record[RFAKT.dtb].isNull()) {
        // Gives the first day of the current month: on the 17th it adds 1 - 17 = -16 days.
        record.set(RFAKT.dtb, session.today().addDays(1 - session.today().day()));
    }
}

void RfForm::date_entered() {
    // `wpdv` doubles as the sign that the defaults are in. It is set to 2 below, so coming back to
    // the date field does not overwrite what the user has changed.
    if (!adding() || record[RFAKT.wpdv] != 0) return;
    record.set(RFAKT.dat, previous()[RFAKT.dat]).set(RFAKT.wpdv, 2).set(RFAKT.bankm, rfx_[RFX.bankm]);
    if (!rfx_[RFX.double_] || !previous()) return;
    record.set(RFAKT.pkt, previous()[RFAKT.pkt]);
    // The customer was copied in code and not taken through the point box, so the number and
    // contract are settled here directly.
    date_left();
}

void RfForm::date_left() {
    // A number already present is left alone at this point, and leaving the number field checks it
    // separately.
    if (record[RFAKT.nomrf] == 0) check_payment_number(tables, record);
    take_latest_contract(tables, record);
}

void RfForm::bank_left() {
    // Brings a typed code to its number, right-aligned to the field's width, as `bank_name` finds
    // the bank by this text.
    record.set(RFAKT.bankm, right_aligned(number_in(record[RFAKT.bankm]), RFAKT.bankm.width));
}

void RfForm::pick_bank() {
    const Row account = VBankm(desktop).ask();
    // Closing the chooser without an account leaves the bank and the focus as they were.
    if (!account) return;
    record.set(RFAKT.bankm, account[BANKM.bankm]);
    point_.box().focus();
}

void RfForm::point_taken() {
    // Comes first so that the number and contract are dealt with before `enter_semen` opens a
    // dialog. An invoice that already has lines goes to the quantities instead.
    date_left();
    lines.empty() ? enter_semen() : grdRF_.focus_column(RVKLAD.kol);
}

void RfForm::enter_semen() {
    // The callback runs for each line the dialog hands over, so several bulls can be entered in
    // one go. Prices follow the customer and date held when the dialog was opened.
    VRvklad(desktop, day_of(record), [this](const Row& line) {
        Row& added = add_semen_line(lines, line[RVKLAD.namep]);
        // Just these fields are carried over, and whatever else `add_semen_line` has put in the
        // new row stays.
        for (const FieldName name : {"mat", "bull", "nom", "klich", "od_vim", "kol", "cena", "sum", "fas"}) {
            added.set(name, line[name]);
        }
        line_added();
    }).exec();
    grdRF_.focus_column(RVKLAD.kol);
}

void RfForm::enter_goods() {
    const auto add = [this](const Row& good) {
        add_goods_line(lines, good);
        line_added();
    };
    // The invoice's customer and date go along with the callback, which adds each chosen good as a
    // line while the dialog is open.
    VNakld(desktop, {.add = add, .pcPKT_RF = record[RFAKT.pkt], .pdDAT_RF = record[RFAKT.dat]}).exec();
    grdRF_.focus_column(RVKLAD.kol);
}

void RfForm::add_plain_line(const QString& namep, int kol, FieldName column) {
    // `kol` is the starting quantity, while `column` merely says where the cursor goes.
    add_semen_line(lines, namep).set(RVKLAD.kol, kol);
    line_added();
    grdRF_.focus_column(column);
}

void RfForm::line_added() {
    rozr();
    refresh();
    // The new line is the last one, and the grid is refreshed first so that it can be selected.
    grdRF_.select(lines.size() - 1);
}

VRvklad::VRvklad(Desktop& desktop, CustomerDay priced_for, std::function<void(const Row&)> add)
    : Form(desktop, "Ввод сперми в рахунок"),
      priced_for_(std::move(priced_for)),
      add_(std::move(add)),
      blank_(WorkTable(RVKLAD).blank_row()),
      bull_(*this, desktop, [this](const Row&) { bull_taken(); }),
      cena_(field("Ціна, грн", RVKLAD.cena).on_leave([this] { total_line(); })) {
    // The work starts from the empty row, and `blank_` itself is kept for clearing the dialog
    // after each line.
    record = blank_;
    set_body(column({
        bull_.line(),
        shown("Назва", RVKLAD.namep).stretch(),
        row({shown("Кількість", Binding(quantity, [this] { return record[RVKLAD.kol]; })),
             shown("Фасовка", [this] { return name_of(tables, FAS, record[RVKLAD.fas]); })}),
        row({cena_, spring(), shown("Сума, грн", RVKLAD.sum).bold()}),
        choice_buttons([this] { add_line(); }),
    }));
}

void VRvklad::bull_taken() {
    const Settings& settings = session.settings;
    // The bull's name and number are read from `record`, so the bull box must have filled them
    // before this runs.
    record.set(RVKLAD.namep, semen_name(settings.is_qoz ? "Запліднення ВРХ: " : "Сперма ", record));
    // A semen line carries the bull's code as its goods code too.
    record.set(RVKLAD.mat, record[RVKLAD.bull]).set(RVKLAD.od_vim, settings.doz_sht1);
    // The price depends on the customer, the bull and the date. It must be set before
    // `total_line`, which has the quantity as well by then.
    record.set(RVKLAD.cena, cina_bull(tables, priced_for_.pkt, record[RVKLAD.bull], priced_for_.dat));
    // Without a choice the line has no packaging, and its quantity is left for the grid.
    const DoseChoice choice = VDoz(desktop, record, {}, DoseLimit::none).ask().value_or(DoseChoice{{}, 0});
    record.set(RVKLAD.fas, choice.pcFAS).set(RVKLAD.kol, choice.doses);
    total_line();
    cena_.focus();
}

void VRvklad::add_line() {
    // Without a bull nothing is added. Otherwise the filled row is handed over and `record` is
    // already blank while `add_` runs, so the next bull starts clean.
    if (!record[RVKLAD.bull].isEmpty()) add_(std::exchange(record, blank_));
    bull_.box().focus();
}

}  // namespace kriostor
