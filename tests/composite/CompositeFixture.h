// The fixture of the composite-control tests: a reset GUI with a scalable
// dialog of a chosen drawing-area size on a screen of a chosen dpi, and
// helpers that make a control by name, as the host makes them.
#pragma once

#include <memory>
#include <utility>

#include "platform/runtime/Array.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Pair.h"
#include "scaling/ScalableControls.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/ScreenAtDpi.h"

namespace kad {

class CompositeTest : public GuiFixture {
protected:
    CompositeTest() { window(); }
    ~CompositeTest() override { forgetScreenScale(); }

    // A scalable dialog whose drawing area is `room` logical pixels, on a screen of `dpi`.
    void window(Size room = {600, 400}, int dpi = 96) {
        screenAt(dpi);
        if (dlg) dlg->destroy();
        dlg = std::make_shared<XbpDialogScalable>();
        dlg->border = 9;
        const auto insets = XbpDialog::insetsFor(9, true);
        const double f = dpi / 96.0;
        Args a{Value(), Value(), pairOf(100, 100),
               pairOf(room.w + (insets.left + insets.right) / f, room.h + (insets.top + insets.bottom) / f)};
        dlg->init(a);
        dlg->create();
        area = objectValue(dlg->area());
    }

    template <class T = XbpWindow>
    static std::shared_ptr<T> as(const Value& v) {
        return v.isObject() ? std::dynamic_pointer_cast<T>(v.asObject()) : nullptr;
    }
    static double at(const Value& pair, std::size_t i) { return pair.isArray() ? pair.asArray()->get(i).toNumber(-1) : -1; }

    std::shared_ptr<XbpDialogScalable> dlg;
    Value area;
};

}  // namespace kad
