/*
 * Fills a new database: every table of all_tables() is created with its fixed seed rows, then the
 * working year and month are written over them, all in one Transaction that ends with the commit.
 */
#include "schema/starting_rows.h"

#include "schema/all_tables.h"
#include "schema/seed.h"
#include "schema/shell_tables.h"

namespace kriostor {
namespace {

const Seed* seed_of(const TableDef& table) {
    // Built at the first call and kept until the program ends, so the returned pointer stays
    // valid.
    static const std::vector<Seed> groups[] = {directory_seeds(), option_seeds(), list_seeds()};
    for (const auto& seeds : groups) {
        for (const Seed& seed : seeds) {
            if (std::string_view(seed.table.name) == table.name) return &seed;
        }
    }
    return nullptr;
}

}  // namespace

void create_with_starting_rows(Transaction& change, const TableDef& table) {
    change.create(table);
    const Seed* seed = seed_of(table);
    if (!seed) return;
    for (const auto& row : seed->rows) {
        FieldValues values;
        // A row longer than the column list makes at() throw; the empty row of blank_row() skips
        // this loop and appends a record without values.
        for (std::size_t i = 0; i < row.size(); ++i) values.emplace_back(seed->columns.at(i), row[i]);
        change.append(table, values);
    }
}

void create_installation(Tables& tables, int year, int month) {
    for (const char* folder : {"SOFT", "DATA", "ALLDAT", "ROB", "INCL", "REPO", "HELP", "ICONS", "TEM"}) {
        tables.host().make_folder(folder);
    }

    Transaction change(tables);
    // Asked under the writer's lock, so that of two PCs starting on an empty share only one fills it.
    if (tables.exists(GLOB)) throw Error("База даних уже існує: " + tables.host().root());

    for (const TableDef& table : all_tables()) create_with_starting_rows(change, table);
    change.append(GLOB, {{GLOB.kod, "tec_mis"}, {GLOB.znach, month}});
    change.append(GLOB, {{GLOB.kod, "year_vv"}, {GLOB.znach, year}});
    // BEG is a seeded row of OD, so this has to follow the loop.
    change.update(change[OD].find(OD.zn, "BEG"), {{OD.value, QString::number(year)}});
    change.commit();
}

}  // namespace kriostor
