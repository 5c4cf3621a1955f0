// Czcionka: the family cache is the hidden class variable aFamilyName, a list of
// {purpose, family} pairs that only grows. The cache lock is never held while
// fonts are enumerated (that takes the GUI model lock), so the GUI thread and
// the help-tip thread cannot deadlock on it; two first askers may both resolve
// a purpose, and the first answer stored is the one every caller gets.
#include "scaling/Czcionka.h"

#include <mutex>
#include <optional>

#include "platform/gui/GuiLock.h"
#include "platform/gui/XbpFont.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/os/Files.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"
#include "scaling/RaportBledu.h"

namespace kad {

namespace {

const ClassInfo& built() {
    const ClassInfo& c = Czcionka::staticClass();
    c.classObject();
    return c;
}

void initClass(const ClassInfo& c) {
    std::lock_guard lk(c.classVarLock());
    c.classVar("aFamilyName") = Value(makeArray());
    c.classVar("AntiAliased") = Value(true);
}

// Must be called with the class-variable lock held.
std::optional<std::string> cached(const ClassInfo& c, const std::string& purpose) {
    const Value& list = c.classVar("aFamilyName");
    if (!list.isArray()) return std::nullopt;
    for (const Value& pair : list.asArray()->items()) {
        const Array& p = *pair.asArray();
        if (p.at(1).asText() == purpose) return p.at(2).asText();
    }
    return std::nullopt;
}

std::string resolve(const std::string& purpose, bool (*installed)(const std::string&)) {
    // Relative on purpose: the file lies below the process's current folder.
    const std::string file = ConvToAnsiCP("Kadmor\\QV\\Ustawienia\\Czcionka" + purpose + ".txt");
    if (FExists(file)) return MemoRead(file);
    if (installed("Segoe UI") && !plainTextEquals(purpose, "Formularz")) return "Segoe UI";
    if (installed("Arial")) return "Arial";
    if (installed("Tahoma")) return "Tahoma";
    return "Times New Roman";
}

// A font height in pixels; anything no screen could show is an argument error.
int pixelHeight(const Value& height) {
    constexpr double kMaxHeight = 10000;
    const double h = height.asNumber();
    if (!(h >= 0 && h <= kMaxHeight)) raiseError(EG_ARG, "Nieprawidłowa wysokość czcionki"_cp, "stworz", height);
    return static_cast<int>(h);
}

}  // namespace

std::string Czcionka::familyName(const std::string& purpose) {
    const ClassInfo& c = built();
    {
        std::lock_guard lk(c.classVarLock());
        if (auto family = cached(c, purpose)) return *family;
    }
    const std::string family = resolve(purpose, &Czcionka::isInstalled);
    std::lock_guard lk(c.classVarLock());
    if (auto first = cached(c, purpose)) return *first;
    Value& list = c.classVar("aFamilyName");
    if (!list.isArray()) list = Value(makeArray());
    list.asArray()->add(Value(makeArray({Value(purpose), Value(family)})));
    return family;
}

bool Czcionka::AntiAliased() {
    const ClassInfo& c = built();
    std::lock_guard lk(c.classVarLock());
    return c.classVar("AntiAliased").toLogical(true);
}

bool Czcionka::isInstalled(const std::string& family) {
    if (AppType() != 3) return false;
    GuiGuard g;
    bool found = false;
    if (auto e = guarded([&] {
            auto font = std::make_shared<XbpFont>();
            font->familyName = family;
            font->codePage = 1;
            font->height = 8;
            font->antiAliased = AntiAliased();
            font->bold = false;
            const Value list = font->list();
            for (const Value& f : list.asArray()->items())
                if (fontOf(f) && fontOf(f)->familyName == family) found = true;
        }))
        raportujBlad(*e);
    return found;
}

Value Czcionka::stworz(const Value& family, const Value& height, const Value& bold) {
    const std::string interfaceFamily = family.isNil() ? familyName() : std::string();
    GuiGuard g;
    Value out;
    if (auto e = guarded([&] {
            auto font = std::make_shared<XbpFont>();
            out = Value(font);
            font->familyName = family.isNil() ? interfaceFamily : family.asText();
            font->codePage = 1;
            // The height is the font's size here: a nominal point size would win over it.
            font->nominalPointSize = 0;
            font->height = height.isNil() ? 8 : pixelHeight(height);
            font->antiAliased = AntiAliased();
            font->bold = bold.isNil() ? false : bold.asLogical();
            Args none;
            font->create(none);
        }))
        raportujBlad(*e);
    return out;
}

KAD_REGISTER(Czcionka, "Czcionka") {
    c.classVar("aFamilyName", Value(), ClassVarScope::Shared, Vis::Hidden)
        .classVar("AntiAliased", Value(true))
        .initClass(initClass)
        .method("INIT", [](Czcionka& o, Args&) { return o.self(); })
        .classMethod(
            "familyName",
            [](const ClassInfo&, Args& a) { return Czcionka::familyName(arg(a, 0).isNil() ? "" : arg(a, 0).asText()); })
        .classMethod("stworz",
                     [](const ClassInfo&, Args& a) { return Czcionka::stworz(arg(a, 0), arg(a, 1), arg(a, 2)); })
        .classMethod("initClass", [](const ClassInfo& ci, Args&) { initClass(ci); });
}

}  // namespace kad
