// PoleNipu: the field follows the chosen country (its allowed characters and
// length), validates on request, on leaving (when the option says so) and
// before a register lookup, and hands the number to the host's contractor
// register. A wrong value the user kept is remembered, so leaving the field
// again with it (or with it plainly equal, characters added) asks nothing.
#include "fields/identifiers/PoleNipu.h"

#include <algorithm>
#include <vector>

#include "outside/sibling/Messages.h"
#include "outside/sibling/TextFunctions.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Keys.h"
#include "platform/gui/XbpSLE.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/StdText.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

// Column numbers of a table row, counted from 1. They must follow the order in which initClass
// puts the values into each row; a column added in the middle shifts the ones after it.
constexpr int kKod = 1, kNazwa = 2, kZnaki = 3, kDlugosc = 4, kWzorce = 5, kKontrola = 6;
constexpr int kBitmapaSprawdz = 105, kBitmapaRejestr = 34;
constexpr const char* kLitery = "QWERTYUIOPASDFGHJKLZXCVBNM0123456789";
const char* const kCRLF = "\r\n";

// One country's rule. In wzorce the alternatives are split by '|'. In kontrola, 0 means no check
// digit, 1 means the check digit is tested after hyphens are removed, and 2 means it is tested on
// the number as typed.
struct Wiersz {
    const char* kod;
    const char* nazwa;  // UTF-8 here, 852 in the table
    const char* znaki;
    int dlugosc;
    const char* wzorce;
    int kontrola;
};

// The order carries meaning: row 1 is the fallback, a lookup takes the first match.
constexpr Wiersz kWiersze[] = {
    {"", "Polska", "0123456789-", 13, ".", 1},
    {"AT", "Austria", "U0123456789", 9, "U99999999", 0},
    {"BE", "Belgia", "0123456789", 10, "999999999|9999999999", 0},
    {"BG", "Bułgaria", "0123456789", 10, "999999999|9999999999", 0},
    {"CY", "Cypr", kLitery, 9, "99999999X", 0},
    {"CZ", "Czechy", "0123456789", 10, "99999999|999999999|9999999999", 0},
    {"DE", "Niemcy", "0123456789", 10, "999999999|9999999999", 0},
    {"DK", "Dania", "0123456789", 8, "99999999", 0},
    {"EE", "Estonia", "0123456789", 9, "999999999", 0},
    {"EL", "Grecja", "0123456789", 9, "999999999", 0},
    {"ES", "Hiszpania", kLitery, 9, "X99999999|99999999X|X9999999X", 0},
    {"EU", "EU", "0123456789", 9, "999999999", 0},
    {"FI", "Finlandia", "0123456789", 8, "99999999", 0},
    {"FR", "Francja", "QWERTYUPASDFGHJKLZXCVBNM0123456789", 11,
     "99999999999|X9999999999|9X999999999|XX999999999", 0},
    {"GB", "Wielka Brytania", "GDHA0123456789", 12, "999999999|999999999999|GD999|HA999", 0},
    {"HU", "Węgry", "0123456789-", 13, "99999999|99999999-9-99", 0},
    {"HR", "Chorwacja", "0123456789", 11, "99999999999", 0},
    {"IE", "Irlandia", "QWERTYUIOPASDFGHJKLZXCVBNM0123456789*+", 9, "9999999X|9X99999X|9999999XX|9X99999XX", 0},
    {"IT", "Włochy", "0123456789", 11, "99999999999", 0},
    {"LT", "Litwa", "0123456789", 12, "999999999|999999999999", 0},
    {"LU", "Luksemburg", "0123456789", 8, "99999999", 0},
    {"LV", "Łotwa", "0123456789", 11, "99999999999", 0},
    {"MT", "Malta", "0123456789", 8, "99999999", 0},
    {"NL", "Holandia", "B01234567890", 12, "999999999B99", 0},
    {"PL", "Polska", "0123456789", 10, "9999999999", 2},
    {"PT", "Portugalia", "0123456789", 9, "999999999", 0},
    {"RO", "Rumunia", "0123456789", 10, "99|999|9999|99999|999999|9999999|99999999|999999999|9999999999", 0},
    {"SE", "Szwecja", "0123456789", 12, "999999999999", 0},
    {"SK", "Słowacja", "0123456789", 10, "999999999|9999999999", 0},
    {"SI", "Słowenia", "0123456789", 8, "99999999", 0},
};
// Adding or removing a country must change this count too, which catches a row lost by accident
// while editing.
static_assert(std::size(kWiersze) == 30);

// The lock covers the read of the class variable. Before initClass has filled it the result is a
// new empty array, so a loop over the table simply finds no country.
ArrayRef tabela() {
    std::lock_guard lk(ClassInfo::classVarLock());
    const Value t = PoleNipu::staticClass().classVar("aNIP");
    return t.isArray() ? t.asArray() : makeArray();
}

std::string pole(const ArrayRef& wiersz, int n) { return wiersz->get(static_cast<std::size_t>(n)).toText(); }

// A separator is added before the split and the last piece is dropped afterwards. The emptiness
// test is needed because pop_back on an empty vector is undefined.
std::vector<std::string> wzorce(const ArrayRef& wiersz) {
    std::vector<std::string> out = ASplit(pole(wiersz, kWzorce) + "|", "|");
    if (!out.empty()) out.pop_back();
    return out;
}

bool cyfra(char c) { return c >= '0' && c <= '9'; }

// Compares position by position: '9' takes a digit, 'X' takes a non-digit found in the country's
// allowed characters, and any other sign must be equal. "U99999999" accepts "U12345678" but not
// "12345678", which is one character short. A lone "." accepts any text and leaves the decision to
// the check digit.
bool pasuje(const std::string& wzorzec, const std::string& nip, const std::string& znaki) {
    if (wzorzec == ".") return true;
    if (wzorzec.size() != nip.size()) return false;
    for (std::size_t i = 0; i < nip.size(); ++i) {
        const char w = wzorzec[i], c = nip[i];
        if (w == '9') {
            if (!cyfra(c)) return false;
        } else if (w == 'X') {
            if (cyfra(c) || znaki.find(c) == std::string::npos) return false;
        } else if (w != c) {
            return false;
        }
    }
    return true;
}

// The NIP check digit: a character that is not a digit counts as 0, and a
// remainder of 10 never matches.
bool sumaKontrolna(const std::string& t) {
    // Since the "." pattern sets no length, this test is what makes a number without a country
    // code have ten characters once its hyphens are gone.
    if (t.size() != 10) return false;
    static constexpr int wagi[] = {6, 5, 7, 2, 3, 4, 5, 6, 7};
    int suma = 0;
    // For 1234563218 the products are 6 + 10 + 21 + 8 + 15 + 24 + 15 + 12 + 7 = 118, and 118 % 11
    // = 8, which equals the last digit.
    for (std::size_t i = 0; i < 9; ++i) suma += wagi[i] * (cyfra(t[i]) ? t[i] - '0' : 0);
    return (cyfra(t[9]) ? t[9] - '0' : 0) == suma % 11;
}

std::string bezMyslnikow(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), '-'), s.end());
    return s;
}

Value para(double a, double b) { return Value(makeArray({Value(a), Value(b)})); }

}  // namespace

// Builds the full table and a list of bare codes in the same order. Both are complete before the
// lock is taken, so another thread cannot fetch a half-filled array.
void PoleNipu::initClass(const ClassInfo& c) {
    auto aNIP = makeArray();
    auto aNIPKod = makeArray();
    for (const Wiersz& w : kWiersze) {
        // Names are converted because they are later joined with messages that are in the
        // program's code page. "Polska" is plain ASCII, so zmienFormat can still compare it
        // directly.
        aNIP->add(Value(makeArray({Value(w.kod), Value(convert(w.nazwa, CodePage::Utf8, CodePage::Cp852)), Value(w.znaki), Value(w.dlugosc),
                                    Value(w.wzorce), Value(w.kontrola)})));
        aNIPKod->add(Value(w.kod));
    }
    std::lock_guard lk(ClassInfo::classVarLock());
    c.classVar("aNIP") = Value(aNIP);
    c.classVar("aNIPKod") = Value(aNIPKod);
}

// Splits a text into code and number. "PL 1234563218" gives {"PL", "1234563218"}. A text that
// starts with no known code comes back whole and untrimmed, with an empty code.
Value PoleNipu::parsuj(const std::string& cTekst) {
    ArrayRef kody;
    {
        std::lock_guard lk(ClassInfo::classVarLock());
        const Value k = staticClass().classVar("aNIPKod");
        kody = k.isArray() ? k.asArray() : makeArray();
    }
    for (const Value& k : kody->items()) {
        const std::string kod = k.toText();
        // The first row's empty code is a prefix of every text and would end the search at once,
        // so it is skipped.
        if (kod.empty() || !StartsWith(cTekst, kod)) continue;
        return Value(makeArray({Value(kod), Value(AllTrim(cTekst.substr(kod.size())))}));
    }
    return Value(makeArray({Value(""), Value(cTekst)}));
}

bool PoleNipu::kodKrajuZPozaUnii(const std::string& cKod) {
    // A blank code stands for no choice rather than a foreign country. krajZPozaUnii then decides
    // by the country field.
    if (AllTrim(cKod).empty()) return false;
    const ArrayRef t = tabela();
    for (const Value& w : t->items())
        if (pole(w.asArray(), kKod) == cKod) return false;
    return true;
}

Value PoleNipu::init(Args& a) {
    cLastAcceptedInvalid = Value("");
    const Value pos = arg(a, 1);
    const double x = pos.isArray() ? pos.asArray()->get(1).toNumber(0) : 0;
    const double y = pos.isArray() ? pos.asArray()->get(2).toNumber(0) : 0;
    // The code field takes the first 20 units at x, so the number starts at x + 40 and ends at x +
    // 130, just before the check button at x + 135. The length and characters given here hold
    // until zmienFormat replaces them.
    Args base{arg(a, 0), para(x + 40, y), para(90, 20), Value(15), Value("0123456789-")};
    PoleWybiorcze::init(base);
    // The table holds capital letters in its character sets and patterns, so a small letter would
    // fail pasuje.
    upperCase = Value(true);
    const Value opcje = Publics::get("Opcje");
    // If the host has no options object, validation on leaving stays off.
    bAutoWalidacja = Value(opcje.isObject() && get(opcje, "AutomatycznaWalidacjaNIP").toLogical(false));
    // An empty list means no restriction of its own: rejestrKontrahentowWybierz then uses the
    // sources its caller passed.
    aAllowed = Value(makeArray());
    oKod = send(ClassObject("PoleKoduKraju"), "new", arg(a, 0), para(x, y), para(20, 20));
    const Value check = send(callFunction("PRZYCISKPOLA"), "new", arg(a, 0), para(x + 135, y), para(20, 20),
                             Value(kBitmapaSprawdz));
    set(check, "TabStop", Value(false));
    // The field keeps the button in aButton, so the block holds the field weakly to avoid an
    // ownership cycle.
    std::weak_ptr<Object> weak = self();
    set(check, "activate", Value(makeBlock([weak](Args&) {
            if (const auto f = weak.lock()) return send(Value(f), "waliduj");
            return Value();
        })));
    set(check, "helpLink", send(ClassObject("Pomoc"), "new",
                                Value("Naciśnij jeśli chcesz sprawdzić poprawność wprowadzonego numeru NIP."_cp)));
    // hide, enable, disable and wizytowka walk this list, so a button has to be in it to follow
    // the field's state.
    aButton = Value(makeArray({check}));
    return me();
}

Value PoleNipu::create(Args& a) {
    const Value help = arg(a, 0);
    // The code field is a separate control made in init, so it has to be created here along with
    // the number field.
    send(oKod, "create", help);
    Args base{Value(makeArray({help, Value("Naciśnij CTRL+R aby pobrać dane z bazy danych REGON"_cp)}))};
    return PoleWybiorcze::create(base);
}

void PoleNipu::killInputFocus(const Value& mp1, const Value& mp2) {
    if (bAutoWalidacja.toLogical(false)) {
        const std::string last = cLastAcceptedInvalid.toText();
        // An empty remembered value is ruled out first. A text that merely adds characters to the
        // remembered one counts as equal, so an empty one could match anything and suppress
        // validation.
        if (last.empty() || !plainEquals(pobierzDana(), Value(last))) waliduj(Value(true));
    }
    // Validation may open a dialog, and the field may be destroyed while it is open. The base
    // class is called only if the field still exists.
    if (alive()) PoleWybiorcze::killInputFocus(mp1, mp2);
}

// The code must be set before zmienFormat, which reads it back from the code field to pick the
// row.
Value PoleNipu::ustawKod(const Value& cKod) {
    send(oKod, "ustawDana", cKod);
    zmienFormat();
    return me();
}

Value PoleNipu::ustawNIP(const Value& cNip) {
    Args base{cNip};
    // Goes to the base class directly. This class's ustawDana calls ustawNIP, so sending the value
    // there would recurse without end, and the code would be reset as well.
    return PoleWybiorcze::ustawDana(base);
}

Value PoleNipu::pobierzKod() { return send(oKod, "pobierzDana"); }

Value PoleNipu::pobierzNIP() { return pobierzDana(); }

Value PoleNipu::ukryjPrzyciski() {
    for (const Value& b : aButton.asArray()->items()) send(b, "hide");
    return me();
}

// Returns whether the number may be used. With lAutomatycznie a correct number passes silently and
// a wrong one leads to a question; without it the user is told the result either way.
Value PoleNipu::waliduj(const Value& lAutomatycznie) {
    const std::string kod = AllTrim(pobierzKod().toText());
    const std::string nip = pobierzNIP().toText();
    const bool automatycznie = lAutomatycznie.toLogical(false);
    // An empty field counts as valid, so leaving it blank causes no message. The register lookup
    // tests for emptiness itself.
    if (pobierzDana().toText().empty()) return Value(true);
    // There is no rule to test such a number against. The automatic call returns false without a
    // message, and rejestrKontrahentowWybierz asks krajZPozaUnii again to let that case through.
    if (krajZPozaUnii()) {
        if (automatycznie) return Value(false);
        Niepowodzenie("Nie można sprawdzić NIPu dla tego kraju. Zmień kraj lub kod kraju."_cp);
        return Value(true);
    }

    const ArrayRef t = tabela();
    // Row 1 is the starting choice, and a blank code also matches it in the loop because the code
    // was trimmed above.
    ArrayRef wiersz = t->get(1).asArray();
    for (const Value& w : t->items())
        if (pole(w.asArray(), kKod) == kod) {
            wiersz = w.asArray();
            break;
        }
    const std::vector<std::string> lista = wzorce(wiersz);
    const std::string znaki = pole(wiersz, kZnaki);
    // One matching alternative is enough: for BE both nine and ten digits pass.
    bool wynik = std::any_of(lista.begin(), lista.end(), [&](const std::string& w) { return pasuje(w, nip, znaki); });
    std::string blad;
    const int kontrola = static_cast<int>(wiersz->get(kKontrola).toNumber(0));
    if (kontrola == 1 || kontrola == 2) {
        // Row 1 allows hyphens, so 123-456-32-18 is reduced to 1234563218 before the sum. The PL
        // row allows none and is summed as it stands. A failed sum overrides a matching pattern.
        if (!sumaKontrolna(kontrola == 1 ? bezMyslnikow(nip) : nip)) {
            wynik = false;
            blad = "Błąd sumy kontrolnej. Sprawdź poprawność wpisania kodu NIP."_cp;
        }
    }

    if (wynik) {
        if (!automatycznie) InfoBox("Numer NIP jest wprowadzony prawidłowo."_cp);
        return Value(true);
    }
    std::string wzory;
    // Puts each pattern on its own line, with " lub" after all but the last. For BE this gives
    // "999999999 lub" and then "9999999999".
    for (std::size_t i = 0; i < lista.size(); ++i) wzory += lista[i] + (i + 1 < lista.size() ? " lub" : "") + kCRLF;
    std::string tekst = "Podany NIP najprawdopodobniej nie jest zgodny z numerem NIP dla kraju "_cp +
                        pole(wiersz, kKod) + " - " + pole(wiersz, kNazwa) + kCRLF + kCRLF;
    // A check digit error replaces the description of the structure, as the "." pattern of row 1
    // would tell the user nothing.
    if (!blad.empty())
        tekst += blad + kCRLF;
    else
        tekst += "Struktura numeru VAT dla wybranego państwa powinna być określona jako "_cp + kCRLF + wzory + kCRLF +
                 "Gdzie:" + kCRLF + "9 - cyfra" + kCRLF + "X - litera lub znak";
    // A check the user asked for ends with the message. It leaves cLastAcceptedInvalid alone, so
    // leaving the field can still ask about the same number.
    if (!automatycznie) {
        Niepowodzenie(tekst);
        return Value(false);
    }
    // Stored before any dialog opens, so a further loss of focus with the same number does not
    // validate it again. It is stored whichever answer the user then gives.
    cLastAcceptedInvalid = pobierzDana();
    // A disabled field cannot be corrected, so the user gets a plain message instead of the
    // question.
    if (!isEnabled()) {
        Niepowodzenie(tekst);
        return Value(false);
    }
    // The field may have been closed while the question was open, so alive is tested after the
    // answer and before the focus is moved.
    if (Pytanie(tekst + kCRLF + kCRLF + "Czy chcesz poprawić numer NIP?"_cp) && alive())
        FocusManager::setFocus(selfAs<XbpWindow>());
    // False is returned even when the user keeps the number: the answer affects the focus, not the
    // result.
    return Value(false);
}

// Starts from a wide character set and length 15, which remain when no row fits the code. Called
// after a change of code or country, so the input rules follow both.
Value PoleNipu::zmienFormat() {
    std::string znaki = "QWERTYUIOPASDFGHJKLZXCVBNM0123456789*+-./ ";
    int dlugosc = 15;
    const std::string kod = send(oKod, "pobierzDana").toText();
    const bool polePanstwa = !oPoleKraju.isNil();
    const ArrayRef t = tabela();
    for (const Value& w : t->items()) {
        const ArrayRef wiersz = w.asArray();
        if (polePanstwa && pole(wiersz, kNazwa) == "Polska") {
            const Value kraj = send(oPoleKraju, "pobierzDana");
            // When the country field names a country other than Poland, both rows named "Polska"
            // are passed over. With an empty code and "Niemcy" chosen, the wide set stays, so
            // letters can be typed; with an empty country the Polish rules apply.
            if (!plainEquals(kraj, Value("Polska")) && !Empty(kraj)) continue;
        }
        if (pole(wiersz, kKod) == kod) {
            znaki = pole(wiersz, kZnaki);
            dlugosc = static_cast<int>(wiersz->get(kDlugosc).toNumber(15));
        }
    }
    CiagDopuszczalny = Value(znaki);
    // The characters are replaced on every call, but the length only when it differs and the
    // control's status is 1.
    if (dlugosc != bufferLength && status() == 1) bufferLength = dlugosc;
    return me();
}

Value PoleNipu::ustawDana(Args& a) {
    // A caller may pass the number alone. The code then becomes two spaces, so a code left from
    // the previous record is not kept.
    const Value kod = arg(a, 1).isNil() ? Value("  ") : arg(a, 1);
    ustawNIP(arg(a, 0));
    // Setting the code comes last because it also recomputes the format for the new pair.
    ustawKod(kod);
    return me();
}

Value PoleNipu::wymagane() {
    send(oKod, "wymagane");
    return me();
}

// Turns the field into a read-only display by putting a plain text field in place of the code
// selector, at the same position and size. The code is read first, while oKod still refers to the
// selector.
Value PoleNipu::wizytowka() {
    const Value kod = send(oKod, "pobierzDana");
    send(oKod, "hide");
    // setParent, called without an argument, returns the parent, so the new field lands in the
    // same window.
    const Value tekst = send(ClassObject("PoleTekstowe"), "new", send(oKod, "setParent"), send(oKod, "currentPos"),
                             send(oKod, "currentSize"), Value(2));
    set(tekst, "border", Value(false));
    send(tekst, "create");
    const Value pp = Value(makeArray({para(10, -56), para(12, -57)}));
    send(tekst, "configure", Value(), Value(), Value(), Value(), pp);
    send(tekst, "disable");
    send(tekst, "ustawDana", kod);
    // From here on the code is read from the text field, and the disable call below reaches it as
    // well.
    oKod = tekst;
    for (const Value& b : aButton.asArray()->items()) send(b, "hide");
    disable();
    return me();
}

// Runs the register button's own block with the sources narrowed to one. The button must exist.
// The narrowing is lifted afterwards, so a later click uses the caller's list again.
Value PoleNipu::zRejestruRegon() {
    aAllowed = Value(makeArray({Value("RejestrRegon")}));
    const Value wynik = Eval(get(oPrzyciskRejestrKontrahentow, "activate"));
    aAllowed = Value(makeArray());
    return wynik;
}

void PoleNipu::keyboard(const Value& key, const Value& mp2) {
    // Without a register button there is nothing to run, so the key goes on to the base class like
    // any other.
    if (static_cast<int64_t>(key.toNumber()) == key::ctrl('R') && oPrzyciskRejestrKontrahentow.isObject()) {
        zRejestruRegon();
        return;
    }
    PoleWybiorcze::keyboard(key, mp2);
}

Value PoleNipu::disable() {
    send(oKod, "disable");
    for (const Value& b : aButton.asArray()->items()) send(b, "disable");
    // Calls XbpSLE directly, passing over PoleWybiorcze, after the code field and buttons have
    // been switched. enable, show and hide end the same way.
    return XbpSLE::disable();
}

Value PoleNipu::enable() {
    send(oKod, "enable");
    for (const Value& b : aButton.asArray()->items()) send(b, "enable");
    return XbpSLE::enable();
}

Value PoleNipu::show() {
    send(oKod, "show");
    return XbpSLE::show();
}

Value PoleNipu::hide() {
    send(oKod, "hide");
    for (const Value& b : aButton.asArray()->items()) send(b, "hide");
    return XbpSLE::hide();
}

// Adds the register button. bBlock and aAllowedSources are kept in its activate block and handed
// to rejestrKontrahentowWybierz at each click. init must have run, since it makes aButton.
Value PoleNipu::rejestrKontrahentow(const Value& bBlock, const Value& aAllowedSources) {
    const Value pos = currentPos();
    const double cx = pos.isArray() ? pos.asArray()->get(1).toNumber(0) : 0;
    const double cy = pos.isArray() ? pos.asArray()->get(2).toNumber(0) : 0;
    // Subtracting 40 recovers the x given to init, and 155 is where the check button ends (135 +
    // 20). With an origin of 100 the number field is at 140 and this button at 140 - 40 + 155 =
    // 255.
    const Value b = send(callFunction("PRZYCISKPOLA"), "new", send(me(), "setParent"), para(cx - 40 + 155, cy),
                         para(20, 20), Value(kBitmapaRejestr));
    set(b, "TabStop", Value(true));
    std::weak_ptr<Object> weak = self();
    set(b, "activate", Value(makeBlock([weak, bBlock, aAllowedSources](Args&) {
            if (const auto f = weak.lock()) return send(Value(f), "rejestrKontrahentowWybierz", bBlock, aAllowedSources);
            return Value();
        })));
    set(b, "helpLink",
        send(ClassObject("Pomoc"), "new",
             Value("Naciśnij jeśli chcesz pobrać dane kontrahenta na podstawie rejestru kontrahentów"_cp)));
    aButton.asArray()->add(b);
    // Also kept apart from the list, because the keyboard shortcut and
    // pobierzZRejestruKontrahentow test for it and run it.
    oPrzyciskRejestrKontrahentow = b;
    return Value();
}

Value PoleNipu::rejestrKontrahentowWybierz(const Value& bBlock, const Value& aAllowedSources) {
    if (pobierzDana().toText().empty()) {
        Niepowodzenie("Wprowadź numer NIP"_cp);
        return Value(false);
    }
    // A number that fails validation stops the lookup, unless the country lies outside the table,
    // where waliduj returns false because it has no rule to apply.
    if (!waliduj(Value(true)).toLogical(false) && !krajZPozaUnii()) return Value(false);
    const Value rejestr = evaluate("RejestrKontrahentow()");
    // A list set for the moment by zRejestruRegon wins over the one given when the button was
    // made.
    const Value zrodla = aAllowed.isArray() && !aAllowed.asArray()->empty() ? aAllowed : aAllowedSources;
    return send(rejestr, "wybierz", oPrzyciskRejestrKontrahentow, Value("NIP"), pobierzNIP(), pobierzKod(), bBlock,
                zrodla);
}

Value PoleNipu::pobierzZRejestruKontrahentow() {
    // zRejestruRegon evaluates the button's block, so without a button the answer is false and
    // nothing is run.
    if (!oPrzyciskRejestrKontrahentow.isObject()) return Value(false);
    return zRejestruRegon();
}

// Links the field to a country field and adjusts the format at once. Passing nil removes the link,
// and the code alone then decides.
Value PoleNipu::ustawPoleKraju(const Value& oPole) {
    oPoleKraju = oPole;
    if (oPole.isObject()) {
        // The country field may outlive this one, so its block must not keep this field alive.
        // Blocks it had under the two names are replaced, not chained.
        std::weak_ptr<Object> weak = self();
        const Value zmiana = Value(makeBlock([weak](Args&) {
            if (const auto f = weak.lock()) send(Value(f), "zmianaKraju");
            return Value();
        }));
        // A plain text field has no item-selected block: only what the field has is replaced.
        for (const char* block : {"bZmiana", "itemSelected"})
            if (IsMemberVar(oPole, block)) set(oPole, block, zmiana);
    }
    zmianaKraju();
    return me();
}

// A code missing from the table decides at once. With a blank code the country's name decides:
// "Niemcy" gives true, while "Polska", an empty name or no linked country field gives false. "DE"
// with "Niemcy" gives false, as the code is in the table.
bool PoleNipu::krajZPozaUnii() {
    const std::string kod = pobierzKod().toText();
    if (kodKrajuZPozaUnii(kod)) return true;
    if (oPoleKraju.isNil()) return false;
    const std::string nazwa = Upper(send(oPoleKraju, "pobierzDana").toText());
    return AllTrim(kod).empty() && !plainEquals(Value(nazwa), Value("POLSKA")) && !nazwa.empty() &&
           !plainEquals(Value(nazwa), Value(" "));
}

Value PoleNipu::zmianaKraju() {
    zmienFormat();
    return Value();
}

Value PoleNipu::bezWyboruKraju() {
    send(oKod, "bezWyboruKraju");
    return Value();
}

KAD_REGISTER(PoleNipu, "PoleNipu") {
    using P = PoleNipu;
    // The two class variables start as nil and are filled by initClass, which is why their readers
    // test for an array. The blocks above send "waliduj", "rejestrKontrahentowWybierz" and
    // "zmianaKraju" by name, so these entries must keep their spelling.
    c.parents<PoleWybiorcze>()
        .classVar("aNIP", Value(), ClassVarScope::Own, Vis::Hidden)
        .classVar("aNIPKod", Value(), ClassVarScope::Own, Vis::Hidden)
        .member("oKod", &P::oKod, Vis::Hidden)
        .member("aButton", &P::aButton, Vis::Hidden)
        .member("bAutoWalidacja", &P::bAutoWalidacja, Vis::Hidden)
        .member("cLastAcceptedInvalid", &P::cLastAcceptedInvalid, Vis::Hidden)
        .member("oPrzyciskRejestrKontrahentow", &P::oPrzyciskRejestrKontrahentow, Vis::Hidden)
        .member("aAllowed", &P::aAllowed, Vis::Hidden)
        .member("oPoleKraju", &P::oPoleKraju, Vis::Hidden)
        .initClass(P::initClass)
        .classMethod("initClass", [](const ClassInfo& ci, Args&) { P::initClass(ci); })
        .method("init", &P::init)
        .method("create", &P::create)
        .method("killInputFocus", [](P& f, Args& a) {
            // The C++ method returns nothing, so the wrapper gives back the field itself, as
            // keyboard does below.
            f.killInputFocus(arg(a, 0), arg(a, 1));
            return Value(f.self());
        })
        .method("ustawKod", &P::ustawKod)
        .method("ustawNIP", &P::ustawNIP)
        .access("pobierzKod", [](P& f, Args&) { return f.pobierzKod(); })
        .access("pobierzNIP", [](P& f, Args&) { return f.pobierzNIP(); })
        .method("kod", &P::kod)
        .method("ukryjPrzyciski", &P::ukryjPrzyciski)
        .method("waliduj", &P::waliduj)
        .method("zmienFormat", &P::zmienFormat)
        .method("ustawDana", [](P& f, Args& a) { return f.ustawDana(a); })
        .method("wymagane", &P::wymagane)
        .method("wizytowka", &P::wizytowka)
        .method("keyboard", [](P& f, Args& a) {
            f.keyboard(arg(a, 0), arg(a, 1));
            return Value(f.self());
        })
        .method("disable", &P::disable)
        .method("enable", &P::enable)
        .method("show", &P::show)
        .method("hide", &P::hide)
        .method("rejestrKontrahentow", &P::rejestrKontrahentow)
        .method("rejestrKontrahentowWybierz", &P::rejestrKontrahentowWybierz)
        .method("pobierzZRejestruKontrahentow", &P::pobierzZRejestruKontrahentow)
        .method("ustawPoleKraju", &P::ustawPoleKraju)
        .method("krajZPozaUnii", [](P& f, Args&) { return Value(f.krajZPozaUnii()); })
        .method("zmianaKraju", &P::zmianaKraju)
        .classMethod("parsuj", [](const ClassInfo&, Args& a) { return P::parsuj(arg(a, 0).toText()); })
        .method("bezWyboruKraju", &P::bezWyboruKraju)
        .classMethod("kodKrajuZPozaUnii",
                     [](const ClassInfo&, Args& a) { return Value(P::kodKrajuZPozaUnii(arg(a, 0).toText())); });
}

}  // namespace kad
