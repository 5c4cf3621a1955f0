// Compound font names and the pixel height of a font at a dpi.
#include "platform/gui/FontDesc.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kad {

namespace {

// Takes a compound name apart from both ends, digits in front and the bold suffix behind, and what
// remains between is the family. compoundName joins the same pieces again, and heightAt turns the
// points into pixels unless an explicit height is set.
constexpr std::string_view kBold = " Bold";

// Case is ignored but the blank counts: "Arial bold" matches, "Semibold" does not.
bool endsWithBold(std::string_view s) {
    if (s.size() < kBold.size()) return false;
    std::string_view tail = s.substr(s.size() - kBold.size());
    for (std::size_t i = 0; i < tail.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(tail[i])) != std::tolower(static_cast<unsigned char>(kBold[i])))
            return false;
    return true;
}

}  // namespace

bool FontDesc::parse(std::string_view name) {
    std::size_t i = 0;
    while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i]))) ++i;
    if (i == 0) return false;
    // "12.15.Arial": a dot followed by a digit still belongs to the points.
    if (i + 1 < name.size() && name[i] == '.' && std::isdigit(static_cast<unsigned char>(name[i + 1]))) {
        ++i;
        while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i]))) ++i;
    }
    if (i >= name.size() || name[i] != '.') return false;
    std::string_view familyPart = name.substr(i + 1);
    bool isBold = endsWithBold(familyPart);
    if (isBold) familyPart.remove_suffix(kBold.size());
    // "8. Bold" ends here, as nothing is left for the family. The members are written only after
    // this last check.
    if (familyPart.empty()) return false;
    points = std::strtod(std::string(name.substr(0, i)).c_str(), nullptr);
    family = std::string(familyPart);
    bold = isBold;
    // An explicit height would override the points just parsed.
    pixelHeight = 0;
    return true;
}

std::string FontDesc::compoundName() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", points);
    return std::string(buf) + "." + family + (bold ? std::string(kBold) : std::string());
}

FontDesc ValueTraits<FontDesc>::from(const Value& v) {
    FontDesc f;
    // NIL gives the default font, 8 point Arial.
    if (v.isNil()) return f;
    if (!v.isText() || !f.parse(v.asText())) raiseArgumentType(v, "C");
    return f;
}

int FontDesc::heightAt(int dpi) const {
    if (pixelHeight > 0) return pixelHeight;
    // 8 points at 96 dpi are 10.67, so 11 pixels; tiny sizes still give 1.
    return std::max(1, static_cast<int>(std::lround(points * dpi / 72.0)));
}

}  // namespace kad
