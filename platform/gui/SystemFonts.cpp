// Reads the installed families through fontconfig.
#include "platform/gui/SystemFonts.h"

#include <fontconfig/fontconfig.h>

#include <set>
#include <utility>

namespace kad {

namespace {

// Windows families and the faces that stand in for them metric for metric.
const std::pair<const char*, const char*> kAliases[] = {
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
};

// Loads a configuration of its own and destroys it at the end. The set drops the repeats that come
// from several styles of one family. Without a configuration the answer is empty.
std::set<std::string> installed() {
    std::set<std::string> out;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return out;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, static_cast<char*>(nullptr));
    if (FcFontSet* set = FcFontList(config, pattern, objects)) {
        for (int i = 0; i < set->nfont; ++i) {
            FcChar8* family = nullptr;
            // Index 0 takes just the first name of each font. The pointer belongs to the pattern,
            // so the name is copied into `out` before the font set is destroyed.
            if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch && family)
                out.insert(reinterpret_cast<const char*>(family));
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return out;
}

}  // namespace

std::vector<std::string> SystemFonts::families() {
    std::set<std::string> names = installed();
    // With "Liberation Sans" installed, "Arial" is listed beside it; if it is there already, the
    // insert changes nothing.
    for (const auto& [windowsName, face] : kAliases)
        if (names.count(face)) names.insert(windowsName);
    return {names.begin(), names.end()};
}

}  // namespace kad
