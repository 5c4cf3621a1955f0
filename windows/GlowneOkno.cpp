// The main window: opening and closing, the child windows and the window
// menu, the side panel with its splitter, and the title with the warning bar.
//
// Sizes the main window hands to scalable parts are logical pixels; the
// client area, the panel and the splitter are plain parts in device pixels.
// The panel, the splitter and the warning bar stand beside the client area
// in the frame, so their places count from the frame's client region, where
// the client area stands when nothing is beside it (clientOrigin).
//
// The window list, its actions and its check marks all use one list: the
// client area's children derived from XbpDialog, taken at the last rebuild.
// Any other child of the client area would otherwise shift the positions and
// the wrong window, or a part that is no window, would be activated.
#include "windows/GlowneOkno.h"

#include <algorithm>
#include <cmath>

#include "controls/XbpSplitbar.h"
#include "core/Diagnostyka.h"
#include "core/Siec.h"
#include "core/UstawieniaOkna.h"
#include "outside/sibling/ArrayFunctions.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/TextFunctions.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/Colors.h"
#include "platform/gui/Desktop.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/XbpIWindow.h"
#include "platform/gui/XbpStatic.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/os/Files.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/StdNumber.h"
#include "platform/text/Literal.h"
#include "scaling/XbpDialogScalable.h"
#include "scaling/XbpStaticScalable.h"

namespace kad {

namespace {

// Runs the program's main window from a hidden creation to the saving of its place on destroy. The
// client area, oPanel, oSplitBar and oInformacja share the room inside the frame: sizeChanged
// divides it anew after a resize, while showing or hiding the bar moves height to and fro through
// growClientArea. OdswiezMenu rebuilds the window entries and keeps their order in listed_, which
// OdswiezZaznaczenia later relies on. setTitle also decides whether a warning is due. Many steps
// go by name through send, so the names registered at the end are part of how the methods reach
// one another.
constexpr const char* kGroup = "GlowneOknoProgramu";
constexpr const char* kPanelKey = "SzerokoscPanelu";
constexpr double kDefaultPanel = 200;
// Device pixels, used as they stand. kBarHeight below is logical and has to pass through scaled()
// before it is combined with a device size.
constexpr int kSplitterThickness = 8;
constexpr double kBarHeight = 35;
constexpr int64_t kCloseEvent = 1048632;
constexpr int kCascadeStep = 20;
constexpr int kTitleButtonWidth = 50;
constexpr int kFrameMinimised = 1;
constexpr int kFrameMaximised = 2;
constexpr int kFrameNormal = 3;

const int64_t kWarningColour = GraMakeRGBColor(240, 173, 78);
const int64_t kAlertColour = GraMakeRGBColor(217, 83, 79);

// Counts from 1: item 1 is x or the width, item 2 is y or the height. A value that is no array
// gives 0, so a missing size reads as empty.
double nth(const Value& pair, std::size_t i) { return pair.isArray() ? pair.asArray()->get(i).toNumber(0) : 0; }
double scaled(double v) { return DpiScale::Scale(Value(v)).toNumber(v); }
double descaled(double v) { return DpiScale::Descale(Value(v)).toNumber(v); }

// Identity, not equality: two values match when they refer to the very same object. Nil on either
// side never matches.
bool sameObject(const Value& a, const Value& b) {
    return a.isObject() && b.isObject() && a.asObject().get() == b.asObject().get();
}

// A logical member of a public object (`Opcje`, `oApp`); false when either is missing.
bool flagOf(const char* variable, const char* member) {
    const Value holder = Publics::get(variable);
    if (!holder.isObject()) return false;
    bool on = false;
    // Reading a member the object does not have raises an error; guarded turns it into an answer
    // here, so an option that was never defined counts as off.
    if (guarded([&] { on = get(holder, member).toLogical(false); })) return false;
    return on;
}

// A number as the layout file and the macro text hold it: no spaces, no decimals for whole numbers.
std::string numberText(double n) {
    // The bound keeps the cast within long long. 200.0 gives "200"; 212.5 goes on as "212.500000",
    // loses its zeros and becomes "212.5". The dot is dropped last, for a fraction too small for
    // six decimals or a number too large for the cast.
    if (n == std::floor(n) && std::abs(n) < 1e15) return std::to_string(static_cast<long long>(n));
    std::string s = std::to_string(n);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

bool edition() { return flagOf("oApp", "fiscorra") || Siec::wersjaSieciowa(); }

}  // namespace

// Opening ---------------------------------------------------------------------

Value GlowneOkno::init(Args& a) {
    const Value size = arg(a, 0).isArray() ? arg(a, 0) : pairOf(800, 600);
    const Value desktop(Desktop::instance());
    // The size is logical but the desktop is measured in device pixels, so it is scaled for the
    // centring, while the base class below gets the unscaled one.
    const Point centre = SrodekOkna(desktop, sizeOf(DpiScale::Scale(size)));
    Args base{desktop, desktop, pointValue(centre), size, Value(), Value(false)};
    XbpDialogScalable::init(base);
    icon = Value(1);
    taskList = true;
    // The block is stored in this very object. A strong reference in it would form a cycle and the
    // window would never be freed; the same holds for the other blocks here that capture a weak
    // pointer.
    std::weak_ptr<Object> weak = self();
    closeSlot = Value(makeBlock([weak](Args&) -> Value {
        if (auto main = weak.lock()) send(Value(main), "zakoncz");
        return {};
    }));
    minSize = DpiScale::Scale(size);
    minButton = true;
    maxButton = true;
    nSzerokoscPanelu = PobierzSzerokoscPaneluZIni();
    if (const Value opcje = Publics::get("Opcje"); opcje.isObject()) {
        Value font;
        // A font that cannot be had is traced and otherwise ignored: the window goes on with the
        // one it has.
        if (auto e = guarded([&] { font = send(opcje, "font"); })) Diagnostyka::trace(Value(e->description));
        if (font.isObject()) {
            setFont(font);
            set(ClassObject("DpiScale"), "cFont", get(font, "familyName"));
            set(ClassObject("DpiScale"), "nFont", get(font, "nominalPointSize"));
        }
    }
    return Value(self());
}

Value GlowneOkno::create(Args& a) {
    const Value lShow = arg(a, 0);
    // The last argument keeps the window hidden while its place, state and menu are prepared; show
    // comes after them, and only if the caller did not pass false.
    Args hidden{Value(), Value(), Value(), Value(), Value(), Value(false)};
    XbpDialogScalable::create(hidden);
    if (auto area = XbpDialog::area()) {
        area->clipChildren = true;
        area->scrollBars = 3;
        std::weak_ptr<Object> weak = self();
        area->resizeSlot = Value(makeBlock([weak](Args& r) -> Value {
            if (auto main = weak.lock()) send(Value(main), "drawingAreaResize", arg(r, 0), arg(r, 1));
            return {};
        }));
    }
    const Value me(self());
    send(me, "agument");
    if (flagOf("Opcje", "zapamietujPolozenieIRozmiarGlownegoOkna"))
        UstawieniaOkna::odczytaj(me, Value(kGroup));
    else
        send(me, "setFrameState", Value(kFrameMaximised));
    // The window is still hidden at this point, so the maximised state chosen above has merely
    // been noted by setFrameState and takes effect in show.
    send(me, "StworzMenu");
    if (lShow.toLogical(true)) send(me, "show");
    FocusManager::setFocus(selfAs<XbpWindow>());
    FocusManager::setAppWindow(me);
    return me;
}

Value GlowneOkno::show() {
    XbpDialogScalable::show();
    if (nPendingFrameState.isNumber()) {
        const Value state = nPendingFrameState;
        // Cleared before the send: if the window were still not visible, setFrameState would park
        // the state again, and clearing afterwards would lose it.
        nPendingFrameState = Value();
        send(Value(self()), "setFrameState", state);
    }
    drawingAreaResize();
    return Value(self());
}

// Applies the state at once to a visible window and otherwise parks it for show. A later call
// while hidden replaces the earlier one, so the last state wins.
Value GlowneOkno::setFrameState(const Value& state) {
    if (isVisible()) {
        XbpDialog::setFrameState(state);
        return {};
    }
    nPendingFrameState = state;
    return {};
}

void GlowneOkno::resize(const Value& oldSize, const Value& newSize) { XbpDialogScalable::resize(oldSize, newSize); }

void GlowneOkno::sizeChanged(Size old) {
    XbpDialogScalable::sizeChanged(old);
    auto area = XbpDialog::area();
    // With neither a panel nor a bar the layout made by the base class stands as it is.
    if (!area || (!oPanel.isObject() && !oInformacja.isObject())) return;
    const Point o = clientOrigin();
    // The area's size after the base call is taken as the whole room, and the parts are then cut
    // from it. With a room of 1000 by 700, a bar 35 high and a panel 200 wide, left is 208 and the
    // client area ends up 792 by 665.
    Size room = area->size();
    if (oInformacja.isObject()) room.h -= static_cast<int>(scaled(kBarHeight));
    int left = 0;
    auto panel = windowOf(oPanel);
    // A panel that has been initialised but not created takes no width, so the client area keeps
    // the full row.
    if (panel && panel->status() == 1) {
        left = panel->size().w + kSplitterThickness;
        panel->setSize({panel->size().w, room.h});
        if (auto bar = windowOf(oSplitBar)) bar->setSize({bar->size().w, room.h});
    }
    area->setPosAndSize({o.x + left, o.y}, {room.w - left, room.h});
}

// The subclassing library that sees the title-bar clicks first is needed
// only on Windows 10 under the older runtime; this platform has neither.
void GlowneOkno::agument() {
    if (!IsWindows10() || IsNewerRuntime()) return;
}

// Closing ---------------------------------------------------------------------

Value GlowneOkno::zakoncz() {
    // Leaving is asked for by a posted event, not done here: the window is still whole when this
    // returns, and a refusal changes nothing.
    if (Pytanie("Czy naprawdę chcesz wyjść z programu?"_cp)) PostAppEvent(kExitEvent, Value(), Value(), Value());
    return Value(self());
}

Value GlowneOkno::destroy() {
    // A window not yet created, or already destroyed, has nothing to save, so a second call is
    // harmless to the stored layout.
    if (status() != 1) return Value(self());
    const Value me(self());
    const Value ini = UstawieniaOkna::oINI();
    // Both saves must come before the base destroy, because the width and the place are read from
    // the living window and panel.
    if (ini.isObject())
        send(ini, "update", Value(kGroup), Value(kPanelKey), Value(numberText(PobierzSzerokoscPanelu())));
    if (flagOf("Opcje", "zapamietujPolozenieIRozmiarGlownegoOkna")) UstawieniaOkna::zapisz(me, Value(kGroup));
    XbpDialogScalable::destroy();
    return me;
}

Value GlowneOkno::handleEvent(int64_t code, const Value& mp1, const Value& mp2) {
    if (code != kBarcodeEvent) return XbpDialogScalable::handleEvent(code, mp1, mp2);
    const Value me(self());
    send(me, "barCode", mp1, mp2);
    return me;
}

void GlowneOkno::barCode(const Value&, const Value&) {}

Value GlowneOkno::setPointer(const Value& library, const Value& resource, const Value& type) {
    // One guard covers the whole walk: an error in one part ends it, the parts after it keep their
    // old pointer, and the caller still gets true.
    guarded([&] {
        XbpDialogScalable::setPointer(library, resource, type);
        for (const auto& child : children()) setPointerRecursive(Value(child), resource, type);
    });
    return Value(true);
}

void GlowneOkno::setPointerRecursive(const Value& xbp, const Value& resource, const Value& type) {
    send(xbp, "setPointer", Value(), resource, type);
    const Value list = send(xbp, "childList");
    if (!list.isArray()) return;
    for (const Value& child : list.asArray()->items()) setPointerRecursive(child, resource, type);
}

// The press point comes in screen pixels with y growing downward; the hit
// test counts from the window's lower-left corner, upward.
void GlowneOkno::WndProc(const Value&, const Value& message, const Value&, const Value& lParam) {
    if (message.toNumber(0) != kNonClientLeftDown) return;
    const auto bits = static_cast<uint32_t>(static_cast<int64_t>(lParam.toNumber(0)));
    // The low 16 bits hold x and the high 16 bits y. They are signed, since a monitor left of or
    // above the primary one has negative coordinates: 0xFFF6 means -10, not 65526.
    double x = static_cast<int16_t>(bits & 0xFFFF);
    double y = static_cast<int16_t>((bits >> 16) & 0xFFFF);
    const Size outer = XbpWindow::size();
    const Point corner = XbpWindow::pos();
    const Value button = callFunction("GetWindowTitleButtonSize");
    const double w = kTitleButtonWidth * DpiScale::SystemScale();
    const double h = nth(button, 2) * DpiScale::SystemScale();
    // Turns the y axis over and moves the origin to the window's corner. On a desktop 1080 high
    // with the window's lower edge at 40, a press at 10 gives 1080 - 10 - 40 = 1030; in a window
    // 1040 high with buttons 30 high that is above 1010, so inside the button strip.
    y = Desktop::instance()->size().h - y - corner.y;
    x = x - corner.x;
    const double W = outer.w;
    if (y <= outer.h - h) return;
    const Value me(self());
    // The buttons are counted from the right edge, each w wide. With W = 1000 and w = 50, closing
    // takes 950 to 1000, the size toggle 900 to 950 and minimising 850 to 900. On a shared edge
    // the first test wins, so 950 closes.
    if (x >= W - w && x <= W) {
        close();
    } else if (x >= W - 2 * w && x <= W - w) {
        // Any state other than normal goes back to normal, so the button maximises just a normal
        // window.
        send(me, "setFrameState", Value(XbpDialog::getFrameState() == kFrameNormal ? kFrameMaximised : kFrameNormal));
        invalidateRect();
    } else if (x >= W - 3 * w && x <= W - 2 * w) {
        send(me, "setFrameState", Value(kFrameMinimised));
    }
}

// Child windows and the window menu -------------------------------------------

std::vector<Value> GlowneOkno::childWindows() {
    // A fresh vector for each call, in the order of the area's children. Loops over it are not
    // disturbed when acting on a window changes that child list.
    std::vector<Value> out;
    auto area = XbpDialog::area();
    if (!area) return out;
    for (const auto& child : area->children())
        if (std::dynamic_pointer_cast<XbpDialog>(child)) out.emplace_back(child);
    return out;
}

int GlowneOkno::IloscOkien() { return static_cast<int>(childWindows().size()); }

Value GlowneOkno::OstatnieOkno() {
    const auto windows = childWindows();
    return windows.empty() ? Value() : windows.back();
}

Value GlowneOkno::znajdz(const Value& window) {
    // The match is by class description, not by identity: the first child described like the given
    // window is returned, even if it is another object. Children that are no dialogs are searched
    // too.
    const Value wanted = classDescribe(window, 1);
    if (!wanted.isText()) return {};
    auto area = XbpDialog::area();
    if (!area) return {};
    for (const auto& child : area->children())
        if (classDescribe(Value(child), 1).toText() == wanted.asText()) return Value(child);
    return {};
}

void GlowneOkno::aktywujOkno(const Value& window) {
    if (window.isEmpty()) return;
    // A minimised window is restored first, as focus alone would leave it an icon. The class test
    // comes before the state is asked for, because other parts may be passed in.
    if (isDerivedFrom(window, Value("XbpDialog")) && send(window, "getFrameState").toNumber(0) == kFrameMinimised)
        send(window, "setFrameState", Value(kFrameNormal));
    FocusManager::setFocus(windowOf(window));
}

Value GlowneOkno::ZamknijOkna() {
    for (const Value& child : childWindows()) {
        // The posted event names no target, so each child is made the application window just
        // before its own event goes out. Afterwards the main window takes that role back.
        FocusManager::setAppWindow(child);
        PostAppEvent(kCloseEvent, Value(), Value(), Value());
    }
    FocusManager::setAppWindow(Value(self()));
    OdswiezMenu();
    return Value(self());
}

void GlowneOkno::MinimalizujOkna() {
    for (const Value& child : childWindows()) send(child, "setFrameState", Value(kFrameMinimised));
}

// Only a maximised child makes this false; minimised ones do not count, and with no child windows
// the answer is true.
bool GlowneOkno::ZnormalizowaneOkna() {
    for (const Value& child : childWindows())
        if (send(child, "getFrameState").toNumber(0) == kFrameMaximised) return false;
    return true;
}

void GlowneOkno::Kaskaduj() {
    int n = 0;
    for (const Value& child : childWindows()) {
        if (send(child, "getFrameState").toNumber(0) != kFrameNormal) continue;
        const double hc = nth(drawingAreaCurrentSize(), 2);
        const double h = nth(send(child, "currentSize"), 2);
        // y is the lower edge and grows upward, so the height is taken off to line up the tops. In
        // an area 600 high, windows 300 high go to (0, 300), then (20, 280). n counts the windows
        // moved, so skipped ones leave no gap in the cascade.
        send(child, "setPos", pairOf(n * kCascadeStep, hc - n * kCascadeStep - h));
        ++n;
    }
}

Value GlowneOkno::UlozObokSiebie() {
    std::vector<Value> normal;
    for (const Value& child : childWindows())
        if (send(child, "getFrameState").toNumber(0) == kFrameNormal) normal.push_back(child);
    // The windows are gathered first because the share of each depends on their number. Three in
    // an area 900 wide stand at 0, 300 and 600, each 300 wide. With none the loop does not run and
    // nothing is divided by zero.
    const double k = static_cast<double>(normal.size());
    for (std::size_t j = 0; j < normal.size(); ++j) {
        const Value area = drawingAreaCurrentSize();
        const double w = nth(area, 1), h = nth(area, 2);
        send(normal[j], "setPos", pairOf(static_cast<double>(j) * w / k, 0), Value(false));
        send(normal[j], "setSize", pairOf(w / k, h));
    }
    return Value(self());
}

int GlowneOkno::OstatniaPozycjaMenuOkien() {
    if (!MenuOkno.isObject()) return 1;
    const int count = static_cast<int>(send(MenuOkno, "numItems").toNumber(0));
    for (int i = 1; i <= count; ++i) {
        const Value item = send(MenuOkno, "getItem", Value(i));
        // The window entries start right behind the first item whose third element is 4: found at
        // position 3, it gives 4. With no such item the result is 1, and the whole menu is treated
        // as window entries.
        if (nth(item, 3) == 4) return i + 1;
    }
    return 1;
}

Value GlowneOkno::UsunStareMenuOkien() {
    if (!MenuOkno.isObject()) return Value(self());
    const int from = OstatniaPozycjaMenuOkien();
    // Deleted from the end, since removing an item moves those behind it down and an upward loop
    // would skip every second one.
    for (int i = static_cast<int>(send(MenuOkno, "numItems").toNumber(0)); i >= from; --i)
        send(MenuOkno, "delItem", Value(i));
    return Value(self());
}

void GlowneOkno::OdswiezMenu() {
    const std::vector<Value> windows = childWindows();
    // The item that marks the start is not removed by the cleanup, so this position still holds
    // for the entries added below.
    const int first = OstatniaPozycjaMenuOkien();
    UsunStareMenuOkien();
    if (!MenuOkno.isObject()) return;
    listed_ = windows;
    std::weak_ptr<Object> me = self();
    for (const Value& window : windows) {
        const std::string title = send(window, "getTitle").toText();
        // The block keeps its own copy of the list and start position, so an entry opens the
        // window it was made for even if others have come or gone since. The argument is a menu
        // position: with first = 4, position 5 gives index 1, the second window. Positions outside
        // the list do nothing.
        const Value action(makeBlock([me, windows, first](Args& a) -> Value {
            auto main = std::dynamic_pointer_cast<GlowneOkno>(me.lock());
            const long long index = static_cast<long long>(arg(a, 0).toNumber(0)) - first;
            if (main && index >= 0 && index < static_cast<long long>(windows.size()))
                main->aktywujOkno(windows[static_cast<std::size_t>(index)]);
            return {};
        }));
        send(MenuOkno, "addItem", Value(makeArray({Value(UtnijDoZnaku(title, "[")), action})));
    }
}

Value GlowneOkno::OdswiezZaznaczenia(const Value& window) {
    if (!MenuOkno.isObject()) return Value(self());
    int p = OstatniaPozycjaMenuOkien();
    // Walks the list saved at the last rebuild rather than the present children: a window opened
    // since then has no entry yet and would shift every mark after it.
    for (const Value& listedWindow : listed_) {
        auto part = windowOf(listedWindow);
        const bool mark = (part && part->hasInputFocus()) || sameObject(listedWindow, window);
        send(MenuOkno, "checkItem", Value(p), Value(mark));
        ++p;
    }
    return Value(self());
}

// The menu panel and the splitter ----------------------------------------------

double GlowneOkno::PobierzSzerokoscPaneluZIni() {
    const Value ini = UstawieniaOkna::oINI();
    if (!ini.isObject()) return kDefaultPanel;
    // Text that is no number reads as 0 and so leads to the default width as well.
    const double n = Val(send(ini, "get", Value(kGroup), Value(kPanelKey)).toText());
    // A hand-edited width below one pixel would give the panel no size, or a negative one.
    return n <= 0 ? kDefaultPanel : n;
}

double GlowneOkno::PobierzSzerokoscPanelu() {
    // A visible panel is measured, since the splitter may have moved it, and the width is kept in
    // logical pixels. With the panel hidden or missing, the last known width stands.
    if (oPanel.isObject() && send(oPanel, "isVisible").toLogical(false))
        nSzerokoscPanelu = descaled(nth(send(oPanel, "currentSize"), 1));
    return nSzerokoscPanelu;
}

// The frame's left and bottom insets, since positions count from the lower-left corner.
Point GlowneOkno::clientOrigin() const {
    const FrameInsets in = insetsFor(border, titleBar);
    return {in.left, in.bottom};
}

double GlowneOkno::clientWidth() const {
    const FrameInsets in = insetsFor(border, titleBar);
    return size_.w - in.left - in.right;
}

// Without lCreate the two parts are only initialised, and createSplitBar has to finish the work
// later. Both routes create the parts first, then fill the panel and move the client area aside.
Value GlowneOkno::initSplitBar(const Value& lCreate) {
    const bool make = lCreate.toLogical(true);
    const Value me(self());
    const Point o = clientOrigin();
    const double width = scaled(nSzerokoscPanelu);
    const double hc = nth(send(drawingArea(), "currentSize"), 2);

    auto bar = std::make_shared<XbpSplitbar>();
    Args barArgs{me, Value(), pairOf(o.x + width, o.y), pairOf(kSplitterThickness, hc)};
    bar->init(barArgs);
    bar->clipSiblings = true;
    bar->Orientation = 1;
    if (make) bar->create();
    bar->Liveredraw = false;
    oSplitBar = Value(bar);

    auto panel = std::make_shared<XbpStatic>();
    Args panelArgs{me, Value(), pairOf(o.x, o.y), pairOf(width, hc)};
    panel->init(panelArgs);
    panel->clipSiblings = true;
    oPanel = Value(panel);
    const Value kolory = ClassObject("Kolory");
    if (kolory.isObject()) send(oPanel, "setColorBG", get(kolory, "Podstawowy"));

    if (make) {
        panel->create();
        fillPanel();
        placeClientArea();
    }
    // Tells the splitter which parts lie on its two sides. This waits until the panel object
    // exists, whereas the bar itself is initialised first.
    bar->Predecessor = oPanel;
    bar->Successor = drawingArea();
    std::weak_ptr<Object> weak = self();
    bar->SplitterMovedBlock = Value(makeBlock([weak](Args&) -> Value {
        if (auto main = std::dynamic_pointer_cast<GlowneOkno>(weak.lock())) main->drawingAreaResize();
        return {};
    }));
    return me;
}

Value GlowneOkno::createSplitBar() {
    if (!oSplitBar.isObject() || !oPanel.isObject()) return Value(self());
    send(oSplitBar, "create");
    send(oPanel, "create");
    fillPanel();
    placeClientArea();
    return Value(self());
}

// The side menu in the panel, following every change of the panel's size.
void GlowneOkno::fillPanel() {
    oMenu = send(ClassObject("Menu"), "new", oPanel);
    if (oMenu.isObject() && edition()) set(oMenu, "ShowCompanySection", Value(true));
    auto panel = windowOf(oPanel);
    if (!panel) return;
    std::weak_ptr<Object> weak = self();
    // Hooked up after the menu is made. The menu is looked up through the main window when the
    // panel changes size, so a menu replaced later is the one that gets resized.
    panel->resizeSlot = Value(makeBlock([weak](Args&) -> Value {
        auto main = std::dynamic_pointer_cast<GlowneOkno>(weak.lock());
        if (main && main->oMenu.isObject()) send(main->oMenu, "setSize", send(main->oPanel, "currentSize"));
        return {};
    }));
}

void GlowneOkno::placeClientArea() {
    const Value area = drawingArea();
    const Value areaSize = send(area, "currentSize");
    const double w = nth(currentSize(), 1);
    // Must run while the client area still spans the full width, for whatever it does not cover is
    // counted as frame. A window 1016 wide with an area of 1000 gives 16; with a panel of 200,
    // left is 208 and the area becomes 1016 - 208 - 16 = 792 wide. After that the difference would
    // include the panel.
    nFrameSize = w - nth(areaSize, 1);
    const Point o = clientOrigin();
    const double left = scaled(nSzerokoscPanelu) + kSplitterThickness;
    send(area, "setPosAndSize", pairOf(o.x + left, o.y), pairOf(w - left - nFrameSize, nth(areaSize, 2)));
}

Value GlowneOkno::UstawSzerokoscPanelu(const Value& width) {
    const double n = width.toNumber(0);
    // Zero, a value that is no number and the present width all leave the layout alone.
    if (n == 0 || n == nSzerokoscPanelu) return Value(self());
    nSzerokoscPanelu = n;
    const Point o = clientOrigin();
    send(drawingArea(), "setPos", pairOf(o.x + scaled(n) + kSplitterThickness, o.y));
    return Value(self());
}

// The title and the warning bar --------------------------------------------------

Value GlowneOkno::setTitle(const Value& text) {
    cTitle = text;
    const bool p = edition();
    const Date today = Today();
    const Value years = ClassObject("DaneRoczne");
    // The class is asked only when the edition flag is on and it exists; otherwise the year counts
    // as the newest and gives no warning.
    const bool newestYear = !p || !years.isObject() || send(years, "ostatniRok").toLogical(true);
    const Value month = Publics::get("MiesiacKsiegowy");
    // No separator is put between the root and the year, so the root must already end in one.
    const std::string yearFolder = Publics::get("KatalogKorzenia").toText() + std::to_string(today.year()) + "\\";
    // One reason is shown at a time, the first that holds: an older accounting year, then a
    // differing month, then a missing folder for the current year. The last comes without the
    // change button, and when none holds an earlier bar is removed.
    if (p && !newestYear) {
        const Value available = send(years, "dostepneLata");
        const Value newest = available.isArray() ? ALast(available.asArray()) : Value();
        pokazInformacje(Value("Ostrzeżenie: Obecnie ustawiony rok księgowy nie jest najnowszym rokiem księgowym "
                              "utworzonym w programie "_cp + numberText(newest.toNumber(0))),
                        Value(kWarningColour), Value(true));
    } else if (p && month.toNumber(0) != today.month() && flagOf("Opcje", "informujONieaktualnymMiesiacuKsiegowym")) {
        pokazInformacje(Value("Ostrzeżenie: Obecnie ustawiony miesiąc księgowy nie jest obecnym miesiącem księgowym"_cp),
                        Value(kWarningColour), Value(true));
    } else if (p && !DirExists(yearFolder)) {
        pokazInformacje(Value("Nowy rok księgowy można założyć w opcji \"Administracja\\Operacje\\Załóż nowy rok\""_cp),
                        Value(kWarningColour), Value(false));
    } else {
        ukryjInformacje();
    }
    return XbpDialogScalable::setTitle(text);
}

Value GlowneOkno::getTitle() {
    if (cTitle.isNil()) cTitle = Value(title);
    return cTitle;
}

void GlowneOkno::refreshTitle() {
    getTitle();
    // Sends the same title again so that setTitle repeats its checks, which matters after the
    // accounting year or month has changed.
    send(Value(self()), "setTitle", cTitle);
}

// The side panel and its splitter follow, as a resize of the window lays
// them out: left at their height, the panel would reach up under the
// information bar and hide the top of the side menu.
void GlowneOkno::growClientArea(int by) {
    const Value area = drawingArea();
    const Value size = send(area, "currentSize");
    // Only the height changes. The lower edge stays where it is, so a negative amount frees a
    // strip at the top for the bar and a positive one takes it back.
    send(area, "setSize", pairOf(nth(size, 1), nth(size, 2) + by));
    for (const Value& side : {oPanel, oSplitBar}) {
        auto part = windowOf(side);
        if (part && part->status() == 1) part->setSize({part->size().w, part->size().h + by});
    }
}

void GlowneOkno::ukryjInformacje() {
    // Without this return a second call would give the height of the bar back twice.
    if (!oInformacja.isObject()) return;
    send(oInformacja, "destroy");
    oInformacja = Value();
    cInformacja = Value();
    nInformacjaKolor = Value();
    growClientArea(static_cast<int>(scaled(kBarHeight)));
}

void GlowneOkno::pokazInformacje(const Value& text, const Value& colour, const Value& zmien) {
    const Value kolor = colour.isNumber() ? colour : Value(kAlertColour);
    const bool withButton = zmien.toLogical(false);
    // The same text in the same colour keeps the present bar, so repeated checks do not rebuild
    // it. A change removes the old one first, which also restores the area's full height before
    // the new place is worked out.
    if (oInformacja.isObject() && (cInformacja.toText() != text.toText() || nInformacjaKolor.toNumber(0) != kolor.toNumber(0)))
        ukryjInformacje();
    if (oInformacja.isObject()) return;

    const Value me(self());
    const Value areaSize = send(drawingArea(), "currentSize");
    const Point o = clientOrigin();
    auto bar = std::make_shared<XbpStaticScalable>();
    // Measured while the client area still has its full height. At scale 1 with o.y = 8 and an
    // area 600 high, the bar stands at 8 + 600 - 35 = 573, just where the area's top edge comes to
    // lie once it is shrunk to 565.
    Args a{me, Value(), pairOf(descaled(o.x), descaled(o.y + nth(areaSize, 2)) - kBarHeight),
           pairOf(descaled(clientWidth()), kBarHeight)};
    bar->init(a);
    bar->setColorBG(Colour{static_cast<int64_t>(kolor.toNumber(0))});
    bar->create();
    oInformacja = Value(bar);
    const Value label = send(ClassObject("Napis"), "new", oInformacja, pairOf(5, 10), text);
    cInformacja = text;
    nInformacjaKolor = kolor;
    if (withButton) {
        const Value years = ClassObject("DaneRoczne");
        const Value available = years.isObject() ? send(years, "dostepneLata") : Value();
        const double year = available.isArray() ? ALast(available.asArray()).toNumber(0) : Today().year();
        double month = Publics::get("MiesiacKsiegowy").toNumber(0);
        // The present month is offered only together with the present year; for another year the
        // accounting month already set is kept.
        if (year == Today().year() && flagOf("Opcje", "informujONieaktualnymMiesiacuKsiegowym")) month = Today().month();
        const double labelWidth = nth(send(label, "currentSize"), 1);
        const Value button = send(ClassObject("ProstyPrzycisk"), "new", oInformacja, pairOf(labelWidth + 10, 5),
                                  pairOf(75, 25), Value("Zmień"_cp));
        // Both numbers are the program's own, so the text holds nothing a user typed.
        const std::string macro = "ZmienMiesiac():new(" + numberText(year) + ", " + numberText(month) + ")";
        set(button, "activate", Value(makeBlock([macro](Args&) -> Value { return evaluate(macro); })));
    }
    // Last, because the bar's place above was computed from the area's height before the cut.
    growClientArea(-static_cast<int>(scaled(kBarHeight)));
}

void GlowneOkno::drawingAreaResize(const Value&, const Value&, const Value& size) {
    const Value area = drawingArea();
    if (!area.isObject()) return;
    const Value areaSize = size.isArray() ? size : send(area, "currentSize");
    if (oInformacja.isObject()) {
        const Point o = clientOrigin();
        const double height = nth(send(oInformacja, "currentSize"), 2);
        // The area is already shortened here, so the bar goes right on its top edge with no bar
        // height taken off: 8 + 565 gives 573, the same place pokazInformacje chose.
        send(oInformacja, "setPosAndSize", pairOf(descaled(o.x), descaled(o.y + nth(areaSize, 2))),
             pairOf(descaled(clientWidth()), height), Value(false));
        send(oInformacja, "invalidateRect");
    }
    send(area, "invalidateRect");
}

KAD_REGISTER(GlowneOkno, "GlowneOkno") {
    using G = GlowneOkno;
    // These names are what send and macro text can reach. Note that "nFrameState" is the parked
    // state waiting for show, not the state the window is in.
    c.parents<XbpDialogScalable>()
        .member("nSzerokoscPanelu", &G::nSzerokoscPanelu, Vis::Protected)
        .member("oInformacja", &G::oInformacja, Vis::Hidden)
        .member("cInformacja", &G::cInformacja, Vis::Hidden)
        .member("nInformacjaKolor", &G::nInformacjaKolor, Vis::Hidden)
        .member("cTitle", &G::cTitle, Vis::Hidden)
        .member("nFrameState", &G::nPendingFrameState, Vis::Hidden)
        .member("oSplitBar", &G::oSplitBar)
        .member("oPanel", &G::oPanel)
        .member("oMenu", &G::oMenu)
        .member("nFrameSize", &G::nFrameSize)
        .member("MenuOkno", &G::MenuOkno)
        .classMethod("PobierzSzerokoscPaneluZIni", [](const ClassInfo&, Args&) { return G::PobierzSzerokoscPaneluZIni(); })
        .method("setPointerRecursive", &G::setPointerRecursive, Vis::Hidden)
        .method("ukryjInformacje", &G::ukryjInformacje, Vis::Hidden)
        .method("pokazInformacje", &G::pokazInformacje, Vis::Hidden)
        .method("UsunStareMenuOkien", &G::UsunStareMenuOkien, Vis::Protected)
        .method("initSplitBar", &G::initSplitBar, Vis::Protected)
        .method("createSplitBar", &G::createSplitBar, Vis::Protected)
        .method("init", &G::init)
        .method("show", &G::show)
        .method("agument", &G::agument)
        .method("setPointer", &G::setPointer)
        .method("resize", &G::resize)
        .method("setFrameState", &G::setFrameState)
        .method("setTitle", &G::setTitle)
        .method("refreshTitle", &G::refreshTitle)
        .method("getTitle", &G::getTitle)
        .method("MinimalizujOkna", &G::MinimalizujOkna)
        .method("Kaskaduj", &G::Kaskaduj)
        .method("UlozObokSiebie", &G::UlozObokSiebie)
        .method("ZamknijOkna", &G::ZamknijOkna)
        .method("ZnormalizowaneOkna", &G::ZnormalizowaneOkna)
        .method("aktywujOkno", &G::aktywujOkno)
        .method("IloscOkien", &G::IloscOkien)
        .method("OstatnieOkno", &G::OstatnieOkno)
        .method("OdswiezMenu", &G::OdswiezMenu)
        .method("OdswiezZaznaczenia", &G::OdswiezZaznaczenia)
        .method("StworzMenu", [](G& g, Args&) { g.StworzMenu(); })
        .method("drawingAreaResize", &G::drawingAreaResize)
        .method("WndProc", &G::WndProc)
        .method("handleEvent", [](G& g, Args& a) {
            // handleEvent takes a typed event code, so the untyped arguments are unpacked here; a
            // code that is no number becomes 0.
            return g.handleEvent(static_cast<int64_t>(arg(a, 0).toNumber(0)), arg(a, 1), arg(a, 2));
        })
        .method("barCode", &G::barCode)
        .method("znajdz", &G::znajdz)
        .method("OstatniaPozycjaMenuOkien", &G::OstatniaPozycjaMenuOkien)
        .method("PobierzSzerokoscPanelu", &G::PobierzSzerokoscPanelu)
        .method("UstawSzerokoscPanelu", &G::UstawSzerokoscPanelu)
        .method("zakoncz", &G::zakoncz);
}

}  // namespace kad
