/*
 * Builds the printed stock lists from SQL over the stock, bull, breed and packaging tables. For
 * the lists by packaging, stock_by_packaging yields sorted rows, and stock_list then numbers the
 * bulls, adds up the packagings and puts both tables into one report. The numbering compares
 * neighbouring rows, so it depends on that order. The list by breed and the list of bulls without
 * stock do their grouping in SQL and skip these steps.
 */
#include "directories/stock_lists.h"

#include "platform/query/query.h"
#include "platform/text/strings.h"
#include "schema/directories_tables.h"
#include "schema/stock_tables.h"

namespace kriostor {
namespace {

constexpr const char* subsidised_title = "(бугаї-плiдники, що дотуються державою)";
constexpr TextField cou{"cou", 3};

// Only the first of a bull's adjoining rows gets a number, and a new breed starts again at 1. Two
// rows of one bull and then one of another in the same breed get 1, nothing and 2. `previous` is
// the last numbered row, and is empty until there is one.
void number_bulls(WorkTable& rows) {
    if (!rows.structure().find(cou)) rows.add_column(cou);
    Row previous;
    int count = 0;
    for (Row& row : rows) {
        if (previous && row[BULL.klich] == previous[BULL.klich] && row[BULL.nom] == previous[BULL.nom]) continue;
        count = previous && row[POR.porname] == previous[POR.porname] ? count + 1 : 1;
        previous = row.set(cou, right_aligned(count, cou.width));
    }
}

WorkTable totals_by_packaging(const WorkTable& rows) {
    WorkTable totals("X", {BULL.klich, BULL.nom, FAS.fas, FAS.fasname, BANK.doz, POR.napr});
    for (const Row& row : rows) {
        // The first row of a packaging opens its total line and supplies the packaging's name;
        // later rows only add their doses to it.
        const auto known = std::ranges::find(totals, row[FAS.fas], [](const Row& each) { return each[FAS.fas]; });
        Row& packaging = known != totals.end() ? *known
                                               : totals.append({{BULL.klich, "По фасовцi:"},
                                                                {BULL.nom, "00000"},
                                                                {FAS.fas, row[FAS.fas]},
                                                                {FAS.fasname, row[FAS.fasname]},
                                                                {POR.napr, 3}});
        packaging.add(BANK.doz, row[BANK.doz]);
    }
    totals.sort({FAS.fas});
    return totals;
}

}  // namespace

// The listed price carries VAT at a fixed 20 %, whatever the setting.
WorkTable stock_by_packaging(Tables& tables, const QString& sorted_name, const QString& condition,
                             const WorkTable* stock) {
    // The source is called BANK in either case, so the rest of the SQL suits the stored table and
    // a given one alike. Both strings become part of the SQL text: `sorted_name` must be a field
    // of BULL, and `condition` an expression over the joined tables.
    Query query(tables,
                QString("SELECT napr, porname, klichd, BULL.nom AS nom, BANK.fas AS fas, fasname, doz,"
                        " round(cena * 1.2, 2) AS cena, lpi, pi, FALSE AS realiz, BULL.klich AS klich, BULL.bull"
                        " FROM %3 AS BANK JOIN BULL ON BULL.bull = BANK.bull JOIN FAS ON FAS.fas = BANK.fas"
                        " JOIN POR ON POR.por = BULL.por WHERE doz <> 0 AND %2"
                        " ORDER BY napr, porname, BULL.%1, BULL.nom, BANK.fas")
                    .arg(sorted_name, condition, stock ? stock->name() : "BANK"));
    if (stock) query.with(*stock);
    return query.run("BANK_ZVT");
}

Report stock_list(WorkTable rows, const QString& ptitle, bool short_names) {
    number_bulls(rows);
    // The totals must be taken before `rows` is moved into the report below.
    const WorkTable totals = totals_by_packaging(rows);
    const auto doses_in = [&](int packaging) {
        // Packagings are compared as numbers and not as text; one that has no total line counts as
        // 0 doses.
        const auto found = std::ranges::find(totals, packaging, [](const Row& row) { return number_in(row[FAS.fas]); });
        return found == totals.end() ? 0 : (*found)[BANK.doz];
    };
    return {"BANK_ZV",
            std::move(rows),
            {{"ptitle", ptitle},
             {"sdoz", total(totals, BANK.doz)},
             {"fas1", doses_in(1)},
             {"fas3", doses_in(3)},
             {"short_names", short_names}},
            {totals}};
}

Report bank_zvp(Tables& tables) {
    // A breed with 100 doses where dot > 0, 40 where dot = 0 and dopusk = 1, and 10 where both are
    // 0 gives doz 100, dozd 40, dozi 10 and doza 150. The max() makes lpi and pi those of the
    // breed's last stock row.
    const Query breeds(
        tables, "SELECT napr, porname, sum(iif(dot > 0, doz, 0)) AS doz, sum(doz) AS doza,"
                " sum(iif(dot = 0 AND dopusk <> 1, doz, 0)) AS dozi, sum(iif(dot = 0 AND dopusk = 1, doz, 0)) AS dozd,"
                " lpi, pi, FALSE AS realiz, max(BANK.recno) AS last_read"
                " FROM BANK JOIN BULL ON BULL.bull = BANK.bull JOIN POR ON POR.por = BULL.por"
                " GROUP BY napr, porname HAVING doza <> 0 ORDER BY napr, porname");
    return {"BANK_ZVP", breeds.run("BANK_ZVT"), {{"txt", subsidised_title}}};
}

Report bank_zv(Tables& tables) {
    return stock_list(stock_by_packaging(tables, "klich", "dot > 0"), subsidised_title);
}

// Sorted by klichd because that is the name this list prints.
Report bank_zvt(Tables& tables) {
    return stock_list(stock_by_packaging(tables, "klichd", "TRUE"), "(вся наявна спермопродукцiя)", true);
}

// Bulls are checked against the stock before they are grouped: of two namesakes in one breed, the
// one without a stock row is listed even when the other has one. A stock row with 0 doses still
// keeps its bull out.
Report dot_bull(Tables& tables) {
    // Beside max(), the other columns are those of the row that holds the maximum: the last namesake.
    const Query bulls(tables,
                      "SELECT napr, porname, nom, klich, dot, lpi, pi, bull, max(BULL.recno) AS last_read"
                      " FROM BULL JOIN POR ON POR.por = BULL.por WHERE dot > 0 AND bull NOT IN (SELECT bull FROM BANK)"
                      " GROUP BY napr, porname, klich ORDER BY napr, porname, klich");
    return {"DOT_BULL", bulls.run("DOT_BULL"), {{"ptitle", "сперма яких відсутня в кріостору"}}};
}

}  // namespace kriostor
