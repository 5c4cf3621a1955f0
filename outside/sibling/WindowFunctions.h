// The sibling library's window and screen functions over the headless GUI
// layer: walking the part tree by class, centring, desktop positions, the theme
// flag, and the few Windows API calls the system makes by name (device
// context dpi, system metrics, raising a window by its native id).
#pragma once

#include "platform/gui/Geometry.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Value.h"

namespace kad {

// The object itself, or its nearest parent, derived from the class (a class
// object or a class name); NIL when there is none.
Value XbpClosest(const Value& obj, const Value& cls);
// Every descendant of that class, depth first in child-list order.
ArrayRef XbpFind(const Value& parent, const Value& cls);
// The next sibling in the parent's child list, or NIL.
Value XbpNext(const Value& obj);
// The position that centres `size` in the parent (a part, or a {w, h} size;
// NIL: the desktop), in the parent's own coordinates: floor((P - S) / 2).
Point SrodekOkna(const Value& parent, Size size);
// The control's origin on the desktop, origin at the bottom left.
Point PrawdziwaPozycja(const Value& control);

bool XbpIsThemeActive();
void XbpThemeAppProperties(bool on);
// The runtime-version test of the Windows build: false on this platform unless
// the outside setting `newerRuntime` is switched on.
bool IsNewerRuntime();
bool IsWindows10();

int GetDeviceCaps(int dc, int index);
int GetSystemMetrics(int index);
bool BringWindowToTop(int hwnd);

}  // namespace kad
