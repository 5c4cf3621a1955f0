// The table engine's calls as C++ functions, for the sibling library and the
// host; the same calls are registered by name (TableFunctions.cpp) for macro
// text. All act on the calling thread's work areas.
#pragma once

#include <string>

namespace kad {

// DbUseArea: opens a table in a new area (the lowest unused number) or in the
// selected one (closing what it held). On failure the Error propagates and the
// area meant for the table is left selected and unused, so nothing that
// follows can act on another table.
int useTable(bool newArea, const std::string& path, const std::string& alias, bool shared, bool readOnly);

}  // namespace kad
