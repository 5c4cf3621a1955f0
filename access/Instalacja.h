// Instalacja: the installation's own settings, read from the "Instalacja"
// settings file of the core folder. Values an administrator sets once per
// installation live here rather than in the code: the page a failed program
// update sends the user to, and the password a new SQL connection starts with.
// The file is written with its shipped defaults the first time it is missing.
#pragma once

#include <string>

namespace kad {

class Instalacja {
public:
    // Group "Aktualizacja", key "AdresPobierania"; empty when not set.
    static std::string adresPobierania();
    // Group "SQL", key "DomyslneHaslo"; a missing key gives "". Never trace it.
    static std::string domyslneHasloSql();

private:
    static std::string read(const std::string& group, const std::string& key);
};

}  // namespace kad
