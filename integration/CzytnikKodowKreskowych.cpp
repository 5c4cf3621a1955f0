// CzytnikKodowKreskowych: a scan is recognised when a digit finds the next
// digit already waiting in the queue, or when the code grows past eight
// digits within the gap limit. The options are read at every key, so the
// settings window's changes count from the next key. The clock is the
// monotonic millisecond counter: only differences between readings are used.
#include "integration/CzytnikKodowKreskowych.h"

#include <algorithm>

#include "core/Diagnostyka.h"
#include "core/OpcjeKadmoria.h"
#include "outside/sibling/DontShowMeThisDialogAgain.h"
#include "outside/sibling/EventLoop.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/NumberFunctions.h"
#include "outside/sibling/TextFunctions.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/Events.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/StdNumber.h"
#include "platform/runtime/ThreadState.h"
#include "platform/text/Literal.h"
#include "platform/gui/Keys.h"

namespace kad {
namespace {


// The options as the reader reads them; the defaults when no options object is set.
struct Ustawienia {
    // With these defaults the reader gathers digits but support is off, so a recognised scan can
    // only lead to the hint and no key is taken.
    bool przechwytuj = true, obsluga = false, ean13 = true, ean12 = false, ean8 = false, zCena = true;
    double interwal = 50, maksymalnyCzas = 200;
};

// Reads all options in one go, so one key is judged by one consistent set. Without an options
// object the defaults above stand.
Ustawienia czytajOpcje() {
    Ustawienia u;
    const Value opcje = Publics::get("Opcje");
    if (!opcje.isObject()) return u;
    if (const auto* o = dynamic_cast<const OpcjeKadmoria*>(opcje.asObject().get())) {
        u.przechwytuj = o->czytnikKodowKreskowychPrzechwytuj;
        u.obsluga = o->czytnikKodowKreskowych;
        u.ean13 = o->czytnikKodowKreskowychEAN13;
        u.ean12 = o->czytnikKodowKreskowychEAN12;
        u.ean8 = o->czytnikKodowKreskowychEAN8;
        u.zCena = o->czytnikKodowKreskowychObslugujKodKreskowyZCena;
        u.interwal = o->czytnikKodowKreskowychInterwalZnakow;
        u.maksymalnyCzas = o->czytnikKodowKreskowychMaksymalnyCzas;
        return u;
    }
    // An options object of another class is read member by member by name, with the struct's
    // default passed as the fallback for each value.
    auto flag = [&](const char* name, bool dflt) { return get(opcje, name).toLogical(dflt); };
    u.przechwytuj = flag("czytnikKodowKreskowychPrzechwytuj", u.przechwytuj);
    u.obsluga = flag("czytnikKodowKreskowych", u.obsluga);
    u.ean13 = flag("czytnikKodowKreskowychEAN13", u.ean13);
    u.ean12 = flag("czytnikKodowKreskowychEAN12", u.ean12);
    u.ean8 = flag("czytnikKodowKreskowychEAN8", u.ean8);
    u.zCena = flag("czytnikKodowKreskowychObslugujKodKreskowyZCena", u.zCena);
    u.interwal = get(opcje, "czytnikKodowKreskowychInterwalZnakow").toNumber(u.interwal);
    u.maksymalnyCzas = get(opcje, "czytnikKodowKreskowychMaksymalnyCzas").toNumber(u.maksymalnyCzas);
    return u;
}

// Reads this single option without the rest, because the rules for in-store codes can be called on
// their own, with no key being handled. The fallbacks match those of czytajOpcje.
bool zCena() {
    const Value opcje = Publics::get("Opcje");
    if (!opcje.isObject()) return true;
    if (const auto* o = dynamic_cast<const OpcjeKadmoria*>(opcje.asObject().get()))
        return o->czytnikKodowKreskowychObslugujKodKreskowyZCena;
    return get(opcje, "czytnikKodowKreskowychObslugujKodKreskowyZCena").toLogical(true);
}

bool isDigitKey(int64_t key) { return key >= '0' && key <= '9'; }

bool isDigitKey(const Value& key) { return key.isNumber() && isDigitKey(static_cast<int64_t>(key.asNumber())); }

bool allDigits(const std::string& s) {
    for (const char ch : s)
        if (ch < '0' || ch > '9') return false;
    return true;
}

// The gathering, in the class's hidden class variables.
struct Zbieranie {
    // These are references to the class variables, so every assignment through them changes the
    // shared state at once and nothing has to be written back.
    Value& nLastSeconds;
    Value& nFirstSeconds;
    Value& cBarcode;
    Value& lBarcode;

    static Zbieranie of(const ClassInfo& c) {
        // The order must follow the order of the fields: all four are Value references, so a swap
        // would still compile.
        return {c.classVar("nLastSeconds"), c.classVar("nFirstSeconds"), c.classVar("cBarcode"),
                c.classVar("lBarcode")};
    }
    void reset() {
        nLastSeconds = Value(0.0);
        nFirstSeconds = Value(0.0);
        cBarcode = Value("");
        lBarcode = Value(false);
    }
    double last() const { return nLastSeconds.toNumber(0); }
    double first() const { return nFirstSeconds.toNumber(0); }
    std::string code() const { return cBarcode.toText(); }
    bool recognised() const { return lBarcode.toLogical(false); }
};

double clock() { return static_cast<double>(MonotonicMilliseconds()); }

// The same text is shown by the notice and asked about in DontShowMeThisDialogAgain, so both uses
// must keep taking it from here.
const std::string& hint() {
    static const std::string text =
        "Wydaje się, że podany ciąg został wprowadzony przy użyciu czytnika kodu kreskowego. Aby w pełni korzystać z kodów kreskowych włącz funkcje kodów kreskowych w \"Administracja/Czytnik kodów kreskowych\". Jeżeli po prostu szybko piszesz na klawiaturze, możesz zignorować to ostrzeżenie, aby nie pokazywało się w przyszłości."_cp;
    return text;
}

void showHint(const Value& target) {
    if (DontShowMeThisDialogAgain::get(hint())) return;
    // The pause comes before ConsumeEvents, so digits that arrive during it can already be in the
    // queue when the events are consumed.
    Sleep(10);
    ConsumeEvents(target);
    PowiadomienieZMozliwosciaUkrycia(hint());
}

// Adds one digit and answers whether the key is taken. Digits that come before the scan is
// recognised are left to the control; with support on, the recognising digit and those after it
// are taken.
bool digit(Zbieranie& z, const Ustawienia& u, int64_t key, const Value& target) {
    // A long gap starts a new code. With a limit of 50, a digit 50 ms after the last one still
    // joins it, and one after 51 ms starts over. The reset also drops the recognised flag.
    if (clock() - z.last() > u.interwal) z.reset();
    if (u.obsluga) {
        // The short sleep gives a scanner time to queue its next digit; without it the queue could
        // still be empty even during a scan.
        Sleep(1);
        const auto next = NextAppEvent();
        if (next && next->code == ev::Keyboard && isDigitKey(next->mp1)) z.lBarcode = Value(true);
    }
    // Must stand before the digit is appended: an empty code is the sign that this digit is the
    // first, and its time starts the total that enter checks.
    if (z.code().empty()) z.nFirstSeconds = Value(clock());
    z.cBarcode = Value(z.code() + static_cast<char>(key));
    z.nLastSeconds = Value(clock());
    // The ninth digit recognises the scan without help from the queue. A code of eight digits
    // never gets this far, so it depends on the queue test above.
    if (z.code().size() > 8) z.lBarcode = Value(true);
    if (!z.recognised()) return false;
    if (u.obsluga) return true;
    showHint(target);
    return false;
}

// Length and the ticked types alone decide the kind; the check digit is not tested here. A
// 12-digit code with EAN-12 switched off is traced as unknown and not posted.
void deliver(const std::string& code, const Ustawienia& u, const Value& target) {
    const char* kind = nullptr;
    if (code.size() == 13 && u.ean13)
        kind = "BARCODE EAN-13 ";
    else if (code.size() == 12 && u.ean12)
        kind = "BARCODE EAN-12 ";
    else if (code.size() == 8 && u.ean8)
        kind = "BARCODE EAN-8 ";
    if (!kind) {
        Diagnostyka::trace(Value("UNKNOWN BARCODE " + code));
        return;
    }
    Diagnostyka::trace(Value(kind + code));
    PostAppEvent(CzytnikKodowKreskowych::kBarcodeEvent, Value(code), Value(), XbpClosest(target, Value("XbpDialog")));
}

bool enter(Zbieranie& z, const Ustawienia& u, const Value& target) {
    // The total runs from the first digit to the last and leaves out the Enter, which has to meet
    // the gap limit itself. A scan over either limit is emptied here, so deliver finds no kind for
    // it and posts nothing.
    if (clock() - z.last() > u.interwal || z.last() - z.first() > u.maksymalnyCzas) z.reset();
    deliver(z.code(), u, target);
    // Clears the flag along with the code, so the next Enter is not taken as the end of this scan.
    z.reset();
    return true;
}

bool startsWithAny(const std::string& code, std::initializer_list<const char*> prefixes) {
    for (const char* p : prefixes)
        if (StartsWith(code, p)) return true;
    return false;
}

}  // namespace

// A digit is gathered whether support is on or off, while Enter is taken only after a recognised
// scan with support on. With capture off the key passes and the gathered state stays untouched.
bool CzytnikKodowKreskowych::obsluz(int64_t key, const Value&, const Value& target) {
    const Ustawienia u = czytajOpcje();
    if (!u.przechwytuj) return false;
    Zbieranie z = Zbieranie::of(staticClass());
    if (isDigitKey(key)) return digit(z, u, key, target);
    if (key == key::Enter && z.recognised() && u.obsluga) return enter(z, u, target);
    // Only the flag falls. The digits and their times stay until a later digit finds the gap too
    // long.
    z.lBarcode = Value(false);
    return false;
}

// Checks only the option, the length and the prefix; the characters after the prefix may be
// anything.
bool CzytnikKodowKreskowych::isPriceEmbedded(const std::string& code) {
    return zCena() && code.size() == 13 && startsWithAny(code, {"23", "24", "26"});
}

// These prefixes and the price ones share no entry and together cover 20 to 29, so a code is never
// both.
bool CzytnikKodowKreskowych::isCountEmbedded(const std::string& code) {
    return zCena() && code.size() == 13 && startsWithAny(code, {"20", "21", "22", "25", "27", "28", "29"});
}

// Brings all codes of one article to a single form by zeroing the amount and computing the check
// digit again: "2312345012340" becomes "2312345000002", or "1234" with itemCodeOnly. Other codes
// come back unchanged, also when the option is off.
std::string CzytnikKodowKreskowych::normalizeEmbeddedBarcode(const std::string& code, bool itemCodeOnly) {
    if (!(isPriceEmbedded(code) || isCountEmbedded(code)) || code.size() != 13) return code;
    std::string out = code;
    out.replace(7, 5, "00000");
    out[12] = checkDigit(out)[0];
    return itemCodeOnly ? out.substr(2, 4) : out;
}

namespace {

// A price or quantity is read from a code only when it is a whole EAN-13:
// thirteen digits with their check digit. A code with a sign or a letter in
// it ("2312345-99991") would give a negative or wrong amount, and a wrong
// check digit is a misread.
bool wholeEan13(const std::string& code) {
    return code.size() == 13 && std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
           CzytnikKodowKreskowych::checkDigit(code) == code.substr(12);
}

}  // namespace

// "2312345012340" holds 01234 in the amount and gives 12.34. A code that is not a valid price code
// gives 1.0, which a caller can't tell from a real price of 1.00.
double CzytnikKodowKreskowych::getPriceEmbedded(const std::string& code) {
    if (!wholeEan13(code) || !isPriceEmbedded(code)) return 1.0;
    return Zaokraglij(Val(code.substr(7, 5)) / 100, 2);
}

// The amount is in thousandths: "2112345015002" holds 01500 and gives 1.5. Any other code gives
// 1.0.
double CzytnikKodowKreskowych::getCountEmbedded(const std::string& code) {
    if (!wholeEan13(code) || !isCountEmbedded(code)) return 1.0;
    return Zaokraglij(Val(code.substr(7, 5)) / 1000, 3);
}

// Computes the digit from the first twelve and ignores the thirteenth, so it serves both to test a
// code and to repair one. Input that is not thirteen digits gets its own last character back, and
// empty input stays empty.
std::string CzytnikKodowKreskowych::checkDigit(const std::string& code) {
    if (code.size() != 13 || !allDigits(code)) return code.empty() ? std::string() : code.substr(code.size() - 1);
    int odd = 0, even = 0;
    for (std::size_t i = 0; i < 12; ++i) (i % 2 == 0 ? odd : even) += code[i] - '0';
    // For "231234501234" the sums are 15 and 15, so 3 * 15 + 15 = 60 and the digit is 0; the outer
    // modulo turns the 10 into that 0.
    return std::string(1, static_cast<char>('0' + (10 - (3 * even + odd) % 10) % 10));
}

bool CzytnikKodowKreskowych::ustawienia() {
    send(ClassObject("CzytnikKodowKreskowychUstawienia"), "new");
    return true;
}

namespace {

// A value that is not text becomes an empty string and is not converted, so a code passed as a
// number matches no rule.
std::string textArg(Args& a, std::size_t i) {
    const Value& v = arg(a, i);
    return v.isText() ? v.asText() : std::string();
}

}  // namespace

KAD_REGISTER(CzytnikKodowKreskowych, "CzytnikKodowKreskowych") {
    using C = CzytnikKodowKreskowych;
    // The names must match those Zbieranie::of asks for.
    c.classVar("nLastSeconds", Value(0.0), ClassVarScope::Shared, Vis::Hidden)
        .classVar("nFirstSeconds", Value(0.0), ClassVarScope::Shared, Vis::Hidden)
        .classVar("cBarcode", Value(""), ClassVarScope::Shared, Vis::Hidden)
        .classVar("lBarcode", Value(false), ClassVarScope::Shared, Vis::Hidden)
        .initClass([](const ClassInfo& k) { Zbieranie::of(k).reset(); })
        .method("init", [](C& r, Args&) { return r.self(); })
        .classMethod("obsluz",
                     [](const ClassInfo&, Args& a) {
                         return C::obsluz(static_cast<int64_t>(arg(a, 0).toNumber(0)), arg(a, 1), arg(a, 2));
                     })
        .classMethod("isPriceEmbedded", [](const ClassInfo&, Args& a) { return C::isPriceEmbedded(textArg(a, 0)); })
        .classMethod("isCountEmbedded", [](const ClassInfo&, Args& a) { return C::isCountEmbedded(textArg(a, 0)); })
        .classMethod("normalizeEmbeddedBarcode",
                     [](const ClassInfo&, Args& a) {
                         return C::normalizeEmbeddedBarcode(textArg(a, 0), arg(a, 1).toLogical(false));
                     })
        .classMethod("getPriceEmbedded", [](const ClassInfo&, Args& a) { return C::getPriceEmbedded(textArg(a, 0)); })
        .classMethod("getCountEmbedded", [](const ClassInfo&, Args& a) { return C::getCountEmbedded(textArg(a, 0)); })
        .classMethod("checkDigit", [](const ClassInfo&, Args& a) { return C::checkDigit(textArg(a, 0)); })
        .classMethod("ustawienia", [](const ClassInfo&, Args&) { return C::ustawienia(); });
}

}  // namespace kad
