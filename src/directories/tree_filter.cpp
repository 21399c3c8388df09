/*
 * Narrows data to a branch of the organisations tree in two ways: as SQL joins for queries, and as
 * hash tables of places for a pass over rows. The SQL only names its parameters, so text from
 * joined() or farms() has to be run through Scope::query, which binds them.
 */
#include "directories/tree_filter.h"

#include "foundation/lookup.h"

namespace kriostor {
namespace {

QString above_farms(const Scope& scope) {
    // The conditions stand in the ON clauses, so that a caller can still append joins, WHERE or
    // GROUP BY.
    QString sql = " JOIN RAI ON RAI.rai = GOSP.rai JOIN OBL ON OBL.obl = RAI.obl"
                  " JOIN COUNTRY ON COUNTRY.country = OBL.country AND " +
                  scope.sector.pcGSP();
    if (scope.filter.level) {
        const LevelTable& level = levels[*scope.filter.level];
        sql += QString(" AND %1.%2 = :tree_code").arg(level.table.name, level.code.name.text());
    }
    return sql + ' ';
}

}  // namespace

TreeFilter TreeFilter::of(Level level, const Row& item) {
    static constexpr PerLevel<const char*> by{{"По країні: ", "По області: ", "По району: ", "По господарству: ", ""}};
    return {level, item[levels[level].code], by[level] + item[levels[level].name].trimmed()};
}

PlaceIndex::PlaceIndex(Tables& tables, const TreeFilter& filter, Sector sector, Reach reach) {
    const PlaceLevels levels(tables);
    for (const Row& farm : tables[GOSP]) {
        const Place place = levels.of(farm);
        const bool reached = reach == Reach::country ? place.is_whole() : static_cast<bool>(place.region);
        if (reached && filter.includes(place) && sector.includes(farm[GOSP.pp])) {
            farms_.insert(farm.code(GOSP.gosp), place);
        }
    }
    // Farms have to be indexed first: a point is taken in only when its farm was, and gets a copy
    // of the farm's place with the point added.
    for (const Row& point : tables[PKT]) {
        if (const Place* farm = of_farm(point.code(PKT.gosp)))
            points_.insert(point.code(PKT.pkt), *farm)->point = point;
    }
}

QString Scope::joined(const QString& documents) const {
    // The end is exclusive: for January, :from is 1 January and :to is 1 February.
    const QString dated = period ? " AND %1.dat >= :from AND %1.dat < :to" : "";
    return (" %1 JOIN PKT ON PKT.pkt = %1.pkt" + dated + " JOIN GOSP ON GOSP.gosp = PKT.gosp").arg(documents) +
           above_farms(*this);
}

QString Scope::farms() const {
    return " GOSP" + above_farms(*this);
}

Query Scope::query(Tables& tables, QString sql) const {
    Query query(tables, std::move(sql));
    query.bind("tree_code", filter.code);
    if (period) query.bind("from", period->from).bind("to", period->to);
    return query;
}

}  // namespace kriostor
