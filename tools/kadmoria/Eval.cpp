// `kadmoria eval`: evaluates expressions with the macro compiler.
#include <iostream>

#include "tools/kadmoria/Commands.h"

namespace kadtool {

int evalCommand(const std::vector<std::string>&) {
    std::cerr << "kadmoria eval: the macro compiler is not built yet\n";
    return 2;
}

}  // namespace kadtool
