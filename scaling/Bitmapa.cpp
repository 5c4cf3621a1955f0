// Bitmapa: the libraries are data, read through the resource store from the
// folder that stands for each library below the program folder. Without
// KatalogProgramu there is no library at all: the current folder is never
// searched for one.
#include "scaling/Bitmapa.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/gui/ResourceStore.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MemVars.h"
#include "scaling/DpiScale.h"

namespace kad {

namespace {

constexpr std::array<int, 8> kSteps = {75, 100, 125, 150, 200, 250, 300, 400};
constexpr int64_t kTransparent = 4;

// "Biblioteki\Grafika\Emblara125.dll", relative to the program folder.
std::string libraryName(int step) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03d", step);
    return std::string("Biblioteki\\Grafika\\Emblara") + digits + ".dll";
}

bool libraryExists(const std::string& library) {
    const Value folder = Publics::get("KatalogProgramu");
    if (!folder.isText() || folder.asText().empty()) return false;
    const auto path = ResourceStore::resolve(library.substr(0, library.size() - 4));
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(path, ec);
}

double numberOr(const Value& v, double fallback) {
    if (v.isNil()) return fallback;
    if (!v.isNumber()) raiseArgumentType(v, "N");
    return v.asNumber();
}

}  // namespace

int Bitmapa::step(double wanted, bool& exact) {
    for (int s : kSteps)
        if (wanted == s) {
            exact = true;
            return s;
        }
    exact = false;
    if (wanted < 100) return 75;
    for (std::size_t i = 1; i + 1 < kSteps.size(); ++i)
        if (wanted < kSteps[i + 1]) return kSteps[i];
    return 400;
}

Value Bitmapa::init(Args& a) {
    SoftwareScaled = false;
    const Value id = arg(a, 0);
    const double multiplier = numberOr(arg(a, 1), 1);
    const bool own = arg(a, 2).isNil() ? false : arg(a, 2).asLogical();
    const double wanted = DpiScale::Scale(Value(100)).asNumber() * multiplier;
    bool exact = false;
    const int chosen = step(wanted, exact);
    SoftwareScaled = !exact;
    const std::string library = libraryName(chosen);
    Args none;
    create(none);
    if (own) {
        Args load{id};
        XbpBitmap::load(load);
        transparentClr = kTransparent;
        SoftwareScaled = true;
        return Value(self());
    }
    if (libraryExists(library)) {
        Args load{Value(library), id};
        XbpBitmap::load(load);
        transparentClr = kTransparent;
        // The step's library drew it for the scale: parts show it as it is.
        forTheScale = true;
    }
    return Value(self());
}

KAD_REGISTER(Bitmapa, "Bitmapa") {
    c.parents<XbpBitmap>().member("SoftwareScaled", &Bitmapa::SoftwareScaled).method("init", &Bitmapa::init);
}

}  // namespace kad
