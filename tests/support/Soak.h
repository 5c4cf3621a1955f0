// How many rounds a loop of processes, kills or thread hand-overs runs. The
// ordinary run keeps a few, a fixed count, so that its time stays well inside
// ctest's limit on a loaded machine and never decides the result; the soak
// (ctest -L soak, which sets KADMORIA_SOAK=1) runs the many that once found
// the fault.
#pragma once

#include <cstdlib>

namespace kad::test {

inline bool soaking() {
    const char* asked = std::getenv("KADMORIA_SOAK");
    return asked && *asked && *asked != '0';
}

inline int rounds(int ordinary, int soak) { return soaking() ? soak : ordinary; }

}  // namespace kad::test
