// DpiScale: the display-scale factor of the whole process and the conversions
// between logical units (pixels at 96 dpi) and screen pixels. Used only through
// its class side: the class variables hold the settings, the class methods do
// the arithmetic, and the screen is measured once per process.
#pragma once

#include <string>

#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace kad {

class DpiScale : public virtual Object {
    KAD_CLASS(DpiScale)
public:
    DpiScale() = default;

    // The screen's dpi / 96, kept between 1 and 3; measured on the first call.
    static double SystemScale();
    static bool useSystemSettings();
    // The effective factor: the system's while it is followed, else the stored one.
    static double nScale();
    // Stores a number (anything else is ignored) and answers the effective factor.
    static double setNScale(const Value& factor);
    static std::string cFont();
    static double nFont();

    // Logical units to screen pixels and back; a NIL factor means nScale().
    static Value Scale(const Value& value, const Value& factor = {});
    static Value Descale(const Value& value, const Value& factor = {});
    // True when the part stands, through its parents, in a scalable dialog.
    static bool IsScalable(const Value& part);
    // Gives a window tree a new factor, one font for the whole tree.
    static void SetScaleRecursive(const Value& part, const Value& factor, const Value& font = {});

    // The font a scaled control or tree gets at `factor`. `out` holds the font
    // object as soon as it exists, so a caller that guards the making still has
    // what was built when a later step fails.
    static void makeFont(double factor, Value& out);

    // Tests only: the next SystemScale() measures the screen again.
    static void forgetSystemScale();
};

}  // namespace kad
