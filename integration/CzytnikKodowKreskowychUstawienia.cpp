// CzytnikKodowKreskowychUstawienia: with support off the three code types
// are unticked and disabled, so OK stores them as false, and no check is
// made: timing values and a switched-off capture are stored as entered. With
// support on the checks run in a fixed order and the first failure keeps the
// window open with the user's entries. The blocks the window keeps hold it
// weakly, so a closed window frees itself.
#include "integration/CzytnikKodowKreskowychUstawienia.h"

#include "outside/sibling/Messages.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "platform/text/Literal.h"

namespace kad {
namespace {

using U = CzytnikKodowKreskowychUstawienia;

// A block that runs `f` on the window while it lives.
Value onWindow(const std::shared_ptr<Object>& window, void (*f)(U&)) {
    std::weak_ptr<Object> weak = window;
    return Value(makeBlock([weak, f](Args&) -> Value {
        // The locked pointer keeps the window alive during the call, so f may destroy the window,
        // as the cancel block does.
        if (auto w = std::dynamic_pointer_cast<U>(weak.lock())) f(*w);
        return {};
    }));
}

// The caption goes in with "new", the help text with "create". Rows are placed by y counted from
// the bottom, so the first box has the largest value.
Value checkBox(const Value& area, double y, const std::string& caption, const Value& help = {}) {
    const Value box = send(ClassObject("PoleZaznaczenia"), "new", area, pairOf(10, y), Value(caption));
    send(box, "create", help);
    return box;
}

// Makes a label and a field for whole, non-negative numbers. The two limits pass 2 and 3 digits,
// which gives room for 99 and 999 ms.
Value milliseconds(const Value& area, double y, const std::string& label, int digits) {
    const Value caption(label), unit("ms");
    send(ClassObject("Napis"), "new", area, pairOf(10, y), caption);
    const Value field = send(ClassObject("PoleZlotowki"), "new", area, pairOf(200, y), pairOf(40, 20), unit);
    const Value places(digits), decimals(0), minus(false);
    // The format is set before the field is created.
    send(field, "Ustaw", places, decimals, minus);
    send(field, "create");
    return field;
}

void wlacz(const Value& control, bool on) { send(control, on ? "enable" : "disable"); }

bool ticked(const Value& box) { return send(box, "pobierzDana").toLogical(false); }

Value opcje() { return Publics::get("Opcje"); }

}  // namespace

Value U::init(Args&) {
    // The size and the title are fixed here; the caller's arguments are not used.
    Args base{pairOf(340, 285), Value("Ustawienia czytnika kodów kreskowych"_cp)};
    OknoModalne::init(base);
    // The window has to be created before its drawing area is asked for, since all controls are
    // placed in that area.
    create();
    const Value area = drawingArea();

    oScaner = checkBox(area, 255, "Włącz obsługę czytników kodów kreskowych"_cp);
    // The block is kept in a variable because it serves twice: as the slot of the support box and
    // for the call by hand at the end of init.
    const Value selected = onWindow(self(), [](U& u) { u.zmianaUstawienia(); });
    set(oScaner, "selected", selected);
    oEAN13 = checkBox(area, 225, "EAN-13");
    oEAN12 = checkBox(area, 195, "EAN-12/UPC-A");
    oEAN8 = checkBox(area, 165, "EAN-8");
    // The types and the timing fields start disabled; the block run after loading enables them if
    // support is on.
    for (const Value& box : {oEAN13, oEAN12, oEAN8}) wlacz(box, false);
    oInterwalZnakow = milliseconds(area, 135, "Maksymalny interwał znaków"_cp, 2);
    oMaksymalnyCzas = milliseconds(area, 105, "Maksymalny czas", 3);
    wlacz(oInterwalZnakow, false);
    wlacz(oMaksymalnyCzas, false);
    oObslugujKodKreskowyZCena =
        checkBox(area, 75, "Obsługuj kody kreskowe z ceną lub ilością"_cp,
                 Value("Zaznacz jeżeli chcesz aby program obsługiwał kody kreskowe rozpoczynające się od 2X jako kody kreskowe z ceną lub ilością"_cp));
    oPrzechwytuj = checkBox(area, 45, "Przechwytuj znaki przesyłane z czytnika kodów kreskowych"_cp);

    // The buttons are placed from the real width of the drawing area. At a width of 340 they start
    // at 50 and 160, each 100 wide with a gap of 10.
    const double w = drawingAreaCurrentSize().asArray()->get(1).toNumber(0);
    const Value ok = send(ClassObject("PrzyciskZIkona"), "new", area, pairOf((w - 240) / 2, 10), pairOf(100, 25),
                          Value("OK"), Value(9));
    set(ok, "activate", onWindow(self(), [](U& u) { u.zapisz(); }));
    const Value cancel = send(ClassObject("PrzyciskZIkona"), "new", area, pairOf((w - 240) / 2 + 110, 10),
                              pairOf(100, 25), Value("Anuluj"), Value(24));
    const Value close = onWindow(self(), [](U& u) { u.destroy(); });
    set(cancel, "activate", close);
    // Closing the window runs the same block as the cancel button, so the entries are dropped and
    // the options stay as they were.
    closeSlot = close;

    // The values are loaded once all the controls exist.
    const Value o = opcje();
    send(oScaner, "ustawDana", get(o, "czytnikKodowKreskowych"));
    send(oEAN13, "ustawDana", get(o, "czytnikKodowKreskowychEAN13"));
    send(oEAN12, "ustawDana", get(o, "czytnikKodowKreskowychEAN12"));
    send(oEAN8, "ustawDana", get(o, "czytnikKodowKreskowychEAN8"));
    send(oInterwalZnakow, "ustawDana", get(o, "czytnikKodowKreskowychInterwalZnakow"));
    send(oMaksymalnyCzas, "ustawDana", get(o, "czytnikKodowKreskowychMaksymalnyCzas"));
    send(oObslugujKodKreskowyZCena, "ustawDana", get(o, "czytnikKodowKreskowychObslugujKodKreskowyZCena"));
    send(oPrzechwytuj, "ustawDana", get(o, "czytnikKodowKreskowychPrzechwytuj"));

    // Must follow the loading, as it reads the support box: only then can it enable the fields, or
    // untick the types when support is off.
    Eval(selected);
    show();
    return Value(self());
}

// Capture and in-store codes are left alone, as they can be set without support.
void U::zmianaUstawienia() {
    const bool on = ticked(oScaner);
    for (const Value& box : {oEAN13, oEAN12, oEAN8}) {
        wlacz(box, on);
        // The ticks are lost, not remembered: switching support off and on again leaves only
        // EAN-13 ticked, whatever was chosen before.
        if (!on) send(box, "ustawDana", Value(false));
    }
    // Support needs at least one type, so EAN-13 is ticked if none is. With another type already
    // ticked, nothing changes.
    if (on && !ticked(oEAN13) && !ticked(oEAN12) && !ticked(oEAN8)) send(oEAN13, "ustawDana", Value(true));
    // The timing fields are only disabled; their numbers stay and are stored on OK.
    wlacz(oInterwalZnakow, on);
    wlacz(oMaksymalnyCzas, on);
}

// Reads every control first, then checks, then assigns, so a refusal leaves all the options
// untouched.
Value U::zapisz() {
    const bool scaner = ticked(oScaner), ean13 = ticked(oEAN13), ean12 = ticked(oEAN12), ean8 = ticked(oEAN8);
    // The limits are kept as the fields give them and are stored in that form; the conversion to a
    // number below serves only the checks.
    const Value interwal = send(oInterwalZnakow, "pobierzDana");
    const Value maksymalny = send(oMaksymalnyCzas, "pobierzDana");
    const Value zCena = send(oObslugujKodKreskowyZCena, "pobierzDana");
    const bool przechwytuj = ticked(oPrzechwytuj);
    if (scaner) {
        std::string refusal;
        // The limits themselves are refused: an interval of 10 fails and 11 passes, a total time
        // of 50 fails and 51 passes. A value with no number in it counts as 0 and fails too.
        if (!ean13 && !ean12 && !ean8)
            refusal = "Proszę wybrać przynajmniej jeden typ kodów kreskowych"_cp;
        else if (interwal.toNumber(0) <= 10)
            refusal = "Interwał znaków musi być większy niż 10ms"_cp;
        else if (maksymalny.toNumber(0) <= 50)
            refusal = "Maksymalny czas musi być większy niż 50ms"_cp;
        else if (!przechwytuj)
            refusal = "Nie można włączyć obsługi czytnika kodów kreskowych jeżeli nie jest wybrana opcja przechwytywania czytnika"_cp;
        if (!refusal.empty()) {
            // Returning before destroy is what keeps the window and its entries.
            Niepowodzenie(refusal);
            return Value(false);
        }
    }
    const Value o = opcje();
    set(o, "czytnikKodowKreskowych", Value(scaner));
    set(o, "czytnikKodowKreskowychEAN13", Value(ean13));
    set(o, "czytnikKodowKreskowychEAN12", Value(ean12));
    set(o, "czytnikKodowKreskowychEAN8", Value(ean8));
    set(o, "czytnikKodowKreskowychInterwalZnakow", interwal);
    set(o, "czytnikKodowKreskowychMaksymalnyCzas", maksymalny);
    set(o, "czytnikKodowKreskowychObslugujKodKreskowyZCena", zCena);
    set(o, "czytnikKodowKreskowychPrzechwytuj", Value(przechwytuj));
    // The window goes only after all eight options are assigned. Success answers an empty value,
    // not true, so a caller has to test for false.
    destroy();
    return {};
}

KAD_REGISTER(CzytnikKodowKreskowychUstawienia, "CzytnikKodowKreskowychUstawienia") {
    using C = CzytnikKodowKreskowychUstawienia;
    // The controls are registered as hidden members, while the two actions can also be called by
    // name.
    c.parents<OknoModalne>()
        .member("oScaner", &C::oScaner, Vis::Hidden)
        .member("oEAN13", &C::oEAN13, Vis::Hidden)
        .member("oEAN12", &C::oEAN12, Vis::Hidden)
        .member("oEAN8", &C::oEAN8, Vis::Hidden)
        .member("oInterwalZnakow", &C::oInterwalZnakow, Vis::Hidden)
        .member("oMaksymalnyCzas", &C::oMaksymalnyCzas, Vis::Hidden)
        .member("oPrzechwytuj", &C::oPrzechwytuj, Vis::Hidden)
        .member("oObslugujKodKreskowyZCena", &C::oObslugujKodKreskowyZCena, Vis::Hidden)
        .method("init", &C::init)
        .method("zmianaUstawienia", [](C& u, Args&) { u.zmianaUstawienia(); })
        .method("zapisz", [](C& u, Args&) { return u.zapisz(); });
}

}  // namespace kad
