/*
 * Works the lists of small directories, the price policies and the banks by keys, and checks what
 * is stored, refused or logged as a message. Changes go through the open form, while the tables
 * are prepared beforehand and read afterwards. The deletion tests add a row that uses an entry and
 * expect the entry to stay. A second PC and a switched user right show what happens when saving is
 * blocked or not allowed.
 */
#include "directories/forms/small_directories.h"

#include "directories/forms/banks.h"
#include "directories/prices.h"
#include "directories_test.h"
#include "schema/sales_tables.h"

namespace kriostor {
namespace {

TEST_F(Directories, ListAddsRenamesAndDeletes) {
    // The deleted row still keeps code 2, so the new entry gets 3.
    tables.remove(add(NP, {{NP.np, "  2"}}));
    run(cmd::np_d);
    // The first entry is added and then renamed in place. The last one is left by Esc and must not
    // be stored.
    type("{Ins}Зерно{Tab}{Enter}+Ячмінь{Tab}{Enter}{Ins}Сіно{Esc}");
    EXPECT_EQ(grid().texts(grid().current_index()), (QStringList{"Ячмінь", "3"}));
    picture("np_d");
    dialogs.answers = {true};
    type("{Del}");
    EXPECT_THAT(dialogs.told(), ElementsAre("Витерти запис"));
    EXPECT_THAT(texts_of(tables[NP], NP.npname), ElementsAre("Грошові кошти"));
}

TEST_F(Directories, ProductInUseIsNotDeleted) {
    add(NAKLP, {{PR.pr, " 13"}});
    dialogs.answers = {true};
    run(cmd::pr_d);
    type("{Del}");
    EXPECT_THAT(dialogs.told().last().toStdString(), HasSubstr("\"NAKLP\""));
    EXPECT_TRUE(tables[PR].find(PR.pr, " 13"));
}

TEST_F(Directories, PolicyDialogStaysOpenWhenSavingFails) {
    OtherPc other(tree, session);
    run(cmd::hold);
    picture("hold");
    answer<EntryDialog>([&](EntryDialog&) {
        // The lock ends with this callback. The dialog is still open then, and the Enter that
        // follows the plus in the keys below saves it.
        const Hold held = other.tables.lock(other.tables[HOLD].find(HOLD.hold, 2));
        type("Опт{Tab}{Tab}{Enter}");
        picture("hol");
    });
    type("+{Enter}{Ins}{Tab}{Tab}{Enter}{Ins}Дилер{Tab}{Tab}{Enter}");
    EXPECT_THAT(dialogs.told(), ElementsAre("Неможливо обновити таблицю: Запис використовується іншим"));
    // The entry confirmed without a name leaves no row and uses up no number, so the next one gets
    // 3.
    EXPECT_THAT(texts_of(tables[HOLD], HOLD.holdname), ElementsAre("Стандарт", "Опт", "Дилер"));
    EXPECT_EQ(tables[HOLD].last()[HOLD.hold], 3);
}

TEST_F(Directories, APolicyOfFarmsOrPricesIsNotDeleted) {
    // Gives the text of the refusal, or an empty string when the policy may be deleted, so that
    // both outcomes can be compared in the same way.
    const auto refusal = [this](int hold) {
        try {
            require_unused_policy(tables, hold);
        } catch (const Error& error) {
            return error.message();
        }
        return QString();
    };
    const QString refused = "Неможливо вилучити власника окільки він задіяний в програмі!\nа саме:\n";
    add(GOSP, {{GOSP.gosp, "  99"}, {GOSP.hold, 4}});
    add(CENA_BULL, {{CENA_BULL.hold, 4}});
    add(CENA_VET, {{CENA_VET.hold, 5}});
    EXPECT_EQ(refusal(4), refused + "Господарства; Ціни на сперму");
    EXPECT_EQ(refusal(5), refused + "Ціни на веттовари");
    EXPECT_EQ(refusal(6), "");
}

TEST_F(Directories, BankIsAddedFromItsPickerByThoseWhoMay) {
    add(BANKM, {{BANKM.bankm, "   1"}, {BANKM.bankname, "Ощадбанк"}, {BANKM.rrax, "UA213223130000026007233566001"}});
    // Unlike in the list above, a deleted row does not keep its code here: the new bank gets 2
    // again.
    tables.remove(add(BANKM, {{BANKM.bankm, "   2"}}));
    answer<VBankm>([this](VBankm&) {
        // The right is looked up at each click, so taking it away and giving it back works while
        // the picker is open.
        session.user.is_buh = false;
        click("Довідник");
        EXPECT_EQ(dialogs.told().size(), 1);
        session.user.is_buh = true;
        // Queued only now, since the refused click above opens no form that could use it.
        answer<BankmForm>([this](BankmForm&) {
            type("{Ins}Приватбанк{Tab}26001{Tab}305299{Ins}");
            picture("bankm");
            click("Банк по замовчуванню");
            type("{Esc}");
        });
        click("Довідник");
        picture("v_bankm");
        // The picker has moved to the bank just added, so Enter returns that one.
        type("{Enter}");
    });
    EXPECT_EQ(VBankm(desktop).ask()[BANKM.bankname], "Приватбанк");
    EXPECT_EQ(tables[RFX].first()[RFX.bankm], "   2");
}

TEST_F(Directories, BankOfAnInvoiceOrTheDefaultIsNotDeleted) {
    // Bank 1 is held by an invoice, bank 2 is the default and bank 3 is free.
    for (const char* code : {"   1", "   2", "   3"}) add(BANKM, {{BANKM.bankm, code}, {BANKM.bankname, code}});
    add(RFAKT, {{RFAKT.bankm, "   1"}});
    update(tables[RFX].first(), {{RFX.bankm, "   2"}});
    // One answer is enough: the two banks in use are refused before any question is asked.
    dialogs.answers = {true};
    run(cmd::bankm);
    type("{Home}{Del}{PgDown}{Del}{PgDown}{Del}");
    EXPECT_THAT(
        dialogs.told(),
        ElementsAre("Неможливо вилучити запис, оскільки він задіяний в програмі!\nа саме:\nРахунок-фактура",
                    "Неможливо вилучити запис, оскільки він задіяний в програмі!\nа саме:\nБанк по замовчуванню",
                    "Ви хочете витерти цей запис?"));
    EXPECT_THAT(texts_of(tables[BANKM], BANKM.bankm), ElementsAre("1", "2"));
}

}  // namespace
}  // namespace kriostor
