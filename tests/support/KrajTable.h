// The country table KRAJ of the field tests: its dictionary description
// (KRAJ, NAZWA, AKTYWNY, sorted by KRAJ) and the DBF made from it under the
// folder KatalogKorzenia names, with the rows a test asks for.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "outside/sibling/DataDictionary.h"
#include "outside/sibling/TableOpen.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/table/WorkAreaSet.h"

namespace kad::test {

inline XdlTableDef krajOpis() {
    return {"KRAJ", false, true,
            {{"KRAJ", 'C', 2, 0, ""}, {"NAZWA", 'C', 30, 0, ""}, {"AKTYWNY", 'L', 1, 0, ""}},
            {{"KRAJ", "KRAJ"}}};
}

// KRAJ as a DBF file with those {code, name} rows, all active. The work area
// selected before stays selected.
inline void krajDbf(const std::vector<std::pair<std::string, std::string>>& rows) {
    const std::string path = xdlTablePath(xdlTable("KRAJ"), Publics::get("KatalogKorzenia").toText(), "");
    xdlCreateTable(xdlTable("KRAJ"), path);
    const int keep = WorkAreaSet::current().selectedNumber();
    // Opened as the system opens it, so that its orders follow the rows.
    ASSERT_GT(OtworzZbior(Value("KRAJ"), Value(), Value(), Value()), 0);
    for (const auto& [kod, nazwa] : rows) {
        callFunction("DbAppend");
        callFunction("FieldPut", Value(1), Value(kod));
        callFunction("FieldPut", Value(2), Value(nazwa));
        callFunction("FieldPut", Value(3), Value(true));
    }
    ZamknijZbior(true);
    WorkAreaSet::current().select(keep);
}

}  // namespace kad::test
