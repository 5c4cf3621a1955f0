// The fixture every GUI test starts from: a reset screen (96 dpi, 1920x1080,
// fixed text metrics, a manual clock), empty queues, no focus, an empty
// clipboard, a strict script, and a record of errors that reached the error
// sink from callbacks (a test that expects none fails on any). The test body is
// host code working on the model, so it holds the model lock; the lock checks
// are on, and a test fails when any thread used the model without the lock.
// A test that waits for another thread gives the lock up meanwhile (GuiRelease).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/Desktop.h"
#include "platform/gui/Geometry.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/XbpDialog.h"
#include "platform/gui/XbpIWindow.h"
#include "platform/gui/drive/GuiDriver.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Error.h"

namespace kad {

class GuiFixture : public ::testing::Test {
protected:
    GuiFixture() {
        setDefaultErrorSink([this](const Error& e) { errors.push_back(e.description); });
        guilock::resetViolations();
        guilock::setChecking(true);
    }
    ~GuiFixture() override {
        // The test's windows close at its end, as a user's do, so whatever
        // they hold of each other is let go with them.
        for (auto& window : Desktop::instance()->children()) window->destroy();
        setDefaultErrorSink(nullptr);
        guilock::setChecking(false);
    }
    void TearDown() override {
        EXPECT_EQ(errors, std::vector<std::string>{}) << "errors reported from callbacks";
        EXPECT_EQ(guilock::violations(), 0) << "the model was used without its lock, first in "
                                             << guilock::firstViolation();
    }

    // A dialog on the desktop whose drawing area has the given size (border 9, titled).
    std::shared_ptr<XbpDialog> dialog(Size area = {400, 300}, Point pos = {100, 100}) {
        auto d = std::make_shared<XbpDialog>();
        d->border = 9;
        Args a{Value(), Value(), pointValue(pos), sizeValue({area.w + 16, area.h + 39})};
        d->create(a);
        return d;
    }

    // A part of class T created in `parent` (a dialog means its drawing area).
    template <class T>
    std::shared_ptr<T> part(const std::shared_ptr<XbpWindow>& parent, Point pos, Size size,
                            const std::function<void(T&)>& setup = {}) {
        std::shared_ptr<XbpWindow> into = parent;
        if (auto d = std::dynamic_pointer_cast<XbpDialog>(parent)) into = d->area();
        auto p = std::make_shared<T>();
        Args a{objectValue(into), Value(), pointValue(pos), sizeValue(size)};
        p->init(a);
        if (setup) setup(*p);
        p->create();
        return p;
    }

    static Value block(std::function<void(Args&)> f) {
        return Value(makeBlock([f = std::move(f)](Args& a) {
            f(a);
            return Value();
        }));
    }

    GuiGuard hold;
    GuiDriver gui;
    std::vector<std::string> errors;
};

}  // namespace kad
