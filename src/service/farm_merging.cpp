/*
 * Merges one point, or all points of a farm, into another point by rewriting the codes in the rows
 * that refer to them. perenos refuses bad codes, chooses the points to fold in, and for each of
 * them repoints the documents, settles its trip and deletes it. Everything runs in one Transaction
 * that is committed at the very end.
 */
#include "service/farm_merging.h"

#include "foundation/lookup.h"
#include "platform/store/transaction.h"
#include "platform/text/strings.h"
#include "schema/directories_tables.h"
#include "schema/trips_tables.h"
#include "subsidies/portions.h"

namespace kriostor {
namespace {

// A table with point codes that is not named here keeps the code of a deleted point after a merge.
constexpr const char* tables_with_points[] = {"NAKLV",  "NAKLP",  "NADP",   "ORD",     "P_NAKL",
                                              "POST",   "RFAKT",  "NAKLS",  "V_NAKL",  "NADPSB",
                                              "NADPBB", "POVERN", "NAKLPV", "NADP_RF", "BULL"};

void repoint(Transaction& change, const char* name, const TextField& field, const QString& from, const QString& to) {
    const TableRef table(name);
    // A table or field that the data folder lacks is skipped, so a name on the list need not exist
    // in every database.
    if (!change.tables().exists(table) || !change[table].has(field)) return;
    for (const Row& row : change[table].find_all(field, from)) change.update(row, {{field, to}});
}

/// A point is on one trip at most. A row left behind would put the next point that takes this code on the trip.
void hand_over_trip(Transaction& change, const QString& from, const QString& to) {
    if (!change.tables().exists(RC)) return;
    for (const Row& stop : change[RC].find_all(RC.pkt, from)) {
        // The target is looked up again for each stop. If the source has two stops and the target
        // none, the first takes the target's code and the second is then removed.
        if (change[RC].find(RC.pkt, to)) {
            change.remove(stop);
        } else {
            change.update(stop, {{RC.pkt, to}});
        }
    }
}

Row known_point(Tables& tables, const QString& pkt) {
    const Row point = entry_of(tables, PKT, pkt);
    if (!point) throw Error(QString("Пункту з кодом %1 немає в довіднику!").arg(pkt.trimmed()));
    return point;
}

}  // namespace

void perenos(Session& session, const QString& source, const QString& target) {
    Tables& tables = session.tables;
    if (is_blank(source) && is_blank(target)) throw Error("Не вказано обидва господарства!");
    if (is_blank(source)) throw Error("Не вказано господарство з якого потрібно переносити інформацію!");
    if (is_blank(target)) throw Error("Не вказано господарство куди потрібно переносити інформацію!");
    if (source == target) throw Error("Пункт не можна об'єднати із самим собою!");

    Transaction change(tables);
    const Row from = known_point(tables, source);
    const QString source_farm = from[PKT.gosp];
    const QString target_farm = known_point(tables, target)[PKT.gosp];
    // An empty farm code does not count as a farm: find_all would gather every point without one,
    // and all of them would be deleted. With the source in farm 12 and the target in farm 15, all
    // points of 12 are folded in; with both in 12, the source alone.
    const bool whole_farm = source_farm != target_farm && !source_farm.isEmpty();
    for (const Row& point : whole_farm ? change[PKT].find_all(PKT.gosp, source_farm) : std::vector{from}) {
        for (const char* name : tables_with_points) repoint(change, name, PKT.pkt, point[PKT.pkt], target);
        hand_over_trip(change, point[PKT.pkt], target);
        change.remove(point);
    }
    if (whole_farm) {
        // These rows are found by farm code, not by point code, so they are moved once, after the
        // loop over the points.
        repoint(change, "ZAKRIP", GOSP.gosp, source_farm, target_farm);
        Portions(session, per_dose).hand_over_farm(change, source_farm, target_farm);
    }
    change.commit();
}

}  // namespace kriostor
