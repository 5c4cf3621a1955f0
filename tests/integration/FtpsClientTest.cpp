// FtpsClient: over a scripted bridge, the guard of a failed start, the error
// text after each operation, the trace lines and connectionString; over the
// real bridge, a round trip against the FTPS test server with the test CA.
#include <gtest/gtest.h>

#include <deque>
#include <fstream>

#include "outside/auxlib/AuxLibSettings.h"
#include "platform/net/NetSettings.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/text/Literal.h"
#include "platform/text/WinPath.h"
#include "tests/core/AuxLibFixture.h"
#include "tests/core/TestServers.h"
#include "tests/integration/TestScripts.h"
#include "tests/sibling/ScriptedMessages.h"
#include "tests/support/TempFolder.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

// The bridge's FTP class methods answering from a script, recording each call.
struct Bridge {
    static Bridge& the() {
        static Bridge b;
        return b;
    }
    bool startOk = true;
    Value host, user, password;  // what the start gives back
    std::deque<bool> answers;
    std::vector<std::string> listing;
    std::size_t next = 0;
    std::string exception;
    std::vector<std::string> calls;

    static const ClassInfo& cls() {
        static const ClassInfo* info = [] {
            auto* ci = new ClassInfo("Quorvane", nullptr);
            ClassBuilder<Object> b(*ci);
            b.classMethod("FtpClientInitialize", [](const ClassInfo&, Args& a) {
                Bridge& br = the();
                br.calls.push_back("FtpClientInitialize");
                if (!br.startOk) return false;
                a.resize(3);
                a[0] = br.host;
                a[1] = br.user;
                a[2] = br.password;
                return true;
            });
            for (const char* op : {"FtpClientDownload", "FtpClientUpload", "FtpClientDeleteFile",
                                   "FtpClientRemoveDirectory", "FtpClientRename", "FtpClientCreateDirectory",
                                   "FtpClientList"})
                b.classMethod(op, [op](const ClassInfo&, Args& a) {
                    Bridge& br = the();
                    std::string call = op;
                    for (const Value& v : a) call += " " + v.toText();
                    br.calls.push_back(call);
                    br.next = 0;
                    const bool ok = br.answers.empty() || br.answers.front();
                    if (!br.answers.empty()) br.answers.pop_front();
                    return ok;
                });
            b.classMethod("GetNextFtpClientListItem", [](const ClassInfo&, Args&) {
                Bridge& br = the();
                return br.next < br.listing.size() ? br.listing[br.next++] : std::string();
            });
            b.classMethod("GetLastException", [](const ClassInfo&, Args&) { return the().exception; });
            return ci;
        }();
        return *info;
    }
};

class FtpsClientScripted : public ::testing::Test {
protected:
    FtpsClientScripted() {
        br = Bridge();
        br.host = Value("ftps://serwer.pl");
        br.user = Value("jan");
        br.password = Value("sekret");
        test::TraceLog::lines().clear();
    }
    Value client() { return send(callFunction("FtpsClient"), "new", "ftps://jan:sekret@serwer.pl", "", ""); }
    bool isError(const Value& c) { return send(c, "isError").toLogical(); }

    Bridge& br = Bridge::the();
    ScopedClass bridge{Bridge::cls()};
    ScopedClass trace{test::TraceLog::recorder()};
};

TEST_F(FtpsClientScripted, FailedStartAnswersFailureWithoutCallsOrTraces) {
    br.startOk = false;
    const Value c = client();
    EXPECT_TRUE(isError(c));
    for (const char* op : {"download", "upload", "rename"}) EXPECT_EQ(send(c, op, "a", "b"), Value(false)) << op;
    for (const char* op : {"deleteFile", "removeDirectory", "createDirectory"}) EXPECT_EQ(send(c, op, "a"), Value(false)) << op;
    const Value list = send(c, "list", "/x");
    ASSERT_TRUE(list.isArray());
    EXPECT_TRUE(list.asArray()->empty());
    EXPECT_EQ(br.calls, std::vector<std::string>{"FtpClientInitialize"});
    EXPECT_TRUE(test::TraceLog::lines().empty());
}

TEST_F(FtpsClientScripted, ErrorTextFollowsTransfersButNotGoodListings) {
    const Value c = client();
    EXPECT_FALSE(isError(c));
    br.answers = {false};
    br.exception = "Nieprawidłowa ścieżka /b"_cp;
    EXPECT_EQ(send(c, "upload", "a", "b"), Value(false));
    EXPECT_TRUE(isError(c));
    br.listing = {"x.txt", "y.txt"};
    const Value list = send(c, "list", "/x");
    ASSERT_EQ(list.asArray()->size(), 2u);
    EXPECT_EQ(list.asArray()->get(2), Value("y.txt"));
    EXPECT_TRUE(isError(c));  // a good listing leaves the earlier error
    br.exception = "";
    EXPECT_EQ(send(c, "download", "a", "b"), Value(true));
    EXPECT_FALSE(isError(c));
    br.answers = {false};
    EXPECT_TRUE(send(c, "list", "/y").asArray()->empty());
    EXPECT_TRUE(isError(c));  // a failed listing with no text is "Błąd"
    EXPECT_EQ(br.calls.back(), "FtpClientList /y");
    EXPECT_EQ(br.calls[1], "FtpClientUpload a b");
}

TEST_F(FtpsClientScripted, TracesNameTheCallAndNeverTheCredentials) {
    const Value c = client();
    send(c, "upload", "a", "b");
    br.listing = {"x.txt"};
    send(c, "list", "/x");
    send(c, "rename", "/s", "t");
    const auto& lines = test::TraceLog::lines();
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], "+FtpClient:upload(\"a\", \"b\")");
    EXPECT_EQ(lines[1], "-FtpClient:upload(...) -> .T.");
    EXPECT_EQ(lines[2], "+FtpClient:list(\"/x\")");
    EXPECT_TRUE(lines[3].starts_with("-FtpClient:list(...) -> {")) << lines[3];
    EXPECT_NE(lines[3].find("x.txt"), std::string::npos) << lines[3];
    EXPECT_EQ(lines[4], "+FtpClient:rename(\"/s\", \"t\")");
    for (const auto& l : lines) {
        EXPECT_EQ(l.find("jan"), std::string::npos) << l;
        EXPECT_EQ(l.find("sekret"), std::string::npos) << l;
    }
}

TEST_F(FtpsClientScripted, ConnectionStringFromTheValuesInUse) {
    struct Case {
        const char* host;
        const char* user;
        const char* password;
        const char* expected;
    };
    for (const Case& k : {Case{"ftps://host", "u", "p", "ftps://u:p@host"}, Case{"ftps://host", "u", "", "ftps://u@host"},
                          Case{"ftps://host", "", "p", "ftps://host"}, Case{"ftp://host:21", "u", "p", "ftp://u:p@host:21"},
                          Case{"host", "u", "p", "u:p@host"}}) {
        br.host = Value(k.host);
        br.user = Value(k.user);
        br.password = Value(k.password);
        EXPECT_EQ(send(client(), "connectionString"), Value(k.expected)) << k.expected;
    }
}

// The real bridge and library against pyftpdlib with TLS on control and data.
class FtpsClientServer : public ::testing::Test {
protected:
    void SetUp() override {
        saved = NetSettings::get();
        NetSettings s = saved;
        s.caFile = certs.ca.string();
        s.timeoutSeconds = 20;
        NetSettings::set(s);
        ASSERT_GT(server.port(), 0) << "the FTPS test server did not start";
    }
    void TearDown() override { NetSettings::set(saved); }
    Value client() {
        return send(callFunction("FtpsClient"), "new", "ftps://127.0.0.1:" + std::to_string(server.port()), "jan", "haslo");
    }

    test::AuxProgramFolder program;
    test::ScriptedMessages messages;
    test::TempFolder folder{"kad_ftpsclient"};
    fs::path dir = folder.path();
    fs::path root = dir / "root";
    test::TestCertificates certs{dir};
    test::PythonServer server{test::testScript("core/ftps_server.py"),
                              {(fs::create_directories(dir / "root"), root.string()), certs.serverCert.string(),
                               certs.serverKey.string(), "jan", "haslo"}};
    NetSettings saved;
};

TEST_F(FtpsClientServer, FilesAndFoldersRoundTrip) {
    const Value c = client();
    ASSERT_FALSE(send(c, "isError").toLogical());
    std::ofstream(dir / "a.txt", std::ios::binary) << "zawartość pliku";
    EXPECT_EQ(send(c, "createDirectory", "/kat"), Value(true));
    EXPECT_EQ(send(c, "upload", "/kat/a.txt", fromOsPath(dir / "a.txt")), Value(true));
    const Value list = send(c, "list", "/kat");
    ASSERT_EQ(list.asArray()->size(), 1u);
    EXPECT_EQ(list.asArray()->get(1), Value("a.txt"));
    EXPECT_EQ(send(c, "rename", "/kat/a.txt", "b.txt"), Value(true));
    EXPECT_EQ(send(c, "download", "/kat/b.txt", fromOsPath(dir / "back.txt")), Value(true));
    std::ifstream in(dir / "back.txt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "zawartość pliku");
    EXPECT_EQ(send(c, "deleteFile", "/kat/b.txt"), Value(true));
    EXPECT_EQ(send(c, "removeDirectory", "/kat"), Value(true));
    EXPECT_FALSE(fs::exists(root / "kat"));
    EXPECT_FALSE(send(c, "isError").toLogical());
    EXPECT_TRUE(messages.shown.empty());
}

// The download's partial file is made new: a link planted under its name
// (or under the target's) is replaced, and the file it points at stays.
TEST_F(FtpsClientServer, ADownloadNeverWritesThroughALinkPlantedBesideIt) {
    const Value c = client();
    ASSERT_FALSE(send(c, "isError").toLogical());
    std::ofstream(dir / "a.txt", std::ios::binary) << "z serwera";
    std::ofstream(dir / "cudzy.txt", std::ios::binary) << "cenne";
    ASSERT_EQ(send(c, "upload", "/a.txt", fromOsPath(dir / "a.txt")), Value(true));
    fs::create_symlink(dir / "cudzy.txt", dir / "pobrany.txt.part");
    EXPECT_EQ(send(c, "download", "/a.txt", fromOsPath(dir / "pobrany.txt")), Value(true));
    fs::create_symlink(dir / "cudzy.txt", dir / "drugi.txt");
    EXPECT_EQ(send(c, "download", "/a.txt", fromOsPath(dir / "drugi.txt")), Value(true));
    for (const char* name : {"pobrany.txt", "drugi.txt"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(fs::is_symlink(dir / name));
        std::ifstream in(dir / name, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "z serwera");
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "pobrany.txt.part")));
    std::ifstream in(dir / "cudzy.txt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "cenne");
}

TEST_F(FtpsClientServer, CertificateNotSignedByTheTestCaFailsTheStart) {
    NetSettings s = NetSettings::get();
    s.caFile = certs.otherCa.string();
    NetSettings::set(s);
    const Value c = client();
    EXPECT_TRUE(send(c, "isError").toLogical());
    EXPECT_EQ(send(c, "createDirectory", "/kat"), Value(false));
    EXPECT_FALSE(fs::exists(root / "kat"));
    EXPECT_EQ(messages.shown.size(), 1u);
}

}  // namespace
}  // namespace kad
