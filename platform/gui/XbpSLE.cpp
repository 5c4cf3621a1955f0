// The single-line edit: its limit, masking and look.
#include "platform/gui/XbpSLE.h"

#include "platform/gui/Colors.h"
#include "platform/gui/Look.h"
#include "platform/gui/Screen.h"
#include "platform/gui/TextMetrics.h"
#include "platform/gui/XbpPresSpace.h"
#include "platform/runtime/ClassInfo.h"

namespace kad {

namespace {
constexpr int kTextPadding = 2;
}

TextEditModel& XbpSLE::edit() {
    model_.limit = bufferLength > 0 ? static_cast<std::size_t>(bufferLength) : 0;
    model_.masked = unReadable;
    return model_;
}

void XbpSLE::drawLook(XbpPresSpace& ps) {
    const Size s = size_;
    look::fill(ps, {0, 0, s.w, s.h}, colorBG());
    if (border) look::frame(ps, {0, 0, s.w, s.h}, Value(clr::DarkGrey));
    const TextExtent e = Screen::textMetrics()->measure(model_.text(), font(), Screen::dpi());
    int x = kTextPadding;
    if (align == 2) x = s.w - kTextPadding - e.width;
    if (align == 3) x = (s.w - e.width) / 2;
    const int baseline = (s.h - e.height()) / 2 + e.descent;
    const Value fg = colorFG().isNil() ? Value(clr::Black) : colorFG();
    look::text(ps, {x, baseline}, model_.text(), isEnabled() ? fg : Value(clr::SysDisabledText), unReadable);
}

KAD_REGISTER(XbpSLE, "XbpSLE") {
    c.parents<XbpWindow>()
        .member("bufferLength", &XbpSLE::bufferLength)
        .member("align", &XbpSLE::align)
        .member("border", &XbpSLE::border)
        .member("autoTab", &XbpSLE::autoTab)
        .member("unReadable", &XbpSLE::unReadable);
    describeTextEdit(c);
}

}  // namespace kad
