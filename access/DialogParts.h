// What the windows of this folder build alike, by name from the system's own
// classes, so that each looks and behaves as every other window does: the
// modal window with its close box, the banner of picture 127 and a heading,
// icon buttons with a help tip, and blocks that refer to their parts weakly,
// so that a block stored on a window's part never keeps that window alive.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/Block.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/Value.h"

namespace kad::dialog {

Value make(const char* cls, Args args);
void focus(const Value& part);

class WeakPart {
public:
    explicit WeakPart(const Value& part) : part_(part.isObject() ? part.asObject() : nullptr) {}
    Value get() const {
        const ObjectRef p = part_.lock();
        return p ? Value(p) : Value();
    }

private:
    std::weak_ptr<Object> part_;
};

void destroy(const WeakPart& window);
BlockRef action(std::function<void()> fn);

// The banner across the top of a window: picture 127 at twice its size and
// the heading in the user-interface font at 24 scaled points.
void banner(const Value& area, const Value& pos, const Value& size, const std::string& heading);
Value button(const Value& parent, const Value& pos, const Value& size, const char* caption, int icon, const Value& help,
             const BlockRef& activate);

struct Window {
    Value window, area;
    double w = 0, h = 0;  // the drawing area's size
};

// An OknoModalne of that size and title, always on top, created; its close
// box destroys it.
Window modalWindow(double width, double height, const std::string& title);

// A field whose Enter runs the block.
void enterPresses(const Value& field, const BlockRef& ok);

}  // namespace kad::dialog
