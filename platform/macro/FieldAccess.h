// The one thing the macro compiler knows of tables: a per-thread hook that the
// table engine installs, answering field positions by name, field reads and
// writes by position, aliases and the selected area, for the calling thread's
// work areas.
// Until an engine installs one (tests install a fake), texts see no fields.
#pragma once

#include <string_view>

#include "platform/runtime/Value.h"

namespace kad {

class FieldAccess {
public:
    // The work area argument meaning "the selected one".
    static constexpr int kSelected = 0;

    virtual ~FieldAccess() = default;

    // The work area open under an alias, or 0 when none is.
    virtual int aliasArea(std::string_view alias) = 0;
    // A field's 1-based position in a work area, or 0 when it has no such field
    // (also when the area is closed or none is selected).
    virtual int fieldPos(int area, std::string_view name) = 0;
    virtual Value fieldGet(int area, int pos) = 0;
    virtual void fieldPut(int area, int pos, const Value& v) = 0;
    // Selects a work area (for alias->( expr ), which runs with it selected)
    // and gives the number selected before. A hook that keeps no selection
    // refuses with the runtime's error.
    virtual int select(int area);

    // The calling thread's hook, or null.
    static FieldAccess* current();
    // Installs a hook for the calling thread (null removes it); gives the previous one.
    static FieldAccess* install(FieldAccess* access);
};

}  // namespace kad
