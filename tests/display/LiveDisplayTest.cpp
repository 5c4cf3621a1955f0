// The model on a real (Xvfb) screen, driven by real X input: keys typed with
// xdotool reach the focused part as code page 852, Tab, Space and Enter act as
// in the model, clicks land on the part under the pointer, the close box
// posts the close event, a modal dialog holds its owner off, user resizing
// honours the minimum, and the screen shows what the renderer's PNG shows.
#include <cairo.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "grid/XbpBrowse.h"
#include "outside/host/DefaultHost.h"
#include "platform/gui/Desktop.h"
#include "platform/gui/Events.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Keys.h"
#include "platform/gui/ThreadQueue.h"
#include "platform/gui/XbpCheckBox.h"
#include "platform/gui/XbpClipboard.h"
#include "platform/gui/XbpPushButton.h"
#include "platform/gui/XbpSLE.h"
#include "platform/gui/XbpStatic.h"
#include "platform/render/Snapshot.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/runtime/ThreadState.h"
#include "platform/text/Literal.h"
#include "tests/display/LiveDisplayFixture.h"
#include "tests/render/SampleDialog.h"
#include "tests/support/ArraySource.h"
#include "tests/support/FakeColumn.h"
#include "tests/support/TempFolder.h"
#include "tools/demo/Ikony.h"
#include "tools/demo/Kontrahenci.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

template <class T>
std::shared_ptr<T> nth(XbpWindow& in, int n) {
    for (auto& c : in.children())
        if (auto t = std::dynamic_pointer_cast<T>(c); t && n-- == 0) return t;
    return nullptr;
}

std::string hex(unsigned long id) { return std::to_string(id); }

TEST_F(LiveDisplay, typedTextTabSpaceAndEnterReachTheModelAsTheyWouldFromTheDriver) {
    auto d = buildSampleDialog();
    auto name = nth<XbpSLE>(*d->area(), 0);
    auto testMode = std::dynamic_pointer_cast<XbpCheckBox>(gui.find(d, "XbpCheckBox", "Tryb testowy"));
    auto ok = std::dynamic_pointer_cast<XbpPushButton>(gui.find(d, "XbpPushButton", "OK"));
    ASSERT_TRUE(name && testMode && ok);
    name->tabStop = true;
    name->setData(Value(std::string()));
    int activated = 0;
    ok->activateSlot = block([&](Args&) { ++activated; });
    FocusManager::setFocus(name);
    const unsigned long w = onScreen(d);
    ASSERT_NE(w, 0u);

    ASSERT_TRUE(user("windowfocus --sync " + hex(w)));
    ASSERT_TRUE(user("type --delay 20 'Łucja Wójcik'"));
    EXPECT_TRUE(waitFor([&] { return name->getData() == Value("Łucja Wójcik"_cp); }))
        << name->getData().asText();

    const auto afterName = FocusManager::nextTabStop(*d, false);
    ASSERT_TRUE(user("key Tab"));
    EXPECT_TRUE(waitFor([&] { return gui.focused() == afterName; }));
    ASSERT_TRUE(user("key shift+Tab"));
    EXPECT_TRUE(waitFor([&] { return gui.focused() == name; }));

    FocusManager::setFocus(testMode);
    gui.runUntilIdle();
    ASSERT_TRUE(user("key space"));
    EXPECT_TRUE(waitFor([&] { return testMode->getData(); }));

    ASSERT_TRUE(user("key Return"));
    EXPECT_TRUE(waitFor([&] { return activated > 0; }));
    settle();
    EXPECT_EQ(activated, 1);
}

TEST_F(LiveDisplay, aClickRunsTheButtonUnderThePointerAndNothingOnADisabledOne) {
    auto d = buildSampleDialog();
    auto cancel = std::dynamic_pointer_cast<XbpPushButton>(gui.find(d, "XbpPushButton", "Anuluj"));
    auto remove = std::dynamic_pointer_cast<XbpPushButton>(gui.find(d, "XbpPushButton", "Usuń"_cp));
    ASSERT_TRUE(cancel && remove);
    int cancelled = 0, removed = 0;
    cancel->activateSlot = block([&](Args&) { ++cancelled; });
    remove->activateSlot = block([&](Args&) { ++removed; });
    const unsigned long w = onScreen(d);
    ASSERT_NE(w, 0u);

    ASSERT_TRUE(user("mousemove --window " + hex(w) + " " + centreInWindow(*d, *remove) + " click 1"));
    ASSERT_TRUE(user("mousemove --window " + hex(w) + " " + centreInWindow(*d, *cancel) + " click 1"));
    EXPECT_TRUE(waitFor([&] { return cancelled > 0; }));
    settle();
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(removed, 0);
}

// Two quick clicks on a button are a double click to the model; each presses
// the button, as on the system's desktop.
TEST_F(LiveDisplay, twoQuickClicksOnAButtonPressItTwice) {
    auto d = buildSampleDialog();
    auto cancel = std::dynamic_pointer_cast<XbpPushButton>(gui.find(d, "XbpPushButton", "Anuluj"));
    ASSERT_TRUE(cancel);
    int pressed = 0;
    cancel->activateSlot = block([&](Args&) { ++pressed; });
    const unsigned long w = onScreen(d);
    ASSERT_NE(w, 0u);
    ASSERT_TRUE(user("mousemove --window " + hex(w) + " " + centreInWindow(*d, *cancel) + " click --repeat 2 --delay 60 1"));
    EXPECT_TRUE(waitFor([&] { return pressed == 2; })) << pressed;
}

TEST_F(LiveDisplay, thePointerShapeOfThePartUnderTheMouseShowsOnTheScreen) {
    auto d = dialog({300, 120});
    d->title = "Kursor"_cp;
    auto busy = part<XbpStatic>(d, {20, 40}, {150, 30});
    auto idle = part<XbpStatic>(d, {200, 40}, {80, 30});
    busy->setPointer(Value(), Value(3), Value(2));  // the system's wait pointer
    const unsigned long w = onScreen(d);
    ASSERT_NE(w, 0u);
    auto shows = [&](const char* name) {
        return waitFor([&] {
            GuiRelease r;
            return GtkDisplay::cursorOf(*d) == name;
        });
    };
    ASSERT_TRUE(user("mousemove --window " + hex(w) + " " + centreInWindow(*d, *busy)));
    EXPECT_TRUE(shows("wait"));
    ASSERT_TRUE(user("mousemove --window " + hex(w) + " " + centreInWindow(*d, *idle)));
    EXPECT_TRUE(shows("default"));
    // Set while the mouse rests on the part, it shows without a move.
    idle->setPointer(Value(), Value(2), Value(2));
    EXPECT_TRUE(shows("text"));
}

TEST_F(LiveDisplay, theCloseBoxPostsTheCloseEventToTheOwningThread) {
    auto d = dialog({300, 200});
    d->title = "Zamknij mnie"_cp;
    int closedOn = -1;
    d->closeSlot = block([&](Args&) { closedOn = ThreadID(); });
    const unsigned long w = onScreen(d);
    ASSERT_NE(w, 0u);
    {
        GuiRelease r;
        ASSERT_TRUE(pressCloseBox(w));
    }
    EXPECT_TRUE(waitFor([&] { return closedOn >= 0; }));
    EXPECT_EQ(closedOn, ThreadID());
    EXPECT_EQ(d->status(), 1) << "closing is the window's own decision";
}

// The share of pixels of `shot` that differ from the same pixel of `reference`
// (offset by dx, dy) by more than `tolerance` in any channel.
double differing(cairo_surface_t* shot, cairo_surface_t* reference, int dx, int dy, int tolerance) {
    const int w = cairo_image_surface_get_width(shot), h = cairo_image_surface_get_height(shot);
    const int ss = cairo_image_surface_get_stride(shot), rs = cairo_image_surface_get_stride(reference);
    const unsigned char* s = cairo_image_surface_get_data(shot);
    const unsigned char* r = cairo_image_surface_get_data(reference);
    long off = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t a = reinterpret_cast<const uint32_t*>(s + y * ss)[x];
            const uint32_t b = reinterpret_cast<const uint32_t*>(r + (y + dy) * rs)[x + dx];
            for (int c = 0; c < 24; c += 8)
                if (std::abs(int((a >> c) & 255) - int((b >> c) & 255)) > tolerance) {
                    ++off;
                    break;
                }
        }
    return double(off) / (double(w) * h);
}

// A top-level dialog's window on the screen is its drawing area, pixel for
// pixel what the renderer paints of it (the desktop draws the frame).
void expectShownAsPainted(const std::shared_ptr<XbpDialog>& d, unsigned long w, const std::string& name) {
    SCOPED_TRACE(name);
    const fs::path dir = fs::path(::testing::TempDir()) / ("kad-display-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path png = dir / (name + "-rendered.png"), shot = dir / (name + "-screen.png");
    render::snapshot(d, png);
    {
        GuiRelease r;
        ASSERT_TRUE(runTool("import -window " + hex(w) + " png:" + shot.string()));
    }
    cairo_surface_t* screen = cairo_image_surface_create_from_png(shot.c_str());
    cairo_surface_t* rendered = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(screen), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_surface_status(rendered), CAIRO_STATUS_SUCCESS);
    const FrameInsets in = XbpDialog::insetsFor(d->border, d->titleBar);
    EXPECT_EQ(cairo_image_surface_get_width(screen), d->size().w - in.left - in.right);
    EXPECT_EQ(cairo_image_surface_get_height(screen), d->size().h - in.top - in.bottom);
    if (cairo_image_surface_get_width(screen) == d->size().w - in.left - in.right &&
        cairo_image_surface_get_height(screen) == d->size().h - in.top - in.bottom) {
        EXPECT_LT(differing(screen, rendered, in.left, in.top, 8), 0.001);
    }
    cairo_surface_destroy(screen);
    cairo_surface_destroy(rendered);
    if (!std::getenv("KAD_SNAPSHOT_DIR")) fs::remove_all(dir);
}

TEST_F(LiveDisplay, aScreenshotOfTheWindowMatchesTheRenderersPictureOfTheSameTree) {
    auto d = buildSampleDialog();
    const unsigned long w = onScreen(d);
    ASSERT_NE(w, 0u);
    expectShownAsPainted(d, w, "sample");
}

// A browse moved row by row while its thread holds the model shows where it
// stopped once the thread lets go, and moved again shows the rows it moved
// to: each part is noted once per move, and noted anew after the screen has
// read its window.
TEST_F(LiveDisplay, aBrowseMovedRowByRowShowsWhereItStoppedEachTime) {
    auto d = dialog({340, 300});
    d->title = "Wiersze"_cp;
    auto g = arrayBrowse(d);
    const unsigned long w = onScreen(d);
    ASSERT_NE(w, 0u);
    expectShownAsPainted(d, w, "browse-top");
    for (const int moves : {3, 15}) {
        const long before = source->pos;
        for (int i = 0; i < moves; ++i) {
            g->Down();
            g->ForceStable();
        }
        ASSERT_EQ(source->pos, before + moves);
        settle();
        expectShownAsPainted(d, w, "browse-down-" + std::to_string(moves));
    }
}

// The demo's windows: the main window with the register's window in it, then
// the contractor dialog, widened after its size limits were set, shown whole.
TEST_F(LiveDisplay, theDemosMainWindowWithAChildWindowAndItsDialogShowAsTheirPictures) {
    test::TempFolder folder("kadlive");
    DefaultHostOptions o;
    o.root = folder.path();
    o.dialogMessages = false;
    o.mainWindow = true;
    DefaultHost::boot(o);
    const std::string path = (folder / "klient").string();
    Kontrahenci::zapisz(path, Kontrahenci::losuj(40));
    const Value main = Publics::get("GOkno");
    auto mainPart = std::dynamic_pointer_cast<XbpDialog>(main.asObject());
    ASSERT_TRUE(mainPart);
    // A normal window that fits the screen with its frame: a window manager
    // sizes a maximised one to the screen less its own title bar.
    mainPart->setFrameState(Value(3));
    mainPart->setSize({1280, 860});
    Ikony::zapisz(folder / "Program");
    const Size room = windowOf(send(main, "drawingArea"))->size();
    const Value child = send(ClassObject("OknoNormalne"), "new", send(main, "drawingArea"), main, pairOf(10, 10),
                             pairOf(std::min(860, room.w - 20), room.h - 60), Value(), Value(true),
                             Value("Kontrahenci"));
    send(child, "create");
    const Size inside = windowOf(send(child, "drawingArea"))->size();
    const Value browse = send(ClassObject("PrzegladarkaKontrahentow"), "new", send(child, "drawingArea"), Value(),
                              pairOf(5, 5), pairOf(inside.w - 10, inside.h - 10), Value(path));
    send(browse, "create");
    for (int field : {1, 2})
        send(browse, "AddColumn", Value(makeBlock([field](Args&) { return callFunction("FieldGet", Value(field)); })),
             Value(field == 1 ? 42 : 16), Value(field == 1 ? "Nazwa kontrahenta" : "NIP"), Value("C"), Value(),
             Value(field));
    send(browse, "RefreshAll");
    gui.runUntilIdle();
    send(browse, "ForceStable");
    const Size mainGiven = mainPart->size();
    const unsigned long mainWindow = onScreen(mainPart);
    ASSERT_NE(mainWindow, 0u);
    EXPECT_EQ(mainPart->size(), mainGiven) << "the screen keeps the size the model gave";
    expectShownAsPainted(mainPart, mainWindow, "main");

    callFunction("DbSelectArea", get(browse, "WorkSpace"));
    const Value dialog = send(ClassObject("OknoKontrahenta"), "new", browse);
    send(dialog, "create");
    send(dialog, "show");
    auto dialogPart = std::dynamic_pointer_cast<XbpDialog>(dialog.asObject());
    ASSERT_TRUE(dialogPart);
    const Size dialogGiven = dialogPart->size();
    const unsigned long dialogWindow = onScreen(dialogPart);
    ASSERT_NE(dialogWindow, 0u);
    EXPECT_EQ(dialogPart->size(), dialogGiven) << "the screen keeps the size the model gave";
    expectShownAsPainted(dialogPart, dialogWindow, "dialog");
    send(dialog, "destroy");
    send(browse, "destroy");
    DefaultHost::closeDown();
    WorkAreaSet::current().closeAll();
}

TEST_F(LiveDisplay, aModalDialogTakesTheInputAndClicksOnItsOwnerDoNothingUntilItCloses) {
    auto owner = dialog({300, 200});
    owner->title = "Okno"_cp;
    auto press = part<XbpPushButton>(owner, {20, 20}, {100, 30}, [](XbpPushButton& b) { b.caption = Value("Dalej"_cp); });
    int pressed = 0;
    press->activateSlot = block([&](Args&) { ++pressed; });
    const unsigned long ownerWindow = onScreen(owner);
    ASSERT_NE(ownerWindow, 0u);

    auto modal = std::make_shared<XbpDialog>();
    modal->border = 9;
    modal->title = "Pytanie"_cp;
    Args a{objectValue(Desktop::instance()), objectValue(owner), pointValue({150, 150}), sizeValue({250, 120})};
    modal->create(a);
    auto answer = part<XbpSLE>(modal, {10, 40}, {200, 22}, [](XbpSLE& s) { s.tabStop = true; });
    modal->setModalState(Value(2));
    FocusManager::activate(modal);
    const unsigned long modalWindow = onScreen(modal);
    ASSERT_NE(modalWindow, 0u);

    // Focusing the owner brings the modal dialog forward; keys typed meanwhile
    // go where the model has the focus all the same.
    ASSERT_TRUE(user("windowfocus --sync " + hex(ownerWindow) + " type --delay 20 'tak'"));
    std::string focus;
    EXPECT_TRUE(waitFor([&] {
        GuiRelease r;
        return runTool("xdotool getwindowfocus", &focus) && std::stoul(focus) == modalWindow;
    })) << focus;
    EXPECT_TRUE(waitFor([&] { return answer->getData() == Value("tak"); }));
    ASSERT_TRUE(user("mousemove --window " + hex(ownerWindow) + " " + centreInWindow(*owner, *press) + " click 1"));
    settle();
    EXPECT_EQ(pressed, 0);

    modal->destroy();
    settle();
    ASSERT_TRUE(user("mousemove --window " + hex(ownerWindow) + " " + centreInWindow(*owner, *press) + " click 1"));
    EXPECT_TRUE(waitFor([&] { return pressed == 1; }));
}

// A quick Ctrl+F on the desktop lets Ctrl go before the model's loop gets to
// the F: the handler reads Ctrl as held all the same, as the key was typed,
// and the plain F after it as typed without.
TEST_F(LiveDisplay, aQuickCtrlFReadsCtrlAsHeldWhileItsKeyIsHandled) {
    auto d = dialog({300, 100});
    d->title = "Skrót"_cp;
    std::vector<std::pair<int64_t, int>> seen;
    auto field = part<XbpSLE>(d, {10, 10}, {200, 22}, [&](XbpSLE& f) {
        f.keyboardSlot = block(
            [&](Args& a) { seen.emplace_back(static_cast<int64_t>(arg(a, 0).toNumber()), AppKeyState(key::CtrlKey)); });
    });
    FocusManager::setFocus(field);
    const unsigned long w = onScreen(d);
    ASSERT_NE(w, 0u);
    ASSERT_TRUE(user("windowfocus --sync " + hex(w)));
    ASSERT_TRUE(user("key ctrl+f f"));
    EXPECT_TRUE(waitFor([&] { return seen.size() >= 2; }));
    settle();
    EXPECT_EQ(seen, (std::vector<std::pair<int64_t, int>>{{key::ctrl('F'), 1}, {'f', 0}}));
}

TEST_F(LiveDisplay, resizingTheWindowResizesThePartButNeverBelowItsMinimum) {
    auto d = dialog({400, 300});
    d->title = "Rozmiar"_cp;
    d->minSize = sizeValue({316, 239});  // a drawing area of 300 x 200
    int resized = 0;
    d->resizeSlot = block([&](Args&) { ++resized; });
    const unsigned long w = onScreen(d);
    ASSERT_NE(w, 0u);

    ASSERT_TRUE(user("windowsize --sync " + hex(w) + " 500 350"));
    EXPECT_TRUE(waitFor([&] { return d->size() == Size{516, 389}; })) << d->size().w << "x" << d->size().h;
    EXPECT_GT(resized, 0);
    EXPECT_EQ(d->area()->size(), (Size{500, 350}));

    ASSERT_TRUE(user("windowsize " + hex(w) + " 120 80"));
    settle();
    EXPECT_TRUE(waitFor([&] { return d->size() == Size{316, 239}; })) << d->size().w << "x" << d->size().h;
}

TEST_F(LiveDisplay, aDestroyedPartTakesItsWindowOffTheScreen) {
    auto d = dialog({200, 100});
    d->title = "Znikam"_cp;
    const unsigned long w = onScreen(d);
    ASSERT_NE(w, 0u);
    d->destroy();
    settle();
    GuiRelease r;
    EXPECT_EQ(GtkDisplay::nativeWindowOf(*d), 0u);
    std::string found;
    runTool("xdotool search --name '^Znikam$'", &found);
    EXPECT_EQ(found, "");
}

// Two threads, each running its own dialog's events: what is typed into each
// window reaches that window's thread.
TEST_F(LiveDisplay, typingIntoEachOfTwoThreadsDialogsReachesItsOwnThread) {
    auto mine = dialog({300, 100}, {100, 100});
    mine->title = "Pierwszy"_cp;
    auto myField = part<XbpSLE>(mine, {10, 40}, {200, 22}, [](XbpSLE& s) { s.tabStop = true; });
    int myKeysOn = -1;
    myField->keyboardSlot = block([&](Args&) { myKeysOn = ThreadID(); });

    std::atomic<bool> stop{false};
    std::atomic<int> theirKeysOn{-1};
    std::atomic<unsigned long> theirWindow{0};
    std::shared_ptr<XbpDialog> theirs;
    std::shared_ptr<XbpSLE> theirField;
    std::thread other([&] {
        {
            GuiGuard g;
            theirs = dialog({300, 100}, {500, 100});
            theirs->title = "Drugi"_cp;
            theirField = part<XbpSLE>(theirs, {10, 40}, {200, 22}, [](XbpSLE& s) { s.tabStop = true; });
            theirField->keyboardSlot = block([&](Args&) { theirKeysOn = ThreadID(); });
        }
        while (!stop) {
            {
                GuiGuard g;
                processPendingEvents();
            }
            if (!theirWindow) theirWindow = GtkDisplay::nativeWindowOf(*theirs);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        GuiGuard g;
        theirs->destroy();
        processPendingEvents();
    });
    const unsigned long w = onScreen(mine);
    EXPECT_TRUE(waitFor([&] { return theirWindow != 0; }));
    settle();

    EXPECT_TRUE(user("windowfocus --sync " + hex(theirWindow) + " type --delay 20 'dwa'"));
    EXPECT_TRUE(waitFor([&] { return theirField->getData() == Value("dwa"); }));
    EXPECT_TRUE(user("windowfocus --sync " + hex(w) + " type --delay 20 'raz'"));
    EXPECT_TRUE(waitFor([&] { return myField->getData() == Value("raz"); }));
    stop = true;
    {
        GuiRelease r;
        other.join();
    }
    EXPECT_EQ(myKeysOn, ThreadID());
    EXPECT_NE(theirKeysOn.load(), -1);
    EXPECT_NE(theirKeysOn.load(), ThreadID());
}

// The display never waits for the model: input that needs the model lock
// waits in the display's queue while a model thread holds it, and the display
// thread goes on answering meanwhile.
TEST_F(LiveDisplay, inputWhileAModelThreadHoldsTheLockWaitsWithoutStoppingTheDisplay) {
    auto d = dialog({300, 100});
    d->title = "Zajęty"_cp;
    auto field = part<XbpSLE>(d, {10, 40}, {200, 22}, [](XbpSLE& s) { s.tabStop = true; });
    FocusManager::setFocus(field);
    const unsigned long w = onScreen(d);
    ASSERT_NE(w, 0u);

    // The test body holds the model lock from here on, as a busy model thread would.
    ASSERT_TRUE(runTool("xdotool windowfocus --sync " + hex(w) + " type --delay 10 'abc'"));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(ThreadQueue::current()->empty()) << "input reached the model past its lock";
    d->setSize({400, 160});
    EXPECT_EQ(GtkDisplay::nativeWindowOf(*d), w) << "the display thread stopped while the model was busy";
    EXPECT_TRUE(waitFor([&] { return field->getData() == Value("abc"); }));
}

// xclip stays behind as the clipboard's owner and ends when another takes it
// over; a request that reaches it as it ends is never answered. So the test
// reads the desktop's clipboard only once the display owns it, and never
// waits for a reader without end.
TEST_F(LiveDisplay, theClipboardCarriesTextBetweenTheDesktopAndTheModelIn852) {
    unsigned long before = 0, copiedBy = 0;
    {
        GuiRelease r;
        before = clipboardOwner();
        ASSERT_TRUE(runTool("printf '%s' 'Żółta faktura' | xclip -selection clipboard >/dev/null"));
    }
    EXPECT_TRUE(waitFor([&] {
        GuiRelease r;
        copiedBy = clipboardOwner();
        return copiedBy != 0 && copiedBy != before;
    }));
    EXPECT_TRUE(waitFor([] { return XbpClipboard::text() == std::optional<std::string>("Żółta faktura"_cp); }));

    auto clip = std::make_shared<XbpClipboard>();
    clip->create();
    ASSERT_TRUE(clip->open());
    clip->setBuffer(Value("Korekta nr 2/ŁÓD"_cp), Value(1));
    clip->close();
    unsigned long owner = 0;
    EXPECT_TRUE(waitFor([&] {
        GuiRelease r;
        owner = clipboardOwner();
        return owner != 0 && owner != copiedBy;
    })) << "the display never took the clipboard over from " << copiedBy;
    std::string pasted;
    {
        GuiRelease r;
        EXPECT_TRUE(runTool("timeout 10 xclip -o -selection clipboard", &pasted));
    }
    EXPECT_EQ(pasted, "Korekta nr 2/ŁÓD");
}

}  // namespace
}  // namespace kad
