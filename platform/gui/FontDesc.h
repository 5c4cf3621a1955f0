// A font as the layer measures it: family, nominal points, bold, or an explicit
// pixel height. Parsed from and written as the compound name "8.Courier"
// (points, a dot, the family; " Bold" at the end marks bold), which is also its
// form by name (ValueTraits).
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/Convert.h"

namespace kad {

struct FontDesc {
    std::string family = "Arial";
    double points = 8;
    bool bold = false;
    int pixelHeight = 0;  // 0: from the points and the screen's dpi

    // Answers false (and leaves itself unchanged) when the text has no points part.
    bool parse(std::string_view compoundName);
    std::string compoundName() const;
    int heightAt(int dpi) const;
    friend bool operator==(const FontDesc&, const FontDesc&) = default;
};

// By name a font is its compound name; a text that is none is a type error.
template <>
struct ValueTraits<FontDesc> {
    static FontDesc from(const Value& v);
    static Value to(const FontDesc& f) { return Value(f.compoundName()); }
};

}  // namespace kad
