// The options editor's pages, driven as a user does: a page chosen in the side
// menu read from "Opcje" shows its rows; ticking and typing become pending
// values that survive a page change; the editing conditions empty and disable
// controls; OK writes the values after its question.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/OpcjeKadmoria.h"
#include "editors/OknoEdycjiOpcji.h"
#include "outside/sibling/Messages.h"
#include "platform/runtime/StdText.h"
#include "platform/gui/Keys.h"
#include "platform/gui/XbpScrollBar.h"
#include "platform/gui/XbpWindow.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/text/Literal.h"
#include "scaling/ScalableControls.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/LaterClasses.h"
#include "tests/support/MenuFiles.h"
#include "tests/support/ScreenAtDpi.h"

namespace kad::test {
namespace {

// One vector serves the whole process, so the fixture clears it before a test. Tests compare it
// whole, which checks the order of the calls and that none came twice.
std::vector<std::string>& zapisy() {
    static std::vector<std::string> j;
    return j;
}

// The options object records its saving; the trace keeps its lines.
class OpcjeStrony : public OpcjeKadmoria {
public:
    // Derived from OpcjeKadmoria, so what is not replaced here stays as in that class. Neither
    // replaced method calls its base, so a save from the editor leaves only its name in the
    // journal.
    static const ClassInfo& later() {
        return later::standIn<OpcjeStrony, OpcjeKadmoria>("OpcjeStrony", [](ClassBuilder<OpcjeStrony>& c) {
            // push_back returns void, so the comma expression is there to let the lambda still
            // answer a nil Value.
            c.method("zapisz", [](OpcjeStrony&, Args&) { return zapisy().push_back("zapisz"), Value(); })
                .method("aktualizuj", [](OpcjeStrony&, Args&) { return zapisy().push_back("aktualizuj"), Value(); });
        });
    }
    KAD_LATER_VIEW(OpcjeStrony)
};
class SledzenieOpcji : public virtual Object {
public:
    static const ClassInfo& later() {
        // Registered as "Diagnostyka" with trace as a class method, so a caller that finds the
        // class by name needs no instance. Only the first argument is kept, as text.
        return later::standIn<SledzenieOpcji>("Diagnostyka", [](ClassBuilder<SledzenieOpcji>& c) {
            c.classMethod("trace", [](const ClassInfo&, Args& a) { lines().push_back(arg(a, 0).toText()); });
        });
    }
    KAD_LATER_VIEW(SledzenieOpcji)
    static std::vector<std::string>& lines() {
        // Lives as long as the process, like zapisy(), and is emptied by the fixture's
        // constructor.
        static std::vector<std::string> l;
        return l;
    }
};

// The page area counts its update locks and invalidations.
class ObszarStrony : public XbpStaticScalable {
public:
    static const ClassInfo& later() {
        // Takes the name of its own base class, so a page area made by class name while this
        // registration stands is a counting one. It has to be registered before the window is
        // opened.
        return later::standIn<ObszarStrony, XbpStaticScalable>("XbpStaticScalable", [](ClassBuilder<ObszarStrony>& c) {
            c.method("lockUpdate",
                     [](ObszarStrony& o, Args& a) {
                         // Only the taking of a lock counts. A release passes false, and an
                         // argument that is not logical falls back to false, so neither raises the
                         // number.
                         if (arg(a, 0).toLogical(false)) ++locks();
                         // This class declares no lockUpdate of its own, so the C++ call goes
                         // straight to the base class and does not come back into this lambda.
                         return o.lockUpdate(arg(a, 0));
                     })
                .method("invalidateRect", [](ObszarStrony& o, Args& a) {
                    ++invalidations();
                    return o.invalidateRect(arg(a, 0));
                });
        });
    }
    KAD_LATER_VIEW(ObszarStrony)
    static int& locks() {
        // Handed out by reference so that a test can set it to zero; the fixture does not reset
        // it.
        static int n = 0;
        return n;
    }
    static int& invalidations() {
        static int n = 0;
        return n;
    }
};

// The destructor releases these names. A store added to the constructor for the pages belongs here
// too, or its value would live on into later tests.
constexpr const char* kStores[] = {"kadDruk", "kadKopie", "kadNazwa", "kadKurs", "kadWlacz", "kadLiczba",
                                   "kadTekst", "kadData", "kadX",     "kadXY",   "kadZly",   "kadRodzaj", "kadZnak"};

class OknoEdycjiOpcjiStronaTest : public GuiFixture {
protected:
    // The members are built before this body runs, so "OpcjeStrony" is already registered when the
    // object is made by name, and the menu folder exists when "Opcje" is written into it.
    OknoEdycjiOpcjiStronaTest() {
        // At 96 dpi one logical unit is one pixel, which lets the tests compare control positions
        // with plain row heights such as 30.
        screenAt(96);
        // With this handler the questions come up as message boxes, which the tests answer
        // beforehand and read back through boxes().
        setMessageHandler(dialogMessageHandler);
        zapisy().clear();
        SledzenieOpcji::lines().clear();
        Publics::set("Opcje", send(ClassObject("OpcjeStrony"), "new"));
        Publics::set("kadDruk", Value(true));
        Publics::set("kadKopie", Value(3));
        Publics::set("kadNazwa", Value("Firma"));
        // Lies strictly between the row's min of 0 and max of 100, so a value cut to a bound can
        // be told from an untouched one.
        Publics::set("kadKurs", Value(50));
        Publics::set("kadWlacz", Value(true));
        Publics::set("kadLiczba", Value(7));
        // The quotation mark matters to the condition of the row "Tekst": pasted between double
        // quotes, this value would end the literal too early.
        Publics::set("kadTekst", Value("a\"b"));
        Publics::set("kadData", Value(Date::fromYmd(2026, 3, 1)));
        // The name kadX is the beginning of kadXY. Replacing it as plain text inside "kadXY == 5"
        // would give "1Y == 5", which is no valid condition.
        Publics::set("kadX", Value(1));
        Publics::set("kadXY", Value(5));
        Publics::set("kadZly", Value(true));
        Publics::set("kadRodzaj", Value("B"));
        Publics::set("kadZnak", Value(true));
        // Three pages over the stores above. "Ogolne" uses kadDruk directly, negated and as a
        // condition, and holds an Item that is no option. "Waluty" has bounds and a list.
        // "Warunki" has one condition, "((", and one default, "1/", that cannot be evaluated;
        // kadKopie appears there a second time.
        core.write("Opcje", R"x(<Item name="Ustawienia">
  <Item name="Ogolne">
    <Option name="Drukuj" value="kadDruk"><Option name="Kopie" type="number" value="kadKopie" min="1" max="9"/></Option>
    <Option name="Nazwa" type="text" value="kadNazwa" enabled="kadDruk"/>
    <Option name="Bez druku" value=".NOT.kadDruk"/>
    <Item name="Nie opcja"/>
  </Item>
  <Item name="Waluty">
    <Option name="Kurs" type="currency" value="kadKurs" min="0" max="100"/>
    <Option name="Rodzaj" type="select" value="kadRodzaj"><Select name="A" value="A"/><Select name="B" value="B"/></Option>
  </Item>
  <Item name="Warunki">
    <Option name="Wlacz" value="kadWlacz"/>
    <Option name="Liczba" type="number" value="kadLiczba" enabled="kadWlacz"/>
    <Option name="Tekst" type="text" value="kadTekst" enabled="kadWlacz .AND. kadTekst == 'a&quot;b'"/>
    <Option name="Data" type="date" value="kadData" enabled="kadWlacz"/>
    <Option name="Znacznik" value="kadZnak" enabled="kadWlacz"/>
    <Option name="Dluzsza" type="number" value="kadXY" enabled="kadXY == 5"/>
    <Option name="Krotsza" type="number" value="kadX"/>
    <Option name="Zly" value="kadZly" enabled="(("/>
    <Option name="Domyslna" type="number" value="kadKopie" default="1/"/>
  </Item>
</Item>)x");
    }
    // The message handler is global, so it is taken off here and does not reach into the next
    // test.
    ~OknoEdycjiOpcjiStronaTest() override {
        setMessageHandler(nullptr);
        for (const char* n : kStores) Publics::release(n);
    }

    // The value must hold an editor window, because the result of the cast is dereferenced at
    // once.
    static OknoEdycjiOpcji& window(const Value& w) { return *std::dynamic_pointer_cast<OknoEdycjiOpcji>(w.asObject()); }
    // The control of the page whose option has this caption.
    static Value control(const Value& w, const std::string& name) {
        // The children are read afresh on each call, since a change of page puts another object
        // into oStatic. A control fetched before the change belongs to the page that was left.
        const Value list = send(window(w).oStatic, "childList");
        const auto array = list.asArray();
        for (const Value& c : array->items()) {
            // Children whose cargo is no object, or an object with another name, are passed over.
            // The first match wins, so captions have to be unique within a page.
            const Value cargo = get(c, "cargo");
            if (cargo.isObject() && get(cargo, "cName").toText() == name) return c;
        }
        // Marks the test as failed without stopping it; the caller goes on with a nil value.
        ADD_FAILURE() << "no control for " << name;
        return {};
    }
    static std::shared_ptr<XbpWindow> part(const Value& v) { return std::dynamic_pointer_cast<XbpWindow>(v.asObject()); }
    // Reads what the control shows now, which can differ from the public variable until OK.
    static Value dana(const Value& w, const std::string& name) { return send(control(w, name), "pobierzDana"); }
    // A date field is enabled and disabled in its parts.
    static bool enabled(const Value& w, const std::string& name) {
        const Value c = control(w, name);
        // Arrays count from 1, so this asks the first part of the field and lets it speak for the
        // others. IsMemberVar comes first because other controls need not have a member "Pole".
        if (IsMemberVar(c, "Pole") && get(c, "Pole").isArray()) return send(get(c, "Pole").asArray()->get(1), "isEnabled").toLogical(false);
        return part(c)->isEnabled();
    }
    // Goes through the side menu, as a user's choice does, instead of asking the window for the
    // page.
    static void page(const Value& w, const char* name) { send(window(w).oMenu, "select", Value(name)); }
    // Gives the texts of all boxes shown since the test began, so a comparison also proves that no
    // further question came up.
    std::vector<std::string> boxes() {
        std::vector<std::string> out;
        for (const auto& b : gui.script().messageBoxes()) out.push_back(b.text);
        return out;
    }

    later::LaterClasses rights;
    MenuFolder core;
    // Has to be a member, not a local of the constructor: the class must stay registered while the
    // test body opens and saves the window.
    ScopedClass opcjeClass{OpcjeStrony::later()};
    ScopedClass traceClass{SledzenieOpcji::later()};
};

TEST_F(OknoEdycjiOpcjiStronaTest, EditsOnPagesChosenInTheSideMenuAreKeptAndWrittenAtOk) {
    const Value w = send(ClassObject("OknoEdycjiOpcji"), "Stworz", Value("Ogolne"));
    ASSERT_TRUE(window(w).oStatic.isObject()) << "the side menu built the page";
    // The fallback passed to toLogical and toNumber is chosen against the expected value here, so
    // a result of the wrong type fails instead of passing by chance.
    EXPECT_TRUE(dana(w, "Drukuj").toLogical(false));
    EXPECT_EQ(dana(w, "Kopie").toNumber(0), 3);
    EXPECT_TRUE(enabled(w, "Kopie"));
    EXPECT_FALSE(dana(w, "Bez druku").toLogical(true)) << ".NOT. of true shows unticked";
    const Value shown = window(w).oStatic;
    // A second Stworz answers the open window and ignores the page name it was given.
    EXPECT_EQ(send(ClassObject("OknoEdycjiOpcji"), "Stworz", Value("Waluty")).asObject(), w.asObject());
    EXPECT_EQ(window(w).oStatic.asObject(), shown.asObject()) << "the page on show stays";

    // Ticking ".NOT. r" makes r false: the condition over r sees it at once.
    gui.click(part(control(w, "Bez druku")));
    EXPECT_FALSE(enabled(w, "Nazwa"));
    // The field pads its text with blanks, so it is trimmed before being compared with the empty
    // text.
    EXPECT_EQ(AllTrim(dana(w, "Nazwa").toText()), "") << "a false condition empties the text";
    // The pending kadDruk is already false, yet "Kopie" stays enabled: a nested row follows the
    // tick of its own check box, and "Drukuj" has not been clicked yet.
    EXPECT_TRUE(enabled(w, "Kopie"));
    gui.click(part(control(w, "Drukuj")));
    EXPECT_FALSE(dana(w, "Drukuj").toLogical(true));
    EXPECT_FALSE(enabled(w, "Kopie")) << "the nested row follows its check box";

    page(w, "Waluty");
    EXPECT_EQ(dana(w, "Kurs").toNumber(-1), 50);
    gui.click(part(control(w, "Kurs")));
    // Home puts the cursor at the start, so the digits are typed from the first place. 150 lies
    // above the max of 100, and once Tab has left the field it reads 100.
    gui.press(key::Home);
    gui.type("150");
    gui.press(key::Tab);
    EXPECT_EQ(dana(w, "Kurs").toNumber(-1), 100) << "the bounds hold";
    EXPECT_EQ(dana(w, "Rodzaj").toText(), "B");

    page(w, "Ogolne");
    EXPECT_FALSE(dana(w, "Drukuj").toLogical(true)) << "the pending value, not the store";
    // The pending kadDruk is false, so the row ".NOT.kadDruk" has to come back ticked when the
    // page is built again.
    EXPECT_TRUE(dana(w, "Bez druku").toLogical(false)) << "one pending value for r and .NOT. r";
    EXPECT_FALSE(enabled(w, "Kopie"));
    EXPECT_TRUE(Publics::get("kadDruk").toLogical(false)) << "nothing written before OK";

    // The answer is queued first because the question is asked while ok runs. With 6 the save goes
    // on; the next test queues 7 and is refused.
    gui.answerMessageBox(6);
    EXPECT_TRUE(send(w, "ok").toLogical(false));
    EXPECT_EQ(boxes(), std::vector<std::string>{"Czy chcesz zapisać wprowadzone zmiany?"_cp});
    EXPECT_FALSE(Publics::get("kadDruk").toLogical(true));
    EXPECT_EQ(Publics::get("kadKurs").toNumber(0), 100) << "a page that was left is saved";
    EXPECT_EQ(AllTrim(Publics::get("kadNazwa").toText()), "") << "the emptied value is taken at OK";
    EXPECT_EQ(zapisy(), (std::vector<std::string>{"zapisz", "aktualizuj"}));
    // A successful OK closes the window, so no destroy is needed here.
    EXPECT_TRUE(OknoEdycjiOpcji::oInstance().isNil());
}

TEST_F(OknoEdycjiOpcjiStronaTest, AFalseConditionEmptiesAndDisablesAndAFaultyOneIsTraced) {
    const Value w = send(ClassObject("OknoEdycjiOpcji"), "Stworz", Value("Warunki"));
    ASSERT_TRUE(window(w).oStatic.isObject());
    // "Zly" stands above "Domyslna" on the page, yet its line comes second: the conditions are
    // evaluated after the defaults have been tried.
    EXPECT_EQ(SledzenieOpcji::lines(),
              (std::vector<std::string>{"Problem w trakcie ustawiania domyślnej wartości dla Domyslna"_cp,
                                        "Problem w trakcie ustawiania dostępności dla Zly"_cp}))
        << "a failing default and a faulty condition are traced, the page is still built";
    EXPECT_EQ(dana(w, "Domyslna").toNumber(0), 3) << "the loaded value";
    EXPECT_TRUE(enabled(w, "Zly")) << "a faulty condition leaves the control as it is";
    EXPECT_TRUE(enabled(w, "Tekst")) << "a text holding a quotation mark compares as itself";
    EXPECT_TRUE(enabled(w, "Dluzsza")) << "the shorter reference does not break the longer one";

    // The click unticks the box and also leaves the keyboard focus on it, which the space keys
    // further down rely on.
    gui.click(part(control(w, "Wlacz")));
    struct Case {
        const char* name;
        Value empty;
    };
    // One row for each type of value, with what counts as empty for it. The stores began as 7,
    // a"b, a date and true, so each of the four has to change.
    const Case cases[] = {{"Liczba", Value(0)}, {"Tekst", Value("")}, {"Data", Value(Date())},
                          {"Znacznik", Value(false)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(enabled(w, c.name));
        const Value v = dana(w, c.name);
        // Only text is trimmed, because of the field's padding; the other types are compared as
        // they are.
        EXPECT_TRUE((v.isText() ? Value(AllTrim(v.asText())) : v) == c.empty) << v.toText();
    }
    EXPECT_TRUE(enabled(w, "Dluzsza")) << "the other controls are still evaluated";

    gui.press(' ');
    EXPECT_TRUE(dana(w, "Wlacz").toLogical(false));
    EXPECT_TRUE(enabled(w, "Liczba"));
    EXPECT_EQ(dana(w, "Liczba").toNumber(-1), 0) << "true again does not restore the value";

    EXPECT_EQ(SledzenieOpcji::lines().back(), "Problem w trakcie ustawiania dostępności dla Zly"_cp)
        << "traced again at every change";

    // Unticks "Wlacz" again, so its pending false differs from the stored true and the check of
    // kadWlacz below can show that nothing was written.
    gui.press(' ');
    gui.answerMessageBox(7);
    EXPECT_FALSE(send(w, "anuluj").toLogical(true));
    EXPECT_EQ(boxes(), std::vector<std::string>{"Czy chcesz porzucić wprowadzone zmiany?"_cp});
    EXPECT_TRUE(Publics::get("kadWlacz").toLogical(false)) << "nothing written";
    EXPECT_EQ(OknoEdycjiOpcji::oInstance().asObject(), w.asObject());
    // The refused anuluj left the window open, and it has to be gone before the next test calls
    // Stworz.
    send(w, "destroy");
}

TEST_F(OknoEdycjiOpcjiStronaTest, ALongPageScrollsAndAShortOneHidesTheBar) {
    std::string options;
    for (int i = 0; i < 40; ++i) options += "<Option name=\"Opcja " + std::to_string(i) + "\"/>";
    core.write("Opcje", "<Item name=\"U\"><Item name=\"Dluga\">" + options +
                            "</Item><Item name=\"Krotka\"><Option name=\"Jedna\"/></Item></Item>");
    // Must stand before Stworz, which builds the page at once.
    const ScopedClass counting{ObszarStrony::later()};
    const Value w = send(ClassObject("OknoEdycjiOpcji"), "Stworz", Value("Dluga"));
    OknoEdycjiOpcji& o = window(w);
    auto bar = std::dynamic_pointer_cast<XbpScrollBar>(o.oScroll.asObject());
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->isVisible());
    // Forty rows of 30 units and 20 more make 1220, the height that scroll answers when it is
    // forced with true.
    EXPECT_EQ(send(w, "scroll", Value(true)).toNumber(0), 40 * 30 + 20);
    EXPECT_EQ(send(w, "scroll", Value(false)).toNumber(-1), 0) << "same position: nothing done";
    const double top = part(o.oStatic)->currentPos().asArray()->get(2).toNumber(0);
    // Building the page may already have locked and repainted the area, so both counters start
    // again from zero here.
    ObszarStrony::locks() = ObszarStrony::invalidations() = 0;
    bar->setData(Value(3));
    // setData only moves the bar; this call reports the end of the scrolling. Going from position
    // 1 to 3 is two rows of 30, so the page rises by 60, and y grows upwards.
    bar->scroll(Value(makeArray({Value(3), Value(XbpScrollBar::EndScroll)})));
    EXPECT_EQ(part(o.oStatic)->currentPos().asArray()->get(2).toNumber(0), top + 60) << "two rows up";
    EXPECT_EQ(ObszarStrony::locks(), 1);
    EXPECT_EQ(ObszarStrony::invalidations(), 1) << "the page moves with one repaint";

    page(w, "Krotka");
    EXPECT_FALSE(std::dynamic_pointer_cast<XbpScrollBar>(o.oScroll.asObject())->isVisible());
    send(w, "destroy");
}

TEST_F(OknoEdycjiOpcjiStronaTest, RowsArePlacedAndChosenByTheirOptions) {
    for (const char* n : {"kadT1", "kadT2", "kadT3", "kadT4", "kadT5", "kadT6"}) Publics::set(n, Value("a"));
    Publics::set("kadN", Value(5));
    // Each row tries one rule of placing or of choosing a control. A to C cover label, length,
    // width and offset; D to G the choice of the control from type, Select and nesting; H to J the
    // height taken by a memo and a custom panel.
    core.write("Opcje", R"x(<Item name="U"><Item name="Uklad">
  <Option name="A" type="text" value="kadT1"/>
  <Option name="Etykieta o wiele dluzsza od innych" type="text" value="kadT2" length="20"/>
  <Option name="B" type="text" value="kadT3" width="600" offset="250"/>
  <Option name="C" type="select" value="kadT4" width="600"><Select name="a" value="a"/></Option>
  <Option name="D" type="number-select" value="kadN"><Option name="D1" type="number" value="kadN"/></Option>
  <Option name="E" type="number" value="kadN"><Select name="x" value="1"/></Option>
  <Option name="F" type="advanced" subtype="PoleTekstowe()" value="kadT5"><Select name="a" value="a"/></Option>
  <Option name="G" type="Text" value="kadDruk"/>
  <Option name="H" type="memo" value="kadT6"/>
  <Option name="I" value="kadDruk"/>
  <Option name="P" type="custom" value="PanelOpcji()"/>
  <Option name="J" value="kadDruk"/>
</Item></Item>)x");
    const Value w = send(ClassObject("OknoEdycjiOpcji"), "Stworz", Value("Uklad"));
    ASSERT_TRUE(window(w).oStatic.isObject());
    const double W = send(window(w).oStatic, "currentSize").asArray()->get(1).toNumber(0);
    const auto x = [&](const char* n) { return send(control(w, n), "currentPos").asArray()->get(1).toNumber(0); };
    const auto y = [&](const char* n) { return send(control(w, n), "currentPos").asArray()->get(2).toNumber(0); };
    const auto width = [&](const char* n) { return send(control(w, n), "currentSize").asArray()->get(1).toNumber(0); };
    EXPECT_EQ(x("A"), 110) << "a short label";
    // A text field without a width takes what is left after the 110 of the label and a margin of
    // 10, but at most 500.
    EXPECT_EQ(width("A"), std::min(500.0, W - 110 - 10));
    EXPECT_GT(x("Etykieta o wiele dluzsza od innych"), 110) << "a wide label pushes its control";
    // The length of 20 characters gives 200 units, 10 for each.
    EXPECT_EQ(width("Etykieta o wiele dluzsza od innych"), 200);
    EXPECT_EQ(x("B"), 250);
    EXPECT_EQ(width("B"), 600) << "a given width is not capped";
    // The row asks for a width of 600, but a drop-down fills the space that is left.
    EXPECT_EQ(width("C"), W - 110 - 10) << "a drop-down's width is";
    const Value d = get(control(w, "D"), "cargo");
    // The option names no bounds, so the spin field falls back to 0 and 100.
    EXPECT_EQ(get(d, "nMin").toNumber(-1), 0);
    EXPECT_EQ(get(d, "nMax").toNumber(-1), 100);
    EXPECT_TRUE(enabled(w, "D1")) << "a spin field controls nothing";
    struct Kind {
        const char* name;
        const char* cls;
    };
    // "E" stays a number field in spite of its Select, while the Select in "F" outweighs its
    // subtype. "Text" with a capital letter is not taken for "text", so "G" becomes a check box.
    for (const Kind k : {Kind{"E", "PoleLiczby"}, Kind{"F", "PoleZwijane"}, Kind{"G", "PoleZaznaczenia"}})
        EXPECT_EQ(control(w, k.name).asObject()->className(), k.cls) << k.name;
    // y grows upwards and a memo stands 40 below its row. With the memo at 500 its row is at 540,
    // and the next row, two rows of 30 lower, is at 480.
    const double rowI = y("H") + 40 - 60;
    EXPECT_EQ(y("I"), rowI) << "a memo takes two rows";
    EXPECT_EQ(y("P"), rowI - 30 - 110) << "a panel of four rows stands 110 below its row";
    EXPECT_EQ(send(control(w, "P"), "currentSize").asArray()->get(2).toNumber(0), 140);
    EXPECT_EQ(y("J"), rowI - 30 - 120);
    send(w, "destroy");
    for (const char* n : {"kadT1", "kadT2", "kadT3", "kadT4", "kadT5", "kadT6", "kadN"}) Publics::release(n);
}

TEST_F(OknoEdycjiOpcjiStronaTest, OkAfterOnlyLookingAtPagesClosesAtOnce) {
    const Value w = send(ClassObject("OknoEdycjiOpcji"), "Stworz", Value("Ogolne"));
    ASSERT_TRUE(window(w).oStatic.isObject());
    // Leaving a page collects the values of its controls, so both changes of page could turn the
    // padded "Firma" into a pending change. No answer is queued, since no question may come.
    page(w, "Waluty");
    page(w, "Ogolne");
    EXPECT_TRUE(send(w, "ok").toLogical(false)) << "the text field's padding is no change";
    EXPECT_EQ(boxes(), std::vector<std::string>{});
    EXPECT_EQ(zapisy(), std::vector<std::string>{}) << "nothing written";
    EXPECT_EQ(Publics::get("kadNazwa").toText(), "Firma");
    EXPECT_TRUE(OknoEdycjiOpcji::oInstance().isNil());
}

// A page item run from the main side menu or its search, with no options window open.
TEST_F(OknoEdycjiOpcjiStronaTest, APageOpenedWithNoWindowOpensTheWindowOnIt) {
    const Value node = send(ClassObject("MenuStructureItem"), "new");
    set(node, "cName", Value("Waluty"));
    // The node carries nothing but a name, and that is enough: otworz makes the window when there
    // is none and shows the page of that name.
    const Value w = send(ClassObject("OknoEdycjiOpcji"), "otworz", node);
    ASSERT_TRUE(w.isObject());
    EXPECT_EQ(OknoEdycjiOpcji::oInstance().asObject(), w.asObject());
    EXPECT_EQ(dana(w, "Kurs").toNumber(-1), 50) << "the window's own menu built the page";
    send(w, "destroy");
}

}  // namespace
}  // namespace kad::test
