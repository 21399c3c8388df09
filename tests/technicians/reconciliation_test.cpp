/*
 * Checks the arithmetic of talon lists first, then the yearly statement and the closing that
 * becomes the next year's openings. The Reconciling constructor stores one set of documents, and
 * its tests add later ones that must or must not count. Their expected figures therefore depend on
 * the constructor's rows as well as on their own.
 */
#include "technicians/reconciliation.h"

#include "technicians/talons.h"
#include "technicians_fixture.h"

namespace kriostor {
namespace {

using namespace known;
using testing::ElementsAre;

// Numbers used but not issued are returned separately: 8-32 against 1-10;11-20;25;30-40 leaves
// 1-7;33-40 and reports 21-24;26-29. Adjoining ranges are joined, and the upper half of a split
// range goes to the end, as 51-100 does. Unreadable pieces, such as a reversed range or too large
// a number, are kept as text behind the ranges of their own list.
TEST(Talons, UsedOnesAreTakenFromThoseIssued) {
    const struct {
        const char *issued, *used, *left, *not_issued;
    } cases[] = {
        {"1-100;200-300", "50", "1-49;200-300;51-100;", ""},
        {"1-10", "10;1", "2-9;", ""},
        {"1-10", "1-10", "", ""},
        {"7-8", "8", "7-7;", ""},
        {"5;6;7;", "", "5-7;", ""},
        {"1-4;5;", "", "1-5;", ""},
        {"7-10; 6 ;1-5", "", "1-5;6-10;", ""},
        {"15", "15;500", "", "500;"},
        {"1-10;11-20;25;30-40", "8-32", "1-7;33-40;", "21-24;26-29;"},
        {"1-10,20-30;50-40;60-70;99999999999", "61;абв;-;", "60-60;62-70;1-10,20-30;50-40;99999999999;", "абв;-;"},
    };
    for (const auto& each : cases) {
        const TalonBalance balance = subtract_talons(TalonList().read(each.issued), TalonList().read(each.used));
        EXPECT_EQ(balance.left.lines().join('/'), each.left) << each.issued;
        EXPECT_EQ(balance.not_issued.lines().join('/'), each.not_issued) << each.issued;
    }
}

class Reconciling : public TechniciansTest {
protected:
    // Up to 1 March 2024 this gives technician 12 granules 10 - 3 - 1 = 6, straws 20 + 30 - 8 = 42
    // and gloves 4 + 50 - 11 = 43. The 999 gloves with sp_vet 1 and the 70 doses for zoria_1 must
    // not show up in any of them.
    Reconciling() {
        add(OTSO, {{"gosp", petrenko}, {"ost1", 10}, {"ost3", 20}});
        add(OTSO, {{"gosp", namesake}, {"ost3", 5}});
        add(OTSOD, {{"gosp", petrenko}, {"mat", gloves}, {"kol", 4}, {"sp_vet", 2}});
        add(OTSOD, {{"gosp", petrenko}, {"mat", gloves}, {"kol", 999}, {"sp_vet", 1}});
        add(OTALON, {{"gosp", petrenko}, {"talon", "1-10"}});
        order({2024, 2, 5}, "   2", 30);
        order({2024, 2, 5}, straws, 70, zoria_1);
        invoice_gloves({2024, 2, 6}, 50);
        report(2024, 2, {{"kdat", QDate(2024, 3, 1)}, {"doz1_1", 3}, {"doz2_3", 8}, {"talon", "1-4;77"}});
        add(TSOD, {{"tso", 1}, {"sp_vet", 2}, {"mat", gloves}, {"kol", 11}});
        add(SPIS, {{"gosp", petrenko}, {"dat", QDate(2024, 2, 9)}, {"spis1", 1}});
    }
};

// The cut-off day itself counts: the February report is dated 01/03/2024 and is listed, while the
// 100 doses of the March report are not. Talon 77 was never issued and gets a line of its own.
TEST_F(Reconciling, ListsEverythingUpToTheCutOffAndKeepsNamesakesApart) {
    report(2024, 3, {{"doz1_1", 100}});
    EXPECT_THAT(
        listed(tso_y(tables, {}, {2024, 3, 1}).lines, {"kod", "txt"}),
        ElementsAre("1|Гранули 10 Пайєти 20", "2|Рукавиці - 4 штук",
                    "3|Грім 4711 - 30 доз пайєт (Ордер N%7 вiд 05/02/2024)", "4|Пайєти 30",
                    "5|Гранули 3 Пайєти 8 (Звiт вiд 01/03/2024)", "6|Гранули 3 Пайєти 8",
                    "7|Гранули 1 (Списано 09/02/2024)", "8|Гранули 1", "10|Рукавиці - 50 шт (накл N%1 вiд 06/02/2024)",
                    "11|Рукавиці - 11 штук (Звiт вiд 01/03/2024)", "12|Рукавиці - 11 штук", "20|Гранули 6 Пайєти 42",
                    "22|Рукавиці - 43 штук", "27|1-10", "33|01/03/2024 -> 1-4;77", "34|77;", "35|5-10;", "1|Пайєти 5",
                    "20|Пайєти 5"));
    EXPECT_TRUE(tso_y(tables, {Level::region, kyiv}, {2024, 3, 1}).lines.empty());
}

TEST_F(Reconciling, TheClosingCarriesOnlyWhatItMovesAndEveryTalon) {
    // Belongs to 2024 although dated in January 2025, so it counts: straws 42 - 2 = 40, and talon
    // 5 is used up. The 2025 report, order and talons that follow must change nothing.
    report(2024, 12, {{"kdat", QDate(2025, 1, 4)}, {"doz1_3", 2}, {"talon", "5"}});
    report(2025, 1, {{"doz1_3", 9}, {"talon", "6"}});
    order({2025, 1, 1}, straws, 40);
    add(TALON, {{"gosp", petrenko}, {"dat", QDate(2025, 1, 2)}, {"talon", "900-950"}});
    // Eight more ranges make the talon list too long for one row; it must be split between ranges,
    // never inside one. Talon 77, used but not issued, is not carried over.
    for (int first = 1000; first < 1800; first += 100) {
        add(TALON, {{"gosp", petrenko}, {"talon", QString("%1-%2").arg(first).arg(first + 50)}});
    }
    Transaction change(tables);
    write_technician_openings(change, tso_y_closing(tables, 2024));
    change.commit();
    EXPECT_THAT(listed(tables[OTSO], {"gosp", "ost1", "ost3", "rname"}),
                ElementsAre("12|6|40|Ніжинський", "14|0|5|Ніжинський"));
    EXPECT_THAT(listed(tables[OTSOD], {"gosp", "mat", "kol", "sp_vet", "namep", "od_vim"}),
                ElementsAre("12|1|43|2|Рукавиці|штук"));
    EXPECT_THAT(
        listed(tables[OTALON], {"talon"}),
        ElementsAre("6-10;1000-1050;1100-1150;1200-1250;1300-1350;1400-1450;1500-1550;", "1600-1650;1700-1750;"));
}

}  // namespace
}  // namespace kriostor
