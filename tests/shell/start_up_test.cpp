/*
 * Checks what happens between switching the program on and working in it: making the first
 * installation, loading it, and holding a workstation back until the main PC has made its archive.
 * The tests run on the shared installation, apart from the first, which begins with empty drives.
 * load_installation() comes before whatever relies on the loaded session, such as logging in or
 * the flag for next year's orders.
 */
#include "shell/start_up.h"

#include "foundation/markers.h"
#include "schema/shell_tables.h"
#include "schema/stock_tables.h"
#include "shell/users.h"
#include "support/session/installation.h"

namespace kriostor {
namespace {

using StartUp = Installation;

TEST_F(StartUp, TheFirstStartMakesAWholeInstallationOrNone) {
    QTemporaryDir drives;
    Host new_pc(drives.path());
    Session first(new_pc, dialogs);
    EXPECT_THROW(create_first_installation(first, "Зоря", " "), Error);
    // A blank password must be refused without leaving a half-made installation, since the same
    // folder is used for the next attempt.
    EXPECT_FALSE(installation_exists(new_pc));

    create_first_installation(first, "Зоря", "таємно");
    ASSERT_TRUE(load_installation(first));
    ASSERT_TRUE(log_in(first, default_user(first.tables), "таємно"));
    EXPECT_EQ(first.user.pnriv, 1);
    first.pls = LabRole::server;
    EXPECT_EQ(
        pctitle(first, {"4.1", QDate(2026, 1, 2)}),
        QString("Devaza RI 4.1 від 02/01/2026 Сервер           Зоря - %1   Адміністратор").arg(first.today().year()));
}

TEST_F(StartUp, ADamagedTreeIsNotSeededAgain) {
    // One missing table does not make the folder an empty one: seeding it again would endanger the
    // data that remain.
    tree.host.remove_file("DATA\\GLOB.DBF");
    EXPECT_THROW(create_first_installation(session, "Зоря", "таємно"), Error);
}

TEST_F(StartUp, NoticesOrdersOfTheNextYear) {
    ASSERT_TRUE(load_installation(session));
    EXPECT_FALSE(session.plyear2);
    // The next year's order is entered first, so it must be noticed even though the last row
    // belongs to the current year.
    for (const int year : {session.nyear + 1, session.nyear}) add(ORD, {{ORD.dat, QDate(year, 1, 3)}});
    ASSERT_TRUE(load_installation(session));
    EXPECT_TRUE(session.plyear2);
}

TEST_F(StartUp, AnOrdersTableThatIsHeldDamagedOrMissingStopsTheStartWithItsName) {
    {
        OtherPc repairing(tree, session);
        // The block limits this hold. It has to be gone before the file itself is cut short and
        // then removed.
        const Hold exclusive = repairing.tables.use_exclusively(ORD);
        EXPECT_THROW(load_installation(session), InUse);
    }
    const QString path = tables.path_of(ORD);
    tree.host.write_file(path, tree.host.read_file(path).left(40));
    EXPECT_THAT([&] { load_installation(session); },
                testing::ThrowsMessage<Error>(testing::HasSubstr("Файл " + path.toStdString() + " пошкоджено")));
    tree.host.remove_file(path);
    EXPECT_THAT([&] { load_installation(session); },
                testing::ThrowsMessage<Error>(testing::HasSubstr("Таблицю " + path.toStdString() + " не знайдено")));
}

TEST_F(StartUp, AWorkstationWaitsForTheMorningArchive) {
    marker::base1.set(tree.host);
    // Both drive letters lead to the same folder, so the two sessions share their files while each
    // names them by its own path.
    ASSERT_TRUE(QFile::link(tree.drives() + "/D", tree.drives() + "/Z"));
    Host remote(tree.drives(), "Z:\\QX");
    remote.clock = tree.host.clock;
    Session workstation(remote, dialogs);
    decide_main_pc(workstation, false);
    EXPECT_FALSE(workstation.plmain_pc);
    ASSERT_TRUE(load_installation(workstation));
    EXPECT_FALSE(morning_archive(workstation));
    EXPECT_FALSE(workstation_may_start(workstation));
    EXPECT_EQ(dialogs.told().size(), 1);

    ASSERT_TRUE(load_installation(session));
    EXPECT_TRUE(morning_archive(session));
    // The second call on the same day finds the archive made and returns false.
    EXPECT_FALSE(morning_archive(session));
    EXPECT_TRUE(workstation_may_start(workstation));
}

}  // namespace
}  // namespace kriostor
