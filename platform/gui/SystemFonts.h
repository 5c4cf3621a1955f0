// The font families installed on this machine, asked of fontconfig.
#pragma once

#include <string>
#include <vector>

namespace kad {

class SystemFonts {
public:
    // Sorted, without duplicates; includes the Windows family names that
    // fontconfig maps to an installed metric-compatible face.
    static std::vector<std::string> families();
};

}  // namespace kad
