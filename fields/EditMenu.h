// The edit context menu that the fields filtering their own input put on the
// right mouse button (undo, cut, copy, paste, delete, select all). Each class
// family keeps one menu in its shared class member `Menu`; these functions
// build it, set its items for the field about to show it, pop it up bound to
// that field, and run the chosen item on the field. The paste item sends the
// field's own `pasteMarked`, so the field's filtered paste applies.
#pragma once

#include <string_view>

#include "platform/runtime/Value.h"

namespace kad {

class ClassInfo;

namespace editmenu {

// A new menu on the desktop with the eight items, created.
Value build();
// Enables the items that can act on `field` now and disables the others.
void enable(const Value& menu, const Value& field);
// The pop-up on a right click at `pos` (field coordinates): only while the field
// has the focus; the chosen item goes to the field's method `handler`.
// `menuOwner` is the class whose shared member `Menu` holds the menu.
void popUp(const ClassInfo& menuOwner, const Value& field, const Value& pos, std::string_view handler);
// The menu held in that class's shared member `Menu`.
Value menuOf(const ClassInfo& menuOwner);
// Runs item n (1 to 8) on the field; separators and other numbers do nothing.
void act(const Value& field, int n);
// The clipboard's text (format 1), or NIL when it holds none; the clipboard is released again.
Value clipboardText();

}  // namespace editmenu
}  // namespace kad
