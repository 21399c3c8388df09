/*
 * Builds the window of a technician's report, from the period and inseminations to pay, dose
 * balance and lines. Boxes that feed the calculation call total_report() when left, which works on
 * the record, and the computed boxes read their values back from it. The heads entered for first
 * inseminations are compared with the heads on the semen lines, and both the colour and the
 * difference come from unaccounted_heads(). A start date that overlaps another report of the
 * technician is refused.
 */
#include "technicians/forms/report_form.h"

#include "hv_lib/look.h"

namespace kriostor {
namespace {

constexpr int figure_width = 6;

// Asks for its colour again each time the value is shown, so the colour follows changes made in
// other boxes or in the lines.
class ColouredBox : public Box {
public:
    ColouredBox(FmBlank& form, const QString& label, Binding binding, std::function<QColor()> colour)
        : Box(form, label, std::move(binding)), colour_(std::move(colour)) {}

private:
    void show_value() override {
        Box::show_value();
        set_text_colour(*widget(), colour_());
    }

    std::function<QColor()> colour_;
};

}  // namespace

TsoForm::TsoForm(Desktop& desktop) : TechnicianForm(desktop, "Звіт по ТШО", technician_reports) {
    // Run before the window is laid out, so that the set is there by the time the button applies
    // it.
    provide_standard_set(tables);
    start_in(technician.box());
    Button& standard = button("Стандарт", [this] { apply_standard_set(tables, record, lines); })
                           .tip("Добавити стандартний набір веттоварів")
                           .when(When::editing);
    Box& talons = field("Використання талонів", TSO.talon).stretch().on_leave([this] {
        check_talon_list(dialogs, record[TSO.talon]);
    });
    set_body(windowTitle(),
             {
                 row({technician.panel("Технік ШО", "Господарство"), period()}),
                 row({column({inseminations(), pay(), receipt(), talons, balance()}),
                      column({row({semen_button(), goods_button(), standard}), grdotso().lines(6), heads_check()})}),
             },
             {search_button(search::f_tso)});
}

Item TsoForm::period() {
    // The start date is validated by check_start(), and it is also where the focus goes after a
    // technician is picked.
    Box& start = field("Період з", TSO.dat1).check([this] { return check_start(); });
    after_picker = &start;
    // Leaving the end date completes the period, so the balance and then the default months are
    // worked out from it here.
    const auto end_left = [this] {
        balance_report(tables, record);
        default_report_months(record);
    };
    const int this_year = session.today().year();
    // The lowest year is the smaller of the two settings and the highest is next year. With pbeg
    // 2005, nyear 2008 and today in 2009, the range is 2005 to 2010.
    return group("Період", {row({start, field("по", TSO.dat2).on_leave(end_left)}),
                            row({spin("Звіт.міс.", TSO.zvmis, 1, 12)
                                     .tip("Місяць В ЯКОМУ буде проведено звіт та нарахована заробітна плата"),
                                 spin({}, TSO.year, std::min(session.settings.pbeg, session.nyear), this_year + 1)
                                     .tip("Рік В ЯКОМУ буде проведено звіт та нарахована заробітна плата"),
                                 spin("Міс.", TSO.mis, 1, 12).tip("Місяць ЗА ЯКИЙ нараховується заробітна плата")})});
}

Item TsoForm::inseminations() {
    // The total is computed from both sums on each showing and is not stored; the binding names
    // sum1, but its value comes from this function.
    const auto money = [this] { return Value(record[TSO.sum1] + record[TSO.sum2]); };
    return form_table({{}, "гол", "Гранули, доз", "Пайєти, доз", "Всього, доз", "Сума, грн"},
                      {{label("I осім"), heads_box({}, TSO.gol1).on_leave([this] { total_report(record); }),
                        factor({}, TSO.doz1_1), factor({}, TSO.doz1_3), label(""), field({}, TSO.sum1).width(10)},
                       {label("ІI осім"), factor({}, TSO.gol2), factor({}, TSO.doz2_1), factor({}, TSO.doz2_3),
                        label(""), field({}, TSO.sum2).width(10)},
                       {label("Всього осім"), figure({}, [this] { return record[TSO.gol1] + record[TSO.gol2]; }),
                        shown({}, TSO.spis1).width(figure_width), shown({}, TSO.spis3).width(figure_width),
                        figure({}, [this] { return record[TSO.spis1] + record[TSO.spis3]; }).bold(),
                        shown({}, Binding(TSO.sum1, money)).width(10).bold()}});
}

Item TsoForm::pay() {
    return group("Зарплата техніка",
                 {row({factor("Розц 1 гол", TSO.zpgol).tip("Розцінка за 1 голову при 1 осіменінню"),
                       factor("Розц (2 ос)", TSO.zpgol2).tip("Розцінка за 1 голову при 2 осіменінню"),
                       factor("Г/Р 2.2", TSO.gol22).width(4).tip("К-ть голів при 2 осіменінню (2)"),
                       factor({}, TSO.zpgol22).tip("Розцінка за 1 голову при 2 осіменінню (2)"),
                       shown("Зарплата", TSO.zp).width(9).bold()})});
}

Item TsoForm::receipt() {
    return row(
        {field("Дата", TSO.kdat), field("Квитанція", TSO.kord), lookup("Агент", TSO.rek, REK).tip("Прийняв гроші")});
}

Item TsoForm::balance() {
    // Makes one row of the balance table. The pointer to member selects the packaging, so the same
    // code serves granules and straws, and the last cell is calculated by closing_doses() instead
    // of being read from a column.
    const auto line = [this](const QString& name, std::array<WholeField, 4> fields, int Doses::*packaging) {
        Items cells = {label(name)};
        for (const WholeField& each : fields) cells.push_back(shown({}, each).width(figure_width));
        cells.push_back(
            figure({}, [this, packaging] { return closing_doses(record).*packaging; }).bold().tip(name + ": залишок"));
        return cells;
    };
    return form_table({{}, "Ост. на поч. періоду", "Завоз", "Списано", "Використано", "Всього"},
                      {line("Гранули", {TSO.ost1, TSO.new1, TSO.sp1, TSO.spis1}, &Doses::granules),
                       line("Пайєти", {TSO.ost3, TSO.new3, TSO.sp3, TSO.spis3}, &Doses::straws)});
}

Item TsoForm::heads_check() {
    // Blank when the heads agree. With gol1 at 12 and 10 heads on the lines it shows 2; with 15 on
    // the lines it shows -3.
    const auto difference = [this] {
        return Value(unaccounted_heads() == 0 ? "" : QString::number(unaccounted_heads()));
    };
    const auto gol_b = [this] { return Value(heads_by_bulls(lines)); };
    // The first box shows the heads counted from the lines, although its binding names gol1, which
    // is the figure they are compared with.
    return row({spring(), heads_box("Осім (по бугаях)", {TSO.gol1, gol_b}).read_only(),
                heads_box("Різниця", {TextField("", figure_width), difference}).read_only()});
}

// Recalculates the whole report on leaving, so a new input that changes the totals should be made
// with this and not with a plain field().
Box& TsoForm::factor(const QString& label, const Column& column) {
    return field(label, column).width(figure_width).on_leave([this] { total_report(record); });
}

Box& TsoForm::figure(const QString& label, std::function<int()> value) {
    // The column in the binding is a carrier for a whole number; what is shown comes from the
    // function, so ost1 itself does not appear here.
    return shown(label, Binding(TSO.ost1, [value] { return Value(value()); })).width(figure_width);
}

Box& TsoForm::heads_box(const QString& label, Binding binding) {
    // Shared by the entered heads, the heads by bulls and the difference, so the three boxes
    // change colour together.
    const auto colour = [this] { return unaccounted_heads() == 0 ? QColor(0x2e, 0x7d, 0x32) : colour::alarm; };
    return make<ColouredBox>(label, bound(std::move(binding)), colour).width(figure_width).bold();
}

bool TsoForm::check_start() {
    // An empty date skips the search, as there is no period to compare. When an overlap is found
    // its dates are told and the start date is cleared, which leads into the refusal below.
    if (const Row other = record[TSO.dat1].isNull() ? Row() : overlapped_report(tables, record)) {
        dialogs.show({"По даному технiку вже введено звiт з " + date_text(other[TSO.dat1]) + " по " +
                          date_text(other[TSO.dat2]) + "!",
                      Icon::none});
        record.set(TSO.dat1, QDate());
    }
    // Reached with an empty date in two cases, none entered or one just cleared for an overlap,
    // and both return false.
    if (record[TSO.dat1].isNull()) dialogs.notice("Неправильно введена дата!");
    return !record[TSO.dat1].isNull();
}

}  // namespace kriostor
