// Drag data objects and drop delivery.
#include "platform/gui/DragData.h"

#include "platform/gui/GuiLock.h"
#include "platform/gui/InputRouter.h"
#include "platform/gui/XbpWindow.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"

namespace kad {

// Keeps one value per format number and walks a drop through the target's handlers. setFiles() and
// files() go through SetData() and GetData() under kFileList, so C++ and registered callers share
// the same entry. drop() passes the data object to the handlers, which can read it through those
// methods.
bool DragData::QueryGetFormat(const Value& format) const {
    requireGuiLock();
    return formats_.count(static_cast<int>(format.toNumber())) > 0;
}

Value DragData::GetData(const Value& format) const {
    requireGuiLock();
    auto it = formats_.find(static_cast<int>(format.toNumber()));
    return it == formats_.end() ? Value() : it->second;
}

Value DragData::SetData(const Value& format, const Value& data) {
    requireGuiLock();
    if (!format.isNumber()) return Value(false);
    // Replaces earlier data of the same format; a fraction in the number is cut off.
    formats_[static_cast<int>(format.asNumber())] = data;
    return Value(true);
}

void DragData::setFiles(const std::vector<AnsiPath>& names) {
    auto list = makeArray();
    for (const AnsiPath& n : names) list->add(Value(n.ansi()));
    SetData(Value(kFileList), Value(list));
}

std::vector<AnsiPath> DragData::files() const {
    std::vector<AnsiPath> out;
    const Value list = GetData(Value(kFileList));
    // A format that was never set answers NIL, which ends here as an empty list.
    if (!list.isArray()) return out;
    for (const Value& n : list.asArray()->items())
        if (n.isText()) out.push_back(AnsiPath::fromAnsi(n.asText()));
    return out;
}

bool DragData::drop(const std::shared_ptr<XbpWindow>& target, const std::shared_ptr<DragData>& data, Point at) {
    requireGuiLock();
    if (!target || !data || !target->dropZone || !InputRouter::deliverable(*target)) return false;
    // One state array, holding the position and a 0, serves all three handlers.
    const Value state(makeArray({pointValue(at), 0}));
    const Value object(data);
    if (target->dragEnter(state, object).toNumber() != 1) return false;
    // A handler may destroy the part, so this is asked again before each further call.
    if (!target->alive()) return false;
    target->dragMotion(state, object);
    if (!target->alive()) return false;
    return target->dragDrop(state, object).toNumber() == 1;
}

KAD_REGISTER(DragData, "DragData") {
    c.entryLock(guiEntryLock())
        .method("QueryGetFormat", &DragData::QueryGetFormat)
        .method("GetData", &DragData::GetData)
        .method("SetData", &DragData::SetData);
}

}  // namespace kad
