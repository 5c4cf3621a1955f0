// SendMail's flows with a scripted compose window and mail tool: what the user
// is shown for every outcome, the way to the mail options, the test message;
// and the document states of SendMailStanDokumentu.
#include "integration/SendMail.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/runtime/Var2Char.h"

#include <optional>
#include "tests/integration/MailFixture.h"
#include "tests/support/LaterClasses.h"

namespace kad {
namespace {

// WyslijMail, the host's compose window: show confirms (running bOk) when the
// script says so, after the "user" edited the description and the address.
class ComposeWindow : public virtual Object {
public:
    struct Script {
        bool confirm = true;
        std::string description = "Klient ACME";
        std::optional<std::string> address;
        int shown = 0;
        std::string attachment;
    };
    static Script& script() {
        static Script s;
        return s;
    }
    static const ClassInfo& later() {
        return later::standIn<ComposeWindow>("WyslijMail", [](ClassBuilder<ComposeWindow>& c) {
            c.member("cAdresDo", &ComposeWindow::cAdresDo)
                .member("cTemat", &ComposeWindow::cTemat)
                .member("cTresc", &ComposeWindow::cTresc)
                .member("cZalacznik", &ComposeWindow::cZalacznik)
                .member("cAdresDoOpis", &ComposeWindow::cAdresDoOpis)
                .member("bOk", &ComposeWindow::bOk)
                .method("init", [](ComposeWindow& w, Args&) { return Value(w.self()); })
                .method("create", [](ComposeWindow&, Args&) {})
                .method("show", [](ComposeWindow& w, Args&) {
                    Script& s = script();
                    ++s.shown;
                    s.attachment = w.cZalacznik.toText();
                    if (!s.confirm) return;
                    w.cAdresDoOpis = Value(s.description);
                    if (s.address) w.cAdresDo = Value(*s.address);
                    Eval(w.bOk, Value(w.self()));
                });
        });
    }
    KAD_LATER_VIEW(ComposeWindow)
    Value cAdresDo, cTemat, cTresc, cZalacznik, cAdresDoOpis, bOk;
};

// OknoEdycjiOpcji: records the pages asked for.
struct OptionsWindow {
    static std::vector<std::string>& pages() {
        static std::vector<std::string> p;
        return p;
    }
    static const ClassInfo& cls() {
        static const ClassInfo* info = [] {
            auto* ci = new ClassInfo("OknoEdycjiOpcji", nullptr);
            ClassBuilder<Object> b(*ci);
            b.classMethod("Stworz", [](const ClassInfo&, Args& a) { pages().push_back(arg(a, 0).toText()); });
            return ci;
        }();
        return *info;
    }
};

class SendMailFlow : public test::MailFixture {
protected:
    SendMailFlow() {
        ComposeWindow::script() = ComposeWindow::Script();
        OptionsWindow::pages().clear();
        send(ClassObject("SendMail"), "inicjalizujZmienne");
        send(get(ClassObject("SendMail"), "oUstawienia"), "KopiujZ", Value(account));
        Publics::set("NazwaProgramu", Value("Kadmoria Biuro"));
    }
    ~SendMailFlow() override {
        send(ClassObject("SendMail"), "inicjalizujZmienne");
        Publics::release("NazwaProgramu");
    }
    void wyslijMail(const std::string& to = "klient@example.pl") {
        send(ClassObject("SendMail"), "wyslijMail", to, "Faktura 7", "Treść"_cp, "C:\\Faktura 7.pdf");
    }
    std::vector<std::string> shown() const {
        std::vector<std::string> t;
        for (const auto& m : messages.shown) t.push_back(std::string(messageKindName(m.kind)) + ": " + m.text);
        return t;
    }
    Value shared() const { return get(ClassObject("SendMail"), "oUstawienia"); }

    ScopedClass compose{ComposeWindow::later()};
    ScopedClass options{OptionsWindow::cls()};
};

TEST_F(SendMailFlow, ConfirmedSendShowsSubjectAndAddress) {
    result(R"(<result status="success"/>)");
    ComposeWindow::script().address = "inny@example.pl";
    wyslijMail();
    EXPECT_EQ(shown(), std::vector<std::string>{"Powiadomienie: Wysłano \"Faktura 7\" na adres inny@example.pl"_cp});
    auto req = request();
    EXPECT_EQ(childText(*req, "to"), "inny@example.pl");
    EXPECT_EQ(childText(*req, "toDisplay"), "Klient ACME");
    EXPECT_EQ(ComposeWindow::script().attachment, "C:\\Faktura 7.pdf");
    EXPECT_EQ(childNames(*req).back(), "attach");
}

TEST_F(SendMailFlow, FailuresAndInterruptionShowTheirTexts) {
    ComposeWindow::script().address = "";
    wyslijMail();
    EXPECT_EQ(shown(), std::vector<std::string>{
                           "Niepowodzenie: Wystąpił problem z wysłaniem \"Faktura 7\"\r\n\r\nNie udało się wysłać dokumentu.\r\rBrak adresu e-mail"_cp});
    messages.shown.clear();
    ComposeWindow::script().address.reset();
    result(R"(<result status="failed">Skrzynka pełna</result>)");
    wyslijMail();
    EXPECT_EQ(shown(), std::vector<std::string>{
                           "Niepowodzenie: Wystąpił problem z wysłaniem \"Faktura 7\" na adres klient@example.pl\r\n\r\n"
                           "Nie udało się wysłać dokumentu.\r\rSkrzynka pełna"_cp});
    messages.shown.clear();
    result(R"(<result status="interrupted"/>)");
    wyslijMail();
    EXPECT_EQ(shown(), std::vector<std::string>{"Powiadomienie: Przerwano wysyłanie"_cp});
}

TEST_F(SendMailFlow, UnconfiguredAccountOffersTheMailOptionsAndSendsNothing) {
    result(R"(<result status="success"/>)");
    set(shared(), "cLogin", Value(""));
    messages.answer(true);
    wyslijMail();
    EXPECT_EQ(shown(), std::vector<std::string>{
                           "Pytanie: Konto pocztowe nie zostało skonfigurowane.\r\rCzy chcesz teraz przejść do opcji poczty?"_cp});
    EXPECT_EQ(OptionsWindow::pages(), std::vector<std::string>{"Poczta e-mail"});
    EXPECT_FALSE(toolRan());
    messages.answer(false);
    wyslijMail();
    EXPECT_EQ(OptionsWindow::pages().size(), 1u);
}

TEST_F(SendMailFlow, WindowClosedWithoutConfirmingSendsAndShowsNothing) {
    result(R"(<result status="success"/>)");
    ComposeWindow::script().confirm = false;
    wyslijMail();
    EXPECT_EQ(ComposeWindow::script().shown, 1);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(toolRan());
}

TEST_F(SendMailFlow, TestMessageGoesToTheAccountsOwnAddress) {
    result(R"(<result status="success"/>)");
    send(ClassObject("SendMail"), "wyslijMailTestowy");
    EXPECT_EQ(shown(), std::vector<std::string>{
                           "Powiadomienie: Wiadomość testowa wysłana prawidłowo.\r\rSprawdź swoją skrzynkę odbiorczą."_cp});
    auto req = request();
    EXPECT_EQ(childText(*req, "subject"), "Wiadomość testowa programu Kadmoria Biuro"_cp);
    EXPECT_EQ(childText(*req, "to"), "biuro@firma.pl");
    EXPECT_EQ(childText(*req, "body"),
              "Witam,\r\n\r\nJeśli czytasz tego maila, to oznacza, że program jest prawidłowo skonfigurowany do "
              "wysyłania wiadomości.\r\n\r\nPozdrawiam,\r\n\r\nKadmoria Biuro"_cp);

    // With an account of its own and no address there: the failure names the missing address.
    messages.shown.clear();
    auto other = std::make_shared<SendMailUstawienia>();
    other->KopiujZ(*account);
    other->cAdresEMail = "";
    result(R"(<result status="interrupted"/>)");
    send(ClassObject("SendMail"), "wyslijMailTestowy", Value(other));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Wystąpił problem z wysłaniem wiadomości testowej:\r\r"
                                      "Nie udało się wysłać dokumentu.\r\rBrak adresu e-mail"_cp);
    messages.shown.clear();
    other->cAdresEMail = "biuro@firma.pl";
    send(ClassObject("SendMail"), "wyslijMailTestowy", Value(other));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Wystąpił problem z wysłaniem wiadomości testowej:\r\rPrzerwany"_cp);
}

TEST(SendMailStanDokumentu, CodesAndTexts) {
    const Value cls = ClassObject("SendMailStanDokumentu");
    struct Case {
        const char* method;
        int code;
        std::string shortText, fullText;
    };
    for (const Case& c : {Case{"Nieokreslony", 0, "", "Nieokreślony"_cp},
                          Case{"DoWysylki", 1, "Do wysłania"_cp, "Oczekuje na wysłanie"_cp},
                          Case{"Niepowodzenie", 2, "Błąd"_cp, "Wystąpił błąd podczas wysyłki"_cp},
                          Case{"Wyslany", 3, "Wysłany"_cp, "Wysłany"_cp},
                          Case{"BrakAdresuEMail", 4, "Brak adresu", "Brak adresu e-mail"},
                          Case{"NieDoWysylania", 5, "Nie do wysyłania"_cp, "Nie przeznaczony do wysłania"_cp}}) {
        EXPECT_EQ(send(cls, c.method), Value(c.code)) << c.method;
        EXPECT_EQ(send(cls, "OpisDoTabeli", c.code), Value(c.shortText)) << c.method;
        EXPECT_EQ(send(cls, "OpisDokladny", c.code), Value(c.fullText)) << c.method;
    }
    for (const Value& other : {Value(6), Value(-1), Value("1"), Value()}) {
        EXPECT_EQ(send(cls, "OpisDoTabeli", other), Value("")) << Var2Char(other);
        EXPECT_EQ(send(cls, "OpisDokladny", other), Value("")) << Var2Char(other);
    }
    Args range{Value(), Value()};
    send(cls, "PobierzOdDo", range);
    EXPECT_EQ(range[0], Value(0));
    EXPECT_EQ(range[1], Value(5));
}

TEST(SendMailRezultatWysylki, CodesByName) {
    const Value cls = ClassObject("SendMailRezultatWysylki");
    EXPECT_EQ(send(cls, "Blad"), Value(0));
    EXPECT_EQ(send(cls, "Wyslany"), Value(1));
    EXPECT_EQ(send(cls, "Przerwany"), Value(2));
    EXPECT_EQ(send(cls, "BrakAdresuEMail"), Value(3));
    EXPECT_EQ(send(cls, "NieskonfigurowaneKontoPocztowe"), Value(4));
}

}  // namespace
}  // namespace kad
