#pragma once

#include "directories/place.h"

namespace kriostor {

/// The levels of the organisations tree, from the top.
enum class Level { country, region, district, farm, point };
inline constexpr std::array all_levels = {Level::country, Level::region, Level::district, Level::farm, Level::point};

constexpr Level above(Level level) {
    return static_cast<Level>(static_cast<int>(level) - 1);
}
constexpr Level below(Level level) {
    return static_cast<Level>(static_cast<int>(level) + 1);
}

/// One value for each level.
template <class T>
struct PerLevel {
    constexpr T& operator[](Level level) { return values[static_cast<int>(level)]; }
    constexpr const T& operator[](Level level) const { return values[static_cast<int>(level)]; }

    std::array<T, all_levels.size()> values{};
};

/// Where a level is stored. A row names its parent in a field called like the code of the level above.
struct LevelTable {
    TableDef table;
    TextField code;
    TextField name;
    const char* word;
    Row Place::*in_place;
};

inline constexpr PerLevel<LevelTable> levels{{{
    {COUNTRY, COUNTRY.country, COUNTRY.countrynam, "Країна", &Place::country},
    {OBL, OBL.obl, OBL.oblname, "Область", &Place::region},
    {RAI, RAI.rai, RAI.rainame, "Район", &Place::district},
    {GOSP, GOSP.gosp, GOSP.gospname, "Господарство", &Place::farm},
    {PKT, PKT.pkt, PKT.pktname, "Пункт", &Place::point},
}}};

inline QString code_at(const Place& place, Level level) {
    return (place.*levels[level].in_place)[levels[level].code];
}

}  // namespace kriostor
