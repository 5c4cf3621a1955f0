// RibbonTab: every layout starts from the uncompacted row, so a wider strip
// gets back the sections an earlier, narrower one folded; the row is measured
// again after each section compacted, as folding one changes the width.
#include "menu/RibbonTab.h"

#include <algorithm>

#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Pair.h"

namespace kad {

namespace {

// Reads one number of a size or position pair, counted from 1: 1 is the width, 2 the height.
// Anything that is not an array counts as 0.
double nth(const Value& pair, std::size_t i) { return pair.isArray() ? pair.asArray()->get(i).toNumber(0) : 0; }

// Returns a copy, so a message handler that adds a section during a loop cannot invalidate that
// loop's iterators.
std::vector<Value> itemsOf(const Value& array) {
    return array.isArray() ? array.asArray()->items() : std::vector<Value>{};
}

bool same(const Value& a, const Value& b) { return a.isObject() && b.isObject() && a.asObject() == b.asObject(); }

}  // namespace

Value RibbonTab::Init(Args& a) {
    oRibbon = arg(a, 0);
    // The list must exist before addTab is sent, because the ribbon may call back into the tab
    // from there.
    aSection = Value(makeArray());
    Args base{arg(a, 0)};
    XbpStatic::init(base);
    send(arg(a, 0), "addTab", Value(self()));
    return Value(self());
}

Value RibbonTab::create(Args&) {
    Args none;
    XbpStatic::create(none);
    for (const Value& section : itemsOf(aSection)) send(section, "create");
    return Value(self());
}

void RibbonTab::AddSection(const Value& oSection) { aSection.asArray()->add(oSection); }

// Widths add up and the tallest section gives the height: 120x80 beside 60x90 gives 180x90. A tab
// without sections gives 0x0.
Value RibbonTab::CurrentSize() const {
    double width = 0;
    double height = 0;
    for (const Value& section : itemsOf(aSection)) {
        const Value size = send(section, "currentSize");
        width += nth(size, 1);
        height = std::max(height, nth(size, 2));
    }
    return pairOf(width, height);
}

void RibbonTab::LayOut(const Value& nWidth) {
    const std::vector<Value> sections = itemsOf(aSection);
    for (const Value& section : sections) send(section, "Uncompact");
    const double width = nWidth.toNumber(0);
    // With sections of 300, 200 and 100 and a strip of 450, the row starts at 600. If folding the
    // last one leaves 40, the row is 540 and another pass folds the second. The loop relies on
    // Compact answering false for a section already folded.
    while (nth(CurrentSize(), 1) > width) {
        bool compacted = false;
        for (auto it = sections.rbegin(); it != sections.rend() && !compacted; ++it)
            compacted = send(*it, "Compact").toLogical(false);
        if (!compacted) break;
    }
    double x = 0;
    for (const Value& section : sections) {
        send(section, "layOut");
        send(section, "SetPos", pairOf(x, 0), Value(false));
        x += nth(send(section, "currentSize"), 1);
    }
    XbpWindow::setSize(sizeOf(CurrentSize()), false);
}

// Only a call sent by the ribbon goes down to the sections. One from any other sender goes up,
// with the tab as the new sender, and is dropped if the ribbon no longer exists.
void RibbonTab::Highlight(const Value& oPart, const Value& oFrom) {
    const Value me(self());
    const Value ribbon = oRibbon.get();
    if (!same(oFrom, ribbon)) {
        if (ribbon.isObject()) send(ribbon, "highlight", oPart, me);
        return;
    }
    for (const Value& section : itemsOf(aSection)) send(section, "Highlight", oPart, me);
}

void RibbonTab::Evaluate(const Value& oFrom) {
    const Value me(self());
    const Value ribbon = oRibbon.get();
    if (!same(oFrom, ribbon)) {
        if (ribbon.isObject()) send(ribbon, "Evaluate", me);
        return;
    }
    for (const Value& section : itemsOf(aSection)) send(section, "Evaluate", me);
}

KAD_REGISTER(RibbonTab, "RibbonTab") {
    using T = RibbonTab;
    c.parents<XbpStatic>()
        .member("aSection", &T::aSection, Vis::Hidden)
        .member("oRibbon", &T::oRibbon, Vis::Hidden)
        .member("name", &T::name)
        .method("Init", &T::Init)
        .method("AddSection", &T::AddSection)
        .method("CurrentSize", &T::CurrentSize)
        .method("LayOut", &T::LayOut)
        .method("Highlight", &T::Highlight)
        .method("Evaluate", &T::Evaluate);
}

}  // namespace kad
