/*
 * Checks the table definitions and the rows that a new installation begins with. The first test
 * works on the definitions alone; the others let create_installation() fill a temporary tree for
 * March 2024 and query it. They hold the lists kept in tables such as RE_IND and CP_DOV against
 * the declared tables, and at the end a Python reader opens the files.
 */
#include <QProcess>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "schema/all_tables.h"
#include "schema/directories_tables.h"
#include "schema/foundation_tables.h"
#include "schema/service_tables.h"
#include "schema/shell_tables.h"
#include "schema/starting_rows.h"
#include "schema/subsidies_tables.h"
#include "support/printers.h"
#include "support/temp_tree.h"

namespace kriostor {
namespace {

TEST(Schema, NamesAreUniqueAndFitADbfHeader) {
    // These six are put in by hand to have their column names checked; the lookup by name is asked
    // of the tables from all_tables() alone.
    std::vector<TableDef> tables{DT_PORTION, DP_PORTION, PORTIONS, DOT_PAID, DPS_PAID, ARC};
    for (const TableDef& table : all_tables()) {
        // The lookup must ignore case and a trailing space and return the very entry of
        // all_tables(). Addresses are compared, so the loop has to bind by reference.
        EXPECT_EQ(declared_table(QString(table.name).toLower() + " "), &table) << table.name;
        tables.push_back(table);
    }
    for (const TableDef& table : tables) {
        QStringList names;
        for (const Column& column : table.columns()) {
            names << column.name.text();
            // A DBF header gives a field name 11 bytes with its closing zero, which leaves ten
            // characters: a letter and up to nine more.
            EXPECT_THAT(names.last().toStdString(), testing::MatchesRegex("[a-z][a-z0-9_]{0,9}")) << table.name;
        }
        EXPECT_EQ(names.removeDuplicates(), 0) << table.name;
    }
    EXPECT_EQ(declared_table("BAGS"), nullptr);
}

struct NewInstallation : testing::Test {
    // Both members are ready before this body runs, tree ahead of tables, which takes its host.
    NewInstallation() { create_installation(tables, 2024, 3); }

    TempTree tree;
    Tables tables{tree.host};
};

TEST_F(NewInstallation, StartsInTheGivenMonthWithNoUser) {
    EXPECT_EQ(tables[GLOB].find(GLOB.kod, "year_vv")[GLOB.znach], 2024);
    EXPECT_EQ(tables[GLOB].find(GLOB.kod, "tec_mis")[GLOB.znach], 3);
    EXPECT_EQ(tables[OD].find(OD.zn, "BEG")[OD.value], "2024");
    EXPECT_TRUE(tables[USERS].empty());
    EXPECT_TRUE(tables[PVCD].empty());
}

TEST_F(NewInstallation, IsNeverMadeOverAnExistingOne) {
    // The farm is a witness: after the refusal it must still be there.
    Row farm = tables[GOSP].new_row({{GOSP.gosp, "   1"}});
    tables.save(farm);
    EXPECT_THROW(create_installation(tables, 2025, 1), Error);
    EXPECT_EQ(tables[GOSP].size(), 1);
}

TEST_F(NewInstallation, ListsNameOnlyTablesAndFieldsThatExist) {
    // ASSERT_NE leaves just this lambda, so an undeclared name is reported and the next row is
    // still checked. An empty key has no fields to look up.
    const auto expect_fields = [&](const QString& name, const QString& key) {
        const TableDef* table = declared_table(name);
        ASSERT_NE(table, nullptr) << name.toStdString();
        if (key.isEmpty()) return;
        for (const SortKey& field : parse_key_expression(key)) {
            EXPECT_TRUE(tables[*table].has(field.name)) << table->name << ": " << key.toStdString();
        }
    };
    for (const Row& row : tables[RE_IND]) expect_fields(row[RE_IND.filename], row[RE_IND.ind]);
    for (const Row& row : tables[IND]) expect_fields(row[IND.filename], row[IND.ind]);
    for (const Row& row : tables[CTD]) expect_fields(row[CTD.tbl], row[CTD.fl]);
    for (const Row& row : tables[BULL_DEL]) expect_fields(row[BULL_DEL.f_name], "bull");
    for (const Row& row : tables[BASE21]) expect_fields(row[BASE21.fname], "pkt + dat + sum");
}

TEST_F(NewInstallation, DirectoriesAreCopiedToAClosedYearAndSurviveAClearing) {
    for (const auto& [name, is_directory] : {std::pair{"GOSP", true},
                                             {"BULL", true},
                                             {"MAT", true},
                                             {"OD", true},
                                             {"ORD", false},
                                             {"BANK", false},
                                             {"SPISD", false},
                                             {"OB", false}}) {
        // The two lists must mirror each other: a directory is named in CP_DOV and has zero unset
        // in RE_IND, and for the other tables it is the reverse.
        EXPECT_EQ(bool(tables[CP_DOV].find(CP_DOV.fname, name)), is_directory) << name;
        EXPECT_EQ(tables[RE_IND].find(RE_IND.filename, name)[RE_IND.zero], !is_directory) << name;
    }
}

TEST_F(NewInstallation, AnOutsideReaderOpensEveryTable) {
    QProcess python;
    // -X utf8 fixes the encoding of the output whatever the locale. Rows are kept by file stem, so
    // two tables of one name in different folders would make the count fall short.
    python.start("/usr/bin/python3", {"-X", "utf8", "-c", R"(
import dbfread, pathlib, sys
files = [file for file in pathlib.Path(sys.argv[1]).glob('*/*') if file.suffix in ('.DBF', '.DAT')]
rows = {file.stem: list(dbfread.DBF(file)) for file in files}
print(len(rows), rows['RAICE'][0]['RAICENAME'], rows['D_DOT'][1]['DOT'], len(rows['LOGO']), sep='|', end='')
)",
                                      tree.host.host_path(tree.host.root())});
    ASSERT_TRUE(python.waitForFinished());
    EXPECT_EQ(QString(python.readAllStandardOutput()), QString("%1|Рейс №  1|17.5|1").arg(all_tables().size()))
        << python.readAllStandardError().toStdString();
}

}  // namespace
}  // namespace kriostor
