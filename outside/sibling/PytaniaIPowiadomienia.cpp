// The remembered questions and notices, kept as the runtime's value
// serialisation of the rows array (which carries no code or objects).
#include "outside/sibling/PytaniaIPowiadomienia.h"

#include <mutex>

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/os/Files.h"
#include "platform/runtime/Serialize.h"
#include "platform/text/WinPath.h"

namespace kad {

namespace {

// Loads and saves one array of rows as a single serialised file, with one recursive mutex guarding
// both the file's path and its contents. Reading and writing ask storeFile for the path at each
// call, so a path set by the host counts from the next call on. Because the mutex is recursive, a
// caller can hold lock() across a read, a change and a write while each step locks it again
// inside.
std::filesystem::path& fileSlot() {
    static std::filesystem::path p;
    return p;
}

std::filesystem::path defaultStore() {
    const std::string config = GetEnv("XDG_CONFIG_HOME");
    const std::string home = GetEnv("HOME");
    // The first variable that is not empty wins: with only HOME=/home/u the store is
    // /home/u/.config/kadmoria/PytaniaIPowiadomienia.dat, and with neither set it goes under the
    // temporary folder.
    std::filesystem::path base = !config.empty() ? std::filesystem::path(config)
                                 : !home.empty() ? std::filesystem::path(home) / ".config"
                                                 : std::filesystem::temp_directory_path();
    return base / "kadmoria" / "PytaniaIPowiadomienia.dat";
}

}  // namespace

std::recursive_mutex& PytaniaIPowiadomienia::lock() {
    static std::recursive_mutex m;
    return m;
}

std::filesystem::path PytaniaIPowiadomienia::storeFile() {
    std::lock_guard lk(lock());
    return fileSlot().empty() ? defaultStore() : fileSlot();
}

void PytaniaIPowiadomienia::setStoreFile(std::filesystem::path file) {
    std::lock_guard lk(lock());
    fileSlot() = std::move(file);
}

ArrayRef PytaniaIPowiadomienia::wczytaj() {
    std::lock_guard lk(lock());
    const std::string bytes = MemoRead(fromOsName(storeFile()));
    if (bytes.empty()) return makeArray();
    ArrayRef rows;
    // Bytes that cannot be decoded and a decoded value that is not an array both end as an empty
    // array, so the caller gets no null.
    if (guarded([&] {
            Value v = Bin2Var(bytes);
            if (v.isArray()) rows = v.asArray();
        }))
        return makeArray();
    return rows ? rows : makeArray();
}

bool PytaniaIPowiadomienia::zapisz(const ArrayRef& rows) {
    std::lock_guard lk(lock());
    std::string bytes;
    // A null array is stored as an empty one. A failed serialisation returns before the old file
    // is touched.
    if (guarded([&] { bytes = Var2Bin(Value(rows ? rows : makeArray())); })) return false;
    const auto file = storeFile();
    std::error_code ec;
    // The error code keeps a failed create from throwing; the answer then rests on atomicWrite
    // alone.
    std::filesystem::create_directories(file.parent_path(), ec);
    return atomicWrite(fromOsName(file), bytes);
}

KAD_REGISTER(PytaniaIPowiadomienia, "PytaniaIPowiadomienia") {
    c.method("wczytaj", [](PytaniaIPowiadomienia&, Args&) { return PytaniaIPowiadomienia::wczytaj(); });
    c.method("zapisz", [](PytaniaIPowiadomienia&, Args& a) {
        return PytaniaIPowiadomienia::zapisz(arg(a, 0).isArray() ? arg(a, 0).asArray() : nullptr);
    });
    c.classMethod("wczytaj", [](const ClassInfo&, Args&) { return PytaniaIPowiadomienia::wczytaj(); });
    c.classMethod("zapisz", [](const ClassInfo&, Args& a) {
        return PytaniaIPowiadomienia::zapisz(arg(a, 0).isArray() ? arg(a, 0).asArray() : nullptr);
    });
}

}  // namespace kad
