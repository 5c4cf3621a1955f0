// The registry as the system reads it (SQL Server instance names, the OneDrive
// folder, the PDF control's class id): a key store kept in memory, filled from
// an INI file or set directly by the host and by tests. Sections name a hive and
// a key ("[HKLM\SOFTWARE\Classes\AcroPDF.PDF.1\CLSID]"), lines "name=value", and
// "@" names the key's default value. Nothing is ever read from a real registry.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kad {

class RegistryStore {
public:
    // Hives by name ("HKEY_LOCAL_MACHINE" or "HKLM") or by their Windows numbers.
    static std::string hiveName(std::string_view hive);
    static std::string hiveName(double hiveNumber);

    // An empty value name is the key's default value.
    static void set(std::string_view hive, std::string_view key, std::string_view valueName, std::string value);
    static std::optional<std::string> value(std::string_view hive, std::string_view key,
                                            std::string_view valueName = {});
    // The names of the key's values in the order they were set; empty for a missing key.
    static std::vector<std::string> valueNames(std::string_view hive, std::string_view key);
    static void clear();

    // Adds the contents of an INI file (texts as the system keeps them); false
    // when the file cannot be read.
    static bool load(const std::filesystem::path& iniFile);
};

}  // namespace kad
