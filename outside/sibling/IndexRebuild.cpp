// rebuildMissingIndexes: one pass over the selected dictionary. A table is
// opened only when one of its order files is missing, in a shared area of its
// own that is closed again before the next table, so the caller's selection
// and areas stay as they were. A table that fails is listed and the pass goes on.
#include "outside/sibling/IndexRebuild.h"

#include <algorithm>
#include <filesystem>

#include "outside/sibling/DataDictionary.h"
#include "platform/runtime/Error.h"
#include "platform/table/DbfWorkArea.h"
#include "platform/table/TableFunctions.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/WinPath.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

bool exists(const std::string& path) {
    try {
        std::error_code ec;
        return fs::is_regular_file(toOsPath(path), ec);
    } catch (const PathError&) {
        return false;
    }
}

std::string withSeparator(std::string root) {
    if (!root.empty() && root.back() != '\\' && root.back() != '/') root += "\\";
    return root;
}

// The year folders below the root: names of digits only, in ascending order.
std::vector<std::string> yearFolders(const std::string& root) {
    std::vector<std::string> out;
    std::error_code ec;
    fs::path os;
    try {
        os = toOsPath(root);
    } catch (const PathError&) {
        return out;
    }
    for (fs::directory_iterator it(os, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!it->is_directory(ec) || name.empty()) continue;
        if (std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> missingOrders(const XdlTableDef& table, const std::string& base) {
    const std::size_t wanted = table.orders.size();
    if (wanted == 0) return {};
    if (wanted == 1 && !exists(base + "1.ntx") && exists(base + ".ntx")) return {};
    std::vector<std::string> missing;
    for (std::size_t i = 1; i <= wanted; ++i)
        if (!exists(base + std::to_string(i) + ".ntx")) missing.push_back(base + std::to_string(i) + ".ntx");
    return missing;
}

int buildOrders(const XdlTableDef& table, const std::string& base) {
    const std::vector<std::string> missing = missingOrders(table, base);
    if (missing.empty()) return 0;
    WorkAreaSet& set = WorkAreaSet::current();
    const WorkAreaSet::Selection keep(set.selectedNumber());
    const int n = useTable(true, base, "", true, false);
    int built = 0;
    const std::optional<Error> failure = guarded([&] {
        auto& area = dynamic_cast<DbfWorkArea&>(*set.area(n));
        for (std::size_t i = 1; i <= table.orders.size(); ++i) {
            const std::string file = base + std::to_string(i) + ".ntx";
            if (std::find(missing.begin(), missing.end(), file) == missing.end()) continue;
            area.createOrder(file, table.orders[i - 1].key);
            ++built;
        }
    });
    set.close(n);
    if (failure) raise(*failure);
    return built;
}

}  // namespace

IndexRebuild rebuildMissingIndexes(const std::string& rootGiven) {
    IndexRebuild result;
    const auto dictionary = DataDictionary::selected();
    if (!dictionary) return result;
    const std::string root = withSeparator(rootGiven);
    const std::vector<std::string> years = yearFolders(root);
    for (const XdlTableDef& table : dictionary->tables) {
        std::vector<std::string> folders;
        if (!table.folder.empty()) folders.push_back(table.folder);
        else if (table.yearSplit) folders = years;
        else folders.push_back("Tabele");
        for (const std::string& folder : folders) {
            const std::string base = root + folder + "\\" + table.name;
            if (!exists(base + ".dbf")) continue;
            int built = 0;
            if (guarded([&] { built = buildOrders(table, base); })) result.failed.push_back(base);
            result.built += built;
        }
    }
    return result;
}

}  // namespace kad
