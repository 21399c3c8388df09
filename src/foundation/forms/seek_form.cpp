/*
 * Searches the documents of a calling form by dates, number, point or bull and shows the chosen
 * one in that form. The handlers of the buttons and boxes write to `entered_`, build a condition
 * with a heading, and pass both to find(), which fills the list. The caller may be closed while
 * this window stays, so caller_is_open() is asked before the caller is used. Choosing a row sends
 * the caller to that document and brings it to the front.
 */
#include "foundation/forms/seek_form.h"

#include "foundation/command_ids.h"
#include "foundation/forms/period_dialogs.h"
#include "foundation/lookup.h"
#include "schema/directories_tables.h"

namespace kriostor {
namespace {

std::vector<GridColumn> grid_columns(const SearchList& list) {
    std::vector<GridColumn> columns;
    for (const SearchColumn& column : list.columns())
        columns.emplace_back(column.heading, column.name, column.characters);
    return columns;
}

}  // namespace

void SeekForm::open_for(DocumentForm& caller, const SearchList& list, const TableRef& documents) {
    Desktop& desktop = caller.desktop;
    // The first search starts with 1 January of the working year up to today.
    Entered entered{QDate(desktop.session.nyear, 1, 1), desktop.session.today()};
    if (SeekForm* open = desktop.opened<SeekForm>(); open && open->caller_ != &caller) {
        // A window that serves another form is replaced. What the user entered is copied out
        // before the window closes, and the found list is dropped with it.
        entered = open->entered_;
        open->close_form();
    }
    desktop.open<SeekForm>(caller, list, documents, entered);
}

// `list` is kept by reference and must outlive the window. `found_` is declared before
// `seek_grd_`, so it already exists when the grid is made over its rows.
SeekForm::SeekForm(Desktop& desktop, DocumentForm& caller, const SearchList& list, TableRef documents, Entered entered)
    : Form(desktop, "Пошук"),
      caller_(&caller),
      list_(list),
      documents_(std::move(documents)),
      entered_(std::move(entered)),
      seek_grd_(grid(found_.rows, grid_columns(list)).on_activate([this] { choose(); })) {
    Items lines = {row({heading("Пошук"), spring(), label(caller.windowTitle())}), dates(), number_and_point()};
    if (list.has_bull) lines.push_back(bull_row());
    lines.insert(lines.end(),
                 {
                     shown({}, [this] { return ptxt_; }).bold(),
                     seek_grd_,
                     row({spring(), button("Зробити вибір", [this] { choose(); }).picture("ok").enabled_when([this] {
                              return !found_.empty();
                          }),
                          button("Вихід", [this] { close_form(); }).picture("exit").cancels()}),
                 });
    set_body(column(lines));
}

Item SeekForm::dates() {
    const auto date = [this](const QString& label, QDate& day, const Action& moved) {
        // `day` refers to a member of `entered_`, so the button changes the same date as the box
        // and then runs the same follow-up.
        const auto put_today = [this, &day, moved] {
            day = session.today();
            moved();
        };
        return row({stepped_date(*this, label, day, moved),
                    button("...", put_today).skip_tab().tip("Поставити поточну дату")});
    };
    return row({
        date("З", entered_.from, [this] { entered_.to = std::max(entered_.from, entered_.to); }),
        date("по", entered_.to, [this] { entered_.from = std::min(entered_.from, entered_.to); }),
        gap(),
        button("по даті", [this] { by_dates(entered_.from); }).tip("Дані, що пройшли вказаною датою"),
        button("по діапазону дат", [this] { by_dates(entered_.to); }).tip("Інформація за вказаними датами"),
    });
}

Item SeekForm::number_and_point() {
    // A list that only has a refusal shows the buttons too, so that the user can be told why the
    // search is not possible.
    const auto has_point = [this] { return list_.place != SearchList::Place::none || list_.point_refusal; };
    return row({
        spin("Номер", entered_.number, 0, 99999),
        button("по номеру", [this] { by_number(); }),
        gap(),
        button("По господарству", [this] { by_point(false); })
            .tip("Визов форми вибору господарств")
            .visible_when(has_point),
        button("По господарству і датах", [this] { by_point(true); })
            .tip("Визов форми вибору господарства (попередньо виставіть дати!)")
            .visible_when(has_point),
    });
}

Item SeekForm::bull_row() {
    return row({
        with_picker(field("Номер бугая", {entered_.nom, BULL.nom.width}).on_leave([this] { bull_left(); }),
                    [this] { pick_bull(); }),
        field("Кличка", {entered_.bull, BULL.klich}).read_only(),
        button("по бугаю-пліднику", [this] { by_bull(); }).visible_when([this] { return bool(entered_.bull); }),
    });
}

void SeekForm::by_dates(QDate last) {
    const QString first = date_text(entered_.from) + "р.";
    // `last` is included, while the range excludes its end: 3 May alone is searched as 3 May up to
    // 4 May.
    find(
        {.days = DateRange{entered_.from, last.addDays(1)}},
        last == entered_.from ? "На дату: " + first : "По діапазону дат: з " + first + " по " + date_text(last) + "р.");
}

void SeekForm::by_number() {
    if (!list_.number) return dialogs.stop("По якому номеру?");
    // The negative width pads on the right to five characters, so 42 is followed by three spaces.
    find({.number = entered_.number}, QString("За номером %1").arg(entered_.number, -5));
}

void SeekForm::by_point(bool within_dates) {
    // Asked here and not only in find(), because the caller's record is read on the next line.
    if (!caller_is_open()) return;
    const Row& shown = caller_->record;
    // The point picker starts from the point of the caller's current record, or from an empty code
    // if there is no record or it has no such field.
    const auto pkt = desktop.commands.run(cmd::pick_point, shown && shown.has(PKT.pkt) ? shown[PKT.pkt] : QString());
    if (!pkt) return;
    if (list_.point_refusal) return dialogs.stop(list_.point_refusal);
    find({.days = within_dates ? std::optional(days()) : std::nullopt, .pkt = pkt},
         "По господарству: " + name_of(tables, GOSP, entry_of(tables, PKT, *pkt)[PKT.gosp]));
}

void SeekForm::by_bull() {
    const Row& bull = entered_.bull;
    // Puts the found bull's number back in the box, so that the box and the searched bull agree
    // after a pick.
    entered_.nom = bull[BULL.nom];
    find({.bull = bull[BULL.bull]},
         "По бугаю-пліднику: " + bull[BULL.klich].trimmed() + " №" + bull[BULL.nom].trimmed());
}

// Leaving the box always lists the bull's documents, of a bull typed, kept or picked.
void SeekForm::bull_left() {
    const QString nom = entered_.nom.trimmed();
    const Row bull = nom.isEmpty() ? Row() : tables[BULL].find(BULL.nom, nom);
    // A blank or unknown number leads to the picker, which runs the search itself; a known one is
    // searched at once.
    if (!bull) return pick_bull();
    entered_.bull = bull;
    by_bull();
}

void SeekForm::pick_bull() {
    // Cancelling leaves the earlier bull in place, and the search below then runs for that one.
    if (const auto code = desktop.commands.run(cmd::pick_bull, entered_.nom.trimmed()))
        entered_.bull = entry_of(tables, BULL, *code);
    by_bull();
}

void SeekForm::find(const SearchCondition& condition, const QString& heading) {
    if (!caller_is_open()) return;
    // Assigned into the same object, because the grid refers to its rows. An empty result clears
    // the heading and leaves the focus where it was.
    found_ = seekproc(tables, list_, documents_, condition);
    ptxt_ = found_.empty() ? QString() : heading;
    seek_grd_.select(0);
    if (!found_.empty()) seek_grd_.focus();
}

bool SeekForm::caller_is_open() {
    // The QPointer becomes null once the form is deleted, and is_closed() covers a form that is
    // closed but still exists. Either way this window closes too, and the answer is false.
    if (!caller_ || caller_->is_closed()) close_form();
    return !is_closed();
}

void SeekForm::choose() {
    if (!caller_is_open()) return;
    // The jump runs through the caller's own act(), not through this form's. The search window is
    // not closed here, so another row can be chosen later.
    caller_->act([this] { caller_->go_to(seek_grd_.current()["rec"].whole()); });
    desktop.bring_forward(*caller_);
}

}  // namespace kriostor
