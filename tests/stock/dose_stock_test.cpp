/*
 * Checks that the dose count kept in BANK agrees with a recount from the documents, then checks
 * the reports built on it. Documents reach the tables in two ways: the random test saves them
 * through the stock code, so the count moves with them, while the fixture's document() only adds a
 * row and leaves the count behind. A second PC works on the same tree to bring in shared changes
 * and holds. The last two tests need no fixture and cover the ledger class and the layouts.
 */
#include "stock/dose_stock.h"

#include <random>

#include "foundation/menu_commands.h"
#include "stock/admitted_stock.h"
#include "stock/collection.h"
#include "stock/dispatch_order.h"
#include "stock/forms/stock_taking_dialog.h"
#include "stock_test.h"
#include "support/layouts.h"

namespace kriostor {
namespace {

using DoseStock = StockTest;

/// How the window of one kind of document saves and deletes it.
struct Kind {
    TableRef table;
    void (*save)(Transaction&, Row&);
    void (*erase)(Transaction&, const Row&);
};
template <Flow flow>
void save_plainly(Transaction& change, Row& row) {
    save_with_stock(change, row, flow);
}
template <Flow flow>
void erase_plainly(Transaction& change, const Row& row) {
    remove_with_stock(change, row, flow);
}

// Rows of one key are added together and rows at zero are left out, so a table still holding
// emptied rows compares equal to one from which the recount has dropped them.
std::map<StockKey, int> stock_held(Tables& tables) {
    std::map<StockKey, int> held;
    for (const Row& row : tables[BANK]) {
        if (row[BANK.doz] != 0) held[StockKey::of(row)] += row[BANK.doz];
    }
    return held;
}

TEST_F(DoseStock, AgreesWithTheRecountAfterAnyMixOfDocumentsFromTwoPcs) {
    const Kind kinds[] = {{SPER, save_collection, erase_plainly<Flow::in>},
                          {POST, save_plainly<Flow::in>, erase_plainly<Flow::in>},
                          {ORD, save_order, delete_order},
                          {BRAK, save_plainly<Flow::out>, erase_plainly<Flow::out>}};
    OtherPc other(tree, session);
    // The generator keeps its default seed, so a failure at some step recurs at that step. One
    // more or one fewer call of below() changes every later choice.
    std::minstd_rand random;
    const auto below = [&](int limit) { return static_cast<int>(random() % limit); };

    for (int step = 1; step <= 600; ++step) {
        Tables& pc = below(2) ? tables : other.tables;
        const Kind& kind = kinds[below(4)];
        const std::vector<Row> stored = pc[kind.table].rows();
        // The test for an empty table comes first, which keeps below() from dividing by zero.
        Row row = stored.empty() || below(2) ? pc[kind.table].new_row() : stored[below(std::ssize(stored))];
        Transaction change(pc);
        if (!row.is_new() && below(3) == 0) {
            kind.erase(change, row);
        } else {
            // Few and small figures, so that rows run empty and a recount drops them.
            row.set("dat", march(12)).set("bull", below(2) ? thunder : baron).set("fas", below(2) ? granules : straws);
            // Gives -1 to 3, so zero and negative documents take part as well.
            row.set("doz", below(5) - 1);
            if (row.has(SPER.pdoz)) row.set(SPER.pdoz, below(4)).set(SPER.kcdoz, 1).set(SPER.a24, below(3) ? "4" : "2");
            kind.save(change, row);
        }
        // One change in six goes out of scope without a commit and must leave no trace in the
        // figures compared later.
        if (below(6) == 0) continue;
        change.commit();
        // About one committed step in eight is compared, and from step 590 on each committed one.
        if (below(8) > 0 && step < 590) continue;
        // Taken before the recount overwrites the figures, and read through this PC even when the
        // other one made the change.
        const std::map<StockKey, int> running = stock_held(tables);
        doz_new(pc);
        ASSERT_TRUE(running == stock_held(tables)) << "at step " << step;
    }
}

TEST_F(DoseStock, TheRecountRebuildsTheFiguresAndPacksWhenItCan) {
    document(ORD, march(1), 100);
    document(ORD, QDate(2025, 1, 3), 7, {{"bull", baron}, {"fas", straws}});
    add(BANK, {{"bull", baron}, {"fas", "   2"}, {"doz", 5}});
    add(BANK, {{"bull", "   99"}, {"fas", granules}, {"klich", "Зниклий"}, {"doz", 9}});
    OtherPc other(tree, session);
    // While the other PC holds BANK the recount still corrects the figures but cannot pack the
    // table. Releasing the hold lets the second run do both.
    std::optional<Hold> in_use = other.tables.use(BANK);
    desktop.commands.run(cmd::doz_new);
    EXPECT_THAT(dialogs.told().value(0).toStdString(), HasSubstr("не стиснуто"));
    EXPECT_EQ(stock(thunder, granules), 0);
    // The fixture stocks no straws of Барон, so the order for 7 shows as -7 and is not raised to
    // zero.
    EXPECT_EQ(stock(baron, straws), -7);
    EXPECT_EQ(stock("   99", granules), 9);
    EXPECT_EQ(tables[BANK].first()[BANK.klich], "Грім");

    in_use.reset();
    desktop.commands.run(cmd::doz_new);
    EXPECT_THAT(dialogs.told(), ElementsAre("Остатки сперми в банку перерозрахованi.\nПусті записи вилучені."));
    EXPECT_EQ(tables[BANK].record_count(), 5);
}

TEST_F(DoseStock, TheStockTakingActExcludesItsOwnDay) {
    document(SPER, march(10), 40);
    document(ORD, march(15), 30);
    document(BRAK, march(15), 5);
    document(ORD, march(1), 100, {{"bull", baron}});
    // 100 at the start and 40 collected make 140. The 30 sold and 5 rejected on the 15th itself
    // are not yet taken off, and Барон's 100 are all sold.
    EXPECT_EQ(bank_inv(tables, {.pddat_a = march(15)}).variables["fas1"].whole(), 140);

    answer<VibInv>([this](VibInv&) {
        type("17-к{Tab}{Tab}16032024{Tab}{Tab}Бондар І.М.{Tab}");
        picture("vib_inv");
        click("Зробити вибір");
    });
    desktop.commands.run(cmd::bank_inv);
    const std::string act = preview_text();
    // The typed date is the 16th, so the 15th now counts: 140 - 30 - 5 = 105 granules, and with 50
    // straws 155 doses at 60.00 make 9 300.00.
    EXPECT_THAT(act, AllOf(HasSubstr("№ 17-к від 12/03/2024"), HasSubstr("Голова комісії – Бондар І.М."),
                           HasSubstr("| 105 | 60.00 | 6 300.00"), HasSubstr("доз: 155, на суму 9 300.00 грн"),
                           Not(HasSubstr("Барон"))));
}

TEST_F(DoseStock, UnsubsidisedBullsAreListedWithThreeYearsOfMovements) {
    EXPECT_TRUE(bank_zd(session).rows.empty());
    update(tables[BULL].first(), {{BULL.dot, 0}});
    const Row old = document(ORD, QDate(2022, 5, 1), 30);
    const Row collected = document(SPER, QDate(2022, 6, 1), 200);
    // Both copies are made while the 2022 documents are still in the current tables. The next
    // lines move one and remove the other, so afterwards only the copies show those movements.
    copy_data_to("DATA22");
    copy_data_to("DATA21");
    update(old, {{ORD.dat, march(1)}, {ORD.doz, 4}});
    tables.remove(collected);

    desktop.commands.run(cmd::bank_zd_sales);
    // 34 is the 30 of 2022 and the 4 of this year. Both copies hold the 30 and the 200, yet each
    // is counted once.
    EXPECT_THAT(preview_text(), AllOf(HasSubstr("34 | 01/03/2024 | 200 | 01/06/2022"), Not(HasSubstr("Барон"))));
    const WorkTable others = bank_zn(session, true).rows;
    ASSERT_EQ(others.size(), 1);
    EXPECT_FALSE(others.rows[0]["realiz"].flag());
}

TEST(StockLedgers, KeepEveryKeyThroughTheirGrowthTheBlankOneToo) {
    std::mt19937 random(7);
    StockLedger<qint64> ledger;
    std::map<StockKey, qint64> expected{{StockKey{}, 1}};
    // Written once only: the random keys may have a blank bull, but their second code is 0, 1 or
    // 2, so none of them touches this entry again.
    ledger[StockKey{}] = 1;
    for (int step = 0; step < 5'000; ++step) {
        const int bull = static_cast<int>(random() % 700);
        const StockKey key{bull == 0 ? Code() : Code(QString::number(bull).rightJustified(5)),
                           Code(QString::number(random() % 3))};
        ledger[key] += step;
        expected[key] += step;
    }
    EXPECT_EQ(ledger.in_key_order(), expected);
    EXPECT_TRUE(ledger.contains(StockKey{}));
    EXPECT_FALSE(ledger.contains({Code("99999"), Code("9")}));
}

TEST(StockLayouts, AreAllReadable) {
    EXPECT_THAT(layout_faults(), testing::IsEmpty());
}

}  // namespace
}  // namespace kriostor
