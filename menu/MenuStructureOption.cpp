#include "menu/MenuStructureOption.h"

#include "menu/MenuStructureItem.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/text/CaseMap.h"

namespace kad {

MenuStructureOption::MenuStructureOption() { reset(); }

Value MenuStructureOption::init(Args&) {
    reset();
    return Value(self());
}

void MenuStructureOption::reset() {
    cName = Value("");
    cValue = Value();
    cDefault = Value();
    cType = Value("");
    lReadonly = Value(false);
    cSubType = Value("");
    nLength = Value();
    cTooltip = Value();
    nOffset = Value(0);
    nWidth = Value(0);
    aChild = Value(makeArray());
    aSelect = Value(makeArray());
    oParent_.reset();
    nMax = Value();
    nMin = Value();
    nDecimal = Value();
    cUnit = Value();
    cEnabled = Value();
    lRestart = Value();
}

Value MenuStructureOption::getParent() const {
    ObjectRef p = oParent_.lock();
    return p ? Value(std::move(p)) : Value();
}

void MenuStructureOption::setParent(const Value& parent) {
    oParent_ = parent.isObject() ? parent.asObject() : ObjectRef();
}

// A custom option's rows are its panel's: the `value` text yields the panel's
// class, which is asked for its Count.
double MenuStructureOption::count() {
    const std::string type = cType.toText();
    double rows = 1;
    if (type == "memo") rows = 2;
    else if (type == "custom") rows = send(evaluate(cValue.toText()), "Count").toNumber(0);
    if (aChild.isArray())
        for (const Value& child : aChild.asArray()->items()) rows += menuNodeCount(child);
    return rows;
}

Value MenuStructureOption::search(const Value& text, const Value& all) {
    std::vector<Value> out;
    searchLowered(Lower852(text.toText()), all.toLogical(false), out);
    return Value(makeArray(std::move(out)));
}

// Options are found only by a search for captions, never for actions; the
// nested options are not searched.
void MenuStructureOption::searchLowered(const std::string& lowered, bool all, std::vector<Value>& out) {
    if (all) return;
    bool found = Lower852(cName.toText()).find(lowered) != std::string::npos;
    if (!found && aSelect.isArray())
        for (const Value& choice : aSelect.asArray()->items())
            if (Lower852(get(choice, "cName").toText()).find(lowered) != std::string::npos) {
                found = true;
                break;
            }
    const Value page = getParent();
    if (!found || !page.isObject()) return;
    auto copy = std::make_shared<MenuStructureItem>();
    copy->cName = get(page, "cName");
    copy->xBlock = get(page, "xBlock");
    copy->nIcon = get(page, "nIcon");
    out.emplace_back(copy);
}

KAD_REGISTER(MenuStructureOption, "MenuStructureOption") {
    using O = MenuStructureOption;
    c.member("cName", &O::cName)
        .member("cValue", &O::cValue)
        .member("cDefault", &O::cDefault)
        .member("cType", &O::cType)
        .member("lReadonly", &O::lReadonly)
        .member("cSubType", &O::cSubType)
        .member("nLength", &O::nLength)
        .member("cTooltip", &O::cTooltip)
        .member("nOffset", &O::nOffset)
        .member("nWidth", &O::nWidth)
        .member("aChild", &O::aChild)
        .member("aSelect", &O::aSelect)
        .access("oParent", [](O& o, Args&) { return o.getParent(); })
        .assign("oParent", [](O& o, Args& a) {
            o.setParent(arg(a, 0));
            return arg(a, 0);
        })
        .member("nMax", &O::nMax)
        .member("nMin", &O::nMin)
        .member("nDecimal", &O::nDecimal)
        .member("cUnit", &O::cUnit)
        .member("cEnabled", &O::cEnabled)
        .member("lRestart", &O::lRestart)
        .method("init", &O::init)
        .method("count", &O::count)
        .method("search", &O::search);
}

}  // namespace kad
