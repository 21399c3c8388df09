// A small year of an enterprise, from the first start on an empty folder to a look back at the closed year.
// Everything is entered through the menus and the windows, and every figure is read from a window or a printout.

#include <QMenu>

#include "directories/forms/farm_card.h"
#include "directories/forms/organisations_form.h"
#include "hv_lib/keys.h"
#include "service/forms/year_forms.h"
#include "shell/forms/application.h"
#include "shell/forms/start_screens.h"
#include "support/session/window_test.h"

namespace kriostor {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// The points get their codes in the order of their entry.
const QString farm = "1", technician = "2", seller = "3";
const QString bull = "4711", gloves = "1";
const QString price_list = "INS - ввод нової ціни; + - виправлення; DEL - вилучення";

/// What a user can do with the program as a whole.
class AtTheProgram : public WindowTest {
protected:
    AtTheProgram() : WindowTest(NotYet()) {}

    void start(const QString& keys) {
        keys_ahead(keys);
        application_.emplace(desktop, StartOptions{.version = {"8.0"}});
        if (!application_->start()) throw std::logic_error("No start: " + dialogs.told().join("; ").toStdString());
    }
    void leave_and_return_on(QDate day) {
        dialogs.answers = {true};
        choose({"Вихід"});
        EXPECT_THAT(dialogs.told(), ElementsAre("Ви дійсно бажаєте завершити роботу з програмою\"?"));
        application_.reset();
        begin_next_run();
        tree.now.setDate(day);
        start("secret{Enter}");
        dialogs.told();
    }

    /// Opens the bar by the keys alone: the pad's Alt key, again for a pad that shares it, then Down to the bar and
    /// Enter, and the same into a popup of the popup.
    void by_keys(const QStringList& path, const QString& keys = {}) {
        const QList<QAction*> pads = application_->window().menuBar()->actions();
        const auto pad = std::ranges::find(pads, path.front(), prompt_of);
        if (pad == pads.end()) throw std::logic_error("No pad " + path.front().toStdString());
        const QString letter = (*pad)->text().section('&', 1).left(1);
        const QString alt =
            "{Alt+" + QKeySequence(key_of(QKeyEvent(QEvent::KeyPress, letter[0].unicode(), {}))).toString() + "}";
        const auto shares_it = [&](QAction* each) {
            return each->isEnabled() && each->text().section('&', 1).left(1) == letter;
        };
        type(alt.repeated(std::count_if(pads.begin(), pad + 1, shares_it)));
        for (const QString& prompt : path.mid(1)) {
            const QList<QAction*> bars = QApplication::activePopupWidget()->actions();
            const auto bar = std::ranges::find(bars, prompt, prompt_of);
            if (bar == bars.end()) throw std::logic_error("No bar " + prompt.toStdString());
            const auto chosen = [](QAction* each) { return !each->isSeparator() && each->isEnabled(); };
            type(QString("{Down}").repeated(std::count_if(bars.begin(), bar, chosen)) + "{Enter}");
        }
        keys_ahead(keys);
        QApplication::sendPostedEvents(application_->window().menuBar(), QEvent::MetaCall);
    }
    static QString prompt_of(const QAction* action) {
        // A pad's underlined letter is marked in its text.
        static const QRegularExpression mnemonic("&(.)");
        return action->text().section('\t', 0, 0).replace(mnemonic, "\\1");
    }

    /// Whether the menus, as they stand, let this bar be chosen.
    bool is_offered(const QStringList& path) { return bar_at(path) != nullptr; }
    /// `keys` go to the dialogs that the bar opens.
    void choose(const QStringList& path, const QString& keys = {}) {
        QAction* bar = bar_at(path);
        if (!bar) throw std::logic_error("The menus do not offer " + path.join(" > ").toStdString());
        keys_ahead(keys);
        bar->trigger();
        QApplication::sendPostedEvents(application_->window().menuBar(), QEvent::MetaCall);
    }
    void enter(const QString& name, const QString& keys) {
        tab_to(name);
        type(keys);
    }
    std::string paper() { return previewed().toStdString(); }
    std::string title() { return application_->window().windowTitle().toStdString(); }
    bool has_ended() const { return application_->has_ended(); }

private:
    QAction* bar_at(const QStringList& path) {
        QWidget* menu = application_->window().menuBar();
        QAction* bar = nullptr;
        for (const QString& prompt : path) {
            const QList<QAction*> bars = menu->actions();
            const auto found = std::ranges::find(bars, prompt, prompt_of);
            if (found == bars.end() || !(*found)->isEnabled()) return nullptr;
            bar = *found;
            if (bar->menu()) bar->menu()->aboutToShow();
            menu = bar->menu();
        }
        return bar;
    }

    std::optional<Application> application_;
};

class WorkingYear : public AtTheProgram {
protected:
    void start_on_an_empty_folder() {
        answer<FirstStartForm>([this](FirstStartForm& form) {
            picture("first_start");
            // The folder that the program names D:\QX, as this PC names it.
            const QString here = "На цьому ПК це папка " + QDir::toNativeSeparators(tree.host.host_path(""));
            EXPECT_TRUE(std::ranges::any_of(form.findChildren<QLabel*>(),
                                            [&](const QLabel* label) { return label->text().contains(here); }));
            type("Племсервіс{Enter}secret{Enter}secret{Enter}{Enter}");
        });
        start("secret{Enter}");
        EXPECT_THAT(title(), HasSubstr("Племсервіс - 2024"));
    }

    void enter_the_organisations() {
        answer<Corgp>([this](Corgp&) {
            type("{Ins}Чернігівська{Enter}{Enter}{Ins}Ніжинський{Enter}{Enter}");
            type("{Ins}Зоря{Ctrl+Return}{Enter}{Ins}Ферма{Enter}{Esc}");
            answer<GospForm>([this](GospForm&) {
                type("Петренко І.І.");
                enter("Приватний сектор", "{Space}{Ctrl+Return}");
            });
            type("{Ins}{Enter}{Ins}Пункт{Enter}{Esc}");
            type("{Ins}Колос{Ctrl+Return}{Enter}{Ins}Склад{Enter}");
            EXPECT_EQ(text_of("Код пункту").trimmed(), seller);
            type("{Enter}");
        });
        choose({"Довідники", "Організації"});
    }

    /// A dose costs 50.00 and is subsidised by 9.00, which takes a breeding certificate.
    void enter_a_bull() {
        choose({"Довідники", "Бугаї-плідники"});
        type("{Ins}" + bull + "{Tab}Грім");
        enter("Порода", "{Down}");
        enter("Клас", "Еліта{Tab}{Enter}{Enter}");
        enter("Лінія", "Чіфа{Tab}{Enter}{Enter}");
        type("Поліпшувач");
        enter("Породність", "Чистопородний");
        enter("Концентрація", "15");
        enter("Племсвідоцтво", "UA 123");
        enter(price_list, "{Ins}01012024{Tab}50{Tab}{Tab}{Enter}");
        enter("Категорія", "{Down}{Down}{Down}{Down}{Ins}");
        EXPECT_EQ(text_of("Категорія"), "Голштинська порода, III категорія");
        type("{Esc}");
    }

    void price_the_gloves() {
        choose({"Довідники", "Довідник веттоварів"});
        type("{Home}+");
        EXPECT_EQ(text_of("Назва веттовару"), "Рукавиці");
        enter(price_list, "{Ins}01012024{Tab}2,5{Tab}{Tab}{Enter}{Tab}{Ins}{Esc}");
    }

    /// Of 120 granules 10 go to the control, and 110 into the store.
    void collect_semen() {
        EXPECT_FALSE(is_offered({"Взяття"}));
        choose({"Ввод", "Взяття сперми"});
        type("{Ins}01032024{Tab}" + bull);
        enter("Об'єм 1-го еякулята:", "4,5");
        enter("Приготовлено, доз", "120{Tab}3{Tab}10{Tab}");
        EXPECT_EQ(text_of("Передано на зберігання, доз"), "110");
        type("{Ins}{Esc}{Esc}");
        EXPECT_TRUE(is_offered({"Взяття"}));
    }

    void buy_semen() {
        choose({"Ввод", "Постановка сперми на приход / купівля"});
        type("{Ins}04032024{Tab}{Tab}" + seller + "{Tab}" + bull + "{Tab}{Tab}50{Tab}Пайєти{Tab}20{Ins}");
        EXPECT_EQ(text_of("Разом, грн"), "1200.00");
        type("{Esc}");
    }

    /// 20 × 50.00 and 30 × 50.00, with 20 % of VAT. The window stays open for the invoices.
    void dispatch_semen() {
        order("05032024", technician, 20);
        EXPECT_EQ(text_of("Разом, грн"), "1200.00");
        order("06032024", farm, 30);
        type("p");
        EXPECT_THAT(paper(), AllOf(HasSubstr("№ 2 від 6 березня 2024 р."), HasSubstr("Зоря"), HasSubstr("1 800.00")));
    }

    void invoice_the_order() {
        type("y{Ins}p");
        EXPECT_THAT(paper(), AllOf(HasSubstr("№ 1 від 6 березня 2024 р."), HasSubstr("Всього з ПДВ | 1 800.00")));
        type("{Esc}");
    }

    /// The list of missing ones is open meanwhile, and must notice.
    void issue_the_tax_invoice() {
        choose({"Ввод", "Відсутні податкові"});
        EXPECT_EQ(desktop.front()->windowTitle(), "Кількість відсутніх податкових накладних - 2");
        choose({"Ввод", "Ордер на відправку сперми"});
        type("n{Ins}p");
        EXPECT_THAT(paper(), AllOf(HasSubstr("Зоря"), HasSubstr("1 500.00"), HasSubstr("300.00")));
        type("{Esc}{Esc}");
        EXPECT_EQ(desktop.front()->windowTitle(), "Кількість відсутніх податкових накладних - 1");
        type("{Esc}");
    }

    void receive_money() {
        choose({"Ввод", "Надходження грошей / продукції"});
        type("{Ins}07032024{Tab}77{Tab}" + farm + "{Tab}1{Tab}{Tab}1000{Tab}12{Ins}{Esc}");
    }

    /// 200 gloves come in at 1.50, and 40 go out at 2.50. The stock list is open meanwhile, and must notice.
    void buy_and_sell_gloves() {
        EXPECT_EQ(gloves_in_stock(), "0");
        choose({"Веттовари", "Купівля веттоварів"});
        type("{Ins}07032024{Tab}15{Tab}" + seller + "{Tab}" + gloves + "{Tab}200{Tab}1,5{Tab}{Enter}{Esc}{Ins}");
        EXPECT_EQ(text_of("Всього, грн"), "360.00");
        type("{Esc}");

        choose({"Веттовари", "Накладна на веттовари"});
        type("{Ins}08032024{Tab}{Tab}" + farm + "{Tab}{Tab}{Tab}{Tab}{Tab}" + gloves +
             "{Tab}40{Tab}{Tab}{Enter}{Esc}{Ins}");
        EXPECT_EQ(text_of("Всього, грн"), "120.00");
        type("{Esc}");
        EXPECT_EQ(gloves_in_stock(), "160");
        type("{Esc}");
    }

    /// Six cows take 12 of the technician's 20 granules.
    void enter_the_technicians_report() {
        choose({"ТШО", "Ввод звіту по ТШО"});
        type("{Ins}" + technician + "{Tab}01032024{Tab}11032024{Tab}{Tab}{Tab}{Tab}6{Tab}12{Tab}{Ins}");
        EXPECT_EQ(text_of("Гранули: залишок"), "8");
        type("{Esc}");
    }

    /// The farm's 30 doses at 9.00 are claimed, and marked as paid. The technician's are left out.
    void claim_the_subsidy() {
        EXPECT_THAT(subsidy_due(), AllOf(HasSubstr("Грім"), HasSubstr("Зоря"), HasSubstr("Всього | 30 |  | 270.00")));
        enter("Зберегти дану дотацію", "{Enter}");
        type("{Tab}{Enter}");
        EXPECT_EQ(grid(1).row_count(), 1);
        type("{Esc}");
    }

    /// 1 800.00 for semen + 120.00 for gloves - 1 000.00 paid.
    void reconcile_with_the_farm() { EXPECT_THAT(farms_act(), HasSubstr("920.00 грн")); }

    void archive() {
        choose({"Сервісні програми", "Архівація бази даних"});
        EXPECT_THAT(dialogs.told(), ElementsAre("Архівний файл D:\\Archive\\L_2024_03_12_02.ZIP - створено."));
        EXPECT_THAT(tree.host.files_in("D:\\Archive"), Contains("L_2024_03_12_02.ZIP"));
    }

    /// 5 × 50.00, less the 5 % that the invoice gives, and VAT: the order's window must notice the discount.
    /// The closing is offered from the first start after the new year's first order.
    void dispatch_in_january() {
        leave_and_return_on({2025, 1, 9});
        EXPECT_FALSE(is_offered({"Сервісні програми", "Закрити рік"}));
        order("09012025", farm, 5);
        EXPECT_EQ(text_of("Номер ордеру"), "1");
        type("y{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}5{Ins}{Esc}");
        EXPECT_EQ(text_of("Разом, грн"), "285.00");
        leave_and_return_on({2025, 1, 10});
    }

    void try_to_close_over_an_unsaved_order() {
        choose({"Ввод", "Ордер на відправку сперми"});
        type("{Ins}");
        answer<Zakl>("{Enter}{Esc}");
        choose({"Сервісні програми", "Закрити рік"});
        EXPECT_THAT(dialogs.told(), ElementsAre("Спочатку запишіть або відмініть зміни у вікні \"Ордер\"."));
        EXPECT_THAT(title(), HasSubstr("2024"));
        type("{Esc}");
    }

    void close_the_year() {
        choose({"Сервісні програми", "Закрити рік"}, "{Enter}");
        EXPECT_THAT(dialogs.told(),
                    ElementsAre("Переіндексація завершена успішно.", "Переіндексація завершена успішно."));
        EXPECT_THAT(dialogs.notices, Contains("2024 рік закрито."));
        EXPECT_THAT(title(), HasSubstr("Племсервіс - 2025"));
        EXPECT_FALSE(is_offered({"Сервісні програми", "Закрити рік"}));
    }

    // Granules  110 collected - 20 - 30 in March = 60 at the end of 2024; - 5 in January = 55.
    // Straws    50 bought.
    // Gloves    200 bought - 40 sold = 160.
    // The farm  owes 920.00 at the end of 2024; + 285.00 in January = 1 205.00.
    // The technician holds 20 - 12 = 8 granules.
    // The state owes 5 × 9.00 for January: last year's portion takes nothing off it.
    void find_the_balances_carried_over() {
        EXPECT_THAT(doses_in_stock(), HasSubstr("Гранули | 55\nПайєти | 50"));
        EXPECT_EQ(gloves_in_stock(), "160");
        EXPECT_THAT(farms_act(), AllOf(HasSubstr("920.00"), HasSubstr("1 205.00 грн"), Not(HasSubstr("06.03.2024"))));
        EXPECT_THAT(subsidy_due(), HasSubstr("Всього | 5 |  | 45.00"));
        choose({"ТШО", "Залишки по ТШО на початок року"});
        EXPECT_EQ(text_of("Необлицьовані гранули"), "8");
    }

    void look_back_at_the_closed_year() {
        choose({"Сервісні програми", "Зміна року"}, "{Down}{Enter}{Enter}");
        EXPECT_THAT(title(), HasSubstr("Племсервіс - 2024"));
        EXPECT_THAT(desktop.forms(), IsEmpty());
        EXPECT_THAT(doses_in_stock(), HasSubstr("Гранули | 60\nПайєти | 50"));
        EXPECT_EQ(gloves_in_stock(), "160");
        EXPECT_THAT(farms_act(), AllOf(HasSubstr("06.03.2024"), HasSubstr("920.00 грн")));
        EXPECT_THAT(subsidy_due(), HasSubstr("Всього | 0 |  | 0.00"));
        choose({"Ввод", "Податкова накладна"});
        type("p");
        EXPECT_THAT(paper(), HasSubstr("1 800.00"));
        choose({"Звіти", "Звіти Укрплем", "Наявність спермопродукції - Табл.23"});
        EXPECT_THAT(paper(), HasSubstr("Всього | 110 | 60 | 50"));
    }

    void return_to_the_current_year() {
        choose({"Сервісні програми", "Зміна року"}, "{Enter}{Enter}");
        order("10012025", farm, 1);
        EXPECT_EQ(text_of("Номер ордеру"), "2");
        leave_and_return_on({2025, 1, 11});
        EXPECT_THAT(doses_in_stock(), HasSubstr("Гранули | 54"));
    }

private:
    void order(const QString& date, const QString& point, int granules) {
        choose({"Ввод", "Ордер на відправку сперми"});
        type("{Ins}" + date + "{Tab}{Tab}{Tab}" + point + "{Tab}" + bull + "{Tab}" + QString::number(granules) +
             "{Tab}{Enter}{Ins}");
    }
    std::string doses_in_stock() {
        choose({"Довідники", "Бугаї-плідники"});
        click("Залишки всі");
        return paper();
    }
    std::string subsidy_due() {
        choose({"Звіти", "Дотації", "Менеджер дотації (по бугаях та господарствах)"});
        enter("Відкинути ПС", "{Space}");
        enter("Звіт", "{Enter}");
        return paper();
    }
    QString gloves_in_stock() {
        choose({"Веттовари", "Залишки веттоварів"});
        for (int line = 0; line < grid().row_count(); ++line) {
            if (grid().texts(line).contains("Рукавиці")) return grid().texts(line).last();
        }
        return {};
    }
    /// For the period that the program proposes.
    std::string farms_act() {
        std::string act;
        answer<Corgp>([&](Corgp&) {
            answer<PreviewForm>([&](PreviewForm&) { act = paper(); });
            type("{Down}{Enter}{Enter}{Enter}{F5}{Enter}{Enter}{Enter}");
            enter("Закрити форму (ESC)", "{Enter}");
        });
        choose({"Звіти", "Акти звірки", "По видах продукції - за довільний період"});
        return act;
    }
};

/// A failure names its step, and no step may leave a message unread.
#define STEP(call)                              \
    {                                           \
        SCOPED_TRACE(#call);                    \
        call;                                   \
        EXPECT_THAT(dialogs.told(), IsEmpty()); \
    }

/// A clerk's day, typed: the menus are opened by their Alt keys and every button is pressed by its key.
class ClerksDay : public WorkingYear {
protected:
    /// In the preview in front: F4 saves the PDF where the program proposes, and Esc closes the preview.
    void save_pdf(const QString& expected_name) {
        if (!dynamic_cast<PreviewForm*>(desktop.front())) throw std::logic_error("No preview is in front");
        picture("day_preview_" + QString::number(++pdfs_));
        dialogs.paths = {RecordedDialogs::as_proposed};
        type("{F4}");
        const QString path = tree.host.host_path("DOC\\" + expected_name + ".pdf");
        EXPECT_EQ(dialogs.proposed, path);
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
        EXPECT_THAT(dialogs.notices.last().toStdString(), HasSubstr(expected_name.toStdString()));
        type("{Esc}");
    }
    int pdfs_ = 0;
};

TEST_F(ClerksDay, IsTypedWithoutTheMouse) {
    STEP(start_on_an_empty_folder());
    STEP(enter_the_organisations());
    STEP(enter_a_bull());
    STEP(buy_semen());

    // The order, its paper and a PDF of it.
    by_keys({"Ввод", "Ордер на відправку сперми"});
    picture("day_order");
    type("{Ins}05032024{Tab}{Tab}{Tab}" + farm + "{Tab}" + bull + "{Tab}20{Tab}{Enter}{Ins}");
    EXPECT_EQ(text_of("Разом, грн"), "1200.00");
    type("p");
    save_pdf("Ордер на відправку сперми № 1 від 5 березня 2024 р");

    // Its semen invoice, and its tax invoice.
    type("y{Ins}p");
    save_pdf("Видаткова накладна на відправку сперми № 1 від 5 березня 2024 р");
    type("{Esc}");
    EXPECT_EQ(desktop.front()->windowTitle(), "Ордер");
    type("n{Ins}p");
    save_pdf("Податкова накладна № 1 від 05.03.2024");
    type("{Esc}");

    // A search for the order by its number.
    type("{F3}");
    tab_to("Номер");
    type("1{Tab}{Enter}");
    picture("day_search");
    tab_to("Зробити вибір");
    type("{Enter}");
    EXPECT_EQ(desktop.front()->windowTitle(), "Ордер");
    EXPECT_EQ(text_of("Номер ордеру"), "1");

    // The money for it.
    by_keys({"Ввод", "Надходження грошей / продукції"});
    type("{Ins}07032024{Tab}77{Tab}" + farm + "{Tab}1{Tab}{Tab}1000{Tab}12{Ins}{Esc}");
    EXPECT_THAT(dialogs.told(), IsEmpty());

    // And home: "Вихід" lies to the left of the first pad, and Enter on it asks whether to quit.
    EXPECT_EQ(desktop.front()->windowTitle(), "Ордер");
    dialogs.answers = {true};
    type("{Alt+D}{Left}{Left}{Enter}");
    EXPECT_THAT(dialogs.told(), ElementsAre("Ви дійсно бажаєте завершити роботу з програмою\"?"));
    EXPECT_TRUE(has_ended());
}

TEST_F(WorkingYear, IsLivedFromTheFirstStartToTheClosing) {
    STEP(start_on_an_empty_folder());
    STEP(enter_the_organisations());
    STEP(enter_a_bull());
    STEP(price_the_gloves());
    STEP(collect_semen());
    STEP(buy_semen());
    STEP(dispatch_semen());
    STEP(invoice_the_order());
    STEP(issue_the_tax_invoice());
    STEP(receive_money());
    STEP(buy_and_sell_gloves());
    STEP(enter_the_technicians_report());
    STEP(claim_the_subsidy());
    STEP(reconcile_with_the_farm());
    STEP(archive());
    STEP(dispatch_in_january());
    STEP(try_to_close_over_an_unsaved_order());
    STEP(close_the_year());
    STEP(find_the_balances_carried_over());
    STEP(look_back_at_the_closed_year());
    STEP(return_to_the_current_year());
}

}  // namespace
}  // namespace kriostor
