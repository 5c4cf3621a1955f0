// EscPosPrinter: the data reach the bridge byte for byte. The bridge takes a
// text without a length and the raw printer stops at its first zero byte, so
// data holding one are refused before the call: a receipt is never sent cut
// short while the caller is told it was printed.
#include "integration/EscPosPrinter.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"

namespace kad {

void EscPosPrinter::init(const Value& printerName) { cPrinterName = printerName; }

bool EscPosPrinter::print(const Value& data) const {
    if (data.isText() && data.asText().find('\0') != std::string::npos) return false;
    return send(ClassObject("Quorvane"), "EscPosPrint", cPrinterName, data).toLogical(false);
}

KAD_REGISTER(EscPosPrinter, "EscPosPrinter") {
    using E = EscPosPrinter;
    c.member("cPrinterName", &E::cPrinterName, Vis::Hidden)
        .method("init",
                [](E& e, Args& a) {
                    e.init(arg(a, 0));
                    return e.self();
                })
        .method("print", [](E& e, Args& a) { return e.print(arg(a, 0)); });
}

}  // namespace kad
