// The notes window: the file read once when the window is built, the memo and
// its two buttons, and the save. A text of only blanks, tabs and line ends is
// empty. The blocks the window keeps hold it weakly.
#include "windows/OknoEdycjiNotatek.h"

#include "core/Plik.h"
#include "outside/sibling/Messages.h"
#include "platform/os/Files.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

bool blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// A block that runs `f` on the window while it lives.
Value onWindow(const std::shared_ptr<Object>& window, void (*f)(OknoEdycjiNotatek&)) {
    std::weak_ptr<Object> weak = window;
    return Value(makeBlock([weak, f](Args&) -> Value {
        if (auto w = std::dynamic_pointer_cast<OknoEdycjiNotatek>(weak.lock())) f(*w);
        return {};
    }));
}

Value button(const Value& area, double x, const char* caption, int icon, const std::string& help, const Value& action) {
    const Value b = send(ClassObject("PrzyciskZIkona"), "new", area, pairOf(x, 10), pairOf(100, 25), Value(caption),
                         Value(icon));
    set(b, "helpLink", send(ClassObject("Pomoc"), "New", Value(help)));
    set(b, "activate", action);
    return b;
}

}  // namespace

Value OknoEdycjiNotatek::init(Args& a) {
    cPlik = arg(a, 0).isText() ? arg(a, 0).asText() : Publics::get("KatalogKorzenia").toText() + "Notatki.txt";
    const Value text = Plik::wczytaj(cPlik);
    lNieczytelny = text.isNil() && FExists(cPlik);
    if (lNieczytelny) Niepowodzenie("Nie mogę odczytać pliku \""_cp + cPlik + "\".");

    Args base{pairOf(570, 320), Value("Notatki")};
    OknoModalne::init(base);
    create();
    const Value area = drawingArea();
    const Value size = drawingAreaCurrentSize();
    const double w = size.asArray()->get(1).toNumber(0);
    const double h = size.asArray()->get(2).toNumber(0);

    oNotatki = send(ClassObject("PoleOpisu"), "new", area, pairOf(10, 70), pairOf(w - 20, h - 80), Value(false),
                    Value(false), Value(true));
    send(oNotatki, "create");
    send(oNotatki, "ustawDana", text.isText() ? text : Value(""));
    send(ClassObject("Napis"), "new", area, pairOf(10, 45),
         Value("Wskazówka: Naciśnij CTRL+N aby otworzyć okno notatek z dowolnego miejsca w programie"_cp));
    const double left = (w - 210) / 2;
    button(area, left, "OK", 9, "Naciśnij jeśli chcesz zapisać zmiany."_cp,
           onWindow(self(), [](OknoEdycjiNotatek& n) { n.zatwierdz(); }));
    const Value close = onWindow(self(), [](OknoEdycjiNotatek& n) { n.destroy(); });
    button(area, left + 110, "Anuluj", 24, "Naciśnij jeśli chcesz zamknąć to okno."_cp, close);
    closeSlot = close;
    show();
    return Value(self());
}

// "OK": an unreadable file is left as it is; a failed save keeps the window with its text.
void OknoEdycjiNotatek::zatwierdz() {
    const Value keep(self());
    if (!lNieczytelny && !zapisz(send(oNotatki, "pobierzDana"))) return;
    destroy();
}

bool OknoEdycjiNotatek::zapisz(const Value& text) {
    if (lNieczytelny) return false;
    const std::string notes = text.isText() ? text.asText() : std::string();
    if (!blank(notes)) {
        if (!Plik::zapiszPlik(cPlik, notes)) return false;
    } else if (FExists(cPlik) && FErase(cPlik) != 0) {
        Niepowodzenie("Nie mogę usunąć pliku \""_cp + cPlik + "\". Kod błędu #"_cp + std::to_string(FError()) + ".");
        return false;
    }
    if (const Value main = Publics::get("GOkno"); main.isObject()) send(main, "ustawNotatki");
    return true;
}

KAD_REGISTER(OknoEdycjiNotatek, "OknoEdycjiNotatek") {
    using N = OknoEdycjiNotatek;
    c.parents<OknoModalne>()
        .member("cPlik", &N::cPlik, Vis::Hidden)
        .method("init", &N::init)
        .method("zapisz", &N::zapisz);
}

}  // namespace kad
