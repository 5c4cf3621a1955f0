// The keyboard-shortcut handler in its fixed order: the built-in and
// diagnostic keys, the shortcut keys of the focused dialog's controls, the
// user's macros of SKROTY, the global keys after them and the barcode reader
// last. The default host is booted on a private root; the classes of later
// subsystems the handler reaches by name are stand-ins that write to one log,
// so each case shows which step took the key.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/Diagnostyka.h"
#include "editors/OknoEdycjiOpcji.h"
#include "menu/Menu.h"
#include "outside/host/DefaultHost.h"
#include "outside/host/HostCalls.h"
#include "outside/sibling/DataDictionary.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/TableOpen.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/Desktop.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/InputRouter.h"
#include "platform/gui/Keys.h"
#include "platform/gui/XbpSLE.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/runtime/ScopedFunction.h"
#include "platform/table/WorkArea.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/Literal.h"
#include "platform/text/WinPath.h"
#include "scaling/SystemPomocy.h"
#include "tests/support/LaterClasses.h"
#include "tests/support/TempFolder.h"
#include "tests/windows/WindowsFixture.h"
#include "windows/SkrotyKlawiszowe.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

// Menu:TryOpenSearch answers `menuFinds` for every window it is asked about.
bool menuFinds = false;

// The reader is the last step and answers false, so "czytnik" at the end of a log means that no
// earlier step consumed the key.
class ReaderDouble : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<ReaderDouble>("CzytnikKodowKreskowych", [](ClassBuilder<ReaderDouble>& c) {
            c.classMethod("obsluz", [](const ClassInfo&, Args&) {
                journal().push_back("czytnik");
                return false;
            });
        });
    }
    KAD_LATER_VIEW(ReaderDouble)
};

// A class whose `new` only writes its name to the log.
template <int N>
class Opened : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<Opened>(name(), [](ClassBuilder<Opened>& c) {
            c.method("init", [](Opened& o, Args&) {
                journal().push_back(name());
                return o.self();
            });
        });
    }
    KAD_LATER_VIEW(Opened)
    static const char* name() {
        // N picks the class name, so it must be 0, 1 or 2. Each instantiation is a type of its own
        // and can be registered beside the others.
        static const char* const names[] = {"OknoEdycjiOpcji", "OknoEdycjiNotatek", "PoleWyszukiwania"};
        return names[N];
    }
};

// A single-line field and a quick-find bar, each an entry field.
class FieldDouble : public XbpSLE {
public:
    static const ClassInfo& later() {
        // The shortcut is published as a member by name, which lets the handler read it without
        // knowing this C++ type.
        return later::standIn<FieldDouble, XbpSLE>("PoleNieedytowane", [](ClassBuilder<FieldDouble>& c) {
            c.member("skrotKlawiszowy", &FieldDouble::skrotKlawiszowy);
        });
    }
    KAD_LATER_VIEW(FieldDouble)
    Value skrotKlawiszowy;
};
class FindBarDouble : public XbpSLE {
public:
    // Takes the same class name as Opened<2>, but as a real entry field that can hold the focus.
    // The test that needs it registers it for its own scope.
    static const ClassInfo& later() { return later::standIn<FindBarDouble, XbpSLE>("PoleWyszukiwania"); }
    KAD_LATER_VIEW(FindBarDouble)
};
// Any other control with a shortcut member.
class OtherDouble : public XbpSLE {
public:
    static const ClassInfo& later() {
        return later::standIn<OtherDouble, XbpSLE>("KontrolkaZeSkrotem", [](ClassBuilder<OtherDouble>& c) {
            c.member("skrotKlawiszowy", &OtherDouble::skrotKlawiszowy);
        });
    }
    KAD_LATER_VIEW(OtherDouble)
    Value skrotKlawiszowy;
};

// oInstrukcja, and oApp with its switches.
class HostDouble : public virtual Object {
public:
    // One object plays several publics: show serves oInstrukcja, parametr serves oApp and says yes
    // only to "-t" while dashT is set, and notatki and isEnabled let it stand in for GOkno as
    // well.
    static const ClassInfo& later() {
        return later::standIn<HostDouble>("HostTestowy", [](ClassBuilder<HostDouble>& c) {
            c.method("show", [](HostDouble&, Args&) { journal().push_back("instrukcja"); })
                .method("parametr", [](HostDouble& h, Args& a) { return arg(a, 0).toText() == "-t" && h.dashT; })
                .method("notatki", [](HostDouble&, Args&) { journal().push_back("GOkno:notatki"); })
                .method("isEnabled", [](HostDouble&, Args&) { return true; });
        });
    }
    KAD_LATER_VIEW(HostDouble)
    bool dashT = false;
};

class SkrotyTest : public WindowsFixture {
protected:
    SkrotyTest() {
        // The log and menuFinds are static and would otherwise carry over from the test before.
        journal().clear();
        menuFinds = false;
        // The menu search is logged each time it is asked, so a log also shows how often that
        // happened.
        later::Menu::trySearch() = [] {
            journal().push_back("menu");
            return Value(menuFinds);
        };
        DefaultHostOptions o;
        o.root = folder_.path();
        o.dialogMessages = false;
        DefaultHost::boot(o);
        // Messages are kept as plain texts and answered with nil, so no test waits for a window.
        setMessageHandler([this](const MessageRecord& m) -> Value {
            messages.push_back(m.text);
            return {};
        });
        // Works on a copy of the sample dictionary, so the sample itself stays unchanged. SKROTY
        // must be installed before make is called, since make looks the table up by name.
        auto d = std::make_shared<DataDictionary>(*DefaultHost::sampleDictionary());
        d->tables.push_back({"SKROTY", false, false, {{"KOD", 'N', 3, 0, ""}, {"MAKRO", 'C', 120, 0, ""}}, {}});
        DataDictionary::install(d);
        skroty = make("SKROTY");
        app = std::make_shared<HostDouble>();
        Publics::set("oApp", Value(std::static_pointer_cast<Object>(app)));
        Publics::set("oInstrukcja", Value(std::static_pointer_cast<Object>(app)));
        main = dialog({800, 600}, {0, 0});
        Publics::set("GOkno", objectValue(main));
        window = dialog({400, 300});
        start = part<XbpSLE>(window, {10, 10}, {100, 20});
        catcher = part<OtherDouble>(window, {10, 40}, {100, 20});
        // The start field has the focus, so the window holding it is the focused dialog whose
        // controls are searched. The catcher in the same dialog gets a shortcut only when a test
        // sets one.
        FocusManager::setFocus(start);
        set(ClassObject("SkrotyKlawiszowe"), "wlaczone", Value(true));
    }
    // Held keys, the diagnostic switch, open work areas and the publics outlive the fixture, so
    // they are reset here. The tables are closed before the temporary folder goes, because the
    // members are destroyed after this body.
    ~SkrotyTest() override {
        later::Menu::trySearch() = nullptr;
        gui.release(key::CtrlKey);
        gui.release(key::ShiftKey);
        Diagnostyka::setWlaczona(false);
        WorkAreaSet::current().closeAll();
        WorkAreaSet::current().select(1);
        setMessageHandler(nullptr);
        Publics::release("oApp");
        Publics::release("oInstrukcja");
    }

    // Creates an empty table under the root folder and returns its path. The table has to be in
    // the installed dictionary and KatalogKorzenia has to be set.
    std::string make(const std::string& name) {
        const std::string path = xdlTablePath(xdlTable(name), Publics::get("KatalogKorzenia").toText(), "");
        xdlCreateTable(xdlTable(name), path);
        return path;
    }
    // SKROTY's records {KOD, MAKRO}, in this order.
    void macros(const std::vector<std::pair<double, std::string>>& rows) {
        // A failed ASSERT in here leaves only this helper, and the test that called it goes on.
        WorkAreaSet& areas = WorkAreaSet::current();
        const WorkAreaSet::Selection keep(areas.selectedNumber());
        const int n = OtworzZbior(Value(skroty), Value(), Value(), Value());
        ASSERT_GT(n, 0) << lastOpenFailure();
        WorkArea& area = *areas.area(n);
        // Records are appended in the order given, which matters when two share a KOD: the first
        // one is expected to win.
        for (const auto& [kod, makro] : rows) {
            ASSERT_TRUE(area.append(false));
            area.fieldPut(area.fieldPos("KOD"), Value(kod));
            area.fieldPut(area.fieldPos("MAKRO"), Value(makro));
        }
        // The records are written and the table closed before any key is tried, so the test leaves
        // no open area of its own behind.
        area.commit();
        ZamknijZbior(true);
    }

    bool obsluz(int64_t key, const Value& target = {}) { return SkrotyKlawiszowe::obsluz(key, Value(), target); }
    // Ctrl is a held state beside the key code. Ctrl with a letter gives its place in the
    // alphabet, so 13 is Enter with Ctrl up and Ctrl+M with Ctrl down.
    void ctrl(bool on) { on ? gui.hold(key::CtrlKey) : gui.release(key::CtrlKey); }
    void shift(bool on) { on ? gui.hold(key::ShiftKey) : gui.release(key::ShiftKey); }
    // "okno" when the focus went to the catcher, then back to the start.
    void noteFocus() {
        // A window shortcut shows only as a focus change, so this turns it into a log entry.
        // Moving the focus back keeps one case from being mistaken for the next.
        if (FocusManager::focusedWindow() == catcher) journal().push_back("okno");
        FocusManager::setFocus(start);
    }

    test::TempFolder folder_{"skroty"};
    std::string skroty;
    std::vector<std::string> messages;
    std::shared_ptr<HostDouble> app;
    std::shared_ptr<XbpDialog> main, window;
    std::shared_ptr<XbpSLE> start;
    std::shared_ptr<OtherDouble> catcher;
    // The macros call this function by name from their text, and its argument in the log tells
    // which record ran.
    ScopedFunction zapisz{"Zapisz", [](Args& a) {
                              journal().push_back(arg(a, 0).toText());
                              return Value();
                          }};
    ScopedClass menu_{later::Menu::later()};
    ScopedClass reader_{ReaderDouble::later()};
    ScopedClass options_{Opened<0>::later()};
    ScopedClass notes_{Opened<1>::later()};
    ScopedClass bar_{Opened<2>::later()};
    ScopedClass field_{FieldDouble::later()};
    ScopedClass other_{OtherDouble::later()};
};

using Log = std::vector<std::string>;

TEST_F(SkrotyTest, BuiltInAndDiagnosticKeysInTheirOrder) {
    // Record 13 is there to be reached once diagnostic mode no longer takes Ctrl+M. Record 19 must
    // never run, because Ctrl+S ends at the menu search.
    macros({{13, "Zapisz('makro 13')"}, {19, "Zapisz('makro 19')"}});
    struct Case {
        const char* name;
        int64_t key;
        bool ctrl, diagnostic, dashT, windowKey, menuFinds;
        bool consumed;
        Log log;
    };
    // Code 13 goes three ways. With Ctrl and diagnostic mode it is consumed with an empty log
    // although the catcher has the same key; without Ctrl it reaches the catcher; with Ctrl but no
    // diagnostic mode, and no control claiming it, it runs the macro. When the menu finds nothing
    // for Ctrl+S, it is asked twice before the reader gets the key.
    const Case cases[] = {
        {"F1", key::F1, false, false, false, false, false, true, {"instrukcja"}},
        {"Shift+F1 has its own code", key::F1 + key::kShiftBit, false, false, false, false, false, false, {"czytnik"}},
        {"Ctrl+K starts the calculator", 11, true, false, false, true, false, true, {}},
        {"Ctrl+M in diagnostic mode", 13, true, true, false, true, false, true, {}},
        {"Enter goes to the window", 13, false, true, false, true, false, true, {"okno"}},
        {"Ctrl+M outside diagnostic mode: a macro", 13, true, false, false, false, false, true, {"makro 13"}},
        {"Ctrl+L in diagnostic mode", 12, true, true, false, true, false, true, {}},
        {"Ctrl+L outside: the window first", 12, true, false, false, true, false, true, {"okno"}},
        {"Ctrl+L outside: no macro, stage B and the reader", 12, true, false, false, false, false, false,
         {"czytnik"}},
        {"Ctrl+T with -t", 20, true, false, true, true, false, true, {}},
        {"Ctrl+T without -t", 20, true, false, false, false, false, false, {"czytnik"}},
        {"Ctrl+S, a menu search", 19, true, false, false, true, true, true, {"menu"}},
        {"Ctrl+S, no menu search: no window, no macro", 19, true, false, false, true, false, false,
         {"menu", "menu", "czytnik"}},
        {"a plain letter", 'a', false, false, false, false, false, false, {"czytnik"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal().clear();
        ctrl(c.ctrl);
        Diagnostyka::setWlaczona(c.diagnostic);
        app->dashT = c.dashT;
        menuFinds = c.menuFinds;
        // The catcher carries the very key under test, so a missing "okno" proves that an earlier
        // step took the key or that the window was skipped.
        catcher->skrotKlawiszowy = c.windowKey ? Value(static_cast<double>(c.key)) : Value();
        EXPECT_EQ(obsluz(c.key), c.consumed);
        noteFocus();
        EXPECT_EQ(journal(), c.log);
    }
}

// Both buttons share code 65649 and each logs its own name when activated, so the log tells which
// one was chosen.
TEST_F(SkrotyTest, TheLaterOfTwoButtonsIsPressedAndFieldsAreOnlyFocused) {
    const Value area = objectValue(window->area());
    const auto button = [&](const Value& parent, Point at, const char* name) {
        const Value b = send(ClassObject("ProstyPrzycisk"), "new", parent, pair(at.x, at.y), pair(80, 25), Value(name));
        set(b, "skrotKlawiszowy", Value(65649));
        set(b, "activate", GuiFixture::block([name](Args&) { journal().push_back(std::string("pressed ") + name); }));
        return b;
    };
    const Value first = button(area, {10, 100}, "pierwszy");
    const Value second = button(area, {100, 100}, "drugi");
    EXPECT_TRUE(obsluz(65649));
    // The focus is on the button as soon as the call returns, while the press is checked after the
    // event loop has run.
    EXPECT_EQ(FocusManager::focused(), second);
    gui.runUntilIdle();
    EXPECT_EQ(journal(), Log{"pressed drugi"});

    journal().clear();
    // A disabled button is passed over, so the same key now falls to the earlier one.
    send(second, "disable");
    EXPECT_TRUE(obsluz(65649));
    gui.runUntilIdle();
    EXPECT_EQ(journal(), Log{"pressed pierwszy"});

    // A hidden button is passed over, but what lies inside it is searched.
    journal().clear();
    send(first, "hide");
    // The first button is now hidden and the second still disabled, so neither can take the key.
    // The field lies inside the second and is found there all the same.
    auto inner = part<FieldDouble>(windowOf(second), {1, 1}, {20, 10});
    inner->skrotKlawiszowy = Value(65649);
    EXPECT_TRUE(obsluz(65649));
    gui.runUntilIdle();
    EXPECT_EQ(FocusManager::focusedWindow(), inner);
    EXPECT_EQ(journal(), Log{});  // a field is focused, never pressed

    // A frame: focused by its key, never without one.
    FocusManager::setFocus(start);
    const Value frame = send(ClassObject("Ramka"), "new", area, pair(200, 150), pair(150, 100));
    // The frame has no shortcut yet, so the key finds no control and goes on unconsumed.
    EXPECT_FALSE(obsluz(65650));
    set(frame, "skrotKlawiszowy", Value(65650));
    EXPECT_TRUE(obsluz(65650));
    EXPECT_EQ(FocusManager::focused(), frame);
}

TEST_F(SkrotyTest, NoWindowShortcutWhileTheQuickFindBarHasTheFocus) {
    // For this test the name means an entry field instead of the logging double of the fixture, so
    // that the focused control is itself a quick-find bar.
    const ScopedClass findBar(FindBarDouble::later());
    auto bar = part<FindBarDouble>(window, {0, 270}, {400, 26});
    catcher->skrotKlawiszowy = Value(65649);
    FocusManager::setFocus(bar);
    // The catcher has exactly this shortcut, yet the focus stays in the bar and the key runs on to
    // the reader.
    EXPECT_FALSE(obsluz(65649));
    EXPECT_EQ(FocusManager::focusedWindow(), bar);
    EXPECT_EQ(journal(), Log{"czytnik"});
}

TEST_F(SkrotyTest, UserMacrosFromSkroty) {
    // Code 7 occurs twice to show that only the first record runs, and the text of code 8 has
    // spaces around it and calls a function that does not exist.
    macros({{5, "Zapisz('makro 5')"}, {6, "Zapisz('makro 6')"}, {7, "Zapisz('pierwszy')"}, {7, "Zapisz('drugi')"},
            {8, "  NieMaTakiejFunkcji( 1 )  "}, {27, "Zapisz('makro 27')"}});
    ctrl(true);
    catcher->skrotKlawiszowy = Value(5);
    EXPECT_TRUE(obsluz(5));  // the control beats the record
    noteFocus();
    EXPECT_TRUE(obsluz(6));  // the macro, not the quick-find bar
    EXPECT_TRUE(obsluz(7));
    EXPECT_EQ(journal(), (Log{"okno", "makro 6", "pierwszy"}));

    // A failing macro: the message, the key consumed, the work area as it was.
    WorkAreaSet::current().select(7);
    journal().clear();
    bool outerCaught = false;
    // guarded would report an error that got out of obsluz, so the flag staying false shows that
    // the handler dealt with the failure itself.
    if (guarded([&] { EXPECT_TRUE(obsluz(8)); })) outerCaught = true;
    EXPECT_FALSE(outerCaught);
    // The message quotes the macro without the spaces that surround it in the record.
    EXPECT_EQ(messages, std::vector<std::string>{
                            "Wystąpił problem ze skrótem (\"NieMaTakiejFunkcji( 1 )\"). Jeśli problem będzie się "
                            "powtarzał skontaktuj się z producentem oprogramowania."_cp});
    // Area 7 was selected before the key, so another number here would mean that the handler left
    // its own table selected.
    EXPECT_EQ(WorkAreaSet::current().selectedNumber(), 7);
    EXPECT_EQ(journal(), Log{});
}

// Code 6 is Ctrl+F, which has a macro here. When macros are off or the main window is disabled,
// the key falls through to the quick-find bar; without Ctrl only the reader sees it. Code 27 has a
// record too, but macros stop at 26.
TEST_F(SkrotyTest, MacrosRestWhenTheirConditionsFail) {
    macros({{6, "Zapisz('makro 6')"}, {27, "Zapisz('makro 27')"}});
    struct Case {
        const char* name;
        bool enabled, mainEnabled, ctrlHeld;
        int64_t key;
        Log log;
    };
    const Case cases[] = {
        {"shortcuts off", false, true, true, 6, {"PoleWyszukiwania"}},
        {"main window disabled", true, false, true, 6, {"PoleWyszukiwania"}},
        {"without Ctrl", true, true, false, 6, {"czytnik"}},
        {"above 26", true, true, true, 27, {"czytnik"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal().clear();
        set(ClassObject("SkrotyKlawiszowe"), "wlaczone", Value(c.enabled));
        c.mainEnabled ? main->enable() : main->disable();
        ctrl(c.ctrlHeld);
        obsluz(c.key);
        EXPECT_EQ(journal(), c.log);
    }
}

// A quick Ctrl+F lets Ctrl go before the loop gets to the key: the quick-find
// bar opens all the same, while the same code typed after the release reads
// as typed without Ctrl.
TEST_F(SkrotyTest, AQuickCtrlFQueuedWithItsReleaseStillOpensTheQuickFindBar) {
    // The handler is called from the field's key slot, so it runs when the loop delivers the key
    // and not when the key is typed.
    start->keyboardSlot = Value(makeBlock([this](Args& a) {
        obsluz(static_cast<int64_t>(arg(a, 0).toNumber()));
        return Value();
    }));
    // Empties the queue first, so that the log holds nothing but the two keys below.
    gui.runUntilIdle();
    journal().clear();
    ctrl(true);
    // Both keys are still queued when Ctrl goes up, so the state at delivery is the same for both.
    // Only the state at typing differs, and it must decide: the first opens the bar, the second
    // goes to the reader.
    InputRouter::key(key::ctrl('F'));
    ctrl(false);
    InputRouter::key(key::ctrl('F'));
    gui.runUntilIdle();
    EXPECT_EQ(journal(), (Log{"PoleWyszukiwania", "czytnik"}));
}

TEST_F(SkrotyTest, AnUnopenableSkrotyGoesOnToStageB) {
    // With the file gone the macro step cannot open its table. That must stay silent, and the key
    // still has to reach the quick-find bar.
    fs::remove(toOsPath(skroty));
    ctrl(true);
    EXPECT_TRUE(obsluz(6));
    EXPECT_EQ(journal(), Log{"PoleWyszukiwania"});
    EXPECT_EQ(messages, std::vector<std::string>{});
}

TEST_F(SkrotyTest, StageBNotesHelpTipOptionsRemoteHelpAndClientCard) {
    ctrl(true);
    // Ctrl+N: the main window's own notes, else the notes window; nothing before the root folder is known.
    EXPECT_TRUE(obsluz(14));
    // The first press found a main window without notes and opened the notes window. Now GOkno is
    // an object with a notatki method, and that is called instead.
    Publics::set("GOkno", Value(std::static_pointer_cast<Object>(app)));
    EXPECT_TRUE(obsluz(14));
    Publics::set("GOkno", objectValue(main));
    const Value root = Publics::get("KatalogKorzenia");
    Publics::release("KatalogKorzenia");
    // Without KatalogKorzenia neither kind of notes opens, and the key passes to the reader.
    EXPECT_FALSE(obsluz(14));
    Publics::set("KatalogKorzenia", root);
    EXPECT_EQ(journal(), (Log{"OknoEdycjiNotatek", "GOkno:notatki", "czytnik"}));

    journal().clear();
    shift(true);
    EXPECT_TRUE(obsluz(655375));
    EXPECT_TRUE(obsluz(655376));  // no PomocZdalna: consumed all the same
    {
        // The function exists only inside this block. The key is consumed with and without it, so
        // the single log entry is what shows the call.
        const ScopedFunction remote("PomocZdalna", [](Args&) {
            journal().push_back("PomocZdalna");
            return Value();
        });
        EXPECT_TRUE(obsluz(655376));
    }
    shift(false);
    EXPECT_FALSE(obsluz(655375));  // without Shift held
    EXPECT_EQ(journal(), (Log{"OknoEdycjiOpcji", "PomocZdalna", "czytnik"}));

    journal().clear();
    HostCalls::clear();
    // Here the result is false although the card was opened, so both presses of this key end in
    // the reader's log.
    EXPECT_FALSE(obsluz(23));  // the client card opens and the key goes on
    EXPECT_EQ(HostCalls::count("PoleKlienta", "otworzWizytowke"), 1u);
    set(ClassObject("SkrotyKlawiszowe"), "wlaczone", Value(false));
    // With shortcuts switched off the card is not opened again: the count stays at one.
    EXPECT_FALSE(obsluz(23));
    EXPECT_EQ(HostCalls::count("PoleKlienta", "otworzWizytowke"), 1u);
    EXPECT_EQ(journal(), (Log{"czytnik", "czytnik"}));
}

TEST_F(SkrotyTest, CtrlPAsksForTheTipOfATargetWithAHelpLink) {
    const Value button = send(ClassObject("ProstyPrzycisk"), "new", objectValue(window->area()), pair(200, 50),
                              pair(100, 25), Value("Zapisz"));
    set(button, "helpLink", send(ClassObject("Pomoc"), "New", Value("Zapisuje dokument")));
    auto help = std::make_shared<SystemPomocy>();
    Args none;
    help->init(none);
    help->atStart();
    ctrl(true);
    // Drains the queue, so that an event found below can only come from these key presses.
    gui.runUntilIdle();
    EXPECT_TRUE(obsluz(16, objectValue(start)));  // no help link: nothing posted, consumed
    EXPECT_FALSE(NextAppEvent());
    // Pressing without a target is consumed too. The first event found below belongs to the
    // button, so this press has posted nothing.
    EXPECT_TRUE(obsluz(16));
    EXPECT_TRUE(obsluz(16, button));
    // Looks at the waiting event without taking it from the queue. The loop still delivers it, and
    // poll then shows the tip.
    auto posted = NextAppEvent();
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->code, SkrotyKlawiszowe::kHelpRequest);
    EXPECT_EQ(objectValue(posted->target), button);
    gui.runUntilIdle();
    help->poll();
    EXPECT_TRUE(help->lTipIsShown);
    EXPECT_EQ(help->oLastTipXBP, button);
    help->destroyTip();
}

TEST_F(SkrotyTest, ShowHelpPostsTheTipWithItsText) {
    auto help = std::make_shared<SystemPomocy>();
    Args none;
    help->init(none);
    help->atStart();
    gui.runUntilIdle();
    // The catcher is given no help link, so the text shown can only be the one passed in this
    // call.
    ShowHelp(objectValue(catcher), "x");
    auto posted = NextAppEvent();
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->code, SkrotyKlawiszowe::kHelpRequest);
    EXPECT_EQ(posted->mp1, Value("x"));
    gui.runUntilIdle();
    help->poll();
    ASSERT_TRUE(help->lTipIsShown);
    EXPECT_EQ(help->oLastTipXBP, objectValue(catcher));
    std::vector<std::string> lines;
    // The tip draws its text itself, so the strings are picked out of its recorded drawing
    // operations.
    for (const DrawOp& op : windowOf(help->oTip)->drawn())
        if (op.kind == DrawKind::StringAt) lines.push_back(op.text);
    EXPECT_EQ(lines, std::vector<std::string>{"x"});
    help->destroyTip();
}

TEST_F(SkrotyTest, CtrlLInDiagnosticModeReportsTheOpenTables) {
    // Two tables are opened in a known order, KLIENT and then SKROTY, and the report is expected
    // to list them in that order.
    make("KLIENT");
    ASSERT_GT(OtworzZbior(Value("KLIENT"), Value(), Value(), Value()), 0);
    ASSERT_GT(OtworzZbior(Value("SKROTY"), Value(), Value(), Value()), 0);
    Diagnostyka::setWlaczona(true);
    ctrl(true);
    EXPECT_TRUE(obsluz(12));
    ASSERT_EQ(messages.size(), 1u);
    const std::string& report = messages[0];
    EXPECT_TRUE(report.starts_with("Pozostały otwarte następujące pliki:"_cp + "\r\n")) << report;
    EXPECT_EQ(report.find(" (Plik tymczasowy)"), std::string::npos);
    std::vector<std::string> lines;
    std::size_t from = 0;
    // Cuts the report at each CR LF and steps over both characters. The piece after the last break
    // is added below, so "a\r\nb" gives "a" and "b".
    for (std::size_t to; (to = report.find("\r\n", from)) != std::string::npos; from = to + 2)
        lines.push_back(report.substr(from, to - from));
    lines.push_back(report.substr(from));
    // The least there can be is the heading, one line for each of the two tables and the closing
    // trace. It also guards the indexes used below.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_NE(lines[1].find("KLIENT"), std::string::npos);
    EXPECT_NE(lines[2].find("SKROTY"), std::string::npos);
    EXPECT_EQ(lines.back(), send(ClassObject("OtwartePliki"), "trace").toText());
    EXPECT_NE(lines.back().find("KLIENT"), std::string::npos);
}

// Ctrl+Shift+O through the real options window and side menu, in place of the
// journal double: the key opens the window with no page, and pressed again it
// finds that window open and makes no second one.
TEST_F(SkrotyTest, CtrlShiftOOpensTheRealOptionsWindowOnce) {
    const ScopedClass realWindow{OknoEdycjiOpcji::staticClass()};
    const ScopedClass realMenu{Menu::staticClass()};
    // Counts the visible desktop windows by their title, so a second options window would be
    // noticed even if oInstance still gave the first.
    const auto optionWindows = [] {
        int n = 0;
        for (const auto& w : Desktop::instance()->children()) {
            auto window = std::dynamic_pointer_cast<XbpWindow>(w);
            if (window && window->isVisible() && get(objectValue(window), "title").toText() == "Opcje") ++n;
        }
        return n;
    };
    ctrl(true);
    shift(true);
    EXPECT_TRUE(obsluz(655375));
    const Value first = OknoEdycjiOpcji::oInstance();
    ASSERT_TRUE(first.isObject());
    EXPECT_TRUE(get(first, "oContainer").isNil()) << "no page is shown";
    EXPECT_EQ(optionWindows(), 1);
    EXPECT_TRUE(obsluz(655375));
    // Compares the objects themselves: the second press must leave the same window in place, not
    // an equal new one.
    EXPECT_EQ(OknoEdycjiOpcji::oInstance().asObject(), first.asObject());
    EXPECT_EQ(optionWindows(), 1) << "the open window is the one the key means";
    EXPECT_EQ(journal(), Log{}) << "the double is not reached";
    shift(false);
    ctrl(false);
    // Cancelling with nothing changed reports true, and afterwards both the stored instance and
    // the visible window have to be gone.
    EXPECT_TRUE(send(first, "anuluj").toLogical(false)) << "nothing changed: closes at once";
    EXPECT_TRUE(OknoEdycjiOpcji::oInstance().isNil());
    EXPECT_EQ(optionWindows(), 0);
}

}  // namespace
}  // namespace kad
