/*
 * The three searches by fragment read all their rows first and then drop those that do not match.
 * For bulls and commodities the fragment's first character, taken before trimming, settles which
 * field is searched. An empty fragment is contained in every text and so drops nothing. The list
 * of points takes its joins from Scope instead, and FarmSearch judges a single farm row, leaving
 * the loop to its caller.
 */
#include "directories/searches.h"

#include "directories/tree_filter.h"

namespace kriostor {
namespace {

// The blank put before both lets the first word match like the later ones: "мол" is found in "Сухе
// молоко" but not in "Помол".
bool begins_a_word(const QString& fragment, const QString& text) {
    return (' ' + text).contains(' ' + fragment, Qt::CaseInsensitive);
}

}  // namespace

std::vector<Row> bulls_matching(Tables& tables, const QString& fragment) {
    std::vector<Row> bulls = Query(tables, "SELECT bull, nom, klich, BULL.por AS por, porname"
                                           " FROM BULL JOIN POR ON POR.por = BULL.por ORDER BY klich, BULL.recno")
                                 .run()
                                 .rows;
    const TextField& searched = !fragment.isEmpty() && fragment.front().isDigit() ? BULL.nom : BULL.klich;
    std::erase_if(bulls,
                  [&](const Row& bull) { return !bull[searched].contains(fragment.trimmed(), Qt::CaseInsensitive); });
    return bulls;
}

std::vector<Row> commodities_matching(Tables& tables, const QString& fragment) {
    const bool by_name = !fragment.isEmpty() && fragment.front().isLetter();
    std::vector<Row> rows = tables[ZED].rows();
    std::erase_if(rows, [&, wanted = fragment.trimmed()](const Row& row) {
        return by_name ? !begins_a_word(wanted, row[ZED.name]) : !row[ZED.num].contains(wanted);
    });
    sort_rows(rows, {ZED.name});
    return rows;
}

std::vector<Row> banks_matching(Tables& tables, const QString& fragment) {
    std::vector<Row> banks = tables[BANKM].rows();
    std::erase_if(banks, [&](const Row& bank) { return !bank[BANKM.bankname].contains(fragment.trimmed()); });
    sort_rows(banks, {BANKM.bankname});
    return banks;
}

std::vector<Row> points_with_places(Tables& tables) {
    const Scope all;
    // The farm's code sorts before the point's name, so that the points of two farms with the same
    // name in one district are not mixed.
    return all
        .query(tables,
               "SELECT countrynam, oblname, rainame, gospname, GOSP.gosp AS gosp, pktname, pkt, zkpo, RAI.rai AS rai,"
               " OBL.obl AS obl FROM" +
                   all.farms() + "JOIN PKT ON PKT.gosp = GOSP.gosp ORDER BY 1, 2, 3, 4, 5, 6")
        .run()
        .rows;
}

// A blank part never counts as found, so the rules differ on blanks: two blank parts find every
// farm under both, but none under either. With "зоря" and "агро", the farm "Зоря Плюс" meets
// either and first_without_second, but not both. A rule outside the four cases searches zkpo.
bool FarmSearch::finds(const Row& farm) const {
    const QString one = first.trimmed();
    const QString other = second.trimmed();
    const QString name = farm[GOSP.gospname];
    const auto has = [&](const QString& part) { return !part.isEmpty() && name.contains(part, Qt::CaseInsensitive); };
    switch (rule) {
        case first_only: return one.isEmpty() || has(one);
        case both: return (one.isEmpty() && other.isEmpty()) || (has(one) && has(other));
        case either: return has(one) || has(other);
        case first_without_second: return has(one) && !has(other);
        default: return !one.isEmpty() && farm[GOSP.zkpo].contains(one);
    }
}

}  // namespace kriostor
