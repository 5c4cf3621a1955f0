// MenuStructureOption: one option of an options page, read from an `Option`
// element of a menu file: what the options editor shows and edits for it,
// its nested options and its choices.
#pragma once

#include <memory>
#include <string>

#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace kad {

class MenuStructureOption : public virtual Object {
    KAD_CLASS(MenuStructureOption)
public:
    MenuStructureOption();

    Value init(Args& a);
    // The rows the option and its nested options take.
    double count();
    // At most one copy of the options page holding the option.
    Value search(const Value& text, const Value& all = {});
    // `search` with the text already lowered.
    void searchLowered(const std::string& lowered, bool all, std::vector<Value>& out);

    Value getParent() const;
    void setParent(const Value& parent);

    Value cName;
    Value cValue;
    Value cDefault;
    Value cType;
    Value lReadonly;
    Value cSubType;
    Value nLength;
    Value cTooltip;
    Value nOffset;
    Value nWidth;
    Value aChild;
    Value aSelect;
    Value nMax;
    Value nMin;
    Value nDecimal;
    Value cUnit;
    Value cEnabled;
    Value lRestart;

private:
    void reset();
    // A back reference: the node holds this one in its `aChild`.
    std::weak_ptr<Object> oParent_;
};

}  // namespace kad
