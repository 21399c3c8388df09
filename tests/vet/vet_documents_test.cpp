#include "directories/customer.h"
#include "schema/sales_tables.h"
#include "support/layouts.h"
#include "vet/forms/vet_invoice_form.h"
#include "vet/vet_invoice.h"
#include "vet_fixture.h"

namespace kriostor {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class VetInvoice : public VetTest {
protected:
    /// 15 gloves and 10 kg of nitrogen for Зоря, not yet saved; the focus is in the quantity of the gloves.
    void start_invoice() {
        type(
            "{Ins}12032024{Tab}{Tab}1{Tab}{Tab}{Tab}{Tab}{Tab}1{Tab}15{Tab}{Tab}{Enter}17{Tab}10{Tab}{Tab}{Enter}{Esc}");
    }

    VetForm& form = open<VetForm>();
};

TEST_F(VetInvoice, PrintsToTheKopeckWithItsContractAndPowerOfAttorney) {
    add(DOG, {{"gosp", known::zoria}, {"dog_nom", "7/24"}, {"dat", QDate(2024, 2, 1)}});
    add(DOG, {{"gosp", known::zoria}, {"dog_nom", "9/24"}, {"dat", QDate(2024, 4, 1)}});
    add(DORUCH, {{"gosp", known::zoria},
                 {"year", 2024},
                 {"d_ser", "АБ"},
                 {"d_nom", 15},
                 {"cherez_k", "Коваль О.П."},
                 {"d_dat", QDate(2024, 1, 9)}});
    start_invoice();
    picture("vet_editing");
    type("{Ins}");
    update(tables[VETX].first(), {{VETX.s1, 2}});
    type("p");
    // 15 × 2.505 = 37.575; 2 % of 237.58 = 4.7516; 20 % of 242.33 = 48.466.
    const QString paper = previewed();
    EXPECT_THAT(
        paper.toStdString(),
        AllOf(HasSubstr("Накладна № 1 від 12 березня 2024 р."), HasSubstr("Рукавиці | штук | 15 | 2.505 | 37.58"),
              HasSubstr("237.58"), HasSubstr("Транспортні витрати | 4.75"), HasSubstr("ПДВ | 48.47"),
              HasSubstr("Двісті дев’яносто гривень 80 копійок"), HasSubstr("№ 7/24 від 01/02/2024"),
              HasSubstr("серія АБ № 15 від 09/01/2024"), HasSubstr("Тел.: 04631-68-123, вул. Миру, 5, Ферма 1"),
              Not(HasSubstr("Знижка"))));
    EXPECT_EQ(paper.count("Всього з ПДВ | 290.80"), 2);
    EXPECT_THAT(layout_faults(), IsEmpty());
}

TEST_F(VetInvoice, StockFollowsEditsMarksCancelAndDeletion) {
    start_invoice();
    type("{Ins}");
    EXPECT_EQ(stock(gloves), 85);
    EXPECT_EQ(stock(nitrogen), -10);

    const QString to_lines = "+{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Home}";
    type(to_lines + "99{Tab}{Esc}");
    EXPECT_EQ(stock(nitrogen), -10);
    type(to_lines + "{Del}{Down}20{Ins}");
    EXPECT_EQ(stock(nitrogen), 0);
    EXPECT_EQ(stock(gloves), 80);
    EXPECT_EQ(tables[NAKLV].first()[NAKLV.razom], 50.10_d);

    dialogs.answers = {true};
    type("{Del}");
    dialogs.told();
    EXPECT_EQ(stock(gloves), 100);
    EXPECT_TRUE(tables[NAKLD].empty());
}

}  // namespace
}  // namespace kriostor
