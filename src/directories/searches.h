#pragma once

// What the pickers of the directories list for a typed fragment. An empty fragment lists everything.

#include "platform/store/tables.h"

namespace kriostor {

/// Bulls that have a breed, by name, with `bull`, `nom`, `klich`, `por` and `porname`. A fragment that begins with a
/// digit is looked for in the number, any other in the name.
std::vector<Row> bulls_matching(Tables& tables, const QString& fragment = {});
/// Rows of ZED by name. A fragment that begins with a letter must begin a word of the name; any other is looked for
/// in the code.
std::vector<Row> commodities_matching(Tables& tables, const QString& fragment);
/// Rows of BANKM by name; letter case counts.
std::vector<Row> banks_matching(Tables& tables, const QString& fragment);

/// Points in the order of their places, with the names and codes of all five levels and `zkpo`.
std::vector<Row> points_with_places(Tables& tables);

struct FarmSearch {
    enum Rule { first_only = 1, both, either, first_without_second, identification_code };

    QString first;
    QString second;
    int rule = first_only;

    bool finds(const Row& farm) const;
};

}  // namespace kriostor
