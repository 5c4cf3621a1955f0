// Linia: type 16 is the platform static's raised line.
#include "controls/Linia.h"

#include "platform/runtime/ClassBuilder.h"
#include "scaling/XbpStaticScalable.h"

namespace kad {

namespace {
constexpr int kRaisedLine = 16;
}  // namespace

Value Linia::init(Args& a) {
    Args base{arg(a, 0), Value(), arg(a, 1), arg(a, 2)};
    XbpStaticScalable::init(base);
    type = kRaisedLine;
    create();
    return Value(self());
}

KAD_REGISTER(Linia, "Linia") {
    c.parents<XbpStaticScalable>().method("init", &Linia::init);
}

}  // namespace kad
