/*
 * Drives the receipt and opening balance forms by keystrokes and checks what reaches the tables. A
 * receipt is started with start_receipt, gets its invoices through choose, and is stored by a
 * further {Ins}; until then the allocations in NADP_RF stay as they were. The key in the nadp
 * field ties a receipt to its allocations. The fixture's four invoices are 400 each, two of which
 * a receipt of 12 March from zoria can pay.
 */
#include "foundation/command_ids.h"
#include "settlements/forms/opening_balance_form.h"
#include "settlements/forms/receipt_form.h"
#include "settlements/settlements_fixture.h"

namespace kriostor {
namespace {

class Receipts : public Settlements {
protected:
    Receipts() {
        desktop.commands.add(cmd::pick_point, [this](const QString&) { return picked; });
        // New receipts take np and pr from this row, which is why start_receipt tabs past both
        // fields and still stores 1 and 12.
        update(tables[NADPX].first(), {{NADPX.np, "  1"}, {NADPX.pr, " 12"}});
        // For a receipt of the 12th from point 1, A and B are on offer: B belongs to another point
        // of the same farm and is dated the very day. The other two are too late or of another
        // farm.
        invoice("A", zoria_1, day(1, 3));
        invoice("B", zoria_2, day(12, 3));
        invoice("later", zoria_1, day(13, 3));
        invoice("foreign", kolos_1, day(1, 3));
    }
    void invoice(const QString& rf, const QString& pkt, QDate dat) {
        add(RFAKT, {{"rf", rf}, {"pkt", pkt}, {"dat", dat}, {"nomrf", dat.day()}, {"suma", 400}, {"nadp", "old"}});
    }
    // Leaves the receipt unsaved, so a test can still add invoices or spoil a field before its own
    // {Ins}.
    void start_receipt(const QString& sum) { type("{Ins}12032024{Tab}77{Tab}1{Tab}{Tab}{Tab}" + sum + "{Tab}"); }
    void choose(const QString& keys) {
        answer<VRfakt>(keys + "{Tab}{Enter}");
        click("Додати/змінити рахунки");
    }
    QStringList allocated() { return lines_of(tables[NADP_RF], {"rf", "sum_vrf"}); }

    std::optional<QString> picked;
};

TEST_F(Receipts, AreSpreadOverInvoicesWithinWhatIsLeft) {
    add(NADP_RF, {{"nadp", "other"}, {"rf", "B"}, {"sum_vrf", 100}});
    open<NpForm>(Debt::doubtful);
    start_receipt("500");
    answer<VRfakt>([this](VRfakt&) {
        // A space takes as much as the invoice and the receipt allow. B comes first with 400 - 100
        // = 300 left, then A gets the remaining 500 - 300 = 200 of its 400.
        type(" {Down} ");
        picture("v_rfakt");
        EXPECT_THAT(grid().texts(0), ElementsAre("12/03/2024", "12", "400.00", "100.00", "300.00", ">", "300.00"));
        EXPECT_EQ(grid().row_count(), 2);
        EXPECT_EQ(text_of("Різниця"), "0.00");
        type("{Tab}{Enter}");
    });
    click("Додати/змінити рахунки");
    picture("np");
    EXPECT_FALSE(control("Дата").is_enabled());
    // The choice is still held by the form; only the 100 of the other receipt is stored.
    EXPECT_THAT(allocated(), ElementsAre("B|100"));
    type("{Ins}");

    EXPECT_FALSE(control("Додати/змінити рахунки").is_enabled());
    EXPECT_THAT(allocated(), ElementsAre("B|100", "B|300", "A|200"));
    EXPECT_THAT(lines_of(tables[NADPSB], {"nom", "pkt", "np", "pr", "sum"}), ElementsAre("77|1|1|12|500"));
    // The allocations carry the key of the stored receipt, here in NADPSB because the form was
    // opened for doubtful debts.
    EXPECT_EQ(tables[NADP_RF].last()[NADP_RF.nadp], tables[NADPSB].first()[NADP.nadp]);
}

TEST_F(Receipts, LoseALinkByZeroOrDelButNotByANewPoint) {
    open<NpForm>(Debt::ordinary);
    start_receipt("800");
    choose(" {Down} ");
    // Point 2 is of the same farm as point 1, so both links stay.
    type("{Ins}+{Tab}2{Tab}");
    EXPECT_EQ(grid().row_count(), 2);
    // Zero drops the link to B, but {Esc} discards the edit and both allocations remain stored.
    choose("0");
    type("{Esc}");
    EXPECT_THAT(allocated(), ElementsAre("B|400", "A|400"));

    type("+");
    choose("0");
    type("{Ins}");
    EXPECT_THAT(allocated(), ElementsAre("A|400"));
    // Invoice B, which lost its link, has its own nadp field emptied; the others keep theirs.
    EXPECT_THAT(lines_of(tables[RFAKT], {"nadp"}), ElementsAre("old", "", "old", "old"));

    type("+");
    grid().focus();
    // {Del} asks before it removes the row, so the reply has to be queued before the keys are
    // typed.
    dialogs.answers = {true};
    type("{Del}{Shift+Tab}{Ins}");
    EXPECT_THAT(dialogs.told(), ElementsAre("Витерти рахунок"));
    EXPECT_THAT(allocated(), IsEmpty());
}

TEST_F(Receipts, KeepTheirLinksOnlyWithinTheFarm) {
    open<NpForm>(Debt::ordinary);
    start_receipt("800");
    choose(" ");
    // Point 4 is of another farm, so {Ins} is refused and the stored receipt keeps its point and
    // its link.
    type("{Ins}+{Tab}4{Tab}{Ins}");
    EXPECT_THAT(dialogs.told(), ElementsAre("Зв'язані рахунки виставлені іншому господарству.\n"
                                            "Вилучіть їх, перш ніж змінити пункт."));
    EXPECT_EQ(tables[NADP].first()[NADP.pkt], zoria_1);
    EXPECT_THAT(allocated(), ElementsAre("B|400"));
}

TEST_F(Receipts, TakeTheirAllocationsAlongUnlessTheKeyIsShared) {
    add(NADP_RF, {{"nadp", "key"}, {"rf", "A"}, {"sum_vrf", 100}});
    for (const TableRef& table : {TableRef(NADP), TableRef(NADPBB)})
        book(table, zoria_1, day(5, 3), 100, {{"nadp", "key"}});
    // Both receipts carry the same key. Deleting the ordinary one leaves the allocation to the
    // hopeless one; deleting that as well removes it.
    for (const auto& [debt, left] : {std::pair(Debt::ordinary, 1), {Debt::hopeless, 0}}) {
        Transaction change(tables);
        delete_receipt(change, change[receipts_of(debt)].first());
        change.commit();
        EXPECT_EQ(tables[NADP_RF].size(), left);
    }
}

TEST_F(Receipts, NeedAnAmountAndAKnownPoint) {
    NpForm& form = open<NpForm>(Debt::ordinary);
    start_receipt("0");
    type("{Ins}");
    EXPECT_TRUE(tables[NADP].empty());

    // The receipt of zero was dropped without a dialog, so this {Ins} starts a new one.
    type("{Ins}12032024{Tab}{Tab}999{Tab}");
    EXPECT_EQ(std::tuple(focused(), text_of("Пункт")), std::tuple("Пункт", "999")) << "kept to be mended";
    type("{Ins}");
    EXPECT_THAT(dialogs.told(), ElementsAre(HasText("пункт")));
    EXPECT_TRUE(form.editing());
    type("4{Tab}{Tab}{Tab}50{Tab}007{Tab}");
    // An unknown pr is emptied rather than kept like the point, and does not stop the receipt from
    // being stored.
    EXPECT_EQ(form.record[NADP.pr], "");
    type("{Ins}");
    start_receipt("60");
    type("{Ins}");
    start_receipt("70");
    type("{Ins}");
    EXPECT_THAT(lines_of(tables[NADP], {"pkt", "sum"}), ElementsAre("4|50", "1|60", "1|70"));
    // Two receipts alike but for the sum get keys of their own, otherwise they would share
    // allocations.
    EXPECT_NE(tables[NADP].at(2)[NADP.nadp], tables[NADP].at(3)[NADP.nadp]);
}

TEST_F(Receipts, OpeningBalancesHoldOneRowPerFarm) {
    OstForm& form = open<OstForm>(Debt::ordinary);
    // {Ins} by turns starts a row and stores it. The row holds the farm of the point typed: point
    // 1 gives farm 11, point 3 farm 12.
    type("{Ins}1{Tab}1500{Ins}{Ins}3{Tab}-20{Ins}");
    picture("ost");
    type("{Ins}2{Tab}");
    EXPECT_THAT(dialogs.told(), ElementsAre("Не можна 2 рази ввести залишки на одну організацію!"));
    EXPECT_FALSE(form.editing());
    // Point 2 is of farm 11 too, which was refused for a new row but is accepted when that farm's
    // own row is edited.
    type("+2{Tab}1600{Ins}");
    EXPECT_THAT(lines_of(tables[OB], {"gosp", "rname", "ost"}), ElementsAre("11|Ніжинський|1600", "12|Ніжинський|-20"));

    // kolos has no opening balance, so the search finds no row for its point.
    picked = kolos_1;
    type("{F3}");
    EXPECT_THAT(dialogs.told(), ElementsAre("Пошук закінчився невдачею :("));
    picked = petrenko_1;
    type("{F3}");
    EXPECT_EQ(text_of("Господарство"), "Петренко І.І.");
    // While the form is open, another computer cannot open the table.
    EXPECT_THROW(OtherPc(tree, session).tables.use(OB), InUse);
}

}  // namespace
}  // namespace kriostor
