/*
 * Checks the certificates that kt_x writes as XLSX workbooks for bulls, heifers and cows, and the
 * form that asks for them. The fixture writes one family of animals with deliberate gaps, and the
 * tests look for both the filled cells and the cells that must stay empty. Finished files are read
 * back through openpyxl in Python, so the check does not depend on the code that wrote them. One
 * test needs no files: it compares the pedigree cells with the template's own layout.
 */
#include "catalogues/certificate.h"

#include "catalogues/certificate_template.h"
#include "catalogues/forms/certificate_form.h"
#include "orsek_test.h"

namespace kriostor {
namespace {

class Certificates : public OrsekTest {
protected:
    // The dam's sire is missing, though his own dam is there; the sire's sire's dam is missing too.
    Certificates() {
        session.settings.pngosp = "ПрАТ Племресурс";
        // ind_n_b joins a number of 13 characters with the first 10 letters of a name: "50" padded
        // to 13, then "Прадiд Вел". The carets hold the place of the eleven leading blanks until
        // the files are patched below. Мальва's field has the same number 50 with a different
        // name, so it must not lead to Прадiд Великий.
        write_orsek(R"(
parents = dict(name_o='Тато', ind_n_o=20, name_m='Мама', ind_n_m=30)
row('SPR_ORX', k_orx='7', n_orx='Племзавод')
row('K_B', name='Сокiл', ind_n=12, dat_rjd=date(2010, 5, 5), lin='352', mst_rjd='7', jm=850, klass=5, lpi='+900',
    povtor=70, udoj_sr=1, m_oc_pc1='ETA', god_oc1='15', k_doch1=40, povtor1=88, udoj_sr1=9100, udoj_rz1='+450', **parents)
row('K_B', name='../Яструб:', ind_n=12)
row('K_B', name='Безпородний', ind_n=13, poroda='?')
row('K_B', name='Тато', ind_n=20, wz=365, k_doch=120, k_std=15, povtor=85, jir_sr_p=3.85, name_o='Дiд', ind_n_o=40)
row('K_B', name='Дiд', ind_n=40, jir_rz='+20', name_o='Прадiд Великий', ind_n_o=50, name_m='Забута', ind_n_m=51)
row('K_B', name='Прадiд Великий', ind_n=50, krvn='Ч/П', lpi='+10', k_doch=9, povtor=61.5, udoj_sr=5000)
row('K_B_TIP', name='Тато', ind_n=20, mtd='ETA', god='09', pov=77, doc=31, std=4)
row('K_B_TIP', name='Прадiд Великий', ind_n=50, mtd='M', god='01', zt='+1', kr='+2', ft='+3', om='+4')
row('K_MB', name='Мама', ind_n=30, name_m='Баба', ind_n_m=60, name_o='Зниклий', ind_n_o=61, wz=400, k_lkt='3',
    god_lkt1=2006, doj_dni1=305, udoj1=9500, jir_kg1=390, udoj2=100, doj_dni3=20, udoj4=8000, udoj_rz='+120')
row('KPJ', name='Мама', ind_n=30, doj_dni1=1, udoj1=1)
row('K_MB', name='Баба', ind_n=60, god_lkt4=2009, name_m='Прабаба', ind_n_m=70)
row('KPJ', name='Прабаба', ind_n=70)
row('K_MB', name='', ind_n=0)
row('OKM', name='Ласка', ind_n=81, dat_osm=date(2023, 5, 5), ind_n_b='50'.rjust(13, '^') + 'Прадiд Вел', jm_r=35, jm_15=350,
    **parents)
row('OKK', name='Калина', ind_n=82, wz=366, jm=600)
row('OKK', name='Мальва', ind_n=83, name_m='Калина', ind_n_m=82, ind_n_b='50'.rjust(13, '^') + 'Iнший'))");
        // python3-dbf strips leading blanks.
        for (const char* path : {"D:\\ORS\\OKM.DBF", "D:\\ORS\\OKK.DBF"})
            tree.host.write_file(path, tree.host.read_file(path).replace(QByteArray(11, '^'), QByteArray(11, ' ')));
    }

    /// Each expectation is a cell and its value as Python writes it.
    void expect_cells(const QString& path, int sheet, const std::vector<std::pair<QString, QString>>& expected) {
        // Tests count sheets from 1, while openpyxl's list counts from 0. The cell names follow as
        // further arguments, so the printed lines come back in the order of the expectations.
        QStringList arguments{tree.host.host_path(path), QString::number(sheet - 1)};
        for (const auto& [cell, value] : expected) arguments << cell;
        // repr keeps types apart: the number 40 prints as 40, the text as '40', and an empty cell
        // as None. It also escapes line breaks, so each cell takes exactly one line and the split
        // stays aligned.
        const QStringList found =
            run_python("import openpyxl\n"
                       "book = openpyxl.load_workbook(open(sys.argv[1], 'rb'))\n"
                       "for cell in sys.argv[3:]: print(repr(book.worksheets[int(sys.argv[2])][cell].value))",
                       arguments)
                .split('\n');
        // value() gives an empty string past the end, so a script that printed too little fails
        // the comparison instead of reading out of range.
        for (qsizetype at = 0; const auto& [cell, value] : expected)
            EXPECT_EQ(found.value(at++), value) << cell.toStdString();
    }
};

// clang-format off
TEST_F(Certificates, ABullHasHisEvaluationAndTheBranchesThatAreKnown) {
    stocked_bull("Сокіл", "123", "999");
    add(MAST, {{MAST.mast, "  77"}, {MAST.mastname, "Чорна"}});
    // Two stocked bulls resemble the animal numbered 12. The one with nom "12/а" must supply
    // DE-555 and the colour, as "123" merely begins with the same digits.
    stocked_bull("Сокіл Ет", "12/а", "555", {{BULL.id_cou, "DE"}, {BULL.mast, "  77"}});
    const QString path = kt_x(session, {AnimalKind::bull, "Сокiл", 12, "=Власник"});
    EXPECT_EQ(path, "D:\\_ Bulls\\Сокiл 12.XLSX");
    // The evaluation comes from the fields ending in 1, because povtor1 is 88 against a povtor of
    // 70: hence 9100 and not the udoj_sr of 1. k_std1 is blank and shows as 0.
    expect_cells(path, 1, {
        {"E13", "'сперма бугая'"}, {"E15", "'DE-555'"}, {"J20", "'Чорна'"}, {"H14", "'Жива маса, кг 850'"},
        {"K16", "'Клас ЕР'"}, {"E17", "'5 травня 2010р.'"}, {"I17", "'Старбака 352'"}, {"C18", "'Племзавод'"},
        {"D20", "'Голштин Чорно-рябий'"}, {"C24", "\"ETA'15\""}, {"E24", "40"}, {"G24", "0"}, {"F28", "9100"},
        {"G28", "None"}, {"F29", "'+450'"}, {"D49", "None"}, {"C52", "'=Власник'"}});
    // Ages are whole months: 365 days give 11 months and 400 give a year and a month. The dam's
    // second lactation has a yield of 100 but no milking days, so H18 stays empty. The third has
    // days without a yield, so its percentage is 0. The best one, in row 20, needs no days.
    expect_cells(path, 2, {
        {"X3", "'Старбака 352'"}, {"E4", "'Мама'"}, {"I5", "'30'"}, {"K10", "'1р. 1м.'"}, {"B17", "2006"}, {"J17", "4.1"},
        {"H18", "None"}, {"B19", "None"}, {"J19", "0"}, {"H20", "8000"}, {"J20", "None"}, {"B21", "'Середня за 3'"},
        {"H22", "'+120'"}, {"AE10", "'0р. 11м.'"}, {"V15", "'Дочок 120 у 15 стадах; повторюваність 85.00%'"},
        {"Z19", "None"}, {"AB19", "3.85"}, {"Y22", "\"ETA'09 п77%, д31, с4\""}, {"A35", "'09'"}, {"N25", "None"},
        {"X25", "None"}, {"AG38", "0"}, {"AI39", "'+20'"}, {"B41", "None"}, {"Q41", "None"}, {"V42", "None"},
        {"AF41", "None"}, {"AK41", "'Прадiд Великий'"}, {"AJ44", "'Кровність Ч/П'"}});
}

TEST_F(Certificates, AHeiferAndACowHaveTheirInseminationAndMoreSourcesOfDams) {
    const QString heifer = kt_x(session, {AnimalKind::heifer, "Ласка", 81});
    // The service bull is found by the number and the shortened name in ind_n_b, and supplies the
    // index +10, the 9 daughters and the types from K_B_TIP. Weights that were not recorded leave
    // a line to be filled in by hand.
    expect_cells(heifer, 1, {
        {"E13", "'ВРХ, нетель'"}, {"E15", "'81'"}, {"C18", "'ПрАТ Племресурс'"}, {"E17", "None"}, {"E24", "None"},
        {"G36", "'\"05\" травня 2023р.'"}, {"E38", "'№50'"}, {"G38", "'Марка і № ДКПТ _______ Селекційний індекс +10'"},
        {"B42", "'9'"}, {"D42", "None"}, {"G42", "'61.50'"}, {"C45", "5000"}, {"H44", "'Т+1, К+2, ФТ+3, ОМ+4'"},
        {"D49", "'при народженні 35 у 6 місяців  ___  у 12 місяців  ___'"},
        {"D50", "'у 15 місяців 350 у 18 місяців  ___'"}});
    // Мама is in both K_MB and KPJ, and the 9500 shows that K_MB comes first. Прабаба is in KPJ
    // alone: she is found for a heifer, though the same cell stays empty for the bull above.
    expect_cells(heifer, 2, {{"H17", "9500"}, {"B41", "'Прабаба'"}});

    // Калина is recorded in OKK alone, so a cow's dam is looked for among the cows too. Her 366
    // days make exactly one year, one day more than the sire's 11 months above.
    const QString cow = kt_x(session, {AnimalKind::cow, "Мальва", 83});
    expect_cells(cow, 1, {{"E13", "'ВРХ, корова'"}, {"C38", "None"}});
    expect_cells(cow, 2, {{"E4", "'Калина'"}, {"F10", "600"}, {"K10", "'1р. 0м.'"}, {"H20", "None"}, {"X4", "None"}});
}
// clang-format on

TEST(CertificateTemplate, EveryAncestorsCellBeginsAnEmptyBox) {
    const SheetDesign sheet = certificate_template().at(1);
    for (const AncestorCells& ancestor : pedigree_cells()) {
        // Everything written for one ancestor is gathered first, so figures, differences and facts
        // all pass the same check.
        std::vector<Cell> cells = ancestor.figures;
        cells.insert(cells.end(), ancestor.differences.begin(), ancestor.differences.end());
        for (const auto& [fact, cell] : ancestor.facts) cells.push_back(cell);
        for (const Cell cell : cells) {
            // A merged range shows just its first cell, so a value written to any other cell
            // inside it would not be seen.
            const auto hides = [&](const CellRange& range) {
                return range.first != cell && range.first.row <= cell.row && cell.row <= range.last.row &&
                       range.first.column <= cell.column && cell.column <= range.last.column;
            };
            // The cell must also be blank in the template, or the value would replace a printed
            // label.
            EXPECT_TRUE(sheet.cells.at(cell).text.isEmpty() && std::ranges::none_of(sheet.merged, hides))
                << cell.name().toStdString();
        }
    }
}

TEST_F(Certificates, AnAnimalThatCannotBeSelectedLeavesNoFile) {
    // Безпородний has the poroda '?', so his number is refused by name, and the refusal must come
    // before the output folder is made.
    open<SvdForm>();
    type("{Tab}13{Tab}");
    click("Свідоцтво");
    EXPECT_THAT(dialogs.told().join("").toStdString(), testing::HasSubstr("Безпородний 13"));
    EXPECT_FALSE(tree.host.exists("D:\\_ Bulls"));
}

TEST_F(Certificates, TheFormKeepsThePickedOneOfTwoWithOneNumber) {
    session.settings.printed = {{"psvd_n1", "Особа"}, {"psvd_t1", "Петренко"}, {"psvd_n2", "Ферма"}};
    open<SvdForm>();
    EXPECT_FALSE(control("Свідоцтво").is_enabled());
    // The answer is prepared before the number is typed, because leaving the field with "1" opens
    // the picker. Its two rows are the two bulls numbered 12.
    answer<Form>([&](Form&) {
        EXPECT_EQ(grid().row_count(), 2) << "13 has no breed, and the other numbers have no 1";
        picture("animal_picker");
        type("Ястр{Tab}{Enter}");
    });
    type("{Tab}1{Tab}");
    click("Номер бугая");
    click("Особа");
    picture("svd");
    dialogs.answers = {true};
    click("Свідоцтво");
    // The slash and the colon of "../Яструб:" become underscores, which keeps the file inside the
    // folder. Cell E14 still has the name unchanged.
    const QString path = "D:\\_ Bulls\\.._Яструб_ 12.XLSX";
    EXPECT_EQ(dialogs.told(), QStringList{"Відкрити файл \"" + path + "\" в програмі Excel?"});
    EXPECT_EQ(dialogs.opened, QStringList{tree.host.host_path(path)});
    expect_cells(path, 1, {{"E14", "'../Яструб:'"}, {"C52", "'Петренко'"}});
    type("{F8}");
    EXPECT_EQ(text_of("Власник"), "") << "F8 is the key of \"X\"";

    control("Свідоцтво на").focus();
    // Changing the kind of animal drops the earlier choice, so the button is disabled until 82, a
    // number from OKK, is entered.
    type("{Right}{Right}");
    EXPECT_FALSE(control("Свідоцтво").is_enabled());
    type("{Tab}82{Tab}");
    EXPECT_TRUE(control("Свідоцтво").is_enabled());
    click("Кодування баз");
}

}  // namespace
}  // namespace kriostor
