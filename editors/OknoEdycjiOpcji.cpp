// The options editor window: opening with its access check and tables, the
// split layout of the side menu and the page area, and closing.
#include "editors/OknoEdycjiOpcji.h"

#include <memory>

#include "editors/LayoutManager.h"
#include "editors/OknoEdycjiOpcjiOdwolania.h"
#include "editors/OknoEdycjiOpcjiUklad.h"
#include "platform/table/SelectedArea.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/TableOpen.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/gui/Desktop.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "platform/text/Literal.h"
#include "scaling/DpiScale.h"

namespace kad {

namespace {

// The splitter's width is added unscaled to a panel width that is already scaled. create and
// splitterMoved must both use it, or the page area would no longer begin right beside the bar.
constexpr double kSplitWidth = 8;
constexpr double kButtonWidth = 100;
constexpr double kButtonHeight = 25;

// Counts from 1: element 1 is the width or x, element 2 the height or y. A value that is not an
// array counts as 0, so layout arithmetic never has to test for it.
double nth(const Value& pair, std::size_t i) { return pair.isArray() ? pair.asArray()->get(i).toNumber(0) : 0; }

bool networkVersion() {
    bool on = false;
    (void)guarded([&] { on = get(ClassObject("Siec"), "wersjaSieciowa").toLogical(false); });
    return on;
}

// The name stays empty when the call does not finish, and init then behaves as for any name
// without the word it looks for.
std::string nazwaProgramu() {
    std::string name;
    (void)guarded([&] { name = callFunction("NazwaProgramu").toText(); });
    return name;
}

// The work-area number of a table opened for the window, none when it cannot be opened.
Value otworzTabele(const char* name) {
    Value n;
    (void)guarded([&] { n = callFunction("OtworzZbior", Value(name), Value(), Value(false)); });
    // Both a non-number and -1 become none, so zamknij and zapiszPole need only one isEmpty test
    // to know there is no table.
    if (!n.isNumber() || n.asNumber() == -1) return Value();
    return n;
}

// ZamknijZbior is given no area and works on the selected one, so the area is selected first. That
// moves the selection, which is why destroy holds a WorkAreaSet::Selection around its calls.
void zamknij(const Value& area) {
    if (area.isEmpty()) return;
    areas::select(area);
    (void)guarded([&] { callFunction("ZamknijZbior"); });
}

Value scaled(double w, double h) { return DpiScale::Scale(pairOf(w, h)); }

}  // namespace

// The one open window, kept in a class variable that all instances share. init sets it and destroy
// clears it; a value left behind would make Stworz hand out a closed window.
Value& OknoEdycjiOpcji::oInstance() { return staticClass().classVar("oInstance"); }

// While a window is open it is returned as it stands and cStrona is not used. Otherwise the
// class's "new" is sent with the page, and init does the rest.
Value OknoEdycjiOpcji::Stworz(const Value& cStrona) {
    if (oInstance().isObject()) return oInstance();
    return send(ClassObject("OknoEdycjiOpcji"), "new", cStrona);
}

// Answers the object itself on every path, including a refused access check, so the result does
// not tell whether a window was opened. On success the window is already created and shown when
// init returns.
Value OknoEdycjiOpcji::init(Args& a) {
    const Value cStrona = arg(a, 0);
    // The shortcut makes the window with no page and no use for the answer:
    // an open window is the one it means, so nothing is made beside it.
    const bool bezStrony = !cStrona.isText() || cStrona.asText().empty();
    if (bezStrony && oInstance().isObject()) return me();
    {
        // The tables open in areas of their own; the caller's stays selected.
        const WorkAreaSet::Selection keep;
        // The right is checked before the base init, before oInstance is set and before a table is
        // opened, so a refusal leaves nothing to close or unregister.
        if (networkVersion()) {
            const std::string right = "Otworzenie okna \"Opcje\"";
            if (!send(ClassObject("KontrolaUzytkownikow"), "dostep", Value(right)).toLogical(false)) {
                Niepowodzenie("Nie posiadasz wystarczających uprawnień aby skorzystać z opcji:"_cp + "\r" + right);
                return me();
            }
        }
        // A logical width: create scales it before use, so it must not be scaled here as well.
        nSzerokoscPanelu = 200;
        const Value size = LayoutManager::recommendedSize(pairOf(800, 800), pairOf(800, 600));
        Args base{size, Value("Opcje")};
        OknoModalne::init(base);
        oInstance() = me();
        aMacro = Value(makeArray());
        aRestart = Value(makeArray());
        nFirma = otworzTabele("FIRMA");
        // When the program's name contains the tested word, USTAW is not opened and nUstawienia
        // stays none. zapiszPole then reports fields meant for that table as done without writing
        // them.
        nUstawienia = nazwaProgramu().find("Tallivo") == std::string::npos ? otworzTabele("USTAW") : Value();
    }

    // Runs after the block above has ended, so the caller's work area is selected again while the
    // window is built and shown.
    create();
    show();
    if (!bezStrony) {
        (void)guarded([&] { callFunction("StableEvents"); });
        // A page can be selected only now, because oMenu is made and loaded in create.
        send(oMenu, "select", cStrona);
    }
    return me();
}

// Lays the window out from left to right: panel from 0 to s, splitter from s to s + 8, page area
// after it. The base create comes first because drawingArea and the sizes are read right
// afterwards.
Value OknoEdycjiOpcji::create(Args& a) {
    OknoModalne::create(a);
    const Value area = drawingArea();
    const double height = nth(send(area, "currentSize"), 2);
    const double s = nth(scaled(nSzerokoscPanelu, 0), 1);

    oSplitBar = send(ClassObject("XbpSplitbar"), "new", me(), Value(), pairOf(s, 0), pairOf(kSplitWidth, height));
    set(oSplitBar, "clipSiblings", Value(true));
    set(oSplitBar, "Orientation", Value(1));
    send(oSplitBar, "create");
    set(oSplitBar, "Liveredraw", Value(false));

    oPanel = send(ClassObject("XbpStatic"), "new", me(), Value(), pairOf(0, 0), pairOf(s, height));
    set(oPanel, "clipSiblings", Value(true));
    // Stays none when the colour cannot be read; the panel is then sent that empty value.
    Value colour;
    (void)guarded([&] { colour = get(ClassObject("Kolory"), "Podstawowy"); });
    send(oPanel, "setColorBG", colour);
    send(oPanel, "create");

    oMenu = send(ClassObject("Menu"), "new", oPanel);
    set(oMenu, "ForceLeft", Value(true));
    // The block is stored in the panel itself, so a strong reference to the panel would keep it
    // alive for good. Both are locked on each resize, and nothing happens once either is gone.
    const std::weak_ptr<Object> weakMenu = oMenu.asObject();
    const std::weak_ptr<Object> weakPanel = oPanel.asObject();
    set(oPanel, "resize", Value(makeBlock([weakMenu, weakPanel](Args&) {
            auto m = weakMenu.lock();
            auto p = weakPanel.lock();
            if (m && p) send(Value(m), "setSize", send(Value(p), "currentSize"));
            return Value();
        })));

    // The width the frame takes, measured while the drawing area still fills the window; after the
    // setSize below the difference would include the panel too. With a window of 816 and an area
    // of 800 it is 16, and with s = 200 the area becomes 816 - 208 - 16 = 592 wide.
    nFrameSize = nth(currentSize(), 1) - nth(send(area, "currentSize"), 1);
    send(area, "setPos", pairOf(s + kSplitWidth, 0));
    send(area, "setSize", pairOf(nth(currentSize(), 1) - (s + kSplitWidth) - nFrameSize, height));

    set(oSplitBar, "Predecessor", oPanel);
    set(oSplitBar, "Successor", area);
    const std::weak_ptr<Object> weak = self();
    set(oSplitBar, "SplitterMoved", Value(makeBlock([weak](Args&) {
            if (auto w = std::dynamic_pointer_cast<OknoEdycjiOpcji>(weak.lock())) w->splitterMoved();
            return Value();
        })));

    // Read after the area was narrowed, and turned back into logical units to match the button
    // sizes, which are logical.
    const double logicalWidth = nth(DpiScale::Descale(send(area, "currentSize")), 1);
    // 210 is two buttons of 100 and a gap of 10, which centres the pair. For a logical width of
    // 592, x is 191: OK starts at 191, Anuluj at 301, and 191 remain on the right.
    const double x = (logicalWidth - 210) / 2;
    const struct {
        const char* caption;
        double x;
        int icon;
        const char* action;
        int helpId;
    } buttons[] = {{"OK", x, 9, "ok", 389}, {"Anuluj", x + 110, 24, "anuluj", 390}};
    for (const auto& b : buttons) {
        const Value button = send(ClassObject("PrzyciskZIkona"), "new", area, Value(),
                                  pairOf(kButtonWidth, kButtonHeight), Value(b.caption), Value(b.icon));
        send(button, "setPos", pairOf(b.x, 10));
        const std::string action = b.action;
        set(button, "activate", Value(makeBlock([weak, action](Args&) {
                // The action is sent by name, so "ok" and "anuluj" must stay registered below
                // under exactly these names.
                if (auto w = weak.lock()) send(Value(w), action.c_str());
                return Value();
            })));
        set(button, "helpLink", send(ClassObject("Pomoc"), "New", Value(b.helpId)));
    }
    send(oMenu, "reload", Value("Opcje"));
    return me();
}

// Gives the page area the width left beside the moved splitter, by the same formula as create.
// With a window of 816, a frame of 16 and a panel dragged to 300, that is 816 - 308 - 16 = 492.
void OknoEdycjiOpcji::splitterMoved() {
    const Value area = drawingArea();
    const double panelWidth = nth(send(oPanel, "currentSize"), 1);
    const double height = nth(send(area, "currentSize"), 2);
    send(area, "setSize", pairOf(nth(currentSize(), 1) - (panelWidth + kSplitWidth) - nFrameSize, height));
}

Value OknoEdycjiOpcji::destroy() {
    {
        const WorkAreaSet::Selection keep;
        zamknij(nFirma);
        zamknij(nUstawienia);
        // Emptied so that a second destroy finds no area to close; the number could by then belong
        // to another table.
        nFirma = Value();
        nUstawienia = Value();
    }
    oInstance() = Value();
    return OknoModalne::destroy();
}

bool OknoEdycjiOpcji::saZmiany() const { return opcje::saZmiany(aMacro); }

bool OknoEdycjiOpcji::needRestart() const { return opcje::needRestart(aMacro, aRestart); }

// A panel of the class a "CUSTOM" reference names, made hidden and empty for
// one check or one save, never the one on the page.
Value OknoEdycjiOpcji::panelOf(const std::string& reference) {
    // The reference's field part is evaluated to get the class. The caller owns the panel and must
    // send it "destroy".
    const Value cls = evaluate(opcje::extractField(reference));
    return send(cls, "new", drawingArea(), Value(), pairOf(0, 0), pairOf(0, 0));
}

// Only panel entries are checked here; the rest are passed over. The first panel that answers no
// ends the check, after being destroyed.
bool OknoEdycjiOpcji::validate() {
    for (const Value& entry : aMacro.asArray()->items()) {
        // An entry of aMacro holds the reference at 1 and the entered value at 2.
        const std::string reference = entry.asArray()->get(1).toText();
        if (reference.rfind("CUSTOM->", 0) != 0) continue;
        const Value panel = panelOf(reference);
        // The panel is made empty, so the entered value must be put in before it is asked whether
        // it is correct.
        send(panel, "restore", entry.asArray()->get(2));
        const bool right = send(panel, "poprawnie").toLogical(false);
        send(panel, "destroy");
        if (!right) return false;
    }
    return true;
}

// False means the value was not written: the record is locked elsewhere or the table has no row.
// No table at all counts as success. The call leaves `area` selected, so the caller has to keep
// the selection.
bool OknoEdycjiOpcji::zapiszPole(const Value& area, const std::string& field, const Value& value, bool edekpodk) {
    if (area.isEmpty()) return true;
    areas::select(area);
    if (!RecLock()) return false;
    // An empty table locks its phantom record but has no row to write into.
    if (areas::eof()) {
        RecUnlock();
        return false;
    }
    WorkArea& tabela = areas::inUse();
    tabela.fieldPut(tabela.fieldPos(field), value);
    // Written under the same lock as the field itself, whatever its value: the current year less
    // two, so 2023 during 2025.
    if (edekpodk) tabela.fieldPut(tabela.fieldPos("EDEKPODR"), Value(Today().year() - 2));
    RecUnlock();
    return true;
}

// Writes each entry to the store its reference belongs to and returns the table fields that could
// not be written. A blocked field does not stop the loop, so the others are saved all the same.
std::vector<std::string> OknoEdycjiOpcji::materialize() {
    opcje::sprawdzTypy(aMacro);
    std::vector<std::string> zablokowane;
    const WorkAreaSet::Selection keep;
    for (const Value& entry : aMacro.asArray()->items()) {
        const std::string reference = entry.asArray()->get(1).toText();
        const Value value = entry.asArray()->get(2);
        const std::string field = opcje::extractField(reference);
        switch (opcje::magazyn(reference)) {
            case opcje::Magazyn::Firma:
                if (!zapiszPole(nFirma, field, value, false)) zablokowane.push_back(field);
                break;
            case opcje::Magazyn::Ustawienia:
                if (!zapiszPole(nUstawienia, field, value, field == "EDEKPODK")) zablokowane.push_back(field);
                break;
            case opcje::Magazyn::Panel: {
                // A fresh panel again, since the one validate used is destroyed; it gets the value
                // from the entry, not from the page.
                const Value panel = panelOf(reference);
                send(panel, "restore", value);
                send(panel, "zapisz");
                send(panel, "destroy");
                break;
            }
            case opcje::Magazyn::Stala:
                break;
            case opcje::Magazyn::Wyrazenie:
                // The reference and value are turned into an assignment, which is run as an
                // expression.
                evaluate(opcje::przypisanie(reference, value));
                break;
        }
    }
    return zablokowane;
}

// False keeps the window open: a panel refused its value, the user declined, or some fields were
// blocked. True means it was closed, with or without something to save.
Value OknoEdycjiOpcji::ok() {
    // With a page open, its values must reach aMacro before saZmiany compares, or the latest
    // entries would be missed.
    if (oContainer.isObject()) storeAll();
    if (!saZmiany()) {
        destroy();
        return Value(true);
    }
    if (!validate()) return Value(false);
    // Needed before saving, because the question must warn about the restart; the same answer
    // steers the steps after it.
    const bool restart = needRestart();
    const std::string question =
        restart ? "Po zapisaniu zmian będzie konieczne ponowne uruchomienie programu. Czy chcesz zapisać wprowadzone zmiany i ponownie uruchomić program?"_cp
                : "Czy chcesz zapisać wprowadzone zmiany?"_cp;
    if (!Pytanie(question)) return Value(false);
    const std::vector<std::string> zablokowane = materialize();
    send(Publics::get("Opcje"), "zapisz");
    // The window stays open with its entries, so the next OK goes through all of them again,
    // including those already written.
    if (!zablokowane.empty()) {
        std::string names;
        for (const std::string& n : zablokowane) names += (names.empty() ? "" : ", ") + n;
        Niepowodzenie("Nie udało się zapisać wszystkich ustawień, ponieważ dane są zablokowane na innym stanowisku: "_cp +
                      names + ". Spróbuj ponownie."_cp);
        return Value(false);
    }
    // Skipped before a restart, and when there is no current firm or no function to select it
    // with.
    if (!restart && Publics::exists("oFirma") && !Publics::get("oFirma").isNil() && IsFunction("WybierzTaFirme")) {
        bool fiscorra = false;
        (void)guarded([&] { fiscorra = get(Publics::get("oApp"), "fiscorra").toLogical(false); });
        if (fiscorra) evaluate("WybierzTaFirme()");
    }
    destroy();
    send(Publics::get("Opcje"), "aktualizuj");
    // Comes last, once the window is closed, its tables are released and the options have been
    // refreshed.
    if (restart) send(Publics::get("oApp"), "restart");
    return Value(true);
}

// The question appears only when there are changes; answering no returns false and leaves the
// window open.
Value OknoEdycjiOpcji::anuluj() {
    if (saZmiany() && !Pytanie("Czy chcesz porzucić wprowadzone zmiany?"_cp)) return Value(false);
    destroy();
    return Value(true);
}

// These names are what send and the buttons reach the window by. "materialize" answers differently
// here than in C++: true when no field was blocked, instead of the list of fields.
KAD_REGISTER(OknoEdycjiOpcji, "OknoEdycjiOpcji") {
    using W = OknoEdycjiOpcji;
    c.parents<OknoModalne>()
        .classVar("oInstance")
        .member("aMacro", &W::aMacro, Vis::Hidden)
        .member("aRestart", &W::aRestart, Vis::Hidden)
        .member("nScroll", &W::nScroll, Vis::Hidden)
        .member("nFirma", &W::nFirma, Vis::Hidden)
        .member("nUstawienia", &W::nUstawienia, Vis::Hidden)
        .member("nSzerokoscPanelu", &W::nSzerokoscPanelu)
        .member("nFrameSize", &W::nFrameSize)
        .member("oSplitBar", &W::oSplitBar)
        .member("oPanel", &W::oPanel)
        .member("oMenu", &W::oMenu)
        .member("oContainer", &W::oContainer)
        .member("oStatic", &W::oStatic)
        .member("oScroll", &W::oScroll)
        .classMethod("Stworz", [](const ClassInfo&, Args& a) { return W::Stworz(arg(a, 0)); })
        .method("init", &W::init)
        .method("create", [](W& w, Args& a) { return w.create(a); })
        .method("destroy", &W::destroy)
        .method("saZmiany", [](W& w, Args&) { return Value(w.saZmiany()); }, Vis::Hidden)
        .method("needRestart", [](W& w, Args&) { return Value(w.needRestart()); }, Vis::Hidden)
        .method("validate", [](W& w, Args&) { return Value(w.validate()); }, Vis::Hidden)
        .method("materialize", [](W& w, Args&) { return Value(w.materialize().empty()); }, Vis::Hidden)
        .method("ok", &W::ok)
        .method("anuluj", &W::anuluj)
        .method("drawingAreaResize", [](W&, Args&) { return Value(); })
        .classMethod("otworz", [](const ClassInfo&, Args& a) { return W::otworz(arg(a, 0)); })
        .method("otworzInstance", [](W& w, Args& a) { return w.otworzInstance(arg(a, 0)); }, Vis::Hidden)
        .method("createItem",
                [](W& w, Args& a) { return Value(w.createItem(arg(a, 0), arg(a, 1), arg(a, 2).toNumber(0))); },
                Vis::Hidden)
        .method("calculatePosition", [](W& w, Args& a) { return w.calculatePosition(arg(a, 0), arg(a, 1)); },
                Vis::Hidden)
        .method("scroll", [](W& w, Args& a) { return Value(w.scroll(arg(a, 0).toLogical(false))); })
        .method("evaluate", [](W& w, Args& a) { return w.evaluateValue(arg(a, 0)); })
        .method("load", [](W& w, Args& a) { return w.load(arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3)); })
        .method("store", [](W& w, Args& a) { return w.store(arg(a, 0), arg(a, 1)), Value(); })
        .method("storeOne", [](W& w, Args& a) { return w.storeOne(arg(a, 0)), Value(); })
        .method("storeAll", [](W& w, Args&) { return w.storeAll(), Value(); })
        .method("changed", [](W& w, Args& a) { return w.changed(arg(a, 0)), Value(); })
        .method("afterChange", [](W& w, Args&) { return w.afterChange(), Value(); })
        .method("parse", [](W& w, Args& a) { return Value(w.parse(arg(a, 0).toText())); }, Vis::Hidden)
        .classMethod("extractField",
                     [](const ClassInfo&, Args& a) { return Value(opcje::extractField(arg(a, 0).toText())); },
                     Vis::Hidden);
}

}  // namespace kad
