// The demo's ribbon over its menu file.
#include "tools/demo/Wstazka.h"

#include <string>

#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "platform/text/CodePage.h"
#include "tools/demo/Ikony.h"

namespace kad {

namespace {

// Only constructs the button and sets its attributes; the single "create" sent to the ribbon in
// zbuduj comes after all of them.
Value button(const Value& section, const std::string& name, int image, const Value& action) {
    const Value b = send(ClassObject("RibbonButton"), "new", section);
    set(b, "name", Value(name));
    set(b, "image", Value(image));
    set(b, "activate", action);
    return b;
}

Value section(const Value& tab, const std::string& name) {
    const Value s = send(ClassObject("RibbonSection"), "new", tab);
    set(s, "name", Value(name));
    set(s, "compactable", Value(true));
    return s;
}

}  // namespace

Value Wstazka::zbuduj(const Value& mainWindow, const std::vector<Grupa>& menu) {
    const Value ribbon = send(ClassObject("Ribbon"), "new", mainWindow, Value(), pairOf(0, 0), pairOf(800, 100));
    const Value tab = send(ClassObject("RibbonTab"), "new", ribbon);
    // One picture counter runs through all groups and on into "Program": with groups of 3 and 2
    // items, the items take 0 to 4, "Opcje" 5 and "Pomoc" 6.
    int picture = 0;
    for (const Grupa& group : menu) {
        const Value s = section(tab, convert(group.nazwa, CodePage::Utf8, CodePage::Cp852));
        // The action's text is compiled into a block here, once, and evaluated only when the
        // button is activated.
        for (const Pozycja& item : group.pozycje)
            button(s, convert(item.nazwa, CodePage::Utf8, CodePage::Cp852), Ikony::wstazki(picture++),
                   Value(compileBlock("{||" + item.funkcja + "}")));
    }
    const Value program = section(tab, "Program");
    button(program, "Opcje", Ikony::wstazki(picture++), Value(makeBlock([](Args&) -> Value {
               return send(ClassObject("OknoEdycjiOpcji"), "Stworz");
           })));
    // The public is looked up at the press, not while the ribbon is built, so the help object may
    // be set later.
    button(program, "Pomoc", Ikony::wstazki(picture++), Value(makeBlock([](Args&) -> Value {
               return send(Publics::get("oInstrukcja"), "show");
           })));
    // Sent once every section and button is in place; the main window receives the ribbon only
    // after that.
    send(ribbon, "create");
    send(mainWindow, "ustawWstazke", ribbon);
    return ribbon;
}

}  // namespace kad
