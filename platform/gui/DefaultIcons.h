// The library's default icon set: a small picture for every number the
// library's windows and controls ask of the icon library (the OK tick, the
// cancel cross, the page arrows, the field buttons, the wait picture...),
// drawn at any size, so that a program without an icon library of its own
// can install one in which no button stays blank.
#pragma once

#include <optional>
#include <vector>

#include "platform/gui/XbpBitmap.h"

namespace kad {

class DefaultIcons {
public:
    // Every picture number the set holds, ascending.
    static const std::vector<int>& numbers();
    // Picture `id` on a transparent square of `side` pixels; none for a
    // number the set does not hold or a side below 1.
    static std::optional<Image> picture(int id, int side);
};

}  // namespace kad
