// The window stack and the barcode event of every dialog. The stack is shared
// by the GUI thread and the threads of the wait and progress windows, so one
// mutex guards it; the scan for the top visible window copies the candidates
// under that mutex and asks them about their state only after releasing it,
// because those questions take the GUI model lock and a thread holding the
// model lock may be waiting for the stack.
#include "windows/XbpDialogCommon.h"

#include <algorithm>
#include <mutex>

#include "core/Diagnostyka.h"
#include "platform/gui/GuiLock.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/text/Literal.h"
#include "scaling/XbpDialogScalable.h"

namespace kad {

namespace {

struct WindowStack {
    std::mutex lock;
    std::vector<std::weak_ptr<Object>> windows;  // the last is the top
};

WindowStack& stack() {
    static WindowStack s;
    return s;
}

// Removes every occurrence of the window, and entries whose window is gone.
void eraseFrom(std::vector<std::weak_ptr<Object>>& windows, const Object* window) {
    std::erase_if(windows, [&](const std::weak_ptr<Object>& w) {
        auto held = w.lock();
        return !held || held.get() == window;
    });
}

}  // namespace

Value XbpDialogCommon::pushToWindowStack() {
    auto me = self();
    WindowStack& s = stack();
    std::lock_guard lk(s.lock);
    eraseFrom(s.windows, me.get());
    s.windows.push_back(me);
    return Value(me);
}

Value XbpDialogCommon::removeFromWindowStack() {
    auto me = self();
    if (auto e = guarded([&] {
            WindowStack& s = stack();
            std::lock_guard lk(s.lock);
            eraseFrom(s.windows, me.get());
        }))
        Diagnostyka::trace(Value("Problem w trakcie usuwania z stosu okien"_cp));
    return Value(me);
}

Value XbpDialogCommon::init(Args& a) { return XbpDialogScalable::init(a); }

// The system's windows are made with init's arguments; create takes none.
Value XbpDialogCommon::create(Args&) {
    pushToWindowStack();
    Args none;
    return XbpDialogScalable::create(none);
}

Value XbpDialogCommon::destroy() {
    removeFromWindowStack();
    XbpDialogScalable::destroy();
    return {};
}

Value XbpDialogCommon::hide() {
    removeFromWindowStack();
    return XbpDialogScalable::hide();
}

void XbpDialogCommon::setDisplayFocus(const Value& mp1, const Value& mp2) {
    pushToWindowStack();
    XbpDialogScalable::setDisplayFocus(mp1, mp2);
}

void XbpDialogCommon::barcode(const Value&, const Value&) {}

Value XbpDialogCommon::getTopVisibleWindow(const Value& except) {
    std::vector<std::shared_ptr<Object>> candidates;
    {
        WindowStack& s = stack();
        std::lock_guard lk(s.lock);
        candidates.reserve(s.windows.size());
        for (const auto& w : s.windows)
            if (auto held = w.lock()) candidates.push_back(std::move(held));
    }
    const Object* skipped = except.isObject() ? except.asObject().get() : nullptr;
    // The candidates are dropped under the model lock too: one of them may be
    // the last reference to a window another thread has just destroyed.
    GuiGuard model;
    Value found;
    for (auto it = candidates.rbegin(); it != candidates.rend() && found.isNil(); ++it) {
        if (it->get() == skipped) continue;
        auto window = std::dynamic_pointer_cast<XbpWindow>(*it);
        if (window && window->status() == 1 && window->isVisible()) found = Value(window);
    }
    candidates.clear();
    return found;
}

std::vector<std::shared_ptr<Object>> XbpDialogCommon::windowStack() {
    std::vector<std::shared_ptr<Object>> out;
    WindowStack& s = stack();
    std::lock_guard lk(s.lock);
    for (const auto& w : s.windows)
        if (auto held = w.lock()) out.push_back(std::move(held));
    return out;
}

Value XbpDialogCommon::aWindowStack() {
    std::vector<Value> out;
    for (auto& w : windowStack()) out.emplace_back(std::move(w));
    return Value(makeArray(std::move(out)));
}

void XbpDialogCommon::setWindowStack(const Value& windows) {
    std::vector<std::weak_ptr<Object>> replacement;
    if (windows.isArray())
        for (const Value& w : windows.asArray()->items())
            if (w.isObject()) {
                eraseFrom(replacement, w.asObject().get());
                replacement.push_back(w.asObject());
            }
    WindowStack& s = stack();
    std::lock_guard lk(s.lock);
    s.windows = std::move(replacement);
}

Value XbpDialogCommon::handleEvent(int64_t code, const Value& mp1, const Value& mp2) {
    if (code != kBarcodeEvent) return XbpDialogScalable::handleEvent(code, mp1, mp2);
    const Value me(self());
    if (barcodeBlock.isBlock()) Eval(barcodeBlock, mp1, mp2, me);
    send(me, "barcode", mp1, mp2);
    return me;
}

KAD_REGISTER(XbpDialogCommon, "XbpDialogCommon") {
    using D = XbpDialogCommon;
    c.parents<XbpDialogScalable>()
        // The shared class variable of the dialog classes, by name for them only.
        .classMethod(
            "aWindowStack",
            [](const ClassInfo&, Args& a) {
                if (!a.empty()) D::setWindowStack(a[0]);
                return D::aWindowStack();
            },
            Vis::Protected)
        .member("barcode", &D::barcodeBlock)
        .method("pushToWindowStack", &D::pushToWindowStack)
        .method("removeFromWindowStack", &D::removeFromWindowStack)
        .method("init", &D::init)
        .method("hide", &D::hide)
        .method("setDisplayFocus", &D::setDisplayFocus)
        .method("barcode", &D::barcode)
        .classMethod("getTopVisibleWindow", [](const ClassInfo&, Args& a) { return D::getTopVisibleWindow(arg(a, 0)); })
        .method("handleEvent", [](D& d, Args& a) {
            return d.handleEvent(static_cast<int64_t>(arg(a, 0).toNumber(0)), arg(a, 1), arg(a, 2));
        });
}

}  // namespace kad
