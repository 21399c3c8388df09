/*
 * Finds the layouts among the program's resources that a tour has neither printed with data nor
 * been excused from. The excuses come from two lists: parts that are not printed on their own, and
 * layouts left to a named test.
 */
#include "tour_layouts.h"

#include <QDir>

namespace kriostor {
namespace {

/// Parts that other layouts include or extend.
constexpr const char* never_printed = "ACTS DOTACIA PAPERS SETTLE ZVIT";

struct LeftToTest {
    const char* layouts;
    const char* test;
};

/// What a small sample may give no occasion for, and the test that prints it with data.
constexpr LeftToTest left_to_tests[] = {
    {"NAKLS2 NAKLS2_JH P_NAKL P_NAKL_2014 P_NAKL_20141201 P_NAKLD P_NAKLD_2014 P_NAKLD_20141201 SPEC",
     "DayInvoices.EveryLayoutPrintsTheTotalOfACombinedDay"},
    {"RF RF_JH", "PaymentInvoice.OnlyGoodsBearTransportAndTheStockStays"},
    {"BRAK_2", "Culling.TheActCoversAMonthOrAPeriodAndNamesEachReasonOnce"},
    {"BRAK_A", "Collection.TheActsNameTheirCommissions"},
    {"DOT_BULL", "Bulls.StockListsNumberTheBullsAndSplitTheTotals"},
    {"EXP_ERR", "ExportTo1c.ListsAndLeavesOutWhatHasNoCode"},
    {"JH JH1", "Subsidies.EarlierClaimsFollowTheirOwnRules"},
    {"POVERN", "ReportCommands.AnEmptyMonthOfReturnsIsToldUnderItsPeriod"},
    {"VIKOR_P", "ReportCommands.APackagingCaptionHeadsOnlyItsOwnReport"},
};

}  // namespace

QStringList missed_layouts(const std::set<QString>& filled) {
    QStringList excused = QString(never_printed).split(' ');
    for (const LeftToTest& each : left_to_tests) excused << QString(each.layouts).split(' ');

    QStringList missed;
    for (const QFileInfo& file : QDir(":/layouts").entryInfoList()) {
        const QString name = file.completeBaseName();
        // Whole names are compared, so JH1 in a list does not excuse a JH2. A layout added to the
        // resources counts as missed until the tour fills it or a list names it.
        if (!filled.contains(name) && !excused.contains(name)) missed << name;
    }
    return missed;
}

}  // namespace kriostor
