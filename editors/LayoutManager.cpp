// LayoutManager: flowPos reads the control's own place and size, so a scalable
// control answers in logical pixels and a plain part in device pixels;
// recommendedSize compares the scaled wish against the desktop in device pixels
// and writes the unscaled wish.
#include "editors/LayoutManager.h"

#include "platform/gui/Desktop.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Pair.h"
#include "scaling/DpiScale.h"

namespace kad {

namespace {
constexpr double kGap = 5;

double nth(const Value& pair, std::size_t i) { return pair.isArray() ? pair.asArray()->get(i).toNumber(0) : 0; }
}  // namespace

Value LayoutManager::flowPos(const Value& oControl, const Value& aOffset) {
    const Value pos = send(oControl, "currentPos");
    double x = nth(pos, 1) + nth(send(oControl, "currentSize"), 1) + kGap, y = nth(pos, 2);
    if (aOffset.isArray()) {
        x += nth(aOffset, 1);
        y += nth(aOffset, 2);
    }
    return pairOf(x, y);
}

Value LayoutManager::recommendedSize(const Value& aWanted, const Value& aFallback) {
    if (!aWanted.isArray() || !aFallback.isArray()) return aFallback;
    const Value scaled = DpiScale::Scale(aWanted);
    const Value desktop = Desktop::instance()->currentSize();
    const ArrayRef out = aFallback.asArray();
    if (nth(scaled, 1) < nth(desktop, 1)) out->at(1) = aWanted.asArray()->get(1);
    if (nth(scaled, 2) < nth(desktop, 2)) out->at(2) = aWanted.asArray()->get(2);
    return aFallback;
}

KAD_REGISTER(LayoutManager, "LayoutManager") {
    using L = LayoutManager;
    c.method("init", [](L& l, Args&) { return l.self(); })
        .classMethod("flowPos", [](const ClassInfo&, Args& a) { return L::flowPos(arg(a, 0), arg(a, 1)); })
        .classMethod("recommendedSize",
                     [](const ClassInfo&, Args& a) { return L::recommendedSize(arg(a, 0), arg(a, 1)); });
}

}  // namespace kad
