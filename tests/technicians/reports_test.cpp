/*
 * Checks the pay calculation, the pay lists, the tables by technician and the summaries against
 * one small set of documents. The TechnicianReports constructor stores that set, and tests add
 * what they need on top. Figures are compared in the rows of a report, and wording in the plain
 * text of its layout. Building a pay list also stores it in NTSOZP, from which later tables take
 * the gross pay, so the order of calls matters.
 */
#include "support/layouts.h"
#include "technicians/documents.h"
#include "technicians/pay.h"
#include "technicians/summaries.h"
#include "technicians/technician_table.h"
#include "technicians_fixture.h"

namespace kriostor {
namespace {

using namespace known;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// mon() finds the gross pay for a net one and vm() goes back from gross to net. With podatok 5,
// 500 becomes 500 / 0.85 = 588.24, and its tax of 88.24 leaves 500 again.
TEST(Pay, GrossesUpByTheExactWalk) {
    const PayTerms insured{.podatok = 1, .soc = true, .zayn = true, .pens = true, .prmin = 460};
    PayTerms in_union = insured, parent = insured;
    in_union.prof = true;
    parent.podatok = parent.dit = 2;
    parent.dit3 = true;
    EXPECT_EQ(mon(500, insured), 573.59_d);
    EXPECT_EQ(mon(-500, insured), -573.59_d);
    EXPECT_EQ(mon(500, {.podatok = 5}), 588.24_d);
    EXPECT_EQ(mon(600, in_union), 741.29_d);
    EXPECT_EQ(mon(300, parent), 309.60_d);
    // Walks through 475 nets from 0 up to 1597.38. The way back must be exact to the kopeck, as a
    // rounding slip may show at a few amounts only.
    for (Decimal net; net < 1600; net += 3.37_d) {
        for (const PayTerms& terms : {in_union, parent}) ASSERT_EQ(vm(mon(net, terms), terms), net);
        ASSERT_EQ(vm(mon0(net, {.soc = true}, false), {.soc = true}), net);
    }
}

class TechnicianReports : public TechniciansTest {
protected:
    // Technician 12 gets 5 granules in January and 30 + 20 straws in February, the namesake 6
    // straws. The 70 for zoria_1 belong to no technician and must stay out of the figures. The
    // reports become numbers 1 and 2, and the TSOD line refers to the second.
    TechnicianReports() {
        add(REK, {{"rek", "   1"}, {"rekname", "Коваль"}});
        add(OTSO, {{"gosp", petrenko}, {"ost1", 10}});
        add(OTSOD, {{"gosp", petrenko}, {"mat", gloves}, {"kol", 4}, {"sp_vet", 2}});
        order({2024, 1, 9}, granules, 5);
        order({2024, 2, 5}, "   2", 30);
        order({2024, 2, 6}, straws, 20);
        order({2024, 2, 7}, straws, 6, "   5");
        order({2024, 2, 8}, straws, 70, zoria_1);
        invoice_gloves({2024, 1, 9}, 50);
        invoice_gloves({2024, 2, 9}, 7);
        report(2024, 1, {{"doz1_1", 3}, {"spis1", 3}, {"gol1", 2}, {"sum1", 100}, {"zp", 85}, {"rek", "   1"}});
        report(2024, 2, {{"doz2_3", 8}, {"spis3", 8}, {"gol2", 4}, {"sum2", 60}, {"zp", 500}});
        add(TSOD, {{"tso", 2}, {"sp_vet", 2}, {"mat", gloves}, {"kol", 11}});
        add(SPIS, {{"gosp", petrenko}, {"dat", QDate(2024, 2, 9)}, {"spis1", 1}});
    }
    // Hides WindowTest::text_of(), which takes the name of a control, within this class.
    std::string text_of(const Report& report) { return desktop.lay_out(report).plain_text().toStdString(); }

    const Period february = months_period(DateRange::month(2024, 2));
    const Period as_at_march = as_at_period(2024, {2024, 3, 1});
};

// The February list is built three times, once through its command, yet NTSOZP ends with four
// records: one for January and three for February. The 17 paid in February for January keeps a
// line of its own, 17 / 0.85 = 20.
TEST_F(TechnicianReports, ThePayListReplacesItsMonthAndKeepsNamesakesApart) {
    report(2024, 2, {{"gosp", namesake}, {"zp", 170}});
    report(2024, 2, {{"mis", 1}, {"zp", 17}});
    tso_zp(tables, 2024, 1);
    tso_zp(tables, 2024, 2);
    // Queued beforehand to close what the command opens.
    keys_ahead("{Esc}");
    desktop.commands.run(Command<>{"tso_zp"});
    const Report list = tso_zp(tables, 2024, 2);
    EXPECT_THAT(listed(list.rows, {"gosp", "mis", "zp0", "zp", "tax", "prmin"}),
                ElementsAre("12|1|17|20|3|7100", "12|2|500|588.24|88.24|7100", "14|2|170|200|30|7100"));
    EXPECT_EQ(tables[NTSOZP].record_count(), 4);
    // The month is a column only where some pay is for another month than the list's own.
    const auto shown = [&](Report report) {
        // Blanked in a copy of the report, so that the title can neither satisfy nor spoil the
        // searches below.
        report.variables["pctitle"] = "";
        return text_of(report);
    };
    EXPECT_THAT(shown(list), HasSubstr("| січень |"));
    EXPECT_THAT(shown(tso_zp(tables, 2024, 1)), Not(HasSubstr("За місяць")));

    copy_data_to("DATA24");
    tso_zp07(tables, 2024);
    EXPECT_EQ(tables[in_folder("DATA24", NTSOZP)].size(), 4);
}

// The first run splits 2008 into quarters with obmej at 15 times the sum, as in 633 * 15 = 9495,
// and leaves 2007 alone. The 1 put into the last row survives the second run, which shows that
// corrected rows are not written again.
TEST_F(TechnicianReports, TheWagesOf2008AreCorrectedOnce) {
    Transaction change(tables);
    change.clear(PR_MIN);
    for (const int year : {2007, 2008})
        change.append(PR_MIN, {{"year", year}, {"mis1", 1}, {"mis2", 12}, {"sum", 400}});
    change.commit();
    prmin(tables);
    update(tables[PR_MIN].last(), {{"obmej", 1}});
    prmin(tables);
    EXPECT_THAT(listed(tables[PR_MIN], {"year", "mis1", "mis2", "sum", "obmej"}),
                ElementsAre("2007|1|12|400|0", "2008|1|3|633|9495", "2008|4|6|647|9705", "2008|7|9|649|9735",
                            "2008|10|12|669|1"));
}

TEST_F(TechnicianReports, TablesHaveARowForEachTechnician) {
    // Only January's pay list is stored, so the year's zp is 85 / 0.85 = 100, while February's 500
    // counts in zp0 alone: 85 + 500 = 585.
    tso_zp(tables, 2024, 1);
    const std::vector<FieldName> fields = {"gosp", "pktname", "zavoz1", "zavoz3", "spis", "sp", "zp0", "zp"};
    const Report month = tso_zvit(tables, february);
    EXPECT_THAT(listed(month.rows, fields), ElementsAre("12|Пункт|0|50|8|1|500|0", "14|Хутір|0|6|0|0|0|0"));
    const Report year = tso_zvty(session, {}, as_at_march);
    EXPECT_THAT(listed(year.rows, fields), ElementsAre("12||5|50|11|1|585|100", "14|Хутір|0|6|0|0|0|0"));
    // Only the January report names a rek, so doses and pay are January's (3, 85 and 100), while
    // deliveries still cover the whole period.
    const Report agents = tso_zvtr(session, {}, as_at_march);
    EXPECT_THAT(listed(agents.rows, fields), ElementsAre("12||5|50|3|1|85|100"));
    EXPECT_THAT(tso_zvty(session, {Level::region, kyiv}, as_at_march).rows.rows, IsEmpty());
    for (const Report& each : {month, year, agents}) EXPECT_THAT(text_of(each), HasSubstr("Ніжинський район"));
    EXPECT_THAT(layout_faults(), IsEmpty());
}

// January is folded into the opening: granules 10 + 5 - 3 = 12 and gloves 4 + 50 = 54. February
// then adds 50 + 6 = 56 straws for both technicians and uses 8, which leaves 48. The summary of
// the year keeps the opening of 4 gloves and shows 50 + 7 = 57 received.
TEST_F(TechnicianReports, SummariesFoldWhatCameBeforeIntoTheOpening) {
    const Report month = tso_am(tables, february.range);
    EXPECT_THAT(
        listed(month.rows, {"txt"}),
        ElementsAre("Гранули 12 Разом 12", "Пайєти 56 Разом 56", "Пайєти 8 Разом 8", "Гранули 1 Разом 1",
                    "Гранули 11 Пайєти 48 Разом 59", "Наявнiсть Завоз Використ Залишок", "Рукавиці - 54 7 11 50 штук",
                    "", "По 1 разу - 0 повторно - 4", "По 1 разу - 0.00 повторно - 60.00 Всього - 60.00"));
    EXPECT_THAT(text_of(month), HasSubstr("за лютий 2024"));
    EXPECT_THAT(text_of(tso_aa(session)), HasSubstr("Рукавиці, штук | 4 | 57 | 11 | 50"));
    EXPECT_THAT(text_of(tso_ay(session, february.range.from)), HasSubstr("Ост.сперми на кiн.пер. | 12 | 0 | 12"));

    report(2023, 12, {{"sum1", 9}});
    EXPECT_THAT(listed(tso_sum(tables, as_at_march).rows, {"year", "zvmis", "ye2", "sum1", "sum2"}),
                ElementsAre("2023|12|1|9|0", "2024|1|1|100|0", "2024|2|1|0|60"));
}

// The report covers 9 February alone. Its balance of straws is the 20 delivered before that day:
// the 30 in packaging 2 are left out, and its own 8 are not taken off. The write-off of that day
// appears in sp1 and does not reduce the 12 granules.
TEST_F(TechnicianReports, TheReportFormIgnoresOtherPackagingsAndItsOwnDoses) {
    Row own = update(tables[TSO].last(), {{"dat1", QDate(2024, 2, 9)}, {"dat2", QDate(2024, 2, 9)}});
    balance_report(tables, own);
    EXPECT_THAT(listed(std::vector{own}, {"ost1", "ost3", "new3", "sp1"}), ElementsAre("12|20|0|1"));
}

}  // namespace
}  // namespace kriostor
