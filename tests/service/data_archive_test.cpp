/*
 * Checks how data archives are named, filled, protected by a password and stamped. The clock
 * stands at 4 May 2026, and the expected names follow from it, from the role of the PC and from
 * the files already in the folder. Tests make an archive, compare the messages told since the last
 * look at them, and unpack the result to see what it holds.
 */
#include "service/data_archive.h"

#include "foundation/markers.h"
#include "platform/transfer/archive.h"
#include "schema/service_tables.h"
#include "schema/shell_tables.h"
#include "service/archive_names.h"
#include "support/session/installation.h"

namespace kriostor {
namespace {

class DataArchive : public Installation {
protected:
    DataArchive() { tree.now.setDate(QDate(2026, 5, 4)); }

    QString made() { return tree.host.files_in("D:\\Archive").join(' '); }
    // Really unpacks the archive, so a missing password shows up as an Error.
    QStringList contents(const QString& name, const QString& password = {}) {
        return UnpackedArchive(tree.host, dialogs, "D:\\Archive\\" + name, {"DATA", "DATA23", "ALLDAT", "SOFT", "ROB"},
                               password)
            .files();
    }
    QDate stamp() { return tables[DAT_ARCH].first()[DAT_ARCH.dat]; }
};

TEST_F(DataArchive, NamesTakeTheFirstFreeNumber) {
    tree.host.make_folder("D:\\Archive");
    // 01 and 03 are taken, the first under a lower-case ending, so the gap at 02 is filled. L@ and
    // V_ names are counted separately and start at 01; a closing archive has no number.
    for (const char* name : {"L_2026_05_04_01.zip", "L_2026_05_04_03.ZIP"})
        tree.host.write_file(QString("D:\\Archive\\") + name, "");
    EXPECT_EQ(next_archive(session), "D:\\Archive\\L_2026_05_04_02.ZIP");
    EXPECT_EQ(next_partial_archive(session), "D:\\Archive\\L@2026_05_04_01.ZIP");
    EXPECT_EQ(next_safety_archive(session, "L$2025Z"), "D:\\Archive\\V_2026_05_04_01(L$2025Z).ZIP");
    EXPECT_EQ(closing_archive(session, 2025), "D:\\Archive\\L$2025Z.ZIP");
    session.pbase = BaseRole::second;
    EXPECT_EQ(next_archive(session), "D:\\Archive\\L$2026_05_04_01.ZIP");
}

TEST_F(DataArchive, HoldsTheDataUnderItsPassword) {
    session.settings.parch_p = true;
    tables.save(tables[ARCH_P].first().set(ARCH_P.ps, pas(session.settings.scrambler, "secret")));
    EXPECT_EQ(arch(session, {.lmess = true}), Archived::made);
    EXPECT_EQ(dialogs.told(), QStringList{"Архівний файл D:\\Archive\\L_2026_05_04_01.ZIP - створено."});
    EXPECT_EQ(stamp(), QDate(2026, 5, 4));

    const QStringList files = contents("L_2026_05_04_01.ZIP", "secret");
    EXPECT_THAT(files, testing::IsSupersetOf({"DATA\\ORD.DBF", "ALLDAT\\COPX.DBF"}));
    EXPECT_FALSE(files.contains("SOFT\\ARCH_P.DBF"));
    EXPECT_THROW(contents("L_2026_05_04_01.ZIP"), Error);

    // The safety archive has its occasion in brackets, holds the same files and opens here without
    // a password.
    EXPECT_TRUE(arch_vidnovl(session, "X"));
    EXPECT_EQ(contents("V_2026_05_04_01(X).ZIP"), files);
}

TEST_F(DataArchive, AFailureIsToldAndNotStamped) {
    // parfile is the folder and the start of the name in one. The archive cannot be made on Q:,
    // and a failure must leave the stamp a null date.
    session.settings.parfile = "Q:\\L_";
    EXPECT_EQ(arch(session, {.lmess = true}), Archived::failed);
    EXPECT_TRUE(dialogs.told().value(0).startsWith("Архівний файл Q:\\L_2026_05_04_01.ZIP - НЕ створено."));
    EXPECT_EQ(stamp(), QDate());
}

TEST_F(DataArchive, TheSecondPcNeedsTheBanAndOffersFtp) {
    session.pbase = BaseRole::second;
    session.settings.is_jh = true;
    QString sent;
    const ArchOptions options{.exp_2_ftp = [&](const QString& path) { sent = path; }};
    EXPECT_EQ(arch(session, options), Archived::refused);
    EXPECT_EQ(dialogs.told().size(), 1);

    // Without the entry ban the second PC is refused with one message. With it the archive is
    // made, and a yes to the question passes its path to exp_2_ftp.
    marker::entry_ban.set(tree.host);
    dialogs.answers = {true};
    EXPECT_EQ(arch(session, options), Archived::made);
    EXPECT_EQ(dialogs.told(), QStringList{"Скопіювати файл на сервер FTP?"});
    EXPECT_EQ(sent, "D:\\Archive\\L$2026_05_04_01.ZIP");
}

TEST_F(DataArchive, AClosedYearIsArchivedOnce) {
    Transaction change(tables);
    change.copy(GLOB, in_folder("DATA23", GLOB));
    change.commit();
    tables.set_data_folder("DATA23");
    session.nyear = 2023;

    // The name has the year alone, so there is no next number and a second attempt is turned down.
    // An archive of a closed year leaves the stamp of the current data untouched.
    EXPECT_EQ(arch(session), Archived::made);
    EXPECT_EQ(arch(session), Archived::already_there);
    EXPECT_EQ(dialogs.told(), QStringList{"Файл D:\\Archive\\L_2023 вже iснує."});
    EXPECT_EQ(made(), "L_2023.ZIP");
    EXPECT_EQ(contents("L_2023.ZIP").filter("GLOB"), QStringList{"DATA23\\GLOB.DBF"});
    EXPECT_EQ(stamp(), QDate());
}

}  // namespace
}  // namespace kriostor
