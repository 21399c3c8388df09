/*
 * Runs the dialog that computes a bull catalogue, dairy or beef, and then previews or prints one
 * of its lists. `built_` links the two steps: build() fills it, the output buttons are enabled by
 * it and output() reads it. The choice of list is read only at output, so changing it needs no new
 * calculation.
 */
#include "catalogues/forms/catalogue_form.h"

#include "hv_lib/picture_box.h"
#include "platform/text/strings.h"
#include "schema/catalogues_tables.h"

namespace kriostor {

KtForm::KtForm(Desktop& desktop, Direction direction)
    : Form(desktop, direction == Direction::dairy ? "Каталог бугаїв-плідників молочних порід"
                                                  : "Каталог бугаїв-плідників м'ясних порід"),
      direction_(direction),
      logo_(tables, logo_table(direction)) {
    use(logo_table(direction));
    const Test is_built = [this] { return built_.has_value(); };
    set_body(column({
        heading("Виберіть параметри друку каталогу"),
        option_boxes(),
        row({button("Розрахунок", [this] { build(); }), label([this] {
                 // Before a successful run there is nothing to count, and `built_` must not be
                 // dereferenced.
                 if (!built_) return QString();
                 return QString("У каталозі: %1, потребують звірки: %2")
                     .arg(built_->entries.size())
                     .arg(built_->unmatched.size());
             })}),
        row({group("Що друкувати", {option_group({}, list_, {"Каталог", "Прайс", "Ціни", "Потребують звірки"})
                                        .option_enabled_when(static_cast<int>(CatalogueList::unmatched),
                                                             [this] { return built_ && built_->plnl(); })}),
             logo_box()}),
        rule(),
        row({button("Перегляд", [this] { output(Output::preview); }).picture("preview").enabled_when(is_built),
             button("Друк", [this] { output(Output::print_with_dialog); }).picture("print").enabled_when(is_built),
             button("Титулка", [this] { this->desktop.preview(title_page(tables, direction_)); }), spring(),
             button("Вихід", [this] { close_form(); }).picture("exit")}),
    }));
}

// Checks the setting before a form exists, so that the user learns which path to enter; Orsek
// itself would throw on a blank folder. Only a blank path is caught here, not one that leads to no
// folder.
void KtForm::open(Desktop& desktop, Direction direction) {
    const bool dairy = direction == Direction::dairy;
    const Settings& settings = desktop.session.settings;
    if (is_blank(dairy ? settings.ppath_ors : settings.ppath_b)) {
        const QString what =
            dairy ? "Не вказані шляхо до програми ОРСЕК!" : "Не вказані шляхо до програми ОРСЕК (м'ясний)!";
        return desktop.dialogs().stop(what + "\nВвести їх потрібно в довідник <Загальні дані>.");
    }
    // The number tells the dairy dialog from the beef one; the second `direction` goes to the
    // constructor.
    desktop.open_kind<KtForm>(static_cast<int>(direction), direction);
}

Item KtForm::option_boxes() {
    Items boxes{check_box("Включати лише допущених до використання бугаїв", options_.stock.admitted_only),
                check_box("Включати без поточної наявності при залишку на початок року", options_.stock.start_of_year)};
    // Beef gets no such box, so there `by_line` keeps its default, although output() passes it on
    // for both directions.
    if (direction_ == Direction::dairy) boxes.push_back(check_box("Сортувати по породі та лінії", options_.by_line));
    boxes.push_back(check_box("Ставити кодові сторінку DOS в базі Орсек", options_.mark_866));
    return column(boxes);
}

Item KtForm::logo_box() {
    // Stores the bytes through `logo_`, the same place the picture box below reads from.
    const auto take = [this](const QByteArray& bytes, const QString&) { logo_.set(KT_PICT.pic, bytes); };
    return group("Логотип", {make<PictureBox>(QSize(220, 120), [this] { return logo_[KT_PICT.pic]; })
                                 .menu(dialogs, {"логотип", "Фото", "BMP (*.bmp)", take})
                                 .tip("Вибір файла формату *.bmp")});
}

void KtForm::build() {
    // Should the run fail, the lists of an earlier one must not pass for its result.
    built_.reset();
    // The list chosen last may be the unmatched one, which the new result need not offer, so the
    // choice goes back to the catalogue.
    list_ = static_cast<int>(CatalogueList::catalogue);
    built_ = direction_ == Direction::dairy ? kt(session, options_) : ktb(session, options_);
    // Reached only if the run did not throw; after a failure the box stays ticked for the next
    // attempt.
    options_.mark_866 = false;
}

// Needs `built_` to be set, which the enabling of its two buttons ensures. `list_` is cast to
// CatalogueList, so the captions in the constructor must keep the order of that enum.
void KtForm::output(Output way) {
    desktop.output(catalogue_report(tables, *built_, static_cast<CatalogueList>(list_), options_.by_line), way);
}

}  // namespace kriostor
