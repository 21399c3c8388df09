/*
 * Sets up goods, prices and commands for the veterinary tests, which then read stock through one
 * helper.
 */
#pragma once

#include "foundation/command_ids.h"
#include "foundation/lookup.h"
#include "schema/directories_tables.h"
#include "support/session/small_directories.h"
#include "support/session/window_test.h"
#include "vet/commands.h"
#include "vet/vet_stock.h"

namespace kriostor {

// Codes are padded on the left to four characters, and lookups by them need the blanks.
inline const QString gloves = "   1", pipettes = "   2", nitrogen = "  17";

/// Transport is 2 %. There are 100 gloves at 2.505 (2.000 under policy 2), and no nitrogen, which costs 20.
class VetTest : public WindowTest {
protected:
    VetTest() {
        add_small_directories(tables);
        session.settings.ppr_trans = 2;
        // Opening and current stock are set alike, because a recount starts from the opening.
        update(entry_of(tables, MAT, gloves), {{MAT.ostkol, 100}, {MAT.kol, 100}});
        for (const auto& [mat, hold, cena] : {std::tuple(gloves, 1, 2.505_d), {gloves, 2, 2}, {nitrogen, 1, 20}}) {
            add(CENA_VET, {{"mat", mat}, {"hold", hold}, {"dat", QDate(2024, 1, 1)}, {"cena", cena}});
        }
        // The picker gives no point, so tests type point codes themselves.
        desktop.commands.add(cmd::pick_point, [](const QString&) { return std::nullopt; });
        add_vet_commands(desktop);
    }

    int stock(const QString& mat) { return entry_of(tables, MAT, mat)[MAT.kol]; }
};

}  // namespace kriostor
