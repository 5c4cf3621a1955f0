// How the editors reach their tables: through the table engine's C++ API,
// never by the engine's function names, which stay for code blocks and macro
// text. A work-area value is taken as DbSelectArea takes it. The queries
// answer on an unused area as the functions of the same names do (RecNo and
// RecCount 0, Eof and Bof true, Alias and DbFilter empty); everything else
// raises "work area not in use" there.
#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/Value.h"
#include "platform/table/WorkArea.h"
#include "platform/table/WorkAreaSet.h"

namespace kad::tabele {

inline WorkAreaSet& obszary() { return WorkAreaSet::current(); }

// Selects the area for good, as DbSelectArea does; an unknown alias raises.
inline void wybierz(const Value& obszar) { obszary().select(obszary().numberFor(obszar)); }

// The selected area; "work area not in use" for an unused one.
inline WorkArea& wybrany() { return obszary().selectedInUse(); }

inline double numerRekordu() {
    const WorkArea* a = obszary().selected();
    return a ? static_cast<double>(a->recNo()) : 0;
}
inline double liczbaRekordow() {
    WorkArea* a = obszary().selected();
    return a ? static_cast<double>(a->lastRec()) : 0;
}
inline bool koniec() {
    const WorkArea* a = obszary().selected();
    return a ? a->eof() : true;
}
inline bool poczatek() {
    const WorkArea* a = obszary().selected();
    return a ? a->bof() : true;
}
inline std::string alias() {
    const WorkArea* a = obszary().selected();
    return a ? a->alias() : std::string();
}
inline std::string filtr() {
    const WorkArea* a = obszary().selected();
    return a ? a->filterText() : std::string();
}

// DbGoto's record number: anything outside 1 to 4e9 is the phantom record.
inline void idzDo(const Value& rekord) {
    const double n = rekord.toNumber(0);
    wybrany().goTo(n < 1 || n > 4e9 ? 0 : static_cast<uint32_t>(n));
}

// The named field of the current record; an absent name raises as FieldGet(0) does.
inline Value pole(const std::string& nazwa) {
    WorkArea& a = wybrany();
    return a.fieldGet(a.fieldPos(nazwa));
}

}  // namespace kad::tabele
