// The resource store: an in-memory table first, then the resource folders.
#include "platform/gui/ResourceStore.h"

#include <map>
#include <mutex>
#include <unistd.h>

#include "platform/gui/ImageCodec.h"
#include "platform/runtime/MemVars.h"
#include "platform/text/CodePage.h"
#include "platform/text/WinPath.h"

namespace kad {

namespace {

// Both tables are keyed by keyOf(library) and id, and `lock` is held for every access to them.
struct Store {
    std::mutex lock;
    std::map<std::pair<std::string, int>, Image> bitmaps;
    std::map<std::pair<std::string, int>, std::string> strings;
};

Store& store() {
    static Store s;
    return s;
}

// Only ASCII letters change, so bytes of national letters in any code page stay as they are.
std::string lowered(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return s;
}

// "Biblioteki\Grafika\Tabrelo.dll" -> "tabrelo": entries are keyed by library name alone.
std::string keyOf(const std::string& library) {
    // Libraries of the same name in different folders therefore share their in-memory entries,
    // although folderOf keeps them apart on disk.
    std::string name = library.substr(library.find_last_of("\\/") == std::string::npos ? 0 : library.find_last_of("\\/") + 1);
    name = lowered(name);
    if (name.size() > 4 && name.ends_with(".dll")) name.resize(name.size() - 4);
    return name;
}

// The folder standing for a library: its path without ".dll"; "Resources" for the program's own.
std::string folderOf(const std::string& library) {
    if (library.empty()) return "Resources";
    std::string f = library;
    // Only the ending is lowered for the comparison; the folder keeps the case it was given.
    if (f.size() > 4 && lowered(f.substr(f.size() - 4)) == ".dll") f.resize(f.size() - 4);
    return f;
}

// A leading slash of either kind counts as rooted, and so does a colon in second place, as in
// "C:x".
bool isRooted(const std::string& p) {
    return (!p.empty() && (p[0] == '\\' || p[0] == '/')) || (p.size() >= 2 && p[1] == ':');
}

// Looks for ".." as a whole path component: "a\..\b" is refused even though it would end up below
// the start, while "a..b" passes.
bool climbsOut(const std::string& p) {
    std::size_t start = 0;
    while (start <= p.size()) {
        std::size_t end = p.find_first_of("\\/", start);
        if (end == std::string::npos) end = p.size();
        if (p.compare(start, end - start, "..") == 0 && end - start == 2) return true;
        start = end + 1;
    }
    return false;
}

std::filesystem::path executableFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

}  // namespace

void ResourceStore::addBitmap(const std::string& library, int id, Image img) {
    std::lock_guard g(store().lock);
    store().bitmaps[{keyOf(library), id}] = std::move(img);
}

void ResourceStore::addString(const std::string& library, int id, std::string text) {
    std::lock_guard g(store().lock);
    store().strings[{keyOf(library), id}] = std::move(text);
}

// Strings come from memory alone; there is no folder to fall back on as there is for bitmaps.
std::optional<std::string> ResourceStore::string(const std::string& library, int id) {
    std::lock_guard g(store().lock);
    auto it = store().strings.find({keyOf(library), id});
    if (it == store().strings.end()) return std::nullopt;
    return it->second;
}

std::optional<Image> ResourceStore::bitmap(const std::string& library, int id) {
    {
        // The inner block gives up the lock before files are looked for and decoded, so slow disk
        // work does not hold up other callers.
        std::lock_guard g(store().lock);
        auto it = store().bitmaps.find({keyOf(library), id});
        if (it != store().bitmaps.end()) return it->second;
    }
    if (isRooted(library)) return std::nullopt;  // resource libraries live below the program folder
    const std::string base = folderOf(library) + "\\" + std::to_string(id);
    // The first file that exists decides: if "7.png" is there, its decoding result is the answer
    // and "7.bmp" is not tried.
    for (const char* ext : {".png", ".bmp", ".gif", ".jpg"}) {
        const auto path = resolve(base + ext);
        std::error_code ec;
        if (!path.empty() && std::filesystem::is_regular_file(path, ec)) return ImageCodec::decodeFile(path);
    }
    return std::nullopt;
}

std::filesystem::path ResourceStore::resolve(const std::string& path852) {
    return resolve(AnsiPath::fromOem(path852));
}

std::filesystem::path ResourceStore::resolve(const AnsiPath& path) {
    const std::string& p = path.ansi();
    // Tested before the root is looked at, so ".." is refused in rooted paths too.
    if (p.empty() || climbsOut(p)) return {};
    try {
        if (isRooted(p)) return toOsPath(p);
        const Value folder = Publics::get("KatalogProgramu");
        // The folder is converted to the ANSI code page because p is already in it, and the two
        // are joined into one path.
        if (folder.isText() && !folder.asText().empty()) return toOsPath(ConvToAnsiCP(folder.asText()) + "\\" + p);
        const auto exe = executableFolder();
        if (exe.empty()) return {};
        return toOsPath(fromOsPath(exe) + "\\" + p);
    } catch (const std::exception&) {
        // A failed conversion answers an empty path, which bitmap() takes as no such file.
        return {};
    }
}

// Forgets the registered entries only; bitmaps in the resource folders are still found.
void ResourceStore::clear() {
    std::lock_guard g(store().lock);
    store().bitmaps.clear();
    store().strings.clear();
}

}  // namespace kad
