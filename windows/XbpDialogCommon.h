// XbpDialogCommon: the base of every dialog but the main window. It keeps the
// one window stack of the process (the order in which dialogs were created and
// last activated), from which a closing dialog learns whom to hand the
// application window and the focus, and it receives scanned barcodes
// (event 134217734) for the dialog's `barcode` block and method.
#pragma once

#include <memory>
#include <vector>

#include "scaling/XbpDialogScalable.h"

namespace kad {

class XbpDialogCommon : public XbpDialogScalable {
    KAD_CLASS(XbpDialogCommon)
public:
    XbpDialogCommon() = default;

    static constexpr int64_t kBarcodeEvent = 134217734;

    Value pushToWindowStack();
    Value removeFromWindowStack();
    Value init(Args& a);
    Value create(Args& a) override;
    using XbpDialogScalable::create;
    Value destroy() override;
    Value hide() override;
    void setDisplayFocus(const Value& mp1 = {}, const Value& mp2 = {}) override;
    virtual void barcode(const Value& mp1, const Value& mp2);
    // The window nearest the top that is created and visible and is not `except`.
    static Value getTopVisibleWindow(const Value& except = {});
    Value handleEvent(int64_t code, const Value& mp1, const Value& mp2) override;

    // The windows on the stack, bottom first (tests and diagnostics).
    static std::vector<std::shared_ptr<Object>> windowStack();
    // The class variable `aWindowStack` by name: reading gives the stack as an
    // array, bottom first; assigning an array makes it the stack (each window
    // once, by identity). The stack itself never owns a window.
    static Value aWindowStack();
    static void setWindowStack(const Value& windows);

    Value barcodeBlock;  // the member `barcode`
};

}  // namespace kad
