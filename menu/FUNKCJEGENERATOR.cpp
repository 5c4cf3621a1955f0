// FUNKCJEGENERATOR: reads the main menu of the program's QV folder with the
// menu reader (so its role and right filters shape the list) and appends one
// record per item with an action. Names are compared exactly: a name that
// begins another already written is a function of its own. An append that
// fails stops the walk, so no field is ever written into another record;
// committing and unlocking are left to the caller.
#include "menu/FUNKCJEGENERATOR.h"

#include "menu/MenuStructureItem.h"
#include "outside/sibling/TableOpen.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"

namespace kad {

namespace {

bool written(const ArrayRef& names, const Value& name) {
    for (const Value& n : names->items())
        if (n.isText() && name.isText() && n.asText() == name.asText()) return true;
    return false;
}

}  // namespace

bool FUNKCJEGENERATORDODAJ(const Value& node, const ArrayRef& names) {
    // An option node has no action: it and its subtree are passed over.
    auto* item = node.isObject() ? dynamic_cast<MenuStructureItem*>(node.asObject().get()) : nullptr;
    if (!item) return true;
    if (!item->xBlock.isEmpty() && !written(names, item->cName)) {
        if (!RecAppend(true)) return false;
        assign("FIELD->FUNKCJA", item->cName);
        assign("FIELD->MAKRO", item->xBlock);
        assign("FIELD->WARUNEK", item->cCondition);
        assign("FIELD->IMAGE", item->nIcon);
        names->add(item->cName);
    }
    if (!item->aChild.isArray()) return true;
    const std::vector<Value> children = item->aChild.asArray()->items();
    for (const Value& child : children)
        if (!FUNKCJEGENERATORDODAJ(child, names)) return false;
    return true;
}

void FUNKCJEGENERATOR() {
    const bool all = Publics::exists("gFirma") && !Publics::get("gFirma").isEmpty();
    Args a{Value(), Value(Publics::get("KatalogProgramu").toText() + "\\Kadmor\\QV\\"), Value(all)};
    const Value root = MenuStructureItem::Structure(a);
    const ArrayRef names = makeArray();
    const Value sections = get(root, "aChild");
    if (!sections.isArray()) return;
    for (const Value& section : sections.asArray()->items()) {
        const Value children = IsMemberVar(section, "aChild") ? get(section, "aChild") : Value();
        if (!children.isArray()) continue;
        for (const Value& child : children.asArray()->items())
            if (!FUNKCJEGENERATORDODAJ(child, names)) return;
    }
}

KAD_FUNCTION(FUNKCJEGENERATOR) {
    (void)a;
    FUNKCJEGENERATOR();
    return Value();
}

KAD_FUNCTION(FUNKCJEGENERATORDODAJ) {
    const Value names = arg(a, 1);
    if (names.isArray()) (void)FUNKCJEGENERATORDODAJ(arg(a, 0), names.asArray());
    return Value();
}

}  // namespace kad
