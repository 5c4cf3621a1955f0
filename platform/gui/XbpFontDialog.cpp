// Font dialogs: the request and the font object answered.
#include "platform/gui/XbpFontDialog.h"

#include "platform/gui/Desktop.h"
#include "platform/gui/UiHooks.h"
#include "platform/gui/XbpFont.h"
#include "platform/runtime/ClassBuilder.h"

namespace kad {

std::shared_ptr<XbpPartHandler> XbpFontDialog::defaultParent() const { return Desktop::instance(); }

Value XbpFontDialog::display(const Value&) {
    auto hooks = UiHooks::installed();
    if (!hooks) return {};
    // Only the family and point size are preset; the other fields of the description keep their
    // own defaults.
    FontDesc start;
    start.family = familyName;
    start.points = nominalPointSize;
    const auto picked = hooks->fontDialog({title.toText(), start});
    if (!picked) return {};
    auto font = std::make_shared<XbpFont>();
    // Creating with no arguments marks the font as created without parsing a name. setDesc then
    // replaces the default family, size and weight by the picked ones and derives the pixel
    // height.
    Args none;
    font->create(none);
    font->setDesc(*picked);
    // The pick goes only into this new font. The dialog's own familyName and nominalPointSize are
    // unchanged, so the next display starts from the same values.
    return Value(font);
}

KAD_REGISTER(XbpFontDialog, "XbpFontDialog") {
    c.parents<XbpPartHandler>()
        .member("familyName", &XbpFontDialog::familyName)
        .member("nominalPointSize", &XbpFontDialog::nominalPointSize)
        .member("strikeOut", &XbpFontDialog::strikeOut)
        .member("underscore", &XbpFontDialog::underscore)
        .member("vectorOnly", &XbpFontDialog::vectorOnly)
        .member("style", &XbpFontDialog::style)
        .member("previewString", &XbpFontDialog::previewString)
        .member("title", &XbpFontDialog::title)
        .method("display", &XbpFontDialog::display);
}

}  // namespace kad
