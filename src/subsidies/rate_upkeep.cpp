/*
 * Keeps the bulls' rates, full rates, classes and category codes in step with the table of
 * categories. One pair of functions lists bulls whose rate no category has and then sets those
 * rates to 0; the other two fill columns from data that is already stored. Writers collect their
 * changes in one Transaction and commit once at the end.
 */
#include "subsidies/rate_upkeep.h"

#include "foundation/texts.h"
#include "platform/text/strings.h"
#include "subsidies/lists.h"

namespace kriostor {
namespace {

enum class ClassZero { coded, left_blank };

// The column's presence marks the table as done, so codes that are already there are not
// overwritten. With `left_blank`, a class of 0 or less gets no code.
void add_category_codes(Transaction& change, const TableRef& table, ClassZero zero = ClassZero::coded) {
    if (change[table].has(D_DOT.d_dot)) return;
    change.set_column(table, D_DOT.d_dot);
    if (!change[table].has(R_DOT.r_dot)) return;
    for (const Row& row : change[table].rows()) {
        if (row[R_DOT.r_dot] <= 0 && zero == ClassZero::left_blank) continue;
        change.update(row, {{D_DOT.d_dot, right_aligned(row[R_DOT.r_dot], D_DOT.d_dot.width)}});
    }
}

}  // namespace

WorkTable outdated_rates(Tables& tables) {
    const Table categories = tables[D_DOT];
    WorkTable bulls = subsidy_list("DOT_NO", "bull nom klich dot");
    for (const Row& bull : tables[BULL]) {
        const auto has_its_rate = [&](const Row& category) { return category[D_DOT.dot] == bull[BULL.dot]; };
        if (bull[BULL.dot] > 0 && std::ranges::none_of(categories, has_its_rate)) bulls.append_copy(bull);
    }
    return bulls;
}

void clear_rates(Tables& tables, const WorkTable& bulls) {
    Transaction change(tables);
    for (const Row& listed : bulls) {
        // The list may be older than the table, so a bull that is no longer found is skipped.
        if (const Row bull = change[BULL].find(BULL.bull, listed[BULL.bull])) change.update(bull, {{BULL.dot, 0}});
    }
    change.commit();
}

void r_dotn(Session& session) {
    if (session.old_year()) return;
    Transaction change(session.tables);
    const SubsidyClasses classes(session.tables, {1, 2, 12});
    const Table breeds = change[POR];
    for (Row& bull : change[BULL].rows()) {
        const Decimal dot = bull[BULL.dot];
        if (dot > 0 && bull[BULL.prc_dot] == 0) bull.set(BULL.prc_dot, 100);
        const Decimal percent = bull[BULL.prc_dot];
        // At 100 percent the full rate follows the rate on each run. At 1 to 99 it is worked out
        // only while it is 0: a rate of 30 at 60 percent gives 30 * 100 / 60 = 50. The bounds also
        // keep 0 out of the division.
        if (percent == 100 || (bull[BULL.dot_a] == 0 && percent >= 1 && percent <= 99)) {
            bull.set(BULL.dot_a, dot * 100 / percent);
        }
        if (dot > 0) bull.set(BULL.r_dot, classes.of(bull, breeds.find(POR.por, bull[BULL.por])[POR.napr]));
        if (bull.is_changed()) change.save(bull);
    }
    change.commit();
}

void d_dotn(Session& session) {
    Tables& tables = session.tables;
    Transaction change(tables);
    // D_DOT is committed together with the codes below, so its existence shows that the upgrade
    // has been made.
    if (session.old_year() || tables.exists(D_DOT) || !tables.exists(R_DOT)) return;
    WorkTable categories(D_DOT);
    for (const Row& row : change[R_DOT]) {
        categories.append_copy(row).set(D_DOT.d_dot, right_aligned(row[R_DOT.r_dot], D_DOT.d_dot.width));
    }
    change.store(D_DOT, categories);
    for (int number = 1; number <= 30; ++number) {
        const TableRef portion("ROB\\DT_07_" + p00(number, 2));
        if (!tables.exists(portion)) break;
        add_category_codes(change, portion);
    }
    // A bull of class 0 stays without a category, whereas a portion's row of class 0 is coded.
    add_category_codes(change, BULL, ClassZero::left_blank);
    change.commit();
}

}  // namespace kriostor
