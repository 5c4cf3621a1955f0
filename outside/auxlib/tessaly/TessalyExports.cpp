// Tessaly.dll: the exports the Tessaly bridge calls. Task-bar states go to the
// process's recorded TaskbarState, the folder dialog to the FolderPicker's
// answerer; links are symbolic links. Paths arrive and leave in the system's
// form (Windows-1250 bytes). One lock serialises the exports, since the wait
// and progress windows call them from their own threads.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>

#include "outside/auxlib/AuxLibSettings.h"
#include "outside/auxlib/AuxOut.h"
#include "outside/auxlib/FolderPicker.h"
#include "outside/auxlib/TaskbarState.h"
#include "platform/text/WinPath.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kFolderSize = 400;
constexpr std::size_t kVersionSize = 256;
constexpr std::size_t kLinkSize = 260;

std::mutex& lock() {
    static std::mutex m;
    return m;
}

std::string osPathOf(const char* path1250) {
    try {
        return kad::toOsPath(path1250 ? path1250 : "").string();
    } catch (const kad::PathError&) {
        return {};
    }
}

}  // namespace

KAD_AUX_EXPORT std::int32_t XbpStartProgress(std::int32_t hwnd) {
    std::lock_guard lk(lock());
    kad::TaskbarState::startProgress(hwnd);
    return 1;
}

KAD_AUX_EXPORT std::int32_t XbpNotifyProgress(std::int32_t hwnd, std::int32_t percent) {
    std::lock_guard lk(lock());
    kad::TaskbarState::notifyProgress(hwnd, percent);
    return 1;
}

KAD_AUX_EXPORT std::int32_t XbpStopProgress(std::int32_t hwnd) {
    std::lock_guard lk(lock());
    kad::TaskbarState::stopProgress(hwnd);
    return 1;
}

KAD_AUX_EXPORT std::int32_t XbpStartError(std::int32_t hwnd) {
    std::lock_guard lk(lock());
    kad::TaskbarState::startError(hwnd);
    return 1;
}

KAD_AUX_EXPORT std::int32_t XbpStopError(std::int32_t hwnd) {
    std::lock_guard lk(lock());
    kad::TaskbarState::stopError(hwnd);
    return 1;
}

// The dialog is modal: the lock is not held while the user chooses.
KAD_AUX_EXPORT std::int32_t XbpBrowseForFolder(std::int32_t hwnd, char* folder) {
    auto chosen = kad::FolderPicker::choose(hwnd);
    kad::writeOut(folder, kFolderSize, chosen ? chosen->ansi() : std::string());
    return chosen ? 1 : 0;
}

KAD_AUX_EXPORT std::int32_t IsUserInteractive() { return kad::AuxLibSettings::get().userInteractive ? 1 : 0; }

// Linux files carry no version resource: there is never a version to give.
KAD_AUX_EXPORT std::int32_t GetFileVersion(const char*, char* version) {
    kad::writeOut(version, kVersionSize, "");
    return 0;
}

// CreateLink(target, link, description): a symbolic link at `link` pointing to
// `target`; the description has no place in a symbolic link. An existing file
// at `link` is never replaced.
KAD_AUX_EXPORT std::int32_t CreateLink(const char* target, const char* link, const char*) {
    std::lock_guard lk(lock());
    const std::string to = osPathOf(target), at = osPathOf(link);
    if (to.empty() || at.empty()) return 0;
    std::error_code ec;
    fs::create_symlink(to, at, ec);
    return ec ? 0 : 1;
}

KAD_AUX_EXPORT std::int32_t ResolveLink(std::int32_t, const char* link, char* target) {
    std::lock_guard lk(lock());
    kad::writeOut(target, kLinkSize, "");
    const std::string at = osPathOf(link);
    std::error_code ec;
    if (at.empty() || !fs::is_symlink(at, ec)) return 0;
    fs::path to = fs::read_symlink(at, ec);
    if (ec) return 0;
    if (to.is_relative()) to = fs::path(at).parent_path() / to;
    kad::writeOut(target, kLinkSize, kad::fromOsPath(to.lexically_normal()));
    return 1;
}
