// SendMailUstawienia: flags are read as the system reads them (false only for
// "nie", or true only for "tak", compared exactly), the signature travels as
// one Base64 line, and the password only ever in its scrambled form. Trailing
// zero bytes of the final decoding are Base64 padding stored as digit 0, not
// part of the password: they are dropped, so every byte length comes back.
#include "integration/SendMailUstawienia.h"

#include <array>
#include <cstring>

#include "integration/MailScrambler.h"
#include "outside/sibling/TextFunctions.h"
#include "platform/runtime/Base64.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/StdNumber.h"

namespace kad {

namespace {

// Holds the settings of a mail account, moves them to and from a section of an INI object as text,
// and scrambles the account's password. Wczytaj and Zapisz use the same keys, so what one writes
// the other reads back. ZakodujHaslo turns a password into digits 0 to 63, shifts each by a
// running base seeded from the clock, and stores the salt in front of them. ZdekodujHaslo takes
// that salt and runs the same sequence of bases backwards. The two loops must therefore stay in
// step, starting values included.
constexpr const char* kDefaultSection = "SendMail";
constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// A break left in would split the signature's INI value, and in a password Base64ToUnifiedArray
// would take it for a digit 0.
std::string withoutLineBreaks(std::string s) {
    std::erase(s, '\r');
    std::erase(s, '\n');
    return s;
}

// Strips spaces alone; tabs and line breaks stay. For "  ab " the first kept index is 2 and the
// last 3, so the length is 3 - 2 + 1 = 2.
std::string trimBlanks(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

const char* takNie(bool b) { return b ? "tak" : "nie"; }

// The % of C++ keeps the sign of the dividend, so -4 % 64 is -4; adding 64 and reducing again
// gives 60. Decoding needs this, because subtracting the base often goes below zero.
int mod64(int v) { return ((v % 64) + 64) % 64; }

// Used by the calls by name: an omitted, non-text or empty section means kDefaultSection. C++
// callers of Zapisz and Wczytaj get the section exactly as they pass it.
std::string section(const Value& v) { return v.isText() && !v.asText().empty() ? v.asText() : kDefaultSection; }

}  // namespace

// The member initialisers in the class leave every flag false; the three flags that start as true
// get that value here. A new setting has to be added here, in Zapisz, Wczytaj and KopiujZ, and in
// the registration below.
void SendMailUstawienia::init() {
    cAdresSerwera.clear();
    nPortSerwera = 0;
    cLogin.clear();
    cZakodowaneHaslo.clear();
    lKorzystajZTlsSsl = true;
    cWymusProtokol.clear();
    lSprawdzajSsl = true;
    lZadajPotwierdzeniaDostarczenia = false;
    cAdresEMail.clear();
    cNazwaNadawcy.clear();
    cPodpis.clear();
    lWysylajKopieDoSiebie = true;
    lWysylajKopieDoSiebieUkryta = false;
    lWysylajNaAdresZDanychFirmy = false;
    lTestWysylajTylkoDoSiebie = false;
    nTimeout = 0;
}

void SendMailUstawienia::Zapisz(const Value& ini, const std::string& s) {
    auto put = [&](const char* key, const std::string& value) { send(ini, "upDate", s, key, value); };
    put("adresSerwera", cAdresSerwera);
    put("portSerwera", StrTrim(Value(nPortSerwera)));
    put("login", cLogin);
    put("zakodowaneHaslo", cZakodowaneHaslo);
    put("korzystajZTlsSsl", takNie(lKorzystajZTlsSsl));
    put("wymusProtokol", cWymusProtokol);
    put("sprawdzajSsl", takNie(lSprawdzajSsl));
    put("zadajPotwierdzeniaDostarczenia", takNie(lZadajPotwierdzeniaDostarczenia));
    put("adresEMail", cAdresEMail);
    put("nazwaNadawcy", cNazwaNadawcy);
    // The signature may hold line breaks of its own; Base64 carries them through the single-line
    // INI value, and Wczytaj restores them.
    put("podpis", withoutLineBreaks(ToBase64(cPodpis)));
    put("wysylajKopieDoSiebie", takNie(lWysylajKopieDoSiebie));
    put("wysylajNaAdresZDanychFirmy", takNie(lWysylajNaAdresZDanychFirmy));
    put("wysylajKopieDoSiebieUkryta", takNie(lWysylajKopieDoSiebieUkryta));
    put("testWysylajTylkoDoSiebie", takNie(lTestWysylajTylkoDoSiebie));
    put("timeout", StrTrim(Value(nTimeout)));
}

void SendMailUstawienia::Wczytaj(const Value& ini, const std::string& s) {
    auto get = [&](const char* key) { return send(ini, "get", s, key).toText(); };
    cAdresSerwera = get("adresSerwera");
    nPortSerwera = Val(get("portSerwera"));
    cLogin = get("login");
    cZakodowaneHaslo = get("zakodowaneHaslo");
    std::string tls = get("korzystajZTlsSsl");
    // The older key counts only when the newer one is empty. With "korzystajZTlsSsl" empty and
    // "korzystajZSsl" holding "nie" the flag is false; with both empty it is true. Zapisz writes
    // the newer key alone, always as "tak" or "nie", so after a save the older one is no longer
    // consulted.
    if (tls.empty()) tls = get("korzystajZSsl");
    lKorzystajZTlsSsl = tls != "nie";
    cWymusProtokol = get("wymusProtokol");
    lSprawdzajSsl = get("sprawdzajSsl") != "nie";
    lZadajPotwierdzeniaDostarczenia = get("zadajPotwierdzeniaDostarczenia") == "tak";
    cAdresEMail = get("adresEMail");
    cNazwaNadawcy = get("nazwaNadawcy");
    cPodpis = FromBase64(get("podpis"));
    // An empty value reads as false in this group, whereas init starts this flag as true.
    lWysylajKopieDoSiebie = get("wysylajKopieDoSiebie") == "tak";
    lWysylajKopieDoSiebieUkryta = get("wysylajKopieDoSiebieUkryta") == "tak";
    lWysylajNaAdresZDanychFirmy = get("wysylajNaAdresZDanychFirmy") == "tak";
    lTestWysylajTylkoDoSiebie = get("testWysylajTylkoDoSiebie") == "tak";
    nTimeout = Val(get("timeout"));
}

// Copies the scrambled password as it stands: the salt travels inside the text, so the copy
// decodes without the source object.
void SendMailUstawienia::KopiujZ(const SendMailUstawienia& o) {
    cAdresSerwera = o.cAdresSerwera;
    nPortSerwera = o.nPortSerwera;
    cLogin = o.cLogin;
    cZakodowaneHaslo = o.cZakodowaneHaslo;
    lKorzystajZTlsSsl = o.lKorzystajZTlsSsl;
    cWymusProtokol = o.cWymusProtokol;
    lSprawdzajSsl = o.lSprawdzajSsl;
    lZadajPotwierdzeniaDostarczenia = o.lZadajPotwierdzeniaDostarczenia;
    cAdresEMail = o.cAdresEMail;
    cNazwaNadawcy = o.cNazwaNadawcy;
    cPodpis = o.cPodpis;
    lWysylajKopieDoSiebie = o.lWysylajKopieDoSiebie;
    lWysylajKopieDoSiebieUkryta = o.lWysylajKopieDoSiebieUkryta;
    lWysylajNaAdresZDanychFirmy = o.lWysylajNaAdresZDanychFirmy;
    lTestWysylajTylkoDoSiebie = o.lTestWysylajTylkoDoSiebie;
    nTimeout = o.nTimeout;
}

// Gives exactly one digit per character, so positions match the text. A character outside the
// alphabet, the padding '=' included, becomes 0: "Ab=" gives 0, 27, 0.
std::vector<int> SendMailUstawienia::Base64ToUnifiedArray(const std::string& text) {
    std::vector<int> digits;
    digits.reserve(text.size());
    for (const char ch : text) {
        // strchr also finds the terminating zero of the alphabet, which would give 64, so a zero
        // character is kept away from it.
        const char* at = ch ? std::strchr(kAlphabet, ch) : nullptr;
        digits.push_back(at ? static_cast<int>(at - kAlphabet) : 0);
    }
    return digits;
}

// Digits outside 0 to 63 are left out, not replaced, so the text may be shorter than the list: 0,
// 64, 1 gives "AB".
std::string SendMailUstawienia::UnifiedArrayToBase64(const std::vector<int>& digits) {
    std::string text;
    text.reserve(digits.size());
    for (const int d : digits)
        if (d >= 0 && d < 64) text += kAlphabet[d];
    return text;
}

// Result: a leading digit 0, three salt digits, then the shifted Base64 digits. A one-byte
// password has 4 Base64 digits and so takes 8 characters. Surrounding spaces are not part of what
// is stored.
void SendMailUstawienia::ZakodujHaslo(const std::string& password) {
    const MailScrambler m = MailScrambler::installed();
    std::vector<int> digits = Base64ToUnifiedArray(withoutLineBreaks(ToBase64(trimBlanks(password))));
    const ClockReading now = currentClock()->now();
    // The salt values must lie in 0 to 63: UnifiedArrayToBase64 would drop any other, and the
    // digits behind it would move out of place.
    const std::array<int, 3> salt = m.salt(now.hour(), now.minute(), now.second());
    int cursor = m.cursorStart, previous = m.previousStart;
    int base = salt[0] + salt[1] + salt[2];
    for (int& d : digits) {
        // With a base of 10 the digit 60 becomes 70, stored as 6. The base moves on only after the
        // digit is shifted, and the digit takes no part in the move, so decoding can repeat the
        // same bases.
        d = mod64(d + base);
        m.updateBase(base, salt, cursor, previous);
    }
    digits.insert(digits.begin(), salt.begin(), salt.end());
    // Inserted after the salt so that it ends up in front; ZdekodujHaslo accepts only text whose
    // first digit is 0.
    digits.insert(digits.begin(), 0);
    cZakodowaneHaslo = UnifiedArrayToBase64(digits);
}

std::string SendMailUstawienia::ZdekodujHaslo() const {
    std::vector<int> digits = Base64ToUnifiedArray(cZakodowaneHaslo);
    // Text too short to hold the marker and salt, an empty one included, gives an empty password
    // instead of an error.
    if (digits.size() < 4 || digits[0] != 0) return {};
    const MailScrambler m = MailScrambler::installed();
    const std::array<int, 3> salt{digits[1], digits[2], digits[3]};
    // The salt has been copied out above, so the marker and salt can go, leaving the password
    // digits alone.
    digits.erase(digits.begin(), digits.begin() + 4);
    int cursor = m.cursorStart, previous = m.previousStart;
    int base = salt[0] + salt[1] + salt[2];
    for (int& d : digits) {
        // Undoes the shift: with a base of 10 the stored 6 gives -4, which mod64 brings back to
        // 60.
        d = mod64(d - base);
        m.updateBase(base, salt, cursor, previous);
    }
    // For "a" the Base64 text was "YQ=="; its padding went in as digits 0 and comes back as
    // "YQAA", which decodes to 'a' and two zero bytes for the loop below to drop.
    std::string plain = FromBase64(UnifiedArrayToBase64(digits));
    while (!plain.empty() && plain.back() == '\0') plain.pop_back();
    return plain;
}

namespace {

Value digitArray(const std::vector<int>& digits) {
    auto a = makeArray({});
    for (const int d : digits) a->add(Value(d));
    return Value(a);
}

// An element that is not a number becomes -1, which holds its place in the list and is then left
// out by UnifiedArrayToBase64. A value that is not an array gives an empty list.
std::vector<int> digitsOf(const Value& v) {
    std::vector<int> digits;
    if (!v.isArray()) return digits;
    for (const Value& d : v.asArray()->items()) digits.push_back(d.isNumber() ? static_cast<int>(d.asNumber()) : -1);
    return digits;
}

}  // namespace

KAD_REGISTER(SendMailUstawienia, "SendMailUstawienia") {
    using S = SendMailUstawienia;
    c.member("cAdresSerwera", &S::cAdresSerwera)
        .member("nPortSerwera", &S::nPortSerwera)
        .member("cLogin", &S::cLogin)
        .member("cZakodowaneHaslo", &S::cZakodowaneHaslo)
        .member("lKorzystajZTlsSsl", &S::lKorzystajZTlsSsl)
        .member("cWymusProtokol", &S::cWymusProtokol)
        .member("lSprawdzajSsl", &S::lSprawdzajSsl)
        .member("lZadajPotwierdzeniaDostarczenia", &S::lZadajPotwierdzeniaDostarczenia)
        .member("cAdresEMail", &S::cAdresEMail)
        .member("cNazwaNadawcy", &S::cNazwaNadawcy)
        .member("cPodpis", &S::cPodpis)
        .member("lWysylajKopieDoSiebie", &S::lWysylajKopieDoSiebie)
        .member("lWysylajKopieDoSiebieUkryta", &S::lWysylajKopieDoSiebieUkryta)
        .member("lWysylajNaAdresZDanychFirmy", &S::lWysylajNaAdresZDanychFirmy)
        .member("lTestWysylajTylkoDoSiebie", &S::lTestWysylajTylkoDoSiebie)
        .member("nTimeout", &S::nTimeout)
        .method("init",
                [](S& s, Args&) {
                    s.init();
                    return s.self();
                })
        .method("Zapisz", [](S& s, Args& a) { s.Zapisz(arg(a, 0), section(arg(a, 1))); })
        .method("Wczytaj", [](S& s, Args& a) { s.Wczytaj(arg(a, 0), section(arg(a, 1))); })
        .method("KopiujZ",
                [](S& s, Args& a) {
                    // A value that is not an object, or an object of another class, leaves the
                    // settings as they were; the caller gets this object back either way.
                    if (const Value& o = arg(a, 0); o.isObject())
                        if (auto* other = dynamic_cast<S*>(o.asObject().get())) s.KopiujZ(*other);
                    return s.self();
                })
        .method("ZakodujHaslo", [](S& s, Args& a) { s.ZakodujHaslo(arg(a, 0).toText()); })
        .method("ZdekodujHaslo", [](S& s, Args&) { return s.ZdekodujHaslo(); })
        .classMethod("Base64ToUnifiedArray",
                     [](const ClassInfo&, Args& a) { return digitArray(Base64ToUnifiedArray(arg(a, 0).toText())); })
        .classMethod("UnifiedArrayToBase64",
                     [](const ClassInfo&, Args& a) { return UnifiedArrayToBase64(digitsOf(arg(a, 0))); })
        .classMethod("UpdateBase", [](const ClassInfo&, Args& a) {
            // Base and both cursors by reference; the cursors are 1-based here.
            if (a.size() < 4) a.resize(4);
            const std::vector<int> s = digitsOf(a[1]);
            if (s.size() < 3) return;
            int base = static_cast<int>(a[0].toNumber());
            int cursor = static_cast<int>(a[2].toNumber(1)) - 1, previous = static_cast<int>(a[3].toNumber(1)) - 1;
            // The cursors must point at one of the three salt values. Otherwise the call ends
            // before the write-back and the caller's arguments keep their values.
            if (cursor < 0 || cursor > 2 || previous < 0 || previous > 2) return;
            MailScrambler::installed().updateBase(base, {s[0], s[1], s[2]}, cursor, previous);
            a[0] = Value(base);
            // Back to counting from 1: an inner cursor of 2 is handed back as 3.
            a[2] = Value(cursor + 1);
            a[3] = Value(previous + 1);
        });
}

}  // namespace kad
