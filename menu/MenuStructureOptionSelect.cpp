#include "menu/MenuStructureOptionSelect.h"

#include "outside/sibling/TextFunctions.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/StdNumber.h"

namespace kad {

Value MenuStructureOptionSelect::init(Args& a) {
    cName = arg(a, 0);
    xValue = arg(a, 1);
    return Value(self());
}

// The number's text is compared with the value exactly, so "5 kg" or "01"
// keep the option's choices as texts rather than reading a number from them.
std::vector<Value> MenuStructureOptionSelect::typed(const std::vector<std::string>& values) {
    bool numeric = true;
    for (const std::string& v : values)
        if (!v.empty() && StrTrim(Value(Val(v))) != v) {
            numeric = false;
            break;
        }
    std::vector<Value> out;
    out.reserve(values.size());
    for (const std::string& v : values) {
        if (v == ".T.") out.emplace_back(true);
        else if (v == ".F.") out.emplace_back(false);
        else if (!numeric) out.emplace_back(v);
        else if (v.empty()) out.emplace_back();
        else out.emplace_back(Val(v));
    }
    return out;
}

KAD_REGISTER(MenuStructureOptionSelect, "MenuStructureOptionSelect") {
    c.member("cName", &MenuStructureOptionSelect::cName)
        .member("xValue", &MenuStructureOptionSelect::xValue)
        .method("init", &MenuStructureOptionSelect::init);
}

}  // namespace kad
