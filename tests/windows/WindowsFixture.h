// The fixture of the window framework tests: the basic-control fixture (reset
// screen at 96 dpi, strict script, the model lock held, errors from callbacks
// fail the test, an options object, icon libraries) with the help button's
// picture added, and helpers that make dialogs of the framework. The main
// window a test puts in GOkno is released at the end.
#pragma once

#include <memory>
#include <utility>

#include <cstdio>

#include "platform/gui/ResourceStore.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"
#include "tests/controls/ControlsFixture.h"

namespace kad {

constexpr int kHelp = test::picture::kHelp;

class WindowsFixture : public ControlsTest {
protected:
    WindowsFixture() {
        test::addIconPictures({kHelp});
    }
    ~WindowsFixture() override { Publics::release("GOkno"); }

    // new(parent, owner, pos, size, NIL, visible) and create(), as a dialog of T.
    template <class T>
    static std::shared_ptr<T> dialogOf(const Value& pos = pair(100, 100), const Value& size = pair(416, 339),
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
