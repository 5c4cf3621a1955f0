// One recorded drawing operation with the attributes in force when it was made.
// `look` marks what a class drew as its own appearance, as opposed to what the
// system's code drew; a look gives its colours as an `Ink`: a style role the
// renderer maps to its palette, or a colour number the part was given.
// `masked` text holds placeholders, never the secret it stands for.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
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
    Face,           // dialogs, statics, tab bodies
    Window,         // the inside of entry fields and lists
    Text,
    Disabled,       // text of a disabled control
    Selection,      // the marked row or cell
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
inline const std::shared_ptr<const DrawAttrs>& DrawAttrs::none() {
    static const auto* const empty = new std::shared_ptr<const DrawAttrs>(std::make_shared<const DrawAttrs>());
    return *empty;
}

struct DrawOp {
    DrawKind kind = DrawKind::Box;
    std::vector<Point> points;  // Box: two corners; Line: from, to; text: the start; Triangle: three corners;
                                // CaptionStr and ClipRect: lower-left and upper-right
    int fill = 0;               // Box: 1 outline, 2 fill, 3 both; CaptionStr: alignment
    std::string text;
    bool masked = false;
    bool look = false;
    bool clipOn = false;        // PathClip; ClipRect: on starts the clip, off ends the last one
    Rect target;                // Bitmap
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
