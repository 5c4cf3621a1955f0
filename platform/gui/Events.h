// Event codes of the GUI layer. The ones the system names keep their numbers;
// the rest are the layer's own, in the 1048576 block but clear of the grid's
// 1048976..1048984 and of the user range from 134217728.
#pragma once

#include <cstdint>

namespace kad::ev {

constexpr int64_t Base = 1048576;

constexpr int64_t Keyboard = 1048580;
constexpr int64_t LbDown = 1048581;
constexpr int64_t LbUp = 1048586;
constexpr int64_t LbClick = 1048587;
constexpr int64_t LbDblClick = 1048588;
constexpr int64_t RbDown = 1048589;
constexpr int64_t RbUp = 1048590;
constexpr int64_t RbClick = 1048591;
constexpr int64_t Motion = 1048598;
constexpr int64_t Wheel = 1048599;
constexpr int64_t Enter = 1048600;
constexpr int64_t Leave = 1048601;
constexpr int64_t Activate = 1048609;
constexpr int64_t Selected = 1048610;
constexpr int64_t SetInputFocus = 1048612;
constexpr int64_t KillInputFocus = 1048613;
constexpr int64_t SetDisplayFocus = 1048614;
constexpr int64_t KillDisplayFocus = 1048615;
constexpr int64_t Paint = 1048626;
constexpr int64_t Close = 1048632;

constexpr int64_t User = 134217728;

// Pointer and key events: the ones modality, disabled and hidden parts hold back.
constexpr bool isUserInput(int64_t code) {
    return code == Keyboard || (code >= LbDown && code <= RbClick) || code == Motion || code == Wheel ||
           code == Enter || code == Leave;
}

}  // namespace kad::ev
