// The REGON and ILN checks, the buttons and the field they share. The buttons
// are the field's parent's children, made by the field and never destroyed by
// it; their blocks hold the field weakly, as the buttons may outlive it.
// Automatic validation is copied from the options once, so a later change of
// the option reaches only fields built afterwards.
#include "fields/identifiers/NumerKontrolny.h"

#include "fields/PoleWybiorcze.h"
#include "outside/sibling/Messages.h"
#include "platform/gui/FocusManager.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/StdText.h"
#include "platform/text/Literal.h"
#include "scaling/Pomoc.h"

namespace kad::numer {

namespace {

// The entry gives up 25 of the group's width and the button takes 20 of it, which leaves a gap of
// 5 between them.
constexpr double kPrzycisk = 20, kOdstep = 25;
constexpr int kBitmapaSprawdzenia = 105, kBitmapaRejestru = 34;
const char* const kCrLf = "\r\n";

// Item i counted from 1, or 0 when the value is not an array.
double at(const Value& pair, std::size_t i) { return pair.isArray() ? pair.asArray()->get(i).toNumber(0) : 0; }

Value help(const std::string& text) {
    return Value(std::static_pointer_cast<Object>(std::make_shared<Pomoc>(Value(text))));
}

std::string sumaKontrolna(const char* nazwa) {
    return std::string("Nieprawidłowa suma kontrolna. Sprawdź poprawność numeru "_cp) + nazwa;
}

}  // namespace

// A position past the end also counts as 0, so the rules below can ask for any index without
// reading outside the text.
int cyfra(const std::string& number, std::size_t i) {
    const char c = i < number.size() ? number[i] : '0';
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

// Multiplies each digit but the last by its weight and compares the sum modulo 11 with the last
// digit. For 123456785 the sum is 8+18+6+12+20+30+42+56 = 192, and 192 % 11 = 5 equals the final
// 5, so the result is the empty text.
std::string regon(const std::string& number) {
    static const int k9[] = {8, 9, 2, 3, 4, 5, 6, 7};
    static const int k14[] = {2, 4, 8, 5, 0, 9, 7, 3, 6, 1, 2, 4, 8};
    const std::size_t n = number.size();
    // The length test must come first: each weight table has exactly one entry fewer than the
    // length it serves, 8 for 9 digits and 13 for 14.
    if (n != 9 && n != 14) return "Nieprawidłowa liczba cyfr. Powinna wynosić 9 lub 14."_cp;
    const int* weights = n == 9 ? k9 : k14;
    int s = 0;
    for (std::size_t i = 0; i + 1 < n; ++i) s += weights[i] * cyfra(number, i);
    // A remainder of 10 does not fit in one digit, so 0 stands for it.
    const int c = s % 11 == 10 ? 0 : s % 11;
    return c == cyfra(number, n - 1) ? std::string() : sumaKontrolna("REGON");
}

// The first twelve digits are weighted 1, 3, 1, 3 and so on, and the thirteenth must bring the sum
// up to a multiple of ten. For 1234567890128 the sum is 26 + 3 * 22 = 92, so the check digit is 10
// - 2 = 8, as the number has it.
std::string iln(const std::string& number) {
    if (number.size() != 13) return "Nieprawidłowa liczba cyfr. Powinna wynosić 13."_cp;
    int s = 0;
    for (std::size_t i = 0; i < 12; ++i) s += (i % 2 == 0 ? 1 : 3) * cyfra(number, i);
    // The outer remainder matters when the sum already ends in 0: 10 - 0 would give 10, which no
    // digit could equal.
    const int c = (10 - s % 10) % 10;
    return c == cyfra(number, 12) ? std::string() : sumaKontrolna("ILN");
}

// A group of {200, 22} gives an entry of {175, 22}; the height is untouched.
Value rozmiarPola(const Value& size) { return pairOf(at(size, 1) - kOdstep, at(size, 2)); }

// Sets the button flush with the right edge of the group. For a group at 10 with width 200 it
// stands at 190, while the entry from rozmiarPola ends at 185. `size` must therefore be the whole
// group's size, not the entry's.
Value przyciskSprawdzania(PoleWybiorcze& field, const Value& parent, const Value& pos, const Value& size,
                          const Rodzaj& r) {
    const Value b = send(callFunction("PrzyciskPola"), "new", parent,
                         pairOf(at(pos, 1) + at(size, 1) - kPrzycisk, at(pos, 2)), pairOf(kPrzycisk, kPrzycisk),
                         Value(kBitmapaSprawdzenia));
    set(b, "TabStop", Value(false));
    std::weak_ptr<Object> weak = field.self();
    set(b, "activate", Value(makeBlock([weak](Args&) {
            // Sent without an argument, so the field's waliduj takes it as the manual check, which
            // also reports a correct number.
            if (const auto f = weak.lock()) send(Value(f), "waliduj");
            return Value();
        })));
    set(b, "helpLink", help(r.pomoc));
    return b;
}

// The result says whether the caller may go on, not whether the number is correct: true also
// covers an empty field and a wrong number that the user chose to keep. With `pytaj` false each
// non-empty number ends in a message; with `pytaj` true a correct one passes silently and a wrong
// one leads to a question.
bool waliduj(PoleWybiorcze& field, const Rodzaj& r, bool pytaj) {
    const std::string number = AllTrim(field.pobierzDana().toText());
    if (number.empty()) return true;
    const std::string reason = r.regula(number);
    const std::string nazwa = r.nazwa;
    if (reason.empty()) {
        if (!pytaj) InfoBox("Numer " + nazwa + " jest wprowadzony prawidłowo."_cp);
        return true;
    }
    const std::string message = "Podany numer " + nazwa + " najprawdopodobniej nie jest prawidłowy."_cp + kCrLf + reason;
    if (!pytaj) {
        Niepowodzenie(message);
        return false;
    }
    // Declining to correct accepts the number as it is. Agreeing brings the focus back to the
    // field and returns false, which also stops a register lookup.
    if (!Pytanie(message + kCrLf + "Czy chcesz poprawić numer "_cp + nazwa + "?")) return true;
    FocusManager::setFocus(std::dynamic_pointer_cast<XbpWindow>(field.self()));
    return false;
}

// Works from the field's present position and size, so it belongs after the field has been placed.
// The field's own width is already 25 less than the group's: at 10 with width 175 the new button
// starts at 10 + 175 + 25 = 210, just where the check button ends.
Value przyciskRejestru(PoleWybiorcze& field, const Rodzaj& r, const Value& bBlock) {
    // The register is obtained once, when the button is made, and every press of this button uses
    // that same one.
    const Value rejestr = evaluate("RejestrKontrahentow()");
    const Value me(field.self());
    const Value parent = send(me, "SetParent");
    const Value pos = send(me, "CurrentPos");
    const Value size = send(me, "CurrentSize");
    const Value b = send(ClassObject("ProstyPrzycisk"), "new", parent,
                         pairOf(at(pos, 1) + at(size, 1) + kOdstep, at(pos, 2)), pairOf(kPrzycisk, kPrzycisk),
                         Value(kBitmapaRejestru));
    set(b, "TabStop", Value(false));
    set(b, "helpLink", help("Naciśnij jeśli chcesz pobrać dane kontrahenta na podstawie rejestru kontrahentów"_cp));
    std::weak_ptr<Object> weak = field.self();
    // The button holds this block, so a strong pointer to the button inside the block would form a
    // cycle and neither would be released.
    std::weak_ptr<Object> weakButton = b.asObject();
    const std::string nazwa = r.nazwa;
    set(b, "activate", Value(makeBlock([weak, weakButton, rejestr, nazwa, bBlock](Args&) {
            const auto f = weak.lock();
            // The lookup goes ahead when the number is correct, when the field is empty, or when
            // the user keeps a doubtful number. It stops when the user wants to correct it.
            if (!f || !send(Value(f), "waliduj", Value(true)).toLogical(false)) return Value();
            send(rejestr, "wybierz", Value(weakButton.lock()), Value(nazwa), send(Value(f), "pobierzDana"), Value(""),
                 bBlock);
            return Value();
        })));
    return b;
}

}  // namespace kad::numer

namespace kad {

Value PoleNumeruKontrolnego::init(Args& a) {
    const Value& pos = arg(a, 1);
    // The base class gets a fresh pair, so nothing it does to the position can alter the caller's
    // array, which is read again below to place the check button.
    const Value at = pos.isArray() ? Value(makeArray({pos.asArray()->get(1), pos.asArray()->get(2)})) : pos;
    Args base{arg(a, 0), at, numer::rozmiarPola(arg(a, 2)), Value(rodzaj().dlugosc), Value("0123456789")};
    PoleWybiorcze::init(base);
    const Value opcje = Publics::get("Opcje");
    bAutoWalidacja = Value(opcje.isObject() && get(opcje, "AutomatycznaWalidacjaNIP").toLogical(false));
    // The check button is always item 1; hide and show rely on that. Register buttons are appended
    // after it.
    aButton = Value(makeArray({numer::przyciskSprawdzania(*this, arg(a, 0), pos, arg(a, 2), rodzaj())}));
    return Value(self());
}

Value PoleNumeruKontrolnego::create(Args& a) {
    Args help{arg(a, 0)};
    return PoleWybiorcze::create(help);
}

// The result of the check is not used: the base class handles the loss of focus in either case.
void PoleNumeruKontrolnego::killInputFocus(const Value& mp1, const Value& mp2) {
    if (bAutoWalidacja.toLogical(false)) waliduj(Value(true));
    PoleWybiorcze::killInputFocus(mp1, mp2);
}

Value PoleNumeruKontrolnego::waliduj(const Value& lPytaj) {
    return Value(numer::waliduj(*this, rodzaj(), lPytaj.toLogical(false)));
}

// Reaches the register buttons as well as the check button. The call then goes straight to
// XbpWindow, so a disable defined by a class in between would not run; enable mirrors this.
Value PoleNumeruKontrolnego::disable() {
    for (const Value& b : aButton.asArray()->items()) send(b, "disable");
    return XbpWindow::disable();
}

Value PoleNumeruKontrolnego::enable() {
    for (const Value& b : aButton.asArray()->items()) send(b, "enable");
    return XbpWindow::enable();
}

Value PoleNumeruKontrolnego::hide() {
    send(aButton.asArray()->get(1), "hide");
    return PoleWybiorcze::hide();
}

Value PoleNumeruKontrolnego::show() {
    send(aButton.asArray()->get(1), "show");
    return PoleWybiorcze::show();
}

// Needs init to have run, as that is where the array is made. Once appended, the button follows
// enable and disable of the field.
Value PoleNumeruKontrolnego::rejestrKontrahentow(const Value& bBlock) {
    aButton.asArray()->add(numer::przyciskRejestru(*this, rodzaj(), bBlock));
    return {};
}

}  // namespace kad
