// Packing with libzip. The source is a file, a folder or a folder with a mask
// ("Dane\*.*"); only regular files are stored (a symbolic link is never
// followed out of the folder), with paths relative to the source folder when
// the structure is saved. libzip writes a temporary file and renames it over
// the archive in zip_close, so the count comes back only after that succeeded.
#include "core/BibliotekaAddZip.h"

#include <zip.h>

#include <cerrno>
#include <filesystem>
#include <mutex>

#include "platform/runtime/ClassBuilder.h"
#include "platform/os/DynLib.h"
#include "platform/text/WinPath.h"

namespace kad {

namespace fs = std::filesystem;

namespace {

// One queue for the whole process, shared by all BibliotekaAddZip objects, hence the lock.
struct Injected {
    std::mutex lock;
    std::deque<int> codes;
};

Injected& injected() {
    static Injected i;
    return i;
}

// When single is set, mask holds the exact name of the one file instead of a pattern.
struct Source {
    fs::path folder;
    std::string mask = "*";
    bool single = false;
};

bool hasWildcard(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

// A folder is tried first, then a pattern, then a plain file. "Dane" gives the folder with mask
// "*", "Dane\*.dbf" gives folder Dane with mask "*.dbf", and "Dane\a.dbf" gives the same folder
// with single set. An unmapped path and a missing file both give none, which pack reports as 12.
std::optional<Source> sourceOf(const std::string& include1250) {
    try {
        const fs::path p = toOsPath(include1250);
        std::error_code ec;
        if (fs::is_directory(p, ec)) return Source{p};
        const std::string name = fromOsName(p.filename());
        if (hasWildcard(name)) return Source{p.parent_path(), name};
        if (fs::is_regular_file(p, ec)) return Source{p.parent_path(), name, true};
    } catch (const PathError&) {
    }
    return std::nullopt;
}

// The system's error is looked at before libzip's because it names the cause: a full disk gives 14
// whichever libzip step failed.
int errorOfZip(int zipError, int sysError) {
    if (sysError == ENOSPC) return 14;
    if (sysError == EROFS || sysError == EACCES || sysError == EPERM) return 15;
    switch (zipError) {
        case ZIP_ER_OPEN:
        case ZIP_ER_READ: return 18;
        case ZIP_ER_MEMORY: return 4;
        default: return 50;
    }
}

}  // namespace

void BibliotekaAddZip::zaladuj(const std::string& path) {
    if (handle_) DllUnload(handle_);
    handle_ = DllLoad(path);
    jestZaladowana = handle_ != 0;
}

// Replaces the earlier masks with the parts between '|' signs: "*.ntx|*.cdx" gives two masks, and
// empty parts are dropped. Setting start to end + 1 after the last part puts it past the size,
// which ends the loop.
void BibliotekaAddZip::Exclude(const std::string& masks) {
    exclude_.clear();
    std::size_t start = 0;
    while (start <= masks.size()) {
        auto end = masks.find('|', start);
        if (end == std::string::npos) end = masks.size();
        if (end > start) exclude_.push_back(masks.substr(start, end - start));
        start = end + 1;
    }
}

void BibliotekaAddZip::injectErrors(std::deque<int> codes) {
    std::lock_guard lk(injected().lock);
    injected().codes = std::move(codes);
}

int BibliotekaAddZip::fail(int error) {
    error_ = error;
    return 0;
}

// The settings of one packing job (what to pack, what to leave out, the
// password) hold for that job only: a later job never packs with an earlier
// job's password or masks.
int BibliotekaAddZip::zip() {
    // Clearing after pack returns covers its failures too, so a repeated attempt must set the
    // password and the exclusions again.
    const int stored = pack();
    password_.clear();
    exclude_.clear();
    return stored;
}

int BibliotekaAddZip::pack() {
    error_ = warning_ = 0;
    {
        // Each call takes one injected code from the front of the queue and fails with it before
        // any file or archive is touched; with an empty queue the packing is real.
        std::lock_guard lk(injected().lock);
        if (!injected().codes.empty()) {
            const int code = injected().codes.front();
            injected().codes.pop_front();
            return fail(code);
        }
    }
    const auto src = sourceOf(include_);
    if (!src) return fail(12);

    std::vector<std::pair<fs::path, std::string>> files;  // {OS path, name in the archive}
    auto consider = [&](const fs::directory_entry& e) {
        std::error_code ec;
        // is_regular_file follows a link to its target, so links need the separate test.
        if (!e.is_regular_file(ec) || e.is_symlink(ec)) return;
        const std::string name = fromOsName(e.path().filename());
        if (!matchWildcard(src->mask, name)) return;
        for (const auto& m : exclude_)
            if (matchWildcard(m, name)) return;
        // With source folder Dane, the file Dane/2020/a.dbf is stored as "2020/a.dbf" when the
        // structure is kept and as "a.dbf" otherwise. generic_string gives the forward slashes
        // that zip names use.
        const fs::path rel = structure_ ? e.path().lexically_relative(src->folder) : e.path().filename();
        files.emplace_back(e.path(), rel.generic_string());
    };
    std::error_code ec;
    if (src->single) {
        // Even a single named file goes through consider, so an exclusion mask can still drop it.
        consider(fs::directory_entry(src->folder / src->mask, ec));
    } else if (recurse_) {
        for (fs::recursive_directory_iterator it(src->folder, ec), end; !ec && it != end; it.increment(ec)) consider(*it);
    } else {
        for (fs::directory_iterator it(src->folder, ec), end; !ec && it != end; it.increment(ec)) consider(*it);
    }
    // Checked before the archive is opened, so an existing archive is left as it was when nothing
    // matches.
    if (files.empty()) return fail(12);

    fs::path archive;
    try {
        archive = toOsPath(archive_);
    } catch (const PathError&) {
        return fail(1);
    }
    int zerr = 0;
    // With overwriting on, the old contents are dropped; otherwise the files are added to the
    // existing archive, where ZIP_FL_OVERWRITE below replaces entries of the same name.
    zip_t* za = zip_open(archive.c_str(), ZIP_CREATE | (overwrite_ ? ZIP_TRUNCATE : 0), &zerr);
    if (!za) return fail(1);
    for (const auto& [path, name] : files) {
        zip_source_t* s = zip_source_file(za, path.c_str(), 0, -1);
        const zip_int64_t at = s ? zip_file_add(za, name.c_str(), s, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) : -1;
        if (at < 0) {
            // A successful zip_file_add hands the source over to the archive, so it is freed here
            // only when the add failed.
            if (s) zip_source_free(s);
            zip_discard(za);
            return fail(18);
        }
        const auto index = static_cast<zip_uint64_t>(at);
        // Level 0 asks for libzip's default compression level, not for storing uncompressed.
        zip_set_file_compression(za, index, ZIP_CM_DEFLATE, maximum_ ? 9 : 0);
        // If encryption cannot be set, the whole job is discarded, so no archive is written with
        // that entry unprotected.
        if (!password_.empty() && zip_file_set_encryption(za, index, ZIP_EM_AES_256, password_.c_str()) != 0) {
            zip_discard(za);
            return fail(5);
        }
    }
    // The source files are read and compressed only here, so read errors and a full disk show up
    // at this point. After a failed close the archive is still open: its error must be read first,
    // and then zip_discard frees it.
    if (zip_close(za) != 0) {
        const zip_error_t* e = zip_get_error(za);
        const int code = errorOfZip(zip_error_code_zip(e), zip_error_code_system(e));
        zip_discard(za);
        return fail(code);
    }
    return static_cast<int>(files.size());
}

KAD_REGISTER(BibliotekaAddZip, "BibliotekaAddZip") {
    using B = BibliotekaAddZip;
    auto n = [](const Args& a) { return static_cast<int>(arg(a, 0).toNumber()); };
    c.member("jestZaladowana", &B::jestZaladowana, Vis::ReadOnly)
        .method("zaladuj", [](B& b, Args& a) { b.zaladuj(arg(a, 0).toText()); })
        .method("SetParentWindowHandle", [](B& b, Args& a) { b.SetParentWindowHandle(arg(a, 0).toNumber()); })
        .method("encrypt", [](B& b, Args& a) { b.encrypt(arg(a, 0).toText()); })
        .method("Recurse", [n](B& b, Args& a) { b.Recurse(n(a)); })
        .method("Overwrite", [n](B& b, Args& a) { b.Overwrite(n(a)); })
        .method("span", [n](B& b, Args& a) { b.span(n(a)); })
        .method("SetCompressionLevel", [](B& b, Args& a) { b.SetCompressionLevel(arg(a, 0).toText()); })
        .method("SaveStructure", [n](B& b, Args& a) { b.SaveStructure(n(a)); })
        .method("ArchiveName", [](B& b, Args& a) { b.ArchiveName(arg(a, 0).toText()); })
        .method("Include", [](B& b, Args& a) { b.Include(arg(a, 0).toText()); })
        .method("Exclude", [](B& b, Args& a) { b.Exclude(arg(a, 0).toText()); })
        .method("zip", [](B& b, Args&) { return b.zip(); })
        .method("GetLastError", [](B& b, Args&) { return b.GetLastError(); })
        .method("GetLastWarning", [](B& b, Args&) { return b.GetLastWarning(); });
}

}  // namespace kad
