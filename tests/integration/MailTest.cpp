// Mail:Wyslij with a scripted mail tool: the request field by field as the
// tool reads it, every result and failure with its code and message, and the
// two exchange files gone after every path.
#include "integration/SendMailRezultatWysylki.h"
#include "tests/integration/MailFixture.h"

namespace kad {
namespace {

using R = SendMailRezultatWysylki;
using test::fs::exists;

class MailRequest : public test::MailFixture {};

TEST_F(MailRequest, AttributesInOrderWithTheStoredPasswordOnly) {
    result(R"(<?xml version="1.0"?><result status="success"/>)");
    ASSERT_EQ(wyslij(), R::Wyslany);
    auto req = request();
    ASSERT_TRUE(req);
    // The attributes in the order the start tag holds them.
    const std::string raw = testfiles::readOs(tool / "request.xml");
    const std::size_t open = raw.find("<sendMail ");
    ASSERT_NE(open, std::string::npos);
    const std::string tag = raw.substr(open + 10, raw.find('>', open) - open - 10);
    std::vector<std::string> attributes;
    for (std::size_t at = 0; (at = tag.find_first_not_of(" /", at)) != std::string::npos;) {
        const std::size_t eq = tag.find("=\"", at), end = tag.find('"', eq + 2);
        if (eq == std::string::npos || end == std::string::npos) break;
        attributes.push_back(tag.substr(at, eq - at) + "=" + tag.substr(eq + 2, end - eq - 2));
        at = end + 1;
    }
    EXPECT_EQ(attributes, (std::vector<std::string>{
                              "diagnostics=false", "serverAddr=smtp.firma.pl", "serverPort=587", "login=jan",
                              "encodedPassword=" + account->cZakodowaneHaslo, "useTlsSsl=true", "forceProtocol=TLS12",
                              "validateSsl=true", "requestDeliveryNotification=false", "timeout=30"}));
    EXPECT_EQ(testfiles::readOs(tool / "request.xml").find("tajne"), std::string::npos);
    EXPECT_EQ(testfiles::readOs(tool / "mode"), "600\n");
    EXPECT_EQ(childNames(*req), (std::vector<std::string>{"from", "to", "cc", "subject", "body"}));
    EXPECT_EQ(childText(*req, "from"), "biuro@firma.pl");
    EXPECT_EQ(childText(*req, "to"), "klient@example.pl");

    // The user's TLS and certificate choices reach the tool as they are.
    account->lKorzystajZTlsSsl = false;
    account->lSprawdzajSsl = false;
    ASSERT_EQ(wyslij(), R::Wyslany);
    EXPECT_EQ(request()->getAtribute("useTlsSsl"), Value("false"));
    EXPECT_EQ(request()->getAtribute("validateSsl"), Value("false"));
}

TEST_F(MailRequest, SenderNameCopiesTestModeAttachmentsAndSignature) {
    result(R"(<result status="success"/>)");
    account->cNazwaNadawcy = " Biuro ACME ";
    account->lWysylajKopieDoSiebieUkryta = true;
    account->cPodpis = "Jan\r\nKsięgowy"_cp;
    mail->cAdresDoOpis = "Klient";
    mail->cTresc = "a\n%podpis%";
    for (const char* f : {"C:\\a.pdf", "C:\\b.xml", "C:\\c d.txt"}) mail->Zalacznik(f);
    ASSERT_EQ(wyslij(), R::Wyslany);
    auto req = request();
    EXPECT_EQ(childNames(*req), (std::vector<std::string>{"from", "fromDisplay", "to", "toDisplay", "cc", "ccDisplay",
                                                          "bcc", "bccDisplay", "subject", "body", "attach", "attach",
                                                          "attach"}));
    EXPECT_EQ(childText(*req, "fromDisplay"), "Biuro ACME");
    EXPECT_EQ(childText(*req, "toDisplay"), "Klient");
    EXPECT_EQ(childText(*req, "cc"), "biuro@firma.pl");
    EXPECT_EQ(childText(*req, "bcc"), "biuro@firma.pl");
    EXPECT_EQ(childText(*req, "body"), "a\r\nJan\r\nKsięgowy"_cp);
    std::vector<std::string> files;
    for (const Value& c : req->childItems())
        if (auto* x = XMLObject::cast(c); x && x->getName() == "attach") files.push_back(x->getAtribute("filename").toText());
    EXPECT_EQ(files, (std::vector<std::string>{"C:\\a.pdf", "C:\\b.xml", "C:\\c d.txt"}));

    // Test-only mode: to the account's own address, named after the sender; no recipient needed.
    account->lTestWysylajTylkoDoSiebie = true;
    account->cNazwaNadawcy = "";
    mail->cAdresDo = "";
    ASSERT_EQ(wyslij(), R::Wyslany);
    req = request();
    EXPECT_EQ(childNames(*req), (std::vector<std::string>{"from", "to", "cc", "bcc", "subject", "body", "attach",
                                                          "attach", "attach"}));
    EXPECT_NE(testfiles::readOs(tool / "request.xml").find("<to> biuro@firma.pl </to>"), std::string::npos);  // as stored
    account->cNazwaNadawcy = "Biuro";
    ASSERT_EQ(wyslij(), R::Wyslany);
    EXPECT_EQ(childText(*request(), "toDisplay"), "Biuro");
}

TEST_F(MailRequest, ToolGetsRequestAndResultNamesAndBothFilesGo) {
    result(R"(<result status="success"/>)");
    ASSERT_EQ(wyslij(), R::Wyslany);
    const auto args = toolArgs();
    ASSERT_EQ(args.size(), 2u);
    EXPECT_TRUE(args[0].ends_with(".xml"));
    EXPECT_EQ(args[1], args[0].substr(0, args[0].size() - 4) + "Out.xml");
    EXPECT_FALSE(exists(osOf(args[0])));
    EXPECT_FALSE(exists(osOf(args[1])));
}

TEST_F(MailRequest, EveryResultGivesItsCodeAndMessage) {
    const std::string processing = "Błąd w trakcie przetwarzania rezultatu wysyłki."_cp + "\r\r";
    struct Case {
        const char* xml;  // nullptr: the tool writes no result file
        int code;
        std::string message;
    };
    const std::vector<Case> cases{
        {R"(<result status="success"/>)", R::Wyslany, "OK"},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><result status=\"failed\">Błąd: &lt;zły adres&gt; &amp;lt;</result>",
         R::Blad, "Nie udało się wysłać dokumentu."_cp + "\r\r" + "Błąd: <zły adres> &lt;"_cp},
        {R"(<result status="interrupted"/>)", R::Przerwany, "Przerwany"},
        {R"(<result status="Success"/>)", R::Blad, processing + "Nie rozpoznano statusu."},
        {R"(<wynik status="success"/>)", R::Blad, processing + "Nieprawidłowa struktura pliku."_cp},
        {nullptr, R::Blad,
         "Nie udało się wysłać dokumentu.\r\rUpewnij się, że:\r\r - masz zainstalowany Framework .NET 4.0.\r\r"
         " - program antywirusowy nie blokuje programu Dorvelin.exe"_cp},
    };
    for (const Case& c : cases) {
        test::fs::remove(tool / "result.xml");
        if (c.xml) result(c.xml);
        EXPECT_EQ(wyslij(), c.code) << (c.xml ? c.xml : "no file");
        EXPECT_EQ(message, c.message) << (c.xml ? c.xml : "no file");
        const auto args = toolArgs();
        ASSERT_EQ(args.size(), 2u);
        EXPECT_FALSE(exists(osOf(args[0])));
        EXPECT_FALSE(exists(osOf(args[1])));
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MailRequest, ChecksBeforeAnyFileIsWritten) {
    result(R"(<result status="success"/>)");
    account->cLogin = "  ";
    EXPECT_EQ(wyslij(), R::NieskonfigurowaneKontoPocztowe);
    EXPECT_EQ(message, "Konto pocztowe nie zostało skonfigurowane."_cp);
    account->cLogin = "jan";
    account->cAdresSerwera = "";
    EXPECT_EQ(wyslij(), R::NieskonfigurowaneKontoPocztowe);
    account->cAdresSerwera = "smtp.firma.pl";
    mail->cAdresDo = "";
    EXPECT_EQ(wyslij(), R::BrakAdresuEMail);
    EXPECT_EQ(message, "Nie udało się wysłać dokumentu.\r\rBrak adresu e-mail"_cp);
    EXPECT_FALSE(toolRan());

    OutsideSettings no;
    no.netFramework4 = false;
    OutsideSettings::set(no);
    messages.answer(false);
    mail->cAdresDo = "klient@example.pl";
    EXPECT_EQ(wyslij(), R::Blad);
    EXPECT_EQ(message, "Brak .NET Framework 4.0.");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "Wysłanie poczty e-mail wymaga zainstalowanego Microsoft .NET Framework 4.0, którego nie wykryto.\r\r"
              "Czy pomimo tego chcesz spróbować wysłać teraz?"_cp);
    EXPECT_FALSE(toolRan());
    messages.answer(true);
    EXPECT_EQ(wyslij(), R::Wyslany);
}

TEST_F(MailRequest, SharedAccountIsUsedWhenNoneIsGiven) {
    result(R"(<result status="success"/>)");
    send(ClassObject("SendMail"), "inicjalizujZmienne");
    EXPECT_EQ(wyslij(Value()), R::NieskonfigurowaneKontoPocztowe);
    send(get(ClassObject("SendMail"), "oUstawienia"), "KopiujZ", Value(account));
    EXPECT_EQ(wyslij(Value()), R::Wyslany);
    send(ClassObject("SendMail"), "inicjalizujZmienne");
}

TEST_F(MailRequest, ToolThatDiesLeavesNoFileBehind) {
    result(R"(<result status="success"/>)");
    std::ofstream(tool / "crash") << "";
    EXPECT_EQ(wyslij(), R::Blad);
    EXPECT_TRUE(message.ends_with(" - program antywirusowy nie blokuje programu Dorvelin.exe"));
    const auto args = toolArgs();
    ASSERT_EQ(args.size(), 2u);
    EXPECT_FALSE(exists(osOf(args[0])));
    EXPECT_FALSE(exists(osOf(args[1])));
}

TEST_F(MailRequest, DiagnosticModeKeepsBothFilesUntilTheNoticeCloses) {
    result(R"(<result status="success"/>)");
    diagnostic(true);
    bool bothThere = false;
    std::vector<std::string> args;
    std::vector<std::string> shown;
    setMessageHandler([&](const MessageRecord& m) {
        shown.push_back(m.text);
        args = toolArgs();
        bothThere = args.size() == 2 && exists(osOf(args[0])) && exists(osOf(args[1]));
        return Value();
    });
    EXPECT_EQ(wyslij(), R::Wyslany);
    setMessageHandler(nullptr);
    EXPECT_EQ(request()->getAtribute("diagnostics"), Value("true"));
    EXPECT_TRUE(bothThere);
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_EQ(args.size(), 2u);
    EXPECT_EQ(shown[0], "Tryb diagnostyczny\r\n\r\nPliki z informacjami o wysyłce znajdują się w:\r\n"_cp +
                                          args[0] + "\r\n" + args[1] + "\r\n\r\nPo kliknięciu OK oba pliki zostaną usunięte"_cp);
    EXPECT_FALSE(exists(osOf(args[0])));
    EXPECT_FALSE(exists(osOf(args[1])));
}

}  // namespace
}  // namespace kad

namespace kad {
namespace {

class MailByName : public test::MailFixture {};

TEST_F(MailByName, HostFillsTheMessageAndGetsTheTextByReference) {
    result(R"(<result status="success"/>)");
    const Value m = send(callFunction("Mail"), "new");
    EXPECT_EQ(get(m, "cTemat"), Value(""));
    EXPECT_TRUE(get(m, "aZalaczniki").isArray());
    set(m, "cAdresDo", Value("klient@example.pl"));
    EXPECT_EQ(send(m, "Zalacznik", "C:\\a.pdf").asObject(), m.asObject());
    get(m, "aZalaczniki").asArray()->add(Value("C:\\b.pdf"));  // the host may add to the array itself
    Args a{Value(""), Value(account)};
    EXPECT_EQ(send(m, "Wyslij", a), Value(R::Wyslany));
    EXPECT_EQ(a[0], Value("OK"));
    EXPECT_EQ(childNames(*request()).back(), "attach");
    EXPECT_NE(testfiles::readOs(tool / "request.xml").find("C:\\b.pdf"), std::string::npos);
}

}  // namespace
}  // namespace kad
