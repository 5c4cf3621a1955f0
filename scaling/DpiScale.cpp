// DpiScale: class variables live in the class description (so the options and
// the host reach them by name); the system factor is a process-wide atomic, as
// racing first callers all compute the same value. Rounding is the sibling
// library's, half away from zero.
#include "scaling/DpiScale.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "outside/sibling/NumberFunctions.h"
#include "platform/gui/Desktop.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Gra.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/XbpFont.h"
#include "platform/gui/XbpPartHandler.h"
#include "platform/gui/XbpPresSpace.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/text/Literal.h"
#include "scaling/Czcionka.h"

namespace kad {

namespace {

std::atomic<double> systemFactor{0};

constexpr int kLogPixelsX = 88;
constexpr double kSampleWidthPerFactor = 300;

const ClassInfo& built() {
    const ClassInfo& c = DpiScale::staticClass();
    c.classObject();
    return c;
}

Value readVar(const ClassInfo& c, const char* name) {
    std::lock_guard lk(c.classVarLock());
    return c.classVar(name);
}

void writeVar(const ClassInfo& c, const char* name, Value v) {
    std::lock_guard lk(c.classVarLock());
    c.classVar(name) = std::move(v);
}

double number(const Value& v) {
    if (!v.isNumber()) raiseArgumentType(v, "N");
    return v.asNumber();
}

double factorOf(const Value& factor) {
    return factor.isNil() ? DpiScale::nScale() : number(factor);
}

Value rounded(double n) {
    return Value(Zaokraglij(n, 0));
}

// The width of the sample text in the application window's presentation space
// (the desktop's while the host has set no application window).
int sampleTextWidth() {
    GuiGuard g;
    std::shared_ptr<XbpWindow> window = windowOf(FocusManager::appWindow());
    if (!window) window = Desktop::instance();
    Args none;
    auto ps = presSpaceOf(window->lockPS(none));
    if (!ps) return 0;
    const auto box = GraQueryTextBox(*ps, "Chsząszcz brzmi w trzcinie w Szczebrzeszynie"_cp);
    window->unlockPS();
    return box[2].x - box[0].x;
}

void initClass(const ClassInfo& c) {
    writeVar(c, "lUseSystemSettings", Value(true));
    writeVar(c, "lMustNotUseSystemSettings", Value(false));
    writeVar(c, "_nScale", Value(1));
    writeVar(c, "cFont", Value(Czcionka::familyName()));
    writeVar(c, "nFont", Value(8.1));
    if (AppType() != 3) return;
    // A screen that already enlarges text: following the system factor would
    // enlarge it twice, so the system factor becomes the stored one instead.
    if (sampleTextWidth() > kSampleWidthPerFactor * DpiScale::SystemScale()) {
        writeVar(c, "lMustNotUseSystemSettings", Value(true));
        writeVar(c, "_nScale", Value(DpiScale::SystemScale()));
    }
}

Value childrenOf(const Value& part) {
    if (isDerivedFrom(part, Value("XbpDialog"))) return send(get(part, "drawingArea"), "childList");
    return send(part, "childList");
}

}  // namespace

double DpiScale::SystemScale() {
    if (const double cached = systemFactor.load(std::memory_order_relaxed); cached != 0) return cached;
    double dpi = 96;
    guarded([&] {
        // A context of window 0 is the whole screen, as on Windows: the dpi is the
        // screen's, and no part of the model is touched (class set-up runs this
        // where the GUI lock may not be held).
        const Value hwnd(0);
        const Value dc = callFunction("GetDC", hwnd);
        dpi = number(callFunction("GetDeviceCaps", dc, kLogPixelsX));
        callFunction("ReleaseDC", dc, hwnd);
    });
    double factor = dpi / 96;
    if (!(factor >= 1)) factor = 1;  // also a NaN answer
    factor = std::min(factor, 3.0);
    systemFactor.store(factor, std::memory_order_relaxed);
    return factor;
}

void DpiScale::forgetSystemScale() {
    systemFactor.store(0);
}

bool DpiScale::useSystemSettings() {
    const ClassInfo& c = built();
    return readVar(c, "lUseSystemSettings").toLogical(false) &&
           !readVar(c, "lMustNotUseSystemSettings").toLogical(false);
}

double DpiScale::nScale() {
    if (useSystemSettings()) return SystemScale();
    return readVar(built(), "_nScale").toNumber(1);
}

double DpiScale::setNScale(const Value& factor) {
    if (factor.isNumber()) writeVar(built(), "_nScale", factor);
    return nScale();
}

// Both are assignable by name; a wrong kind surfaces where a font is made.
std::string DpiScale::cFont() {
    const Value family = readVar(built(), "cFont");
    if (!family.isText()) raiseArgumentType(family, "C");
    return family.asText();
}

double DpiScale::nFont() {
    return number(readVar(built(), "nFont"));
}

Value DpiScale::Scale(const Value& value, const Value& factor) {
    const double f = factorOf(factor);
    if (value.isEmpty()) return {};
    if (f == 1) return value;
    if (!value.isArray()) return rounded(number(value) * f);
    Array& a = *value.asArray();
    // The caller's own array takes the zeros: it usually is a control's aTruePos.
    if (a.at(1).isNil()) a.at(1) = Value(0);
    if (a.at(2).isNil()) a.at(2) = Value(0);
    return Value(makeArray({rounded(number(a.at(1)) * f), rounded(number(a.at(2)) * f)}));
}

Value DpiScale::Descale(const Value& value, const Value& factor) {
    const double f = factorOf(factor);
    if (value.isEmpty() || f == 0 || f == 1) return value;
    if (!value.isArray()) return rounded(number(value) / f);
    const Array& a = *value.asArray();
    return Value(makeArray({rounded(number(a.at(1)) / f), rounded(number(a.at(2)) / f)}));
}

bool DpiScale::IsScalable(const Value& part) {
    Value at = part;
    while (at.isObject()) {
        if (classOf(at)->isDerivedFrom("XbpDialogScalable")) return true;
        auto p = partOf(at);
        if (!p) return false;
        at = objectValue(p->parentPart());
    }
    return false;
}

void DpiScale::makeFont(double factor, Value& out) {
    GuiGuard g;
    auto font = std::make_shared<XbpFont>();
    out = Value(font);
    font->familyName = cFont();
    font->nominalPointSize = nFont() * factor / SystemScale();
    font->codePage = 1;
    font->antiAliased = Czcionka::AntiAliased();
    Args none;
    font->create(none);
}

void DpiScale::SetScaleRecursive(const Value& part, const Value& factor, const Value& font) {
    const Value children = childrenOf(part);
    if (!IsMemberVar(part, "nScale")) return;
    Value treeFont = font;
    if (treeFont.isNil()) makeFont(number(factor), treeFont);
    send(part, "setFont", treeFont);
    Value pos = get(part, "aTruePos");
    Value size = get(part, "aTrueSize");
    if (pos.isNil()) pos = send(part, "currentPos");
    if (size.isNil()) size = send(part, "currentSize");
    set(part, "nScale", factor);
    if (IsMethod(part, "SetPosAndSize")) {
        send(part, "SetPosAndSize", pos, size);
    } else {
        send(part, "SetPos", pos);
        send(part, "SetSize", size);
    }
    if (children.isArray())
        for (const Value& child : children.asArray()->items()) SetScaleRecursive(child, factor, treeFont);
    if (isDerivedFrom(part, Value("OknoModalne"))) send(part, "centruj");
}

KAD_REGISTER(DpiScale, "DpiScale") {
    c.classVar("_nScale", Value(1), ClassVarScope::Shared, Vis::Hidden)
        .classVar("lUseSystemSettings", Value(true))
        .classVar("lMustNotUseSystemSettings", Value(false))
        .classVar("cFont", Value(""))
        .classVar("nFont", Value(8.1))
        .initClass(initClass)
        .method("init", [](DpiScale& d, Args&) { return d.self(); })
        .classMethod("InitClass", [](const ClassInfo& ci, Args&) { initClass(ci); })
        .classMethod("SystemScale", [](const ClassInfo&, Args&) { return DpiScale::SystemScale(); })
        .classMethod("Scale", [](const ClassInfo&, Args& a) { return DpiScale::Scale(arg(a, 0), arg(a, 1)); })
        .classMethod("Descale", [](const ClassInfo&, Args& a) { return DpiScale::Descale(arg(a, 0), arg(a, 1)); })
        .classMethod("IsScalable", [](const ClassInfo&, Args& a) { return DpiScale::IsScalable(arg(a, 0)); })
        .classMethod("SetScaleRecursive",
                     [](const ClassInfo&, Args& a) { DpiScale::SetScaleRecursive(arg(a, 0), arg(a, 1), arg(a, 2)); })
        .classMethod("useSystemSettings", [](const ClassInfo&, Args&) { return DpiScale::useSystemSettings(); })
        .classMethod("nScale", [](const ClassInfo&, Args& a) {
            return a.empty() ? DpiScale::nScale() : DpiScale::setNScale(a[0]);
        });
}

}  // namespace kad
