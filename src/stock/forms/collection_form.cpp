/*
 * Builds the window where the laboratory enters semen collections and ties its boxes to the rules
 * of a collection. Entering the date fills a fresh record with the previous date and the default
 * names. Leaving a volume, count or dose box has shared functions rework the totals, culls and
 * doses in `record`, so the calculation moves on as the user does. `unculled_` passes the outcome
 * of the culls to the dilution boxes. A closed day is refused when its date is left and again
 * before saving.
 */
#include "stock/forms/collection_form.h"

#include "foundation/command_ids.h"
#include "hv_lib/look.h"
#include "stock/collection_reports.h"
#include "stock/forms/default_lookup.h"

namespace kriostor {

SperForm::SperForm(Desktop& desktop)
    : DocumentForm(desktop, "Взяття сперми", SPER),
      sperx_(tables, SPERX, {}, {{SPERX.fas, "   1"}, {SPERX.skotn, " 125"}}),
      bull_(*this, desktop) {
    provide_lab_days(tables);
    require({SPER.bull, SPER.ksad, SPER.dat});
    set_body("Взяття сперми", {head(), bull_.panel(), people(), ejaculates(), row({quality(), doses()})}, tools());

    // The laboratory types a day's collections in a run, so the key that ends one edit starts the next.
    const auto press_on = [](Button& button, const FmButton& form) {
        // During an edit the first press ends it and the second starts the next. Outside one the
        // first press already starts an edit, so the second is skipped, as it is when the edit
        // couldn't be ended.
        return [&button, &form] {
            button.press();
            if (!form.editing()) button.press();
        };
    };
    key(Qt::Key_Insert, press_on(pb1.iAdd, *this));
    key(Qt::Key_Space, press_on(pb1.iAdd, *this));
    key(Qt::Key_Plus, press_on(pb1.iEdit, *this));
}

Item SperForm::head() {
    Box& date = field("Дата", SPER.dat).on_enter([this] { date_entered(); }).on_leave([this] { refuse_closed_day(); });
    start_in(date);
    const auto is_open = [this] { return session.pls != LabRole::none && !nocor(); };
    return row({date, spring(),
                label("Звіт відправлений").bold().coloured(colour::alarm).visible_when([this] { return nocor(); }),
                label("Коригування дозволено").bold().coloured(Qt::darkCyan).visible_when(is_open)});
}

Item SperForm::people() {
    return row({with_default(*this, lookup("Фасовка", SPER.fas, FAS).width(18), sperx_, SPERX.fas),
                with_default(*this, lookup("Доглядач", SPER.skotn, SKOTN).width(18), sperx_, SPERX.skotn),
                with_default(*this, lookup("Технік", SPER.tehn, TEHN).width(18), sperx_, SPERX.tehn)});
}

// The culled count decides what can be typed next: a reason needs at least one culled ejaculate,
// and the culled volume exactly one, as it is the volume of the one that was culled. Leaving
// either the count or the volume renews `unculled_`, which opens or shuts the dilution boxes.
Item SperForm::ejaculates() {
    const auto volume = [this](const QString& caption, const Column& column) -> Box& {
        return field(caption, column).on_leave([this] { total_volume(record); });
    };
    // Any count but 2 becomes 1 on entry, so an empty record starts from one ejaculate and a 2
    // typed earlier is kept.
    const auto at_least_one = [this] {
        if (record[SPER.ksad] != 2) record.set(SPER.ksad, 1);
    };
    return group("Еякуляти, мл",
                 {
                     row({field("К-ть еякулят", SPER.ksad).on_enter(at_least_one).on_leave([this] {
                              settle_ejaculates(record);
                          }),
                          gap(), volume("Об'єм 1-го еякулята:", SPER.obek1),
                          volume("2 - го", SPER.obek2).enabled_when([this] { return record[SPER.ksad] == 2; }),
                          volume("Контр.ц.", SPER.contr), spring(), shown("Всього", SPER.obek).bold()}),
                     row({field("К-ть бракованих еякулят", SPER.brakek)
                              .check([this] { return check_culled_count(); })
                              .on_leave([this] { unculled_ = cull_ejaculates(record); }),
                          gap(),
                          field("Брак, мл", SPER.brakml)
                              .tip("Тут вказується об'єм 1-го чи 2-го еякулята (який бракується)")
                              .enabled_when([this] { return record[SPER.brakek] == 1; })
                              .on_enter([this] { settle_culled_volume(record); })
                              .on_leave([this] { culled_volume_left(); }),
                          lookup("Причини", SPER.vibrn, VIBRN).width(34).enabled_when([this] {
                              return record[SPER.brakek] > 0;
                          })}),
                 });
}

Item SperForm::quality() {
    const auto has_second = [this] { return record[SPER.ksad] > 1; };
    return group(
        "Якість",
        {row({
            column({field("Концентрація 1 еяк", SPER.conc1), field("Активність 1 еяк", SPER.actek1),
                    field("Об'єм розбавл 1 еяк", SPER.rozb1).enabled_when([this] { return unculled_.notbr1; })}),
            gap(),
            column({field("Концентрація 2 еяк", SPER.conc2).enabled_when(has_second),
                    field("Активність 2 еяк", SPER.actek2).enabled_when(has_second),
                    field("Об'єм розбавл 2 еяк", SPER.rozb2).enabled_when([this] { return unculled_.notbr2; })}),
        })});
}

// The doses are judged when the 24-hour activity is left, and the control doses can be typed only
// for a record that has_survived accepts.
Item SperForm::doses() {
    const auto recount = [this] { total_doses(record); };
    return group("Дози",
                 {
                     row({field("Приготовлено, доз", SPER.pdoz).width(7).on_leave(recount), spring(),
                          field("Активність 24 год", SPER.a24).on_leave([this] { judge_doses(record); })}),
                     row({field("Контрольні цілі, доз", SPER.kcdoz).width(7).on_leave(recount).enabled_when([this] {
                              return has_survived(record);
                          }),
                          spring(), shown("Брак, доз", SPER.bdoz).width(7)}),
                     shown("Передано на зберігання, доз", SPER.doz).width(7).bold(),
                 });
}

Items SperForm::tools() {
    return {
        search_button(search::f_sper).visible_when([this] { return !editing(); }),
        record_button("Закрити день", [this] { ask_to_close_day(); })
            .tip("Закрити звіт для редагування")
            .visible_when([this] { return session.pls != LabRole::none && !nocor(); }),
        picture_button("preview", "Звіт за день", [this] { desktop.preview(out_spd(session, record[SPER.dat])); })
            .when(When::on_record),
    };
}

void SperForm::date_entered() {
    if (record[SPER.dat].isNull()) record.set(SPER.dat, previous()[SPER.dat]);
    // An empty packaging marks a record whose defaults haven't been set, so an edit of a filled
    // one keeps its own names.
    if (!record[SPER.fas].isEmpty()) return;
    for (const TextField& name : {SPERX.fas, SPERX.skotn, SPERX.tehn}) record.set(name, sperx_[name]);
}

bool SperForm::refuse_closed_day() {
    if (!is_frozen()) return false;
    dialogs.stop("Звіт за " + date_text(record[SPER.dat]) + " закритий!\n\n" +
                 "У Вас немає прав на коригування закритого звіту!\nЗверніться до адміністратора.");
    // The undo drops the edit, and the true result makes may_save refuse the save.
    undo();
    return true;
}

// With 2 ejaculates the count may be 0, 1 or 2; the upper bound is the number in the record at
// that moment.
bool SperForm::check_culled_count() {
    const bool fits = record[SPER.brakek] >= 0 && record[SPER.brakek] <= record[SPER.ksad];
    if (!fits) dialogs.warn("Дiапазон може бути вiд 0 до " + QString::number(record[SPER.ksad]));
    return fits;
}

void SperForm::culled_volume_left() {
    // Settled first, because unculled_of reads the record that this step may change.
    settle_culled_volume(record);
    unculled_ = unculled_of(record);
}

void SperForm::ask_to_close_day() {
    const Message question{"Ви хочете закрити звіт за цей день?", Icon::question, Buttons::ok_cancel, true};
    if (dialogs.show(question)) close_day(tables, record[SPER.dat]);
}

void SperForm::closing() {
    const bool pl_sper = total(tables[SPER], SPER.ksad) > 0;
    // The exchange stores the new flag and gives the old one for comparison, so the command runs
    // only when the table has gone from no ejaculates to some or back. Adding a collection to a
    // filled table doesn't run it.
    if (std::exchange(session.plsper, pl_sper) != pl_sper) desktop.commands.run(cmd::dm);
}

}  // namespace kriostor
