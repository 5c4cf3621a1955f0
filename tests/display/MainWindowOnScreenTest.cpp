// The host's windows on the screen under a window manager, driven as a person
// drives them: a main window smaller than its list window shows scroll bars
// that move the list and go once the window is widened; Ctrl+F's quick-find
// bar takes a row of its own over the register's browse and, closed with Esc,
// leaves the keys going to the browse; a modal window shown with showModal
// takes the first keys typed in its first field.
#include <cairo.h>

#include <filesystem>
#include <map>

#include "outside/host/DefaultHost.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/XbpIWindow.h"
#include "platform/gui/XbpSLE.h"
#include "platform/gui/XbpScrollBar.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/Literal.h"
#include "tests/display/LiveDisplayFixture.h"
#include "tests/support/TempFolder.h"
#include "tools/demo/Kontrahenci.h"
#include "windows/OknoModalne.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

// Pixels from a window's top-left corner: left, top, right, bottom (exclusive).
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    int area() const { return (right - left) * (bottom - top); }
};

// How many pixels of a screenshot of window `w` inside `b` have each colour (0xRRGGBB).
std::map<uint32_t, int> coloursIn(unsigned long w, const Box& b, const fs::path& png) {
    std::map<uint32_t, int> n;
    if (!runTool("import -window " + std::to_string(w) + " png:" + png.string())) return n;
    cairo_surface_t* shot = cairo_image_surface_create_from_png(png.c_str());
    if (cairo_surface_status(shot) == CAIRO_STATUS_SUCCESS) {
        const int wide = cairo_image_surface_get_width(shot), high = cairo_image_surface_get_height(shot);
        for (int y = std::max(0, b.top); y < std::min(b.bottom, high); ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(shot) +
                                                                y * cairo_image_surface_get_stride(shot));
            for (int x = std::max(0, b.left); x < std::min(b.right, wide); ++x) ++n[row[x] & 0xFFFFFF];
        }
    }
    cairo_surface_destroy(shot);
    return n;
}

// The scroll bar's track and thumb colours.
constexpr uint32_t kTrack = 0xF1F2F4, kThumb = 0xBFC4CB;
// The quick-find bar's yellow.
constexpr uint32_t kStrip = 0xFFF848;

class MainWindowOnScreen : public LiveDisplay {
protected:
    void SetUp() override {
        LiveDisplay::SetUp();
        DefaultHostOptions o;
        o.root = folder.path();
        o.dialogMessages = false;
        o.mainWindow = true;
        DefaultHost::boot(o);
        booted = true;
        main = std::dynamic_pointer_cast<XbpDialog>(Publics::get("GOkno").asObject());
        ASSERT_TRUE(main);
        // A normal window, not maximised: the window manager may then size it as the test asks.
        main->setFrameState(Value(3));
        main->setSize({1000, 650});
        area = std::dynamic_pointer_cast<XbpIWindow>(windowOf(send(Value(main), "drawingArea")));
        ASSERT_TRUE(area);
        ASSERT_EQ(area->scrollBars, 3);
    }
    void TearDown() override {
        if (booted) {
            DefaultHost::closeDown();
            WorkAreaSet::current().closeAll();
        }
        if (!std::getenv("KAD_SNAPSHOT_DIR")) fs::remove_all(shots());
        LiveDisplay::TearDown();
    }

    // The register's window "Kontrahenci" at `pos` in the main window, `size`
    // with its frame, its browse over the sample contractors (its page strip
    // above it) filling it, or all of it but a text field along the bottom
    // made before it (the window's first control).
    void listWindow(Point pos, Size size, bool withField = false) {
        const std::string path = (folder / "klient").string();
        Kontrahenci::zapisz(path, Kontrahenci::losuj(40));
        list = send(ClassObject("OknoNormalne"), "new", Value(area), Value(main), pairOf(10, 10), pairOf(300, 200),
                    Value(), Value(true), Value("Kontrahenci"));
        send(list, "create");
        // The window's own size, its frame included.
        windowOf(list)->setPosAndSize(pos, size);
        // In the window's own units, which the screen's scale turns into pixels.
        const Value room = send(list, "drawingAreaCurrentSize");
        const Size inside{static_cast<int>(room.asArray()->get(1).toNumber(0)),
                          static_cast<int>(room.asArray()->get(2).toNumber(0))};
        const int below = withField ? 35 : 5;
        if (withField)
            field = part<XbpSLE>(windowOf(send(list, "drawingArea")), {5, 5}, {200, 22},
                                 [](XbpSLE& s) { s.tabStop = true; });
        browse = send(ClassObject("PrzegladarkaKontrahentow"), "new", send(list, "drawingArea"), Value(),
                      pairOf(5, below), pairOf(inside.w - 10, inside.h - 5 - below), Value(path));
        send(browse, "create");
        for (int field : {1, 2})
            send(browse, "AddColumn",
                 Value(makeBlock([field](Args&) { return callFunction("FieldGet", Value(field)); })),
                 Value(field == 1 ? 42 : 16), Value(field == 1 ? "Nazwa kontrahenta" : "NIP"), Value("C"), Value(),
                 Value(field));
        send(browse, "RefreshAll");
        gui.runUntilIdle();
        send(browse, "ForceStable");
    }

    // Where a part lies in a dialog's window.
    static Box boxOf(XbpDialog& d, XbpWindow& part) {
        const FrameInsets in = XbpDialog::insetsFor(d.border, d.titleBar);
        const Point o = part.screenOrigin(), dialog = d.screenOrigin();
        const int left = o.x - dialog.x - in.left;
        const int top = (d.size().h - in.top) - (o.y - dialog.y + part.size().h);
        return {left, top, left + part.size().w, top + part.size().h};
    }
    // A point of the screen's model as "x y" in a dialog's window.
    static std::string pointIn(XbpDialog& d, Point p) {
        const FrameInsets in = XbpDialog::insetsFor(d.border, d.titleBar);
        const Point dialog = d.screenOrigin();
        return std::to_string(p.x - dialog.x - in.left) + " " +
               std::to_string((d.size().h - in.top) - 1 - (p.y - dialog.y));
    }
    // The share of a box of the window's screenshot in the given colours.
    double shareOf(unsigned long w, const Box& b, std::initializer_list<uint32_t> colours, const std::string& name) {
        GuiRelease r;
        fs::create_directories(shots());
        const auto n = coloursIn(w, b, shots() / (name + ".png"));
        int in = 0;
        for (uint32_t c : colours)
            if (auto it = n.find(c); it != n.end()) in += it->second;
        return b.area() > 0 ? static_cast<double>(in) / b.area() : 0;
    }
    fs::path shots() const { return fs::path(::testing::TempDir()) / ("kad-main-" + std::to_string(::getpid())); }
    long recordNo() {
        callFunction("DbSelectArea", get(browse, "WorkSpace"));
        return static_cast<long>(callFunction("RecNo").toNumber(0));
    }

    test::TempFolder folder{"kadmainlive"};
    bool booted = false;
    std::shared_ptr<XbpDialog> main;
    std::shared_ptr<XbpIWindow> area;
    Value list, browse;
    std::shared_ptr<XbpSLE> field;
};

TEST_F(MainWindowOnScreen, aListWiderAndTallerThanTheMainWindowBringsBarsThatScrollItAndGoWhenWidened) {
    const Size view = area->size();
    // 50 wider and 100 taller than the client area, 10 from its left and top edges.
    listWindow({10, -110}, {view.w + 50, view.h + 100});
    auto child = windowOf(list);
    const unsigned long w = onScreen(main);
    ASSERT_NE(w, 0u);
    auto h = area->horizontalBar();
    auto v = area->verticalBar();
    ASSERT_TRUE(h && v);
    ASSERT_TRUE(h->isVisible() && v->isVisible());
    const Box hBox = boxOf(*main, *h), vBox = boxOf(*main, *v);
    EXPECT_GT(shareOf(w, hBox, {kTrack, kThumb}, "h-bar"), 0.6) << "no horizontal bar shows along the bottom";
    EXPECT_GT(shareOf(w, vBox, {kTrack, kThumb}, "v-bar"), 0.6) << "no vertical bar shows along the right";

    // A click on the vertical bar's lower arrow scrolls the list a line up.
    const Point listAt = child->pos();
    const Point vAt = v->screenOrigin();
    ASSERT_TRUE(user("mousemove --window " + std::to_string(w) + " " +
                     pointIn(*main, {vAt.x + v->size().w / 2, vAt.y + 2}) + " click 1"));
    EXPECT_TRUE(waitFor([&] { return v->getData() == 16; })) << v->getData();
    EXPECT_EQ(child->pos(), (Point{listAt.x, listAt.y + 16}));

    // Dragging the horizontal thumb to the right end shows the list's right edge.
    const Point hAt = h->screenOrigin();
    const auto [start, length] = h->thumbSpan();
    const int y = hAt.y + h->size().h / 2;
    ASSERT_TRUE(user("mousemove --window " + std::to_string(w) + " " + pointIn(*main, {hAt.x + start + length / 2, y}) +
                     " mousedown 1 mousemove --window " + std::to_string(w) + " " +
                     pointIn(*main, {hAt.x + h->size().w - h->arrowLength() / 2, y}) + " mouseup 1"));
    EXPECT_TRUE(waitFor([&] { return h->getData() == h->rangeHigh(); })) << h->getData();
    EXPECT_EQ(child->pos().x, listAt.x - h->rangeHigh());

    // Widened on the screen until the list fits: the bars go, the list is back in its place.
    const Size grown{view.w + 200, view.h + 200};
    WindowGeometry was;
    {
        GuiRelease r;
        was = windowGeometry(w);
    }
    ASSERT_GT(was.w, 0);
    ASSERT_TRUE(user("windowsize --sync " + std::to_string(w) + " " + std::to_string(was.w + grown.w - view.w) + " " +
                     std::to_string(was.h + grown.h - view.h)));
    EXPECT_TRUE(waitFor([&] { return area->size().w >= grown.w && area->size().h >= grown.h; })) << area->size().w;
    EXPECT_TRUE(waitFor([&] { return !h->isVisible() && !v->isVisible(); }))
        << "bars shown: " << h->isVisible() << v->isVisible() << ", the list at " << child->pos().x << ","
        << child->pos().y;
    EXPECT_EQ(child->pos().x, 10);
    EXPECT_EQ(area->size().h - (child->pos().y + child->size().h), 10);
    settle();
    EXPECT_LT(shareOf(w, vBox, {kTrack, kThumb}, "v-gone"), 0.3) << "the vertical bar still shows";
    EXPECT_LT(shareOf(w, hBox, {kTrack, kThumb}, "h-gone"), 0.3) << "the horizontal bar still shows";
}

// Ctrl+F over the register's browse puts the yellow strip in a row of its own
// at the window's top: the browse (its headings with it) is lowered, never
// covered. Esc closes the strip and the keys typed next move the browse at
// once, with no click to find it again.
TEST_F(MainWindowOnScreen, ctrlFOverTheBrowseTakesARowOfItsOwnAndEscGivesTheKeysBackToTheBrowse) {
    listWindow({10, 10}, {700, 450}, true);
    gui.deliverAsHost(true);  // the shortcut keys go the host loop's way
    auto d = std::dynamic_pointer_cast<XbpDialog>(list.asObject());
    auto grid = windowOf(browse);
    ASSERT_TRUE(d && grid);
    auto pages = windowOf(get(browse, "oPager"));
    ASSERT_TRUE(pages);
    FocusManager::setFocus(grid);
    const Box whole = boxOf(*main, *grid), strip0 = boxOf(*main, *pages);
    const unsigned long w = onScreen(main);
    ASSERT_NE(w, 0u);
    // Ctrl held down while F goes in and is handled, as a person's hand holds it:
    // the shortcut handler asks whether Ctrl is down when it has the F.
    ASSERT_TRUE(user("windowfocus --sync " + std::to_string(w) + " keydown ctrl key f"));
    std::shared_ptr<XbpWindow> strip;
    EXPECT_TRUE(waitFor([&] {
        for (const auto& c : d->area()->children())
            if (auto part = std::dynamic_pointer_cast<XbpWindow>(c);
                part && isDerivedFrom(objectValue(part), Value("PoleWyszukiwania")))
                strip = part;
        return strip != nullptr;
    })) << "Ctrl+F opened no quick-find bar";
    ASSERT_TRUE(user("keyup ctrl"));
    ASSERT_TRUE(strip);
    settle();
    EXPECT_EQ(FocusManager::focusedWindow(), strip);
    EXPECT_LE(grid->pos().y + grid->size().h, strip->pos().y) << "the strip lies over the browse";
    const Box row = boxOf(*main, *strip), lowered = boxOf(*main, *grid), pagesLowered = boxOf(*main, *pages);
    EXPECT_GE(pagesLowered.top, row.bottom) << "the strip lies over the page strip";
    EXPECT_GE(lowered.top, pagesLowered.bottom);
    EXPECT_EQ(lowered.bottom, whole.bottom) << "the browse keeps its bottom edge";
    EXPECT_GT(shareOf(w, row, {kStrip}, "strip"), 0.5) << "the strip does not show in its row";
    EXPECT_EQ(shareOf(w, lowered, {kStrip}, "browse"), 0.0) << "the strip covers the browse";
    EXPECT_EQ(shareOf(w, pagesLowered, {kStrip}, "pages"), 0.0) << "the strip covers the page strip";

    ASSERT_TRUE(user("key Escape"));
    EXPECT_TRUE(waitFor([&] { return !strip->alive(); })) << "Esc left the strip open";
    const Box back = boxOf(*main, *grid);
    EXPECT_EQ(back.top, whole.top) << "the browse got no room back";
    EXPECT_EQ(back.bottom, whole.bottom);
    EXPECT_EQ(boxOf(*main, *pages).top, strip0.top) << "the page strip is not back in its place";
    EXPECT_EQ(FocusManager::focusedWindow(), grid);
    const long before = recordNo();
    ASSERT_TRUE(user("key Down"));
    EXPECT_TRUE(waitFor([&] { return recordNo() != before; })) << "the key went nowhere";
    EXPECT_EQ(field->getData().toText(), "") << "the key went to the window's first field";
}

// showModal on the screen, the window shown before and activated by the desktop
// as it appeared: the first keys typed land in the window's first field, not
// in its drawing area.
TEST_F(MainWindowOnScreen, theFirstKeysTypedIntoAModalWindowLandInItsFirstField) {
    const Value made = send(ClassObject("OknoModalne"), "new", pairOf(400, 200), Value("Hasło"_cp));
    auto modal = std::dynamic_pointer_cast<OknoModalne>(made.asObject());
    ASSERT_TRUE(modal);
    modal->lPokazPomoc = false;
    send(made, "create");
    // A label first, as the system's windows put one over their first field.
    send(ClassObject("Napis"), "new", send(made, "drawingArea"), pairOf(20, 170), Value("Nazwa"));
    auto first = part<XbpSLE>(modal, {20, 140}, {200, 22}, [](XbpSLE& s) { s.tabStop = true; });
    auto second = part<XbpSLE>(modal, {20, 100}, {200, 22}, [](XbpSLE& s) { s.tabStop = true; });

    // Shown once before, as a window the program opens and then waits on: the
    // desktop activates it as it appears.
    send(made, "show");
    const unsigned long w = onScreen(modal);
    ASSERT_NE(w, 0u);

    // The user, while the modal loop waits: types into the window and waits
    // until the keys came through, then closes it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool tried = false, typed = false;
    std::shared_ptr<XbpWindow> focusedFirst;
    std::function<void()> step = [&] {
        if (!tried) {
            tried = true;
            focusedFirst = FocusManager::focusedWindow();
            GuiRelease r;
            GtkDisplay::settle();
            typed = runTool("xdotool windowfocus --sync " + std::to_string(w) + " type --delay 20 'abc'");
        }
        const bool through = first->getData() == Value("abc") || second->getData() == Value("abc");
        if (!typed || through || std::chrono::steady_clock::now() > deadline) {
            send(made, "destroy");
            return;
        }
        {
            GuiRelease r;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        gui.onIdle(step);
    };
    gui.onIdle(step);
    modal->showModal();
    ASSERT_TRUE(typed);
    EXPECT_EQ(first->getData().toText(), "abc") << "the focus was on "
                                                << (focusedFirst == modal->area() ? "the drawing area"
                                                    : focusedFirst                ? "another part"
                                                                                  : "nothing");
    EXPECT_EQ(second->getData().toText(), "");
}

}  // namespace
}  // namespace kad
