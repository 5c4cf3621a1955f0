// SENDEMAIL against a loopback SMTP sink (with and without STARTTLS offered)
// and GETURL against a loopback HTTP server, with the wait window of each
// recorded: shown while the call blocks, gone when it returns.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <mutex>

#include "platform/net/NetSettings.h"
#include "platform/runtime/Base64.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/text/Literal.h"
#include "platform/text/WinPath.h"
#include "tests/net/LoopbackServer.h"
#include "tests/support/LaterClasses.h"
#include "tests/support/TempFolder.h"

namespace kad {
namespace {

// OknoOczekiwania: counts the windows open and keeps their texts.
class WaitWindow : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<WaitWindow>("OknoOczekiwania", [](ClassBuilder<WaitWindow>& c) {
            c.method("init", [](WaitWindow& w, Args& a) {
                std::lock_guard lk(lock());
                texts().push_back(arg(a, 0).toText());
                icons().push_back(arg(a, 2).toNumber(-1));
                ++open();
                return Value(w.self());
            });
            c.method("destroy", [](WaitWindow&, Args&) { --open(); });
        });
    }
    KAD_LATER_VIEW(WaitWindow)
    static std::atomic<int>& open() {
        static std::atomic<int> n{0};
        return n;
    }
    static std::mutex& lock() {
        static std::mutex m;
        return m;
    }
    static std::vector<std::string>& texts() {
        static std::vector<std::string> t;
        return t;
    }
    static std::vector<double>& icons() {
        static std::vector<double> t;
        return t;
    }
    static void reset() {
        std::lock_guard lk(lock());
        texts().clear();
        icons().clear();
        open().store(0);
    }
};

struct Sink {
    std::mutex lock;
    std::vector<std::string> commands;
    std::vector<std::string> messages;
    int openWindowsSeen = -1;
    bool offerStartTls = false;
};

void smtp(test::Connection& c, Sink& r) {
    {
        std::lock_guard lk(r.lock);
        r.openWindowsSeen = WaitWindow::open();
    }
    c.write("220 localhost ESMTP\r\n");
    for (int i = 0; i < 100; ++i) {
        const std::string line = c.line();
        if (line.empty()) return;
        const std::string verb = line.substr(0, 4);
        {
            std::lock_guard lk(r.lock);
            r.commands.push_back(line.substr(0, line.size() - 2));
        }
        if (verb == "EHLO" || verb == "HELO") {
            c.write(r.offerStartTls ? "250-localhost\r\n250-STARTTLS\r\n250 8BITMIME\r\n" : "250-localhost\r\n250 8BITMIME\r\n");
        } else if (verb == "STAR") {
            c.write("220 Ready to start TLS\r\n");
            return;  // this sink speaks no TLS: the handshake fails, and nothing may follow in clear
        } else if (verb == "DATA") {
            c.write("354 go on\r\n");
            std::string data;
            for (std::string l = c.line(); !l.empty() && l != ".\r\n"; l = c.line()) data += l;
            {
                std::lock_guard lk(r.lock);
                r.messages.push_back(data);
            }
            c.write("250 queued\r\n");
        } else if (verb == "QUIT") {
            c.write("221 bye\r\n");
            return;
        } else {
            c.write("250 ok\r\n");
        }
    }
}

class DirectMail : public ::testing::Test {
protected:
    DirectMail() {
        WaitWindow::reset();
        std::filesystem::create_directories(folder / "Ustawienia");
        saved = Publics::get("KatalogKadmoria");
        Publics::set("KatalogKadmoria", Value(fromOsPath(folder.path()) + "\\"));
        server("127.0.0.1:" + std::to_string(sink_.port()));
    }
    ~DirectMail() override { Publics::set("KatalogKadmoria", saved); }
    void server(const std::string& s) {
        std::ofstream(folder / "Ustawienia" / "Ustawienia.ini") << "[SENDEMAIL]\r\nSerwer=" << s << "\r\n";
    }
    bool sendEmail(const std::string& from, const std::string& to, const std::string& subject, const std::string& body) {
        return callFunction("SENDEMAIL", from, to, subject, body).toLogical();
    }

    ScopedClass wait{WaitWindow::later()};
    test::TempFolder folder{"kad_sendemail"};
    Value saved;
    Sink sink;
    test::LoopbackServer sink_{[this](test::Connection& c) { smtp(c, sink); }};
};

TEST_F(DirectMail, LongPolishSubjectIsOneEncodedWordAndTheBodyIsWindows1250) {
    std::string subject;
    for (int i = 0; i < 40; ++i) subject += "ąęłóż"_cp;
    const std::string body = "Zażółć gęślą jaźń\r\nDruga linia"_cp;
    EXPECT_TRUE(sendEmail("biuro@firma.pl", "klient@example.pl", subject, body));
    EXPECT_EQ(WaitWindow::open(), 0);
    EXPECT_EQ(WaitWindow::texts(), std::vector<std::string>{"Trwa wysyłanie poczty."_cp});
    EXPECT_EQ(WaitWindow::icons(), std::vector<double>{34});
    std::lock_guard lk(sink.lock);
    EXPECT_EQ(sink.openWindowsSeen, 1);
    ASSERT_EQ(sink.messages.size(), 1u);
    const std::string& m = sink.messages[0];
    // "ąęłóż" forty times in Windows-1250 (B9 EA B3 F3 BF), in Base64.
    std::string encoded;
    for (int i = 0; i < 13; ++i) encoded += "ueqz87+56rPzv7nqs/O/";
    const std::string word = "=?Windows-1250?B?" + encoded + "ueqz878=?=";
    EXPECT_EQ(word.find_first_of("\r\n"), std::string::npos);
    EXPECT_NE(m.find("\r\nSubject: " + word + "\r\n"), std::string::npos) << m;
    EXPECT_NE(m.find("Content-Type: text/plain; charset=Windows-1250\r\n"), std::string::npos);
    EXPECT_NE(m.find("Za\xbf\xf3\xb3\xe6 g\xea\x9cl\xb9 ja\x9f\xf1\r\nDruga linia"), std::string::npos)
        << "the body in Windows-1250";
    for (const auto& cmd : sink.commands) EXPECT_FALSE(cmd.starts_with("AUTH")) << cmd;
}

TEST_F(DirectMail, ServerOfferingStartTlsGetsNoMessageWithoutTls) {
    sink.offerStartTls = true;
    EXPECT_FALSE(sendEmail("biuro@firma.pl", "klient@example.pl", "Temat", "Tresc"));
    std::lock_guard lk(sink.lock);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(sink.commands.size(), 2u);  // EHLO, STARTTLS
    EXPECT_EQ(WaitWindow::open(), 0);
}

TEST_F(DirectMail, BadAddressesUnreachableOrMissingServerGiveFalse) {
    for (const char* to : {"klient@example.pl\r\nBcc: inny@example.pl", "a@example.pl, b@example.pl", "a@example.pl\n"})
        EXPECT_FALSE(sendEmail("biuro@firma.pl", to, "Temat", "Tresc")) << to;
    EXPECT_FALSE(sendEmail("biuro@firma.pl\r\nX: y", "klient@example.pl", "Temat", "Tresc"));
    {
        std::lock_guard lk(sink.lock);
        EXPECT_EQ(sink.openWindowsSeen, -1);  // never connected
    }
    // A port nobody listens on: the listener of a closed server.
    int closedPort = 0;
    {
        test::LoopbackServer gone{[](test::Connection&) {}, 0};
        closedPort = gone.port();
    }
    server("127.0.0.1:" + std::to_string(closedPort));
    EXPECT_FALSE(sendEmail("biuro@firma.pl", "klient@example.pl", "Temat", "Tresc"));
    server("");
    EXPECT_FALSE(sendEmail("biuro@firma.pl", "klient@example.pl", "Temat", "Tresc"));
    EXPECT_EQ(WaitWindow::open(), 0);
    EXPECT_EQ(WaitWindow::texts().size(), 6u);
}

class UrlDownload : public ::testing::Test {
protected:
    UrlDownload() { WaitWindow::reset(); }
    ~UrlDownload() override { NetSettings::set({}); }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(server.port()) + path; }

    ScopedClass wait{WaitWindow::later()};
    std::atomic<int> openDuringFetch{-1};
    test::LoopbackServer server{[this](test::Connection& c) {
                                    openDuringFetch = WaitWindow::open().load();
                                    const std::string request = c.line();
                                    while (c.line().size() > 2) {}
                                    const auto sp = request.find(' ');
                                    const std::string path = request.substr(sp + 1, request.find(' ', sp + 1) - sp - 1);
                                    auto reply = [&](const std::string& status, const std::string& headers,
                                                     const std::string& body) {
                                        c.write("HTTP/1.1 " + status + "\r\nContent-Length: " +
                                                std::to_string(body.size()) + "\r\nConnection: close\r\n" + headers +
                                                "\r\n" + body);
                                    };
                                    if (path == "/kurs") return reply("200 OK", "", "EUR 4,31");
                                    if (path == "/loop") return reply("302 Found", "Location: /loop\r\n", "");
                                    reply("404 Not Found", "", "brak");
                                },
                                16};
};

TEST_F(UrlDownload, PageBodyWithTheWaitWindowUnlessQuiet) {
    EXPECT_EQ(callFunction("GETURL", url("/kurs")), Value("EUR 4,31"));
    EXPECT_EQ(openDuringFetch, 1);
    EXPECT_EQ(WaitWindow::open(), 0);
    EXPECT_EQ(WaitWindow::texts(), std::vector<std::string>{"Trwa pobieranie informacji z witryny Internetowej."});
    EXPECT_EQ(callFunction("GETURL", url("/kurs"), true), Value("EUR 4,31"));
    EXPECT_EQ(openDuringFetch, 0);
    EXPECT_EQ(WaitWindow::texts().size(), 1u);
}

TEST_F(UrlDownload, FailuresAreNil) {
    int closedPort = 0;
    {
        test::LoopbackServer gone{[](test::Connection&) {}, 0};
        closedPort = gone.port();
    }
    for (const std::string& u : {url("/brak"), url("/loop"), std::string("file:///etc/passwd"),
                                 "http://127.0.0.1:" + std::to_string(closedPort) + "/"})
        EXPECT_TRUE(callFunction("GETURL", u, true).isNil()) << u;
    EXPECT_TRUE(callFunction("GETURL", url("/brak")).isNil());
    EXPECT_EQ(WaitWindow::open(), 0);
}

}  // namespace
}  // namespace kad
