// Key codes as the system numbers them: a plain special key is 65536 plus its
// Windows virtual-key code, Shift adds 131072, Alt 262144 and Ctrl 524288;
// Ctrl with a letter is 1..26, and a code 32..255 is that code page 852 byte.
#pragma once

#include <cstdint>

namespace kad::key {

constexpr int64_t kShiftBit = 131072;
constexpr int64_t kAltBit = 262144;
constexpr int64_t kCtrlBit = 524288;

constexpr int64_t Backspace = 8;
constexpr int64_t Tab = 9;
constexpr int64_t CtrlEnter = 10;
constexpr int64_t Enter = 13;
constexpr int64_t Esc = 27;
constexpr int64_t Space = 32;

constexpr int64_t ShiftKey = 65552;
constexpr int64_t CtrlKey = 65553;
constexpr int64_t AltKey = 65554;

constexpr int64_t PgUp = 65569;
constexpr int64_t PgDn = 65570;
constexpr int64_t End = 65571;
constexpr int64_t Home = 65572;
constexpr int64_t Left = 65573;
constexpr int64_t Up = 65574;
constexpr int64_t Right = 65575;
constexpr int64_t Down = 65576;
constexpr int64_t Ins = 65581;
constexpr int64_t Del = 65582;

constexpr int64_t F1 = 65648;
constexpr int64_t F2 = 65649;
constexpr int64_t F3 = 65650;
constexpr int64_t F4 = 65651;
constexpr int64_t F5 = 65652;
constexpr int64_t F6 = 65653;
constexpr int64_t F7 = 65654;
constexpr int64_t F8 = 65655;
constexpr int64_t F9 = 65656;
constexpr int64_t F10 = 65657;
constexpr int64_t F11 = 65658;
constexpr int64_t F12 = 65659;

constexpr bool isLetter(int64_t k) { return (k >= 'a' && k <= 'z') || (k >= 'A' && k <= 'Z'); }

constexpr int64_t shift(int64_t k) { return k + kShiftBit; }
constexpr int64_t alt(int64_t k) { return k + kAltBit; }
// Ctrl with a letter gives 1..26 (Ctrl+M is Enter, Ctrl+J is Ctrl+Enter).
constexpr int64_t ctrl(int64_t k) { return isLetter(k) ? (k & 31) : k + kCtrlBit; }
constexpr int64_t ctrlShift(int64_t letter) { return 655360 + (letter & 31); }

constexpr int64_t ShiftTab = shift(Tab);
constexpr int64_t ShiftIns = shift(Ins);
constexpr int64_t ShiftDel = shift(Del);
constexpr int64_t CtrlIns = ctrl(Ins);
constexpr int64_t CtrlDel = ctrl(Del);
constexpr int64_t AltF4 = alt(F4);

static_assert(ShiftTab == 131081 && ShiftIns == 196653 && CtrlIns == 589869 && AltF4 == 327795);
static_assert(ctrl('C') == 3 && ctrl('z') == 26 && ctrlShift('O') == 655375 && shift(Home) == 196644);

}  // namespace kad::key
