// Windows programs the system starts by name ("calc.exe", "mspaint.exe") and the
// Linux program that stands in for each: a configured absolute path, or nothing,
// which means "not available". There is no PATH search. Every request that is
// refused is recorded, so a test (or a support log) sees what was asked for.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kad {

class ProgramMap {
public:
    // Names match without regard to case and by their last path component
    // ("C:\Progra~1\Access~1\mspaint.exe" is "mspaint.exe"). A relative path is
    // refused with std::invalid_argument.
    static void set(std::string_view windowsName, std::filesystem::path program);
    static void remove(std::string_view windowsName);
    static void clear();
    static std::optional<std::filesystem::path> find(std::string_view windowsName);

    // The requests refused so far (the program text as asked, 852), oldest first.
    static void recordRefusal(std::string request);
    static std::vector<std::string> refusals();
    static void clearRefusals();

    // The last component of a Windows or OS path, lower-cased, as the map keys it.
    static std::string keyOf(std::string_view windowsName);
};

}  // namespace kad
