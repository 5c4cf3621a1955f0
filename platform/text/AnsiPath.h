// A path as the runtime's file functions, the file dialogs, the folder chooser
// and drops take and give it: Windows-form text ("C:\Dane\Faktura.pdf") in the
// Windows code page (1250). Text inside the system is code page 852, so a name
// a field shows or stores crosses over explicitly (fromOem, oem), and the one
// way to and from the disk is WinPath's mapping (toOsPath, ansiPathOf). Keeping
// paths in this type makes their code page visible where a std::string hides it.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace kad {

class AnsiPath {
public:
    AnsiPath() = default;

    // The bytes as given, already in 1250.
    static AnsiPath fromAnsi(std::string bytes1250);
    // A path held as internal text (852), as a field stores it: ConvToAnsiCP.
    static AnsiPath fromOem(std::string_view text852);

    const std::string& ansi() const { return bytes_; }
    // The path as internal text, for a field: ConvToOemCP.
    std::string oem() const;

    bool empty() const { return bytes_.empty(); }
    friend bool operator==(const AnsiPath&, const AnsiPath&) = default;

private:
    explicit AnsiPath(std::string bytes1250) : bytes_(std::move(bytes1250)) {}
    std::string bytes_;
};

}  // namespace kad
