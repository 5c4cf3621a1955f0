// Unpacking with libzip, entry by entry. A refused or failed entry leaves its
// warning and makes the whole call answer 0; a password failure stops at once
// with error 11, which UNZIP answers by asking for the password.
#include "core/BibliotekaAddUnZip.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <filesystem>

#include "platform/runtime/ClassBuilder.h"
#include "platform/os/DynLib.h"
#include "platform/text/WinPath.h"

namespace kad {

namespace fs = std::filesystem;

namespace {

constexpr int kWrongPassword = 11;

// Turns libzip's reason for not opening the archive into the numbers GetLastError reports; reasons
// not listed become 10.
int openError(int zipError) {
    switch (zipError) {
        case ZIP_ER_NOENT: return 9;
        case ZIP_ER_NOZIP:
        case ZIP_ER_INCONS: return 3;
        case ZIP_ER_MEMORY: return 4;
        default: return 10;
    }
}

// The entry's path below the target, or none for a name that would leave it.
std::optional<fs::path> safeName(std::string name) {
    // Backslashes are turned first, so that "..\x" splits into parts and its ".." is seen.
    // "a\.\b.txt" becomes a/b.txt, while "../x", "/x" and "C:x" give none.
    for (auto& c : name)
        if (c == '\\') c = '/';
    if (name.empty() || name[0] == '/' || (name.size() > 1 && name[1] == ':')) return std::nullopt;
    fs::path rel;
    for (const auto& part : fs::path(name)) {
        if (part == "..") return std::nullopt;
        if (part == "." || part.empty()) continue;
        rel /= part;
    }
    // A name such as "./" has no part left and would mean the target folder itself.
    if (rel.empty()) return std::nullopt;
    return rel;
}

// Only files and folders: links and devices are refused.
bool plainEntry(zip_t* za, zip_uint64_t i) {
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(za, i, 0, &opsys, &attributes) != 0) return false;
    // Only entries made on Unix are checked for a file type, held in the upper 16 bits of the
    // attributes. Type 0 means that none was recorded, and the entry is accepted.
    if (opsys != ZIP_OPSYS_UNIX) return true;
    const mode_t type = (attributes >> 16) & S_IFMT;
    return type == 0 || type == S_IFREG || type == S_IFDIR;
}

}  // namespace

void BibliotekaAddUnZip::zaladuj(const std::string& path) {
    if (handle_) DllUnload(handle_);
    handle_ = DllLoad(path);
    jestZaladowana = handle_ != 0;
}

// The password holds for one unpacking: the next archive never gets tried
// with it unless it is given again.
int BibliotekaAddUnZip::unZIP() {
    // The work sits in unpack so that the password is cleared after each of its return paths; the
    // other settings stay for the next call.
    const int written = unpack();
    password_.clear();
    return written;
}

int BibliotekaAddUnZip::unpack() {
    error_ = warning_ = 0;
    fs::path archive, target;
    try {
        archive = toOsPath(archive_);
        target = toOsPath(target_);
    } catch (const PathError&) {
        error_ = 9;
        return 0;
    }
    int zerr = 0;
    zip_t* za = zip_open(archive.c_str(), ZIP_RDONLY, &zerr);
    if (!za) {
        error_ = openError(zerr);
        return 0;
    }
    const zip_int64_t count = zip_get_num_entries(za, 0);
    // An archive without entries is reported with the same code as a missing one.
    if (count <= 0) {
        zip_discard(za);
        error_ = 9;
        return 0;
    }
    if (!password_.empty()) zip_set_default_password(za, password_.c_str());
    std::error_code ec;
    fs::create_directories(target, ec);
    int written = 0;
    bool complete = true;
    // An error ends the loop at the next test, while a warning lets the remaining entries be
    // tried. Files already renamed into place stay there even when the call answers 0.
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count) && error_ == 0; ++i) {
        const char* raw = zip_get_name(za, i, ZIP_FL_ENC_GUESS);
        const std::string name = raw ? raw : "";
        // A trailing separator marks a folder; it is cut off before filename() is taken, which
        // would otherwise be empty.
        const bool folder = !name.empty() && (name.back() == '/' || name.back() == '\\');
        const std::string base = fromOsName(fs::path(folder ? name.substr(0, name.size() - 1) : name).filename());
        // The mask is compared with the last part of the name only, and folders are not filtered
        // by it.
        if (!folder && !mask_.empty() && !matchWildcard(mask_, base)) continue;
        auto rel = safeName(name);
        if (!rel || !plainEntry(za, i)) {
            warning_ = 10;
            complete = false;
            continue;
        }
        // Without the saved structure every file goes straight into the target under its last
        // name, so entries from different folders can meet at one path.
        const fs::path out = target / (structure_ ? *rel : rel->filename());
        if (folder) {
            if (structure_) fs::create_directories(out, ec);
            continue;
        }
        fs::create_directories(out.parent_path(), ec);
        // A file that is already there and may not be replaced counts as written, so the call can
        // still answer more than 0.
        if (!overwrite_ && fs::exists(out, ec)) {
            ++written;
            continue;
        }
        zip_file_t* f = zip_fopen_index(za, i, 0);
        if (!f) {
            const int code = zip_error_code_zip(zip_get_error(za));
            if (code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD) error_ = kWrongPassword;
            else if (code == ZIP_ER_ENCRNOTSUPP || code == ZIP_ER_COMPNOTSUPP) warning_ = 11;
            else warning_ = 1;
            complete = false;
            continue;
        }
        // The temporary file lies in the folder of the final one, so the rename stays within one
        // file system and a half-written file never appears under the entry's name.
        std::string tmp = (out.parent_path() / ".kadunzip-XXXXXX").string();
        const int fd = mkstemp(tmp.data());
        bool ok = fd >= 0;
        char buf[65536];
        zip_int64_t n = 0;
        while (ok && (n = zip_fread(f, buf, sizeof buf)) > 0)
            ok = ::write(fd, buf, static_cast<std::size_t>(n)) == n;
        // Saved at once, because the libzip and close calls that follow can change errno.
        const int writeErrno = errno;
        // A negative n is a failure to read the entry; a false ok with n above 0 is a failed or
        // short write. libzip finds a checksum mismatch only at the end of the data, when the
        // temporary file is already full, so the rename has to wait for this test.
        if (n < 0) {
            const int code = zip_error_code_zip(zip_file_get_error(f));
            if (code == ZIP_ER_WRONGPASSWD) error_ = kWrongPassword;
            else warning_ = code == ZIP_ER_CRC ? 15 : 4;
            ok = false;
        } else if (!ok && fd >= 0) {
            error_ = writeErrno == ENOSPC ? 50 : 10;
        }
        zip_fclose(f);
        // close can report a write error that write did not, so its result also decides whether
        // the file is kept.
        if (fd >= 0 && ::close(fd) != 0) ok = false;
        if (ok) fs::rename(tmp, out, ec);
        if (!ok || ec) {
            fs::remove(tmp, ec);
            complete = false;
            continue;
        }
        ++written;
    }
    // The archive was only read, so it is released without writing anything back.
    zip_discard(za);
    return complete && error_ == 0 ? written : 0;
}

KAD_REGISTER(BibliotekaAddUnZip, "BibliotekaAddUnZip") {
    using B = BibliotekaAddUnZip;
    auto n = [](const Args& a) { return static_cast<int>(arg(a, 0).toNumber()); };
    c.member("jestZaladowana", &B::jestZaladowana, Vis::ReadOnly)
        .method("zaladuj", [](B& b, Args& a) { b.zaladuj(arg(a, 0).toText()); })
        .method("SetParentWindowHandle", [](B& b, Args& a) { b.SetParentWindowHandle(arg(a, 0).toNumber()); })
        .method("decrypt", [](B& b, Args& a) { b.decrypt(arg(a, 0).toText()); })
        .method("RestoreStructure", [n](B& b, Args& a) { b.RestoreStructure(n(a)); })
        .method("Overwrite", [n](B& b, Args& a) { b.Overwrite(n(a)); })
        .method("ArchiveName", [](B& b, Args& a) { b.ArchiveName(arg(a, 0).toText()); })
        .method("ExtractTo", [](B& b, Args& a) { b.ExtractTo(arg(a, 0).toText()); })
        .method("Include", [](B& b, Args& a) { b.Include(arg(a, 0).toText()); })
        .method("unZIP", [](B& b, Args&) { return b.unZIP(); })
        .method("GetLastError", [](B& b, Args&) { return b.GetLastError(); })
        .method("getLastWarning", [](B& b, Args&) { return b.getLastWarning(); });
}

}  // namespace kad
