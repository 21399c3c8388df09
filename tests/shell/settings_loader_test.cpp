/*
 * Exercises ust(), which publishes the stored rows as the session's settings and, on the way,
 * repairs or upgrades the tables it finds. A typical test shapes the tables or files first, calls
 * ust(), and then compares both the published settings and what is now stored. The fixture holds
 * the helpers for that shaping. Three outcomes are told apart: true, false after a message to the
 * user, and an Error that leaves the former settings in force.
 */
#include "shell/settings_loader.h"

#include <QDirIterator>
#include <QThread>

#include "foundation/free_codes.h"
#include "foundation/markers.h"
#include "platform/text/strings.h"
#include "schema/all_tables.h"
#include "schema/catalogues_tables.h"
#include "schema/directories_tables.h"
#include "schema/foundation_tables.h"
#include "schema/sales_tables.h"
#include "schema/service_tables.h"
#include "schema/settlements_tables.h"
#include "schema/shell_tables.h"
#include "schema/stock_tables.h"
#include "schema/technicians_tables.h"
#include "schema/trips_tables.h"
#include "schema/vet_tables.h"
#include "support/failing_files.h"
#include "support/session/installation.h"

namespace kriostor {
namespace {

class SettingsLoader : public Installation {
protected:
    // Starts from empty settings, so that a value seen by a test was put there by ust() and not by
    // the installation's set-up.
    SettingsLoader() { session.settings = {}; }

    void put(const char* key, const char* value, const char* type = "C") {
        // Writes to the OD of the current data folder: after set_data_folder() the same call
        // reaches the closed year's table.
        add(OD, {{OD.zn, key}, {OD.value, value}, {OD.type, type}});
    }
    // Reads the table and not the published settings, which shows what ust() wrote back. For a key
    // whose row is gone the tests expect an empty value.
    QString stored(const char* key) { return tables[OD].find(OD.zn, key)[OD.value]; }

    /// Replaces the table with an empty one of an older layout.
    void make_old(const TableDef& table, const std::vector<FieldName>& lacking,
                  const std::vector<Column>& narrower = {}) {
        std::vector<Column> columns = table.columns();
        // Columns are dropped before the narrower ones are put in, and the lookup below does not
        // test its result. A column named in `narrower` must therefore exist in the table and must
        // not be listed in `lacking`.
        std::erase_if(columns, [&](const Column& column) { return std::ranges::count(lacking, column.name) > 0; });
        for (const Column& column : narrower) *std::ranges::find(columns, column.name, &Column::name) = column;
        // The new table replaces the present one without its rows, so old data has to be added
        // after this call.
        Transaction change(tables);
        change.create(table, columns);
        change.commit();
    }

    void drop(const std::vector<TableRef>& dropped) {
        Transaction change(tables);
        for (const TableRef& table : dropped) change.drop(table);
        change.commit();
    }

    QMap<QString, QDateTime> file_times() {
        QMap<QString, QDateTime> times;
        // Walks the real folder behind the emulated root, subfolders included. Comparing two such
        // maps reveals a rewritten file as well as an added or a removed one.
        for (QDirIterator files(tree.host.host_path(tree.host.root()), QDir::Files, QDirIterator::Subdirectories);
             files.hasNext();) {
            const QFileInfo file(files.next());
            times[file.filePath()] = file.lastModified();
        }
        return times;
    }

    Settings& settings = session.settings;
};

TEST_F(SettingsLoader, PublishesRowsAndDefaults) {
    // The leading blank and the decimal comma are part of the case: " 20,5" must be published as
    // the number 20.5.
    put("PR_PDV", " 20,5", "N");
    put("SNAME", "  Зоря ");
    put("ADDR", "м. Ромни");
    marker::base1.set(tree.host);
    marker::base2.set(tree.host);
    // With its row gone, GLBUH must still be published, as an empty text under "pglbuh", so that a
    // lookup of it finds an entry.
    tables.remove(tables[OD].find(OD.zn, "GLBUH"));
    ASSERT_TRUE(ust(session));

    EXPECT_EQ(settings.ppr_pdv, 20.5_d);
    EXPECT_EQ(settings.psname, "Зоря");
    EXPECT_EQ(settings.parfile, "D:\\Archive\\L_");
    EXPECT_TRUE(settings.pdayar && tree.host.is_folder("D:\\Archive") && tree.host.is_folder(settings.pcpath_e));
    // ADDRN was not put by the test: ust() fills it from ADDR and stores it.
    EXPECT_EQ(stored("ADDRN"), "м. Ромни");
    EXPECT_EQ(settings.printed.at("pglbuh"), Value(""));
    EXPECT_EQ(session.pbase, BaseRole::main);
    EXPECT_EQ(settings.text("psts"), "");
    EXPECT_NE(stored("STS"), "");
}

TEST_F(SettingsLoader, TheIdentificationCodeDecidesTheEdition) {
    // Each case gives the code, then the expected is_qoz and is_jh.
    const std::tuple<const char*, bool, bool> cases[] = {
        {"602749150", true, false}, {"186590340", false, false}, {"51830427", false, true}};
    // One session goes through all the cases, so the flags must be cleared as well as set: the
    // second code expects is_qoz to be false right after the first made it true. The same key is
    // put again each time, and the latest value has to win.
    for (const auto& [idk, is_qoz, is_jh] : cases) {
        put("IDK", idk);
        ASSERT_TRUE(ust(session));
        EXPECT_EQ(settings.is_qoz, is_qoz);
        EXPECT_EQ(settings.is_jh, is_jh);
    }
    EXPECT_TRUE(settings.pnak) << "the default of the first run's edition";
    EXPECT_EQ(settings.doz_sht1, "штук");
    EXPECT_EQ(stored("DB"), "1");
}

TEST_F(SettingsLoader, AnUpToDateTreeIsOnlyRead) {
    // Gives the load a picture to write out as a file. The first ust() makes that file, and the
    // second must leave it alone.
    tables.save(tables[PIDPYS].first().set(PIDPYS.pech, QByteArray("seal")).set(PIDPYS.pech_t, "jpg"));
    ASSERT_TRUE(ust(session));
    const auto before = file_times();

    // Keeps the tables in use during the second load, as a colleague's running program would.
    std::vector<Hold> open_elsewhere;
    for (const TableDef& table : all_tables()) open_elsewhere.push_back(tables.use(table));
    // Lets the clock move on, since a file rewritten at once could get the same modification time
    // and pass unnoticed.
    QThread::msleep(20);
    // A fresh session has nothing loaded yet, so its settings must come from reading the tree.
    Session next(tree.host, dialogs);
    ASSERT_TRUE(ust(next));
    EXPECT_EQ(file_times(), before);
    EXPECT_EQ(next.settings.printed, settings.printed);
}

TEST_F(SettingsLoader, AClosedYearGivesOnlyItsRates) {
    put("NGOSP", "Теперішня");
    ASSERT_TRUE(ust(session));
    Transaction change(tables);
    // DORUCH is left out on purpose: the load has to supply it in DATA19, and the 7 added below to
    // the live table must turn up there.
    for (const TableRef& table : std::vector<TableRef>{OD, GLOB, ORD, BULL, MAT})
        change.copy(table, in_folder("DATA19", table));
    change.commit();
    add(DORUCH, {{DORUCH.d_nom, 7}});

    // From here on OD means the table in DATA19. Its NGOSP must lose to the live one, while its
    // rate of 17 must win.
    tables.set_data_folder("DATA19");
    put("NGOSP", "Колишня");
    put("PR_PDV", "17", "N");
    ASSERT_TRUE(ust(session));
    EXPECT_EQ(settings.pngosp, "Теперішня");
    EXPECT_EQ(settings.ppr_pdv, 17);
    EXPECT_EQ(tables[in_folder("DATA19", DORUCH)].first()[DORUCH.d_nom], 7);
}

TEST_F(SettingsLoader, TheLastOrderRaisesTheMonth) {
    // The stored month is 3. An order of the next year leaves it so, one of May raises it to 5,
    // and one of April, entered afterwards, does not lower it again.
    tables.save(tables[GLOB].find(GLOB.kod, "tec_mis").set(GLOB.znach, 3));
    const std::pair<QDate, int> cases[] = {
        {{session.nyear + 1, 9, 1}, 3}, {{session.nyear, 5, 1}, 5}, {{session.nyear, 4, 1}, 5}};
    for (const auto& [dat, month] : cases) {
        add(ORD, {{ORD.dat, dat}});
        ASSERT_TRUE(ust(session));
        EXPECT_EQ(session.zv_mis, month);
    }
    // An order deleted since is no longer the last.
    tables.remove(add(ORD, {{ORD.dat, QDate(session.nyear, 7, 1)}}));
    ASSERT_TRUE(ust(session));
    EXPECT_EQ(session.zv_mis, 5);
}

TEST_F(SettingsLoader, StopsWithoutGlob) {
    drop({GLOB});
    // A missing GLOB is told to the user and gives false, whereas a damaged one raises an Error,
    // as the next test shows.
    EXPECT_FALSE(ust(session));
    EXPECT_EQ(dialogs.told(), QStringList{"ПОМИЛКА!!!\nНемає файлу з глобальними установками"});
}

TEST_F(SettingsLoader, AFailedReloadLeavesTheSettingsAndTheYearCheckInForce) {
    put("PR_PDV", "20", "N");
    ASSERT_TRUE(ust(session));
    // Copies, not references, because the reloads below work on the same session.
    const std::map<QString, Value> printed = settings.printed;
    const int year = session.nyear;
    // Makes a reload recognisable: 17 would be published if any part of the failed load took
    // effect, and 20 must stay.
    for (Row& row : tables[OD].find_all(OD.zn, "PR_PDV")) tables.save(row.set(OD.value, "17"));
    const QByteArray glob = tree.host.read_file("DATA\\GLOB.DBF");
    // Each pair spoils the tree and then mends it. The first overwrites the leading 40 bytes of
    // GLOB and keeps the file's length.
    const std::pair<std::function<void()>, std::function<void()>> breaks_and_mends[] = {
        {[&] { tree.host.write_file("DATA\\GLOB.DBF", QByteArray(glob).replace(0, 40, QByteArray(40, '\xA5'))); },
         [&] { tree.host.write_file("DATA\\GLOB.DBF", glob); }},
        // The last step, once all else is read: the seal cannot be put where the layouts take it from.
        {[&] {
             tables.save(tables[PIDPYS].first().set(PIDPYS.pech, QByteArray("seal")).set(PIDPYS.pech_t, "jpg"));
             // A folder that bears the file's name, with another inside it, stands where the seal
             // is to be written. It can stay there, as this is the last case, hence the empty
             // mend.
             tree.host.make_folder("ROB\\PECH.jpg\\in_the_way");
         },
         [] {}},
    };
    // Changes the year in the shared GLOB behind this session's back, as a colleague's PC could.
    OtherPc other(tree, session);
    const auto set_stored_year = [&](int to) {
        other.tables.save(other.tables[GLOB].find(GLOB.kod, "year_vv").set(GLOB.znach, to));
    };
    for (const auto& [spoil, mend] : breaks_and_mends) {
        spoil();
        try {
            ust(session);
            ADD_FAILURE() << "read";
        } catch (const Error& failure) {
            EXPECT_THAT(failure.message().toStdString(),
                        testing::StartsWith("Установки не перечитано, тож діють попередні.\n"));
        }
        // GLOB must be readable again before the other PC looks up the year in it.
        mend();
        EXPECT_EQ(settings.ppr_pdv, 20);
        EXPECT_TRUE(settings.printed == printed);

        // Proves that the year check survived the failed load: with the stored year one less than
        // the session's, saving an order must throw and leave no row. The year is put back for the
        // next pass.
        set_stored_year(year - 1);
        EXPECT_THROW(add(ORD, {{ORD.dat, QDate(year, 3, 1)}}), Error) << "a document saved into another year";
        EXPECT_TRUE(tables[ORD].rows().empty());
        set_stored_year(year);
    }
}

TEST_F(SettingsLoader, AReloadThatFailsAtAnyStepKeepsWhatWasInForceUntilTheNextReadsAll) {
    put("PR_PDV", "20", "N");
    // Changes one value in OD and one in GLOB, so that a load which took over just one of the two
    // tables shows up as a mixed pair.
    const auto store = [&](int rate, int month) {
        for (Row& row : tables[OD].find_all(OD.zn, "PR_PDV")) tables.save(row.set(OD.value, QString::number(rate)));
        tables.save(tables[GLOB].find(GLOB.kod, "tec_mis").set(GLOB.znach, month));
    };
    FailingFiles& files = FailingFiles::install(tree.host);
    // Moves a single fault one step further on each pass. The loop ends when disarm() returns
    // false, so the number of steps in a load need not be known here.
    for (int step = 1;; ++step) {
        store(20, 3);
        ASSERT_TRUE(ust(session));
        const std::map<QString, Value> printed = settings.printed;
        store(17, 5);
        files.arm(FailingFiles::Fault::once, step);
        try {
            // Whether this call throws is left open. What counts is the state it leaves behind.
            ust(session);
        } catch (const Error&) {
        }
        if (!files.disarm()) break;
        // A rate of 17 means that the new settings were taken over despite the fault. Otherwise
        // the old rate, month and printed values must all still stand together: 20 with 3, not 20
        // with 5.
        if (settings.ppr_pdv != 17) {
            EXPECT_TRUE(settings.printed == printed) << "step " << step;
            EXPECT_EQ(std::pair(settings.ppr_pdv, session.zv_mis), std::pair(Decimal(20), 3)) << "step " << step;
        }
        EXPECT_EQ(session.year_folder, "DATA") << "the year is checked again after step " << step;
        ASSERT_TRUE(ust(session)) << "step " << step;
        EXPECT_EQ(std::pair(settings.ppr_pdv, session.zv_mis), std::pair(Decimal(17), 5)) << "step " << step;
    }
}

TEST_F(SettingsLoader, OnlyPlainExtensionsBecomeFiles) {
    tables.save(tables[PIDPYS]
                    .first()
                    .set(PIDPYS.pech, QByteArray("seal"))
                    .set(PIDPYS.pech_t, "jpg")
                    .set(PIDPYS.dyr, QByteArray("hand"))
                    .set(PIDPYS.dyr_t, "\\..\\..\\x"));
    ASSERT_TRUE(ust(session));
    EXPECT_EQ(tree.host.read_file("ROB\\PECH.jpg"), "seal");
    EXPECT_EQ(settings.printed.at("pcf_pech").bytes(), "seal");
    EXPECT_TRUE(settings.printed.at("pcf_dyr").is_empty());
    EXPECT_FALSE(tree.host.exists("x"));
}

TEST_F(SettingsLoader, UpgradesAnOldSettingsTable) {
    // The old layout has no type column, so the load must find out by itself that PR_PDV is a
    // number and that BEG is a whole one: "2001,5" becomes 2001.
    make_old(OD, {OD.intg, OD.comment, OD.grp, OD.type}, {TextField("value", 20)});
    const std::pair<const char*, const char*> rows[] = {
        {"ADDR", "м. Ромни"}, {"ADDR1", "вул. Польова"}, {"ADDR2", "5"},  {"BEG", "2001,5"},
        {"B_X", ""},          {"TRANSP", "1"},           {"PR_PDV", "20"}};
    for (const auto& [key, value] : rows) add(OD, {{OD.zn, key}, {OD.value, value}});
    // Without this table the load has to make the standard set, which then reveals whether TRANSP
    // was still in force.
    drop({NEW_VET});
    ASSERT_TRUE(ust(session));

    // The three address rows are joined by commas into ADDR, and the parts are then removed.
    EXPECT_EQ(stored("ADDR"), "м. Ромни, вул. Польова, 5");
    EXPECT_EQ(stored("ADDR1") + stored("TRANSP"), "");
    // The clean-up runs before the settings are published, so the standard vet-goods set is that of no TRANSP.
    QString codes;
    for (const Row& row : tables[NEW_VET].rows()) codes += row[NEW_VET.mat];
    EXPECT_EQ(codes, "   2   1   3  22   1");
    EXPECT_FALSE(settings.printed.contains("ptransp"));
    EXPECT_EQ(settings.printed.at("pbeg"), Value(2001));
    EXPECT_EQ(settings.ppr_pdv, 20);
    // Equal counts mean that the rows removed by the upgrade no longer occupy records in the file.
    EXPECT_EQ(tables[OD].size(), tables[OD].record_count());
}

TEST_F(SettingsLoader, FillsNewColumnsFromTheOldData) {
    make_old(SPIS, {SPIS.spis});
    // Leaves a deleted record ahead of the live one. It must be packed away, so that the live row
    // is record 1 and gets the number 1.
    tables.remove(add(SPIS, {}));
    add(SPIS, {});
    make_old(NAKLPV, {NAKLPV.comments});
    add(NAKLPV, {{NAKLPV.naklpv, "    1"}, {NAKLPV.razom, 1}});
    add(NAKLPV, {{NAKLPV.naklpv, "    2"}, {NAKLPV.razom, 10}});
    // The first invoice has lines, so its sum comes from them and not from razom: 60 + 40 = 100,
    // and with 20 % added 120. The second has none, and its razom of 10 gives 12.
    for (const int vsum : {60, 40}) add(NAKLPD, {{NAKLPD.naklpv, "    1"}, {NAKLPD.vsum, vsum}});
    make_old(ORD, {ORD.no_dot}, {TextField("nom", 12), TextField("nord", 4)});
    // The old ORD column holds 12 characters, and this number has 13. The order below carries it
    // cut short, and the upgrade must restore the lost digit from the bull's own row.
    add(BULL, {{BULL.bull, "    1"}, {BULL.nom, "UA12345678901"}});
    add(ORD, {{ORD.bull, "    1"}, {ORD.nom, "UA1234567890"}, {ORD.nord, "  12"}});
    make_old(RFAKT, {RFAKT.rf});
    add(RFAKT, {{RFAKT.dat, QDate(2020, 3, 4)}, {RFAKT.pkt, "  12"}});
    make_old(OB, {OB.o1}, {NumberField("ost", 8, 2)});
    add(OB, {{OB.ost, -12.5_d}});
    make_old(USERS, {USERS.isvidr});
    for (const int riv : {1, 3}) add(USERS, {{USERS.riv, riv}});
    make_old(FTP_CONN, {}, {TextField("pass", 20)});
    add(FTP_CONN, {{FTP_CONN.pass, "twenty-letter-secret"}});
    ASSERT_TRUE(ust(session));

    EXPECT_EQ(tables[SPIS].at(1)[SPIS.spis], "    1");
    EXPECT_EQ(tables[SPIS].record_count(), 1);
    EXPECT_EQ(tables[NAKLPV].at(1)[NAKLPV.sum], 120);
    EXPECT_EQ(tables[NAKLPV].at(2)[NAKLPV.sum], 12);
    EXPECT_EQ(tables[ORD].first()[ORD.nom], "UA12345678901");
    EXPECT_EQ(number_in(tables[ORD].first()[ORD.nord]), 12);
    // The key starts with the date, 20200304, and carries the 12 of pkt before its last digit,
    // with zeros in place of blanks.
    EXPECT_EQ(tables[RFAKT].first()[RFAKT.rf], "2020030400000000120");
    EXPECT_EQ(tables[OB].first()[OB.ost], -12.5_d);
    EXPECT_EQ(tables[OB].structure().find(OB.ost)->width, 17);
    EXPECT_TRUE(tables[USERS].at(1)[USERS.isvidr]);
    EXPECT_FALSE(tables[USERS].at(2)[USERS.isvidr]);
    // Looks into the raw file, since a password left readable there would not show through the
    // table.
    EXPECT_FALSE(tree.host.read_file("SOFT\\FTP_CONN.DBF").contains("secret"));
    EXPECT_EQ(reveal(settings.scrambler, tables[FTP_CONN].first()[FTP_CONN.pass]), "twenty-letter-secret");
}

TEST_F(SettingsLoader, MakesMissingTables) {
    const std::vector<TableRef> missing{NREC,  PRV,   NEW_VET, CENA_BULL, SPISD, ZED,
                                        COPLS, RAICE, PIDPYS,  PATH_ORS,  PGOSP, KT_PICT};
    Transaction change(tables);
    // The copy must be committed before KT_PICT is dropped. The load then has to take the table
    // back from ALLDAT and remove it there.
    change.copy(KT_PICT, in_folder("ALLDAT", KT_PICT));
    change.commit();
    drop(missing);
    put("TRANSP", "1", "N");
    add(POS, {{POS.pos, 9}});
    add(BULL, {{BULL.bull, "    1"}, {BULL.cena, 45.5_d}});
    add(CP_DOV, {{CP_DOV.fname, "base21"}});
    ASSERT_TRUE(ust(session));

    for (const TableRef& table : missing) EXPECT_TRUE(tables.exists(table)) << table.path.toStdString();
    EXPECT_FALSE(tree.host.exists("ALLDAT\\KT_PICT.DBF"));
    // The remade counters go on from the data: the highest pos is 9, so the next is 10.
    EXPECT_EQ(nrec(tables, POS), 10);
    EXPECT_EQ(nrec(tables, PRV), 6);
    EXPECT_EQ(tables[CENA_BULL].first()[CENA_BULL.cena], 45.5_d);
    EXPECT_FALSE(tables[CP_DOV].find(CP_DOV.fname, "base21"));
    QString codes;
    for (const Row& row : tables[NEW_VET].rows()) codes += row[NEW_VET.mat];
    // With TRANSP set the standard set differs from that of the upgrade test above. The codes are
    // four characters wide.
    EXPECT_EQ(codes, "   1   2   3  26   2");
}

}  // namespace
}  // namespace kriostor
