// The mail tool Dorvelin.exe itself, run by Mail:Wyslij against a loopback
// SMTP sink: it unscrambles every password form the library writes, sends the
// body with CR LF line ends, and reports a refusal with the server's text.
#include <gtest/gtest.h>

#include <fstream>
#include <mutex>

#include "integration/Mail.h"
#include "integration/SendMail.h"
#include "integration/SendMailRezultatWysylki.h"
#include "integration/SendMailUstawienia.h"
#include "platform/runtime/Base64.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/text/Literal.h"
#include "tests/net/LoopbackServer.h"
#include "tests/sibling/ScriptedMessages.h"
#include "tests/support/ProgramFolder.h"

namespace kad {
namespace {

using R = SendMailRezultatWysylki;

// Plays the mail server for the real tool and compares what arrived with what the library was
// asked to send. The smtp function answers each session and files credentials, recipients and
// bodies in one shared record, while the test waits in the sending call. Both sides reach those
// lists under the record's lock. A test scrambles a password into the account, sends, and only
// then reads the record.
struct Sink {
    std::mutex lock;
    std::vector<std::string> auths;  // decoded AUTH PLAIN: "\0login\0password"
    std::vector<std::string> rcpts;
    std::vector<std::string> messages;
    bool refuseRecipients = false;
};

// Serves one session, up to 100 commands. Lines keep their CR LF, so even a blank one has two
// characters and an empty string means there is nothing more to read. Commands are matched by
// their first characters, in capitals.
void smtp(test::Connection& c, Sink& r) {
    c.write("220 localhost ESMTP\r\n");
    for (int i = 0; i < 100; ++i) {
        const std::string line = c.line();
        if (line.empty()) return;
        const std::string verb = line.substr(0, 4);
        // Taken after the line has arrived, so waiting for the next command does not block a test
        // reading the record.
        std::lock_guard lk(r.lock);
        if (verb == "EHLO" || verb == "HELO") {
            // PLAIN is the only login method offered, because its answer decodes straight to the
            // password under test.
            c.write("250-localhost\r\n250-AUTH PLAIN\r\n250 8BITMIME\r\n");
        } else if (line.starts_with("AUTH PLAIN ")) {
            // 13 is the 11 characters of the prefix plus CR LF. Login jan with password a is six
            // bytes, or 8 in Base64: the line is 21 long and 21 - 13 = 8.
            r.auths.push_back(FromBase64(line.substr(11, line.size() - 13)));
            c.write("235 ok\r\n");
        } else if (line.starts_with("AUTH PLAIN")) {
            // Reached when the client names the method without credentials; the empty challenge
            // asks for them on the next line.
            c.write("334 \r\n");
            const std::string answer = c.line();
            r.auths.push_back(FromBase64(answer.substr(0, answer.size() - 2)));
            c.write("235 ok\r\n");
        } else if (verb == "RCPT") {
            r.rcpts.push_back(line.substr(0, line.size() - 2));
            c.write(r.refuseRecipients ? "550 Skrzynka <klient> nie istnieje\r\n" : "250 ok\r\n");
        } else if (verb == "DATA") {
            c.write("354 go on\r\n");
            std::string data;
            // The body ends at a line holding a lone dot, which is not kept. The empty string also
            // ends the loop, so a dropped connection cannot hang it.
            for (std::string l = c.line(); !l.empty() && l != ".\r\n"; l = c.line()) data += l;
            r.messages.push_back(data);
            c.write("250 queued\r\n");
        } else if (verb == "QUIT") {
            c.write("221 bye\r\n");
            return;
        } else {
            c.write("250 ok\r\n");
        }
    }
}

class Dorvelin : public ::testing::Test {
protected:
    Dorvelin() {
        account = std::make_shared<SendMailUstawienia>();
        account->init();
        account->cAdresSerwera = "127.0.0.1";
        account->nPortSerwera = sink_.port();
        account->cLogin = "jan";
        account->lKorzystajZTlsSsl = false;  // the sink speaks no TLS
        account->lWysylajKopieDoSiebie = false;
        account->cAdresEMail = "biuro@firma.pl";
        account->nTimeout = 20;
        Publics::set("NazwaProgramu", Value("Kadmoria"));
    }
    ~Dorvelin() override { Publics::release("NazwaProgramu"); }

    test::ProgramFolder folder{"Biblioteki/Narzedzia/v4.0/Dorvelin.exe"};
    test::ScriptedMessages messages;
    std::shared_ptr<SendMailUstawienia> account;
    // Declared before the server, so it is built first and destroyed last; the server's handler
    // refers to it throughout.
    Sink sink;
    test::LoopbackServer sink_{[this](test::Connection& c) { smtp(c, sink); }, 32};
};

TEST_F(Dorvelin, UnscramblesEveryPasswordTheLibraryStores) {
    // Covers lengths 1 to 5 and 7, and a password with a letter outside ASCII. The same account is
    // reused, so each pass must replace the previous password.
    for (const std::string& pw : {std::string("a"), std::string("ab"), std::string("abc"), std::string("abcd"),
                                  std::string("abcde"), std::string("abcdefg"), "hasło"_cp}) {
        account->ZakodujHaslo(pw);
        auto mail = std::make_shared<Mail>();
        mail->init();
        mail->cTemat = "T";
        mail->cAdresDo = "klient@example.pl";
        std::string message;
        ASSERT_EQ(mail->Wyslij(message, Value(account)), R::Wyslany) << message;
        // Held only to the end of the pass. Kept longer, it would block the sink while the next
        // send waits for its answers.
        std::lock_guard lk(sink.lock);
        ASSERT_FALSE(sink.auths.empty());
        // The length 5 is given because the text starts with a zero byte; without it the string
        // would be empty.
        EXPECT_EQ(sink.auths.back(), std::string("\0jan\0", 5) + pw);
    }
}

TEST_F(Dorvelin, ReadsTheSameScramblerSettingAsTheLibrary) {
    // The temporary stream closes at the end of this statement, so the settings are complete on
    // disk before the password is scrambled.
    std::ofstream(folder.root() / "Biblioteki" / "Narzedzia" / "v4.0" / "Dorvelin.ini")
        << "[Szyfrowanie]\r\nSol1=3\r\nSol2=60\r\nSol3=17\r\nKursor=0\r\nPoprzedni=2\r\nDodatek=29\r\nModul=47\r\n";
    account->ZakodujHaslo("inne haslo");
    auto mail = std::make_shared<Mail>();
    mail->init();
    mail->cTemat = "T";
    mail->cAdresDo = "klient@example.pl";
    std::string message;
    ASSERT_EQ(mail->Wyslij(message, Value(account)), R::Wyslany) << message;
    std::lock_guard lk(sink.lock);
    ASSERT_EQ(sink.auths.size(), 1u);
    EXPECT_EQ(sink.auths[0], std::string("\0jan\0", 5) + "inne haslo");
}

TEST_F(Dorvelin, TestMessageArrivesWithCrLfBetweenParagraphs) {
    account->ZakodujHaslo("tajne");
    send(ClassObject("SendMail"), "wyslijMailTestowy", Value(account));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Wiadomość testowa wysłana prawidłowo.\r\rSprawdź swoją skrzynkę odbiorczą."_cp);
    std::lock_guard lk(sink.lock);
    ASSERT_EQ(sink.messages.size(), 1u);
    const std::string& m = sink.messages[0];
    // The first blank line ends the headers; skipping its 4 characters leaves the Base64 body.
    const auto body = m.find("\r\n\r\n");
    ASSERT_NE(body, std::string::npos);
    const std::string text = FromBase64(m.substr(body + 4));
    EXPECT_TRUE(text.starts_with("Witam,\r\n\r\nJeśli czytasz tego maila")) << text;
    EXPECT_TRUE(text.ends_with("\r\n\r\nPozdrawiam,\r\n\r\nKadmoria")) << text;
    // The test mail goes to the account's own address, once, as copies to self are switched off.
    EXPECT_EQ(sink.rcpts, std::vector<std::string>{"RCPT TO:<biuro@firma.pl>"});
}

TEST_F(Dorvelin, RefusalComesBackWithTheServersText) {
    account->ZakodujHaslo("tajne");
    // Set without the lock because no session has begun yet.
    sink.refuseRecipients = true;
    auto mail = std::make_shared<Mail>();
    mail->init();
    mail->cTemat = "T";
    mail->cAdresDo = "klient@example.pl";
    std::string message;
    EXPECT_EQ(mail->Wyslij(message, Value(account)), R::Blad);
    EXPECT_TRUE(message.starts_with("Nie udało się wysłać dokumentu.\r\r"_cp)) << message;
    EXPECT_NE(message.find("550"), std::string::npos) << message;
    // The error text is shown to the user, so the password must not appear in it.
    EXPECT_EQ(message.find("tajne"), std::string::npos);
}

}  // namespace
}  // namespace kad
