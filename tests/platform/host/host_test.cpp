/*
 * Drives Host over a temporary tree whose folders stand for drive letters, checking how
 * Windows-style names map to real paths and how files are listed, copied and cleaned up. The
 * fixture builds a new tree for each test, and a second Host over the same tree plays another PC.
 * Two tests put a layer between Host and the disk, one that fails at a chosen step and one that
 * reports older stamps, so broken and abandoned writes can be staged.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <QtEndian>
#include <csignal>
#include <gmock/gmock.h>

#include "platform/text/error.h"
#include "support/child_process.h"
#include "support/failing_files.h"
#include "support/files_over.h"
#include "support/printers.h"
#include "support/temp_tree.h"

namespace kriostor {
namespace {

using testing::ElementsAre;

class Paths : public testing::Test {
protected:
    TempTree tree;
    Host& host = tree.host;
};

TEST_F(Paths, NamesThatExistAreMatchedBlindToCase) {
    host.make_folder("Rob\\Архів");
    // A name without a drive starts at D:\QX, and one with a leading backslash at the top of D.
    // Climbing stops at the drive: three steps up from D:\QX still give /D/etc. Parts that exist
    // take their spelling on disk, while New.txt keeps the one given.
    const std::pair<const char*, const char*> cases[] = {
        {"ROB\\АРХІВ\\New.txt", "/D/QX/Rob/Архів/New.txt"},
        {"d:/qx/rob/", "/D/QX/Rob"},
        {" D:\\Archive\\  ", "/D/Archive"},
        {"\\qx\\.\\SOFT\\..\\rob", "/D/QX/Rob"},
        {"..\\..\\..\\etc", "/D/etc"},
        {"D:", "/D"},
        {"", "/D/QX"},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(host.host_path(path), tree.drives() + expected) << path;
    EXPECT_EQ(host.plain_path("d:\\qx\\ROB\\X"), "ROB\\X");
    // QX2 begins with the letters of the root QX but is another folder, so the path must come back
    // whole; comparing bare prefixes would cut it short.
    EXPECT_EQ(host.plain_path("D:\\QX2\\X"), "D:\\QX2\\X");
}

TEST_F(Paths, AFileThatWasMissingIsFoundOnceAnotherPcMakesIt) {
    QThread::msleep(40);  // the root's names are remembered only when it has stood unchanged for a moment
    // The second look may be answered from remembered names, and such a remembered absence must
    // not hide the file that the other host makes next.
    for (int look = 0; look < 2; ++look) EXPECT_FALSE(host.exists("ROB\\Stop.TXT"));
    const Host other = tree.other_pc();
    other.make_folder("rob");
    other.write_file("rob\\stop.txt", "");
    EXPECT_TRUE(host.exists("ROB\\Stop.TXT"));
}

TEST_F(Paths, AMissingLetterIsADriveThatIsNotReady) {
    EXPECT_FALSE(host.exists("F:\\"));
    EXPECT_TRUE(host.files_in("F:\\").isEmpty());
    EXPECT_THROW(host.make_folder("F:\\X"), Error);
    EXPECT_THROW(host.host_path("\\\\server\\share"), Error);

    const QTemporaryDir flash;
    QFile::link(flash.path(), tree.drives() + "/F");
    EXPECT_TRUE(host.drive_ready('f'));
    EXPECT_EQ(host.windows_path(flash.filePath("a/b.zip")), "F:\\a\\b.zip");
    EXPECT_EQ(host.windows_path(host.host_path("ROB")), "D:\\QX\\ROB");
    EXPECT_EQ(host.host_path(host.windows_path("/nowhere/file")), "/nowhere/file");
}

TEST_F(Paths, TheRootIsAboveTheProgramsSoftFolder) {
    qputenv("KRIOSTOR_DRIVES", tree.drives().toUtf8());
    qputenv("KRIOSTOR_ROOT", "Z:\\QX\\");
    // A program inside a Soft folder takes the folder above it as root, even with KRIOSTOR_ROOT
    // set. The variable decides for /usr/bin/qxv, and loses its trailing backslash.
    EXPECT_EQ(Host::from_environment(tree.drives() + "/D/Other/Soft/qxv").root(), "D:\\Other");
    EXPECT_EQ(Host::from_environment("/usr/bin/qxv").root(), "Z:\\QX");
    qunsetenv("KRIOSTOR_DRIVES");
    qunsetenv("KRIOSTOR_ROOT");
}

TEST_F(Paths, FoldersAreListedByMaskAndRemovedWhole) {
    host.make_folder("ARC\\old.zip");
    // Near misses for the masks: azip has no dot, old.zip is a folder, and the brackets in
    // A[1].ZIP must match as plain characters, not as a set.
    for (const char* name : {"ARC\\b.zip", "ARC\\A[1].ZIP", "ARC\\azip", "ARC\\old.zip\\x"}) host.write_file(name, "x");
    EXPECT_THAT(host.files_in("arc", "*.Zip"), ElementsAre("A[1].ZIP", "b.zip"));
    EXPECT_THAT(host.files_in("arc", "a[?].*"), ElementsAre("A[1].ZIP"));
    EXPECT_THAT(host.folders_in("arc"), ElementsAre("old.zip"));

    // An empty name means the root itself, so removing it would take the whole tree.
    EXPECT_THROW(host.remove_folder(""), Error);
    host.remove_folder("arc");
    EXPECT_FALSE(host.exists("ARC"));
}

TEST_F(Paths, ACopyKeepsItsTimeAndNeverLeavesHalfAFile) {
    host.write_file("FROM", "new contents");
    host.write_file("TO", "old");
    host.files->open(host.host_path("FROM"), Files::Mode::update)->set_modified(tree.now);
    FailingFiles& files = FailingFiles::install(host);
    // Step 1 fails in the first round, step 2 in the second, and so on until a round ends with no
    // fault raised, which means the copy has run out of steps. After a failure TO may hold either
    // whole content, depending on whether the step came before or after the replacement.
    for (int step = 1;; ++step) {
        files.arm(FailingFiles::Fault::once, step);
        try {
            host.copy_file("from", "to");
        } catch (const Error&) {
        }
        const bool failed = files.disarm();
        ASSERT_THAT(host.read_file("TO").toStdString(), testing::AnyOf("old", "new contents"));
        ASSERT_THAT(host.files_in(""), ElementsAre("FROM", "TO"));
        if (!failed) break;
    }
    EXPECT_EQ(modification_time(host.find("TO")->stamp), tree.now);
}

/// The files named in `aged` as they look when nobody has touched them for two days.
class AgedFiles : public FilesOver {
public:
    using FilesOver::FilesOver;

    std::optional<FileStamp> stamp(const QString& path) override {
        std::optional<FileStamp> stamp = real_->stamp(path);
        if (stamp && aged.contains(QFileInfo(path).fileName())) {
            constexpr qint64 two_days_ns = qint64(48) * 3600 * 1'000'000'000;
            stamp->modified_ns -= two_days_ns;
            stamp->touched_ns -= two_days_ns;
        }
        return stamp;
    }

    QStringList aged;
};

TEST_F(Paths, WhatAKilledWriteLeftAsideGoesOnceNobodyCanBeWritingIt) {
    auto files = std::make_shared<AgedFiles>(host.files);
    host.files = files;
    host.make_folder("ARC");
    const QString killed = "L_2024_03_01_01.ZIP.01a2b3c4.kriostor.tmp";
    // Ours in another folder, and a user's files, or an older program's, whose names only look like ours.
    const QStringList others = {"A1B2C3D4.tmp",           "Звіт.2024.tmp", "L.ZIP.1a2b3c4d.tmp",
                                "L.ZIP.12g.kriostor.tmp", "L.ZIP.PART",    "SUB\\L.ZIP.0000001a.kriostor.tmp"};
    for (const QString& name : others + QStringList{killed}) {
        QFile file(host.host_path("ARC\\" + name));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()) && file.open(QIODevice::WriteOnly));
        file.write("half");
    }
    // Another PC writes an archive, and stops half way until it is killed; this one writes another meanwhile.
    int half_written[2];
    ASSERT_EQ(pipe(half_written), 0);
    const pid_t writer = start_child([&] {
        host.fill_file("ARC\\L_2024_03_02_01.ZIP", [&](File& file) {
            file.write(0, "half");
            if (write(half_written[1], "!", 1) == 1) pause();
        });
        return true;
    });
    // An ASSERT that leaves the test early would otherwise leave the child paused for good. It is
    // dismissed once the test kills and reaps the child itself.
    auto kill_writer = qScopeGuard([writer] {
        kill(writer, SIGKILL);
        status_of(writer);
    });
    char signal = 0;
    ASSERT_EQ(read(half_written[0], &signal, 1), 1);
    Host::Aside own = host.begin_aside("ARC\\L_2024_03_03_01.ZIP");
    const auto listed = [&] { return host.files_in("ARC"); };
    const QStringList writing = listed().filter(".kriostor.tmp").filter(QRegularExpression("_03_0[23]_01"));
    ASSERT_EQ(writing.size(), 2);

    // A clock two days ahead of the file server's does not make a file old.
    tree.now = QDateTime::currentDateTime().addDays(2);
    host.write_file("ARC\\NEW.ZIP", "1");
    EXPECT_THAT(listed(), testing::Contains(killed));
    tree.now = QDateTime::currentDateTime();
    // Both unfinished archives now look two days old as well, yet must survive the next write
    // because their writers still hold them. Names are matched without their folder, so the last
    // one ages the file in SUB.
    files->aged = others + writing + QStringList{killed, "L.ZIP.0000001a.kriostor.tmp"};
    host.write_file("ARC\\NEW.ZIP", "2");
    EXPECT_THAT(listed(), testing::AllOf(testing::Not(testing::Contains(killed)), testing::Contains(writing[0]),
                                         testing::Contains(writing[1])));
    EXPECT_TRUE(host.exists("ARC\\SUB\\L.ZIP.0000001a.kriostor.tmp"));
    kill_writer.dismiss();
    kill(writer, SIGKILL);
    status_of(writer);
    // With the child dead and this file closed, nobody holds the two unfinished archives, so the
    // copy that follows clears them away.
    own.file.reset();
    host.copy_file("ARC\\NEW.ZIP", "ARC\\COPY.ZIP");
    EXPECT_THAT(listed(), testing::UnorderedElementsAre("A1B2C3D4.tmp", "Звіт.2024.tmp", "L.ZIP.1a2b3c4d.tmp",
                                                        "L.ZIP.12g.kriostor.tmp", "L.ZIP.PART", "NEW.ZIP", "COPY.ZIP"));
    EXPECT_EQ(host.read_file("ARC\\COPY.ZIP"), "2");
}

TEST_F(Paths, ALongReadGivesEveryByteInItsPlaceUpToTheEnd) {
    // Long enough to be read in parts; every word names its place, so a part put in the wrong place shows.
    QByteArray bytes(40 << 20, Qt::Uninitialized);
    for (qsizetype at = 0; at + 4 <= bytes.size(); at += 4) qToLittleEndian<quint32>(at, bytes.data() + at);
    host.write_file("LONG", bytes);
    const auto file = host.files->open(host.host_path("LONG"), Files::Mode::read);
    // An odd offset starts the read inside a word. Asking for the full 41,943,040 bytes from here
    // runs 4,097 past the end, so 41,938,943 must come back.
    const qint64 offset = 4'097;
    const QByteArray read = file->read(offset, bytes.size());
    EXPECT_EQ(read.size(), bytes.size() - offset);
    EXPECT_TRUE(read == bytes.mid(offset));
}

}  // namespace
}  // namespace kriostor
