/*
 * Runs the dairy and beef catalogues against stock rows in the program's tables and DBF files
 * written by a Python script. The fixture registers the catalogue commands, and the tests then
 * either call catalogue_stock, kt, ktb and catalogue_report directly or drive the dialogs by
 * keyboard and clicks. A test adds its stocked bulls and its ORSEK rows before it asks for a
 * catalogue, because the result joins the two. Tables are compared as one flat string, so an
 * expectation checks the order of the rows as well as their values.
 */
#include "catalogues/catalogue.h"

#include <QImage>
#include <QTimer>

#include "catalogues/commands.h"
#include "foundation/menu_commands.h"
#include "foundation/options.h"
#include "orsek_test.h"
#include "schema/catalogues_tables.h"

namespace kriostor {
namespace {

using testing::HasSubstr;

class Catalogues : public OrsekTest {
protected:
    // Without this registration the tests could not start the dialogs through
    // desktop.commands.run.
    Catalogues() { add_catalogues_commands(desktop); }

    /// "a b; a b": the fields of each row.
    static std::string listed(const WorkTable& table, const std::vector<FieldName>& fields) {
        // An empty field still takes its place between the blanks, so a row whose last field is
        // empty ends in a blank, and a table without rows gives "".
        QStringList lines;
        for (const Row& row : table) {
            QStringList cells;
            for (const FieldName& field : fields) cells << row[field].to_text();
            lines << cells.join(' ');
        }
        return lines.join("; ").toStdString();
    }
};

TEST_F(Catalogues, TheStockFilterChoosesBullsAndCountsDoses) {
    const QString mixed = stocked_bull("Змішаний", "1", "");
    // Together with the ten straws from stocked_bull, the rows for fas 1 and 4 make doz1 3 + 3 = 6
    // while doz3 stays 10. The -2 under fas 2 must reach neither figure.
    for (const char* fas : {"   1", "   4"}) add(BANK, {{BANK.bull, mixed}, {BANK.fas, fas}, {BANK.doz, 3}});
    add(BANK, {{BANK.bull, mixed}, {BANK.fas, "   2"}, {BANK.doz, -2}});
    add(BANK, {{BANK.bull, known::thunder}, {BANK.fas, known::straws}, {BANK.ostdoz, 5}});
    stocked_bull("Недопущений", "2", "", {{BULL.dopusk, 0}});
    stocked_bull("Виключений", "3", "", {{BULL.kat_no, true}});
    stocked_bull("Ангус", "4", "", {{BULL.por, known::angus}});

    const auto stock = [&](Direction direction, StockFilter filter) {
        return listed(catalogue_stock(tables, direction, filter), {KRS.klich, KRS.doz1, KRS.doz3});
    };
    // Both flags matter here: with them set, Грім is listed at 0 0, since his 5 is in ostdoz and
    // not in doz, and the bull with dopusk 0 is left out. With both cleared it is the other way
    // round. The bull marked kat_no appears in neither list.
    EXPECT_EQ(stock(Direction::dairy, {true, true}), "Грім 0 0; Змішаний 6 10");
    EXPECT_EQ(stock(Direction::dairy, {false, false}), "Змішаний 6 10; Недопущений 0 10");
    EXPECT_EQ(stock(Direction::beef, {}), "Ангус 0 10");
    desktop.commands.run(cmd::kat_no);
    EXPECT_THAT(previewed().toStdString(), testing::ContainsRegex("1 \\| Виключений \\| 3 .*\\| 10"));
}

TEST_F(Catalogues, BullsAreMatchedByCodeThenByNameAndRanked) {
    // Two rows share the code 7000000001, so one stocked bull yields two entries, and they are
    // written in the reverse of the expected order to show that the tie is sorted. Нуль has ind_n
    // 0 and the highest lpi, and must match nobody.
    write_orsek(R"(
row('K_B', name='Нуль', ind_n=0, lpi='9999')
row('K_B', name='Двiйник Б', ind_n=7000000001, lpi='950', lin='166')
row('K_B', name='А.Я.Двiйник А', ind_n=7000000001, lpi='+949.6', lin='352')
row('K_B', name='Сокiл', ind_n=12, pi='1500', lin='166', povtor=80, povtor1=80, udoj_sr=7000, udoj_sr1=9000)
row('K_B', name='Зевс', ind_n=55, lpi='1200', lin='352', povtor=80, povtor1=81, udoj_sr=7000, udoj_sr1=9000)
row('K_B', name='Ангус', ind_n=66, poroda='АА'))");
    stocked_bull("Двійник", "1", "7000000001");
    stocked_bull("Сокіл", "12", "");
    // The code is taken from the digits: " 55/а" finds ind_n 55 in spite of the blank and the
    // suffix, while "UA" below has no digits and finds nothing.
    stocked_bull("Зевс", "2", " 55/а");
    stocked_bull("Я.Ангус", "66", "66");
    stocked_bull("Безкодий", "3", "UA");

    const Catalogue made = kt(session, {});
    // '+949.6' is read as a number and rounded to 950. Сокiл has no lpi, so his 1500 comes from pi
    // and he ranks after everyone with an lpi. The second set of figures is used when povtor1
    // exceeds povtor: 81 against 80 gives Зевс 9000, while 80 against 80 leaves Сокiл at 7000.
    EXPECT_EQ(listed(made.entries, {ORS.name, KT.allpi, ORS.udoj_sr}),
              "Зевс 1200 9000; А.Я.Двiйник А 950 0; Двiйник Б 950 0; Сокiл 1500 7000");
    // The stocked price of 150 gives a pdv of 30, and cena is their sum.
    EXPECT_EQ(made.entries.rows[0][KT.pdv], 30);
    EXPECT_EQ(made.entries.rows[0][KT.cena], 180);
    // Я.Ангус shares the code 66 with a row, but that row's poroda is АА, which the dairy
    // catalogue does not accept for him.
    EXPECT_EQ(listed(made.unmatched, {KRS.klich}), "Я.Ангус; Безкодий");
    // Lines come first, and within a line the earlier ranking still holds. The doubled bull falls
    // under both lines because his two rows have different lin values.
    EXPECT_EQ(listed(kt(session, {.by_line = true}).entries, {KT.line_name, KRS.klich}),
              "Белла Двійник; Белла Сокіл; Старбака Зевс; Старбака Двійник");
    // The price list is sorted by name instead of by rank, and keeps both entries of the doubled
    // bull.
    EXPECT_EQ(listed(catalogue_report(tables, made, CatalogueList::prices).rows, {KRS.klich}),
              "Двійник; Двійник; Зевс; Сокіл");
}

TEST_F(Catalogues, NamesMatchOrseksSpellingWithoutTheUkrainianLetters) {
    // ОРСЕК's tables are in code page 866, which has no і, І, ґ or Ґ: they are written as the Latin i and I and as г
    // and Г.
    write_orsek("row('K_B', name='Гр\\u0069нь \\u0049гор', ind_n=13, lpi='1000')");
    // With id_kod empty the code cannot make the match, so Ґ, і, І and ґ all have to be folded to
    // the letters used in the row. The entry then shows the bull's name as it is spelt in stock.
    stocked_bull("Ґрінь Іґор", "13", "");
    const Catalogue made = kt(session, {});
    EXPECT_EQ(listed(made.entries, {KRS.klich, KT.allpi}), "Ґрінь Іґор 1000");
    EXPECT_EQ(listed(made.unmatched, {KRS.klich}), "");
}

TEST_F(Catalogues, AnEntryDescribesTheSireAndTheDam) {
    // A parent is found by number and name together: Чужий carries the number 9 of Тато under
    // another name, so Сирота gets empty sire texts.
    write_orsek(R"(
row('K_B', name='Син', ind_n=1, name_o='Тато', ind_n_o=9, name_m='Мама', ind_n_m=8)
row('K_B', name='Сирота', ind_n=2, name_o='Чужий', ind_n_o=9, name_m='Суха', ind_n_m=7)
row('K_B', name='Тато', ind_n=9, poroda='АА', povtor=70, m_oc_pc1='A1', god_oc1='05', k_doch1=120, k_std1=15,
    povtor1=85, udoj_sr1=6250.4, udoj_rz1='+450', jir_sr_p1=3.85, jir_rz_p1='+0.05', jir_sr1=241, jir_rz1='+20',
    bel_sr_p1=3.2, bel_rz_p1='+0.02', bel_sr1=200, bel_rz1='+15')
row('K_MB', name='Мама', ind_n=8, god_lkt4=2003, n_lkt4=3, udoj4=9500, jir_kg4=390, bel_kg4=304)
row('K_MB', name='Суха', ind_n=7, n_lkt4=1, jir_kg4=100))");
    stocked_bull("Син", "1", "1");
    stocked_bull("Сирота", "2", "2");
    const WorkTable entries = kt(session, {}).entries;
    EXPECT_EQ(listed(entries, {KT.txt}), "A1 ’05 Д120 С15 П85 М6250 +450; ");
    EXPECT_EQ(listed(entries, {KT.txt1}), "Ж3.85 +0.05/241 +20 Б3.20 +0.02/200 +15; ");
    // Percentages are worked out from the kilograms: 390 / 9500 is 4.1 and 304 / 9500 is 3.20.
    // Суха has no yield, which must give 0.0 instead of a division by zero, and her missing year
    // and protein become dashes.
    EXPECT_EQ(listed(entries, {KT.txt2}), "2003 3В 9500 4.1 390 3.20 304; - 1В 0 0.0 100-");
}

TEST_F(Catalogues, BeefBullsGetTheirGrowthAndMeasurements) {
    // PROM_B holds eight characters of a name, so "Абориген" has to be recognised as the start of
    // "Абориген Блек".
    write_orsek(R"(
row('K_B', name='Абориген Блек', ind_n=1, poroda='АА', wz=400, klass=5, dat_rjd=date(2020, 3, 1), lpi='1')
row('K_B', name='Бук', ind_n=2, lpi='900')
row('OKB_PP', name='Абориген Блек', ind_n=1, jm_r=35, jm_12=365)
row('OKB_PP', name='Бук', ind_n=2, jm_12=365)
row('PROM_B', name='Абориген', ind_n=1, h_xlk=131, sum_bl=92, dat_ocn=date(2021, 3, 2)))");
    stocked_bull("Бук", "2", "2", {{BULL.por, known::angus}});
    stocked_bull("Абориген", "1", "1", {{BULL.por, known::angus}});
    // Dropping KLASS shows that the class name EP is found without that table.
    Transaction change(tables);
    change.drop(KLASS);
    change.commit();
    // Daily gain is (365 - 35) / 365 kg, or 904 g, and stays 0 for Бук, who has no birth weight.
    // An age of 400 days is 13 months, and the measurement on 2 March 2021 falls at 12 months. The
    // order is by name, as Бук has the higher lpi and was stocked first.
    EXPECT_EQ(listed(ktb(session, {}).entries, {KRS.klich, KTB.sdp, KTB.wz_m, KTB.h_xlk, KTB.h_m, KTB.klassname}),
              "Абориген 904 13 131 12 EP; Бук 0 0 0 0 ");
}

TEST_F(Catalogues, TheDialogsPrintEveryListAndMarkTheTablesOnRequest) {
    write_orsek("row('K_B', name='Зевс', ind_n=55)");
    // Byte 29 of a DBF header is the code page mark. The file is put back with 0 there, so the
    // dialog has to write 101 itself and change nothing else.
    const QByteArray marked = tree.host.read_file("D:\\ORS\\K_B.DBF").replace(29, 1, QByteArray(1, 101));
    tree.host.write_file("D:\\ORS\\K_B.DBF", QByteArray(marked).replace(29, 1, QByteArray(1, 0)));
    const QString logo = tree.host.host_path("D:\\logo.bmp");
    QImage image(120, 60, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    image.save(logo);
    Options(tables, KT_PICT).set(KT_PICT.pic, tree.host.read_file("D:\\logo.bmp"));

    for (const auto& [command, breed] : {std::pair{cmd::kt, known::holstein}, {cmd::ktb, known::angus}}) {
        stocked_bull("Зевс", "55", "", {{BULL.por, breed}});
        desktop.commands.run(command);
        EXPECT_FALSE(control("Перегляд").is_enabled());
        click("Титулка");
        EXPECT_THAT(previewed().toStdString(), HasSubstr("КАТАЛОГ"));
        click("Ставити кодові сторінку DOS в базі Орсек");
        click("Розрахунок");
        EXPECT_EQ(tree.host.read_file("D:\\ORS\\K_B.DBF"), marked);
        // Focus returns to the button first, so that Tab lands on the choice of list and Down
        // moves it by one.
        const auto print_next_list = [&] {
            control("Розрахунок").focus();
            type("{Tab}{Down}");
            click("Друк");
        };
        click("Друк");
        for (int step = 0; step < 3; ++step) print_next_list();
        // An unmatched bull and a new calculation open up a fourth list, which the three steps
        // down now reach.
        stocked_bull("Невідомий", "7", "", {{BULL.por, breed}});
        click("Розрахунок");
        control("Розрахунок").focus();
        type("{Tab}{Down}{Down}{Down}");
        picture(command.name);
        click("Перегляд");
        EXPECT_THAT(previewed().toStdString(), HasSubstr("Невідомий"));
        type("{Esc}");
    }
    QStringList layouts;
    for (const Printout& printout : printed) {
        layouts << printout.layout_name();
        EXPECT_THAT(printout.plain_text().toStdString(), HasSubstr("180.00"));
    }
    // With every bull matched, the third step down stays on the prices.
    EXPECT_EQ(layouts.join(' '), "KT KT_PRICE KT_CINA KT_CINA KTB KTB_PRICE KTB_CINA KTB_CINA");
    const Report by_line = catalogue_report(tables, kt(session, {}), CatalogueList::catalogue, true);
    EXPECT_EQ(desktop.lay_out(by_line).layout_name(), "KT_L");
}

TEST_F(Catalogues, TheLogoIsStoredAndErasedFromItsMenu) {
    const QString logo = tree.host.host_path("D:\\logo.bmp");
    QImage(8, 8, QImage::Format_Mono).save(logo);
    desktop.commands.run(cmd::ktb);
    const auto stored_after = [&](const QString& menu_keys) {
        control("Вибір файла формату *.bmp").focus();
        // The keys are queued before the blank opens the menu, since the menu holds up the call to
        // type until it is closed.
        QTimer::singleShot(0, [&] { type(menu_keys); });
        type(" ");
        return Options(tables, KTB_PICT)[KT_PICT.pic];
    };
    dialogs.paths = {logo};
    EXPECT_EQ(stored_after("{Enter}"), tree.host.read_file("D:\\logo.bmp"));
    // Erasing runs after storing, so there is a logo to erase.
    EXPECT_TRUE(stored_after("{Down}{Enter}").isEmpty());
}

TEST_F(Catalogues, WhatIsMissingIsNamed) {
    // A blank path stops the beef command before any window opens, whereas the dairy dialog below
    // opens and refuses at the calculation.
    session.settings.ppath_b = " ";
    desktop.commands.run(cmd::ktb);
    EXPECT_THAT(dialogs.told().join("").toStdString(), HasSubstr("ОРСЕК (м'ясний)!"));
    EXPECT_TRUE(desktop.forms().empty());

    desktop.commands.run(cmd::kt);
    const auto refusal = [&] {
        click("Розрахунок");
        return dialogs.told().join("").toStdString();
    };
    EXPECT_THAT(refusal(), HasSubstr("D:\\ORS\\K_B.DBF"));
    // The script runs after the tables are created, so it can take a required field away from K_B
    // and leave the file itself in place.
    write_orsek("tables['K_B'].delete_fields('spc_tip')");
    EXPECT_THAT(refusal(), testing::AllOf(HasSubstr("SPC_TIP"), HasSubstr("K_B")));
    // The dialog is still open, so the folder must be read from the settings at each calculation.
    session.settings.ppath_ors = "F:\\NONE\\";
    EXPECT_THAT(refusal(), HasSubstr("F:\\NONE"));
    EXPECT_FALSE(control("Друк").is_enabled());
}

}  // namespace
}  // namespace kriostor
