// The modal window: its owner, layout group and remembered placement, the
// close action from a visible "Anuluj" button, the help button and small
// buttons, the first focus, size limits, destroy handing the application
// window on, the rejected field, and creation by macro text.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "controls/PrzyciskZIkona.h"
#include "controls/RamkaPrzyciskow.h"
#include "core/UstawieniaOkna.h"
#include "outside/sibling/Messages.h"
#include "platform/gui/Desktop.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Keys.h"
#include "platform/gui/XbpPushButton.h"
#include "platform/gui/XbpSLE.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/text/Literal.h"
#include "platform/text/WinPath.h"
#include "scaling/ScalableControls.h"
#include "tests/support/LaterClasses.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestFiles.h"
#include "tests/windows/WindowsFixture.h"
#include "windows/OknoModalne.h"

namespace kad {

// A host's dialog derived from the modal window: it gets a layout group.
class OknoUstawien : public OknoModalne {
    KAD_CLASS(OknoUstawien)
};
KAD_REGISTER(OknoUstawien, "OknoUstawien") { c.parents<OknoModalne>(); }

// A sizable host dialog that keeps the order of the geometry calls it gets.
class OknoZapamietane : public OknoModalne {
    KAD_CLASS(OknoZapamietane)
public:
    // Names of the calls in the order they arrive; the test of the stored maximised dialog
    // compares the whole list.
    std::vector<std::string> calls;
};
KAD_REGISTER(OknoZapamietane, "OknoZapamietane") {
    using W = OknoZapamietane;
    c.parents<OknoModalne>()
        .method("setPosAndSize",
                [](W& w, Args& a) {
                    w.calls.push_back("setPosAndSize");
                    // Calls the base method by its qualified name; a send of the same name would
                    // come back to this method without end.
                    return w.XbpDialogScalable::setPosAndSize(arg(a, 0), arg(a, 1), arg(a, 2));
                })
        .method("setFrameState", [](W& w, Args& a) {
            w.calls.push_back("setFrameState");
            return w.OknoBazowe::setFrameState(arg(a, 0));
        });
}

namespace {

// Stand-ins of later classes the modal window tells apart by name; each test
// stands them in for their names (ScopedClass) while it runs.
// A grid (a static to the GUI) with a member `editable`.
class Siatka : public XbpStatic {
public:
    // Registered under the name XbpBrowse, so a check by class name takes it for a grid, although
    // the GUI sees a static that would not normally take the focus.
    static const ClassInfo& info() {
        return later::standIn<Siatka, XbpStatic>("XbpBrowse", [](ClassBuilder<Siatka>& c) {
            c.member("editable", &Siatka::editable);
        });
    }
    static ClassInfo& staticClass() { return const_cast<ClassInfo&>(info()); }
    // Hands the runtime the double's class together with the object; without it the object would
    // be seen as the plain static it derives from.
    SelfView kadView() override { return {&info(), static_cast<void*>(this)}; }
    bool editable = true;
};

// The composite date field: a static to the GUI.
class Data : public XbpStatic {
public:
    // Has no member editable, unlike the grid: an enabled date field qualifies for the focus by
    // its class name.
    static const ClassInfo& info() {
        return later::standIn<Data, XbpStatic>("PoleDaty");
    }
    static ClassInfo& staticClass() { return const_cast<ClassInfo&>(info()); }
    SelfView kadView() override { return {&info(), static_cast<void*>(this)}; }
};

// A text field with a member `editable`, as read-only fields carry it.
class PoleOdczytu : public XbpSLE {
public:
    // Takes over no existing name, so it needs no ScopedClass. The class is built on first use and
    // kept until the process ends.
    static const ClassInfo& info() {
        static const ClassInfo* ci = [] {
            auto* c = new ClassInfo("PoleOdczytu", nullptr);
            ClassBuilder<PoleOdczytu>(*c).parents<XbpSLE>().member("editable", &PoleOdczytu::editable);
            return c;
        }();
        return *ci;
    }
    static ClassInfo& staticClass() { return const_cast<ClassInfo&>(info()); }
    SelfView kadView() override { return {&info(), static_cast<void*>(this)}; }
    // Read-only from the start, so the field is passed over for the first focus even when it is a
    // tab stop.
    bool editable = false;
};

class OknoModalneTest : public WindowsFixture {
protected:
    ScopedClass browse_{Siatka::info()};
    ScopedClass dateField_{Data::info()};

    using Window = std::shared_ptr<OknoModalne>;
    // Sends new and create but not show. The callback runs between the two, the place for settings
    // that create acts on, such as lPokazPomoc, which decides whether there is a help button, and
    // maxButton, which makes the dialog sizable.
    static Window modal(const Value& size = pair(400, 300), const std::function<void(OknoModalne&)>& before = {},
                        const char* cls = "OknoModalne") {
        const Value w = send(ClassObject(cls), "new", size, Value("Hasło"_cp));
        auto window = std::dynamic_pointer_cast<OknoModalne>(w.asObject());
        if (before) before(*window);
        send(w, "create");
        return window;
    }
    // Created without the help button, furnished, then shown.
    static Window shown(const std::function<void(OknoModalne&)>& furnish = {}) {
        auto w = modal(pair(400, 300), [](OknoModalne& m) { m.lPokazPomoc = false; });
        if (furnish) furnish(*w);
        send(Value(w), "show");
        return w;
    }
    template <class T>
    std::shared_ptr<T> in(const Window& w, Point at = {10, 100}, const std::function<void(T&)>& setup = {}) {
        return part<T>(w, at, {80, 20}, setup);
    }
    // A block counting its runs.
    Value counter(int& n) { return block([&n](Args&) { ++n; }); }
    std::shared_ptr<RamkaPrzyciskow> bar(const Window& w) {
        return made<RamkaPrzyciskow>("RamkaPrzyciskow", w->drawingArea());
    }
    static Value caption(const char* text) { return Value(text); }
    // The keys are collected in keys_, which the block shares, so they remain readable after this
    // returns. The vector returned is empty; the tests read keys_. A second call starts a new
    // list.
    std::vector<int64_t> keysOf(const Window& w) {
        auto keys = std::make_shared<std::vector<int64_t>>();
        w->keyboardSlot = block([keys](Args& a) { keys->push_back(static_cast<int64_t>(arg(a, 0).toNumber())); });
        keys_ = keys;
        return {};
    }
    std::shared_ptr<std::vector<int64_t>> keys_;
};

TEST_F(OknoModalneTest, TheOwnerFollowsTheApplicationWindowAndTheMainWindow) {
    // Created hidden, so at first the main window cannot serve as an owner even though it is the
    // application window.
    auto main = dialogOf<XbpDialogScalable>(pair(0, 0), pair(800, 600), false);
    Publics::set("GOkno", Value(main));
    FocusManager::setAppWindow(Value(main));
    // Each call of modal() makes another window. No owner may show up either as null or as the
    // parent itself.
    EXPECT_TRUE(modal()->ownerPart() == nullptr || modal()->ownerPart() == modal()->parentPart())
        << "none while the main window is hidden";
    auto other = dialogOf<XbpDialogScalable>();
    FocusManager::setAppWindow(Value(other));
    EXPECT_EQ(modal()->ownerPart(), other) << "the application window of that moment";

    main->show();
    FocusManager::setAppWindow(Value(main));
    auto fromMain = modal();
    EXPECT_EQ(fromMain->ownerPart(), main);
    // With the main window as owner the icon is -1; the dialog created without one in the next
    // test gets 1.
    EXPECT_EQ(fromMain->icon, Value(-1));
    auto normal = std::make_shared<XbpDialogScalable>();
    // A normal window sits in the main window's drawing area, so a dialog opened from it is owned
    // by the main window and not by that inner window.
    Args a{main->drawingArea(), Value(main), pair(10, 10), pair(300, 200)};
    normal->init(a);
    normal->create();
    FocusManager::setAppWindow(Value(normal));
    EXPECT_EQ(modal()->ownerPart(), main) << "from a normal window inside the main window";

    auto parentDialog = shown();
    // Showing a modal window makes it the application window, and the next one created takes it as
    // owner.
    EXPECT_TRUE(same(FocusManager::appWindow(), parentDialog));
    auto child = modal();
    EXPECT_EQ(child->ownerPart(), parentDialog);
    // The owner changes but the parent does not: a nested dialog is still a child of the desktop.
    EXPECT_EQ(child->parentPart().get(), Desktop::instance().get());
}

TEST_F(OknoModalneTest, InitSettingsCentreTheInvisibleDialog) {
    auto w = modal(pair(400, 300), [](OknoModalne& m) { m.lPokazPomoc = false; });
    EXPECT_FALSE(w->isVisible());
    // 2 is the state of a modal window in use; after destroy it is 1.
    EXPECT_EQ(w->getModalState(), 2);
    EXPECT_EQ(w->title, "Hasło"_cp);
    EXPECT_EQ(w->icon, Value(1));
    EXPECT_FALSE(w->minButton || w->maxButton);
    EXPECT_TRUE(w->clipChildren && w->taskList);
    EXPECT_EQ(w->border, 9);
    // Centred by the size asked for, before the frame is added: x is (1920 - 400) / 2 = 760 and y
    // is (1080 - 300) / 2 = 390. The window itself ends up 416 by 339.
    EXPECT_EQ(pairOf(w->currentPos()), Pair((1920 - 400) / 2, (1080 - 300) / 2));
    EXPECT_EQ(pairOf(w->drawingAreaCurrentSize()), Pair(400, 300)) << "widened by its frame";
    // A plain OknoModalne has no layout group, so nothing of it is stored; a subclass uses its
    // class name as the group.
    EXPECT_TRUE(w->cUstawienia.isNil());
    EXPECT_EQ(modal(pair(300, 200), {}, "OknoUstawien")->cUstawienia, Value("OknoUstawien"));
}

TEST_F(OknoModalneTest, PlacementIsRememberedOnlyForSubclassesAndOnlyWithTheOption) {
    // The layout file lives below a drive of the test's own.
    test::TempFolder drive("kad_okna");
    // The program's C: paths now lead into the temporary folder, so the real drive is left alone.
    RootMap::process().map("C:", drive.path());
    Publics::set("KatalogKadmoria", Value("C:\\Kadmor\\"));
    const auto file = drive / "Kadmor" / "Ustawienia" / "Okna.ini";
    // Starts the settings anew, now that the folder they belong to is known.
    send(ClassObject("UstawieniaOkna"), "initClass");
    // Reads the settings held in memory, not the file; a group without an entry gives empty text.
    auto stored = [](const char* group) {
        return send(UstawieniaOkna::oINI(), "get", Value(group), Value("Pozycja okna")).toText();
    };
    auto sub = shown();  // a plain OknoModalne never saves
    // On before destroy, so that the plain class is the one reason left for storing nothing.
    option("zapamietujPolozenieOkienModalnych", true);
    send(Value(sub), "destroy");
    EXPECT_EQ(stored("OknoModalne"), "");

    option("zapamietujPolozenieOkienModalnych", false);
    auto quiet = modal(pair(300, 200), [](OknoModalne& m) { m.lPokazPomoc = false; }, "OknoUstawien");
    send(Value(quiet), "show");
    // Moves the dialog off its centred place, so there is a new position that the switched-off
    // option has to ignore.
    quiet->setPos(Point{7, 8});
    send(Value(quiet), "destroy");
    EXPECT_EQ(stored("OknoUstawien"), "");

    option("zapamietujPolozenieOkienModalnych", true);
    auto first = modal(pair(300, 200), [](OknoModalne& m) { m.lPokazPomoc = false; }, "OknoUstawien");
    send(Value(first), "show");
    first->setPos(Point{123, 45});
    send(Value(first), "destroy");
    // destroy puts the position into the settings in memory as "x,y".
    EXPECT_EQ(stored("OknoUstawien"), "123,45");
    EXPECT_FALSE(std::filesystem::exists(file)) << "only zakoncz writes the file";
    send(ClassObject("UstawieniaOkna"), "zakoncz");
    const std::string written = testfiles::readOs(file);
    EXPECT_NE(written.find("[OknoUstawien]\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("Pozycja okna=123,45\r\n"), std::string::npos) << written;
    EXPECT_EQ(written.find("[OknoModalne]"), std::string::npos) << "a plain modal window stores nothing";

    // A later run reads the file back.
    send(ClassObject("UstawieniaOkna"), "initClass");
    // Centred, this dialog would stand at (1920 - 300) / 2 = 810 and (1080 - 200) / 2 = 440, so
    // 123,45 can come from nowhere but the file.
    auto again = modal(pair(300, 200), [](OknoModalne& m) { m.lPokazPomoc = false; }, "OknoUstawien");
    send(Value(again), "show");
    EXPECT_EQ(pairOf(again->currentPos()), Pair(123, 45));
    send(Value(again), "destroy");
    // Destroyed with the option on and the drive still mapped, the dialog is done with its
    // settings; now option, folder and drive go back, and initClass comes last so that the class
    // starts over without them.
    option("zapamietujPolozenieOkienModalnych", false);
    Publics::release("KatalogKadmoria");
    RootMap::process().unmap("C:");
    send(ClassObject("UstawieniaOkna"), "initClass");
}

TEST_F(OknoModalneTest, AStoredMaximisedDialogTakesItsSizeFirstThenMaximises) {
    send(ClassObject("UstawieniaOkna"), "initClass");
    const Value ini = UstawieniaOkna::oINI();
    // Written straight into the settings in memory, under the class name as group, as if an
    // earlier run had left the dialog maximised.
    send(ini, "upDate", Value("OknoZapamietane"), Value("Wielkość okna"_cp), Value("500,400"));
    send(ini, "upDate", Value("OknoZapamietane"), Value("Zmaksymalizowane"), Value("tak"));
    option("zapamietujPolozenieOkienModalnych", true);
    auto w = std::dynamic_pointer_cast<OknoZapamietane>(
        modal(pair(300, 200), [](OknoModalne& m) { m.maxButton = true; }, "OknoZapamietane"));
    send(Value(w), "show");
    // The size has to come first: it becomes the normal size that state 3 returns to. After
    // maximising, it would be applied to the maximised window.
    EXPECT_EQ(w->calls, (std::vector<std::string>{"setPosAndSize", "setFrameState"}));
    EXPECT_EQ(w->XbpDialog::getFrameState(), 2);
    EXPECT_TRUE(w->isVisible());
    send(Value(w), "setFrameState", Value(3));
    EXPECT_EQ(pairOf(w->currentSize()), Pair(500, 400)) << "restored to the stored size, not the maximised one";
}

TEST_F(OknoModalneTest, TheVisibleAnulujButtonClosesOnTheCloseBoxEscAndF10) {
    int ok = 0, cancel = 0;
    auto w = shown([&](OknoModalne& m) {
        // m.self() gives back the shared pointer that the helpers ask for.
        auto b = bar(std::dynamic_pointer_cast<OknoModalne>(m.self()));
        b->dodaj(caption("OK"), Value(9), Value(), counter(ok));
        // The blanks around the caption check that it is trimmed before it is compared with
        // "Anuluj".
        b->dodaj(caption(" Anuluj "), Value(24), Value(), counter(cancel));
        b->rozmiesc();
    });
    gui.closeWindow(w);
    gui.press(key::Esc);
    gui.press(key::F10);
    // One run each for the close box, Esc and F10. The counter does not close the window, so it is
    // there for all three.
    EXPECT_EQ(cancel, 3);
    EXPECT_EQ(ok, 0);
}

TEST_F(OknoModalneTest, AHiddenAnulujIsNotTakenAndTheLastMatchWins) {
    int first = 0, second = 0, own = 0;
    auto hidden = shown([&](OknoModalne& m) {
        auto b = bar(std::dynamic_pointer_cast<OknoModalne>(m.self()));
        // dodaj answers the new button, which is hidden before the window is shown and looks for
        // its "Anuluj".
        send(b->dodaj(caption("Anuluj"), Value(24), Value(), counter(first)), "hide");
    });
    // Compares the blocks themselves: closeSlot still holds the window's default close action, not
    // the button's.
    EXPECT_TRUE(hidden->closeSlot.asBlock() == hidden->bClose.asBlock());

    auto two = shown([&](OknoModalne& m) {
        auto self = std::dynamic_pointer_cast<OknoModalne>(m.self());
        // show overwrites this block with the action of the button it finds.
        m.closeSlot = counter(own);  // set before show: replaced
        made<PrzyciskZIkona>("PrzyciskZIkona", m.drawingArea(), pair(10, 10), pair(100, 25), caption("Anuluj"), Value(24))
            ->activateSlot = counter(first);
        made<PrzyciskZIkona>("PrzyciskZIkona", m.drawingArea(), pair(120, 10), pair(100, 25), caption("Anuluj"), Value(24))
            ->activateSlot = counter(second);
    });
    gui.closeWindow(two);
    EXPECT_EQ(second, 1);
    // The sum is zero only if neither the first button nor the replaced block ran.
    EXPECT_EQ(first + own, 0);

    // The button is looked up on show, so a block assigned afterwards is kept.
    two->closeSlot = counter(own);  // set after show: stays
    gui.closeWindow(two);
    EXPECT_EQ(own, 1);
}

TEST_F(OknoModalneTest, WithoutAnulujTheCloseBoxPostsEscWhichOnlyReachesTheKeyHandling) {
    auto w = shown();
    keysOf(w);
    gui.closeWindow(w);
    // 27 is the code of Esc: the default close action turns the close box into that key. With no
    // "Anuluj" to run, the key ends in the keyboard slot and the window stays open.
    EXPECT_EQ(*keys_, std::vector<int64_t>{27});
    gui.press(key::Esc);
    EXPECT_EQ(*keys_, (std::vector<int64_t>{27, 27}));
    EXPECT_TRUE(w->isVisible());
}

TEST_F(OknoModalneTest, TheHelpButtonAndTheSmallButtonsStandInARowFromTheLowerRight) {
    auto w = modal();
    ASSERT_TRUE(w->oPomoc.isObject());
    // The button is 25 wide and stands 10 from the right edge of the 400 wide drawing area: 400 -
    // 25 - 10 = 365. y counts from the bottom, so 10 is the lower edge.
    EXPECT_EQ(pairOf(send(w->oPomoc, "currentPos")), Pair(365, 10));
    EXPECT_EQ(pairOf(send(w->oPomoc, "currentSize")), Pair(25, 25));
    EXPECT_FALSE(get(w->oPomoc, "tabStop").toLogical(true));
    EXPECT_EQ(send(get(w->oPomoc, "helpLink"), "getID").toText(),
              "Naciśnij jeśli chcesz uzyskać pomoc dotyczącą obecnego okna"_cp);
    keysOf(w);
    send(Value(w), "show");
    // Handing the event to the button directly spares the test a click; the button answers by
    // posting F1, which arrives once the queue has run.
    send(w->oPomoc, "handleEvent", Value(1048609), Value(), Value());
    gui.runUntilIdle();
    EXPECT_EQ(*keys_, std::vector<int64_t>{key::F1});

    // Makes a button of 25 by 25 and hands it to the window's row; its place is set when the row
    // is organised.
    auto small = [&](const Window& in) {
        const Value b = send(ClassObject("ProstyPrzycisk"), "new", in->drawingArea(), Value(), pair(25, 25), Value(kOk));
        send(Value(in), "dodajMalyPrzycisk", b);
        return b;
    };
    const Value next = small(w);
    w->organizujMalePrzyciski();
    // The help button keeps the corner and the next one joins it without a gap: 365 - 25 = 340.
    EXPECT_EQ(pairOf(send(next, "currentPos")), Pair(340, 10));

    auto bare = modal(pair(400, 300), [](OknoModalne& m) { m.lPokazPomoc = false; });
    EXPECT_TRUE(bare->oPomoc.isNil());
    // The three are initialised from left to right, so they enter the row in that order and the
    // first takes the corner at 365.
    const Value a = small(bare), b = small(bare), c = small(bare);
    send(Value(bare), "organizujMalePrzyciski");
    EXPECT_EQ(pairOf(send(a, "currentPos")), Pair(365, 10));
    EXPECT_EQ(pairOf(send(b, "currentPos")), Pair(340, 10));
    EXPECT_EQ(pairOf(send(c, "currentPos")), Pair(315, 10));

    int resized = 0;
    bare->drawingAreaResizeBlock = counter(resized);
    // The frame takes 16 across, so the drawing area becomes 500 wide and the first button moves
    // to 500 - 25 - 10 = 465. The height stays at 300.
    bare->setSize(pair(516, 339));
    EXPECT_EQ(pairOf(send(a, "currentPos")), Pair(465, 10)) << "laid out again on each resize";
    // The window's own layout on resizing must not push out the block a host has set.
    EXPECT_EQ(resized, 1);
}

TEST_F(OknoModalneTest, TheFirstFocusGoesToTheFirstControlThatCanTakeIt) {
    using Build = std::function<std::shared_ptr<XbpWindow>(const Window&)>;
    auto label = [](const Window& w) -> std::shared_ptr<XbpWindow> {
        return made<XbpStaticScalable>("Napis", w->drawingArea(), pair(10, 200), Value("Nazwa"));
    };
    auto disabled = [this](const Window& w) -> std::shared_ptr<XbpWindow> {
        auto f = in<XbpSLE>(w, {10, 170}, [](XbpSLE& s) { s.tabStop = true; });
        // A tab stop that is disabled: being a tab stop alone is not enough for the first focus.
        f->disable();
        return f;
    };
    auto readOnly = [this](const Window& w) -> std::shared_ptr<XbpWindow> {
        return in<PoleOdczytu>(w, {10, 140}, [](PoleOdczytu& f) { f.tabStop = true; });
    };
    auto entry = [this](const Window& w) -> std::shared_ptr<XbpWindow> {
        return in<XbpSLE>(w, {10, 110}, [](XbpSLE& f) { f.tabStop = true; });
    };
    // Not marked as a tab stop, so it is taken for its class.
    auto date = [this](const Window& w) -> std::shared_ptr<XbpWindow> { return in<Data>(w); };
    // A static like the label, but its class name and editable mark it as something to type in.
    auto grid = [this](const Window& w) -> std::shared_ptr<XbpWindow> { return in<Siatka>(w); };
    auto fixedGrid = [this](const Window& w) -> std::shared_ptr<XbpWindow> {
        return in<Siatka>(w, {10, 80}, [](Siatka& s) { s.editable = false; });
    };
    auto emptyBar = [this](const Window& w) -> std::shared_ptr<XbpWindow> { return bar(w); };
    auto fullBar = [this](const Window& w) -> std::shared_ptr<XbpWindow> {
        auto b = bar(w);
        b->dodaj(Value("OK"), Value(9));
        b->dodaj(Value("Anuluj"), Value(24));
        b->rozmiesc();
        // Arrays of the runtime count from 1, so this is the first button, "OK". The bar itself
        // never gets the focus.
        return windowOf(b->Przycisk.asArray()->get(1));
    };
    struct Case {
        const char* name;
        std::vector<Build> children;
        // Counts from 0 in the order of children. In the first case label, disabled and read-only
        // fields are passed and index 3, the entry, is expected.
        int focused;  // index of the child expected to get the focus
    };
    const std::vector<Case> cases{
        {"label, disabled, read-only, entry", {label, disabled, readOnly, entry}, 3},
        {"an enabled date field first", {date, label, entry}, 0},
        {"a grid that edits, though a static", {label, grid, entry}, 1},
        {"a grid that does not edit is passed", {fixedGrid, entry}, 1},
        {"an empty bar is passed over", {emptyBar, entry}, 1},
        {"a bar gives its first button", {fullBar, entry}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled by the callback while the window is built, so it has to exist before shown() is
        // called.
        std::vector<std::shared_ptr<XbpWindow>> children;
        auto w = shown([&](OknoModalne& m) {
            auto self = std::dynamic_pointer_cast<OknoModalne>(m.self());
            for (const Build& b : c.children) children.push_back(b(self));
        });
        gui.runUntilIdle();
        EXPECT_EQ(gui.focused(), children[static_cast<std::size_t>(c.focused)]);
        // Cleared by the first display, so showing the window again does not repeat the choice.
        EXPECT_FALSE(w->lFirstDisplay);
        // A dialog left open would still be the application window when the next case begins.
        send(Value(w), "destroy");
    }
}

// Shown through showModal, the window's first control has the focus once the
// modal loop runs, never the drawing area that show hands it to: also when the
// window was shown before and its first display chose a control that is no
// tab stop, or when a control was focused while the window was built.
TEST_F(OknoModalneTest, ShowModalLeavesTheFocusOnTheFirstControlNeverOnTheDrawingArea) {
    using Build = std::function<std::shared_ptr<XbpWindow>(const Window&)>;
    auto entry = [this](const Window& w, Point at) {
        return std::static_pointer_cast<XbpWindow>(in<XbpSLE>(w, at, [](XbpSLE& s) { s.tabStop = true; }));
    };
    struct Case {
        const char* name;
        // Adds the controls to a window that is created but not yet visible, and picks out the one
        // to watch.
        Build build;  // answers the control expected to have the focus
        bool shownBefore;
    };
    const std::vector<Case> cases{
        {"a label and two fields",
         [&](const Window& w) {
             made<XbpStaticScalable>("Napis", w->drawingArea(), pair(10, 200), Value("Nazwa"));
             auto first = entry(w, {10, 170});
             entry(w, {10, 140});
             return first;
         },
         false},
        {"a field focused while the window was built",
         [&](const Window& w) {
             auto first = entry(w, {10, 170});
             // Sets the focus before the window was ever shown; showing it must not lose that
             // choice to the drawing area.
             FocusManager::setFocus(first);
             return first;
         },
         false},
        {"a grid, the window shown before",
         [this](const Window& w) { return std::static_pointer_cast<XbpWindow>(in<Siatka>(w)); }, true},
        {"a date field before a field, the window shown before",
         [&](const Window& w) {
             auto date = std::static_pointer_cast<XbpWindow>(in<Data>(w));
             entry(w, {10, 60});
             return date;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = modal(pair(400, 300), [](OknoModalne& m) { m.lPokazPomoc = false; });
        auto first = c.build(w);
        // This uses up the first display, so showModal has to find the focus without it.
        if (c.shownBefore) {
            send(Value(w), "show");
            gui.runUntilIdle();
        }
        std::shared_ptr<XbpWindow> focused;
        // showModal does not return while the window lives, so both steps are queued beforehand.
        // The order matters: the focus is read first, and the destroy after it ends the modal
        // loop.
        gui.onIdle([&] { focused = FocusManager::focusedWindow(); });
        gui.onIdle([&] { send(Value(w), "destroy"); });
        w->showModal();
        EXPECT_EQ(focused, first);
    }
}

TEST_F(OknoModalneTest, SizeLimitsAreTheCreationSizeAndNeverStopTheWidening) {
    auto fixed = modal(pair(400, 300));
    EXPECT_EQ(pairOf(fixed->minSize), Pair(400, 300));
    EXPECT_EQ(pairOf(fixed->maxSize), Pair(400, 300));
    // Larger than maxSize by the frame: the limits are the size from before the widening and do
    // not hold it back.
    EXPECT_EQ(pairOf(fixed->currentSize()), Pair(416, 339));

    auto sizable = modal(pair(400, 300), [](OknoModalne& m) { m.maxButton = true; });
    // A sizable dialog gets the narrower border of 5, a fixed one 9.
    EXPECT_EQ(sizable->border, 5);
    EXPECT_EQ(sizable->icon, Value(1));
    // Empty means no upper limit, and showing the dialog must not set one.
    EXPECT_TRUE(sizable->maxSize.isEmpty());
    send(Value(sizable), "show");
    EXPECT_TRUE(sizable->maxSize.isEmpty());

    screen(144);
    auto scaled = modal(pair(400, 300));
    // At 144 dots per inch the scale is 144 / 96 = 1.5, so 400 by 300 becomes 600 by 450.
    EXPECT_EQ(pairOf(scaled->minSize), Pair(600, 450)) << "device pixels";
}

TEST_F(OknoModalneTest, DestroyRunsItsBlockFirstAndHandsTheFocusBack) {
    auto first = shown();
    auto field = in<XbpSLE>(first, {10, 100}, [](XbpSLE& f) { f.tabStop = true; });
    // Gives the first dialog a focused control, to which the focus has to return when the second
    // one goes.
    gui.click(field);
    auto second = shown();
    gui.runUntilIdle();
    EXPECT_TRUE(same(FocusManager::appWindow(), second));
    // Starts at a value that is no status, so a block that never ran would show.
    int stillThere = -1;
    second->destroyBlock = block([&](Args&) { stillThere = second->status(); });
    send(Value(second), "destroy");
    gui.runUntilIdle();
    // The block runs while the window still exists, with status 1, so it can still use its
    // controls.
    EXPECT_EQ(stillThere, 1);
    EXPECT_EQ(second->status(), 0);
    EXPECT_EQ(second->getModalState(), 1);
    EXPECT_TRUE(same(FocusManager::appWindow(), first));
    EXPECT_EQ(gui.focused(), field);

    int ran = 0;
    // Made with new but never created, so there is no window to take down and no application
    // window to hand on.
    const Value never = send(ClassObject("OknoModalne"), "new", pair(300, 200));
    set(never, "destroy", counter(ran));
    send(never, "destroy");
    // The block runs even so, while the first dialog remains the application window.
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(same(FocusManager::appWindow(), first));
}

TEST_F(OknoModalneTest, ARejectedFieldShowsTheMessageAndMovesTheFocusOnlyToAnObject) {
    auto w = shown();
    auto a = in<XbpSLE>(w, {10, 100}, [](XbpSLE& f) { f.tabStop = true; });
    auto b = in<XbpSLE>(w, {10, 140}, [](XbpSLE& f) { f.tabStop = true; });
    gui.click(a);
    setMessageHandler(dialogMessageHandler);
    // The answer is laid out beforehand, because the box holds up the call until it gets one.
    gui.answerMessageBox(0);
    // The second argument is text and not a control, so the message appears and the focus stays
    // where it was.
    send(Value(w), "nieprawidlowePole", Value("Błędny NIP"_cp), Value("nie pole"));
    EXPECT_EQ(gui.focused(), a);
    gui.answerMessageBox(0);
    // The field passed here is not the focused one, so the focus has to move.
    send(Value(w), "nieprawidlowePole", Value("Błędny NIP"_cp), Value(b));
    EXPECT_EQ(gui.focused(), b);
    setMessageHandler(nullptr);
    const auto shownBoxes = gui.script().messageBoxes();
    // Stops the test before the boxes are read by index if there are fewer than expected.
    ASSERT_EQ(shownBoxes.size(), 2u);
    EXPECT_EQ(shownBoxes[0].text, "Błędny NIP"_cp);
}

// On the desktop the message is a window of its own: it takes the display
// focus while the OK button that was pressed has the input focus, and the
// window, given the display focus back, puts back what it had then. The
// faulty field is what it puts back, so the next letters typed land there.
TEST_F(OknoModalneTest, AfterTheMessageBoxOfARejectedFieldTheFocusIsInTheFieldNotOnThePressedButton) {
    auto w = shown();
    auto name = in<XbpSLE>(w, {10, 140}, [](XbpSLE& f) { f.tabStop = true; });
    auto ok = in<XbpPushButton>(w, {10, 40}, [](XbpPushButton& b) { b.caption = Value("OK"); });
    // The call runs inside the button's own action, while the pressed button still has the input
    // focus.
    ok->activateSlot = block([&](Args&) { send(Value(w), "nieprawidlowePole", Value("Błędny NIP"_cp), Value(name)); });
    setMessageHandler([&](const MessageRecord&) {
        // The box as the desktop shows it: a window that takes the focus until it is answered.
        auto box = dialog({250, 100});
        auto answer = part<XbpPushButton>(box, {10, 10}, {80, 24});
        // The focus goes to another dialog, so the window loses the display focus and remembers
        // its "OK" button.
        FocusManager::setFocus(answer);
        gui.runUntilIdle();
        // Without the box the display focus returns to the window, which would now put the focus
        // back on "OK"; the rejected field has to win over that.
        box->destroy();
        return Value();
    });
    gui.click(ok);
    gui.runUntilIdle();
    // The handler refers to variables of this test, so it is taken off before they go out of
    // scope.
    setMessageHandler(nullptr);
    EXPECT_EQ(gui.focused(), name);
    // Types into whatever has the focus, so the digit appears in the field only if the focus is
    // really there.
    gui.type("7");
    EXPECT_EQ(name->getData(), Value("7"));
}

// The message answered at once and OK clicked again on the same spot: to the
// desktop that second click makes a double click with the first, and OK
// must run again all the same.
TEST_F(OknoModalneTest, OkClickedRightAfterTheMessageOfARejectedFieldRunsAgain) {
    auto w = shown();
    auto name = in<XbpSLE>(w, {10, 140}, [](XbpSLE& f) { f.tabStop = true; });
    auto ok = in<XbpPushButton>(w, {10, 40}, [](XbpPushButton& b) { b.caption = Value("OK"); });
    int runs = 0;
    ok->activateSlot = block([&](Args&) {
        // Counted first, so the run is recorded whatever the message does to the focus.
        ++runs;
        send(Value(w), "nieprawidlowePole", Value("Błędny NIP"_cp), Value(name));
    });
    setMessageHandler([&](const MessageRecord&) {
        auto box = dialog({250, 100});
        auto answer = part<XbpPushButton>(box, {10, 10}, {80, 24});
        FocusManager::setFocus(answer);
        // Lets the loss of the display focus be handled before the box is destroyed, as it would
        // be while a user reads the message.
        gui.runUntilIdle();
        box->destroy();
        return Value();
    });
    gui.click(ok);
    gui.runUntilIdle();
    EXPECT_EQ(gui.focused(), name);
    // The focus has moved to the field in between, yet the second click on "OK" has to count as a
    // full press and not be swallowed as half of a double click.
    gui.click(ok);
    gui.runUntilIdle();
    setMessageHandler(nullptr);
    // One run for each click, and after the second message the field has the focus again.
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(gui.focused(), name);
}

TEST_F(OknoModalneTest, TheHostMakesItByMacroTextAndCentringKeepsTheSize) {
    // Macro text writes an array in braces and finds the class by its registered name, with the
    // same arguments that modal() passes.
    const Value w = evaluate("OknoModalne():new({300, 200}, 'Z makra')");
    ASSERT_TRUE(w.isObject());
    // The runtime must know the line of parents by name, not just the C++ base class.
    EXPECT_TRUE(isDerivedFrom(w, Value("OknoBazowe")));
    EXPECT_EQ(get(w, "title").toText(), "Z makra");
    set(w, "lPokazPomoc", Value(false));
    send(w, "create");
    // Moves the window away from the centre, so that centruj has something to correct.
    send(w, "setPos", pair(5, 5));
    send(w, "centruj");
    const Pair size = pairOf(send(w, "currentSize"));
    // Here the window is centred by its full size. At 316 by 239 that gives x (1920 - 316) / 2 =
    // 802 and y (1080 - 239) / 2 = 420.5, which is rounded down to 420.
    EXPECT_EQ(pairOf(send(w, "currentPos")), Pair(std::floor((1920 - size.first) / 2), std::floor((1080 - size.second) / 2)));
    send(w, "destroy");
}

}  // namespace
}  // namespace kad
