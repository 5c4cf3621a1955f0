// EscPosPrinter: the data reach the bridge byte for byte, zero bytes
// included: ESC/POS commands carry them (the paper cut GS V 0, ESC ! 0), and
// the bridge sends the job by its length.
#include "integration/EscPosPrinter.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"

namespace kad {

void EscPosPrinter::init(const Value& printerName) { cPrinterName = printerName; }

bool EscPosPrinter::print(const Value& data) const {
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
