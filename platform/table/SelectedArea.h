// The selected work area as library code reaches it: through the engine's
// C++ API, never by the engine's function names, which stay for code blocks
// and macro text. A work-area value is taken as DbSelectArea takes it (a
// number, 0 for the lowest unused one, or an alias). The queries answer on an
// unused area as the functions of the same names do (RecNo and LastRec 0, Eof
// and Bof true, Alias and DbFilter empty); everything else raises "work area
// not in use" there.
#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/Value.h"
#include "platform/table/WorkArea.h"
#include "platform/table/WorkAreaSet.h"

namespace kad::areas {

inline WorkAreaSet& all() { return WorkAreaSet::current(); }

// Selects the area for good, as DbSelectArea does; an unknown alias raises.
inline void select(const Value& workArea) { all().select(all().numberFor(workArea)); }

// Selects the area for one scope: the caller's selection comes back on every
// way out, an error included.
using InArea = WorkAreaSet::Selection;

// The selected area; "work area not in use" for an unused one.
inline WorkArea& inUse() { return all().selectedInUse(); }

inline double recNo() {
    const WorkArea* a = all().selected();
    return a ? static_cast<double>(a->recNo()) : 0;
}
inline double lastRec() {
    WorkArea* a = all().selected();
    return a ? static_cast<double>(a->lastRec()) : 0;
}
inline bool eof() {
    const WorkArea* a = all().selected();
    return a ? a->eof() : true;
}
inline bool bof() {
    const WorkArea* a = all().selected();
    return a ? a->bof() : true;
}
inline std::string alias() {
    const WorkArea* a = all().selected();
    return a ? a->alias() : std::string();
}
inline std::string filter() {
    const WorkArea* a = all().selected();
    return a ? a->filterText() : std::string();
}

// DbGoto's record number: anything outside 1 to 4e9 is the phantom record.
inline void goTo(const Value& record) {
    const double n = record.toNumber(0);
    inUse().goTo(n < 1 || n > 4e9 ? 0 : static_cast<uint32_t>(n));
}

// The named field of the current record; an absent name raises as FieldGet(0) does.
inline bool hasField(const std::string& name) { return inUse().fieldPos(name) > 0; }
inline Value fieldValue(const std::string& name) {
    WorkArea& a = inUse();
    return a.fieldGet(a.fieldPos(name));
}

}  // namespace kad::areas
