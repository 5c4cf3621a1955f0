// Window functions of the sibling library and their registrations.
#include "outside/sibling/WindowFunctions.h"

#include "outside/sibling/OutsideSettings.h"

#include <cmath>

#include "platform/gui/Desktop.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/Screen.h"
#include "platform/gui/XbpPartHandler.h"
#include "platform/gui/XbpWindow.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"

namespace kad {

namespace {

// GetDeviceCaps indexes the system asks for.
constexpr int kHorzRes = 8;
constexpr int kVertRes = 10;
constexpr int kLogPixelsX = 88;
constexpr int kLogPixelsY = 90;
// GetSystemMetrics indexes of a title-bar button.
constexpr int kCxSize = 30;
constexpr int kCySize = 31;

bool derived(const ObjectRef& o, const Value& cls) { return isDerivedFrom(Value(o), cls); }

// Visits the tree depth first, each part before its own children. The starting part is not tested,
// and a match does not stop the descent, so matches nested in matches are listed too.
void collect(const std::shared_ptr<XbpPartHandler>& part, const Value& cls, Array& out) {
    for (const auto& child : part->children()) {
        if (derived(child, cls)) out.add(Value(child));
        collect(child, cls, out);
    }
}

// The parent may be given as an array {width, height}, counted from 1, or as a window. Anything
// else, nil included, means the whole desktop.
Size sizeOfParent(const Value& parent) {
    if (parent.isArray()) {
        const Array& a = *parent.asArray();
        return {static_cast<int>(a.get(1).toNumber()), static_cast<int>(a.get(2).toNumber())};
    }
    if (auto w = windowOf(parent)) return w->size();
    return Screen::desktopSize();
}

// Searches the root first, then its descendants depth first. A child that is not a window is
// skipped together with everything below it.
std::shared_ptr<XbpWindow> findByHandle(const std::shared_ptr<XbpWindow>& root, double hwnd) {
    if (root->getHWND().toNumber(-1) == hwnd) return root;
    for (const auto& child : root->children()) {
        auto w = std::dynamic_pointer_cast<XbpWindow>(child);
        if (!w) continue;
        if (auto found = findByHandle(w, hwnd)) return found;
    }
    return nullptr;
}

Value pointArray(Point p) { return Value(makeArray({Value(p.x), Value(p.y)})); }

}  // namespace

// The object itself is tested before its parents, so an object already of the class is its own
// answer. Nil comes back when the chain ends without a match.
Value XbpClosest(const Value& obj, const Value& cls) {
    if (!obj.isObject() || cls.isNil()) return {};
    GuiGuard g;
    if (derived(obj.asObject(), cls)) return obj;
    for (auto p = partOf(obj) ? partOf(obj)->parentPart() : nullptr; p; p = p->parentPart())
        if (derived(p, cls)) return Value(p);
    return {};
}

// Always answers an array, empty for a missing part or class, so callers can loop over it without
// a test.
ArrayRef XbpFind(const Value& parent, const Value& cls) {
    auto out = makeArray();
    auto part = partOf(parent);
    if (!part || cls.isNil()) return out;
    GuiGuard g;
    collect(part, cls, *out);
    return out;
}

Value XbpNext(const Value& obj) {
    auto part = partOf(obj);
    if (!part) return {};
    GuiGuard g;
    auto parent = part->parentPart();
    if (!parent) return {};
    const auto siblings = parent->children();
    // Writing the limit as i + 1 avoids an unsigned wrap for an empty list and leaves the last
    // child without a successor.
    for (std::size_t i = 0; i + 1 < siblings.size(); ++i)
        if (siblings[i] == part) return Value(siblings[i + 1]);
    return {};
}

Point SrodekOkna(const Value& parent, Size size) {
    const Size p = sizeOfParent(parent);
    // Dividing by 2.0 and rounding down keeps one direction even when the window is larger than
    // its parent: widths 100 and 201 give -51, where integer division would give -50. The result
    // is not held inside the parent.
    return {static_cast<int>(std::floor((p.w - size.w) / 2.0)), static_cast<int>(std::floor((p.h - size.h) / 2.0))};
}

Point PrawdziwaPozycja(const Value& control) {
    // Anything that is not a window answers the point 0, 0.
    auto w = windowOf(control);
    return w ? w->screenOrigin() : Point{0, 0};
}

bool XbpIsThemeActive() { return Screen::themeActive(); }
void XbpThemeAppProperties(bool on) { Screen::setThemeActive(on); }
bool IsNewerRuntime() { return OutsideSettings::get().newerRuntime; }
bool IsWindows10() { return false; }

// Both axes share one resolution, and an index not listed here answers 0.
int GetDeviceCaps(int /*dc: every context is the one headless screen*/, int index) {
    switch (index) {
        case kLogPixelsX:
        case kLogPixelsY: return Screen::dpi();
        case kHorzRes: return Screen::desktopSize().w;
        case kVertRes: return Screen::desktopSize().h;
        default: return 0;
    }
}

int GetSystemMetrics(int index) { return Screen::systemMetric(index); }

bool BringWindowToTop(int hwnd) {
    GuiGuard g;
    auto w = findByHandle(Desktop::instance(), hwnd);
    // The desktop is the root of the search and can match the handle itself; it is refused because
    // it has no window to be raised above.
    if (!w || w == Desktop::instance()) return false;
    w->toFront();
    return true;
}

namespace {

Size sizeArg(const Value& v) {
    // Without an array the size is 0 by 0, so SrodekOkna answers the middle point itself: 400, 300
    // for a parent of 800 by 600.
    if (!v.isArray()) return {0, 0};
    return {static_cast<int>(v.asArray()->get(1).toNumber()), static_cast<int>(v.asArray()->get(2).toNumber())};
}

int intOf(const Value& v) { return static_cast<int>(v.toNumber(0)); }

}  // namespace

KAD_FUNCTION(XbpClosest) { return XbpClosest(arg(a, 0), arg(a, 1)); }
KAD_FUNCTION(XbpFind) { return XbpFind(arg(a, 0), arg(a, 1)); }
KAD_FUNCTION(XbpNext) { return XbpNext(arg(a, 0)); }
KAD_FUNCTION(SrodekOkna) { return pointArray(SrodekOkna(arg(a, 0), sizeArg(arg(a, 1)))); }
KAD_FUNCTION(PrawdziwaPozycja) { return pointArray(PrawdziwaPozycja(arg(a, 0))); }
KAD_FUNCTION(XbpIsThemeActive) { return XbpIsThemeActive(); }
KAD_FUNCTION(XbpThemeAppProperties) {
    // A call without an argument turns the themes on.
    XbpThemeAppProperties(arg(a, 0).toLogical(true));
    return {};
}
KAD_FUNCTION(IsWindows10) { return IsWindows10(); }
KAD_FUNCTION(GetWindowTitleButtonSize) {
    return Value(makeArray({Value(GetSystemMetrics(kCxSize)), Value(GetSystemMetrics(kCySize))}));
}
// A device context is the window handle itself: the headless screen has one surface.
KAD_FUNCTION(GetDC) { return Value(intOf(arg(a, 0)) + 1); }
KAD_FUNCTION(GetDeviceCaps) { return GetDeviceCaps(intOf(arg(a, 0)), intOf(arg(a, 1))); }
// GetDC only computes a number, so there is nothing to free; 1 is the Win32 answer for a released
// context.
KAD_FUNCTION(ReleaseDC) { return 1; }
KAD_FUNCTION(GetSystemMetrics) { return GetSystemMetrics(intOf(arg(a, 0))); }
KAD_FUNCTION(BringWindowToTop) { return BringWindowToTop(intOf(arg(a, 0))); }

}  // namespace kad
