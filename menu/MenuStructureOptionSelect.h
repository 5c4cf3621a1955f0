// MenuStructureOptionSelect: one choice of an option of an options page, as
// the menu file reader made it: the caption shown in the option's drop-down
// list and the value the option takes when it is picked.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace kad {

class MenuStructureOptionSelect : public virtual Object {
    KAD_CLASS(MenuStructureOptionSelect)
public:
    MenuStructureOptionSelect() = default;

    // (cName, xValue): both kept as given; nothing is checked or converted.
    Value init(Args& a);

    // The values of an option's choices, typed together: ".T." and ".F." are
    // logical; otherwise, when any non-empty value differs from the text of
    // its own number, every value stays text; else an empty value is NIL and
    // any other its number.
    static std::vector<Value> typed(const std::vector<std::string>& values);

    Value cName;
    Value xValue;
};

}  // namespace kad
