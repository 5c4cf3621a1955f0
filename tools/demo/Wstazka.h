// Wstazka: the demo's ribbon, as a host builds it from the ribbon classes:
// one tab with a section per group of the demo's menu file (a button per
// item, running the item's action) and a section "Program" with the options
// window and the help. The buttons are those of the file, not those the
// signed-in user's rights leave in the side menu: a user without the right
// sees the button and is refused when he presses it, as the side menu
// refuses an item whose right was taken away. The strip stands at the top of
// the main window.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Value.h"

namespace kad {

class Wstazka {
public:
    struct Pozycja {
        std::string nazwa;    // UTF-8, as in the menu file
        std::string funkcja;  // the item's action, a macro expression
    };
    struct Grupa {
        std::string nazwa;
        std::vector<Pozycja> pozycje;
    };
    // Builds the strip in the main window (HostGlowneOkno) and lays it out;
    // answers it.
    static Value zbuduj(const Value& mainWindow, const std::vector<Grupa>& menu);
};

}  // namespace kad
