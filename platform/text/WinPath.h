// The one place where the system's Windows-style paths become OS paths. Paths
// inside the system are Windows-1250 bytes in the form the system writes them
// ("C:\Kadmor\QV", "\\serwer\qv\Dane", "Biblioteki\Grafika"); on disk names are
// UTF-8. Drive letters and UNC shares reach local folders through the
// process-wide RootMap, and every component is found without regard to case.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "platform/text/AnsiPath.h"

namespace kad {

// A path that cannot be made an OS path: its root (drive, share) is not mapped.
// what() names root and path in UTF-8, for logs; the runtime wraps it in its
// own error with the system's message.
class PathError : public std::runtime_error {
public:
    PathError(std::string path1250, std::string root1250);

    const std::string& path() const noexcept { return path_; }  // 1250 bytes, as given
    const std::string& root() const noexcept { return root_; }  // e.g. "Z:", "\\host\share"

private:
    std::string path_;
    std::string root_;
};

// Roots of Windows paths and the local folders they stand for. Keys are
//   "C:"              a drive letter (also reached by "C:\..." and "C:...");
//   "\\host\share"    a UNC share; "\\host" alone maps every share of the host
//                     (its share names become the first folder below);
//   "\"               a path rooted without a drive ("\Kadmor", "/tmp/x").
// Keys are matched without regard to case and "/" may stand for "\". A new map
// holds "\" -> "/", so OS absolute paths pass unchanged; nothing else is mapped
// until the host (or a test) says so. Safe to use from any thread.
class RootMap {
public:
    RootMap();
    ~RootMap();
    RootMap(const RootMap&) = delete;
    RootMap& operator=(const RootMap&) = delete;

    // The map the free functions below use.
    static RootMap& process();

    // Throws std::invalid_argument for a key of none of the forms above.
    void map(std::string_view root1250, std::filesystem::path folder);
    void unmap(std::string_view root1250);
    void clear();  // "\" included: afterwards every rooted path fails

    std::optional<std::filesystem::path> find(std::string_view root1250) const;

    // The mapped root whose folder holds the OS path, longest folder first:
    // {key, folder}.
    std::optional<std::pair<std::string, std::filesystem::path>> rootOf(const std::filesystem::path& osPath) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Turns Windows paths into OS paths through one RootMap.
class PathMapper {
public:
    explicit PathMapper(const RootMap& roots = RootMap::process()) : roots_(roots) {}

    // The OS path of a Windows-1250 path. "\" and "/" both separate, doubled
    // separators collapse, "." and ".." are applied (never above the root), and a
    // relative path starts at the process's current folder. Each component is
    // looked up on disk without regard to case: an exact match wins, otherwise
    // the first match in sorted order; a component that does not exist keeps the
    // casing given (so files and folders are created as the system names them).
    // Throws PathError for an unmapped root: never silently relative.
    std::filesystem::path toOsPath(std::string_view path1250) const;

    // The Windows form of an OS path: under a mapped root "C:\..." (or
    // "\\host\share\..."), otherwise "\..." ; names in 1250 bytes.
    std::string fromOsPath(const std::filesystem::path& osPath) const;

    // Both paths name the same file or folder: compares the canonical OS paths,
    // without regard to case for the parts that do not exist yet.
    bool samePath(std::string_view a1250, std::string_view b1250) const;

private:
    const RootMap& roots_;
};

// PathMapper over RootMap::process().
std::filesystem::path toOsPath(std::string_view path1250);
std::string fromOsPath(const std::filesystem::path& osPath);
// The same for a typed path.
std::filesystem::path toOsPath(const AnsiPath& path);
AnsiPath ansiPathOf(const std::filesystem::path& osPath);
bool samePath(std::string_view a1250, std::string_view b1250);

// A name (or path) read from the OS, UTF-8, as Windows-1250 bytes; "/" becomes
// "\" and a character that 1250 lacks becomes '?'.
std::string fromOsName(const std::filesystem::path& osName);

// Windows wildcard match of a name, both in 1250 bytes: '*' stands for any run
// of characters, '?' for exactly one, letters match without regard to case
// (Polish letters included). As on Windows, a pattern ending in ".*" also
// matches the name without that extension, so "*.*" matches every name.
bool matchWildcard(std::string_view pattern1250, std::string_view name1250);

// The same match with the pattern folded once, for testing many names (a
// folder listing); the name's folded copy reuses one buffer.
class WildcardMatcher {
public:
    explicit WildcardMatcher(std::string_view pattern1250);
    bool matches(std::string_view name1250);

private:
    std::string pattern_;
    std::string name_;
};

// Windows short (8.3) names do not exist here: the path comes back unchanged.
std::string ShortPathName(std::string_view path1250);

}  // namespace kad
