// One recorded drawing operation with the attributes in force when it was made.
// `look` marks what a class drew as its own appearance, as opposed to what the
// system's code drew; a look gives its colours as an `Ink`: a style role the
// renderer maps to its palette, or a colour number the part was given.
// `masked` text holds placeholders, never the secret it stands for.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/gui/FontDesc.h"
#include "platform/gui/Geometry.h"
#include "platform/runtime/Value.h"

namespace kad {

enum class DrawKind { Box, Line, StringAt, CaptionStr, Bitmap, PathBegin, PathEnd, PathClip, Triangle, ClipRect };

// What a colour is for; the renderer's palette decides how it looks.
enum class StyleRole {
    None,
    Face,    // dialogs, statics, tab bodies
    Window,  // the inside of entry fields and lists
    Text,
    Disabled,   // text of a disabled control
    Selection,  // the marked row or cell
    SelectionText,
    Border,         // window frames and plain frames
    ControlBorder,  // entry fields, buttons, tabs
    Focus,          // the focused control's frame, the default button, the check mark
    Title,          // the title bar
    TitleText,
    Button,         // button faces
    ButtonPressed,  // a pressed face, a tab at the back
    Arrow,          // arrows and tree buttons' signs
    Track,          // a scroll bar's track
    Thumb,          // a scroll bar's box
    Grid,           // cell grid lines and group box frames
    Light,          // the light side of a 3-D edge, the inside of a check box
    Shadow,         // the dark side of a 3-D edge
    Surface,        // a stand-in control's surface
};

// A colour of a look: a role, or a colour number (palette, system or RGB).
struct Ink {
    StyleRole role = StyleRole::None;
    Value colour;

    Ink() = default;
    Ink(StyleRole r) : role(r) {}  // NOLINT: a role is an ink
    // `colour` when it is a colour number, else the role.
    static Ink of(const Value& colour, const Ink& fallback);
    bool given() const { return role != StyleRole::None || colour.isNumber(); }
    bool operator==(const Ink&) const = default;
};

struct DrawAttrs {
    Value fg;  // GraSetColor's foreground and background
    Value bg;
    std::vector<Value> line;    // colour, mix, width, type
    std::vector<Value> area;    // colour, background colour, mix, background mix, pattern
    std::vector<Value> string;  // colour first; twelve elements
    std::string font;           // compound name

    // No attributes at all: what an operation built outside a presentation
    // space carries.
    static const std::shared_ptr<const DrawAttrs>& none();
};

// Never destroyed: a thread still drawing while the program exits copies it.
// It has no owner to count, so every operation made carries it for nothing.
inline const std::shared_ptr<const DrawAttrs>& DrawAttrs::none() {
    static const auto* const empty =
        new std::shared_ptr<const DrawAttrs>(std::shared_ptr<const DrawAttrs>(), new const DrawAttrs());
    return *empty;
}

// An operation's points. No kind takes more than three, and a grid records
// thousands of operations a paint: a block of their own for each was a large
// part of what recording and clearing them cost. Up to three are held in
// place; a longer list goes to the heap whole.
class PointList {
public:
    using value_type = Point;
    using size_type = std::size_t;
    using reference = Point&;
    using const_reference = const Point&;
    using iterator = Point*;
    using const_iterator = const Point*;

    PointList() = default;
    PointList(std::initializer_list<Point> points) { assign(points.begin(), points.size()); }
    PointList(const std::vector<Point>& points) { assign(points.data(), points.size()); }  // NOLINT: a list
    operator std::vector<Point>() const { return {begin(), end()}; }                       // NOLINT: a list

    std::size_t size() const { return more_.empty() ? count_ : more_.size(); }
    bool empty() const { return size() == 0; }
    Point* data() { return more_.empty() ? inPlace_.data() : more_.data(); }
    const Point* data() const { return more_.empty() ? inPlace_.data() : more_.data(); }
    Point* begin() { return data(); }
    Point* end() { return data() + size(); }
    const Point* begin() const { return data(); }
    const Point* end() const { return data() + size(); }
    Point& operator[](std::size_t i) { return data()[i]; }
    const Point& operator[](std::size_t i) const { return data()[i]; }
    const Point& at(std::size_t i) const {
        if (i >= size()) throw std::out_of_range("PointList::at");
        return data()[i];
    }
    const Point& front() const { return data()[0]; }
    const Point& back() const { return data()[size() - 1]; }

    void push_back(Point p) {
        if (more_.empty() && count_ < kInPlace) {
            inPlace_[count_++] = p;
            return;
        }
        if (more_.empty()) more_.assign(inPlace_.begin(), inPlace_.begin() + count_);
        more_.push_back(p);
    }
    void clear() {
        count_ = 0;
        more_.clear();
    }

    friend bool operator==(const PointList& a, const PointList& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    static constexpr std::size_t kInPlace = 3;

    void assign(const Point* p, std::size_t n) {
        clear();
        if (n <= kInPlace) {
            std::copy(p, p + n, inPlace_.begin());
            count_ = n;
        } else {
            more_.assign(p, p + n);
        }
    }

    // The list is `more_` when that holds any point, else the first `count_`
    // in place; a moved-from list is then still a whole one.
    std::array<Point, kInPlace> inPlace_{};
    std::size_t count_ = 0;
    std::vector<Point> more_;
};

struct DrawOp {
    DrawKind kind = DrawKind::Box;
    PointList points;  // Box: two corners; Line: from, to; text: the start; Triangle: three corners;
                       // CaptionStr and ClipRect: lower-left and upper-right
    int fill = 0;      // Box: 1 outline, 2 fill, 3 both; CaptionStr: alignment
    std::string text;
    bool masked = false;
    bool look = false;
    bool clipOn = false;  // PathClip; ClipRect: on starts the clip, off ends the last one
    Rect target;          // Bitmap
    Rect source;
    int compression = 0;
    ObjectRef bitmap;
    // Shared with every operation recorded under the same attributes: a grid
    // row records dozens, and a copy each was most of what drawing one cost.
    std::shared_ptr<const DrawAttrs> attrs = DrawAttrs::none();
    // Set by looks: the colour (in place of the attributes'), the line width,
    // the font, and for a caption a fill behind its text, as wide as the text
    // measures where it is drawn plus `backPad` each side, as high as the box.
    Ink ink;
    int width = 1;
    std::optional<FontDesc> font;
    Ink back;
    int backPad = 0;
    int underline = -1;  // CaptionStr: the byte of the text drawn underlined
};

}  // namespace kad
