#pragma once

#include "foundation/command_ids.h"
#include "foundation/forms/form.h"
#include "foundation/menu_commands.h"
#include "schema/trips_tables.h"
#include "support/session/small_directories.h"
#include "support/session/window_test.h"
#include "trips/commands.h"

namespace kriostor {

/// The small directories and the 23 trips of a new installation, with the drivers 11 and 12 and the managers 13 and 14.
class TripsTest : public WindowTest {
protected:
    TripsTest() {
        add_small_directories(tables);
        add_trips_commands(desktop);
        desktop.commands.add(cmd::pick_point, [this](const QString&) { return picked; });
        add(PEOP, {{"peop", 11}, {"peopname", "Бондар Олег Ілліч"}, {"pos", 1}});
        add(PEOP, {{"peop", 12}, {"peopname", "Гнатюк Петро Якович"}, {"pos", 1}});
        add(PEOP, {{"peop", 13}, {"peopname", "Коваль Іван Петрович"}, {"pos", 3}});
        add(PEOP, {{"peop", 14}, {"peopname", "Ковальчук Ніна Юріївна"}, {"pos", 3}});
    }

    void run(Command<> command) { desktop.commands.run(command); }

    /// A line of these fields for each row.
    template <class Rows>
    static QStringList listed(const Rows& rows, const std::vector<FieldName>& fields) {
        QStringList lines;
        for (const Row& row : rows) {
            QStringList cells;
            for (const FieldName& name : fields) cells << row[name].to_text().trimmed();
            lines << cells.join('|');
        }
        return lines;
    }

    std::optional<QString> picked;  ///< what the organisations picker gives
};

}  // namespace kriostor
