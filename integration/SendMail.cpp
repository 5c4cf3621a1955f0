// SendMail: the compose window belongs to the host and is reached by name. A
// document is sent only when the window ran its confirmation block: a window
// closed without confirming sends nothing and shows nothing, since mailing a
// document the user did not confirm would be plainly wrong.
#include "integration/SendMail.h"

#include "integration/Mail.h"
#include "integration/SendMailRezultatWysylki.h"
#include "integration/SendMailUstawienia.h"
#include "outside/sibling/EventLoop.h"
#include "outside/sibling/Messages.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

using R = SendMailRezultatWysylki;

// Takes a document from the host's compose window to Mail, and sends a test message without any
// window. Both flows fill a new Mail object, call Wyslij and turn its code into a notice for the
// user. The account lives in the class variable oUstawienia, which inicjalizujZmienne fills and
// which Wyslij reads when it is given NIL. wyslijMail gets the user's final texts through a block
// it plants in the window, and goes on to send only if that block ran.
const std::string kQuote = "\"";

std::string programName() { return memVarGet("NazwaProgramu").toText(); }

}  // namespace

void SendMail::inicjalizujZmienne() {
    auto s = std::make_shared<SendMailUstawienia>();
    s->init();
    // Puts a new settings object in place of the old one; code that still holds the old object
    // does not see later changes to the shared account.
    staticClass().classVar("oUstawienia") = Value(s);
}

void SendMail::wyslijMail(const std::string& cAdresDo, const std::string& cTemat, const std::string& cTresc,
                          const Value& cZalacznik) {
    const Value window = evaluate("WyslijMail():new()");
    set(window, "cAdresDo", Value(cAdresDo));
    set(window, "cTemat", Value(cTemat));
    set(window, "cTresc", Value(cTresc));
    set(window, "cZalacznik", cZalacznik);

    struct Confirmed {
        bool ok = false;
        std::string temat, tresc, adresDo, opis;
    };
    // Owned jointly with the block, which the window keeps and may still run after this function
    // has returned; a plain local captured by reference would then be gone.
    auto confirmed = std::make_shared<Confirmed>();
    // The window holds the block, so a strong reference inside the block would close a ring and
    // neither would ever be freed.
    std::weak_ptr<Object> weakWindow = window.asObject();
    set(window, "bOk", Value(makeBlock([confirmed, weakWindow](Args&) {
            const auto w = weakWindow.lock();
            if (!w) return Value();
            const Value win(w);
            // The fields are read at the moment of confirming, while the window surely exists, and
            // not after the loop, when it may be gone.
            confirmed->ok = true;
            confirmed->temat = get(win, "cTemat").toText();
            confirmed->tresc = get(win, "cTresc").toText();
            confirmed->adresDo = get(win, "cAdresDo").toText();
            confirmed->opis = get(win, "cAdresDoOpis").toText();
            return Value();
        })));
    send(window, "create");
    send(window, "show");
    EventLoop(window);
    if (!confirmed->ok) return;

    auto mail = std::make_shared<Mail>();
    mail->init();
    mail->cTemat = confirmed->temat;
    mail->cTresc = confirmed->tresc;
    mail->cAdresDo = confirmed->adresDo;
    mail->cAdresDoOpis = confirmed->opis;
    // Only the four texts come back from the window; the attachment is the one this function was
    // given.
    mail->Zalacznik(cZalacznik.toText());
    std::string message;
    // NIL makes Wyslij use the shared account.
    const int code = mail->Wyslij(message, Value());
    switch (code) {
    case R::Wyslany:
        Powiadomienie("Wysłano "_cp + kQuote + mail->cTemat + kQuote + " na adres " + mail->cAdresDo);
        return;
    case R::Przerwany:
        Powiadomienie("Przerwano wysyłanie"_cp);
        return;
    case R::NieskonfigurowaneKontoPocztowe:
        // Saying yes opens the options window on its mail page and runs it, but the document is
        // not sent again afterwards; the user has to start anew.
        if (Pytanie("Konto pocztowe nie zostało skonfigurowane."_cp + "\r\r" + "Czy chcesz teraz przejść do opcji poczty?"_cp))
            EventLoop(send(ClassObject("OknoEdycjiOpcji"), "Stworz", "Poczta e-mail"));
        return;
    // Takes Blad and BrakAdresuEMail. With the second the address is empty, so the text leaves it
    // out, and `message` gives the reason.
    default: {
        std::string text = "Wystąpił problem z wysłaniem "_cp + kQuote + mail->cTemat + kQuote;
        if (!mail->cAdresDo.empty()) text += " na adres " + mail->cAdresDo;
        Niepowodzenie(text + "\r\n\r\n" + message);
    }
    }
}

void SendMail::wyslijMailTestowy(const Value& account) {
    // A given account is tested as it is, so settings can be tried without first being stored in
    // oUstawienia.
    const Value settings = account.isNil() ? staticClass().classVar("oUstawienia") : account;
    auto mail = std::make_shared<Mail>();
    mail->init();
    mail->cTemat = "Wiadomość testowa programu "_cp + programName();
    mail->cTresc = "Witam,\r\r"_cp +
                   "Jeśli czytasz tego maila, to oznacza, że program jest prawidłowo skonfigurowany do wysyłania wiadomości."_cp +
                   "\r\rPozdrawiam,\r\r" + programName();
    // Without a settings object the address stays empty, but Wyslij checks the account before the
    // recipient, so the user is told of the missing configuration and not of a missing address.
    if (auto* s = settings.isObject() ? dynamic_cast<SendMailUstawienia*>(settings.asObject().get()) : nullptr)
        mail->cAdresDo = s->cAdresEMail;
    std::string message;
    // Each other code counts as a problem here, an interrupted sending included; its message is
    // then "Przerwany".
    if (mail->Wyslij(message, settings) == R::Wyslany) {
        Powiadomienie("Wiadomość testowa wysłana prawidłowo."_cp + "\r\r" + "Sprawdź swoją skrzynkę odbiorczą."_cp);
        return;
    }
    Niepowodzenie("Wystąpił problem z wysłaniem wiadomości testowej:"_cp + "\r\r" + message);
}

KAD_REGISTER(SendMail, "SendMail") {
    c.classVar("oUstawienia")
        .method("init", [](SendMail& s, Args&) { return s.self(); })
        .classMethod("inicjalizujZmienne", [](const ClassInfo&, Args&) { inicjalizujZmienne(); })
        .classMethod("wyslijMail",
                     [](const ClassInfo&, Args& a) {
                         wyslijMail(arg(a, 0).toText(), arg(a, 1).toText(), arg(a, 2).toText(), arg(a, 3));
                     })
        .classMethod("wyslijMailTestowy", [](const ClassInfo&, Args& a) { wyslijMailTestowy(arg(a, 0)); });
}

}  // namespace kad
