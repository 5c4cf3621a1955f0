// The shell's "open": documents and addresses go to the desktop's opener
// (xdg-open) as its one argument, through the launcher, never a shell. Anything
// that would run code instead of showing a document is refused: files with an
// execute bit, scripts and Windows programs by extension, and every URL scheme
// but http, https and mailto.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kad {

class ShellOpener {
public:
    // True once the opener started for an existing, non-executable document.
    static bool openDocument(const std::filesystem::path& document);
    // True once the opener started for an http, https or mailto address.
    static bool openUrl(std::string_view url);

    // A file that "open" must not hand on: execute bits or a program/script extension.
    static bool isExecutable(const std::filesystem::path& file);

    // The opener's absolute path, "/usr/bin/xdg-open".
    static std::filesystem::path opener();
};

}  // namespace kad
