/*
 * Drives the invoice windows by keystrokes and hand-overs, then checks stored rows and printed
 * pages to the kopeck. A farm's orders and vet goods of one day feed a semen invoice, a combined
 * invoice and tax invoices; the discount typed on the first is written to the orders and reappears
 * on the others. Another PC is played by an OtherPc or by rows added while a window is open,
 * because numbers and duplicates have to be looked up again at saving. Later tests cover the list
 * of missing tax invoices, the upgrade of old tables and the tax register.
 */
#include "sales/semen_invoice.h"
#include "sales/tax_lists.h"
#include "sales_fixture.h"
#include "support/layouts.h"

namespace kriostor {
namespace {

using namespace known;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

using DayInvoices = SalesTest;

// Seven tabs lead from the first field of the semen invoice window to its discount, so a change in
// the order of its fields breaks the tests that type this.
const QString to_discount = "{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}";

TEST_F(DayInvoices, AFarmsDayGoesThroughEveryInvoiceToTheKopeck) {
    add(DOG, {{"gosp", zoria}, {"dog_nom", "1/23"}, {"dat", QDate(2023, 1, 5)}});
    add(DOG, {{"gosp", zoria}, {"dog_nom", "7/24"}, {"dat", QDate(2024, 2, 1)}});
    order(zoria_1, 10, 50);
    order(zoria_2, 7, 47.35_d);
    vet_invoice(zoria_1, {{15, 37.58_d}, {80, 200}});
    desktop.commands.run(cmd::p_zero);
    EXPECT_EQ(desktop.front()->windowTitle(), "Кількість відсутніх податкових накладних - 2");
    picture("p_zero");

    // 831.45 less 5 % (41.57) is 789.88, and its VAT 157.98.
    desktop.commands.run(cmd::ord);
    // In the order window y leads to the semen invoice and n, used further down, to the tax
    // invoice.
    type("y" + to_discount + "5{Tab}");
    EXPECT_EQ(text_of("Всього, грн"), "947.86");
    picture("nakls");
    type("{Ins}");
    EXPECT_THAT(preview(), AllOf(HasSubstr("№ 1 від 12 березня 2024 р."), HasSubstr("7 | 47.350 | 331.45"),
                                 HasSubstr("10 | 50.000 | 500.00"), HasSubstr("Знижка 5 % | 41.57"),
                                 HasSubstr("ПДВ | 157.98"), HasSubstr("Всього з ПДВ | 947.86"), HasSubstr("№ 7/24")));
    // The discount is divided between the orders: 500 - 25 = 475 with 95 of VAT is 570, and 331.45
    // - 16.57 = 314.88 with 62.98 is 377.86. Together they make the invoice's 947.86.
    EXPECT_EQ(tables[ORD].first()[ORD.sum], 570);
    EXPECT_EQ(tables[ORD].last()[ORD.sum], 377.86_d);
    click("  Друк ВСІХ Ордерів");
    EXPECT_THAT(previewed().toStdString(), AllOf(HasSubstr("Ферма 2, Ніжинський р-н."), HasSubstr("377.86")));

    // The vet goods are 237.58, with 4.75 of transport and 48.47 of VAT.
    desktop.commands.run(cmd::v_nakl);
    type("{Ins}");
    // Goods of 831.45 + 237.58 = 1069.03, less 41.57, plus 4.75 of transport and 206.45 of VAT,
    // make 1238.66.
    EXPECT_EQ(text_of("Всього, грн"), "1238.66");
    picture("v_nakl");
    EXPECT_THAT(preview(), AllOf(HasSubstr("Разом без ПДВ | 1 069.03"), HasSubstr("Транспортні витрати | 4.75"),
                                 HasSubstr("Знижка | 41.57"), HasSubstr("ПДВ | 206.45"), HasSubstr("№ 1/23"),
                                 HasSubstr("Всього з ПДВ | 1 238.66")));

    desktop.commands.run(cmd::ord);
    type("n{Ins}");
    EXPECT_EQ(text_of("Всього, грн"), "947.86");
    picture("p_nakl");
    EXPECT_THAT(preview(), AllOf(HasSubstr("Накл № 1"), HasSubstr("41.57"), HasSubstr("789.88"), HasSubstr("157.98"),
                                 HasSubstr("947.86")));
    click("Друк з вибором параметрів");
    EXPECT_THAT(printed.back().plain_text().toStdString(),
                AllOf(HasSubstr("Не підлягає видачі покупцю"), HasSubstr("947.86")));
    desktop.commands.run(cmd::vet);
    type("n{Ins}");
    EXPECT_EQ(text_of("Всього, грн"), "290.80");
    // The transport goes into the lines: 37.58 takes 0.75 and 200 takes 4.00, which gives 242.33
    // before VAT.
    EXPECT_THAT(preview(), AllOf(HasSubstr("38.33"), HasSubstr("204.00"), HasSubstr("242.33"), HasSubstr("290.80")));
    EXPECT_EQ(tables[P_NAKL].last()[P_NAKL.pnom], "       1");

    desktop.commands.run(cmd::p_zero);
    EXPECT_EQ(desktop.front()->windowTitle(), "Кількість відсутніх податкових накладних - 0");
    EXPECT_THAT(layout_faults(), IsEmpty());
}

TEST_F(DayInvoices, AFailedSaveLeavesTheOrdersWithoutDiscount) {
    order(zoria_1, 10, 50);
    const Row second = order(zoria_1, 5, 50);
    hand_over(cmd::nakls_for, zoria_1);
    OtherPc other(tree, session);
    // The lock is on the second order, so a save that kept its work order by order would leave the
    // first one discounted.
    Hold lock = other.tables.lock(other.tables[ORD].at(second.recno()));
    type(to_discount + "5{Ins}");
    EXPECT_THAT(dialogs.told(), ElementsAre("Неможливо обновити таблицю: Запис використовується іншим"));
    EXPECT_EQ(tables[ORD].first()[ORD.znpr_o], 0);

    // Assigning an empty Hold releases the lock. The window still has the discount typed before,
    // so {Ins} alone repeats the save.
    lock = {};
    type("{Ins}");
    EXPECT_EQ(tables[ORD].first()[ORD.znyzh_o], 25);
    EXPECT_THAT(preview(), HasSubstr("15 | 50.000 | 750.00"));
    // Saving again with 0 % has to take the earlier discount off the orders: 500 plus 20 % is 600.
    type("+" + to_discount + "0{Ins}");
    EXPECT_EQ(tables[ORD].first()[ORD.sum], 600);
}

TEST_F(DayInvoices, TheOrdersOfASemenInvoiceAddUpToItsOwnDiscountAndVat) {
    for (int line = 0; line < 3; ++line) order(zoria_1, 1, 10.03_d);
    const auto orders = [&](const NumberField& field) { return total(tables[ORD].rows(), field); };
    // Alone each order has VAT of 2.01, while 20 % of 30.09 is 6.02; 5 % of it is 1.50, and 20 % of 28.59 is 5.72.
    const std::tuple<QString, Decimal, Decimal, Decimal> cases[] = {
        {"{Ins}", 0, 6.02_d, 36.11_d}, {"+" + to_discount + "5{Ins}", 1.5_d, 5.72_d, 34.31_d}};
    hand_over(cmd::nakls_for, zoria_1);
    // The cases run in order on one invoice: the second begins with + to edit what the first has
    // saved.
    for (const auto& [keys, znyzh, pdv, sum] : cases) {
        type(keys);
        const Row invoice = tables[NAKLS].first();
        EXPECT_EQ(invoice[NAKLS.pdv], pdv);
        EXPECT_EQ(invoice[NAKLS.sum], sum);
        EXPECT_EQ(orders(ORD.znyzh_o), znyzh);
        // Three orders rounded alone would give 3 x 2.01 = 6.03, a kopeck more than the invoice,
        // so the orders have to share out the invoice's own VAT.
        EXPECT_EQ(orders(ORD.pdv), pdv);
        EXPECT_EQ(orders(ORD.sum), sum);
    }
    // A tax invoice brings the semen invoice up to a later order: 5 % of 40.12 is 2.01, 20 % of 38.11 is 7.62.
    order(zoria_1, 1, 10.03_d);
    hand_over(cmd::p_nakl_for, zoria_1);
    type("{Ins}");
    EXPECT_EQ(tables[NAKLS].first()[NAKLS.sum], 45.73_d);
    EXPECT_EQ(orders(ORD.sum), 45.73_d);
}

TEST_F(DayInvoices, ANumberThatAnotherPcHasUsedMeanwhileIsDrawnAgain) {
    order(zoria_1, 10, 50);
    const std::tuple<Command<void(const HandOver&)>, TableRef, const char*> kinds[] = {
        {cmd::nakls_for, NAKLS, "snom"}, {cmd::v_nakl_for, V_NAKL, "pnom"}, {cmd::p_nakl_for, P_NAKL, "pnom"}};
    for (const auto& [command, table, number] : kinds) {
        hand_over(command, zoria_1);
        type("{Tab}");
        // This row takes number 1 while the window is open, so {Ins} has to draw 2.
        const Row theirs = add(table, {{number, "1"}, {"dat", sale_day}, {"pkt", kolos_1}});
        // Tax numbers run separately for each kind, so the other row collides only if it is of the
        // kind being issued.
        if (theirs.has("sp_vet")) update(theirs, {{"sp_vet", 1}});
        type("{Ins}");
        EXPECT_EQ(tables[table].last()[number], "       2") << number;
    }

    // With pnak set, semen invoices share their numbers with NAKLV: 1 and 2 are taken in NAKLS and
    // 3 in NAKLV, so the next is 4.
    session.settings.pnak = true;
    hand_over(cmd::nakls_for, petrenko_1);
    type("{Tab}");
    add(NAKLV, {{"nom", "3"}, {"dat", sale_day}});
    type("{Ins}");
    EXPECT_EQ(tables[NAKLS].last()[NAKLS.snom], "       4");
}

TEST_F(DayInvoices, ADayThatAnotherPcHasTaxedMeanwhileIsNotTaxedTwice) {
    order(zoria_1, 10, 50);
    hand_over(cmd::p_nakl_for, zoria_1);
    // The other invoice names another point of the same farm and still blocks this one. It appears
    // after the window has opened, so only a lookup at saving can find it.
    add(P_NAKL, {{"pnom", "7"}, {"dat", sale_day}, {"pkt", zoria_2}, {"sp_vet", 1}});
    type("{Ins}");
    EXPECT_THAT(dialogs.told().join("").toStdString(), HasSubstr("уже виписано податкову накладну № 7"));
    EXPECT_EQ(tables[P_NAKL].size(), 1);
}

TEST_F(DayInvoices, TaxNumbersRunByMonthAndKind) {
    // A gap is filled before a new number is added, and of several free numbers the highest below
    // the last is taken: 1, 2, 5 gives 4, not 3. Repeated and empty numbers do not disturb this:
    // 1, 1, 2 gives 3.
    const std::pair<QStringList, int> cases[] = {
        {{}, 1},       {{"1", "2", "4", "5"}, 3}, {{"2", "3"}, 1}, {{"1", "2", "5"}, 4}, {{"1", "1", "2"}, 3},
        {{"", "1"}, 2}};
    // An invoice of another kind must not count, so the first case, also in January, still gets 1.
    add(P_NAKL, {{"pnom", "1"}, {"dat", QDate(2024, 1, 9)}, {"sp_vet", 2}});
    for (int month = 1; const auto& [stored, next] : cases) {
        // A month of its own keeps each case from seeing the rows of the others.
        const QDate dat(2024, month++, 9);
        for (const QString& pnom : stored) add(P_NAKL, {{"pnom", pnom}, {"dat", dat}, {"sp_vet", 1}});
        EXPECT_EQ(tax_numbering.next(session, tables[P_NAKL].new_row({{"dat", dat}, {"sp_vet", 1}})), next);
    }
    // This row is not stored, and July has no invoices yet; number 2 would leave 1 unused, and
    // settle returns false.
    Row july = tables[P_NAKL].new_row({{"pnom", "2"}, {"dat", QDate(2024, 7, 1)}, {"sp_vet", 1}});
    EXPECT_FALSE(tax_numbering.settle(session, july, false));
}

TEST_F(DayInvoices, ATaxInvoiceKeepsItsKindAndRefreshesEachPointsInvoice) {
    update(entry_of(tables, GOSP, zoria), {{GOSP.nakl_pkt, true}, {GOSP.pod_nom, ""}});
    order(zoria_1, 10, 50);
    order(zoria_2, 2, 50);
    vet_invoice(zoria_1, {{10, 100}});
    hand_over(cmd::nakls_for, zoria_1);
    type(to_discount + "5{Ins}");
    hand_over(cmd::nakls_for, zoria_2);
    type("{Ins}");
    hand_over(cmd::p_nakl_for, zoria_2);
    type("{Ins}");

    // The later order falls under the 5 % of its point's semen invoice: 600 - 30 = 570, or 684
    // with VAT. The tax invoice thus goes from 570 + 120 = 690 to 684 + 120 = 804.
    order(zoria_1, 2, 50);
    hand_over(cmd::p_nakl_for, zoria_1);
    EXPECT_THAT(dialogs.told().join("").toStdString(), AllOf(HasSubstr("690.00грн"), HasSubstr("804.00грн")));
    EXPECT_EQ(tables[NAKLS].first()[NAKLS.sum], 684);
    EXPECT_EQ(tables[NAKLS].last()[NAKLS.sum], 120);

    // Combined tax invoices are switched on only after this one was issued for semen, so the vet
    // goods must stay off it.
    session.settings.ppnakl_zved = true;
    EXPECT_THAT(preview(), Not(HasSubstr("Рукавиці")));
    EXPECT_EQ(tables[P_NAKL].first()[P_NAKL.sum], 804);
    EXPECT_EQ(tables[P_NAKL].first()[P_NAKL.pod_nom], "400000000000");
}

TEST_F(DayInvoices, TransportIsSpreadOverTheLinesOfAVetTaxInvoice) {
    session.settings.ppr_trans = 10;
    // The last line has no amount and so no share of the transport; it has to stay 0.
    vet_invoice(zoria_1, {{1, 0.14_d}, {1, 0.14_d}, {1, 0.14_d}, {0, 0}});
    hand_over(cmd::p_nakl_for, zoria_1, HandOver::f_vet);
    type("{Ins}");
    const Report report = tax_invoice_report(session, tables[P_NAKL].first(), tables[PNAKLX].first(), {});
    std::vector<Decimal> amounts;
    for (const Row& line : report.rows) {
        if (line["enom"] == 2) amounts.push_back(line[aNAKL.vsum]);
    }
    // The transport of 0.04 goes by the running shares of the lines: 0.01, 0.03 and 0.04.
    EXPECT_THAT(amounts, ElementsAre(0.15_d, 0.16_d, 0.15_d, 0));
}

TEST_F(DayInvoices, APrintedPriceTimesItsQuantityGivesTheSpreadAmount) {
    session.settings.ppr_trans = 5;
    // 917.80 and 5 % of transport make 963.69 for 52, which is 18.5325 each; 18.533 would make 963.72.
    vet_invoice(zoria_1, {{52, 917.8_d}, {3, 100}});
    hand_over(cmd::p_nakl_for, zoria_1, HandOver::f_vet);
    type("{Ins}");
    const Row invoice = tables[P_NAKL].first();
    // The specification is a separate form of the same invoice and has to print the same price and
    // amount.
    for (const bool specification : {false, true}) {
        const QString printed =
            desktop
                .lay_out(tax_invoice_report(session, invoice, tables[PNAKLX].first(), {.specification = specification}))
                .plain_text();
        EXPECT_THAT(printed.toStdString(), HasSubstr("52 | 18.5325 | 963.69"));
        EXPECT_THAT(printed.toStdString(), HasSubstr("3 | 35.000 | 105.00"));
    }
}

TEST_F(DayInvoices, EveryLayoutPrintsTheTotalOfACombinedDay) {
    session.settings.ppnakl_zved = true;
    session.settings.ppr_pdv = 7;
    for (int price = 1; price <= 6; ++price) order(zoria_1, 10, price);
    vet_invoice(zoria_1, {{10, 100}});
    hand_over(cmd::v_nakl_for, zoria_1);
    type("{Ins}");
    // The semen is 10 x (1 + 2 + 3 + 4 + 5 + 6) = 210 and the vet goods are 100 with 2.00 of
    // transport; 312 plus 20 % is 374.40.
    EXPECT_THAT(preview(), HasSubstr("Всього з ПДВ | 374.40"));
    hand_over(cmd::p_nakl_for, zoria_1);
    type("{Ins}");

    Report tax = tax_invoice_report(session, tables[P_NAKL].first(), tables[PNAKLX].first(), {});
    EXPECT_EQ(tax.layout, "P_NAKLD_20150101");
    // The first two dates are neighbouring days on either side of a change of layout; on the later
    // ones the next layouts already apply.
    const std::pair<QDate, QString> editions[] = {{{2014, 2, 28}, "P_NAKL"},
                                                  {{2014, 3, 1}, "P_NAKL_2014"},
                                                  {{2014, 12, 1}, "P_NAKL_20141201"},
                                                  {{2015, 1, 1}, "P_NAKL_20150101"}};
    for (const auto& [dat, standard] : editions) {
        EXPECT_EQ(tax_layout(dat, false, false), standard);
        for (const QString& layout : {standard, tax_layout(dat, true, false), tax_layout(dat, true, true)}) {
            // Only the layout name changes, so one set of report data has to fill each of the
            // forms.
            tax.layout = layout;
            desktop.preview(tax);
            EXPECT_THAT(previewed().toStdString(), AllOf(HasSubstr("| 2.00\n"), HasSubstr("374.40")))
                << qPrintable(layout);
        }
    }

    Row invoice = tables[NAKLS].new_row({{"pkt", zoria_1}, {"dat", sale_day}, {"snom", "1"}});
    recompute_semen_invoice(session, invoice);
    Report semen = semen_invoice_report(session, invoice, 2);
    EXPECT_EQ(semen.layout, "NAKLS2");
    for (const char* layout : {"NAKLS2", "NAKLS_JH", "NAKLS2_JH", "NAKLS2S"}) {
        semen.layout = layout;
        desktop.preview(semen);
        // The page holds two copies, so the total has to occur twice. Here the 7 % of ppr_pdv
        // applies: 210 + 14.70 = 224.70.
        EXPECT_EQ(previewed().count("Всього з ПДВ | 224.70"), 2) << layout;
    }
}

TEST_F(DayInvoices, InvoicesWithoutGroundsAreRefused) {
    order(zoria_1, 10, 50);
    hand_over(cmd::v_nakl_for, zoria_1);
    // Only the first {Ins} saves an invoice; the attempts after it are refused, and the pattern
    // below requires the messages in that order.
    type("{Ins}{Ins}{Tab}{Tab}2{Tab}{Ins}{Tab}{Tab}1{Tab}");
    desktop.commands.run(cmd::p_nakl);
    type("{Ins}{Tab}");
    hand_over(cmd::p_nakl_for, kolos_1);
    EXPECT_THAT(dialogs.told().join("|").toStdString(),
                testing::ContainsRegex("нiчого не вiдправлялось!.*вже була виписана.*дозволено.*накладних немає!"));
    EXPECT_EQ(tables[V_NAKL].size(), 1);
    EXPECT_TRUE(tables[P_NAKL].empty());
}

TEST_F(DayInvoices, TheMissingListIssuesSemenAndSurvivesAnotherPc) {
    order(zoria_1, 10, 50, sale_day.addDays(-1));
    order(kolos_1, 1, 50);
    // An order without doses has no sum to tax and gets no row in the list.
    order(petrenko_1, 0, 50);
    desktop.commands.run(cmd::p_zero);

    OtherPc other(tree, session);
    // The other PC keeps the list in use from here on, so renewing it must work without having the
    // table to itself.
    const Hold their_window = other.tables.use(missing_tax_invoices(other.tables));
    order(petrenko_1, 2, 50, sale_day.addDays(-5));
    renew_missing_tax_invoices(other.tables);
    desktop.commands.run(cmd::p_zero);
    // The window opens on the latest date: 7, 11 and 12 March are rows 1 to 3. Row 3 is the order
    // of kolos, 50 plus VAT, and once it is taxed the window stands on 11 March.
    EXPECT_EQ(text_of("Рядок №"), "3");
    type("n{Ins}{Esc}");
    EXPECT_EQ(tables[P_NAKL].first()[P_NAKL.sum], 60);
    EXPECT_EQ(desktop.front()->windowTitle(), "Кількість відсутніх податкових накладних - 2");
    EXPECT_EQ(text_of("Дата"), "11/03/2024");
}

TEST_F(DayInvoices, OrdersAndVetGoodsOfOneTotalMakeOneRowOnlyAtOnePoint) {
    order(zoria_1, 1, 10);
    order(petrenko_1, 1, 10);
    // The sums are all 12, so only the point can tell the rows apart: zoria's order and vet goods
    // stay two rows, while Petrenko's become one.
    for (const QString& pkt : {zoria_2, petrenko_1}) add(NAKLV, {{"dat", sale_day}, {"pkt", pkt}, {"sum", 12}});
    renew_missing_tax_invoices(tables);
    QStringList points;
    for (const Row& row : tables[missing_tax_invoices(tables)]) points << row[P_ZERO.pkt];
    EXPECT_THAT(points, ElementsAre(zoria_1, zoria_2, petrenko_1));
}

TEST_F(DayInvoices, TheMissingListKeepsTheRowsThatStillHoldAndDropsTheRest) {
    order(zoria_1, 1, 10);
    order(kolos_1, 1, 10, sale_day.addDays(-1));
    renew_missing_tax_invoices(tables);
    const TableRef list = missing_tax_invoices(tables);
    Transaction change(tables);
    // Record 3 now repeats record 2, and record 4 has no sale behind it. Renewing drops both,
    // keeps 1 and 2 where they are and adds the new order as 5, although its date is the earliest.
    change.append_copy(list, tables[list].last());
    change.append(list, {{P_ZERO.gosp, tables[PKT].find(PKT.pkt, zoria_1)[PKT.gosp]},
                         {P_ZERO.dat, sale_day.addDays(3)},
                         {P_ZERO.pkt, zoria_1},
                         {P_ZERO.sum, 5}});
    change.commit();
    order(petrenko_1, 1, 10, sale_day.addDays(-2));

    renew_missing_tax_invoices(tables);
    QStringList rows;
    for (const Row& row : tables[list])
        rows << QString("%1 %2 %3").arg(row.recno()).arg(row[P_ZERO.pkt], date_text(row[P_ZERO.dat]));
    EXPECT_THAT(rows, ElementsAre("1 " + kolos_1 + " 11/03/2024", "2 " + zoria_1 + " 12/03/2024",
                                  "5 " + petrenko_1 + " 10/03/2024"));
}

TEST_F(DayInvoices, AHandOverWaitsForTheOpenEdit) {
    order(zoria_1, 10, 50);
    order(kolos_1, 1, 50);
    hand_over(cmd::nakls_for, zoria_1);
    // The first invoice is still being edited, so this request waits until {Ins} has saved it. The
    // next opening of the window then takes it up and shows 50 plus 20 %, which is 60.
    hand_over(cmd::nakls_for, kolos_1);
    type("{Ins}");
    EXPECT_EQ(tables[NAKLS].last()[NAKLS.pkt], zoria_1);
    desktop.commands.run(cmd::nakls);
    EXPECT_EQ(text_of("Всього, грн"), "60.00");
}

TEST_F(DayInvoices, OldAndMissingTablesAreMadeUsable) {
    std::vector<Column> old = P_NAKL.definition.columns();
    // Leaving out columns imitates a table of an older structure. Opening the window adds them and
    // fills razomx from the stored row: 42 + 2 = 44.
    std::erase_if(old, [](const Column& each) { return each == P_NAKL.umovy || each == P_NAKL.razomx; });
    Transaction change(tables);
    change.create(P_NAKL, old);
    change.append(P_NAKL, {{"razom", 42}, {"trans", 2}});
    change.create(PNAKLX, {PNAKLX.s1, PNAKLX.s2, PNAKLX.courow});
    for (const TableRef& table : {TableRef(V_NAKL), TableRef(NAKLPX), TableRef(P_ZERO)}) change.drop(table);
    change.commit();

    // The commands create or extend the tables as they open their windows, so they run before the
    // checks read anything.
    for (const Command<>& command : {cmd::p_nakl, cmd::v_nakl, cmd::prod, cmd::p_zero}) desktop.commands.run(command);
    EXPECT_TRUE(tables[P_NAKL].find({{"umovy", "Контракт"}, {"razomx", 44}}));
    EXPECT_EQ(tables[PNAKLX].first()[PNAKLX.courowd], 7);
    EXPECT_TRUE(entry_of(tables, PR, tables[NAKLPX].first()[NAKLPX.pr]));
}

TEST_F(DayInvoices, TheRegisterCountsTheTransportOnce) {
    // The vsum of 42 already includes the 2 of transport, as razom shows with 100 + 42. Adding
    // trans again would make the vet total 44.
    add(P_NAKL, {{"pnom", "1"},
                 {"dat", sale_day},
                 {"pkt", zoria_1},
                 {"ssum", 100},
                 {"vsum", 42},
                 {"trans", 2},
                 {"razom", 142},
                 {"pdv", 28.4_d},
                 {"sum", 170.4_d}});
    add(P_NAKL,
        {{"pnom", "2"}, {"dat", sale_day}, {"pkt", kolos_1}, {"ssum", 10}, {"razom", 10}, {"pdv", 2}, {"sum", 12}});
    const std::pair<TaxKind, const char*> cases[] = {{TaxKind::vet, "42.00 | 8.40 | 50.40"},
                                                     {TaxKind::semen, "110.00 | 22.00 | 132.00"},
                                                     {TaxKind::combined, "152.00 | 30.40 | 182.40"}};
    for (const auto& [kind, totals] : cases) {
        const TaxRegister made = tax_register(session, months_period(DateRange::month(2024, 3)), kind);
        for (const Report& report : {made.by_day, made.by_invoice}) {
            desktop.preview(report);
            EXPECT_THAT(previewed().toStdString(), HasSubstr(std::string("Всього | ") + totals));
        }
    }
}

TEST_F(DayInvoices, TheRegisterTellsTheKindsApartAndPartsACombinedInvoicesOwnVat) {
    // 20 % of 10.03 is 2.006 on each part, while the invoice's VAT is 4.01.
    add(P_NAKL, {{"pnom", "7"},
                 {"dat", sale_day},
                 {"pkt", zoria_1},
                 {"sp_vet", 3},
                 {"ssum", 10.03_d},
                 {"vsum", 10.03_d},
                 {"razom", 20.06_d},
                 {"pdv", 4.01_d},
                 {"sum", 24.07_d}});
    add(P_NAKL, {{"pnom", "7"},
                 {"dat", sale_day},
                 {"pkt", kolos_1},
                 {"sp_vet", 1},
                 {"ssum", 10},
                 {"razom", 10},
                 {"pdv", 2},
                 {"sum", 12}});
    Decimal parts;
    for (const TaxKind kind : {TaxKind::semen, TaxKind::vet}) {
        const TaxRegister made = tax_register(session, months_period(DateRange::month(2024, 3)), kind);
        // Rounded alone, each part would have 2.01 of VAT and the two together 4.02, so one part
        // has to take what the other leaves of 4.01.
        parts += made.by_invoice.rows.rows.front()[P_NAKL.pdv];
    }
    EXPECT_EQ(parts, 4.01_d);
    const TaxRegister made = tax_register(session, months_period(DateRange::month(2024, 3)), TaxKind::combined);
    const std::string printed = desktop.lay_out(made.by_invoice).plain_text().toStdString();
    // Both invoices have number 7, as kinds are numbered apart, so the register has to name the
    // kind beside it.
    EXPECT_THAT(printed, HasSubstr("| 7 | зведена | ТОВ"));
    EXPECT_THAT(printed, HasSubstr("| 7 | сперма | ПСП"));
}

}  // namespace
}  // namespace kriostor
