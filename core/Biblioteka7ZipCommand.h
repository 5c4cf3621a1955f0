// The two 7-Zip command forms that ZIP and UNZIP build, read back into an
// argument vector for the 7-Zip tool:
//   a "<archive>" "<source>" -r [-x!*.ntx -x!*.cdx] [-p"<password>"]
//   x "<archive>" -o"<folder>" [<mask>] -r -p"<password>"
// Anything else is refused: a '"' inside a field, a name or mask beginning
// with '-', an unknown switch. The password is kept apart: it never goes on
// the tool's command line, only to its standard input.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kad {

struct Biblioteka7ZipCommand {
    char verb = 0;  // 'a' or 'x'
    std::string archive;  // UTF-8, as the system wrote it
    std::string source;   // 'a': what to pack; 'x': the target folder
    std::string mask;     // 'x' only; "" means all
    bool excludeIndexes = false;
    std::optional<std::string> password;

    static std::optional<Biblioteka7ZipCommand> parse(std::string_view utf8);
};

}  // namespace kad
