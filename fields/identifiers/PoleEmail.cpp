// PoleEmail: the refused domain is one reserved for documentation, which holds
// no real mailbox, so an address there is certainly a placeholder left in the
// form. While the check sends the focus back, the field does not check again.
#include "fields/identifiers/PoleEmail.h"

#include "outside/sibling/EventLoop.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/TextFunctions.h"
#include "platform/gui/FocusManager.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/StdText.h"
#include "platform/text/Literal.h"
#include "scaling/Pomoc.h"

namespace kad {

namespace {

constexpr double kPrzycisk = 20, kOdstep = 25;
constexpr int kBitmapa = 105;
const char* const kCrLf = "\r\n";
// What may be typed into the entry. The set for names below is the same without the @, since
// walidujEmail counts that sign separately.
const char* const kZnakiAdresu = "0123456789QWERTYUIOPASDFGHJKLZXCVBNMqwertyuiopasdfghjklzxcvbnm@_-.+";
const char* const kZnakiNazwy = "QWERTYUIOPASDFGHJKLZXCVBNMqwertyuiopasdfghjklzxcvbnm01234567890_-.+";
const char* const kOdrzuconaDomena = "@example.com";

double at(const Value& pair, std::size_t i) { return pair.isArray() ? pair.asArray()->get(i).toNumber(0) : 0; }

}  // namespace

// Returns the reason why one address is refused, or empty text when it passes. A leading '!' marks
// a reason that is certain; waliduj removes it before display and then gives the user no choice to
// keep the address. It uses no field, so it can be called on the class with any text, including
// characters the entry would not accept.
std::string PoleEmail::walidujEmail(const std::string& cAdres) {
    int at = 0;
    std::string name, domain, wrong;
    const std::string_view nameChars = kZnakiNazwy;
    for (const char ch : cAdres) {
        // Characters before the first @ build the name and all later ones the domain. A character
        // outside the set is noted once however often it occurs, so the length of `wrong` is the
        // number of different bad characters and picks the message below.
        if (nameChars.find(ch) != std::string_view::npos)
            (at == 0 ? name : domain) += ch;
        else if (ch == '@')
            ++at;
        else if (wrong.find(ch) == std::string::npos)
            wrong += ch;
    }
    // Tested ahead of the other rules, so the certain reason wins even when the address has
    // further errors.
    if (cAdres.find(kOdrzuconaDomena) != std::string::npos) return "!Nieprawidłowa domena"_cp;
    // The name and the domain mean something only with exactly one @, so its count is settled
    // before they are examined.
    if (at == 0) return "Nie znaleziono znaku @";
    if (at > 1) return "Zbyt duża liczba @"_cp;
    if (wrong.size() == 1) return "Nieprawidłowy znak \""_cp + wrong + "\"";
    if (wrong.size() > 1) return "Nieprawidłowe znak \""_cp + wrong + "\"";
    if (name.empty()) return "Brak nazwy użytkownika"_cp;
    if (domain.empty()) return "Brak nazwy domeny";
    // The last part is what follows the final dot: for firma.com.pl the length is 12 and the dot
    // is at 9, so 12 - 9 - 1 = 2 characters remain, which is enough.
    const std::size_t dot = domain.rfind('.');
    if (dot == std::string::npos) return "Brak kropki w domenie";
    // The domain is known not to be empty here, which front() requires.
    if (domain.front() == '.') return "Nieprawidłowa domena"_cp;
    const std::size_t last = domain.size() - dot - 1;
    // A domain that ends in a dot is caught here too, with a last part of length 0.
    if (last < 2) return "Zbyt krótki ostatni człon domeny - wymagana przynajmniej długość 2 znaków"_cp;
    if (last > 5) return "Zbyt długi ostatni człon domeny - wymagana najwięcej długość 5 znaków"_cp;
    return {};
}

// Takes the parent, position, size of entry and button together, the greatest length (100 when not
// given) and whether several addresses are allowed. Only in that last case may a semicolon be
// typed.
Value PoleEmail::init(Args& a) {
    lAutoWalidacja = Value(true);
    const bool multiple = arg(a, 4).toLogical(false);
    std::string allowed = kZnakiAdresu;
    if (multiple) allowed += ';';
    lAllowMultiple = Value(multiple);
    const Value& pos = arg(a, 1);
    const Value& size = arg(a, 2);
    // The entry is 25 narrower than the group and the button is 20 wide at its right edge: for a
    // group at 10 with width 200 the entry ends at 185 and the button starts at 190.
    Args base{arg(a, 0), pos, pairOf(at(size, 1) - kOdstep, at(size, 2)), Value(arg(a, 3).toNumber(100)),
              Value(allowed)};
    PoleWybiorcze::init(base);
    const Value b = send(callFunction("PrzyciskPola"), "new", arg(a, 0),
                         pairOf(at(pos, 1) + at(size, 1) - kPrzycisk, at(pos, 2)), pairOf(kPrzycisk, kPrzycisk),
                         Value(kBitmapa));
    set(b, "TabStop", Value(false));
    std::weak_ptr<Object> weak = self();
    set(b, "activate", Value(makeBlock([weak](Args&) {
            if (const auto f = weak.lock()) send(Value(f), "waliduj");
            return Value();
        })));
    set(b, "helpLink", Value(std::static_pointer_cast<Object>(std::make_shared<Pomoc>(
                           Value("Naciśnij jeśli chcesz sprawdzić poprawność wprowadzonego adresu email."_cp)))));
    aButton = Value(makeArray({b}));
    return Value(self());
}

Value PoleEmail::create(Args& a) {
    Args help{arg(a, 0)};
    return PoleWybiorcze::create(help);
}

// The array stays and only its item is emptied, so enable, disable, hide and show can still read
// item 1 afterwards; that is why they test for an object before sending.
Value PoleEmail::destroy() {
    if (aButton.isArray()) {
        const Value b = aButton.asArray()->get(1);
        if (b.isObject()) {
            if (send(b, "status").toNumber(0) == 1) send(b, "destroy");
            aButton.asArray()->at(1) = Value();
        }
    }
    return PoleWybiorcze::destroy();
}

// The check runs before the base class handles the loss of focus, and its result does not hold
// that back.
void PoleEmail::killInputFocus(const Value& mp1, const Value& mp2) {
    if (lAutoWalidacja.toLogical(true)) waliduj(Value(true));
    PoleWybiorcze::killInputFocus(mp1, mp2);
}

// The switch has to stay off until StableEvents returns: a loss of focus handled in the meantime
// would enter killInputFocus and start the same check again. Afterwards it is always on, whatever
// it was before.
void PoleEmail::wroc() {
    lAutoWalidacja = Value(false);
    FocusManager::setFocus(std::dynamic_pointer_cast<XbpWindow>(self()));
    StableEvents();
    lAutoWalidacja = Value(true);
}

// True means that the caller may go on: the field is empty, the address passed, or the user kept a
// doubtful one. `lPytaj` separates the check on leaving, which is silent about a correct address,
// from the button's check, which confirms it.
Value PoleEmail::waliduj(const Value& lPytaj, const Value& lBezKomunikatu) {
    const std::string text = AllTrim(pobierzDana().toText());
    if (text.empty()) return Value(true);
    std::string reason;
    if (lAllowMultiple.toLogical(false)) {
        // Doubled, leading and trailing semicolons are refused before the split, so no empty part
        // reaches walidujEmail to be reported as lacking an @.
        if (text.find(";;") != std::string::npos)
            reason = "Zbyt dużo średników (powtarzające się średniki)"_cp;
        else if (text.front() == ';')
            reason = "Adres nie może zaczynać się od średnika"_cp;
        else if (text.back() == ';')
            reason = "Adres nie może kończyć się od średnikiem"_cp;
        else
            for (const std::string& part : ASplit(text, ";"))
                if (const std::string r = walidujEmail(part); !r.empty()) {
                    // The first bad address ends the search. It is appended after the reason, so a
                    // '!' stays the first character, where the test below looks for it.
                    reason = r + " w " + part;
                    break;
                }
    } else {
        // With a single address a semicolon is simply one more bad character.
        reason = walidujEmail(text);
    }
    if (lBezKomunikatu.toLogical(false)) return Value(true);
    const bool pytaj = lPytaj.toLogical(false);
    if (reason.empty()) {
        if (!pytaj) InfoBox("E-mail jest wprowadzony prawidłowo."_cp);
        return Value(true);
    }
    const bool certain = StartsWith(reason, "!");
    const std::string message = certain ? "Podany e-mail nie jest prawidłowy."_cp + kCrLf + reason.substr(1)
                                        : "Podany e-mail najprawdopodobniej nie jest prawidłowy."_cp + kCrLf + reason;
    // A certain error is never put as a question: on leaving the field the message is shown and
    // the focus goes back at once. The button's check shows the message and leaves the focus
    // alone.
    if (!pytaj || certain) {
        Niepowodzenie(message);
        if (pytaj) wroc();
        return Value(false);
    }
    // Declining keeps the doubtful address and counts as passed.
    if (!Pytanie(message + kCrLf + "Czy chcesz poprawić adres e-mail?"_cp)) return Value(true);
    wroc();
    return Value(false);
}

// After destroy the item is empty and is passed over. The call then goes directly to XbpWindow,
// past any disable of the classes in between, and enable does the same.
Value PoleEmail::disable() {
    for (const Value& b : aButton.asArray()->items())
        if (b.isObject()) send(b, "disable");
    return XbpWindow::disable();
}

Value PoleEmail::enable() {
    for (const Value& b : aButton.asArray()->items())
        if (b.isObject()) send(b, "enable");
    return XbpWindow::enable();
}

Value PoleEmail::hide() {
    if (const Value b = aButton.asArray()->get(1); b.isObject()) send(b, "hide");
    return PoleWybiorcze::hide();
}

Value PoleEmail::show() {
    if (const Value b = aButton.asArray()->get(1); b.isObject()) send(b, "show");
    return PoleWybiorcze::show();
}

KAD_REGISTER(PoleEmail, "PoleEmail") {
    using P = PoleEmail;
    c.parents<PoleWybiorcze>()
        .member("aButton", &P::aButton, Vis::Hidden)
        .member("lAutoWalidacja", &P::lAutoWalidacja, Vis::Hidden)
        .member("lAllowMultiple", &P::lAllowMultiple, Vis::Hidden)
        .method("init", &P::init)
        .method("create", &P::create)
        .method("destroy", [](P& p, Args&) { return p.destroy(); })
        .method("killInputFocus", [](P& p, Args& a) {
            // The C++ method returns nothing, so the registered one answers with the field itself.
            p.killInputFocus(arg(a, 0), arg(a, 1));
            return Value(p.self());
        })
        .method("waliduj", [](P& p, Args& a) { return p.waliduj(arg(a, 0), arg(a, 1)); })
        .classMethod("walidujEmail", [](const ClassInfo&, Args& a) { return Value(P::walidujEmail(arg(a, 0).toText())); })
        .method("disable", [](P& p, Args&) { return p.disable(); })
        .method("enable", [](P& p, Args&) { return p.enable(); })
        .method("hide", [](P& p, Args&) { return p.hide(); })
        .method("show", [](P& p, Args&) { return p.show(); });
}

}  // namespace kad
