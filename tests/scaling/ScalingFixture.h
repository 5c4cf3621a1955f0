// The fixture of the display-scaling tests: a reset GUI (GuiDriver), a screen
// of a chosen dpi with the scale classes initialised afresh for it, helpers
// that make scalable parts and read pairs, and a recording stand-in for the
// diagnostics class, installed on demand.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/gui/GuiLock.h"
#include "platform/gui/Screen.h"
#include "platform/gui/drive/GuiDriver.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/ScopedClass.h"
#include "scaling/Czcionka.h"
#include "scaling/DpiScale.h"
#include "tests/support/ScreenAtDpi.h"

namespace kad {

using Pair = std::pair<double, double>;

// A help link holding `id`, made by name as the system makes one (a make_shared
// of it next to parts draws a false -Warray-bounds from GCC 12).
inline Value pomoc(const Value& id) {
    return send(ClassObject("Pomoc"), "new", id);
}

inline Value pair(double a, double b) {
    return Value(makeArray({Value(a), Value(b)}));
}

inline Pair pairOf(const Value& v) {
    if (!v.isArray() || v.asArray()->size() != 2) return {-99999, -99999};
    return {v.asArray()->get(1).toNumber(-99999), v.asArray()->get(2).toNumber(-99999)};
}

// The errors handed to Diagnostyka:raportujBlad while a test ran.
inline std::vector<std::string>& reportedErrors() {
    static std::vector<std::string> errors;
    return errors;
}

// A "Diagnostyka" that records the errors reported to it, standing in for the
// library's own while the object lives.
class RecordingDiagnostyka {
public:
    RecordingDiagnostyka() : scope_(cls()) { reportedErrors().clear(); }

private:
    static const ClassInfo& cls() {
        static const ClassInfo* info = [] {
            auto* ci = new ClassInfo("Diagnostyka", nullptr);
            ClassBuilder<Object>(*ci).classMethod("raportujBlad", [](const ClassInfo&, Args& a) {
                reportedErrors().push_back(get(arg(a, 0), "description").toText());
            });
            return ci;
        }();
        return *info;
    }
    ScopedClass scope_;
};

class ScalingTest : public ::testing::Test {
protected:
    ScalingTest() { screen(96); }
    // The test body is the GUI thread: it holds the model lock, as the event loop does.
    GuiGuard hold_;
    ~ScalingTest() override {
        Publics::release("KatalogProgramu");
        forgetScreenScale();
    }

    // A screen of that dpi, measured afresh, with the display scale's class
    // initialisation run again for it (following the system factor).
    static void screen(int dpi) { screenAt(dpi); }

    // A factor of the user's choosing: the system factor is no longer followed.
    static void fixedFactor(double factor) { kad::fixedFactor(factor); }

    // new(parent, NIL, pos, size) and then create(), as the system makes a part.
    template <class T>
    static std::shared_ptr<T> made(const Value& parent, const Value& pos, const Value& size) {
        auto p = std::make_shared<T>();
        Args a{parent, Value(), pos, size};
        p->init(a);
        p->create();
        return p;
    }

    GuiDriver gui;
};

}  // namespace kad
