/*
 * Edits the enterprise's keyed settings on tabbed pages, and offers the OD table as a plain list.
 * The controls of the pages read and change data_ through bindings, and save() hands the whole of
 * it over in one call. The own farm takes another path: accepting a point writes it at once, and
 * pf_pgosp_ keeps the farm that cancel() writes back. set_editing() switches between browsing and
 * editing, and the window may close only while browsing.
 */
#include "shell/forms/enterprise_form.h"

#include "directories/place.h"
#include "foundation/command_ids.h"
#include "foundation/print_images.h"
#include "foundation/texts.h"
#include "hv_lib/look.h"
#include "hv_lib/picture_box.h"
#include "schema/foundation_tables.h"
#include "schema/shell_tables.h"

namespace kriostor {
namespace {

constexpr const char* caption = "Загальні дані по підприємству";
constexpr NumberField rate("", 6, 2);

}  // namespace

// opening_farm_ is read before the user can touch the farm, and pf_pgosp_ starts from it, so the
// two must stay declared in that order. One button both starts and cancels an edit; its action
// looks at editing_ when pressed, not when it is built.
OdPfForm::OdPfForm(Desktop& own)
    : Form(own, caption),
      data_(tables),
      opening_farm_(own_farm(tables)),
      pf_pgosp_(opening_farm_),
      save_(picture_button("save", {}, [this] { save(); }).when(When::editing).hot_key(Qt::Key_Insert)),
      edit_(picture_button("edit", {}, [this] { editing_ ? cancel() : set_editing(true); })
                .cancels()
                .hot_key(Qt::Key_Plus)) {
    const Item frame = pages({{"Адреса", address_page()},
                              {"Коди / керівництво", codes_page()},
                              {"Кріостор", store_page()},
                              {"Інше", other_page()},
                              {"Дотація", own_farm_page()},
                              {"Додатково", extra_page()},
                              {"Plus", plus_page()},
                              {"Печатка", stamps_page()},
                              {"Сервіс", flag("Архівація з паролем", "ARCH_P")}});
    pages_ = static_cast<QTabWidget*>(frame.widget);
    pages_->setUsesScrollButtons(false);
    // Connected after the pages are in place, so filling the tab widget does not run
    // page_turned().
    connect(pages_, &QTabWidget::currentChanged, this, [this] { act([this] { page_turned(); }); });
    key(Qt::Key_PageDown, [this] { turn_page(+1); });
    key(Qt::Key_PageUp, [this] { turn_page(-1); });
    set_body(column(
        {heading(caption), frame,
         row({save_, edit_, gap(), label("+ виправити,  Ins записати,  PgUp / PgDn сторінки").coloured(colour::faint),
              spring(), picture_button("exit", "Вихід", [this] { request_close(); }).when(When::browsing)})}));
    show_own_point();
    set_editing(false);
}

Item OdPfForm::address_page() {
    // The suffix is ignored because the dialog offers only BMP files; the stamps, which allow
    // several formats, store theirs beside the picture.
    const auto take = [this](const QByteArray& bytes, const QString&) { data_.logo.set(LOGO.logo, bytes); };
    return row({column({lines("Повна назва підприємства", "NGOSP", 120), text("Коротка назва", "SNAME", 50),
                        lines("Адреса", "ADDR", 100), text("Телефони", "TEL"), text("Статус", "STS")}),
                column({make<PictureBox>(QSize(150, 150), [this] { return data_.logo[LOGO.logo]; })
                            .menu(dialogs, {"логотип", "Фото", "BMP (*.bmp)", take})
                            .tip("Вибір файла формату *.bmp")})});
}

Item OdPfForm::codes_page() {
    return column({text("Назва посади керівника", "CHEFF"), text("Прізвище та ініціали керівника", "NCHEFF"),
                   text("Прізвище та ініціали гол. бухгалтера", "GLBUH"), text("Код ЗКПО", "IDK").width(16),
                   text("Податковий код", "DPA").width(16), text("Номер свідоцтва", "SVID").width(16),
                   text("Вид діяльності", "VIDD"), text("Міністерство", "MIN")});
}

Item OdPfForm::store_page() {
    return column({text("Головний технолог", "GLTEHNOL"), text("Зоотехнік-технолог", "TEHNOL"),
                   text("Зав. кріостором", "KRS"), text("Зав. лабораторією", "LAB"), text("Бухгалтер", "BUH"),
                   text("Температура заморожування", "GR_C").width(16),
                   text("Степінь розбавлення сперми", "CN_C").width(16), text("Відповідальний за ТШО", "TSONS"),
                   text("Головний економіст", "GLECON")});
}

Item OdPfForm::other_page() {
    // Runs on leaving the box, not on each keystroke, since archive_prefix() needs the finished
    // text as well as the value that was loaded.
    const auto settle_prefix = [this] {
        data_.set_text("ARFILE", archive_prefix(data_.text("ARFILE"), data_.loaded("ARFILE")));
    };
    return column(
        {field("Перші символи архівних файлів", text_of("ARFILE", 2)).width(6).on_leave(settle_prefix),
         field("ПДВ, %", number_of("PR_PDV", rate)), field("Транспортні, %", number_of("PR_TRANS", rate)),
         field("Процент утримань податку з доходів фізосіб", number_of("PROC_PP", rate)),
         padded("Код підприємства", "QX", 4), padded("Форма власності", "FORMA_VL", 100).width(16),
         text("Населений пункт - специфікація", "ADDR_D"), field("К-ть доз на 1 осіменіння", number_of("DOZ_OS", rate)),
         folder("Шлях до ОРСЕКу - молочного", {data_.folders, PATH_ORS.path_ors}),
         folder("Шлях до ОРСЕКу - м'ясного", {data_.folders, PATH_ORS.path_b}), flag("Щоденна архівація", "DAYAR")});
}

Item OdPfForm::own_farm_page() {
    // `level` chooses which row of the Place is read, for example &Place::region with the region's
    // name field. The farm is looked up again at each reading, so the four names follow
    // take_point() without being stored here. The lambda copies `level` and `field` because it
    // outlives this call.
    const auto name = [this](const char* label, Row Place::*level, TextField field) -> Box& {
        return shown(label, [=, this] { return (place_of_farm(tables, own_farm(tables)).*level)[field]; });
    };
    const auto pick = [this] { pick_point(pkt_); };
    Box& point =
        field("Пункт", {pkt_, PKT.pkt.width}).code().on_leave([this] { take_point(pkt_); }).key(Qt::Key_F4, pick);
    return column(
        {name("Країна", &Place::country, COUNTRY.countrynam), name("Область", &Place::region, OBL.oblname),
         name("Район", &Place::district, RAI.rainame), name("Господарство", &Place::farm, GOSP.gospname),
         row({point, button("...", pick).beside(point).when(When::always)}), rule(),
         label(
             "Введіть в даному блоці своє господарство (попередньо його потрібно ввести в довідник підприємств).\n"
             "Ці дані використовуються, наприклад, в розрахунку дотацій - сперма використана на свої потреби до звіту не включається.")
             .wrapped()});
}

Item OdPfForm::extra_page() {
    return column({field("Виживаємість сперміїв пр температурі", text_of("VYJ_SPER")).width(8),
                   field("Кількість ППС в дозі", text_of("PPS")).width(8),
                   field("Код виду діяльності (для под. накл.)", number_of("KODVD", WholeField("", 1))),
                   lines("Адреса в накладних", "ADDRN", 100), lines("Адреса в рахунку", "ADDRR", 100),
                   flag("Не друкувати підписи директора та головного бухгалтера в накладних", "DB"),
                   flag("Не друкувати підписи директора та головного бухгалтера в рахунках", "DBR"),
                   flag("Спільна нумерація видаткових накладних", "NAK"),
                   flag("Видаткова та Податкова - ЗВЕДЕНІ", "PNAKL_ZVED")});
}

Item OdPfForm::plus_page() {
    return column({folder("Шлях до папки експорту в 1С", text_of("PATH1C")),
                   field("Номенклатура \"Спермопродукція\" - 1С", text_of("BULL1C")).width(16),
                   field("Код кріостору - 1С", text_of("KRS1C")).width(16),
                   field("Код складу веттоварів- 1С", text_of("SVET1C", 9)).width(16),
                   group("Дані для Листа",
                         {field("Телефон для звірки", text_of("TELZV")).stretch(),
                          field("Посада", text_of("LET_P")).stretch(), field("П.І.Б.", text_of("LET_L")).stretch()})});
}

Item OdPfForm::stamps_page() {
    return row(
        {stamp("печатку + дир-бух", PIDPYS.pech_db, PIDPYS.pech_db_t, flag("Друкувати печатку+ДБ", "PPECH_DB")),
         stamp("підпис директора + дир", PIDPYS.pech_d, PIDPYS.pech_d_t, flag("Друкувати печатку+Дир", "PPECH_D")),
         stamp("печатку + бух", PIDPYS.pech_b, PIDPYS.pech_b_t, flag("Друкувати печатку+Бух", "PPECH_B"))});
}

// The binding keeps the key as a pointer, not a copy, so the key must outlive the form; the pages
// pass string literals. Reading and writing both go to data_, so a control holds no second copy of
// the setting that could drift from it.
Binding OdPfForm::text_of(const char* key, int limit) {
    return {TextField("", limit), [this, key] { return data_.text(key); },
            [this, key](const Value& typed) { data_.set_text(key, typed.text()); }};
}

Binding OdPfForm::number_of(const char* key, const Column& shape) {
    return {shape, [this, key] { return data_.number(key); },
            [this, key](const Value& typed) { data_.set_number(key, typed.number()); }};
}

// Blanks are trimmed only when the box is left; trimming at each keystroke would make it
// impossible to type a space between two words.
Box& OdPfForm::text(const QString& label, const char* key, int limit) {
    return field(label, text_of(key, limit)).stretch().on_leave([this, key] {
        data_.set_text(key, data_.text(key).trimmed());
    });
}

// `limit` bounds what can be typed, while the width given to p00() is 4 whatever the limit.
Box& OdPfForm::padded(const QString& label, const char* key, int limit) {
    return field(label, text_of(key, limit)).width(6).on_leave([this, key] {
        data_.set_text(key, p00(data_.text(key), 4));
    });
}

Memo& OdPfForm::lines(const QString& label, const char* key, int limit) {
    return memo(label, text_of(key, limit), 2).on_leave([this, key] {
        data_.set_text(key, data_.text(key).trimmed());
    });
}

// The flag is kept as a one-digit number in the same keyed store as the other settings, hence the
// numeric binding.
CheckBox& OdPfForm::flag(const QString& caption, const char* key) {
    return check_box(caption, number_of(key, WholeField("", 1)));
}

Item OdPfForm::folder(const QString& label, Binding binding) {
    // The binding is captured by value, here and in `pick`, because the parameter is gone by the
    // time the box is left or the button pressed.
    Box& box = field(label, binding).stretch().on_leave([binding] { binding.set(as_folder(binding.get().text())); });
    const auto pick = [this, binding] {
        const QString file = dialogs.file_to_open("Виберіть файл", "DBF (*.DBF *.dbf)");
        const QString path = file.isEmpty() ? file : session.host.windows_path(file);
        // The dialog yields a file, and only its folder is kept, closing separator included. For
        // C:\ORS\A.DBF the last backslash is at index 6, so the first 7 characters, C:\ORS\, are
        // stored. Taking the larger of the two indexes lets either kind of slash end the folder.
        binding.set(path.left(std::max(path.lastIndexOf('\\'), path.lastIndexOf('/')) + 1));
    };
    return row(
        {box.key(Qt::Key_F4, pick),
         button("...", pick)
             .beside(box)
             .tip(
                 "Вибрати папку на диску (для вибору папки необхідно вибрати будь-який файл формату *.DBF з цієї папки)")});
}

Item OdPfForm::stamp(const QString& subject, const PictureField& picture, const TextField& extension,
                     CheckBox& printed) {
    const auto take = [=, this](const QByteArray& bytes, const QString& suffix) {
        // Empty bytes skip the check, so a stamp can be set to nothing whatever the suffix. The
        // throw comes before set(), so a refused file leaves both the old picture and its old
        // extension in place.
        if (!bytes.isEmpty() && !is_plain_extension(suffix))
            throw Error("Розширення файлу має складатися з літер і цифр.");
        data_.stamps.set(picture, bytes).set(extension, suffix);
    };
    return column({make<PictureBox>(QSize(230, 190), [=, this] { return data_.stamps[picture]; })
                       .menu(dialogs, {subject, "Печатка", "Зображення (*.png *.bmp *.jpg *.jpeg *.gif)", take}),
                   printed});
}

// Accepts a point by number and writes its farm at once, without waiting for save(). A number that
// is not found leads to the picker, whose choice comes back here; the two methods call each other
// until a number is found or the picker returns no choice.
void OdPfForm::take_point(const QString& typed) {
    const Row point = point_by_number(tables, typed);
    if (!point) return pick_point(typed);
    set_own_farm(tables, point[PKT.gosp]);
    // While browsing there is no edit to cancel, so the new farm becomes the one to return to.
    // During an edit pf_pgosp_ is left alone, and cancel() can still undo the change.
    if (!editing_) pf_pgosp_ = own_farm(tables);
    show_own_point();
}

void OdPfForm::pick_point(const QString& start) {
    // The box goes back to the stored point before the picker opens, so leaving the picker without
    // a choice leaves no unaccepted number on the page.
    show_own_point();
    if (const auto chosen = desktop.commands.run(cmd::pick_point, start)) take_point(*chosen);
}

// The stored farm is the source and the number in the box is derived from it, by finding the point
// whose farm is the own farm. Call this after each change of the farm, or the box will show the
// former point.
void OdPfForm::show_own_point() {
    pkt_ = tables[PKT].find(PKT.gosp, own_farm(tables))[PKT.pkt];
}

void OdPfForm::set_editing(bool editing) {
    // Must change before the focus moves, because home_control() reads it: when true it looks for
    // a field on the current page, when false it gives the edit button.
    editing_ = editing;
    save_.tip(editing ? "Записати зміни" : "Ввод нового запису");
    edit_.picture(editing ? "undo" : "edit").tip(editing ? "Відновити попереднє значення" : "Виправлення");
    drop_typing();
    home_control()->focus();
}

// The farm needs its own test because it is written without save(). A farm that was changed and
// then set back to the opening one does not count.
bool OdPfForm::wrote() const {
    return saved_ || own_farm(tables) != opening_farm_;
}

// From here on a cancel returns to the farm now in force. The form is marked as saved and leaves
// editing only after data_.save() has returned, so an error thrown there keeps the user in the
// edit.
void OdPfForm::save() {
    pf_pgosp_ = own_farm(tables);
    data_.save();
    saved_ = true;
    set_editing(false);
}

// The farm is put back first, because drop_edit() derives the shown point from the stored farm.
void OdPfForm::cancel() {
    set_own_farm(tables, pf_pgosp_);
    drop_edit();
}

void OdPfForm::drop_edit() {
    show_own_point();
    data_.ref();
    set_editing(false);
}

void OdPfForm::turn_page(int direction) {
    // Adding the count keeps the left side from going negative, where % would give a negative
    // index. With nine pages, PgUp on page 0 gives (0 - 1 + 9) % 9 = 8, and PgDn on page 8 gives
    // (8 + 1 + 9) % 9 = 0.
    pages_->setCurrentIndex((pages_->currentIndex() + direction + pages_->count()) % pages_->count());
}

// The keys must not go on to a field that can no longer be seen. Merely paging past the own farm opens no picker.
void OdPfForm::page_turned() {
    // Nothing is to be done while browsing, with no control focused, or when the focused control
    // is on the page now shown.
    if (!editing_ || !focused() || pages_->currentWidget()->isAncestorOf(focused()->widget())) return;
    // Typing is stored first, so that pkt_ is current when it is tested. If storing or leaving is
    // refused, the focus goes back to the same control. The name compared here is the label given
    // in own_farm_page(), so the two must be changed together.
    if (!store_typing() || (!(focused()->name() == "Пункт" && pkt_.isEmpty()) && !leave())) return focused()->focus();
    home_control()->focus();
}

// Esc drops what was not saved, but a farm accepted on its page was written at once and stays.
void OdPfForm::escape() {
    const bool in_field = editing_ && focused() && pages_->isAncestorOf(focused()->widget());
    in_field ? drop_edit() : close_form();
}

// The first enabled control on the visible page, in the order of controls(). While browsing none
// qualifies, because editing_ is tested for each, and the edit button is the answer.
Control* OdPfForm::home_control() const {
    const auto first = std::ranges::find_if(controls(), [this](Control* each) {
        return editing_ && each->is_enabled() && pages_->currentWidget()->isAncestorOf(each->widget());
    });
    return first == controls().end() ? &edit_ : *first;
}

OdForm::OdForm(Desktop& own) : Form(own, caption), settings_(tables[OD].rows()) {
    // Returns true in both cases, so the cell can be left whether or not it changed. An unchanged
    // row is not saved and does not set wrote_, so merely walking through the list does not count
    // as writing.
    const auto write_at_once = [this](Row& setting) {
        if (!setting.is_changed()) return true;
        tables.save(setting);
        wrote_ = true;
        return true;
    };
    set_body(column({heading(caption), grid(settings_, {{"Коментарій", OD.comment},
                                                        {"Змінна", OD.zn, 13},
                                                        GridColumn("Значення", OD.value, 50).editable(write_at_once)})
                                           .lines(18)}));
}

}  // namespace kriostor
