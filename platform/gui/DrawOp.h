// One recorded drawing operation with the attributes in force when it was made.
// `look` marks what the layer drew as the class's own appearance, as opposed to
// what the system's code drew; `masked` text holds placeholders, never the
// secret it stands for.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/Geometry.h"
#include "platform/runtime/Value.h"

namespace kad {

enum class DrawKind { Box, Line, StringAt, CaptionStr, Bitmap, PathBegin, PathEnd, PathClip };

struct DrawAttrs {
    Value fg;  // GraSetColor's foreground and background
    Value bg;
    std::vector<Value> line;    // colour, mix, width, type
    std::vector<Value> area;    // colour, background colour, mix, background mix, pattern
    std::vector<Value> string;  // colour first; twelve elements
    std::string font;           // compound name
};

struct DrawOp {
    DrawKind kind = DrawKind::Box;
    std::vector<Point> points;  // Box: two corners; Line: from, to; text: the start
    int fill = 0;               // Box: 1 outline, 2 fill, 3 both; CaptionStr: alignment
    std::string text;
    bool masked = false;
    bool look = false;
    bool clipOn = false;        // PathClip
    Rect target;                // Bitmap
    Rect source;
    int compression = 0;
    ObjectRef bitmap;
    DrawAttrs attrs;
};

}  // namespace kad
