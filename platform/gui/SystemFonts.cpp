// Reads the installed families through fontconfig, opened with dlopen: the
// library's build links no more than the runtime needs, and the font list is a
// convenience of the screen model, not something a test may depend on.
#include "platform/gui/SystemFonts.h"

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <set>
#include <utility>

namespace kad {

namespace {

struct FcApi {
    void* lib = nullptr;
    FcConfig* (*initLoadConfigAndFonts)() = nullptr;
    FcPattern* (*patternCreate)() = nullptr;
    FcObjectSet* (*objectSetBuild)(const char*, ...) = nullptr;
    FcFontSet* (*fontList)(FcConfig*, FcPattern*, FcObjectSet*) = nullptr;
    FcResult (*patternGetString)(const FcPattern*, const char*, int, FcChar8**) = nullptr;
    void (*fontSetDestroy)(FcFontSet*) = nullptr;
    void (*objectSetDestroy)(FcObjectSet*) = nullptr;
    void (*patternDestroy)(FcPattern*) = nullptr;
    void (*configDestroy)(FcConfig*) = nullptr;

    template <class F>
    bool bind(F& f, const char* name) {
        f = reinterpret_cast<F>(dlsym(lib, name));
        return f != nullptr;
    }
    bool open() {
        lib = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return false;
        return bind(initLoadConfigAndFonts, "FcInitLoadConfigAndFonts") && bind(patternCreate, "FcPatternCreate") &&
               bind(objectSetBuild, "FcObjectSetBuild") && bind(fontList, "FcFontList") &&
               bind(patternGetString, "FcPatternGetString") && bind(fontSetDestroy, "FcFontSetDestroy") &&
               bind(objectSetDestroy, "FcObjectSetDestroy") && bind(patternDestroy, "FcPatternDestroy") &&
               bind(configDestroy, "FcConfigDestroy");
    }
};

// Windows families and the faces that stand in for them metric for metric.
const std::pair<const char*, const char*> kAliases[] = {
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
};

std::set<std::string> installed(FcApi& fc) {
    std::set<std::string> out;
    FcConfig* config = fc.initLoadConfigAndFonts();
    if (!config) return out;
    FcPattern* pattern = fc.patternCreate();
    FcObjectSet* objects = fc.objectSetBuild(FC_FAMILY, static_cast<char*>(nullptr));
    if (FcFontSet* set = fc.fontList(config, pattern, objects)) {
        for (int i = 0; i < set->nfont; ++i) {
            FcChar8* family = nullptr;
            if (fc.patternGetString(set->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch && family)
                out.insert(reinterpret_cast<const char*>(family));
        }
        fc.fontSetDestroy(set);
    }
    fc.objectSetDestroy(objects);
    fc.patternDestroy(pattern);
    fc.configDestroy(config);
    return out;
}

}  // namespace

std::vector<std::string> SystemFonts::families() {
    FcApi fc;
    if (!fc.open()) return {};
    std::set<std::string> names = installed(fc);
    dlclose(fc.lib);
    for (const auto& [windowsName, face] : kAliases)
        if (names.count(face)) names.insert(windowsName);
    return {names.begin(), names.end()};
}

}  // namespace kad
