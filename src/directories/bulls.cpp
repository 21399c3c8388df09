/*
 * Keeps a bull's subsidy, its percentage and its admission in step, and guards its deletion.
 * Choosing a category leads through the rate to the subsidy, and the subsidy decides the
 * admission. The `take_` functions change only the row they are given, so saving it is left to the
 * caller. prepare_bulls and require_unused_bull work on the stored tables and commit their own
 * transactions.
 */
#include "directories/bulls.h"

#include "schema/starting_rows.h"
#include "schema/subsidies_tables.h"

namespace kriostor {
namespace {

constexpr const char* home_country = "   1";

/// The technicians' semen lines name bulls as well, and the per-head subsidy counts their heads by the bull's code,
/// which a new bull would be given again; assignments and breeding certificates outlive the doses too.
constexpr std::pair<const char*, const char*> technician_lines[] = {{"TSOD", "Звіт по ТШО"},
                                                                    {"OTSOD", "Залишки по ТШО на початок року"},
                                                                    {"SPISD", "Списання сперми по ТШО"},
                                                                    {"ZAKR", "Закріплення"},
                                                                    {"SVID_P", "Племінні свідоцтва"}};

// `dot` is derived from the other two and has to be reckoned again after either changes: a rate of
// 80 at 50 percent gives 40.
void reckon_subsidy(Row& bull) {
    bull.set(BULL.dot, percent_of(bull[BULL.dot_a], bull[BULL.prc_dot]));
}

}  // namespace

void prepare_bulls(Session& session) {
    Tables& tables = session.tables;
    const TableRef current_categories = in_folder("DATA", D_DOT);
    // Holds only while 2007 is the open year, has no D_DOT of its own, and the DATA folder has one
    // to copy.
    const bool lacks_categories = session.nyear == 2007 && !tables.exists(D_DOT) && tables.exists(current_categories);
    const auto is_not_admitted = [](const Row& bull) { return bull[BULL.dot] > 0 && bull[BULL.dopusk] != 1; };
    const Table bulls = tables[BULL];
    // With nothing to mend no transaction is opened, so later openings only read. A read-only
    // table of bulls stops the copying of categories too.
    if (bulls.is_read_only() || (!lacks_categories && std::ranges::none_of(bulls.rows(), is_not_admitted))) return;

    // The copied categories and the admissions are committed together.
    Transaction change(tables);
    if (lacks_categories) change.copy(current_categories, in_folder(closed_year_folder(2007), D_DOT));
    for (const Row& bull : change[BULL].rows()) {
        if (is_not_admitted(bull)) change.update(bull, {{BULL.dopusk, 1}});
    }
    change.commit();
}

QString short_name(const QString& klich) {
    QString name = klich.trimmed();
    // Without this "Абв. Где." would end in an empty section after its last dot. Chopped to "Абв.
    // Где", it gives " Где", which is trimmed to "Где". A name with no dot inside comes back
    // whole.
    if (name.endsWith('.')) name.chop(1);
    return name.section('.', -1).trimmed();
}

int origin_of(const Place& seller, const Settings& settings) {
    // The country is tested first, so a seller abroad gives 1 whatever its farm code.
    if (seller.country[COUNTRY.country] != home_country) return 1;
    return seller.farm[GOSP.gosp] == settings.pcogosp ? 2 : 0;
}

void take_subsidy_category(Row& bull, const Row& category) {
    bull.set(BULL.dot_a, category[D_DOT.dot]);
    // Has to come before the reckoning: at 0 percent the subsidy would be 0, and take_subsidy_rate
    // would then clear the category. A percentage already entered is kept.
    if (bull[BULL.prc_dot] == 0) bull.set(BULL.prc_dot, 100);
    take_subsidy_rate(bull);
}

void take_subsidy_rate(Row& bull) {
    reckon_subsidy(bull);
    const bool is_subsidised = bull[BULL.dot] != 0;
    bull.set(BULL.dopusk, is_subsidised ? 1 : 0);
    // The percentage goes back to 0 so that the next category chosen starts again from 100.
    if (!is_subsidised) bull.set(BULL.d_dot, "").set(BULL.prc_dot, 0);
}

void take_subsidy_percentage(Row& bull) {
    if (bull[BULL.dot] > 0) bull.set(BULL.dopusk, 1);
    reckon_subsidy(bull);
}

void require_unused_bull(Tables& tables, const QString& bull) {
    // The list of tables to search is itself a table. When it is missing it is created with its
    // starting rows and committed at once, so it stays even if the deletion is then refused.
    if (!tables.exists(BULL_DEL)) {
        Transaction change(tables);
        create_with_starting_rows(change, BULL_DEL);
        change.commit();
    }
    std::vector<std::pair<QString, QString>> guarded;
    for (const Row& row : tables[BULL_DEL])
        guarded.emplace_back(row[BULL_DEL.f_name].trimmed(), row[BULL_DEL.comments]);
    guarded.insert(guarded.end(), std::begin(technician_lines), std::end(technician_lines));
    for (const auto& [name, comments] : guarded) {
        const TableRef table(name);
        // A listed table that doesn't exist, or has no `bull` column, can't hold the bull and is
        // passed over. The first table that does hold it ends the search, so the message names one
        // table only.
        if (!tables.exists(table) || !tables[table].has(BULL.bull) || !tables[table].find(BULL.bull, bull)) continue;
        throw Error("Вилучення заборонено оскільки є ввод даних в таблиці - " + comments);
    }
}

}  // namespace kriostor
