#pragma once

#include "directories/commands.h"
#include "schema/directories_tables.h"
#include "schema/stock_tables.h"
#include "stock/commands.h"
#include "support/session/small_directories.h"
#include "support/session/window_test.h"

namespace kriostor {

using namespace known;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

/// The small directories, with 100 granules of each bull and 50 straws of Грім in store since 1 January.
class StockTest : public WindowTest {
protected:
    StockTest() {
        add_small_directories(tables);
        add(BANK, {{"bull", thunder}, {"fas", granules}, {"ostdoz", 100}, {"doz", 100}});
        add(BANK, {{"bull", thunder}, {"fas", straws}, {"ostdoz", 50}, {"doz", 50}});
        add(BANK, {{"bull", baron}, {"fas", granules}, {"ostdoz", 100}, {"doz", 100}});
        add_directories_commands(desktop);
        add_stock_commands(desktop);
    }

    int stock(const QString& bull, const QString& fas) {
        return tables[BANK].find({{BANK.bull, bull}, {BANK.fas, fas}})[BANK.doz];
    }
    /// A document of Грім's granules that has not moved the stock.
    Row document(const TableRef& table, QDate day, int doses, const FieldValues& more = {}) {
        return update(add(table, {{"dat", day}, {"bull", thunder}, {"fas", granules}, {"doz", doses}}), more);
    }
    void delete_shown() {
        dialogs.answers = {true};
        type("{Del}");
        EXPECT_THAT(dialogs.told(), ElementsAre("Ви хочете витерти цей запис?"));
    }
    /// Puts a stored table in the state of an older one that lacks these columns.
    void drop_columns(const TableRef& table, const std::vector<FieldName>& names) {
        std::vector<Column> columns = tables[table].structure().columns();
        std::erase_if(columns, [&](const Column& column) { return std::ranges::count(names, column.name) > 0; });
        WorkTable older("OLDER", columns);
        for (const Row& row : tables[table]) older.append_copy(row);
        Transaction change(tables);
        change.store(table, older);
        change.commit();
    }
    std::string preview_text() { return previewed().toStdString(); }
};

inline QDate march(int day) {
    return {2024, 3, day};
}

}  // namespace kriostor
