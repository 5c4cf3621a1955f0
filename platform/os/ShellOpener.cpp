// Opening documents and addresses with xdg-open, with the refusals that keep
// "open" from becoming "run".
#include "platform/os/ShellOpener.h"

#include <array>
#include <system_error>

#include "platform/os/Launcher.h"
#include "platform/text/CaseMap.h"

namespace kad {

namespace {

// Entries must be lower case with their dot, since isExecutable compares them with a lowered
// extension.
constexpr std::array kProgramExtensions{".exe", ".com", ".cmd", ".bat", ".ps1", ".vbs", ".js",  ".msi",
                                        ".msc", ".scr", ".pif", ".lnk", ".sh",  ".py",  ".pl",  ".desktop",
                                        ".jar", ".appimage", ".run", ".bin"};

// The prefix must be given in lower case; only the text is lowered.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && Lower852(text.substr(0, prefix.size())) == prefix;
}

// Refuses blanks, control characters, DEL and bytes outside ASCII. An empty text passes here and
// fails openUrl's scheme test.
bool plainUrlText(std::string_view url) {
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7f) return false;
    return true;
}

}  // namespace

std::filesystem::path ShellOpener::opener() { return "/usr/bin/xdg-open"; }

bool ShellOpener::isExecutable(const std::filesystem::path& file) {
    // Only the last extension counts: "a.pdf.exe" gives ".exe".
    const std::string ext = Lower852(file.extension().string());
    for (const char* bad : kProgramExtensions)
        if (ext == bad) return true;
    std::error_code ec;
    const auto mode = std::filesystem::status(file, ec).permissions();
    if (ec) return false;
    using std::filesystem::perms;
    // One execute bit is enough, whoever it belongs to.
    return (mode & (perms::owner_exec | perms::group_exec | perms::others_exec)) != perms::none;
}

bool ShellOpener::openDocument(const std::filesystem::path& document) {
    std::error_code ec;
    // An absolute path starts with "/", so a file named "-x" can't reach the opener as an option.
    const auto absolute = std::filesystem::absolute(document, ec);
    // A missing file or a directory stops here.
    if (ec || !std::filesystem::is_regular_file(absolute, ec)) return false;
    if (isExecutable(absolute)) return false;
    return Launcher::current().start({opener().string(), absolute.string()});
}

bool ShellOpener::openUrl(std::string_view url) {
    if (!plainUrlText(url)) return false;
    // The required scheme likewise keeps the argument from starting with "-".
    const bool allowed = startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://") ||
                         startsWithNoCase(url, "mailto:");
    if (!allowed) return false;
    return Launcher::current().start({opener().string(), std::string(url)});
}

}  // namespace kad
