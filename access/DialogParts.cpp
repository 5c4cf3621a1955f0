// The parts are made through their class functions and messages, as a host
// would make them; nothing here knows a part's C++ type.
#include "access/DialogParts.h"

#include "platform/runtime/Array.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/Pair.h"
#include "platform/gui/Keys.h"

namespace kad::dialog {
namespace {


}  // namespace

// Builds windows out of parts by sending runtime messages, with make turning a class name and
// arguments into a new object for the other helpers. A caller starts with modalWindow, fills the
// returned area through banner and button, and hands in blocks made by action. A window named
// inside a stored block is held as WeakPart and looked up when the block runs.
Value make(const char* cls, Args args) { return send(ClassObject(cls), "new", args); }

void focus(const Value& part) { callFunction("SetAppFocus", part); }

void destroy(const WeakPart& window) {
    if (const Value w = window.get(); w.isObject()) send(w, "destroy");
}

// The block ignores the arguments its part passes and answers nil, so a plain function can serve
// as an activate or close handler.
BlockRef action(std::function<void()> fn) {
    return makeBlock([fn = std::move(fn)](Args&) {
        fn();
        return Value();
    });
}

void banner(const Value& area, const Value& pos, const Value& size, const std::string& heading) {
    const Value strip = make("XbpStaticScalable", {area, Value(), pos, size});
    send(strip, "create");
    send(strip, "setColorBG", 0);
    make("Rysunek", {strip, pairOf(10, 5), Value(127), Value(2)});
    const Value title = make("XbpStaticScalable", {strip, Value(), pairOf(60, 10), pairOf(0, 0)});
    set(title, "AutoSize", Value(true));
    set(title, "type", Value(1));
    set(title, "caption", Value(heading));
    // AutoSize, type and caption are set before create, since the part is made with a zero size.
    send(title, "create");
    send(title, "setFont", send(ClassObject("Czcionka"), "stworz", Value(), send(ClassObject("DpiScale"), "Scale", 24)));
    send(title, "setCaption", Value(heading));  // sized again for the heading's font
}

Value button(const Value& parent, const Value& pos, const Value& size, const char* caption, int icon, const Value& help,
             const BlockRef& activate) {
    const Value b = make("PrzyciskZIkona", {parent, pos, size, Value(caption), Value(icon)});
    set(b, "activate", Value(activate));
    set(b, "helplink", make("Pomoc", {help}));
    return b;
}

Window modalWindow(double width, double height, const std::string& title) {
    Window out;
    out.window = make("OknoModalne", {pairOf(width, height), Value(title)});
    set(out.window, "alwaysOnTop", Value(true));
    set(out.window, "close", Value(action([w = WeakPart(out.window)] { destroy(w); })));
    send(out.window, "create");
    out.area = get(out.window, "drawingArea");
    const Value size = send(out.window, "drawingAreaCurrentSize");
    // Runtime arrays count from 1: element 1 is the width and element 2 the height, in the order
    // of pairOf(width, height).
    out.w = size.asArray()->get(1).toNumber();
    out.h = size.asArray()->get(2).toNumber();
    return out;
}

void enterPresses(const Value& field, const BlockRef& ok) {
    set(field, "keyboard", Value(makeBlock([ok](Args& a) {
            // The keyboard block receives the key code first. It holds ok by value, so ok lives as
            // long as the field keeps this block.
            if (arg(a, 0).toNumber() == key::Enter) (*ok)();
            return Value();
        })));
}

}  // namespace kad::dialog
