// EscPosPrinter: ready ESC/POS data sent raw to a receipt printer through the
// Quorvane bridge. It builds no commands and keeps no settings: the host
// composes the bytes and names the printer.
#pragma once

#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace kad {

class EscPosPrinter : public virtual Object {
    KAD_CLASS(EscPosPrinter)
public:
    EscPosPrinter() = default;

    void init(const Value& printerName);
    bool print(const Value& data) const;

private:
    Value cPrinterName;
};

}  // namespace kad
