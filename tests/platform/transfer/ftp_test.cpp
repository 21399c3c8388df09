/*
 * Exercises FtpSession against a real pyftpdlib server that runs as a child Python process. The
 * server's home is the root of the test's own temporary tree, so a test can plant or inspect
 * remote files directly through `host`. SetUp starts the process and puts the port it prints into
 * `account`, from which each test then builds its session. Failures are told apart by the stage
 * that FtpError carries.
 */
#include "platform/transfer/ftp.h"

#include <QProcess>

#include "progress_log.h"
#include "support/temp_tree.h"

namespace kriostor {
namespace {

/// Prints its port. It breaks off any file named CUT, never answers for one named STALL, and never ends one named
/// ENDLESS.
constexpr auto server_script = R"(
import os, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

class Endless:
    def more(self):
        return bytes(65536)

class Handler(FTPHandler):
    authorizer = DummyAuthorizer()
    auth_failed_timeout = 0
    def ftp_RETR(self, file):
        if file.endswith('CUT'):
            self.respond('150 Here it comes.')
            self.push_dtp_data(open(file, 'rb').read(100))
        elif file.endswith('ENDLESS'):
            self.respond('150 Here it comes.')
            self.push_dtp_data(Endless(), isproducer=True)
        elif not file.endswith('STALL'):
            super().ftp_RETR(file)
    def ftp_STOR(self, file, mode='w'):
        super().ftp_STOR(file, mode)
        if file.endswith('CUT'):
            os._exit(0)

Handler.authorizer.add_user('second', 'p@ss:/word', sys.argv[1], perm='elrw')
server = FTPServer(('127.0.0.1', 0), Handler)
print(server.address[1], flush=True)
server.serve_forever()
)";

struct Ftp : testing::Test, TempTree {
    void SetUp() override {
        server.start("/usr/bin/python3", {"-c", server_script, host.host_path(host.root())});
        // The script prints its port after binding the socket, so a readable line also means that
        // connections are accepted. If none comes, the assertion ends the test before its body
        // runs.
        ASSERT_TRUE(server.waitForReadyRead(60'000)) << server.readAllStandardError().toStdString();
        account.port = server.readLine().trimmed().toInt();
    }
    void TearDown() override { stop_server(); }

    void stop_server() {
        // A test may already have stopped the server; a second kill of a finished process does
        // nothing. The wait ensures that the port is closed before the test goes on.
        server.kill();
        server.waitForFinished();
    }

    static auto fails_at(FtpError::Stage stage) {
        return testing::Throws<FtpError>(testing::Field(&FtpError::stage, stage));
    }

    QProcess server;
    FtpAccount account{.host = "127.0.0.1", .login = "second", .password = "p@ss:/word"};
    ProgressLog dialogs;
    // The length 5 is given because the literal contains a NUL. Line ends, NUL and 0xFF would
    // suffer in a text-mode transfer. 5 × 200,000 gives 1,000,000 bytes.
    const QByteArray bytes = QByteArray("\r\n\n\0\xff", 5).repeated(200'000);
};

TEST_F(Ftp, CarriesBytesUnchangedBothWays) {
    // A shorter file already stands under this name, so the put has to replace it.
    host.write_file("MESS_2_1.Z", "earlier");
    FtpSession session(account, dialogs);
    session.put("MESS_2_1.Z", bytes);
    EXPECT_TRUE(host.read_file("MESS_2_1.Z") == bytes);
    host.write_file("UP", bytes + "more");
    session.put("FROM_FILE", *host.files->open(host.host_path("UP"), Files::Mode::read));
    EXPECT_TRUE(host.read_file("FROM_FILE") == bytes + "more");
    EXPECT_TRUE(session.get("MESS_2_1.Z", bytes.size()) == bytes);
    session.get("MESS_2_1.Z", host.host_path("COPY"), bytes.size());
    EXPECT_TRUE(host.read_file("COPY") == bytes);
    // ARC.DBF was never written. Even after this failure the last progress line must be empty.
    EXPECT_THAT([&] { session.get("ARC.DBF", 1000); }, fails_at(FtpError::Stage::transfer));
    EXPECT_TRUE(dialogs.lines.last().isEmpty());
}

TEST_F(Ftp, ARefusedLoginOrAnAbsentServerIsAFailure) {
    // The second password is the right one followed by a line break and another command. Sent
    // unaltered, it would log in.
    for (const char* password : {"wrong", "p@ss:/word\r\nNOOP"}) {
        FtpAccount stranger = account;
        stranger.password = password;
        EXPECT_THAT([&] { FtpSession(stranger, dialogs); }, fails_at(FtpError::Stage::connection));
    }
    stop_server();
    EXPECT_THAT([&] { FtpSession(account, dialogs); }, fails_at(FtpError::Stage::connection));
}

TEST_F(Ftp, ACutTransferIsAFailure) {
    host.write_file("CUT", bytes);
    FtpSession session(account, dialogs);
    EXPECT_THAT([&] { session.get("CUT", bytes.size()); }, fails_at(FtpError::Stage::transfer));
    // This has to come last, since the server process exits while handling it.
    EXPECT_THAT([&] { session.put("CUT", bytes); }, fails_at(FtpError::Stage::transfer));
}

TEST_F(Ftp, ASilentServerTimesOut) {
    host.write_file("STALL", bytes);
    account.timeout_seconds = 2;
    FtpSession session(account, dialogs);
    EXPECT_THAT([&] { session.get("STALL", bytes.size()); }, fails_at(FtpError::Stage::transfer));
}

TEST_F(Ftp, AFileLongerThanItsLimitIsCutOffAndRefused) {
    // The file is empty on disk, so its size gives no warning of the endless stream.
    host.write_file("ENDLESS", "");
    FtpSession session(account, dialogs);
    const auto refused = testing::ThrowsMessage<FtpError>(testing::HasSubstr("більший за 1 МБ"));
    EXPECT_THAT([&] { session.get("ENDLESS", 1 << 20); }, refused);
    EXPECT_THAT([&] { session.get("ENDLESS", host.host_path("COPY"), 1 << 20); }, refused);
    EXPECT_LE(host.read_file("COPY").size(), 1 << 20);
    EXPECT_THAT([&] { session.get("MESS_2_1.Z", bytes.size() - 1); }, fails_at(FtpError::Stage::transfer));
}

}  // namespace
}  // namespace kriostor
