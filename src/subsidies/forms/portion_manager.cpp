/*
 * Runs a subsidy calculation, keeps its result until the user saves it as a portion, and moves
 * portions between the waiting and the compensated list. The derived class supplies the
 * calculation, the archive view and the printouts, and must call set_body, which also creates the
 * two grids that later actions rely on. A run fills `last_run_`, save hands it to `portions_`, and
 * `saved_` remembers which portion it became. After a change to the stored portions both lists are
 * loaded again.
 */
#include "subsidies/forms/portion_manager.h"

#include <QMenu>

#include "hv_lib/look.h"

namespace kriostor {

// The period starts on 1 January of the session's year and ends tomorrow: with the year 2023 and
// today 5 March 2023, it runs to 6 March. The body is left to the derived constructor, whose
// option members do not exist yet at this point.
PortionManager::PortionManager(Desktop& desktop, const QString& caption, const PortionKind& kind)
    : Form(desktop, caption), portions_(session, kind) {
    portions_.provide_lists();
    request.period = {QDate(session.nyear, 1, 1), session.today().addDays(1)};
    retitle();
}

void PortionManager::set_body(const Items& options) {
    Form::set_body(column({run_panel(options), lists()}));
}

Item PortionManager::run_panel(const Items& options) {
    // The box means that dates are ignored, so the date fields open when it is cleared.
    const Test dated = [this] { return !request.llvd; };
    // Leaving the first date keeps the title while old_year() holds; leaving the second date
    // always rebuilds it.
    const Action start_left = [this] {
        if (!session.old_year()) retitle();
    };
    return group(
        "Розрахунок",
        {row({check_box("Не враховувати дати", request.llvd),
              field("З", request.period.from).enabled_when(dated).on_leave(start_left),
              field("по", request.period.to).enabled_when(dated).on_leave([this] { retitle(); }), gap(),
              check_box("Період прописом", title_in_words_).on_change([this] { retitle(); })}),
         row(options),
         row({field("Заголовок звіту", Binding(request.ptitle, 100)).width(36).stretch(),
              label("Якщо в звіті потрібно змінити текст (в періоді дотації) - змініть тут.").coloured(colour::faint)}),
         row({field("Необхідна сума дотації", request.lndsum).tip("Якщо 0 - вибирається повна сума"),
              picture_button("delete", "Обнулити суму", [this] { request.lndsum = 0; }).skip_tab(), gap(),
              button("Звіт", [this] { run(); }).picture("preview"),
              button("Без дот", [this] { list_unsubsidised(); }).tip("Реалізація недотаційної сперми"), spring(),
              button("Вихід", [this] { request_close(); }).picture("exit").cancels().skip_tab()}),
         result_row()});
}

Item PortionManager::result_row() {
    // The row depends on `last_run_`, so save cannot be reached from here without a result, and a
    // failed run hides the figures of the one before.
    const Test computed = [this] { return last_run_.has_value(); };
    return row(
        {shown("Сума дотації", pnsumdot_).bold().visible_when(computed),
         shown("Порція", Binding(f_name_, 10)).visible_when(computed),
         field("Коментар", Binding(comments_, PORTIONS.comments.width)).width(30).stretch().visible_when(computed),
         picture_button("save", "Зберегти дану дотацію", [this] { save(); }).visible_when(computed)});
}

Item PortionManager::lists() {
    const Action forward = [this] { compensate_current(); };
    const Action back = [this] { take_current_back(); };
    // Both grid pointers are set here and are used by the menus, the moves and save, so the lists
    // must be built before any of those can run.
    waiting_list_ = &portion_list(waiting_, forward, [this] { return waiting_menu(); });
    waiting_list_->key(Qt::Key_Delete, [this] { remove_current(); });
    compensated_list_ = &portion_list(compensated_, back, [this] { return compensated_menu(); });
    return row({column({label("Перелік порцій дотацій, ще не компенсованих").bold(), *waiting_list_}),
                column({label(" "), picture_button("next", "Вибрати файл дотації", forward).skip_tab(),
                        picture_button("last", "Вибрати всі дотації", [this] { compensate_all(); }).skip_tab(),
                        picture_button("previous", "Відмінити вибір файлу дотації", back).skip_tab(),
                        picture_button("first", "Відмінити вибір повністю", [this] { take_all_back(); }).skip_tab()}),
                column({label("Порції, вже компенсовані державою").bold(), *compensated_list_})});
}

// `lines` is held by reference after this call, so it must be a member that lives as long as the
// grid. The menu is passed as a function and built at each opening, which also keeps the virtual
// printouts() from being called during construction.
Grid& PortionManager::portion_list(std::vector<Row>& lines, Action move, std::function<std::vector<MenuLine>()> menu) {
    Grid& list =
        grid(lines,
             {{"Порція", PORTION_LINE.f_name}, {"Дата", PORTION_LINE.dat}, {"Сума і коментар", PORTION_LINE.txt, 40}});
    list.with_placeholder().lines(10).on_activate(std::move(move)).tip("Інші дії та друк - правою кнопкою миші");
    QWidget* view = list.widget();
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this, [this, view, menu, &lines](QPoint place) {
        // Some entries, such as the archive printout, read the current line without a check of
        // their own, so an empty list opens no menu.
        if (lines.empty()) return;
        auto* popup = new QMenu(view);
        popup->setAttribute(Qt::WA_DeleteOnClose);
        for (const MenuLine& line : menu()) {
            // `line` is copied into the handler because the vector returned by menu() is gone once
            // the loop ends.
            popup->addAction(line.prompt, [this, line] { act(line.action); })->setSeparator(!line.action);
        }
        popup->popup(view->mapToGlobal(place));
    });
    return list;
}

std::vector<PortionManager::MenuLine> PortionManager::waiting_menu() {
    return {{"Вибрати файл дотації", [this] { compensate_current(); }},
            {"Вибрати всі файли", [this] { compensate_all(); }},
            {},
            {"Знищити файл", [this] { remove_current(); }}};
}

std::vector<PortionManager::MenuLine> PortionManager::compensated_menu() {
    std::vector<MenuLine> menu{
        {"Відмінити вибір файлу дотації", [this] { take_current_back(); }},
        {"Відмінити вибір повністю", [this] { take_all_back(); }},
        {},
        printout("Надрукувати архівну порцію", [this] { return archived(compensated_list_->current()); }),
        {}};
    std::ranges::move(printouts(), std::back_inserter(menu));
    return menu;
}

// The report is built when the entry is chosen, so preparing a menu costs no calculation.
PortionManager::MenuLine PortionManager::printout(const QString& prompt, std::function<Report()> report) {
    return {prompt, [this, report] { desktop.preview(report()); }};
}

// Replaces the whole title, including any text the user has typed into it.
void PortionManager::retitle() {
    request.ptitle = subsidy_title(request.period, session.nyear, title_in_words_);
}

// The grids refer to these two vectors, so they are assigned in place and must not be swapped for
// others.
void PortionManager::list_portions() {
    waiting_ = portions_.waiting();
    compensated_ = portions_.compensated();
}

void PortionManager::run() {
    // Should this run fail, the one before it must not be saved in its place.
    last_run_.reset();
    SubsidyRun result = compute();
    // The sum is read from the report's rows, so it has to be taken before the report is moved
    // into the preview below.
    pnsumdot_ = result.pnsumdot();
    // A provisional name for display; save replaces it with the name that the portion really gets.
    f_name_ = portions_.next_name();
    comments_ = request.ptitle;
    // A new result must become a portion of its own, so the link to the one saved earlier is
    // dropped.
    saved_.reset();
    last_run_.emplace(std::move(result.portion));
    desktop.preview(std::move(result.report));
}

// The first save of a run passes an empty `saved_`. A second one, say after the comment was
// edited, passes the portion made by the first so that it can be rewritten. If that fails, the
// result is stored under another name and the user is warned. `last_run_` is kept, which is what
// makes saving again possible.
void PortionManager::save() {
    const SavedPortion saved = portions_.save(last_run_->rows(), comments_, saved_);
    const std::optional<SavedPortion> before = std::exchange(saved_, saved);
    f_name_ = saved.name;
    list_portions();
    if (before && !saved.rewritten) {
        dialogs.warn(QString("Порцію %1 тим часом змінено або вилучено на іншому комп'ютері, її не змінено.\n"
                             "Дотацію збережено як порцію %2.")
                         .arg(before->name, saved.name));
    }
    // Selected last, because the new line is in the list only after it has been loaded again.
    waiting_list_->select(PORTION_LINE.f_name, f_name_);
}

void PortionManager::compensate_current() {
    if (waiting_.empty()) return;
    portions_.compensate({waiting_list_->current()});
    list_portions();
}

void PortionManager::compensate_all() {
    portions_.compensate(waiting_);
    list_portions();
}

void PortionManager::take_current_back() {
    if (compensated_.empty()) return;
    portions_.take_back(compensated_list_->current()[PORTION_LINE.f_name]);
    list_portions();
}

void PortionManager::take_all_back() {
    if (compensated_.empty()) return;
    portions_.take_all_back();
    list_portions();
}

// An empty name or a refused confirmation ends this with nothing changed.
void PortionManager::remove_current() {
    const QString name = waiting_list_->current()[PORTION_LINE.f_name];
    if (name.isEmpty() || !dialogs.confirm("Ви дійсно хочете вилучити файл " + name)) return;
    portions_.remove(name);
    // If the removed portion held the present result, the next save must create a new one instead
    // of rewriting it.
    if (saved_ && name == saved_->name) saved_.reset();
    // While the result is unsaved, the name on display is only a forecast and is worked out again
    // after the removal. A saved result keeps its name.
    if (!saved_) f_name_ = portions_.next_name();
    list_portions();
}

}  // namespace kriostor
