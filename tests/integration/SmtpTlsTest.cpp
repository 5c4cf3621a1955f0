// Mail over STARTTLS against the aiosmtpd sink with a certificate of the
// test's own CA: SENDEMAIL takes the test CA as its trust anchor and refuses a
// server certificate that CA did not sign; the mail tool sends its login only
// over TLS and keeps the account's certificate check.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "integration/Mail.h"
#include "integration/SendMailRezultatWysylki.h"
#include "integration/SendMailUstawienia.h"
#include "platform/net/NetSettings.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/text/Literal.h"
#include "platform/text/WinPath.h"
#include "tests/core/TestServers.h"
#include "tests/integration/TestScripts.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestFiles.h"

namespace kad {
namespace {

namespace fs = std::filesystem;
using R = SendMailRezultatWysylki;

// Sends mail from two senders, the SENDEMAIL function and the Mail tool, to a local SMTP server
// script and judges the outcome by the numbered files that server leaves in the received folder.
// The base fixture starts the server and points NetSettings and the KatalogKadmoria public at the
// test's own folder, then puts both back. The derived fixture adds a filled account and message on
// top of that, so its setup has to run after the base one.
class SmtpTls : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(server.port(), 0) << "the SMTP test server did not start";
        saved = NetSettings::get();
        // Changes go into a copy, so the fields not set here keep the process's values and saved
        // stays as it was for TearDown.
        NetSettings s = saved;
        s.caFile = certs.ca.string();
        s.timeoutSeconds = 20;
        NetSettings::set(s);
        fs::create_directories(dir / "kadmor" / "Ustawienia");
        // The temporary stream closes at the end of the statement, so the ini file is complete on
        // disk before a test sends.
        std::ofstream(dir / "kadmor" / "Ustawienia" / "Ustawienia.ini")
            << "[SENDEMAIL]\r\nSerwer=127.0.0.1:" << server.port() << "\r\n";
        savedKadmoria = Publics::get("KatalogKadmoria");
        Publics::set("KatalogKadmoria", Value(fromOsPath(dir / "kadmor") + "\\"));
    }
    void TearDown() override {
        NetSettings::set(saved);
        Publics::set("KatalogKadmoria", savedKadmoria);
    }

    test::TempFolder folder{"kad_smtptls"};
    fs::path dir = folder.path();
    // Members are built in the order they are declared. The comma expression creates the folder
    // before its path is stored, and the server below takes its arguments from received and certs,
    // so it must stay after both.
    fs::path received = (fs::create_directories(dir / "poczta"), dir / "poczta");
    test::TestCertificates certs{dir};
    test::PythonServer server{test::testScript("integration/smtp_server.py"),
                              {received.string(), certs.serverCert.string(), certs.serverKey.string(), "jan",
                               "tajne haslo"}};
    NetSettings saved;
    Value savedKadmoria;
};

TEST_F(SmtpTls, SendEmailUsesStartTlsWithTheTestCa) {
    EXPECT_TRUE(callFunction("SENDEMAIL", "biuro@firma.pl", "klient@example.pl", "Żółty temat"_cp, "Treść"_cp).toLogical());
    EXPECT_EQ(testfiles::readOs(received / "1.tls"), "1");
    // The two escaped bytes are "ść" in Windows-1250: the body reaches the server in that code
    // page and not as UTF-8.
    EXPECT_NE(testfiles::readOs(received / "1.eml").find("Tre\x9c\xe6"), std::string::npos);

    // Only the trust anchor changes; the server keeps its certificate, so the second send has to
    // fail on the check itself and leave no second message.
    NetSettings s = NetSettings::get();
    s.caFile = certs.otherCa.string();
    NetSettings::set(s);
    EXPECT_FALSE(callFunction("SENDEMAIL", "biuro@firma.pl", "klient@example.pl", "Temat", "Tresc").toLogical());
    EXPECT_FALSE(fs::exists(received / "2.eml"));
}

class ToolOverTls : public SmtpTls {
protected:
    void SetUp() override {
        SmtpTls::SetUp();
        // The certificate check and the TLS switch are not set here: the tests start from the
        // values the account has after init().
        account = std::make_shared<SendMailUstawienia>();
        account->init();
        account->cAdresSerwera = "127.0.0.1";
        account->nPortSerwera = server.port();
        account->cLogin = "jan";
        // The login and password must equal the last two arguments given to the server script in
        // SmtpTls.
        account->ZakodujHaslo("tajne haslo");
        account->cAdresEMail = "biuro@firma.pl";
        account->lWysylajKopieDoSiebie = false;
        account->nTimeout = 20;
        mail = std::make_shared<Mail>();
        mail->init();
        mail->cTemat = "Faktura";
        mail->cAdresDo = "klient@example.pl";
    }
    test::ProgramFolder program{"Biblioteki/Narzedzia/v4.0/Dorvelin.exe"};
    std::shared_ptr<SendMailUstawienia> account;
    std::shared_ptr<Mail> mail;
    std::string message;
};

TEST_F(ToolOverTls, CertificateCheckIsTheAccountsChoice) {
    // The tool trusts the system's authorities only, which never signed the test's certificate.
    EXPECT_EQ(mail->Wyslij(message, Value(account)), R::Blad);
    EXPECT_TRUE(message.starts_with("Nie udało się wysłać dokumentu.\r\r"_cp)) << message;
    EXPECT_FALSE(fs::exists(received / "1.eml"));

    // The refused attempt left no message behind, so this delivery is the one numbered 1.
    account->lSprawdzajSsl = false;
    EXPECT_EQ(mail->Wyslij(message, Value(account)), R::Wyslany) << message;
    EXPECT_EQ(testfiles::readOs(received / "1.tls"), "1");
    EXPECT_EQ(testfiles::readOs(received / "1.auth"), "jan");
}

TEST_F(ToolOverTls, TlsSwitchedOffByTheUserSendsWithoutTls) {
    account->lSprawdzajSsl = false;
    account->lKorzystajZTlsSsl = false;  // the user's choice; this sink offers AUTH only after STARTTLS
    // The account still holds a login here, yet the mail counts as sent although no login reached
    // the server.
    EXPECT_EQ(mail->Wyslij(message, Value(account)), R::Wyslany) << message;
    EXPECT_EQ(testfiles::readOs(received / "1.tls"), "0");
    EXPECT_EQ(testfiles::readOs(received / "1.auth"), "");
}

}  // namespace
}  // namespace kad
