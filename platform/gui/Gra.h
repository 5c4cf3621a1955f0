// The Gra* drawing functions over a presentation space, in C++ form; Gra.cpp
// also registers them by name. Every drawing call is recorded on the PS with
// the attributes in force. GraBox fill modes: 1 outline, 2 fill, 3 both.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/gui/Geometry.h"

namespace kad {

class XbpPresSpace;

void GraBox(XbpPresSpace& ps, Point from, Point to, int fill = 1);
// From the current position when `from` is empty; the end becomes the current position.
void GraLine(XbpPresSpace& ps, std::optional<Point> from, Point to);
void GraStringAt(XbpPresSpace& ps, Point at, const std::string& text);
void GraCaptionStr(XbpPresSpace& ps, Point from, Point to, const std::string& text, int align = 0);
// Top-left, bottom-left, top-right, bottom-right, relative to the start point.
std::array<Point, 4> GraQueryTextBox(const XbpPresSpace& ps, const std::string& text);
void GraPathBegin(XbpPresSpace& ps);
void GraPathEnd(XbpPresSpace& ps);
void GraPathClip(XbpPresSpace& ps, bool on);

}  // namespace kad
