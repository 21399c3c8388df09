#pragma once

#include "directories/commands.h"
#include "foundation/menu_commands.h"
#include "schema/directories_tables.h"
#include "support/session/small_directories.h"
#include "support/session/window_test.h"

namespace kriostor {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// One column of some rows, as the user reads it.
template <class Rows>
QStringList texts_of(const Rows& rows, FieldName name) {
    QStringList texts;
    for (const Row& row : rows) texts << row[name].to_text().trimmed();
    return texts;
}

class NewDirectories : public WindowTest {
protected:
    NewDirectories() { add_directories_commands(desktop); }

    /// Runs a command with these keys waiting for its modal forms.
    void run(Command<> command, const QString& keys = {}) {
        keys_ahead(keys);
        desktop.commands.run(command);
    }
};

class Directories : public NewDirectories {
protected:
    Directories() { add_small_directories(tables); }
};

}  // namespace kriostor
