// Our Quorvane.dll, loaded by the bridge from a program folder of the test's
// own, doing the real work: schema validation with libxml2, FTPS against a
// pyftpdlib server with a test CA, HTTP POST, the TCP client and raw printing
// against listeners on 127.0.0.1.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/Quorvane.h"
#include "core/QuorvaneOperations.h"
#include "outside/auxlib/AuxLibSettings.h"
#include "platform/net/NetSettings.h"
#include "platform/os/Files.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"
#include "tests/core/AuxLibFixture.h"
#include "tests/core/TestServers.h"
#include "tests/sibling/ScriptedMessages.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestFiles.h"

namespace kad {
namespace {

using Q = QuorvaneOperations;
namespace fs = std::filesystem;

void spit(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

class QuorvaneLibraryTest : public ::testing::Test {
protected:
    ~QuorvaneLibraryTest() override {
        if (!HasFailure()) return;
        for (const auto& m : messages.shown) std::cerr << "shown: " << convert(m.text, CodePage::Cp852, CodePage::Utf8) << "\n";
    }
    std::string file(const std::string& name, const std::string& content) {
        spit(folder.root() / name, content);
        return folder.path(name);
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> t;
        for (const auto& m : messages.shown) t.push_back(m.text);
        return t;
    }
    std::vector<std::string> validationMessages() {
        std::vector<std::string> out;
        for (Value v; !(v = Q::GetNextXmlValidationError()).isNil();) out.push_back(v.asText());
        return out;
    }

    test::AuxProgramFolder folder;
    test::ScriptedMessages messages;
};

constexpr const char* kSchema = R"(<?xml version="1.0"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="faktura"><xs:complexType><xs:sequence>
    <xs:element name="kwota" type="xs:decimal"/>
  </xs:sequence></xs:complexType></xs:element>
</xs:schema>)";

TEST_F(QuorvaneLibraryTest, SchemaValidationGivesTheVerdictAndItsMessages) {
    const std::string xsd = file("f.xsd", kSchema);
    EXPECT_TRUE(Q::XmlValidate(Value(file("ok.xml", "<faktura><kwota>12.50</kwota></faktura>")), Value(xsd)));
    EXPECT_TRUE(validationMessages().empty());

    EXPECT_FALSE(Q::XmlValidate(Value(file("bad.xml", "<faktura><kwota>abc</kwota></faktura>")), Value(xsd)));
    const auto bad = validationMessages();
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_NE(bad[0].find("kwota"), std::string::npos) << bad[0];

    EXPECT_FALSE(Q::XmlValidate(Value(file("broken.xml", "<faktura><kwota>1</faktura>")), Value(xsd)));
    EXPECT_FALSE(validationMessages().empty());  // a document that cannot be read is not valid
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(QuorvaneLibraryTest, ValidationThatCannotRunIsNeverValid) {
    const std::string xml = file("ok.xml", "<faktura><kwota>1</kwota></faktura>");
    EXPECT_FALSE(Q::XmlValidate(Value(xml), Value(folder.path("brak.xsd"))));
    // A schema that includes a schema over the network is not fetched: it is unusable.
    const std::string remote = file("remote.xsd", R"(<?xml version="1.0"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:include schemaLocation="http://127.0.0.1:9/inne.xsd"/>
</xs:schema>)");
    EXPECT_FALSE(Q::XmlValidate(Value(xml), Value(remote)));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_NE(messages.shown[0].text.find("Nieprawidłowa ścieżka"_cp), std::string::npos);
    EXPECT_NE(messages.shown[1].text.find("Nieprawidłowe dane"_cp), std::string::npos);
}

TEST_F(QuorvaneLibraryTest, HttpPostDeliversTheBodyAndKeepsTheResponse) {
    std::string request;
    test::Listener server([&](int fd) {
        request = test::Listener::readUntil(fd, "\r\n\r\n");
        const auto at = request.find("Content-Length: ");
        const std::size_t length = at == std::string::npos ? 0 : std::stoul(request.substr(at + 16));
        while (request.size() - (request.find("\r\n\r\n") + 4) < length) {
            const std::string more = test::Listener::readUntil(fd, std::string(1, '\0'));
            if (more.empty()) break;
            request += more;
        }
        test::Listener::write(fd, "HTTP/1.1 201 Created\r\nContent-Length: 7\r\nConnection: close\r\n\r\nodebrano");
    });
    const std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/api?klucz=tajny";
    ASSERT_TRUE(Q::HttpPost(Value(url), Value("text/plain"), Value("X-Test: 1"), Value("Żółć"_cp)));
    EXPECT_EQ(Q::GetHttpResponseStatusCode(), 201);
    EXPECT_EQ(Q::GetHttpResponseContent(), "odebran");
    EXPECT_NE(request.find("X-Test: 1"), std::string::npos);
    EXPECT_EQ(request.substr(request.size() - 4), "\xAF\xF3\xB3\xE6");  // Żółć in Windows-1250
    EXPECT_EQ(Quorvane::GetLastException(), "");
}

TEST_F(QuorvaneLibraryTest, TcpEchoAndRawPrinting) {
    test::Listener echo([](int fd) {
        test::Listener::write(fd, test::Listener::readUntil(fd, "\n"));
        test::Listener::readAll(fd);
    });
    ASSERT_TRUE(Q::TcpClientConnect(Value("127.0.0.1"), Value(echo.port())));
    ASSERT_TRUE(Q::TcpClientSend(Value("ping\n")));
    const std::string got = Q::TcpClientReceive(Value(5)).toText();
    ASSERT_EQ(got.size(), 4096u);
    EXPECT_EQ(got.substr(0, 6), std::string("ping\n\0", 6));
    EXPECT_TRUE(Q::TcpClientDisconnect());
    EXPECT_TRUE(Q::TcpClientDisconnect());  // not connected: code 2 counts as done

    std::vector<std::string> printed;
    test::Listener printer([&](int fd) { printed.push_back(test::Listener::readAll(fd)); });
    const std::string address = "127.0.0.1:" + std::to_string(printer.port());
    EXPECT_TRUE(Q::ZplPrint(Value(address), Value("^XA^FDŻółć^FS^XZ"_cp)));
    EXPECT_TRUE(Q::EscPosPrint(Value("tcp://" + address), Value("\x1B@kasa")));
    EXPECT_TRUE(messages.shown.empty());
    for (int i = 0; i < 100 && printed.size() < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(printed, (std::vector<std::string>{"^XA^FDZolc^FS^XZ", "\x1B@kasa"}));
}

TEST_F(QuorvaneLibraryTest, UnreachablePrinterIsAnExceptionWithItsText) {
    int port = 0;
    { test::Listener gone([](int) {}); port = gone.port(); }
    EXPECT_FALSE(Q::ZplPrint(Value("127.0.0.1:" + std::to_string(port)), Value("^XA^XZ")));
    ASSERT_EQ(messages.shown.size(), 1u);
    // The printer is named in the text.
    const std::string printer = "127.0.0.1:" + std::to_string(port);
    EXPECT_NE(messages.shown[0].text.find("\"ZplPrint\":Nieobsługiwany wyjątekprinter \""_cp + printer + "\": cannot connect"),
              std::string::npos)
        << messages.shown[0].text;
}

TEST_F(QuorvaneLibraryTest, ExceptionTextsCarryNoCredentialsOrQueries) {
    int port = 0;
    { test::Listener gone([](int) {}); port = gone.port(); }
    EXPECT_FALSE(Q::HttpPost(Value("http://jan:tajne@127.0.0.1:" + std::to_string(port) + "/a?klucz=sekret"), Value(""),
                             Value(""), Value("")));
    ASSERT_EQ(messages.shown.size(), 1u);
    const std::string shown = messages.shown[0].text;
    EXPECT_NE(shown.find("127.0.0.1"), std::string::npos) << shown;
    for (const char* secret : {"tajne", "sekret", "klucz"}) EXPECT_EQ(shown.find(secret), std::string::npos) << shown;
    // A password holding "/" or "@" is scrubbed whole.
    for (const char* password : {"ta/jne", "ta@jne", "t/a@j/ne"}) {
        messages.shown.clear();
        EXPECT_FALSE(Q::HttpPost(Value(std::string("http://jan:") + password + "@127.0.0.1:" + std::to_string(port) + "/a"),
                                 Value(""), Value(""), Value("")));
        ASSERT_EQ(messages.shown.size(), 1u) << password;
        for (const char* part : {"jne", "jan:"})
            EXPECT_EQ(messages.shown[0].text.find(part), std::string::npos) << messages.shown[0].text;
    }
}

class QuorvaneFtpsTest : public QuorvaneLibraryTest {
protected:
    void SetUp() override {
        fs::create_directories(ftpRoot);
        saved = NetSettings::get();
        NetSettings s = saved;
        s.caFile = certs.ca.string();
        s.timeoutSeconds = 20;
        NetSettings::set(s);
        ASSERT_GT(server.port(), 0) << "the FTPS test server did not start";
    }
    void TearDown() override {
        NetSettings::set(saved);
        AuxLibSettings::set(AuxLibSettings{});
    }
    bool login(const std::string& scheme = "ftps", const std::string& pw = "haslo") {
        Value c(scheme + "://127.0.0.1:" + std::to_string(server.port())), u("jan"), p(pw);
        return Q::FtpClientInitialize(c, u, p);
    }
    std::vector<std::string> listing(const std::string& path) {
        std::vector<std::string> items;
        if (!Q::FtpClientList(Value(path))) return {"<failed>"};
        for (Value v; !(v = Q::GetNextFtpClientListItem()).isNil();) items.push_back(v.asText());
        std::sort(items.begin(), items.end());
        return items;
    }

    test::TempFolder folder{"kad_ftps"};
    fs::path dir = folder.path();
    fs::path ftpRoot = dir / "root";
    test::TestCertificates certs{dir};
    test::PythonServer server{fs::path(KADMORIA_TESTS_DIR) / "core" / "ftps_server.py",
                              {(fs::create_directories(dir / "root"), (dir / "root").string()), certs.serverCert.string(),
                               certs.serverKey.string(), "jan", "haslo"}};
    NetSettings saved;
};

TEST_F(QuorvaneFtpsTest, ParseGivesServerUserAndPassword) {
    Value c("ftps://jan:haslo@127.0.0.1:" + std::to_string(server.port()) + "/"), u, p;
    ASSERT_TRUE(Q::FtpClientConnectionStringParse(c, u, p));
    EXPECT_EQ(c, Value("ftps://127.0.0.1:" + std::to_string(server.port())));
    EXPECT_EQ(u, Value("jan"));
    EXPECT_EQ(p, Value("haslo"));
}

TEST_F(QuorvaneFtpsTest, FilesAndFoldersRoundTripByteExact) {
    ASSERT_TRUE(login());
    EXPECT_EQ(Quorvane::GetLastException(), "");
    std::string bytes(70000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    spit(dir / "local.bin", bytes);
    ASSERT_TRUE(Q::FtpClientCreateDirectory(Value("/kat")));
    ASSERT_TRUE(Q::FtpClientUpload(Value("/kat/a.bin"), Value(fromOsPath(dir / "local.bin"))));
    EXPECT_EQ(testfiles::readOs(ftpRoot / "kat" / "a.bin"), bytes);
    EXPECT_EQ(listing("/kat"), (std::vector<std::string>{"a.bin"}));
    ASSERT_TRUE(Q::FtpClientRename(Value("/kat/a.bin"), Value("b.bin")));
    ASSERT_TRUE(Q::FtpClientDownload(Value("/kat/b.bin"), Value(fromOsPath(dir / "back.bin"))));
    EXPECT_EQ(testfiles::readOs(dir / "back.bin"), bytes);
    ASSERT_TRUE(Q::FtpClientDeleteFile(Value("/kat/b.bin")));
    ASSERT_TRUE(Q::FtpClientRemoveDirectory(Value("/kat")));
    EXPECT_FALSE(fs::exists(ftpRoot / "kat"));
    EXPECT_TRUE(messages.shown.empty());

    EXPECT_FALSE(Q::FtpClientDeleteFile(Value("/brak.txt")));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "Nieprawidłowa ścieżka "_cp + "ftps://127.0.0.1:" + std::to_string(server.port()) + "/brak.txt");
}

TEST_F(QuorvaneFtpsTest, WrongPasswordUntrustedCertificateAndPlainFtpFail) {
    EXPECT_FALSE(login("ftps", "zle"));
    ASSERT_EQ(messages.shown.size(), 1u);
    // Initialisation handles only code 3: a refused login (4) is its failure message.
    EXPECT_EQ(messages.shown[0].text,
              "Wystąpił nieoczekiwany błąd w trakcie wykonywania funkcji \"FtpClientInitialize\":Nie zalogowany"_cp);
    EXPECT_EQ(Quorvane::GetLastException().find("zle"), std::string::npos);

    NetSettings s = NetSettings::get();
    s.caFile = certs.otherCa.string();
    NetSettings::set(s);
    EXPECT_FALSE(login());
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_NE(messages.shown[1].text.find("\"FtpClientInitialize\":Nieobsługiwany wyjątek"_cp), std::string::npos);

    EXPECT_FALSE(login("ftp"));  // refused before any connection
    EXPECT_EQ(messages.shown.back().text, "Nieprawidłowe dane dla połączenia FTP"_cp);
    AuxLibSettings allow;
    allow.allowPlainFtp = true;
    AuxLibSettings::set(allow);
    EXPECT_FALSE(login("ftp"));  // allowed now, but this server demands TLS: it refuses the login
    EXPECT_EQ(messages.shown.size(), 4u);
}

}  // namespace
}  // namespace kad
