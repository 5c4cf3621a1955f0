// The demo's help window.
#include "tools/demo/InstrukcjaDemo.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/Geometry.h"
#include "platform/gui/XbpPartHandler.h"
#include "platform/gui/XbpWindow.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Pair.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

constexpr double kSzerokosc = 520;
constexpr double kWiersz = 22;

// False both before the first show, when oOkno holds no object, and after the window was
// destroyed, when oOkno still refers to the dead part; show then builds a new window.
bool alive(const Value& w) {
    auto part = w.isObject() ? std::dynamic_pointer_cast<XbpPartHandler>(w.asObject()) : nullptr;
    return part && part->alive();
}

}  // namespace

// The list is built on the first call and shared from then on. Its size also sets the window's
// height, so a line added here makes the window taller by itself.
const std::vector<std::string>& InstrukcjaDemo::linie() {
    static const std::vector<std::string> all{
        "Kadmoria - demo: rejestr kontrahentów"_cp,
        "Użytkownicy: admin / kadmoria (wszystkie prawa), jan / handel (bez listy"_cp,
        "kontrahentów), ewa / drugie (drugie stanowisko)."_cp,
        "Menu boczne albo wstążka: \"Kontrahenci\" otwiera rejestr."_cp,
        "W rejestrze: wpisz początek nazwy, aby wyszukać; Enter edytuje, Ins dodaje,"_cp,
        "Spacja zaznacza; w oknie kontrahenta F2 zapisuje, Esc rezygnuje."_cp,
        "W polu daty: D dziś, J jutro, + i - dzień dalej i wcześniej."_cp,
        "Opcje na wstążce albo Ctrl+Shift+O: tryb menu (sekcje z boku albo pasek menu)."_cp,
        "Ctrl+S: szukanie w menu; F1: ta pomoc."_cp,
    };
    return all;
}

void InstrukcjaDemo::show() {
    if (alive(oOkno)) {
        send(oOkno, "toFront");
        return;
    }
    // Nine lines of 22 plus 80 for the margins and the button give 278. The first line then stands
    // at 278 - 50 - 22 = 206 and each next one 22 lower, as y grows upwards.
    const double height = kWiersz * static_cast<double>(linie().size()) + 80;
    const Value okno = send(ClassObject("XbpDialog"), "new", Value(), Value(), pairOf(200, 200), pairOf(kSzerokosc, height));
    set(okno, "title", Value("Pomoc"));
    // The window keeps the close block, so a strong pointer in it would make the window hold
    // itself alive. The button runs the same block.
    const std::weak_ptr<XbpWindow> weak = windowOf(okno);
    const Value close(makeBlock([weak](Args&) -> Value {
        if (const auto w = weak.lock()) w->destroy();
        return {};
    }));
    set(okno, "close", close);
    send(okno, "create");
    const Value area = get(okno, "drawingArea");
    double y = height - 50 - kWiersz;
    for (const std::string& line : linie()) {
        send(ClassObject("Napis"), "new", area, pairOf(12, y), Value(line));
        y -= kWiersz;
    }
    const Value button =
        send(ClassObject("XbpPushButton"), "new", area, Value(), pairOf(kSzerokosc / 2 - 50, 8), pairOf(100, 26));
    set(button, "caption", Value("Zamknij"));
    set(button, "activate", close);
    send(button, "create");
    send(okno, "show");
    // Stored last: when a step above raises, oOkno keeps its old value and the next call starts
    // afresh.
    oOkno = okno;
}

KAD_REGISTER(InstrukcjaDemo, "InstrukcjaDemo") {
    c.method("show", &InstrukcjaDemo::show).member("oOkno", &InstrukcjaDemo::oOkno, Vis::Hidden);
}

}  // namespace kad
