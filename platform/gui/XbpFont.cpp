// Font objects over FontDesc, and the installed-font list of the screen model.
#include "platform/gui/XbpFont.h"

#include "platform/gui/GuiLock.h"
#include "platform/gui/Screen.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"

namespace kad {

// Gives null both for a value that is no object and for an object of another class, so callers
// must test the result.
std::shared_ptr<XbpFont> fontOf(const Value& v) {
    if (!v.isObject()) return nullptr;
    return std::dynamic_pointer_cast<XbpFont>(v.asObject());
}

Value XbpFont::init(Args&) { return Value(self()); }

Value XbpFont::create(Args& a) {
    if (arg(a, 0).isText()) {
        // Parsing starts from the font's present description and works on a copy. A name that
        // parse refuses therefore leaves the members untouched, yet the font still counts as
        // created.
        FontDesc s = desc();
        if (s.parse(arg(a, 0).asText())) setDesc(s);
    }
    status_ = 1;
    return Value(self());
}

Value XbpFont::configure(Args& a) { return create(a); }

void XbpFont::destroy() { status_ = 0; }

// The point size wins over the pixel height: 8 points with height 11 gives pixelHeight 0, while 0
// points with height 20 gives pixelHeight 20.
FontDesc XbpFont::desc() const {
    FontDesc s;
    s.family = familyName;
    s.points = nominalPointSize;
    s.bold = bold;
    s.pixelHeight = nominalPointSize > 0 ? 0 : height;
    return s;
}

// The height is worked out once, at the screen's present dpi. Assigning nominalPointSize directly
// doesn't renew it. The code page and anti-aliasing are not part of a description and keep their
// values.
void XbpFont::setDesc(const FontDesc& s) {
    familyName = s.family;
    nominalPointSize = s.points;
    bold = s.bold;
    height = s.heightAt(Screen::dpi());
}

Value XbpFont::list() const {
    auto out = makeArray();
    for (const auto& family : Screen::fontFamilies()) {
        // Each call makes new objects, so a caller may change them freely. Apart from the family
        // they carry the class defaults, and the height is derived from the default point size.
        // The status is set by hand because create is not called.
        auto f = std::make_shared<XbpFont>();
        f->familyName = family;
        f->height = f->desc().heightAt(Screen::dpi());
        f->status_ = 1;
        out->add(Value(f));
    }
    return Value(out);
}

KAD_REGISTER(XbpFont, "XbpFont") {
    c.entryLock(guiEntryLock())
        .member("familyName", &XbpFont::familyName)
        .member("nominalPointSize", &XbpFont::nominalPointSize)
        .member("height", &XbpFont::height)
        .member("bold", &XbpFont::bold)
        .member("codePage", &XbpFont::codePage)
        .member("antiAliased", &XbpFont::antiAliased)
        .method("init", &XbpFont::init)
        .method("create", &XbpFont::create)
        .method("configure", &XbpFont::configure)
        .method("destroy", &XbpFont::destroy)
        .method("status", &XbpFont::status)
        .method("list", &XbpFont::list)
        .method("compoundName", &XbpFont::compoundName);
}

}  // namespace kad
