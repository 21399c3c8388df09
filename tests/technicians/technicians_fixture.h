/*
 * Gives the technicians' tests their common directories, the technicians' commands and short ways
 * to store documents. The constructor fills the directories first; order(), invoice_gloves() and
 * report() then add documents for the technician petrenko unless told otherwise, and listed()
 * turns rows into text for comparison.
 */
#pragma once

#include "foundation/command_ids.h"
#include "schema/stock_tables.h"
#include "schema/vet_tables.h"
#include "support/session/small_directories.h"
#include "support/session/window_test.h"
#include "technicians/commands.h"
#include "technicians/movements.h"

namespace kriostor {

// Keys are text, padded on the left to four characters.
inline const QString gloves = "   1", namesake = "  14";

/// Петренко is the technician, and has a namesake in the same district.
class TechniciansTest : public WindowTest {
protected:
    TechniciansTest() {
        add_small_directories(tables);
        add(GOSP, {{"gosp", namesake}, {"gospname", "Петренко І.І."}, {"rai", known::nizhyn}, {"pp", 1}});
        add(PKT, {{"pkt", "   5"}, {"pktname", "Хутір"}, {"gosp", namesake}});
        // By default nothing is picked; a test that needs a point adds its own handler.
        desktop.commands.add(cmd::pick_point, [](const QString&) { return std::nullopt; });
        desktop.commands.add(cmd::pick_bull, [](const QString&) { return std::nullopt; });
        add_technicians_commands(desktop);
    }

    void order(QDate day, const QString& fas, int doz, const QString& pkt = known::petrenko_1) {
        add(ORD, {{"nord", "7"},
                  {"dat", day},
                  {"pkt", pkt},
                  {"klich", "Грім"},
                  {"nom", "4711"},
                  {"fas", fas},
                  {"doz", doz}});
    }
    void invoice_gloves(QDate day, int kol) {
        // Counts the stored invoices, so keys stay unique as long as none is deleted. Header and
        // line share the key.
        const QString key = QString::number(tables[NAKLV].size() + 1);
        add(NAKLV, {{"naklv", key}, {"nom", key}, {"dat", day}, {"pkt", known::petrenko_1}});
        add(NAKLD, {{"naklv", key}, {"mat", gloves}, {"kol", kol}});
    }
    // Numbers follow the count of stored reports, so the first call gives tso 1, which TSOD rows
    // can refer to. The values are applied last and may replace the technician or the month.
    Row report(int year, int month, const FieldValues& values) {
        const int tso = tables[TSO].size() + 1;
        return update(
            add(TSO, {{"tso", tso}, {"gosp", known::petrenko}, {"year", year}, {"zvmis", month}, {"mis", month}}),
            values);
    }
    /// The rows of a table as their values of these fields.
    static std::vector<std::string> listed(const auto& rows, const std::vector<FieldName>& fields) {
        std::vector<std::string> lines;
        for (const Row& row : rows) {
            QStringList values;
            // simplified() drops the padding of keys, so "  14" is compared as "14".
            for (const FieldName& field : fields) values << row[field].to_text().simplified();
            lines.push_back(values.join('|').toStdString());
        }
        return lines;
    }
};

}  // namespace kriostor
