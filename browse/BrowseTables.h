// How the browses reach their tables: through the table engine's C++ API,
// never by the engine's function names, which stay for code blocks and macro
// text. A browse's WorkSpace names its work area as DbSelectArea takes it (a
// number, 0 for the lowest unused one, or an alias). Each helper answers on
// an unused area as the function of the same name does: RecNo 0, Eof true.
#pragma once

#include <cstdint>

#include "platform/runtime/Value.h"
#include "platform/table/WorkArea.h"
#include "platform/table/WorkAreaSet.h"

namespace kad::tablebrowse {

inline WorkAreaSet& areas() { return WorkAreaSet::current(); }

// Selects the area for good, as the walkers that leave it selected do.
inline void select(const Value& workSpace) { areas().select(areas().numberFor(workSpace)); }

// Selects the area for one scope: the caller's selection comes back on every
// way out, an error included.
using InArea = WorkAreaSet::Selection;

// The selected area; "work area not in use" for an unused one.
inline WorkArea& inUse() { return areas().selectedInUse(); }

inline Value recNo() {
    const WorkArea* a = areas().selected();
    return Value(static_cast<double>(a ? a->recNo() : 0));
}
inline bool eof() {
    const WorkArea* a = areas().selected();
    return a ? a->eof() : true;
}
// DbGoto's record number: anything outside 1 to 4e9 is the phantom record.
inline void goTo(const Value& record) {
    const double n = record.toNumber(0);
    inUse().goTo(n < 1 || n > 4e9 ? 0 : static_cast<uint32_t>(n));
}

inline bool hasField(const char* name) { return inUse().fieldPos(name) > 0; }
inline Value fieldValue(const char* name) {
    WorkArea& a = inUse();
    return a.fieldGet(a.fieldPos(name));
}

}  // namespace kad::tablebrowse
