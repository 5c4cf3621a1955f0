// Colour dialogs: the request and the colour answered.
#include "platform/gui/XbpColorDialog.h"

#include "platform/gui/Desktop.h"
#include "platform/gui/UiHooks.h"
#include "platform/runtime/ClassBuilder.h"

namespace kad {

// Passes the title and the default colour, converted to text and a whole number, to the installed
// user interface hooks and hands their answer back as a number. The desktop is the parent when
// none is given.
std::shared_ptr<XbpPartHandler> XbpColorDialog::defaultParent() const { return Desktop::instance(); }

Value XbpColorDialog::display() {
    auto hooks = UiHooks::installed();
    if (!hooks) return {};
    const auto picked = hooks->colorDialog({title.toText(), static_cast<int64_t>(defaultColor.toNumber())});
    // Tests whether there is a pick, not its number, so colour 0 is answered as 0 and not as NIL.
    return picked ? Value(static_cast<double>(*picked)) : Value();
}

KAD_REGISTER(XbpColorDialog, "XbpColorDialog") {
    c.parents<XbpPartHandler>()
        .member("title", &XbpColorDialog::title)
        .member("mode", &XbpColorDialog::mode)
        .member("displayAll", &XbpColorDialog::displayAll)
        .member("noDither", &XbpColorDialog::noDither)
        .member("showHelp", &XbpColorDialog::showHelp)
        .member("defaultColor", &XbpColorDialog::defaultColor)
        .member("userColors", &XbpColorDialog::userColors)
        .method("display", &XbpColorDialog::display);
}

}  // namespace kad
