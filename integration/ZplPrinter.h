// ZplPrinter: barcode labels on a ZPL printer. A label script's six
// placeholders are filled from a print context (the current record of a
// table, a record list window, an object, a block or the built-in test data)
// and the script is sent raw, once per copy, through the Quorvane bridge.
#pragma once

#include <string>

#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace kad {

class ZplPrinter : public virtual Object {
    KAD_CLASS(ZplPrinter)
public:
    ZplPrinter() = default;

    void init(const Value& printerName);
    bool print(const std::string& script, const Value& copies = {});
    Value printWithDialog(const std::string& script);
    bool test();
    static Value ustawienia();
    static bool czySkonfigurowana();

    // The script with its placeholders filled from `context`.
    std::string fill(const std::string& script) const;

    Value context;

private:
    std::string cPrinterName;
};

}  // namespace kad
