// Small drawing steps the classes use to record their own look: a filled area,
// a framed box, a text, a caption in a box. Each sets the colours it needs and
// puts the previous ones back, so the system's own drawing after the look
// starts from the attributes it set itself.
#pragma once

#include <string>

#include "platform/gui/Geometry.h"
#include "platform/runtime/Value.h"

namespace kad {

class XbpPresSpace;

namespace look {

void fill(XbpPresSpace& ps, const Rect& r, const Value& colour);
void frame(XbpPresSpace& ps, const Rect& r, const Value& colour);
// A text with its baseline at `at`; masked text is recorded as placeholders only.
void text(XbpPresSpace& ps, Point at, const std::string& text, const Value& colour, bool masked = false);
void caption(XbpPresSpace& ps, const Rect& r, const std::string& text, const Value& colour, int align);

// What a masked text is drawn as: one '*' per character.
std::string maskOf(const std::string& text);

}  // namespace look
}  // namespace kad
