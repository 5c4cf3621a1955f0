// The fixture of the window framework tests: the GUI fixture (reset screen,
// strict script, the model lock held, errors from callbacks fail the test), the
// display scale initialised afresh for a 96 dpi screen, and helpers that make
// dialogs of the framework and read {x, y} pairs. Public variables a test sets
// (GOkno, Opcje) are released at the end.
#pragma once

#include <memory>
#include <utility>

#include "platform/gui/Screen.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"
#include "scaling/DpiScale.h"
#include "tests/gui/GuiFixture.h"

namespace kad {

using Pair = std::pair<double, double>;

inline Value pair(double a, double b) { return Value(makeArray({Value(a), Value(b)})); }

inline Pair pairOf(const Value& v) {
    if (!v.isArray() || v.asArray()->size() != 2) return {-99999, -99999};
    return {v.asArray()->get(1).toNumber(-99999), v.asArray()->get(2).toNumber(-99999)};
}

class WindowsFixture : public GuiFixture {
protected:
    WindowsFixture() { screen(96); }
    ~WindowsFixture() override {
        Publics::release("GOkno");
        Publics::release("Opcje");
        DpiScale::forgetSystemScale();
        DpiScale::staticClass().runInitClass();
    }

    static void screen(int dpi) {
        Screen::setDpi(dpi);
        DpiScale::forgetSystemScale();
        DpiScale::staticClass().classObject();
        DpiScale::staticClass().runInitClass();
    }

    // new(parent, owner, pos, size, NIL, visible) and create(), as a dialog of T.
    template <class T>
    static std::shared_ptr<T> made(const Value& pos = pair(100, 100), const Value& size = pair(416, 339),
                                   bool visible = true) {
        auto d = std::make_shared<T>();
        Args a{Value(), Value(), pos, size, Value(), Value(visible)};
        d->init(a);
        d->border = 9;
        d->create();
        return d;
    }

    static bool same(const Value& v, const std::shared_ptr<Object>& o) {
        return v.isObject() && v.asObject().get() == o.get();
    }
};

}  // namespace kad
