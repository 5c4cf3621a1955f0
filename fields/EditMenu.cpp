// The edit context menu. The binding block holds the field weakly: the menu
// lives as long as the program, and a field closed with its window must not be
// kept alive by the last right click on it.
#include "fields/EditMenu.h"

#include <cmath>
#include <memory>
#include <mutex>

#include "platform/gui/Desktop.h"
#include "platform/gui/XbpClipboard.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/text/Literal.h"

namespace kad::editmenu {

namespace {

enum Item { kUndo = 1, kCut = 3, kCopy = 4, kPaste = 5, kDelete = 6, kSelectAll = 8 };
constexpr int kSeparatorStyle = 4;
constexpr int kTextFormat = 1;

Value textItem(const std::string& caption) { return Value(makeArray({Value(caption), Value()})); }
Value separator() { return Value(makeArray({Value(), Value(), Value(kSeparatorStyle), Value(0)})); }

std::pair<double, double> marks(const Value& field) {
    const Value m = send(field, "queryMarked");
    if (!m.isArray()) return {1, 1};
    const double s = m.asArray()->get(1).toNumber(1);
    return {s, m.asArray()->get(2).toNumber(s)};
}

double textLength(const Value& field) { return static_cast<double>(send(field, "editBuffer").toText().size()); }

}  // namespace

Value clipboardText() {
    const auto clipboard = std::make_shared<XbpClipboard>();
    clipboard->create();
    clipboard->open();
    const Value text = clipboard->getBuffer(Value(kTextFormat));
    clipboard->close();
    clipboard->destroy();
    return text;
}

Value build() {
    const Value menu = send(ClassObject("XbpMenu"), "new", Value(Desktop::instance()));
    send(menu, "create");
    send(menu, "addItem", textItem("~Cofnij"));
    send(menu, "addItem", separator());
    send(menu, "addItem", textItem("~Wytnij"));
    send(menu, "addItem", textItem("~Kopiuj"));
    send(menu, "addItem", textItem("Wkl~ej"));
    send(menu, "addItem", textItem("~Usuń"_cp));
    send(menu, "addItem", separator());
    send(menu, "addItem", textItem("Zaznacz ~wszystko"));
    return menu;
}

void enable(const Value& menu, const Value& field) {
    const int items = static_cast<int>(send(menu, "numItems").toNumber());
    for (int n = 1; n <= items; ++n) send(menu, "enableItem", Value(n));
    if (!get(field, "changed").toLogical(false)) send(menu, "disableItem", Value(kUndo));
    const auto [s, e] = marks(field);
    if (s == e)
        for (int n : {kCut, kCopy, kDelete}) send(menu, "disableItem", Value(n));
    if (std::abs(e - s) == textLength(field)) send(menu, "disableItem", Value(kSelectAll));
    if (clipboardText().isNil()) send(menu, "disableItem", Value(kPaste));
}

Value menuOf(const ClassInfo& menuOwner) {
    std::lock_guard lk(ClassInfo::classVarLock());
    return menuOwner.classVar("Menu");
}

void popUp(const ClassInfo& menuOwner, const Value& field, const Value& pos, std::string_view handler) {
    if (!send(field, "hasInputFocus").toLogical(false)) return;
    const Value menu = menuOf(menuOwner);
    if (!menu.isObject()) return;
    enable(menu, field);
    std::weak_ptr<Object> weak = field.asObject();
    const std::string name(handler);
    set(menu, "itemSelected", Value(makeBlock([weak, name](Args& a) {
            if (const auto f = weak.lock()) send(Value(f), name, arg(a, 0));
            return Value();
        })));
    send(menu, "popUp", field, pos);
}

void act(const Value& field, int n) {
    switch (n) {
        case kUndo: send(field, "undo"); break;
        case kCut: send(field, "cutMarked"); break;
        case kCopy: send(field, "copyMarked"); break;
        case kPaste: send(field, "pasteMarked"); break;
        case kDelete: send(field, "deleteMarked"); break;
        case kSelectAll:
            send(field, "setMarked", Value(makeArray({Value(1), Value(textLength(field) + 1)})));
            break;
        default: break;
    }
}

}  // namespace kad::editmenu
