// Windows paths to OS paths: parse the root, map it through the RootMap, then
// walk the components, finding each on disk without regard to case. Names are
// compared in Windows-1250 with upper1250 folding, so "Kadmor\Qv" finds
// "kadmor/QV" and "ŻABA" finds "żaba"; an OS name that 1250 cannot spell only
// ever matches exactly.
#include "platform/text/WinPath.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <vector>

#include "platform/text/CaseMap.h"
#include "platform/text/CodePage.h"

namespace kad {
namespace fs = std::filesystem;

namespace {

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

bool isAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string fold(std::string_view text1250) {
    std::string out(text1250.size(), '\0');
    for (std::size_t i = 0; i < text1250.size(); ++i)
        out[i] = static_cast<char>(upper1250(static_cast<std::uint8_t>(text1250[i])));
    return out;
}

// The non-empty components between separators, from `pos` on.
std::vector<std::string_view> splitComponents(std::string_view path, std::size_t pos) {
    std::vector<std::string_view> parts;
    while (pos < path.size()) {
        while (pos < path.size() && isSeparator(path[pos])) ++pos;
        const std::size_t start = pos;
        while (pos < path.size() && !isSeparator(path[pos])) ++pos;
        if (pos > start) parts.push_back(path.substr(start, pos - start));
    }
    return parts;
}

// "\\host" or "\\host\share" (built by appending: GCC 12 misreports
// operator+ on temporaries here under -Wrestrict).
std::string uncRoot(std::string_view host, std::string_view share = {}) {
    std::string root = "\\\\";
    root += host;
    if (!share.empty()) {
        root += '\\';
        root += share;
    }
    return root;
}

struct RootKey {
    std::string key;       // folded, for lookup: "C:", "\\HOST\SHARE", "\"
    std::string spelling;  // as given, "\" separators: "C:", "\\serwer\qv", "\"
};

std::optional<RootKey> parseRootKey(std::string_view root) {
    if (!root.empty() && std::all_of(root.begin(), root.end(), isSeparator))
        return root.size() == 1 ? std::optional<RootKey>(RootKey{"\\", "\\"}) : std::nullopt;
    if (root.size() >= 2 && isSeparator(root[0]) && isSeparator(root[1])) {
        const auto parts = splitComponents(root, 2);
        if (parts.empty() || parts.size() > 2) return std::nullopt;
        std::string spelling = uncRoot(parts[0], parts.size() == 2 ? parts[1] : std::string_view{});
        return RootKey{fold(spelling), spelling};
    }
    if (root.size() >= 2 && isAsciiLetter(root[0]) && root[1] == ':' &&
        std::all_of(root.begin() + 2, root.end(), isSeparator)) {
        std::string spelling = fold(root.substr(0, 2));
        return RootKey{spelling, spelling};
    }
    return std::nullopt;
}

std::vector<std::string> osComponents(const fs::path& p) {
    std::vector<std::string> parts;
    for (const fs::path& part : p.lexically_normal())
        if (!part.empty() && part != "/") parts.push_back(part.native());
    return parts;
}

// The OS name (UTF-8) spelled in 1250 and folded, or nothing when 1250 cannot
// spell it exactly.
std::optional<std::string> foldedOsName(const std::string& utf8) {
    std::string name1250 = convert(utf8, CodePage::Utf8, CodePage::Cp1250);
    if (convert(name1250, CodePage::Cp1250, CodePage::Utf8) != utf8) return std::nullopt;
    return fold(name1250);
}

struct Lookup {
    std::string name;  // UTF-8, as found on disk or as given
    bool exists;
};

// Finds one component in `dir`: the exact name if it exists, otherwise the
// first name in sorted order that equals it without regard to case.
Lookup findComponent(const fs::path& dir, const std::string& utf8, std::string_view name1250) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(dir / utf8, ec))) return {utf8, true};
    const std::string wanted = fold(name1250);
    std::optional<std::string> best;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string candidate = it->path().filename().native();
        if (candidate.size() < wanted.size() || (best && candidate >= *best))
            continue;  // a 1250 character never takes fewer bytes in UTF-8
        const auto folded = foldedOsName(candidate);
        if (folded && *folded == wanted) best = candidate;
    }
    if (best) return {*best, true};
    return {utf8, false};
}

}  // namespace

// ---------------------------------------------------------------------------

PathError::PathError(std::string path1250, std::string root1250)
    : std::runtime_error("no folder is mapped for the root \"" + convert(root1250, CodePage::Cp1250, CodePage::Utf8) +
                         "\" of the path \"" + convert(path1250, CodePage::Cp1250, CodePage::Utf8) + "\""),
      path_(std::move(path1250)),
      root_(std::move(root1250)) {}

// ---------------------------------------------------------------------------

struct RootMap::Impl {
    struct Entry {
        std::string spelling;
        fs::path folder;
    };
    mutable std::shared_mutex mutex;
    std::map<std::string, Entry> roots;  // by folded key
};

RootMap::RootMap() : impl_(std::make_unique<Impl>()) {
    impl_->roots["\\"] = {"\\", fs::path("/")};
}

RootMap::~RootMap() = default;

RootMap& RootMap::process() {
    static RootMap roots;
    return roots;
}

void RootMap::map(std::string_view root1250, fs::path folder) {
    const auto key = parseRootKey(root1250);
    if (!key)
        throw std::invalid_argument("not a drive, UNC or \"\\\" root: \"" +
                                    convert(root1250, CodePage::Cp1250, CodePage::Utf8) + "\"");
    fs::path absolute = fs::absolute(std::move(folder)).lexically_normal();
    std::unique_lock lock(impl_->mutex);
    impl_->roots[key->key] = {key->spelling, std::move(absolute)};
}

void RootMap::unmap(std::string_view root1250) {
    const auto key = parseRootKey(root1250);
    if (!key) return;
    std::unique_lock lock(impl_->mutex);
    impl_->roots.erase(key->key);
}

void RootMap::clear() {
    std::unique_lock lock(impl_->mutex);
    impl_->roots.clear();
}

std::optional<fs::path> RootMap::find(std::string_view root1250) const {
    const auto key = parseRootKey(root1250);
    if (!key) return std::nullopt;
    std::shared_lock lock(impl_->mutex);
    auto it = impl_->roots.find(key->key);
    if (it == impl_->roots.end()) return std::nullopt;
    return it->second.folder;
}

std::optional<std::pair<std::string, fs::path>> RootMap::rootOf(const fs::path& osPath) const {
    const auto target = osComponents(osPath);
    std::shared_lock lock(impl_->mutex);
    const Impl::Entry* best = nullptr;
    std::size_t bestDepth = 0;
    for (const auto& [key, entry] : impl_->roots) {
        const auto folder = osComponents(entry.folder);
        if (folder.size() > target.size() || (best && folder.size() <= bestDepth)) continue;
        if (std::equal(folder.begin(), folder.end(), target.begin())) {
            best = &entry;
            bestDepth = folder.size();
        }
    }
    if (!best) return std::nullopt;
    return std::make_pair(best->spelling, best->folder);
}

// ---------------------------------------------------------------------------

namespace {

// Where a path starts: the folder of its root and, for a relative path, the
// current folder's components (which ".." may climb out of); then the path's
// own components still to walk.
struct Start {
    fs::path base;
    std::vector<std::string> names;  // UTF-8, known to exist
    std::vector<std::string_view> parts;
};

Start startOf(const RootMap& roots, std::string_view path) {
    const auto mapped = [&](std::string_view root) {
        auto folder = roots.find(root);
        if (!folder) throw PathError(std::string(path), fold(root));
        return *folder;
    };
    if (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1])) {
        auto parts = splitComponents(path, 2);
        if (parts.empty()) throw PathError(std::string(path), "\\\\");
        // "\\host\share" first, then the host alone, whose shares become folders.
        const std::string share = uncRoot(parts[0], parts.size() >= 2 ? parts[1] : std::string_view{});
        std::size_t used = parts.size() >= 2 ? 2 : 1;
        auto folder = roots.find(share);
        if (!folder && used == 2) {
            folder = roots.find(uncRoot(parts[0]));
            used = 1;
        }
        if (!folder) throw PathError(std::string(path), share);
        fs::path base = std::move(*folder);
        parts.erase(parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(used));
        return {std::move(base), {}, std::move(parts)};
    }
    if (path.size() >= 2 && isAsciiLetter(path[0]) && path[1] == ':')
        return {mapped(path.substr(0, 2)), {}, splitComponents(path, 2)};  // "C:x" means "C:\x"
    if (!path.empty() && isSeparator(path[0])) return {mapped("\\"), {}, splitComponents(path, 1)};
    const fs::path cwd = fs::current_path();
    return {cwd.root_path(), osComponents(cwd.relative_path()), splitComponents(path, 0)};
}

}  // namespace

fs::path PathMapper::toOsPath(std::string_view path1250) const {
    Start start = startOf(roots_, path1250);
    std::vector<std::string>& names = start.names;
    fs::path current = start.base;
    for (const std::string& name : names) current /= name;

    // found[i]: names[i] exists on disk, so the next component can be looked up.
    std::error_code ec;
    std::vector<bool> found(names.size(), true);
    const bool baseExists = fs::is_directory(start.base, ec);
    for (std::string_view part : start.parts) {
        if (part == ".") continue;
        if (part == "..") {
            if (names.empty()) continue;  // never above the root
            names.pop_back();
            found.pop_back();
            current = current.parent_path();
            continue;
        }
        const std::string utf8 = convert(part, CodePage::Cp1250, CodePage::Utf8);
        const bool parentExists = found.empty() ? baseExists : found.back();
        Lookup hit = parentExists ? findComponent(current, utf8, part) : Lookup{utf8, false};
        current /= hit.name;
        names.push_back(std::move(hit.name));
        found.push_back(hit.exists);
    }
    return current;
}

std::string PathMapper::fromOsPath(const fs::path& osPath) const {
    const fs::path absolute = fs::absolute(osPath).lexically_normal();
    std::string out;
    std::vector<std::string> below = osComponents(absolute);
    if (auto root = roots_.rootOf(absolute)) {
        out = root->first == "\\" ? "" : root->first;
        below.erase(below.begin(), below.begin() + static_cast<std::ptrdiff_t>(osComponents(root->second).size()));
    }
    for (const std::string& name : below) {
        out += '\\';
        out += fromOsName(name);
    }
    if (out.empty() || out.back() == ':') out += '\\';
    return out;
}

bool PathMapper::samePath(std::string_view a1250, std::string_view b1250) const {
    const fs::path a = toOsPath(a1250);
    const fs::path b = toOsPath(b1250);
    std::error_code ec;
    const bool aExists = fs::exists(a, ec);
    const bool bExists = fs::exists(b, ec);
    if (aExists && bExists) return fs::equivalent(a, b, ec);
    if (aExists != bExists) return false;
    // Neither exists yet: Windows would create them as one file if the names
    // differ only in case.
    const fs::path ca = fs::weakly_canonical(a, ec);
    const fs::path cb = fs::weakly_canonical(b, ec);
    return fold(fromOsName(ca)) == fold(fromOsName(cb));
}

fs::path toOsPath(std::string_view path1250) {
    return PathMapper().toOsPath(path1250);
}

std::string fromOsPath(const fs::path& osPath) {
    return PathMapper().fromOsPath(osPath);
}

fs::path toOsPath(const AnsiPath& path) { return toOsPath(path.ansi()); }

AnsiPath ansiPathOf(const fs::path& osPath) { return AnsiPath::fromAnsi(fromOsPath(osPath)); }

bool samePath(std::string_view a1250, std::string_view b1250) {
    return PathMapper().samePath(a1250, b1250);
}

std::string fromOsName(const fs::path& osName) {
    std::string name = convert(osName.native(), CodePage::Utf8, CodePage::Cp1250);
    std::replace(name.begin(), name.end(), '/', '\\');
    return name;
}

namespace {

// Greedy match with one backtrack point (the last '*'): linear in practice,
// never recursive. Both texts already folded.
bool matchFolded(std::string_view pattern, std::string_view name) {
    std::size_t p = 0, n = 0;
    std::size_t star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace

bool matchWildcard(std::string_view pattern1250, std::string_view name1250) {
    return WildcardMatcher(pattern1250).matches(name1250);
}

WildcardMatcher::WildcardMatcher(std::string_view pattern1250) : pattern_(fold(pattern1250)) {}

bool WildcardMatcher::matches(std::string_view name1250) {
    name_.resize(name1250.size());
    for (std::size_t i = 0; i < name1250.size(); ++i)
        name_[i] = static_cast<char>(upper1250(static_cast<std::uint8_t>(name1250[i])));
    if (matchFolded(pattern_, name_)) return true;
    const std::string_view p(pattern_);
    return p.size() >= 2 && p.substr(p.size() - 2) == ".*" && matchFolded(p.substr(0, p.size() - 2), name_);
}

std::string ShortPathName(std::string_view path1250) {
    return std::string(path1250);
}

}  // namespace kad
