// CoverBox: the items are asked by name, so anything that answers currentPos,
// currentSize and setPos can join the group. Positions are whatever the items
// report, normally logical pixels in their common parent.
#include "controls/CoverBox.h"

#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Pair.h"

namespace kad {

namespace {

double at(const Value& pair, std::size_t i) { return pair.isArray() ? pair.asArray()->get(i).toNumber(0) : 0; }

}  // namespace

Value CoverBox::init() {
    Reset();
    return Value(self());
}

void CoverBox::Reset() {
    aItems = Value(makeArray({}));
    aPos = Value();
    aSize = pairOf(0, 0);
}

void CoverBox::AddItem(const Value& oItem) {
    auto& items = aItems.asArray()->items();
    for (const Value& v : items)
        if (v.isObject() && oItem.isObject() && v.asObject().get() == oItem.asObject().get()) return;
    items.push_back(oItem);
}

void CoverBox::CalculatePosAndSize() {
    for (const Value& item : aItems.asArray()->items()) {
        const Value p = send(item, "currentPos");
        const Value s = send(item, "currentSize");
        if (aPos.isNil()) aPos = pairOf(at(p, 1), at(p, 2));
        if (at(aSize, 1) == 0 && at(aSize, 2) == 0) aSize = pairOf(at(s, 1), at(s, 2));
        double pos[2] = {at(aPos, 1), at(aPos, 2)};
        double size[2] = {at(aSize, 1), at(aSize, 2)};
        for (std::size_t j = 0; j < 2; ++j) {
            const double pj = at(p, j + 1), sj = at(s, j + 1);
            if (pj < pos[j]) {
                size[j] += pos[j] - pj;
                pos[j] = pj;
            }
            if (pj + sj > pos[j] + size[j]) size[j] = pj + sj - pos[j];
        }
        aPos = pairOf(pos[0], pos[1]);
        aSize = pairOf(size[0], size[1]);
    }
}

void CoverBox::MoveTo(const Value& pos) {
    // The move is measured from the box's own corner: a box that was never
    // calculated has none yet, so it is calculated first.
    if (aPos.isNil() && !aItems.asArray()->items().empty()) CalculatePosAndSize();
    const double dx = at(pos, 1) - at(aPos, 1), dy = at(pos, 2) - at(aPos, 2);
    for (const Value& item : aItems.asArray()->items()) {
        const Value p = send(item, "currentPos");
        send(item, "setPos", pairOf(at(p, 1) + dx, at(p, 2) + dy));
    }
    aPos = pos;
}

KAD_REGISTER(CoverBox, "CoverBox") {
    c.member("aPos", &CoverBox::aPos, Vis::Hidden)
        .member("aSize", &CoverBox::aSize, Vis::Hidden)
        .member("aItems", &CoverBox::aItems, Vis::Hidden)
        .method("init", &CoverBox::init)
        .method("AddItem", &CoverBox::AddItem)
        .method("CalculatePosAndSize", &CoverBox::CalculatePosAndSize)
        .method("Reset", &CoverBox::Reset)
        .method("currentSize", &CoverBox::currentSize)
        .method("currentPos", &CoverBox::currentPos)
        .method("MoveTo", &CoverBox::MoveTo);
}

}  // namespace kad
