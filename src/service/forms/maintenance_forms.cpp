/*
 * Offers the less frequent service jobs: merging two organisations, clearing the database under a
 * code, setting that code, picking a pay statement, and trying the controls out. The windows
 * gather input and leave the work to functions such as perenos and clea_base. A refusal reaches
 * them as an exception, which skips whatever was to follow, such as the closing of the window or
 * the success message.
 */
#include "service/forms/maintenance_forms.h"

#include "schema/stock_tables.h"
#include "service/farm_merging.h"
#include "service/forms/service_desk.h"
#include "service/one_offs.h"

namespace kriostor {
namespace {

// The two point boxes of Perenos share one record, so each needs a field name of its own in it.
constexpr TextField pkt1{"pkt1", 4};
constexpr TextField pkt2{"pkt2", 4};
// Both the window that sets the code and the one that asks for it use this length, so a code that
// could be entered in one can be entered in the other.
constexpr int clearing_code_length = 6;

class Vidsp : public Form {
public:
    explicit Vidsp(Desktop& desktop)
        : Form(desktop, "Перелік відомостей"),
          rows_(pay_statements(tables).rows),
          list_(grid(rows_, {{"Відомість", VIDSP.title}, {"Сума", VIDSP.zp}, {"Осіб", VIDSP.kol}})) {
        list_.lines(12).with_placeholder().on_activate([this] { accept(); });
        set_body(column({list_, choice_buttons({}, "Вибрати")}));
    }

    Row chosen() const { return list_.current(); }

private:
    // Declared before list_, which is built over these rows.
    std::vector<Row> rows_;
    Grid& list_;
};

/// Tells the code of every key that its widget receives.
class KeyReporter : public QObject {
public:
    // The watched widget becomes the parent and deletes the reporter along with itself, so whoever
    // creates one need not keep the pointer.
    KeyReporter(QWidget& watched, Dialogs& dialogs) : QObject(&watched), dialogs_(dialogs) {
        watched.installEventFilter(this);
    }

private:
    bool eventFilter(QObject*, QEvent* event) override {
        // The number is Qt's key code, not a character: the A key gives 65, with or without Shift.
        if (event->type() == QEvent::KeyPress) dialogs_.notice(QString::number(static_cast<QKeyEvent*>(event)->key()));
        // False passes the event on, so the key still does its usual work in the widget.
        return false;
    }

    Dialogs& dialogs_;
};

}  // namespace

Perenos::Perenos(Desktop& desktop)
    : Form(desktop, "Об'єднання двох організацій"),
      source_(*this, desktop, {.field = pkt1}),
      target_(*this, desktop, {.field = pkt2}) {
    // The record is a blank row of a table made only for this window, so the codes chosen here are
    // not stored in the database.
    record = WorkTable("PERENOS", {pkt1, pkt2}).blank_row();
    // A mistyped code must not bring the previous point back: the button may be what the box is being left for.
    for (const auto& [box, code] : {std::pair(&source_.box(), pkt1), {&target_.box(), pkt2}}) {
        box->check([this, box, code] {
            // If the record holds 0012 and the text now reads 0013, the code is emptied, and
            // perenos refuses the blank instead of merging 0012. Both sides are trimmed, so
            // padding alone does not count as a change.
            if (box->text().trimmed() != record[code].trimmed()) record.set(code, "");
            // The box may be left either way; the check only clears the stale code.
            return true;
        });
    }
    const auto merge = [this] {
        // perenos throws on a refusal, so the window then stays open with the codes still in it.
        perenos(session, record[pkt1], record[pkt2]);
        close_form();
    };
    set_body(column({
        label("При об'єднанні двох господарств залишки на початок року НЕ МІНЯЮТЬСЯ (!) щоб не відрізнялись від даних, "
              "занесених в Головну книгу.\nЯкщо залишки невірні - потрібно зробити виправлення поточним роком.")
            .wrapped(),
        panel("Вкажіть господарство, з якого інформація знімається", source_),
        panel("Вкажіть господарство, куди інформація переноситься", target_),
        row({spring(), button("Виконати об'єднання", merge), exit_button(*this)}),
    }));
}

// The captions read the point through functions, so they follow whatever is chosen later.
// Capturing `point` by reference is sound because both boxes are members of the form that shows
// the captions.
Item Perenos::panel(const QString& title, PointBox& point) {
    return group(title, {
                            point.line(),
                            shown("Господарство", [&point] { return point.place().farm[GOSP.gospname]; }),
                            row({shown("Район", [&point] { return point.place().district[RAI.rainame]; }),
                                 shown("Область", [&point] { return point.place().region[OBL.oblname]; }),
                                 shown("Країна", [&point] { return point.place().country[COUNTRY.countrynam]; })}),
                        });
}

Cle::Cle(Desktop& desktop) : Form(desktop, "Підвідділ очистки") {
    const auto clear = [this] {
        close_form();
        // No result is read here: a wrong code has to stop the clearing by an exception. The check
        // comes before close_windows, so a refusal leaves the other windows open.
        check_clearing_code(session, typed_);
        if (!close_windows(this->desktop)) return;
        clea_base(session);
        dialogs.inform("Операція завершена");
    };
    set_body(column({heading("Обнулити базу даних?"),
                     field("Введіть пароль", {typed_, clearing_code_length}).password().width(12),
                     row({spring(), button("Виконати очистку", clear), exit_button(*this)})}));
}

CleKod::CleKod(Desktop& desktop) : Form(desktop, "Пароль очистки бази даних") {
    const auto save = [this] {
        // The window is accepted only after the code has been stored; if storing throws, it
        // remains open.
        set_clearing_code(session, typed_);
        accept();
    };
    set_body(column({field("Новий пароль (шість цифр)", {typed_, clearing_code_length}).password().width(12),
                     choice_buttons(save, "Записати")}));
}

std::optional<QString> vidsp(Desktop& desktop) {
    Vidsp form(desktop);
    // Nothing is returned both when the window is cancelled and when the list is empty, so a
    // caller needs just one test.
    if (!form.exec() || !form.chosen()) return {};
    return form.chosen()[VIDSP.file];
}

// The rows of BRAK are read once, when the window is made, and serve both the grid and the
// drop-down list.
ControlsTrial::ControlsTrial(Desktop& desktop) : Form(desktop, "Проба елементів"), culls_(tables[BRAK].rows()) {
    Box& sum = field("Сума", sum_);
    new KeyReporter(*sum.widget(), dialogs);
    const auto culled_bulls = [this] {
        std::vector<Choice> choices;
        // The record number goes with each name because two culled bulls may share a name, and the
        // number still tells them apart.
        for (const Row& cull : culls_) choices.push_back({QString::number(cull.recno()), cull[BRAK.klich]});
        return choices;
    };
    set_body(column({row({field("Число", number_), sum, drop_down("Брак", {cull_, 10}, culled_bulls).width(20)}),
                     grid(culls_, {{"Дата", BRAK.dat}, {"Кличка", BRAK.klich}, {"Доз", BRAK.doz}}).lines(8),
                     row({spring(), exit_button(*this)})}));
}

}  // namespace kriostor
