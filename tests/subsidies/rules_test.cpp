/*
 * Tests the subsidy calculations without their windows. Sales or heads are entered, a claim is
 * computed, and its portion may be stored as compensated so that the next claim shows only the
 * remainder. Results are compared as text, one line a row with the named columns in order, so row
 * order counts too. In most sums a dose of Грім earns 9.00 and costs 12.00, while a head earns
 * 30.00 for Грім and 25.00 for Барон. The later tests cover reports that follow price, farm or
 * year rules of their own.
 */
#include "schema/sales_tables.h"
#include "subsidies/compact_rows.h"
#include "subsidies/dose_printouts.h"
#include "subsidies/earlier_claims.h"
#include "subsidies/fitting.h"
#include "subsidies/head_subsidy.h"
#include "subsidies/rate_upkeep.h"
#include "subsidies/subsidy_reports.h"
#include "subsidies_fixture.h"

namespace kriostor {
namespace {

using Subsidies = SubsidiesTest;

// Builds a run whose rows all have one rate and a sum that agrees with it, which is what the
// fitting and saving tests need.
WorkTable priced(const std::vector<int>& doses, Decimal rate) {
    WorkTable rows(DT_PORTION);
    for (const int doz : doses) rows.append({{"doz", doz}, {"dot", rate}, {"sumdot", doz * rate}});
    return rows;
}

TEST_F(Subsidies, EachOptionChoosesItsSales) {
    // The sales that must stay out of the claim have 100 doses each, so one let in by mistake
    // shows at once in the figures.
    order(day(1, 2), zoria_1, thunder, 10);
    order(day(1, 2), zoria_2, thunder, 5);
    order(day(1, 2), zoria_1, thunder, 100, {{ORD.no_dot, true}});
    order(day(1, 2), zoria_1, baron, 100);
    order(day(10, 4), petrenko_1, thunder, 3);
    order(day(11, 4), petrenko_1, thunder, 100);  // today + 30
    order(day(2, 2), kolos_1, thunder, 7);
    const auto listed = [&](const DoseOptions& options) {
        return lines(dot_gd(session, claim(), options).report, "gosp doz sumdot");
    };
    EXPECT_THAT(listed({}), ElementsAre("13 7 63", "12 3 27", "11 15 135"));
    EXPECT_THAT(listed({.lnpp = true}), ElementsAre("13 7 63", "11 15 135"));
    EXPECT_THAT(listed({.lnno_svd = true}), IsEmpty());

    // The farms are changed only now, because the expectations above need all three of them
    // without marks.
    set_farm(kolos, {{GOSP.plem, true}});
    set_farm(zoria, {{GOSP.not_dot, true}, {GOSP.only_dot, true}});
    EXPECT_THAT(listed({.llg1 = true}), ElementsAre("12 3 27"));
    // The farm marked plem gets 60 % under this option: 63 x 0.6 = 37.8.
    EXPECT_THAT(listed({.lnprc = true}), ElementsAre("13 7 37.8"));
    EXPECT_THAT(listed({.llexcl_dot = true}), ElementsAre("11 15 135"));
    const Report black_list = dot_gd(session, claim(), {.llx = true}).report;
    // This table shows what the farm paid, 15 doses at 12.00 = 180, and not the subsidy of 135.
    EXPECT_THAT(lines(black_list.more_tables[0], "gosp mis cina sum"), ElementsAre("11 2 12 180"));
    EXPECT_THAT(desktop.lay_out(black_list).plain_text().toStdString(), HasSubstr("лютий | 15 | 12.000"));

    session.settings.pcpgosp = petrenko;
    EXPECT_THAT(listed({}), IsEmpty());
    EXPECT_THAT(lines(dot_00(session, claim(), false), "klich doz"), ElementsAre("Барон 100"));
}

TEST_F(Subsidies, ASaleGetsThePapersInForceOnItsDay) {
    for (const QDate dat : {day(5, 1), day(1, 2), day(1, 3)}) order(dat, zoria_1, thunder, 1);
    // Two contracts share a day and "Б" is entered first, so the result tells order of entry from
    // order of number. The undated "Я" must not serve any sale.
    for (const auto& [dat, number] : {std::pair(day(1, 3), "Б"), {day(1, 3), "А"}, {day(10, 1), "В"}, {QDate(), "Я"}}) {
        add(DOG, {{DOG.gosp, zoria}, {DOG.dat, dat}, {DOG.dog_nom, number}});
    }
    add(SVID_P, {{SVID_P.gosp, zoria}, {SVID_P.bull, thunder}, {SVID_P.dat, day(2, 2)}, {SVID_P.plem_sv, "77"}});
    for (const char* number : {"в1", "в2"})
        add(SVID_V, {{SVID_V.gosp, zoria}, {SVID_V.dat, day(1, 2)}, {SVID_V.vet_sv, number}});
    // Latest sale first. On 1 March the contract is "Б" and the certificate 77, but the veterinary
    // paper of 1 February no longer applies. On 1 February certificate 77 is still a day ahead,
    // and the first of two veterinary papers is taken. On 5 January there is no contract yet.
    EXPECT_THAT(lines(dot_gd(session, claim()).portion, "dog_nom plem_sv vet_sv"),
                ElementsAre("Б 77 ", "В ПС-1 в1", " ПС-1 "));
}

TEST_F(Subsidies, RenamingDoesNotMakeWhatIsCompensatedDueAgain) {
    heads(zoria, thunder, 100);
    compensate(per_head, dot_mps(session, claim()).portion);
    // Heads and doses entered after their portion was compensated are the only ones still due: 20
    // heads here and 6 doses below.
    heads(zoria, thunder, 20, 3);
    order(day(1, 2), zoria_1, thunder, 4);
    compensate(per_dose, dot_gd(session, claim()).portion);
    order(day(1, 2), zoria_1, thunder, 6);
    // From here the names, the bull's number and his category differ from those stored in the
    // portions, while the codes stay the same. If netting went by the wording alone, the 100 heads
    // and 4 doses already paid would be claimed again.
    set_farm(zoria, {{GOSP.gospname, "Нова зоря"}});
    set_bull(thunder, {{BULL.klich, "Буревій"}, {BULL.nom, "1"}, {BULL.d_dot, "  9"}});
    update(tables[RAI].find(RAI.rai, nizhyn), {{RAI.rainame, "Новий"}});
    update(tables[OBL].find(OBL.obl, chernihiv), {{OBL.oblname, "Нова"}});
    EXPECT_THAT(lines(dot_gd(session, claim()).portion, "gospname klich doz"), ElementsAre("Нова зоря Буревій 6"));
    EXPECT_THAT(lines(dot_mps(session, claim()).portion, "gospname klich gol"), ElementsAre("Нова зоря Буревій 20"));
    // The claims without dates net the portion whole, also under the new names.
    EXPECT_THAT(lines(dot_gm(session, claim()), "gospname klich doz"), ElementsAre("Нова зоря Буревій 6"));
    EXPECT_THAT(lines(dot_gmo(session, claim()), "gospname nom doz"), ElementsAre("Нова зоря 1 6"));
}

TEST_F(Subsidies, DosesPaidBackAreClaimedWhereNothingWasSold) {
    order(day(1, 2), zoria_1, thunder, 4);
    compensate(per_dose, dot_gd(session, claim()).portion);
    order(day(1, 2), zoria_1, thunder, 3);
    WorkTable back(DT_PORTION);
    // A negative count in a compensated portion raises what is due. Барон has no sale here, so his
    // row can come only from this portion.
    back.append({{"gosp", zoria}, {"bull", baron}, {"dat", day(1, 2)}, {"doz", -2}});
    back.append({{"gosp", zoria}, {"bull", thunder}, {"dat", day(1, 2)}, {"doz", -1}});
    compensate(per_dose, back);
    // Барон's two come back under the names of his farm and bull; of Грім's 7 sold, 4 were paid and 1 paid back.
    EXPECT_THAT(lines(dot_gm(session, claim()), "gospname klich nom doz"),
                ElementsAre("ТОВ \"Зоря\" Барон 5820 2", "ТОВ \"Зоря\" Грім 4711 4"));
}

TEST_F(Subsidies, NamesakesOfOneDistrictAreCompensatedTogether) {
    set_farm(petrenko, {{GOSP.gospname, "ТОВ \"Зоря\""}});
    order(day(1, 2), zoria_1, thunder, 4);
    order(day(1, 2), petrenko_1, thunder, 3);
    compensate(per_dose, dot_gd(session, claim()).portion);
    order(day(1, 2), zoria_1, thunder, 1);
    // Both farms bear one name in one district, so their sales are netted as one: 4 + 3 + 1 sold
    // less 7 paid leaves 1.
    EXPECT_THAT(lines(dot_gd(session, claim()).portion, "doz"), ElementsAre("1"));
}

TEST_F(Subsidies, WhatAFarmWasPaidStaysItsOwnWhenANamesakeTakesItsOldName) {
    order(day(1, 2), zoria_1, thunder, 4);
    compensate(per_dose, dot_gd(session, claim()).portion);
    // Зоря, renamed, takes no part in the run; another farm of the district now bears its old name.
    set_farm(zoria, {{GOSP.gospname, "Нова зоря"}, {GOSP.not_dot, true}});
    set_farm(petrenko, {{GOSP.gospname, "ТОВ \"Зоря\""}});
    order(day(1, 2), petrenko_1, thunder, 3);
    // All 3 doses stay due. Netted by the name alone, they would be swallowed by the 4 paid to the
    // farm that bore it before.
    EXPECT_THAT(lines(dot_gd(session, claim()).portion, "gospname doz"), ElementsAre("ТОВ \"Зоря\" 3"));
}

TEST_F(Subsidies, AnOlderNarrowerPortionStillNetsAndLargeSumsAreSaved) {
    order(day(1, 2), zoria_1, thunder, 2'000'010);
    // Has fewer columns than a present portion and narrower ones, so netting must manage without
    // the missing fields and with a farm name cut to five letters.
    WorkTable older("", {DT_PORTION.gosp, TextField("gospname", 5), DT_PORTION.bull, DT_PORTION.dat,
                         WholeField("doz", 5), NumberField("sumdot", 9, 2)});
    older.append({{"gosp", zoria}, {"bull", thunder}, {"dat", day(1, 2)}, {"doz", 10}, {"sumdot", 90}});
    compensate(per_dose, older);
    Portions portions(session, per_dose);
    portions.save(dot_gd(session, claim()).portion, "решта");
    // 2 000 010 doses less the 10 paid leave 2 000 000 at 9.00, which is 18 000 thousand.
    EXPECT_EQ(portions.waiting().at(0)[PORTION_LINE.txt], "18000.00 тис. грн. - решта");
    EXPECT_EQ(archived_dose_portion(session, portions.compensated().at(0), false).layout, "DOT_G");
}

TEST_F(Subsidies, FitsNeverFallBelowTheTarget) {
    // Of 3, 2 and 5 doses at 17.50, worth 175.00.
    for (const auto& [target, left] :
         {std::pair(0_d, "3 2 5"), {175_d, "3 2 5"}, {122.5_d, "2 5"}, {135_d, "1 2 5"}, {1_d, "1"}}) {
        // Doses are cut from the first row on, and a target of 0 cuts nothing. For 135.00, 7 doses
        // give only 122.50, so 8 stay and the first row goes from 3 to 1.
        WorkTable rows = priced({3, 2, 5}, 17.5_d);
        cut_to_target(dialogs, rows, target);
        EXPECT_EQ(lines(rows, "doz").join(' '), left);
    }
    const auto scaled = [&](const std::vector<int>& counts, Decimal target) {
        WorkTable rows = priced(counts, 30);
        scale_to_target(dialogs, rows, DT_PORTION.doz, DT_PORTION.doz1, target);
        return lines(rows, "doz").join(' ');
    };
    EXPECT_EQ(scaled({100, 100, 10}, 3150), "55 50");       // 55, 55 and 6, less 11 from the end
    EXPECT_EQ(scaled({9, 1, 1, 1, 1, 1, 1, 1}, 180), "7");  // 4 and no others: short by two rates, so raised by three
    EXPECT_THAT(dialogs.told(), IsEmpty());
    // Even the whole run is worth only 60.00, so the rows stay as they were and the clerk is told.
    // The fits above reached their targets and said nothing.
    EXPECT_EQ(scaled({2}, 61), "2");
    EXPECT_THAT(dialogs.told(), ElementsAre("Реальна сума 60.00\nЩо менше вказаної 61.00\nЗміни не вносяться!"));
}

TEST_F(Subsidies, PortionNumbersCountTheFilesAndEndAt99) {
    Portions portions(session, per_dose);
    const WorkTable run = priced({1}, 9);
    const SavedPortion first = portions.save(run, "перша");
    EXPECT_EQ(first.name, "DT_24_01");
    // Passing the earlier result makes this a rewrite: the name stays, the list still has one
    // line, and only the comment changes.
    EXPECT_TRUE(portions.save(run, "виправлена", first).rewritten);
    EXPECT_THAT(tables[TableRef("ROB\\DOT_24C")].size(), 1);
    EXPECT_EQ(comment_of(portions.waiting().at(0)), "виправлена");

    // The file is copied without going through save(), so the 99 that follows shows that the next
    // number comes from the files present.
    tree.host.copy_file("ROB\\DT_24_01.DBF", "ROB\\DT_24_98.DBF");
    EXPECT_EQ(portions.save(run, "").name, "DT_24_99");
    EXPECT_THROW(portions.save(run, ""), Error);
    // Removing the last portion frees its number, so the limit of 99 is no longer in the way.
    portions.remove("DT_24_99");
    EXPECT_EQ(portions.next_name(), "DT_24_99");

    // One list is handed over twice, as when two PCs show the same waiting portions. The second
    // call must not add the lines again: DT_24_01 and the copied DT_24_98 make two.
    const std::vector<Row> seen_by_two_pcs = portions.waiting();
    portions.compensate(seen_by_two_pcs);
    portions.compensate(seen_by_two_pcs);
    EXPECT_EQ(portions.compensated().size(), 2u);
    EXPECT_THROW(portions.remove("DT_24_01"), Error);
}

/// Another PC may delete the portion that this one saved, save its own under the freed name, or compensate it,
/// before the clerk here saves the same run again.
TEST_F(Subsidies, SavingAgainRewritesOnlyThePortionThatThisPcLeft) {
    Portions portions(session, per_dose);
    OtherPc other(tree, session);
    Portions theirs(other.session, per_dose);
    const WorkTable run = priced({1}, 9);
    // Leaves a portion with the old name that this PC did not write.
    const auto saved_anew = [&](const WorkTable& rows, const QString& comment) {
        theirs.remove("DT_24_01");
        theirs.save(rows, comment);
    };
    struct Case {
        const char* meanwhile;
        std::function<void()> act;
        QString saved_as;  ///< "" when refused
        QString first;     ///< the line of DT_24_01 afterwards
    };
    const std::vector<Case> cases{
        {"nothing", [] {}, "DT_24_01", "0.01 тис. грн. - друга"},
        {"saved anew", [&] { saved_anew(priced({20}, 9), "їхня"); }, "DT_24_02", "0.18 тис. грн. - їхня"},
        {"the same run", [&] { saved_anew(run, "їхня"); }, "DT_24_02", "0.01 тис. грн. - їхня"},
        {"deleted", [&] { theirs.remove("DT_24_01"); }, "DT_24_01", "0.01 тис. грн. - друга"},
        {"compensated", [&] { theirs.compensate(theirs.waiting()); }, "", "0.01 тис. грн. - перша"},
    };
    // Each case starts with no portions at all, so the first save is DT_24_01 every time.
    for (const Case& test : cases) {
        const SavedPortion first = portions.save(run, "перша");
        test.act();
        if (test.saved_as.isEmpty()) {
            EXPECT_THAT([&] { portions.save(run, "друга", first); },
                        testing::ThrowsMessage<Error>(HasSubstr("Порцію DT_24_01 вже компенсовано")));
        } else {
            const SavedPortion again = portions.save(run, "друга", first);
            EXPECT_EQ(again.name, test.saved_as) << test.meanwhile;
            // The name alone does not show a rewrite: after "deleted" the run gets DT_24_01 again,
            // but as a new portion.
            EXPECT_EQ(again.rewritten, test.meanwhile == std::string("nothing")) << test.meanwhile;
        }
        // Sums are in thousands: one dose at 9.00 shows as 0.01 and twenty as 0.18. After a
        // refusal the line still has its first comment.
        EXPECT_EQ(portions.line_of("DT_24_01", {})[PORTION_LINE.txt], test.first) << test.meanwhile;
        // A compensated portion cannot be removed, so all are taken back to the waiting list
        // before it is emptied.
        portions.take_all_back();
        for (const Row& line : portions.waiting()) portions.remove(line[PORTION_LINE.f_name]);
    }
}

TEST_F(Subsidies, HeadsArePaidOrRefusedByAdmissionAndIndex) {
    // The bull's code is blank, so these heads can be matched to Грім only by his name and number.
    heads(petrenko, "", 10, 2, {{TSOD.klich, "Грім"}, {TSOD.nom, " 4711"}});
    heads(petrenko, baron, 4);
    heads(petrenko, baron, 50, 3);
    // The period runs to 31 March, yet Барон's 50 heads of March are left out and only his 4 are
    // paid. The full claim below counts all 54.
    const RunRequest into_march{{day(1, 2), day(31, 3)}, "", false};
    EXPECT_THAT(lines(dot_mps(session, into_march).report, "klich gol sumdot"),
                ElementsAre("Грім 10 300", "Барон 4 100"));

    // Fails both conditions at once, so Грім leaves the claim and his 10 heads appear in the list
    // of refusals with both reasons.
    set_bull(thunder, {{BULL.lpi, ""}, {BULL.dopusk, 0}});
    EXPECT_THAT(lines(dot_mps(session, claim()).report, "klich gol"), ElementsAre("Барон 54"));
    for (const bool full : {true, false}) {
        EXPECT_THAT(lines(dot_ps00(session, claim(), full), "gol comment"),
                    ElementsAre("10 Допуск  + Оцінка за потомством"));
    }
}

TEST_F(Subsidies, CompensatedHeadsAreListedByTechnicianOrByBull) {
    heads(zoria, thunder, 10);
    heads(petrenko, thunder, 5);
    heads(petrenko, baron, 4);
    compensate(per_head, dot_mps(session, claim()).portion);
    heads(zoria, thunder, 2, 3);
    compensate(per_head, dot_mps(session, claim()).portion);
    const auto listed = [&](HeadList list, const QString& columns) {
        return lines(compensated_heads(session, list, ""), columns);
    };
    // Both portions together: 30.00 a dairy head, 25.00 a beef one.
    EXPECT_THAT(listed(HeadList::full, "gospname klich gol sumdot"),
                ElementsAre("Петренко І.І. Грім 5 150", "ТОВ \"Зоря\" Грім 12 360", "Петренко І.І. Барон 4 100"));
    // The farms are merged, so their name is blank and Грім has 5 + 12 = 17 heads at 30.00.
    EXPECT_THAT(listed(HeadList::by_bull, "gospname klich gol sumdot"), ElementsAre(" Грім 17 510", " Барон 4 100"));
    set_bull(baron, {{BULL.d_dot, "  6"}});
    EXPECT_THAT(listed(HeadList::without_sixth_category, "gospname klich gol"),
                ElementsAre("Петренко І.І. Грім 5", "ТОВ \"Зоря\" Грім 12"));
}

TEST_F(Subsidies, TitlesWordThePeriod) {
    const std::tuple<QDate, QDate, const char*> cases[] = {
        {day(1, 1), day(1, 4), "за січень - березень 2024р."},
        {day(1, 1), day(2, 1), "невірний термін"},
        {{2023, 2, 1}, {2023, 3, 1}, "за лютий 2024р."},
        {{2023, 2, 1}, day(1, 4), "за лютий 2023р. - березень 2024р."},
        {{2023, 11, 1}, day(1, 3), "за листопад - лютий 2024р."}};
    for (const auto& [from, to, title] : cases) EXPECT_EQ(subsidy_title({from, to}, 2024, true), title);
}

TEST_F(Subsidies, Appendix11ShowsWholeThousands) {
    // Each call adds a portion to those already compensated, so the figures build up from one
    // expectation to the next.
    const auto pay = [&](const PortionKind& kind, Decimal first, Decimal second) {
        WorkTable rows(kind.portion);
        rows.append({{"porname", "А"}, {"sumdot", first}, {"typ", "кор. мол."}});
        rows.append({{"porname", "Б"}, {"sumdot", second}});
        compensate(kind, rows);
        return lines(dod_inf(session), "kod t_sum");
    };
    EXPECT_THAT(lines(dod_inf(session), "kod"), IsEmpty());
    // 3234.80 paid is shown as 3 thousand: the first row keeps its rounded 1.23 and the second
    // takes the remaining 1.77. With 470.00 more, 3704.80 becomes 4, as 1.7 and 2.3.
    EXPECT_THAT(pay(per_dose, 1234.5_d, 2000.3_d), ElementsAre("1 1.23", "1 1.77"));
    EXPECT_THAT(pay(per_dose, 470, 0), ElementsAre("1 1.7", "1 2.3"));
    EXPECT_THAT(pay(per_head, 1000, 1900), ElementsAre("1 1.7", "1 2.3", "2 0.1", "2 1.9"));
}

TEST_F(Subsidies, GatheringARowAtATimeAgreesWithGatheringThemAll) {
    WorkTable rows(DT_PORTION);
    // The second "Грім " ends in a space and must still join the other row of farm 1. The letters
    // in sts show which row a group takes its other fields from.
    for (const auto& [gosp, klich, doz, sts] : {std::tuple("2", "Грім", 1, "а"),
                                                {"1", "Грім ", 2, "б"},
                                                {"2", "Грім", 3, "в"},
                                                {"1", "Барон", 5, "д"},
                                                {"1", "Грім", 6, "е"}})
        rows.append({{"gosp", gosp}, {"klich", klich}, {"doz", doz}, {"sts", sts}});
    const std::vector<SortKey> keys{descending(DT_PORTION.gosp), DT_PORTION.klich};
    Gathering one_by_one(WorkTable(DT_PORTION), keys, {DT_PORTION.doz});
    for (const Row& row : rows) one_by_one.add(row);
    // Each group sums its doses, 1 + 3 and 2 + 6, and has the sts of its last row. Farms go
    // downwards, and bulls upwards within a farm.
    const char* const expected[] = {"2 Грім 4 в", "1 Барон 5 д", "1 Грім 8 е"};
    EXPECT_THAT(lines(std::move(one_by_one).result(), "gosp klich doz sts"), testing::ElementsAreArray(expected));
    EXPECT_THAT(lines(gathered(rows, keys, {DT_PORTION.doz}), "gosp klich doz sts"),
                testing::ElementsAreArray(expected));
}

TEST_F(Subsidies, AKeptRunIsGivenBackExactly) {
    WorkTable run(DT_PORTION);
    // The rows differ by as little as a trailing space, the case of a letter or half a unit of
    // rate, and the last one is empty. Storage that shares equal values must not merge any of
    // these.
    run.append({{"gospname", "Зоря"}, {"klich", "Грім"}, {"doz", 3}, {"dot", 9}, {"dat", day(1, 2)}, {"plem", true}});
    run.append({{"gospname", "Зоря "}, {"klich", "Грім"}, {"doz", 3}, {"dot", 9.5_d}, {"dat", day(2, 2)}});
    run.append({{"klich", "грім"}, {"doz", -1}, {"dot", 9.5_d}});
    run.append();
    // Copied first, because the run itself is moved away on the next line.
    const WorkTable before = run;
    const WorkTable after = CompactRows(std::move(run)).rows();
    ASSERT_EQ(after.size(), before.size());
    for (int at = 0; at < before.size(); ++at) {
        for (const Column& column : before.structure().columns()) {
            // Kind and text are both compared, since values of different kinds may read the same.
            const Value was = before.rows[at][column.name];
            const Value is = after.rows[at][column.name];
            EXPECT_EQ(is.kind(), was.kind()) << at << column.name.text().toStdString();
            EXPECT_EQ(is.to_text(), was.to_text()) << at << column.name.text().toStdString();
        }
    }
}

TEST_F(Subsidies, BullReportsCountSalesAndStock) {
    order(day(1, 2), zoria_1, thunder, 10);
    order(day(2, 2), kolos_1, thunder, 4, {{ORD.fas, granules}});
    order(day(2, 2), kolos_1, baron, 2);
    // Грім's 14 doses are 4 of granules and 10 of straws. They cost 14 x 12 = 168 and earn 14 x 9
    // = 126, while Барон's doses cost 24 and earn nothing.
    EXPECT_THAT(lines(dot_a(session, months(1, 3).period), "klich doz doz1 doz3 sum r_dot sumdot"),
                ElementsAre("Барон 2 0 2 24 11 0", "Грім 14 4 10 168 4 126"));

    EXPECT_THAT(lines(bank_dot(tables, StockChoice::out_of_stock), "klich"), ElementsAre("Грім"));
    stock(thunder, straws, 30);
    stock(thunder, granules, 0);
    EXPECT_THAT(lines(bank_dot(tables, StockChoice::in_stock), "doz"), ElementsAre("30"));
    EXPECT_THAT(lines(bank_dop(tables, StockChoice::all), "klich"), ElementsAre("Барон"));
    copy_data_to("DATA23");
    // 30 doses in stock at 9.00 make 270. The 14 sold stand in both the current tables and the
    // copy for 2023, which gives 28.
    EXPECT_THAT(lines(dot_nr(session), "doz sumdot dozr datr"), ElementsAre("30 270 28 02/02/2024"));
}

TEST_F(Subsidies, EarlierClaimsFollowTheirOwnRules) {
    set_farm(kolos, {{GOSP.plem, true}});
    order(day(1, 2), kolos_1, thunder, 10);
    order(day(1, 2), petrenko_1, thunder, 20);
    order(day(1, 2), petrenko_1, baron, 5);
    heads(petrenko, thunder, 100);
    // The target of 90.00 is met by 10 doses at 9.00, out of the 30 that could be claimed.
    EXPECT_THAT(lines(dot_gm(session, claim(90)), "doz"), ElementsAre("10"));
    // Here the farm marked plem gets 67.50 for its 10 doses, three quarters of 90. The next report
    // pays it in full.
    EXPECT_THAT(lines(dot_gmo(session, claim()), "r_dot sumdot"), ElementsAre("4 67.5", "4 180"));
    EXPECT_THAT(lines(dot_g(session, whole_year().period), "sumdot"), ElementsAre("90", "180"));
    EXPECT_THAT(lines(dot_per_bull(session, whole_year().period), "sumdot"), ElementsAre("270"));
    // The 100 heads are split into 67 at 18.50 and 33 at 16.50.
    EXPECT_THAT(lines(dot_ps(session, DateRange::year(2024)), "doz sumdot"), ElementsAre("67 1239.5", "33 544.5"));

    // The sales entered so far belong to other farms, so both reports have to say that nothing was
    // sold and print no total.
    for (const Report& report : {jh(session).first, jh(session).second}) {
        desktop.preview(report);
        EXPECT_THAT(previewed().toStdString(),
                    AllOf(HasSubstr("дотаційної сперми не відпущено"), Not(HasSubstr("Всього"))));
    }
    // With this farm code and the sales point below, the same call finds a sale: 5 doses cost
    // 60.00 and earn 45.00.
    set_farm(zoria, {{GOSP.gosp, "1647"}});
    add(PKT, {{PKT.pkt, "2086"}, {PKT.gosp, "1647"}});
    order(day(1, 3), "2086", thunder, 5);
    const auto [by_month, by_bull] = jh(session);
    for (const Report& report : {by_month, by_bull}) {
        EXPECT_THAT(lines(report, "mis cina sum"), ElementsAre("3 12 60"));
        desktop.preview(report);
        EXPECT_THAT(previewed().toStdString(), HasSubstr("| 5 | 12.00 | 60.00 | 9.00 | 45.00"));
    }
}

TEST_F(Subsidies, TheEditionsMonthsNetItsFarmWithItsNamesakes) {
    set_farm(zoria, {{GOSP.gosp, "1647"}});
    add(PKT, {{PKT.pkt, "2086"}, {PKT.gosp, "1647"}});
    set_farm(petrenko, {{GOSP.gospname, "ТОВ \"Зоря\""}, {GOSP.pp, 0}});
    order(day(1, 2), petrenko_1, thunder, 3);
    order(day(1, 2), "2086", thunder, 5);
    order(day(1, 2), kolos_1, thunder, 10);
    compensate(per_dose, dot_gd(session, claim()).portion);
    // The namesake's sale of a day comes first and takes all that was paid to the name: 3 - 8, then 5 + 1.
    order(day(1, 2), "2086", thunder, 1);
    order(day(1, 3), petrenko_1, thunder, 2);
    order(day(1, 3), "2086", thunder, 4);
    order(day(1, 3), kolos_1, thunder, 7);
    // February nets to -5 + 6 = 1. March has nothing paid against it, so the namesake's 2 and the
    // farm's 4 make 6, all under code 1647. The 7 doses of the other farm do not appear.
    EXPECT_THAT(lines(jh(session).first, "mis gosp doz"), ElementsAre("2 1647 1", "3 1647 6"));
}

TEST_F(Subsidies, PriceListsShowTheDosePriceNotTheInvoicesRounding) {
    // A one-dose order whose amount took a kopeck of its invoice's VAT, and one with the invoice's 5 % discount:
    // 18.533 less 5 % is 17.60635 a dose, with 20 % of VAT 21.12762.
    const auto sell = [&](const QString& pkt) {
        order(day(1, 2), pkt, thunder, 1, {{ORD.cena, 50}, {ORD.razom, 50}, {ORD.pdv, 10.01_d}, {ORD.sum, 60.01_d}});
        order(day(1, 3), pkt, thunder, 7,
              {{ORD.cena, 18.533_d},
               {ORD.razom, 129.73_d},
               {ORD.znpr_o, 5},
               {ORD.znyzh_o, 6.49_d},
               {ORD.pdv, 24.65_d},
               {ORD.sum, 147.89_d}});
    };
    set_farm(zoria, {{GOSP.not_dot, true}});
    sell(zoria_1);
    const Report black_list = dot_gd(session, claim(), {.llx = true}).report;
    // The dose price is rounded to three places before it is multiplied: 7 x 21.128 = 147.896,
    // shown as 147.9.
    EXPECT_THAT(lines(black_list.more_tables[0], "mis cina sum"), ElementsAre("2 60 60", "3 21.128 147.9"));
    desktop.preview(black_list);
    EXPECT_THAT(previewed().toStdString(), HasSubstr("| 1 | 60.000 | 60.00"));

    set_farm(zoria, {{GOSP.gosp, "1647"}, {GOSP.not_dot, false}});
    add(PKT, {{PKT.pkt, "2086"}, {PKT.gosp, "1647"}});
    sell("2086");
    const Report by_month = jh(session).first;
    // Here the price is rounded to two places first, so the same 7 doses make 7 x 21.13 = 147.91.
    EXPECT_THAT(lines(by_month, "mis cina sum"), ElementsAre("2 60 60", "3 21.13 147.91"));
    desktop.preview(by_month);
    EXPECT_THAT(previewed().toStdString(), HasSubstr("| 7 | 21.13 | 147.91"));
}

TEST_F(Subsidies, RatesAreBroughtIntoLineWithTheCategories) {
    // 4.00 at 40 % stands for a full rate of 10, which is the dot_a expected below.
    set_bull(baron, {{BULL.dot, 4}, {BULL.prc_dot, 40}});
    r_dotn(session);
    EXPECT_EQ(tables[BULL].last()[BULL.dot_a], 10);
    EXPECT_EQ(tables[BULL].last()[BULL.r_dot], 11);
    clear_rates(tables, outdated_rates(tables));
    // Only Грім's 9 is left, as the 4 given to Барон was cleared as outdated.
    EXPECT_EQ(total(tables[BULL], BULL.dot), 9);

    // The table is dropped and the change committed first, so the row read at the end must come
    // from a table that d_dotn has built anew.
    Transaction change(tables);
    change.drop(D_DOT);
    change.commit();
    d_dotn(session);
    EXPECT_EQ(tables[D_DOT].last()[D_DOT.d_dot], " 12");
}

}  // namespace
}  // namespace kriostor
