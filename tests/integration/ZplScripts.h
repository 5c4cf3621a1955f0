// The company table ZPL of label scripts (NAZWA, ZPL) in a data dictionary of
// its own under a temporary root data folder, filled with the given rows, for
// the tests of the label printer's settings window and of the EAN-13 field.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "outside/sibling/DataDictionary.h"
#include "outside/sibling/TableOpen.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/table/WorkAreaSet.h"
#include "tests/support/TempFolder.h"

namespace kad::test {

class ZplScripts {
public:
    using Rows = std::vector<std::pair<std::string, std::string>>;  // {NAZWA, ZPL}

    explicit ZplScripts(const Rows& rows = {}) {
        DataDictionary::uninstallAll();
        auto d = std::make_shared<DataDictionary>();
        d->name = "QV";
        d->tables.push_back({"ZPL", false, false, {{"NAZWA", 'C', 40, 0, ""}, {"ZPL", 'M', 10, 0, ""}}, {}});
        DataDictionary::install(d);
        std::filesystem::create_directories(data_.path() / "Tabele");
        Publics::set("KatalogKorzenia", Value(data_.path().string() + "/"));
        Publics::set("RokKsiegowy", Value(2024));
        fill(rows);
    }
    ~ZplScripts() {
        WorkAreaSet::current().closeAll();
        WorkAreaSet::current().select(1);
        Publics::release("RokKsiegowy");
        Publics::release("KatalogKorzenia");
        DataDictionary::uninstallAll();
    }

    // The table made anew with these rows.
    void fill(const Rows& rows) {
        const std::string path = xdlTablePath(xdlTable("ZPL"), Publics::get("KatalogKorzenia").toText(), "");
        xdlCreateTable(xdlTable("ZPL"), path);
        WorkAreaSet& areas = WorkAreaSet::current();
        const int keep = areas.selectedNumber();
        if (OtworzZbior(Value("ZPL"), Value(), Value(), Value()) <= 0) return;
        for (const auto& [nazwa, zpl] : rows) {
            callFunction("DbAppend");
            callFunction("FieldPut", Value(1), Value(nazwa));
            callFunction("FieldPut", Value(2), Value(zpl));
        }
        ZamknijZbior(true);
        areas.select(keep);
    }

    // No table ZPL at all, so that any attempt to open it fails.
    void remove() {
        std::filesystem::remove_all(data_.path() / "Tabele");
        std::filesystem::create_directories(data_.path() / "Tabele");
    }

    // The work areas in use now.
    static std::vector<int> inUse() { return WorkAreaSet::current().inUse(); }

private:
    TempFolder data_{"kad_zpl"};
};

}  // namespace kad::test
