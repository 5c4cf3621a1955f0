// Custom option panels: field numbering, snapshots and their restoring. A field
// is any control with pobierzDana (for numbering and snapshots) or ustawDana
// (for restoring); the controls inside a field are never visited, and other
// controls (labels, frames) are only looked through. The number a field gets
// is its key in a snapshot, so two panels built by the same tworzPola match.
#include "editors/OpcjeCustom.h"

#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Pair.h"
#include "scaling/Czcionka.h"
#include "scaling/DpiScale.h"
#include "scaling/XbpStaticScalable.h"

namespace kad {

namespace {
constexpr double kRow = 30;

// The controls under a part; nothing for an object that holds none.
Value childrenOf(const Value& part) {
    // Asking first lets the tree walks below pass over any control, including those that would not
    // understand childList.
    return IsMethod(part, "childList") ? send(part, "childList") : Value();
}

constexpr double kCaptionHeight = 20;
}  // namespace

// The order matters: the panel is created before tworzPola puts fields into it, and setNames runs
// last because it can only number fields that exist. With a Count of 3, tworzPola starts at 3 * 30
// - 10 = 80, and rows go down from there.
Value OpcjeCustom::init(Args& a) {
    Args base{arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3)};
    XbpStaticScalable::init(base);
    clipSiblings = true;
    create();
    const Value me(self());
    const double rows = send(me, "Count").toNumber(0);
    send(me, "tworzPola", Value(rows * kRow - 10));
    setNames();
    return me;
}

// Each call hands back the next free number and the caller passes it on. A field, a frame holding
// two fields, and another field get 0, 1, 2 and 3, and the answer is 4.
double OpcjeCustom::setNames(const Value& oParent, double nNo) {
    const Value parent = oParent.isNil() ? Value(self()) : oParent;
    // Returning here keeps the inner controls of a compound field from using up numbers.
    if (IsMethod(parent, "pobierzDana")) {
        send(parent, "setName", Value(nNo));
        return nNo + 1;
    }
    const Value children = childrenOf(parent);
    if (!children.isArray()) return nNo;
    for (const Value& child : children.asArray()->items()) nNo = setNames(child, nNo);
    return nNo;
}

// Gathers the fields into one flat array in the order setNames visits them, whatever the nesting.
// A field numbered 2 that holds "Lublin" and is enabled gives {2, {"Lublin", true}}.
Value OpcjeCustom::store(const Value& oParent) {
    const Value parent = oParent.isNil() ? Value(self()) : oParent;
    auto result = makeArray();
    if (IsMethod(parent, "pobierzDana")) {
        const Value state(makeArray({send(parent, "pobierzDana"), send(parent, "isEnabled")}));
        // setName without an argument reads the name, here the number given by setNames.
        result->add(Value(makeArray({send(parent, "setName"), state})));
        return Value(result);
    }
    const Value children = childrenOf(parent);
    if (children.isArray())
        for (const Value& child : children.asArray()->items()) {
            // Both returns of store give an array, empty when no field was found, so the result is
            // used without a test.
            const Value part = store(child);
            for (const Value& element : part.asArray()->items()) result->add(element);
        }
    return Value(result);
}

// Looks up each field by its number and applies the first entry that matches. A field with no
// entry keeps its value and state; malformed entries are skipped.
void OpcjeCustom::restore(const Value& aValues, const Value& oParent) {
    const Value parent = oParent.isNil() ? Value(self()) : oParent;
    if (IsMethod(parent, "ustawDana")) {
        if (!aValues.isArray()) return;
        const Value name = send(parent, "setName");
        for (const Value& element : aValues.asArray()->items()) {
            if (!element.isArray() || element.asArray()->size() < 2) continue;
            if (!(element.asArray()->get(1) == name)) continue;
            const Value state = element.asArray()->get(2);
            // An entry whose state is not a {value, enabled} pair still counts as a match: the
            // field is given NIL and disabled.
            const bool isPair = state.isArray() && state.asArray()->size() >= 2;
            send(parent, "ustawDana", isPair ? state.asArray()->get(1) : Value());
            send(parent, isPair && state.asArray()->get(2).toLogical(false) ? "enable" : "disable");
            return;
        }
        return;
    }
    const Value children = childrenOf(parent);
    if (!children.isArray()) return;
    for (const Value& child : children.asArray()->items()) restore(aValues, child);
}

// Places the caption 5 below the row position and steps down one row: for nY 80 the text stands at
// y 75 and the answer is 50, ready for the next field.
Value OpcjeCustom::header(const Value& nY, const Value& cText) {
    auto caption = std::make_shared<XbpStaticScalable>();
    const double y = nY.toNumber(0);
    Args a{Value(self()), Value(), pairOf(10, y - 5), Value()};
    caption->init(a);
    // No size was passed to init, so the caption takes its size from its text and font, which are
    // set before create.
    caption->autoSize = true;
    caption->type = 1;
    caption->caption = cText;
    caption->setFont(Czcionka::stworz({}, DpiScale::Scale(Value(kCaptionHeight)), Value(true)));
    caption->create();
    return Value(y - kRow);
}

// init sends Count and tworzPola by name, so the hooks are registered here and a derived class
// must supply Count itself. setNames is protected and can't be sent from outside the class.
KAD_REGISTER(OpcjeCustom, "OpcjeCustom") {
    c.parents<XbpStaticScalable>()
        .method(
            "setNames", [](OpcjeCustom& p, Args& a) { return Value(p.setNames(arg(a, 0), arg(a, 1).toNumber(0))); },
            Vis::Protected)
        .method("init", &OpcjeCustom::init)
        .method("tworzPola", [](OpcjeCustom& p, Args& a) { return p.tworzPola(arg(a, 0)); })
        .method("poprawnie", [](OpcjeCustom& p, Args&) { return p.poprawnie(); })
        .method("wczytaj", [](OpcjeCustom& p, Args&) { return p.wczytaj(); })
        .method("zapisz", [](OpcjeCustom& p, Args&) { return p.zapisz(); })
        .method("store", [](OpcjeCustom& p, Args& a) { return p.store(arg(a, 0)); })
        .method("restore", [](OpcjeCustom& p, Args& a) { p.restore(arg(a, 0), arg(a, 1)); })
        .method("header", [](OpcjeCustom& p, Args& a) { return p.header(arg(a, 0), arg(a, 1)); });
}

}  // namespace kad
