// The data dictionary: which tables the system has, split by year or single,
// which may live in the SQL database, their fields with labels and their
// orders (an NTX key expression and the SQL ORDER BY text of each). The host
// installs the dictionary (by name, "QV" for the system's own); the Xdl*
// functions read the selected one. Process-wide, behind a mutex.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace kad {

struct XdlField {
    std::string name;  // upper case
    char type = 'C';
    int length = 0;
    int decimals = 0;
    std::string label;
};

struct XdlOrder {
    std::string key;      // NTX key expression
    std::string orderBy;  // SQL ORDER BY text, without the words
};

struct XdlTableDef {
    std::string name;  // upper case
    bool yearSplit = false;
    bool sqlPossible = false;
    std::vector<XdlField> fields;
    std::vector<XdlOrder> orders;
    // A folder below the root data folder ("Serwer") for tables the system
    // opens by path there; empty: the year folder, or "Tabele" when single.
    std::string folder = {};
};

struct XdlDefinition {
    std::string name;
    std::string table;
    std::vector<std::string> columns;
};

class DataDictionary {
public:
    std::string name;
    std::vector<XdlTableDef> tables;
    std::vector<XdlDefinition> definitions;

    // Installs (or replaces) a dictionary; the first installed is selected.
    static void install(std::shared_ptr<const DataDictionary> dictionary);
    static void uninstallAll();  // for tests
    // The selected dictionary; null when none is installed.
    static std::shared_ptr<const DataDictionary> selected();
    static std::shared_ptr<const DataDictionary> find(const std::string& name);
    // Selects by name; gives the previous name. An unknown name raises.
    static std::string select(const std::string& name);

    const XdlTableDef* table(const std::string& name) const;
    const XdlDefinition* definition(const std::string& name) const;
};

// The table of the selected dictionary by name (case-insensitive); a copy,
// empty name when absent.
XdlTableDef xdlTable(const std::string& name);

// Where a dictionary table lies under the root data folder, without the
// extension: root + folder + name, root + year + name, or root + "Tabele" + name.
std::string xdlTablePath(const XdlTableDef& table, const std::string& root, const std::string& year);

// Creates the table's data file at the path (system form, no extension) and
// its order files beside it (path + "1.ntx", "2.ntx", ..., as OtworzZbior
// opens them), replacing what stood there. Empty tables, for a new data
// folder or a test's fixture.
void xdlCreateTable(const XdlTableDef& table, const std::string& path);

}  // namespace kad
