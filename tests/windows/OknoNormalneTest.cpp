// The normal window inside the main window: maximised in the accounting-office
// edition, widened otherwise, the window menu's first items while windows are
// open, a click making it the application window, the close box, and a
// destroy that fails or comes twice.
#include <gtest/gtest.h>

#include "platform/gui/FocusManager.h"
#include "platform/gui/XbpSLE.h"
#include "platform/gui/XbpStatic.h"
#include "platform/runtime/ClassBuilder.h"
#include "tests/windows/MainWindowFixture.h"
#include "windows/OknoModalne.h"

namespace kad {
namespace {

// A normal window whose GUI destroy raises an error.
class OknoZBledem : public OknoNormalne {
public:
    // The qualified call fixes which destroy runs when the method is sent by name. The onDestroy
    // hook stays virtual, so for this class it is still the raising override below.
    static const ClassInfo& later() {
        return later::standIn<OknoZBledem, OknoNormalne>("OknoZBledem", [](ClassBuilder<OknoZBledem>& c) {
            c.method("destroy", [](OknoZBledem& w, Args&) { return w.OknoNormalne::destroy(); });
        });
    }
    KAD_LATER_VIEW(OknoZBledem)

protected:
    // The base hook runs to its end before the error is raised, so the failure comes from a window
    // whose own teardown work is already done, not from one left untouched.
    void onDestroy() override {
        OknoNormalne::onDestroy();
        raiseError(EG_ARG, "okno nie chce zniknąć");
    }
};

// A part that counts the life-cycle calls that reach its own implementation.
class CountedStatic : public XbpStatic {
public:
    // The counters only watch: each override passes on to XbpStatic, so status() still tells the
    // real state of the part.
    int creates = 0, configures = 0, destroys = 0;
    using XbpStatic::create;
    // Overriding one create hides the other overloads of the base. The using-declaration above
    // keeps them callable on this class.
    Value create(Args& a) override {
        ++creates;
        return XbpStatic::create(a);
    }
    Value configure(Args& a) override {
        ++configures;
        return XbpStatic::configure(a);
    }
    Value destroy() override {
        ++destroys;
        return XbpStatic::destroy();
    }
};

class OknoNormalneTest : public MainWindowFixture {
protected:
    // A class variable outlives the test that set it. Without this reset, the maximised default
    // left by the accounting-office test would carry over into later tests in the same process.
    // The lock is held for the whole write.
    ~OknoNormalneTest() override {
        std::lock_guard lk(ClassInfo::classVarLock());
        OknoNormalne::staticClass().classVar("defaultFrameState") = Value();
    }
    // True means all four items are on, false that none is. A mixture, say three, records a
    // failure here and then returns false, so a caller expecting false still ends up in a failed
    // test.
    static bool itemsOn(const std::shared_ptr<XbpMenu>& menu) {
        int on = 0;
        for (int i = 1; i <= 4; ++i) on += menu->isItemEnabled(Value(i)) ? 1 : 0;
        EXPECT_TRUE(on == 0 || on == 4) << on << " of the first four items enabled";
        return on == 4;
    }
};

TEST_F(OknoNormalneTest, InTheAccountingOfficeEditionEveryNormalWindowOpensMaximisedInside) {
    auto main = mainWindow();
    auto plain = normal(main, "Zwykłe", pair(30, 40), pair(300, 200));
    // The qualified call reads the state from XbpDialog itself, whatever a subclass overrides.
    // Here 3 is the ordinary frame; 2, further down, is the maximised one.
    EXPECT_EQ(plain->XbpDialog::getFrameState(), 3);
    EXPECT_EQ(pairOf(plain->currentPos()), Pair(30, 40));
    EXPECT_EQ(pairOf(plain->drawingAreaCurrentSize()), Pair(300, 200)) << "widened to its frame";

    app->tallivo = true;
    auto first = normal(main, "Pierwsze");
    // The flag is cleared before the second window opens, so its maximised state can only come
    // from what the first one left behind.
    app->tallivo = false;  // set once, never reset
    auto second = normal(main, "Drugie");
    for (const auto& w : {first, second}) {
        EXPECT_EQ(w->XbpDialog::getFrameState(), 2);
        EXPECT_EQ(w->size(), main->area()->size()) << "maximised into the client area";
    }
}

TEST_F(OknoNormalneTest, TheFirstFourItemsAreOnWhileAnyWindowIsOpen) {
    auto main = mainWindow();
    auto menu = menuOf(main);
    // Starting with the items off makes the next check mean something: only opening a window can
    // have turned them on.
    for (int i = 1; i <= 4; ++i) menu->disableItem(Value(i));
    auto a = normal(main, "A");
    EXPECT_TRUE(itemsOn(menu));
    auto b = normal(main, "B", pair(350, 10));
    send(Value(a), "destroy");
    EXPECT_TRUE(itemsOn(menu)) << "one window is left";
    EXPECT_EQ(listed(main), std::vector<std::string>{"B"});
    send(Value(b), "destroy");
    EXPECT_FALSE(itemsOn(menu));
    EXPECT_TRUE(listed(main).empty());
}

TEST_F(OknoNormalneTest, AClickMakesItTheApplicationWindowAndTheNextDialogBelongsToTheMainWindow) {
    auto main = mainWindow();
    auto a = normal(main, "A", pair(10, 10));
    auto b = normal(main, "B", pair(350, 10));
    auto field = part<XbpSLE>(b, {10, 10}, {80, 20});
    field->tabStop = true;
    // The click lands on a field inside B, not on B itself, so the check below also covers the way
    // from a part up to its window.
    gui.click(field);
    EXPECT_TRUE(same(FocusManager::appWindow(), b));
    auto menu = menuOf(main);
    // The mark is looked for relative to the position the main window reports: with p at 6, item 7
    // must be checked and item 6 not.
    const int p = main->OstatniaPozycjaMenuOkien();
    EXPECT_TRUE(checked(menu, p + 1));
    EXPECT_FALSE(checked(menu, p));

    // No owner is passed, and B is the application window at this point. The owner must still come
    // out as the main window.
    const Value dialog = send(ClassObject("OknoModalne"), "new", pair(200, 100));
    send(dialog, "create");
    EXPECT_EQ(windowOf(dialog)->ownerPart(), main);
    send(dialog, "destroy");
}

TEST_F(OknoNormalneTest, TheCloseBoxDestroysTheWindowWithNoEscape) {
    auto main = mainWindow();
    auto w = normal(main, "A");
    std::vector<int64_t> keys;
    // The block holds keys by reference, so it must not run once the test body has ended. An Esc
    // sent on closing would show up as an entry.
    w->keyboardSlot = block([&](Args& a) { keys.push_back(static_cast<int64_t>(arg(a, 0).toNumber())); });
    gui.closeWindow(w);
    EXPECT_EQ(w->status(), 0);
    EXPECT_TRUE(keys.empty());
    EXPECT_FALSE(w->lStworzony);
}

TEST_F(OknoNormalneTest, TheCloseBoxReachesTheOwnDestroyOfEveryPartInside) {
    auto main = mainWindow();
    auto w = normal(main, "A");
    auto frame = part<XbpStatic>(w, {10, 10}, {200, 100});
    // The counted part sits two levels down, inside a plain XbpStatic, so the teardown has to pass
    // through the frame to reach it. A count of exactly 1 rules out both a skipped and a doubled
    // call.
    auto inner = part<CountedStatic>(frame, {5, 5}, {50, 20});
    EXPECT_EQ(inner->creates, 1);
    gui.closeWindow(w);
    EXPECT_EQ(w->status(), 0);
    EXPECT_EQ(inner->status(), 0);
    EXPECT_EQ(inner->destroys, 1);
}

TEST_F(OknoNormalneTest, TheLifeCycleReachesTheMostDerivedClassByNameAndThroughTheBase) {
    auto main = mainWindow();
    auto w = normal(main, "A");
    auto a = part<CountedStatic>(w, {5, 5}, {50, 20});
    auto b = part<CountedStatic>(w, {5, 40}, {50, 20});
    send(Value(a), "configure");
    send(Value(a), "destroy");
    // Part a is driven by method name, b through a pointer to the base type. Equal counts show
    // that both routes end in the same override.
    const std::shared_ptr<XbpPartHandler> base = b;
    Args none;
    base->configure(none);
    base->destroy();
    // A destroyed part can be created again: part() made the first create, this is the second, and
    // status() returns to 1.
    base->create(none);
    for (const auto& p : {a, b}) {
        EXPECT_EQ(p->configures, 1);
        EXPECT_EQ(p->destroys, 1);
    }
    EXPECT_EQ(a->creates, 1);
    EXPECT_EQ(b->creates, 2);
    EXPECT_EQ(b->status(), 1);
    // Since b is alive again, the window's teardown must reach it once more: one destroy from
    // above plus this one gives 2.
    send(Value(w), "destroy");
    EXPECT_EQ(b->destroys, 2) << "and with its window";
}

TEST_F(OknoNormalneTest, ASecondOrAFailingDestroyStillRefreshesTheMenu) {
    auto main = mainWindow();
    auto a = normal(main, "A");
    send(Value(a), "destroy");
    EXPECT_TRUE(listed(main).empty());
    auto b = normal(main, "B");
    EXPECT_EQ(listed(main), std::vector<std::string>{"B"});
    send(Value(a), "destroy");  // only the menu is rebuilt
    EXPECT_EQ(listed(main), std::vector<std::string>{"B"});
    EXPECT_EQ(b->status(), 1);

    // The class has to be registered before ClassObject can find it by name, so this object comes
    // first and lives to the end of the test.
    ScopedClass failing(OknoZBledem::later());
    const Value bad = send(ClassObject("OknoZBledem"), "new", main->drawingArea(), Value(main), pair(10, 10),
                           pair(200, 100), Value(), Value(true), Value("Zły"_cp));
    send(bad, "create");
    EXPECT_EQ(listed(main), (std::vector<std::string>{"B", "Zły"_cp}));
    // The new title tells a rebuilt menu from a stale one: a list left as it was would still begin
    // with "B".
    b->setTitle(Value("B2"));
    EXPECT_NO_THROW(send(bad, "destroy"));
    // front() on an empty vector is undefined, so the test stops here if nothing is listed. Only
    // the first entry is compared; whether the failed window is still listed is left open.
    ASSERT_FALSE(listed(main).empty());
    EXPECT_EQ(listed(main).front(), "B2") << "the menu is rebuilt after the swallowed error";
}

}  // namespace
}  // namespace kad
