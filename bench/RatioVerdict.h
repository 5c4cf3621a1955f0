// The end of a goal line that holds a ratio to another program or loop.
#pragma once

#include <cstdio>
#include <string>

namespace kad::bench {

// "met, R.RRx" when `ratio` is within `goal`, else "missed, N.NNx (R.RRx)":
// by how much it missed, then the ratio itself.
inline std::string ratioVerdict(double ratio, double goal) {
    char text[64];
    if (ratio <= goal)
        std::snprintf(text, sizeof text, "met, %.2fx", ratio);
    else
        std::snprintf(text, sizeof text, "missed, %.2fx (%.2fx)", ratio / goal, ratio);
    return text;
}

}  // namespace kad::bench
