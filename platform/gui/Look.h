// The drawing steps a class records its own look with: fills, frames, lines,
// arrows, texts in boxes, placeholders for masked text, bitmaps and clips.
// Colours are inks (style roles or the part's own colour numbers); sizes are
// pixels at 96 dpi, scaled by the caller with `scaled`. The renderer replays
// the record as it stands and knows no class.
#pragma once

#include <cstddef>
#include <string>

#include "platform/gui/DrawOp.h"
#include "platform/gui/FontDesc.h"
#include "platform/gui/Geometry.h"

namespace kad {

class XbpBitmap;
class XbpPresSpace;

namespace look {

// Text-box flags: 1 centre, 2 right, 4 centre vertically (else top), 16 word break.
constexpr int kCentre = 1;
constexpr int kRight = 2;
constexpr int kMiddle = 4;
constexpr int kWordBreak = 16;

enum class Direction { Up, Down, Left, Right };

// `px` pixels at 96 dpi on the screen's dpi, at least one.
int scaled(int px);
Rect inset(const Rect& r, int by);
// The system's transparent colour: a part that has it paints no background.
bool transparent(const Value& colour);

void fill(XbpPresSpace& ps, const Rect& r, const Ink& ink);
void frame(XbpPresSpace& ps, const Rect& r, const Ink& ink, int width = 1);
void line(XbpPresSpace& ps, Point from, Point to, const Ink& ink, int width = 1);
void triangle(XbpPresSpace& ps, Point a, Point b, Point c, const Ink& ink);
// A small filled arrow in the middle of r.
void arrow(XbpPresSpace& ps, const Rect& r, Direction d, const Ink& ink);
// A button face with its frame (arrow buttons of spins, combos, scroll bars).
void button(XbpPresSpace& ps, const Rect& r, bool pressed = false);
void text(XbpPresSpace& ps, const Rect& box, const std::string& text, const FontDesc& font, const Ink& ink, int flags);
// A text with the character at byte `underline` underlined (a menu's "~" letter; -1: none).
void textUnderlined(XbpPresSpace& ps, const Rect& box, const std::string& text, const FontDesc& font, const Ink& ink,
                    int flags, int underline);
// A text on a fill of `back` as wide as the text plus `pad` each side (a group
// box's title over its frame, a marked tree item).
void textOn(XbpPresSpace& ps, const Rect& box, const std::string& text, const FontDesc& font, const Ink& ink,
            int flags, const Ink& back, int pad);
// One placeholder per character of a masked text; the text itself is never recorded.
void masked(XbpPresSpace& ps, const Rect& box, std::size_t length, const FontDesc& font, const Ink& ink, int flags);
void bitmap(XbpPresSpace& ps, XbpBitmap& b, const Rect& target);
// Restricts what follows to r until the matching unclip.
void clip(XbpPresSpace& ps, const Rect& r);
void unclip(XbpPresSpace& ps);

// What a masked text is recorded as: one '*' per character.
std::string maskOf(const std::string& text);

}  // namespace look
}  // namespace kad
