// Running other programs. A program gets its arguments as a vector and is
// started directly (posix_spawn), never through a shell, so no argument is ever
// parsed as a command line. A secret goes to the program on its standard input,
// never on its command line, where other users could read it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kad {

// argv[0] is the program's absolute path in the system's form
// ("C:\Kadmor\podpis", "/usr/bin/7z"); it and every argument are 1250 bytes
// and reach the program as UTF-8. With wait, the answer is the program's exit
// code (128 + the signal when a signal ended it); without, 0 once it started.
// -1 when it could not be started: no program, a relative path, an unmapped
// root, a NUL inside an argument.
// Standard input is stdinText when given, otherwise empty (/dev/null).
// `hidden` has no meaning here: programs started on Linux open no console.
int RunShell(std::vector<std::string> argv, bool wait = true, bool hidden = true,
             std::optional<std::string> stdinText = std::nullopt);

// The same for arguments already in OS form (UTF-8 names, OS paths), for
// callers that pass file paths they mapped themselves; argv[0] must be absolute.
int runOsProcess(std::vector<std::string> argv, bool wait = true,
                 std::optional<std::string> stdinText = std::nullopt);

}  // namespace kad
