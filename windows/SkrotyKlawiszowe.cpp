// The shortcut handler's three stages: A (built-in, diagnostic, window
// shortcuts, user macros), B (the global keys after the macros) and C (the
// barcode reader). The first step that consumes the key ends the search.
// SKROTY is opened anew for every key that reaches the macros, so a macro
// changed at another workstation works at once.
#include "windows/SkrotyKlawiszowe.h"

#include "core/Diagnostyka.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/SystemFunctions.h"
#include "outside/sibling/TableOpen.h"
#include "platform/runtime/StdText.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/Keys.h"
#include "platform/gui/XbpPartHandler.h"
#include "platform/gui/XbpWindow.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/table/WorkArea.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {


bool held(int64_t key) { return AppKeyState(key) == 1; }

Value classOf(const char* name) { return ClassInfo::find(name) ? ClassObject(name) : Value(); }

bool derived(const Value& v, const char* cls) { return isDerivedFrom(v, Value(cls)); }

bool yes(const Value& receiver, const char* message) { return send(receiver, message).toLogical(false); }

bool shortcutIs(const Value& control, int64_t key) {
    const Value k = get(control, "skrotKlawiszowy");
    return k.isNumber() && k.asNumber() == static_cast<double>(key);
}

void focus(const Value& control) { FocusManager::setFocus(windowOf(control)); }

// Menu:TryOpenSearch for a window; false while the menu class is not there.
bool tryOpenSearch(const Value& window) {
    const Value menu = classOf("Menu");
    return menu.isObject() && send(menu, "TryOpenSearch", window).toLogical(false);
}

// A1..A9: true when a row took the key; `searchTried` when Ctrl+S asked the menus in vain.
bool builtIn(int64_t key, bool ctrl, bool& searchTried) {
    if (key == key::F1) {
        send(Publics::get("oInstrukcja"), "show");
        return true;
    }
    if (!ctrl) return false;
    const bool diagnostic = Diagnostyka::wlaczona();
    switch (key) {
        case 11:
            Uruchom("calc.exe", {}, false);
            return true;
        case 19: {
            const Value app = FocusManager::appWindow();
            if (tryOpenSearch(app) || tryOpenSearch(Publics::get("GOkno"))) return true;
            searchTried = true;
            return false;
        }
        case 12:
            if (!diagnostic) return false;
            Diagnostyka::raportujOtwartePliki(true);
            return true;
        case 13:
            if (!diagnostic) return false;
            Diagnostyka::kontrolaPamieci();
            return true;
        case 25:
            if (!diagnostic) return false;
            Diagnostyka::raportujSymbole();
            return true;
        case 2:
            if (!diagnostic) return false;
            send(ClassObject("Diagnostyka"), "toJestWymuszonyBlad");
            return true;
        case 26:
            if (!diagnostic) return false;
            send(callFunction("PulaZbiorow"), "zamknijWszystkie");
            return true;
        case 20: {
            if (!diagnostic) {
                const Value app = Publics::get("oApp");
                if (!app.isObject() || !send(app, "parametr", Value("-t")).toLogical(false)) return false;
            }
            Diagnostyka::autoIt();
            return true;
        }
        default: return false;
    }
}

// A10: the shortcut keys of the controls of the dialog that holds the focus.
bool windowShortcut(int64_t key) {
    const Value focused = FocusManager::focused();
    if (!focused.isObject() || derived(focused, "PoleWyszukiwania")) return false;
    const Value dialog = XbpClosest(focused, Value("XbpDialog"));
    if (!dialog.isObject()) return false;
    return SkrotyKlawiszowe::obsluzDlaOkna(send(get(dialog, "drawingArea"), "childList"), key);
}

// The MAKRO of the first SKROTY record, from where the table stands, whose KOD is the key.
Value storedMacro(int64_t key) {
    const WorkAreaSet::Selection keep;
    WorkAreaSet& areas = WorkAreaSet::current();
    Value macro;
    if (OtworzZbior(Value("SKROTY"), Value(), Value(false), Value()) != -1) {
        if (WorkArea* area = areas.selected()) {
            const int kod = area->fieldPos("KOD");
            const int makro = area->fieldPos("MAKRO");
            for (; kod && makro && !area->eof(); area->skip(1)) {
                if (area->fieldGet(kod).toNumber(0) != static_cast<double>(key)) continue;
                macro = area->fieldGet(makro);
                break;
            }
        }
        ZamknijZbior(false);
    }
    return macro;
}

// A11: true when a macro ran (or failed).
bool userMacro(int64_t key, bool ctrl) {
    const Value main = Publics::get("GOkno");
    if (main.isEmpty() || !SkrotyKlawiszowe::wlaczone() || !yes(main, "isEnabled")) return false;
    if (!ctrl || key > 26) return false;
    const Value macro = storedMacro(key);
    if (!macro.isText()) return false;
    if (guarded([&] { evaluate(macro.asText()); }))
        Niepowodzenie("Wystąpił problem ze skrótem (\""_cp + AllTrim(macro.asText()) +
                      "\"). Jeśli problem będzie się powtarzał skontaktuj się z producentem oprogramowania."_cp);
    return true;
}

void openClass(const char* name) {
    if (const Value cls = classOf(name); cls.isObject()) send(cls, "new");
}

// Stage B: true when a row took the key.
bool globalKey(int64_t key, bool ctrl, const Value& target) {
    if (!ctrl) return false;
    switch (key) {
        case 6: openClass("PoleWyszukiwania"); return true;
        case 14: {
            if (!IsMemVar("KatalogKorzenia")) return false;
            const Value main = IsMemVar("GOkno") ? Publics::get("GOkno") : Value();
            if (main.isObject() && IsMethod(main, "notatki"))
                send(main, "notatki");
            else
                openClass("OknoEdycjiNotatek");
            return true;
        }
        case 16:
            if (target.isObject() && IsMemberVar(target, "helpLink") && !get(target, "helpLink").isEmpty())
                PostAppEvent(SkrotyKlawiszowe::kHelpRequest, Value(), Value(), target);
            return true;
        case key::ctrlShift('O'):
            if (!held(key::ShiftKey)) return false;
            openClass("OknoEdycjiOpcji");
            return true;
        case key::ctrlShift('P'):
            if (!held(key::ShiftKey)) return false;
            if (IsFunction("PomocZdalna")) evaluate("PomocZdalna()");
            return true;
        case 23:
            if (SkrotyKlawiszowe::wlaczone()) evaluate("PoleKlienta():otworzWizytowke()");
            return false;
        default: return false;
    }
}

}  // namespace

bool SkrotyKlawiszowe::wlaczone() { return staticClass().classVar("wlaczone").toLogical(false); }

bool SkrotyKlawiszowe::obsluz(int64_t key, const Value& mp2, const Value& target) {
    const bool ctrl = held(key::CtrlKey);
    bool searchTried = false;
    if (builtIn(key, ctrl, searchTried)) return true;
    if (!searchTried && (windowShortcut(key) || userMacro(key, ctrl))) return true;
    if (globalKey(key, ctrl, target)) return true;
    const Value reader = classOf("CzytnikKodowKreskowych");
    return reader.isObject() && send(reader, "obsluz", Value(static_cast<double>(key)), mp2, target).toLogical(false);
}

namespace {

// One control of the search: true when its shortcut took the key. The kind is
// asked of the control's class once; every key passes this for every control.
bool takesKey(const Value& c, const ClassInfo& cls, int64_t key) {
    if (cls.isDerivedFrom("ProstyPrzycisk")) {
        if (!yes(c, "isEnabled") || !yes(c, "isVisible") || !shortcutIs(c, key)) return false;
        focus(c);
        PostAppEvent(SkrotyKlawiszowe::kActivate, Value(), Value(), c);
        return true;
    }
    if (cls.isDerivedFrom("PoleNieedytowane")) {
        if (!yes(c, "isEnabled") || !yes(c, "isVisible") || !shortcutIs(c, key)) return false;
    } else if (cls.isDerivedFrom("Ramka")) {
        if (!yes(c, "isVisible") || !shortcutIs(c, key)) return false;
    } else if (!IsMemberVar(c, "skrotKlawiszowy") || !yes(c, "isVisible") || !shortcutIs(c, key)) {
        return false;
    }
    focus(c);
    return true;
}

bool searchParts(const std::vector<std::shared_ptr<XbpPartHandler>>& parts, int64_t key) {
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        const Value c(std::static_pointer_cast<Object>(*it));
        const ClassInfo* cls = classOf(c);
        if (!cls) continue;
        if (takesKey(c, *cls, key)) return true;
        if (cls->isDerivedFrom("XbpWindow") && searchParts((*it)->children(), key)) return true;
    }
    return false;
}

}  // namespace

bool SkrotyKlawiszowe::obsluzDlaOkna(const Value& controls, int64_t key) {
    if (!controls.isArray()) return false;
    std::vector<std::shared_ptr<XbpPartHandler>> parts;  // a copy: a pressed button may change the list
    for (const Value& c : controls.asArray()->items())
        if (auto part = c.isObject() ? std::dynamic_pointer_cast<XbpPartHandler>(c.asObject()) : nullptr)
            parts.push_back(std::move(part));
    return searchParts(parts, key);
}

KAD_REGISTER(SkrotyKlawiszowe, "SkrotyKlawiszowe") {
    using S = SkrotyKlawiszowe;
    // A host's loop hands keys here before the GUI has them, and every
    // handler reads the model (key states, focus, the window's controls).
    c.entryLock(guiEntryLock())
        .classVar("wlaczone", Value(false))
        .initClass([](const ClassInfo& k) { k.classVar("wlaczone") = Value(false); })
        .method("init", [](S& s, Args&) { return s.self(); })
        .classMethod("obsluz",
                     [](const ClassInfo&, Args& a) {
                         return S::obsluz(static_cast<int64_t>(arg(a, 0).toNumber(0)), arg(a, 1), arg(a, 2));
                     })
        .classMethod(
            "obsluzDlaOkna",
            [](const ClassInfo&, Args& a) {
                return S::obsluzDlaOkna(arg(a, 0), static_cast<int64_t>(arg(a, 1).toNumber(0)));
            },
            Vis::Hidden);
}

}  // namespace kad
