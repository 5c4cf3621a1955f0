// File functions of the sibling library and their registrations.
#include "outside/sibling/FileFunctions.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <sstream>

#include "platform/runtime/Block.h"
#include "platform/os/DynLib.h"
#include "platform/os/Files.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/text/CaseMap.h"
#include "platform/text/WinPath.h"

namespace kad {

namespace fs = std::filesystem;

namespace {

// The private temp folder, made on first use and removed when the process ends.
class PrivateTemp {
public:
    const std::string& folder() {
        // Threads asking at the same moment get one folder. An empty result is kept as well, and
        // later calls do not try again.
        std::call_once(once_, [this] {
            folder_ = makePrivateTempDir("kad");
            if (!folder_.empty()) osFolder_ = toOsPath(folder_);
        });
        return folder_;
    }
    // Plain filesystem calls here: the path mapping may be gone at exit.
    // remove_all removes symlinks as links and never follows them.
    ~PrivateTemp() {
        // The error code keeps remove_all from throwing out of a destructor. An empty osFolder_
        // means no folder was made.
        std::error_code ec;
        if (!osFolder_.empty()) fs::remove_all(osFolder_, ec);
    }

private:
    std::once_flag once_;
    std::string folder_;
    fs::path osFolder_;
};

PrivateTemp& privateTemp() {
    static PrivateTemp t;
    return t;
}

std::string upper1250(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(kad::upper1250(static_cast<unsigned char>(c)));
    return out;
}

// Turns a path that cannot be mapped into nullopt, so callers can answer false instead of raising.
std::optional<fs::path> osPath(std::string_view path) {
    if (path.empty()) return std::nullopt;
    try {
        return toOsPath(path);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string nameOf(std::string_view path) {
    const auto cut = path.find_last_of("\\/");
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

// Resolves links in the part of the path that exists. When that fails, only "." and ".." are
// worked out, from the text alone.
fs::path canonicalOf(const fs::path& p) {
    std::error_code ec;
    fs::path c = fs::weakly_canonical(p, ec);
    return ec ? p.lexically_normal() : c;
}

// p is the folder itself or lies inside it.
bool within(const fs::path& p, const fs::path& folder) {
    // Compares whole path components, not characters: "/opt/kad2" does not lie within "/opt/kad",
    // though the text begins the same.
    auto [f, q] = std::mismatch(folder.begin(), folder.end(), p.begin(), p.end());
    return f == folder.end();
}

bool isProtectedFolder(const fs::path& target) {
    if (target == target.root_path() || !target.has_relative_path()) return true;
    std::vector<fs::path> programs{canonicalOf(programFolder())};
    const Value katalog = Publics::get("KatalogProgramu");
    if (katalog.isText() && !katalog.asText().empty())
        if (auto p = osPath(katalog.asText())) programs.push_back(canonicalOf(*p));
    for (const auto& program : programs)
        if (within(program, target)) return true;
    return false;
}

}  // namespace

std::string GetTempFileName() {
    // Atomic, so threads asking together get different numbers; the loop below steps past names
    // already taken.
    static std::atomic<unsigned> counter{0};
    const std::string& folder = privateTemp().folder();
    if (folder.empty()) return {};
    for (;;) {
        std::ostringstream name;
        name << folder << "\\kad" << getpid() << '_' << ++counter;
        const std::string candidate = name.str();
        if (!FExists(candidate) && !DirExists(candidate)) return candidate;
    }
}

bool CopyFile(std::string_view source, std::string_view target) {
    const auto from = osPath(source);
    std::error_code ec;
    // A missing source or a folder is refused before the target is looked at.
    if (!from || !fs::is_regular_file(*from, ec)) return false;
    // A copy onto the source itself is done; a link under the target's name
    // is not the source, even when it points there: it is replaced.
    if (const auto to = osPath(target); to && !fs::is_symlink(*to, ec) && fs::equivalent(*from, *to, ec)) return true;
    return atomicCopy(source, target);
}

std::string FileName(std::string_view path) { return nameOf(path); }

std::string Extension(std::string_view path) {
    const std::string name = nameOf(path);
    // Searches the name part only, so a dot in a folder name does not count: "C:\a.b\plik" gives
    // "" and "x.tar.gz" gives "GZ".
    const auto dot = name.find_last_of('.');
    return dot == std::string::npos ? std::string() : upper1250(name.substr(dot + 1));
}

bool RemoveReadOnlyFlag(std::string_view file) { return FExists(file) && clearReadOnly(file); }

std::string CurDirEx() {
    std::error_code ec;
    const fs::path here = fs::current_path(ec);
    return ec ? std::string() : fromOsPath(here);
}

bool IsFtp(std::string_view folder) {
    const std::string lower = Lower852(folder.substr(0, 7));
    return lower.starts_with("ftp://") || lower.starts_with("ftps://");
}

std::string DirectoryName(std::string_view folder) {
    std::string out(folder);
    // Drops trailing separators but keeps a lone one and the one in "C:\", since "C:" alone no
    // longer names the root. "C:\dane\\" becomes "C:\dane".
    while (out.size() > 1 && (out.back() == '\\' || out.back() == '/') && !(out.size() == 3 && out[1] == ':'))
        out.pop_back();
    return out;
}

bool RemoveDirSafely(std::string_view folder) {
    const std::string trimmed = DirectoryName(folder);
    const auto p = osPath(trimmed);
    // Judged on the resolved path, so a link or ".." leading to the program folder is refused too.
    // The removal itself gets the path as it was given.
    if (!p || isProtectedFolder(canonicalOf(*p))) return false;
    return kad::RemoveDir(trimmed);
}

bool PrepareFileForWriting(std::string_view path) {
    const auto p = osPath(path);
    if (!p) return false;
    std::error_code ec;
    if (fs::exists(*p, ec)) {
        if (!fs::is_regular_file(*p, ec)) return false;
        // The result is not needed, as access decides next. The flag stays cleared even when the
        // answer is false.
        clearReadOnly(path);
        return access(p->c_str(), W_OK) == 0;
    }
    const fs::path parent = p->parent_path();
    // Creating a file takes both write and search permission on its folder.
    return fs::is_directory(parent, ec) && access(parent.c_str(), W_OK | X_OK) == 0;
}

std::string NormalizeFileName(std::string_view name) {
    const auto p = osPath(name);
    // A name that cannot be mapped is still folded to upper case, just without its separators and
    // dots worked out.
    if (!p) return upper1250(name);
    return upper1250(fromOsPath(p->lexically_normal()));
}

namespace {

// An argument that is no text becomes "", which osPath turns into nullopt.
std::string textOf(const Value& v) { return v.isText() ? v.asText() : std::string(); }

}  // namespace

KAD_FUNCTION(GetTempFileName) { return GetTempFileName(); }
KAD_FUNCTION(CopyFile) { return CopyFile(textOf(arg(a, 0)), textOf(arg(a, 1))); }
KAD_FUNCTION(FileName) { return FileName(textOf(arg(a, 0))); }
KAD_FUNCTION(Extension) { return Extension(textOf(arg(a, 0))); }
KAD_FUNCTION(ShortPathName) { return ShortPathName(textOf(arg(a, 0))); }
KAD_FUNCTION(RemoveReadOnlyFlag) { return RemoveReadOnlyFlag(textOf(arg(a, 0))); }
KAD_FUNCTION(CurDirEx) { return CurDirEx(); }
KAD_FUNCTION(IsFtp) { return IsFtp(textOf(arg(a, 0))); }
KAD_FUNCTION(DirectoryName) { return DirectoryName(textOf(arg(a, 0))); }
// The runtime's RemoveDir is bound to the guarded version, so callers there get its refusals as
// well.
KAD_FUNCTION(RemoveDir) { return RemoveDirSafely(textOf(arg(a, 0))); }
KAD_FUNCTION(PrepareFileForWriting) { return PrepareFileForWriting(textOf(arg(a, 0))); }
KAD_FUNCTION(NormalizeFileName) { return NormalizeFileName(textOf(arg(a, 0))); }

}  // namespace kad
