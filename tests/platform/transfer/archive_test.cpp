/*
 * Tests packing folders into an archive and unpacking them, against real files in a temporary tree
 * and against outside tools, 7-Zip, unzip and Python, so that a mistake shared by our writer and
 * reader does not go unseen. Packing writes the archive, reads it back to check it, and leaves an
 * earlier archive alone if that fails. Unpacking goes into a folder under ROB that lives as long
 * as its UnpackedArchive. The later tests make file operations fail, or lose writes silently, to
 * see that these promises hold at each point.
 */
#include "platform/transfer/archive.h"

#include <QDirIterator>
#include <QRandomGenerator>

#include "platform/text/error.h"
#include "progress_log.h"
#include "support/failing_files.h"
#include "support/files_over.h"
#include "support/outside.h"
#include "support/printers.h"
#include "support/temp_tree.h"

namespace kriostor {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;
using testing::UnorderedElementsAre;

struct Archive : testing::Test, TempTree {
    Archive() {
        for (const char* folder : {"DATA\\RID", "ALLDAT", "SOFT", "ROB"}) host.make_folder(folder);
        host.write_file("DATA\\ORD.DBF", orders);
        host.write_file("DATA\\ORD.FPT", "");
        host.write_file("DATA\\RID\\ЗВІТ.DBF", "nested");
        host.write_file("ALLDAT\\OD.DBF", "settings");
        host.write_file("SOFT\\USERS.DBF", "users");
        // It has to come before the tests, because expect_refused() compares the whole tree and
        // would otherwise see the lock file appear with the first unpacking.
        clear_abandoned_unpacking(host);  // leaves the lock that every unpacking shares
    }

    // Lists the path and size of what lies under the drives, to compare the tree before and after.
    // The list is sorted because QDirIterator promises no order, and folders count as 0 because
    // their own size depends on the file system. Contents are not compared.
    QStringList everything() const {
        QStringList paths;
        for (QDirIterator at(drives(), QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
             at.hasNext();) {
            const QFileInfo file = at.nextFileInfo();
            paths << file.filePath() + ' ' + QString::number(file.isFile() ? file.size() : 0);
        }
        paths.sort();
        return paths;
    }

    // Expects unpacking DATA to fail with an Error that names both the archive and the reason, to
    // leave no file or folder behind, and to close the progress window, which the log records as
    // an empty last line.
    void expect_refused(const QString& password, const std::string& reason,
                        qint64 largest = UnpackedArchive::largest_file) {
        const QStringList before = everything();
        const auto unpack = [&] { UnpackedArchive(host, dialogs, archive, {"DATA"}, password, largest); };
        EXPECT_THAT(unpack, ThrowsMessage<Error>(testing::AllOf(HasSubstr("L_2024.ZIP"), HasSubstr(reason))));
        EXPECT_EQ(everything(), before);
        EXPECT_EQ(dialogs.lines.last(), "");
    }

    // Eleven bytes 100 000 times make 1 100 000 bytes, just over the 1 048 576 of a megabyte. The
    // size cap test relies on that.
    const QByteArray orders = QByteArray("order 4711 ").repeated(100'000);
    const QString archive = "D:\\L_2024.ZIP";
    ProgressLog dialogs;
};

TEST_F(Archive, SevenZipOpensOurs) {
    // The space and the semicolon would split the password if it ever went through a shell.
    for (const QString password : {"", "s3cret; rm"}) {
        // A folder that does not exist is passed over as long as others give something to pack.
        pack_archive(host, dialogs, archive, {"DATA\\", "ALLDAT", "MISSING"}, password);
        const QString listing = run_outside("7zz", {"l", "-slt", host.host_path(archive)});
        EXPECT_EQ(listing.contains("AES-256"), !password.isEmpty());
        // The second round extracts over the files of the first, so -y is needed to answer the
        // question about overwriting.
        run_outside("7zz", {"x", "-y", "-p" + password, "-o" + host.host_path("OUT"), host.host_path(archive)});
        // Comparing inside EXPECT_TRUE keeps a failure from printing a megabyte of data.
        EXPECT_TRUE(host.read_file("OUT\\DATA\\ORD.DBF") == orders);
        EXPECT_EQ(host.read_file("OUT\\DATA\\RID\\ЗВІТ.DBF"), "nested");
        EXPECT_THAT(host.folders_in("OUT"), UnorderedElementsAre("DATA", "ALLDAT"));
    }
    EXPECT_TRUE(dialogs.lines.first().contains("L_2024.ZIP"));
    EXPECT_EQ(dialogs.lines.last(), "");
}

TEST_F(Archive, WeOpenSevenZipsAndTakeOnlyTheFoldersAskedFor) {
    for (const QStringList& cipher : {QStringList{}, {"-pkey", "-mem=ZipCrypto"}, {"-pkey", "-mem=AES256"}}) {
        // 7-Zip's "a" command adds to an archive that already exists, so the one from the previous
        // round has to go first.
        host.remove_file(archive);
        run_outside("7zz", QStringList{"a", "-tzip", host.host_path(archive), "DATA", "ALLDAT", "SOFT"} + cipher,
                    host.host_path(host.root()));
        // The password is given for the plain archive too and must do no harm there. Folder names
        // match whatever their case and with or without a final backslash; SOFT is in the archive
        // but was not asked for.
        const UnpackedArchive unpacked(host, dialogs, archive, {"data\\", "ALLDAT"}, "key");
        EXPECT_THAT(unpacked.files(),
                    UnorderedElementsAre("DATA\\ORD.DBF", "DATA\\ORD.FPT", "DATA\\RID\\ЗВІТ.DBF", "ALLDAT\\OD.DBF"));
        EXPECT_TRUE(host.read_file(unpacked.path("DATA\\ORD.DBF")) == orders);
    }
    // Each UnpackedArchive has removed its folder on leaving the loop body.
    EXPECT_THAT(host.folders_in("ROB"), testing::IsEmpty());
}

TEST_F(Archive, MasksChooseFilesAndTheirTimesSurvive) {
    QFile file(host.host_path("DATA\\ORD.DBF"));
    // The time is set explicitly, so that the comparison at the end shows it came through the
    // archive.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.setFileTime(now, QFileDevice::FileModificationTime));
    // The first mask matches two files despite its case and does not reach into RID. The second
    // matches nothing, which is no error.
    pack_archive(host, dialogs, "D:\\LAB.RAR", {"DATA\\ord.*", "DATA\\SPER.*"});
    const UnpackedArchive unpacked(host, dialogs, "D:\\LAB.RAR", {"DATA"});
    EXPECT_THAT(unpacked.files(), UnorderedElementsAre("DATA\\ORD.DBF", "DATA\\ORD.FPT"));
    EXPECT_EQ(QFileInfo(unpacked.host_path("DATA\\ORD.DBF")).lastModified(), now);
}

TEST_F(Archive, WhatAKilledUnpackingLeftGoesOnceNobodyUnpacks) {
    pack_archive(host, dialogs, archive, {"DATA"});
    const auto abandon = [&](const QString& folder) {
        host.make_folder(folder + "\\DATA");
        host.write_file(folder + "\\DATA\\ORD.DBF", orders);
    };
    abandon("ROB\\UNPACKED_DEAD01");
    {
        const UnpackedArchive live(host, dialogs, archive, {"DATA"});
        // Only the live folder is left: starting to unpack has cleared DEAD01, as nobody else was
        // unpacking.
        EXPECT_THAT(host.folders_in("ROB"), testing::SizeIs(1));
        abandon("ROB\\UNPACKED_DEAD02");
        // While live holds its share of the lock nothing may be cleared, not even DEAD02, because
        // the folders of running and killed unpackings cannot be told apart. Both remain until
        // live is gone.
        clear_abandoned_unpacking(host);
        EXPECT_TRUE(host.exists(live.path("DATA\\ORD.DBF")));
        EXPECT_THAT(host.folders_in("ROB"), testing::SizeIs(2));
    }
    clear_abandoned_unpacking(host);
    EXPECT_THAT(host.folders_in("ROB"), testing::IsEmpty());
}

TEST_F(Archive, ReadsRar) {
    // Builds a minimal RAR by hand, since 7-Zip cannot write that format. A block starts with the
    // low 16 bits of the CRC-32 of the rest of its header, and its size field counts those two
    // bytes too: 2 + 5 + body makes the 7. The file's data follows its header uncompressed and
    // outside that checksum. The script uses sys without importing it, so run_python has to supply
    // it.
    run_python(R"(
import struct, zlib
def block(kind, flags, body):
    head = struct.pack('<BHH', kind, flags, 7 + len(body)) + body
    return struct.pack('<H', zlib.crc32(head) & 0xFFFF) + head
name, data = b'DATA\\BULL.DBF', b'bulls'
stored = struct.pack('<IIBIIBBHI', len(data), len(data), 2, zlib.crc32(data), 0x586C0000, 20, 0x30, len(name), 0x20)
open(sys.argv[1], 'wb').write(b'Rar!\x1a\x07\x00' + block(0x73, 0, bytes(6)) + block(0x74, 0x8000, stored + name) +
                              data + block(0x7B, 0x4000, b'')))",
               {host.host_path("D:\\BULLS.RAR")});
    const UnpackedArchive unpacked(host, dialogs, "D:\\BULLS.RAR", {"DATA"});
    EXPECT_EQ(host.read_file(unpacked.path("DATA\\BULL.DBF")), "bulls");
}

TEST_F(Archive, AWrongPasswordChangesNothing) {
    pack_archive(host, dialogs, archive, {"DATA"}, "right");
    expect_refused("wrong", "Пароль");
    expect_refused("", "Пароль");
}

TEST_F(Archive, ADamagedOrForeignArchiveChangesNothing) {
    pack_archive(host, dialogs, archive, {"DATA"});
    const QByteArray whole = host.read_file(archive);
    // The same bit is flipped in both copies of the checksum, so the two still agree and only the
    // unpacked data can show the damage.
    QByteArray wrong_checksum = whole;
    wrong_checksum[14] ^= 1;  // in the first file's header and in the directory
    wrong_checksum[whole.indexOf("PK\1\2") + 16] ^= 1;
    // The search starts at 1 to skip the first file's own signature, so the cut leaves that file
    // whole and drops the rest along with the directory.
    const QByteArray cut_between_files = whole.left(whole.indexOf("PK\3\4", 1));
    for (const QByteArray& bytes : {QByteArray(), whole.left(200), cut_between_files, wrong_checksum}) {
        host.write_file(archive, bytes);
        expect_refused("", "пошкоджено");
    }
    // This archive is sound but has nothing from DATA, which gets a reason of its own.
    pack_archive(host, dialogs, archive, {"SOFT"});
    expect_refused("", "немає файлів");
}

TEST_F(Archive, AFileBeyondTheCapIsRefusedAsItIsUnpacked) {
    pack_archive(host, dialogs, archive, {"DATA"});
    expect_refused("", "DATA\\ORD.DBF в ньому більший за 1 МБ", 1 << 20);
    // The cap is inclusive: a file of exactly that size is still unpacked.
    const UnpackedArchive unpacked(host, dialogs, archive, {"DATA"}, {}, orders.size());
    EXPECT_TRUE(host.read_file(unpacked.path("DATA\\ORD.DBF")) == orders);
}

TEST_F(Archive, AnEscapingPathOrALinkChangesNothing) {
    for (const char* name :
         {"DATA/../../../EVIL", "DATA\\..\\SOFT\\EVIL", "/DATA/EVIL", "D:/EVIL", "DATA/.. /EVIL", "DATA/LINK"}) {
        SCOPED_TRACE(name);
        // A good file comes first, so a refusal must also leave nothing of what was already
        // unpacked. The upper 16 bits of external_attr hold the Unix mode, where 0o120777 marks a
        // symbolic link whose content, ../SOFT, is its target. ".. " with a blank is among the
        // names because Windows drops trailing blanks from path parts.
        run_python(R"(
import zipfile
with zipfile.ZipFile(sys.argv[1], 'w') as archive:
    archive.writestr('DATA/ORD.DBF', 'good')
    entry = zipfile.ZipInfo(sys.argv[2])
    entry.external_attr = (0o120777 if 'LINK' in entry.filename else 0o100644) << 16
    archive.writestr(entry, '../SOFT'))",
                   {host.host_path(archive), name});
        expect_refused("", "недопустимий шлях");
    }
}

TEST_F(Archive, TheReadingBackIsShownInTheWindowOfTheWriting) {
    pack_archive(host, dialogs, archive, {"DATA"});
    const qsizetype checking = dialogs.lines.indexOf("Перевірка архіву D:\\L_2024.ZIP");
    ASSERT_GT(checking, 0);
    EXPECT_EQ(dialogs.lines.first(), "Створення архіву D:\\L_2024.ZIP");
    // Progress of the check starts at zero and runs to the size of the finished archive, not of
    // the files in it.
    const std::pair<qint64, qint64> at_start{0, host.read_file(archive).size()};
    EXPECT_EQ(dialogs.counts[checking], at_start);
    EXPECT_EQ(dialogs.lines.indexOf(""), dialogs.lines.size() - 1) << "closed only once the archive is checked";
}

TEST_F(Archive, AFailedPackingKeepsTheEarlierArchive) {
    host.write_file(archive, "earlier");
    // Here the missing folder is the only one asked for, so there is nothing to pack and the call
    // fails.
    EXPECT_THROW(pack_archive(host, dialogs, archive, {"DATA23"}), Error);
    EXPECT_EQ(host.read_file(archive), "earlier");
    EXPECT_THROW(pack_archive(host, dialogs, "F:\\L_2024.ZIP", {"DATA"}), Error);
}

TEST_F(Archive, FilesOfManyPiecesComeBackWhole) {
    // Sizes about the pieces that files are packed in, of a megabyte: none, exactly two, and some more that
    // do not pack.
    QByteArray noise(5 << 19, Qt::Uninitialized);
    // A fixed seed gives the same noise on every run. The buffer is 2.5 MB, a multiple of four, so
    // filling it by 32-bit words leaves no byte unset; "tail" then makes the length uneven.
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
    const std::map<QString, QByteArray> contents{
        {"DATA\\EMPTY.DBF", ""}, {"DATA\\TWO.DBF", QByteArray(2 << 20, ' ')}, {"DATA\\NOISE.DBF", noise + "tail"}};
    for (const auto& [file, bytes] : contents) host.write_file(file, bytes);
    for (const QString password : {"", "s3cret"}) {
        pack_archive(host, dialogs, archive, {"DATA"}, password);
        // Info-ZIP's unzip does not read AES encryption, so it checks only the archive without a
        // password.
        if (password.isEmpty()) run_outside("unzip", {"-tq", host.host_path(archive)});
        run_outside("7zz", {"t", "-p" + password, host.host_path(archive)});
        const UnpackedArchive unpacked(host, dialogs, archive, {"DATA"}, password);
        for (const auto& [file, bytes] : contents)
            EXPECT_TRUE(host.read_file(unpacked.path(file)) == bytes) << file.toStdString();
    }
}

/// Whatever file operation fails, the archive under its name is the earlier one or a whole new one, a failure says
/// so, and no piece of a half-written archive is left.
TEST_F(Archive, AFailurePartWayLeavesTheEarlierArchiveAndSaysSo) {
    using Fault = FailingFiles::Fault;
    // Packing goes through this host, whose files can be made to fail, while the test prepares and
    // inspects the tree through the healthy one.
    Host failing = other_pc("PC1");
    FailingFiles& files = FailingFiles::install(failing);
    for (const Fault fault : {Fault::once, Fault::full_disk}) {
        // Makes the first file operation fail, then the second, and so on. The loop has no bound
        // of its own and ends once packing finishes before the armed step is reached.
        for (int step = 1;; ++step) {
            SCOPED_TRACE(step);
            host.write_file(archive, "earlier");
            files.arm(fault, step);
            bool made = true;
            try {
                pack_archive(failing, dialogs, archive, {"DATA", "ALLDAT"}, "key");
            } catch (const Error& error) {
                made = false;
                EXPECT_THAT(error.message().toStdString(), HasSubstr("Не вдалося створити архів D:\\L_2024.ZIP"));
            }
            // False means that the fault never struck, so all the operations have been tried.
            if (!files.disarm()) break;
            EXPECT_EQ(dialogs.lines.last(), "") << "the progress window, of the writing or of the check, is closed";
            EXPECT_THAT(host.files_in("D:\\", "*.TMP"), testing::IsEmpty());
            // Packing may survive the fault, or fail when the new archive already has its name. In
            // both cases the archive must open and give the three files of DATA.
            if (made || host.read_file(archive) != "earlier") {
                EXPECT_EQ(UnpackedArchive(host, dialogs, archive, {"DATA"}, "key").files().size(), 3);
            }
        }
    }
}

/// A disk that loses a write without a word.
class LosingFiles : public FilesOver {
public:
    using FilesOver::FilesOver;

    std::unique_ptr<File> open(const QString& path, Mode mode) override {
        return std::make_unique<LosingFile>(real_->open(path, mode), lose_at);
    }

    int lose_at = 0;  ///< which write of the next file opened comes to nothing

private:
    class LosingFile : public File {
    public:
        // Keeps a reference to the owner's counter, so the count runs on across all files opened
        // through it, and the LosingFiles must outlive them.
        LosingFile(std::unique_ptr<File> real, int& lose_at) : real_(std::move(real)), lose_at_(lose_at) {}

        qint64 size() override { return real_->size(); }
        QByteArray read(qint64 offset, qint64 count) override { return real_->read(offset, count); }
        void write(qint64 offset, QByteArrayView bytes) override {
            // With lose_at at 2 the first write brings it to 1 and goes through, the second brings
            // it to 0 and is dropped, and later ones go through below zero. Starting from 0 loses
            // nothing. The caller gets no sign of the loss.
            if (--lose_at_ != 0) real_->write(offset, bytes);
        }
        void resize(qint64 size) override { real_->resize(size); }
        void set_modified(const QDateTime& moment) override { real_->set_modified(moment); }
        void flush() override { real_->flush(); }
        bool try_lock(qint64 offset, LockKind kind) override { return real_->try_lock(offset, kind); }
        void unlock(qint64 offset) noexcept override { real_->unlock(offset); }

    private:
        std::unique_ptr<File> real_;
        int& lose_at_;
    };
};

TEST_F(Archive, AWriteLostOnTheWayIsCaught) {
    host.write_file(archive, "earlier");
    Host losing = other_pc("PC1");
    // Wraps the host's present files before taking their place; the typed pointer is kept so that
    // lose_at can be set.
    auto files = std::make_shared<LosingFiles>(losing.files);
    losing.files = files;
    // A piece of the first file, its header as written again once the file is packed, the directory.
    for (const int write : {2, 4, 11}) {
        // The numbers follow the order in which pack_archive writes for this tree, so a change to
        // its writes means counting them again.
        files->lose_at = write;
        EXPECT_THAT([&] { pack_archive(losing, dialogs, archive, {"DATA"}); },
                    ThrowsMessage<Error>(HasSubstr("Архів не пройшов перевірки.")));
        // The check must come before the new archive takes the name, or the earlier one would be
        // gone by now.
        EXPECT_EQ(host.read_file(archive), "earlier");
    }
}

}  // namespace
}  // namespace kriostor
