// Area 0 (FieldAccess::kSelected) is the selected one; a closed area has no
// fields, so names fall through to memory variables as the compiler expects.
#include "platform/table/WorkAreaFields.h"

#include "platform/runtime/Error.h"
#include "platform/table/WorkArea.h"
#include "platform/table/WorkAreaSet.h"

namespace kad {
namespace {

WorkArea* resolve(WorkAreaSet& set, int area) { return set.area(area == FieldAccess::kSelected ? set.selectedNumber() : area); }

}  // namespace

int WorkAreaFields::aliasArea(std::string_view alias) { return set_.aliasNumber(alias); }

int WorkAreaFields::fieldPos(int area, std::string_view name) {
    WorkArea* a = resolve(set_, area);
    return a ? a->fieldPos(name) : 0;
}

Value WorkAreaFields::fieldGet(int area, int pos) {
    WorkArea* a = resolve(set_, area);
    if (!a) raiseError(EG_NOALIAS, "work area not in use", "FieldGet");
    return a->fieldGet(pos);
}

void WorkAreaFields::fieldPut(int area, int pos, const Value& v) {
    WorkArea* a = resolve(set_, area);
    if (!a) raiseError(EG_NOALIAS, "work area not in use", "FieldPut");
    a->fieldPut(pos, v);
}

int WorkAreaFields::select(int area) {
    const int previous = set_.selectedNumber();
    set_.select(area);
    return previous;
}

}  // namespace kad
