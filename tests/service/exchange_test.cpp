/*
 * Exercises the ways data moves between installations: restoring an archive, exchange between a
 * main and a second PC by disk or FTP, and parcels between a laboratory and a server. A typical
 * test stores payments, makes an archive, changes or damages something, restores, and compares the
 * sums in NADP as one string. OtherPc works on the same data as the session and plays a colleague
 * who saves meanwhile; OtherSite has data of its own and meets the session on drive F:. The role
 * taken with take_role() decides how archive names begin. Today is 12 March 2024, hence names such
 * as L_2024_03_12_01.
 */
#include <QProcess>

#include "platform/host/paths.h"
#include "platform/transfer/archive.h"
#include "schema/sales_tables.h"
#include "schema/shell_tables.h"
#include "service/archive_names.h"
#include "service/data_archive.h"
#include "service/forms/archive_forms.h"
#include "service/ftp_exchange.h"
#include "service/restore.h"
#include "service/year_closing.h"
#include "service_test.h"
#include "support/failing_files.h"
#include "support/files_over.h"

namespace kriostor {
namespace {

using namespace known;
using testing::ElementsAre;

const QDate day(2024, 3, 1);

class Exchange : public ServiceTest {
protected:
    QString archive(Session& of) {
        // The name is asked for first: once the archive exists, next_archive() would give the
        // number after it.
        const QString path = next_archive(of);
        require_archive(of);
        return path;
    }
    /// The archive of a payment of 100, which one of 200 has followed.
    QString archive_before_second_payment() {
        pay(tables, known::zoria_1, day, 100);
        const QString made = archive(session);
        pay(tables, known::zoria_1, day, 200);
        return made;
    }
    QStringList listed(ArchiveList list) {
        QStringList names;
        for (const Row& row : list_archives(session, list, "D:\\Archive\\")) names << row[ARCHIVES.name];
        return names;
    }
};

TEST_F(Exchange, EachRoleIsOfferedItsOwnArchives) {
    tree.host.make_folder("D:\\Archive");
    // The dates become the modification times of the files. L$2023Z shows no day in its name, so
    // its time of 5 January 2024 is what places it between 12 January and 30 December in the main
    // PC's list.
    const std::pair<QString, QDate> files[] = {{"L_2024_03_01_01", day},
                                               {"L_2024_03_01_02", day},
                                               {"L_2023_12_30_01", {2023, 12, 30}},
                                               {"L$2024_01_12_01", {2024, 1, 12}},
                                               {"L$2023_12_30_01", {2023, 12, 30}},
                                               {"L@2023_12_29_01", {2023, 12, 29}},
                                               {"L$2023Z", {2024, 1, 5}},
                                               {"L_2023", {2024, 1, 6}},
                                               {"V_2024_03_01_01(X)", day}};
    for (const auto& [name, made] : files) {
        const QString path = "D:\\Archive\\" + name + ".ZIP";
        tree.host.write_file(path, "");
        tree.host.files->open(tree.host.host_path(path), Files::Mode::update)->set_modified(made.startOfDay());
    }
    using enum ArchiveList;
    // The restore lists run from the newest, with 02 before 01 on the same day. Neither role is
    // offered L_2023_12_30_01 of the past year or the V_ archive; the main PC also gets the L$
    // archives of the second one, last year's included.
    const std::tuple<BaseRole, ArchiveList, QString> cases[] = {
        {BaseRole::single, vidnovl, "L_2024_03_01_02 L_2024_03_01_01"},
        {BaseRole::main, vidnovl, "L_2024_03_01_02 L_2024_03_01_01 L$2024_01_12_01 L$2023Z L$2023_12_30_01"},
        {BaseRole::main, cop, "L_2024_03_01_02 L_2024_03_01_01 L@2023_12_29_01"},
        {BaseRole::second, cop, "L$2024_01_12_01 L$2023Z"},
        {BaseRole::second, cop_b, "L@2023_12_29_01 L$2024_01_12_01"},
        {BaseRole::second, vidn_b2, "L@2023_12_29_01"},
    };
    for (const auto& [role, list, names] : cases) {
        session.pbase = role;
        EXPECT_EQ(listed(list).join(' '), names);
    }
    session.pbase = BaseRole::main;
    answer<Vidnovl>([&](Vidnovl&) {
        // Row 2 is the third entry of the main PC's list. Its description is derived from the
        // name: the day, the number and the kind of archive.
        EXPECT_THAT(grid().texts(2), ElementsAre("L$2024_01_12_01", "12 січня 2024р. № 01 - архів Дт"));
        picture("vidnovl");
        type("{Esc}");
    });
    run("vidnovl");

    // While the closed year 2023 is open, the archive of that whole year is the one choice
    // offered.
    tables.set_data_folder("DATA23");
    session.nyear = 2023;
    EXPECT_THAT(listed(vidnovl), ElementsAre("L_2023"));
}

TEST_F(Exchange, RestoringKeepsASafetyArchiveOfWhatItReplaces) {
    archive_before_second_payment();
    // This row is added after the archive was made and is still there after the restore, so WK is
    // not among the tables replaced.
    add(WK, {{WK.comp, "KASA"}, {WK.active, true}});
    answer<Vidnovl>("{Tab}{Enter}");
    run("vidnovl");
    EXPECT_EQ(column(NADP, NADP.sum), "100");
    EXPECT_EQ(column(WK, WK.comp), "KASA");
    EXPECT_EQ(tables[DAT_ARCH].first()[DAT_ARCH.dat], session.today()) << "or no workstation could start";

    // The name of the safety archive has that of the restored one in brackets. Restoring it undoes
    // the first restore and brings the 200 back.
    vidnovl(session, "D:\\Archive\\V_2024_03_12_01(L_2024_03_12_01).ZIP");
    EXPECT_EQ(column(NADP, NADP.sum), "100 200");
}

/// Runs `hook` once, when a file whose name ends so is first opened for reading.
class OnReading : public FilesOver {
public:
    OnReading(std::shared_ptr<Files> real, QString ending, std::function<void()> hook)
        : FilesOver(std::move(real)), ending_(std::move(ending)), hook_(std::move(hook)) {}

    std::unique_ptr<File> open(const QString& path, Mode mode) override {
        // The hook is taken out of hook_ before it is called. It opens files itself, possibly
        // through this same object, and a nested open would otherwise run it again.
        if (hook_ && mode == Mode::read && path.endsWith(ending_, Qt::CaseInsensitive)) std::exchange(hook_, {})();
        return real_->open(path, mode);
    }

private:
    QString ending_;
    std::function<void()> hook_;
};

TEST_F(Exchange, NothingIsSavedBetweenTheSafetyArchiveAndTheRestore) {
    const QString made = archive_before_second_payment();
    OtherPc other(tree, session);
    load_settings(other.session);
    // The hook runs inside the restore, on the same thread, so the lock it meets cannot be
    // released while it waits. A short patience makes the refusal come quickly.
    other.tables.set_patience(std::chrono::milliseconds(50));
    // The restore reads its archive only once the safety archive is made.
    bool refused = false;
    // The wrapper is installed after the archive has been made, so the first read of that file
    // belongs to the restore. If the hook never ran, refused would stay false and the test would
    // fail as well.
    tree.host.files = std::make_shared<OnReading>(tree.host.files, file_name_of(made), [&] {
        try {
            pay(other.tables, zoria_1, day, 300);
        } catch (const InUse&) {
            refused = true;
        }
    });
    answer<Vidnovl>("{Tab}{Enter}");
    run("vidnovl");
    EXPECT_TRUE(refused) << "the payment is in neither the safety archive nor the restored data";
    EXPECT_EQ(column(NADP, NADP.sum), "100");
    // The safety archive gives back exactly what the restore replaced. The 300 is missing because
    // its sender was told InUse, not because it was saved and then lost.
    vidnovl(session, "D:\\Archive\\V_2024_03_12_01(L_2024_03_12_01).ZIP");
    EXPECT_EQ(column(NADP, NADP.sum), "100 200");
}

TEST_F(Exchange, ARestoreWhoseSafetyArchiveFailsRestoresNothingAndLetsTheOthersSave) {
    archive_before_second_payment();
    OtherPc other(tree, session);
    load_settings(other.session);
    other.tables.set_patience(std::chrono::milliseconds(50));
    FailingFiles& files = FailingFiles::install(tree.host);
    // The disk fills up while the safety archive is being made. Without that archive the restore
    // could not be undone, so it has to end before it replaces a table.
    files.arm(FailingFiles::Fault::full_disk, 1);
    answer<Vidnovl>("{Tab}{Enter}");
    run("vidnovl");
    EXPECT_TRUE(files.disarm());
    EXPECT_THAT(dialogs.told(), ElementsAre("Не вдалося заархівувати теперішній стан бази.\nВідновлення не виконано."));
    EXPECT_EQ(column(NADP, NADP.sum), "100 200");
    // The locks taken for the restore must be gone by now, or this payment would end in InUse
    // after 50 ms.
    pay(other.tables, zoria_1, day, 300);
    EXPECT_EQ(column(NADP, NADP.sum), "100 200 300");
}

TEST_F(Exchange, ARestoreThatCannotBeWholeChangesNothing) {
    const QString good = archive(session);
    // This payment makes the tables differ from the archive, so a restore that got halfway would
    // show up in the comparison.
    pay(tables, zoria_1, day, 100);
    const auto before = stored_files(tree);

    // Three obstacles follow: an archive cut to 9000 bytes, one without the DATA folder, and a
    // sound one while another PC has ORD open. open_there has to live through the last attempt,
    // since its end would free the table.
    tree.host.write_file("D:\\cut.ZIP", tree.host.read_file(good).left(9000));
    EXPECT_THROW(vidnovl(session, "D:\\cut.ZIP"), Error);
    pack_data(session, "D:\\other.ZIP", {"ALLDAT", "SOFT"});
    EXPECT_THROW(vidnovl(session, "D:\\other.ZIP"), Error);
    OtherPc other(tree, session);
    const Hold open_there = other.tables.use(ORD);
    EXPECT_THROW(vidnovl(session, good), InUse);
    EXPECT_TRUE(stored_files(tree) == before);
}

TEST_F(Exchange, ARestoreReadsEveryTableOfTheArchiveBeforeItReplacesAny) {
    // A table made up here with a memo field, so that a memo file takes part. The text is 15
    // characters repeated 200 times, 3000 in all, and reaches well past the 600 bytes kept in one
    // of the cases below.
    const TableRef notes("DATA\\NOTES");
    Transaction change(tables);
    change.create(notes, {TextField("code", 4), MemoField("note")});
    change.append(notes, {{"code", "1"}, {"note", QString("довга примітка ").repeated(200)}});
    change.commit();
    pay(tables, zoria_1, day, 100);
    const auto before = stored_files(tree);

    // Damages the file in place, packs it, then writes the sound bytes back, so that just the
    // archive is bad and the tree equals `before` again. A null result from `damage` means that
    // the file is to be missing from the archive.
    const auto damaged = [&](const QString& file, const std::function<QByteArray(QByteArray)>& damage) {
        const QByteArray sound = tree.host.read_file(file);
        if (const QByteArray bad = damage(sound); bad.isNull()) {
            tree.host.remove_file(file);
        } else {
            tree.host.write_file(file, bad);
        }
        pack_data(session, "D:\\DAMAGED.ZIP", {"DATA", "ALLDAT"});
        tree.host.write_file(file, sound);
        return "D:\\DAMAGED.ZIP";
    };
    // The offsets follow the DBF layout: a header of 32 bytes, then field descriptors that start
    // with a name of 11 bytes. The first case spoils the header and the last one wipes the name of
    // ORD's first field. A memo file starts with a header of 512 bytes, so 600 bytes keep 88 of
    // what follows it.
    const std::pair<QString, std::function<QByteArray(QByteArray)>> damages[] = {
        {"DATA\\GLOB.DBF", [](QByteArray bytes) { return bytes.replace(0, 40, QByteArray(40, '\xA5')); }},
        {"DATA\\NADP.DBF", [](QByteArray bytes) { return bytes.chopped(10); }},
        {"DATA\\NOTES.FPT", [](QByteArray bytes) { return bytes.left(600); }},
        {"DATA\\NOTES.FPT", [](const QByteArray&) { return QByteArray(); }},
        // Sound but for what follows its last block, which would be read with it wherever the table is.
        {"DATA\\NOTES.FPT", [](QByteArray bytes) { return bytes + QByteArray(2 << 20, '\0'); }},
        {"DATA\\ORD.DBF", [](QByteArray bytes) { return bytes.replace(32, 11, QByteArray(11, '\0')); }},
    };
    for (const auto& [file, damage] : damages) {
        SCOPED_TRACE(file.toStdString());
        try {
            // An Error is the wanted outcome; coming back from this call means that damaged data
            // was accepted.
            vidnovl(session, damaged(file, damage));
            ADD_FAILURE() << "restored";
        } catch (const Error& refusal) {
            // A bad memo file is reported under its table, so DATA\NOTES.FPT is looked for as
            // DATA\NOTES.DBF. The message has to give the table's own path, not one with UNPACKED
            // in it.
            const QString table = file.endsWith(".FPT") ? file.chopped(3) + "DBF" : file;
            EXPECT_THAT(refusal.message().toStdString(), testing::HasSubstr(table.toStdString()));
            EXPECT_THAT(refusal.message().toStdString(), testing::Not(testing::HasSubstr("UNPACKED")));
        }
        EXPECT_TRUE(stored_files(tree) == before);
    }
}

TEST_F(Exchange, AnEditKeptOnAnotherPcDoesNotLandOnARestoredTable) {
    const QString made = archive_before_second_payment();
    OtherPc other(tree, session);
    load_settings(other.session);
    // This is the payment of 200, read before the restore that takes it away. Saving it afterwards
    // must fail instead of bringing it back or changing the 100 that is now in the table.
    Row kept = other.tables[NADP].last();

    vidnovl(session, made);
    EXPECT_THROW(other.tables.save(kept.set(NADP.sum, 250)), Error);
    EXPECT_EQ(column(NADP, NADP.sum), "100");
    // A year that the archive brings back is another than the one the other PC read.
    set_year(2023);
    const QString older = archive(session);
    set_year(2024);
    vidnovl(session, older);
    // Here no row read earlier is involved: even a new payment is refused, because the other PC
    // still works with the table as it was before the archive replaced it.
    EXPECT_THROW(pay(other.tables, zoria_1, day, 300), Error);
    EXPECT_EQ(column(NADP, NADP.sum), "100");
}

TEST_F(Exchange, APairExchangesItsWorkByDisk) {
    take_role(marker::base1);
    OtherSite second(tree, marker::base2);
    // Payments count as the same when farm, date and sum agree, even at different points: the 100
    // of zoria_1 here and that of zoria_2 there end up as one. The two payments of 70 are alike
    // too, but they come from one site, so both are kept.
    pay(tables, zoria_1, day, 100);
    pay(tables, kolos_1, day, 500);
    // A payment without a point: the 9 appears in neither of the merged lists below.
    pay(tables, "", day, 9);
    // The link between R1 and N1 is on the main PC, the invoice R1 on the second one. After the
    // restore the invoice carries N1, so the link has been applied to the invoice that arrived.
    add(NADP_RF, {{NADP_RF.pkt, kolos_1}, {NADP_RF.dat, day}, {NADP_RF.rf, "R1"}, {NADP_RF.nadp, "N1"}});
    pay(second.tables, zoria_2, day, 100);
    for (int twice = 0; twice < 2; ++twice) pay(second.tables, petrenko_1, day, 70);
    second.tables.save(second.tables[RFAKT].new_row().set(RFAKT.rf, "R1"));
    second.tables.save(second.tables[ORD].new_row().set(ORD.doz, 15));
    copy_into(second.session, archive(second.session), "F:\\");

    answer<CopB>([&](CopB&) {
        picture("cop_b");
        type("{Tab}{Tab}{Enter}{Esc}");
    });
    run("cop_b");
    EXPECT_THAT(dialogs.told(), ElementsAre("Копіювання пройшло успішно!"));
    // The second round must give the same figures as the first: payments that are already merged
    // are recognised and not added again.
    for (int twice = 0; twice < 2; ++twice) {
        vidnovl(session, "D:\\Archive\\L$2024_03_12_01.ZIP");
        EXPECT_EQ(column(NADP, NADP.sum), "100 500 70 70");
        EXPECT_EQ(column(ORD, ORD.doz), "15");
        EXPECT_EQ(column(RFAKT, RFAKT.nadp), "N1");
    }

    // Now the other direction. The second PC keeps its own 100, 70 and 70 and gains the 500, the
    // one payment with a point that it lacked.
    copy_into(session, arch_b1(session), "F:\\");
    vidn_b2(second.session, "F:\\L@2024_03_12_01.ZIP");
    EXPECT_EQ(column_of(second.tables, NADP, NADP.sum), "100 70 70 500");
}

TEST_F(Exchange, NoPaymentCountsTwiceAcrossAClosing) {
    take_role(marker::base1);
    OtherSite second(tree, marker::base2);
    for (Tables* site : {&tables, &second.tables}) pay(*site, zoria_1, day, 100);
    // This payment is dated in the next year, so it has to outlive the closing of 2024 as a
    // payment.
    pay(tables, zoria_1, {2025, 1, 3}, 30);
    // The order matters. The main PC's archive leaves before either site has closed, the second
    // PC's closing archive is made before its zakl(), and its ordinary archive after it. That last
    // one holds the new year although its name has today's date of 2024.
    copy_into(session, arch_b1(session), "F:\\");
    copy_into(second.session, arch_zkl(second.session), "F:\\");
    zakl(second.session);
    copy_into(second.session, archive(second.session), "F:\\");

    // The archive still has the 100 of 2024, which the closing here has already carried into the
    // balance. Just the 30 of 2025 may come in.
    vidn_b2(second.session, "F:\\L@2024_03_12_01.ZIP");
    EXPECT_EQ(column_of(second.tables, NADP, NADP.sum), "30");

    const QString next_year = "F:\\L$2024_03_12_01.ZIP";
    // Until the main PC has closed 2024 as well, the data of the second one is a year ahead and is
    // refused. After zakl() it is the closing archive that belongs to the wrong year, and the next
    // one fits.
    EXPECT_THROW(vidnovl(session, next_year), Error);
    zakl(session);
    EXPECT_THROW(vidnovl(session, "F:\\L$2024Z.ZIP"), Error);
    vidnovl(session, next_year);
    // The 100 has become an opening balance of -100, since it was paid and nothing was owed, and
    // the 30 is still a payment. Counted twice, it would make the balance -200 or show up in NADP
    // again.
    EXPECT_EQ(column(OB, OB.ost) + ' ' + column(NADP, NADP.sum), "-100 30");
}

TEST_F(Exchange, TheMergeStopsAtTheFirstKodOfOneAndTakesOnlyPlainNames) {
    take_role(marker::base1);
    OtherSite second(tree, marker::base2);
    // Three tables get a payment of 5 each, so the result tells how far the merge went.
    for (const TableDef& table : {NADP.definition, NADPSB.definition, NADPBB.definition})
        pay(second.tables, kolos_1, day, 5, table);
    copy_into(second.session, archive(second.session), "F:\\");
    update(tables[BASE21].at(2), {{BASE21.kod, 1}});
    vidnovl(session, "F:\\L$2024_03_12_01.ZIP");
    // The columns are joined as text: "5" means that one table took its payment, while "555" would
    // mean that the merge went on past the row whose kod is 1.
    EXPECT_EQ(column(NADP, NADP.sum) + column(NADPSB, NADP.sum) + column(NADPBB, NADP.sum), "5");

    // A name that contains a path would lead out of the data folder, so making the archive must
    // fail.
    add(BASE21, {{BASE21.fname, "..\\SOFT\\X"}});
    EXPECT_THROW(arch_b1(session), Error);
}

TEST_F(Exchange, TheLaboratoryAndTheServerExchangeTheirTables) {
    take_role(marker::serv);
    int recounts_told = 0;
    // The command is replaced by a counter. One parcel is sent and one is taken in this test, and
    // the expected single call belongs to the taken one.
    desktop.commands.add(Command<>{"doz_new"}, [&] { ++recounts_told; });
    OtherSite lab(tree, marker::lab);
    update(tables[BULL].first(), {{BULL.klich, "Грім II"}});
    answer<ParcelForm>([&](ParcelForm&) {
        picture("cop_bull");
        // The folder is typed without a closing backslash and remembered with one, as the check of
        // COPLS shows.
        type("F:\\post{Tab}{Enter}");
    });
    run("cop_bull");
    EXPECT_THAT(dialogs.told(), ElementsAre("Копіювання пройшло успішно!"));
    EXPECT_EQ(column(COPLS, COPX.dsk), "F:\\post\\");
    take_parcel(lab.session, bulls_parcel, "F:\\post\\");
    EXPECT_EQ(lab.tables[BULL].first()[BULL.klich], "Грім II");

    // The server's own 7 doses are replaced, not added to: BANK shows 300 alone afterwards. The
    // laboratory's payment of 5 is in the archive too, but is left there.
    add(SPER, {{SPER.bull, baron}, {SPER.fas, straws}, {SPER.doz, 7}});
    lab.tables.save(lab.tables[SPER].new_row().set(SPER.bull, thunder).set(SPER.fas, straws).set(SPER.doz, 300));
    pay(lab.tables, kolos_1, day, 5);
    pack_data(lab.session, "F:\\LAB.RAR", {"DATA"});
    answer<ParcelForm>("{Tab}{Enter}{Esc}");
    run("cop_lsb");
    EXPECT_EQ(column(BANK, BANK.doz), "300");
    EXPECT_TRUE(tables[NADP].empty()) << "only the parcel's tables are taken";
    EXPECT_EQ(recounts_told, 1);
}

TEST_F(Exchange, WhatIsTakenIsToldAlsoWhenTheSettingsCannotBeReadAfterIt) {
    take_role(marker::lab);
    archive_before_second_payment();
    OtherSite server(tree, marker::serv);
    send_parcel(server.session, bulls_parcel, "F:\\");
    // From here on reading the settings fails. By then the data has been replaced, so the message
    // must first tell what was done and then, after an empty line, why the settings are the former
    // ones.
    desktop.commands.add(cmd::ust,
                         [] { throw Error("Установки не перечитано, тож діють попередні.\nGLOB пошкоджено."); });
    const QString unread = "\n\nУстановки не перечитано, тож діють попередні.\nGLOB пошкоджено.";
    answer<Vidnovl>("{Tab}{Enter}");
    run("vidnovl");
    const QString restored = "Базу даних відновлено з архіву D:\\Archive\\L_2024_03_12_01.ZIP" + unread;
    EXPECT_THAT(dialogs.told(), ElementsAre(restored));
    picture_of_message("vidnovl_unread", {restored, Icon::stop});
    answer<ParcelForm>("F:\\{Tab}{Enter}{Esc}");
    run("cop_bb");
    EXPECT_THAT(dialogs.told(), ElementsAre("Довідник бугаїв оновлено." + unread));
    picture_of_message("cop_bb_unread", {"Довідник бугаїв оновлено." + unread, Icon::stop});
    // The restore stands in spite of the failure: the 200 that followed the archive is gone.
    EXPECT_EQ(column(NADP, NADP.sum), "100");
}

TEST_F(Exchange, TheLaboratorysParcelRecountsTheStockAlsoWhenTheSettingsCannotBeReadAfterIt) {
    take_role(marker::serv);
    OtherSite lab(tree, marker::lab);
    lab.tables.save(lab.tables[SPER].new_row().set(SPER.bull, thunder).set(SPER.fas, straws).set(SPER.doz, 300));
    pack_data(lab.session, "F:\\LAB.RAR", {"DATA"});
    // The failure must not cut the work short. 300 in BANK shows that the stock was recounted from
    // the laboratory's doses, although cmd::ust threw.
    desktop.commands.add(cmd::ust, [] { throw Error("Установки не перечитано, тож діють попередні."); });
    answer<ParcelForm>("F:\\{Tab}{Enter}{Esc}");
    run("cop_lsb");
    EXPECT_THAT(dialogs.told(),
                ElementsAre("Дані по взяттю сперми взято з флеш-диску, залишки сперми в банку перераховано.\n\n"
                            "Установки не перечитано, тож діють попередні."));
    EXPECT_EQ(column(BANK, BANK.doz), "300");
}

/// A file that holds "ENDLESS" is sent without end.
constexpr auto ftp_server = R"(
import sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

class Endless:
    def more(self):
        return bytes(65536)

class Handler(FTPHandler):
    def endless(self, file):
        return open(file, 'rb').read(8) == b'ENDLESS'
    def ftp_SIZE(self, file):
        return self.respond('502 Not implemented.') if self.endless(file) else super().ftp_SIZE(file)
    def ftp_RETR(self, file):
        if not self.endless(file):
            return super().ftp_RETR(file)
        self.respond('150 Here it comes.')
        self.push_dtp_data(Endless(), isproducer=True)

Handler.authorizer = DummyAuthorizer()
Handler.authorizer.add_user('site', 'secret', sys.argv[1], perm='elrw')
server = FTPServer(('127.0.0.1', 0), Handler)
print(server.address[1], flush=True)
server.serve_forever()
)";

TEST_F(Exchange, TheMainPcTakesEachUploadOnce) {
    take_role(marker::base1);
    OtherSite second(tree, marker::base2);
    QProcess server;
    // Declared after `server`, so it runs before the process object is destroyed, on any way out
    // of the test, a failed ASSERT included.
    const auto stop_server = qScopeGuard([&] { server.kill(), server.waitForFinished(); });
    server.start("/usr/bin/python3", {"-c", ftp_server, tree.host.host_path("F:\\")});
    ASSERT_TRUE(server.waitForReadyRead(60'000));
    // The server binds to port 0, which lets the system choose a free port, and prints the number
    // as its first line.
    const int port = server.readLine().trimmed().toInt();
    for (Session* site : {&session, &second.session}) {
        // FTP_CONN keeps the password scrambled, so each site stores it with the scrambler of its
        // own settings.
        site->tables.save(site->tables[FTP_CONN]
                              .first()
                              .set(FTP_CONN.hst, "127.0.0.1")
                              .set(FTP_CONN.port, port)
                              .set(FTP_CONN.login, "site")
                              .set(FTP_CONN.pass, protect(site->settings.scrambler, "secret")));
    }

    // The main PC is not offered its own upload: the import returns an empty name and tells that
    // the operation is cancelled.
    exp_2_ftp(session, archive(session));
    EXPECT_EQ(imp_2_ftp(session), "");
    EXPECT_THAT(dialogs.told(), ElementsAre("Завантаження файлу відбулось вдало!", says("ОПЕРАЦІЯ СКАСОВАНА!")));

    // The sender's folder is none of the receiver's business.
    second.session.settings.parfile = "D:\\QX\\SOFT\\L_";
    pay(second.tables, kolos_1, day, 70);
    exp_2_ftp(second.session, archive(second.session));
    const QByteArray whole = tree.host.read_file("F:\\MESS_2_1.Z");
    tree.host.write_file("F:\\MESS_2_1.Z", whole.left(9000));
    // An archive of that name here stays as it was while the one that arrives is not whole.
    const QString here = "D:\\Archive\\L$2024_03_12_01.ZIP";
    tree.host.write_file(here, "ours");
    const QStringList archives = tree.host.files_in("D:\\Archive");
    EXPECT_THROW(imp_2_ftp(session), Error);
    EXPECT_EQ(tree.host.read_file(here), "ours");
    // Nor does a name table without end get further.
    const QByteArray name_table = tree.host.read_file("F:\\ARC.DBF");
    // For this file the server answers SIZE with 502 and then sends zeros without end. The size
    // cannot be learnt beforehand, so the import has to count what arrives and stop past 64 KB.
    tree.host.write_file("F:\\ARC.DBF", "ENDLESS");
    EXPECT_THAT([&] { imp_2_ftp(session); }, testing::ThrowsMessage<Error>(testing::HasSubstr("більший за 64 КБ")));
    tree.host.write_file("F:\\ARC.DBF", name_table);
    // Neither failed attempt may leave a file behind or touch the one that was there.
    EXPECT_EQ(tree.host.files_in("D:\\Archive"), archives);
    EXPECT_EQ(tree.host.read_file(here), "ours");

    tree.host.write_file("F:\\MESS_2_1.Z", whole);
    // What is taken is told also when the settings cannot be read after it, and before why they cannot.
    const QString unread = "Установки не перечитано, тож діють попередні.";
    desktop.commands.add(cmd::ust, [&] { throw Error(unread); });
    const QString about = "Файл D:\\Archive\\L$2024_03_12_01.ZIP,\nщо створений 12/03/2024 10:30:00\n";
    EXPECT_THAT([&] { run("imp_2_ftp"); },
                testing::ThrowsMessage<Error>(testing::Eq((about + "завантажений!\n\n" + unread).toStdString())));
    // The archive counts as taken although the settings could not be read after it, so a second
    // import fetches nothing and says so.
    EXPECT_EQ(imp_2_ftp(session), "");
    EXPECT_THAT(dialogs.told(), ElementsAre(about + "вже завантажений!"));
    EXPECT_EQ(column(NADP, NADP.sum), "70");
    EXPECT_TRUE(tree.host.files_in("SOFT", "*.ZIP").isEmpty());
}

}  // namespace
}  // namespace kriostor
