// CoverBox: the bounding box of a group of controls. It only grows while it is
// calculated, so a smaller box needs Reset and the items added again; MoveTo
// shifts every item by the box's own move, keeping them where they stand to
// one another. It answers currentPos and currentSize like a control, draws
// nothing and holds no window.
#pragma once

#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace kad {

class CoverBox : public virtual Object {
    KAD_CLASS(CoverBox)
public:
    CoverBox() { Reset(); }

    Value init();
    void AddItem(const Value& oItem);
    void CalculatePosAndSize();
    void Reset();
    Value currentSize() const { return aSize; }
    Value currentPos() const { return aPos; }
    void MoveTo(const Value& pos);

    // Hidden by name.
    Value aPos;
    Value aSize;
    Value aItems;
};

}  // namespace kad
