// The sibling library's system functions. Programs start only through the one
// launcher (argument vector, posix_spawn, no shell): Windows programs by name
// through the program map, documents and addresses through the shell opener.
// Scripts, consoles and installers are never run; such requests are recorded
// and answered as failures.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Array.h"
#include "platform/runtime/Value.h"

namespace kad {

// Starts a mapped program without waiting; false when it cannot start.
bool Uruchom(std::string_view program, std::string_view params = {}, bool installer = false);
// Only the "open" verb: a document (or an http, https or mailto address) goes
// to the opener. Answers 42 on success and a Windows error code (<= 32) otherwise.
// A refused program is recorded with its parameters, as Uruchom records it.
int ShellExecuteA(std::string_view verb, std::string_view file, std::string_view folder, std::string_view params = {});
bool OpenWeb(std::string_view url);
// Exactly one valid address, percent-encoded into a mailto: address.
bool StartEmail(std::string_view address);
std::string mailtoOf(std::string_view address);  // "" when the address is refused
std::string NetName();
bool IsNetFramework4Supported();
bool IsNetFramework46Supported();
// The call stack as one line, innermost first.
std::string CallStack();
// Hives by name ("HKEY_LOCAL_MACHINE") or number; "" / {} when absent.
std::string QueryRegistry(const Value& hive, std::string_view key, std::string_view valueName = {});
std::vector<std::string> QueryRegistryEntries(const Value& hive, std::string_view key);

// Splits a parameter text at blanks, keeping "quoted parts" together; false for
// an unbalanced quote or a quote inside a word.
bool splitParameters(std::string_view params, std::vector<std::string>& out);

}  // namespace kad
