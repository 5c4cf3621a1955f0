// The single-line edit: its limit, masking and look.
#include "platform/gui/XbpSLE.h"

#include "platform/gui/Look.h"
#include "platform/runtime/ClassBuilder.h"

namespace kad {

TextEditModel& XbpSLE::edit() {
    model_.limit = bufferLength > 0 ? static_cast<std::size_t>(bufferLength) : 0;
    model_.masked = unReadable;
    return model_;
}

void XbpSLE::drawLook(XbpPresSpace& ps) {
    const Rect r = bounds();
    drawEntryBox(ps, r, border);
    const int pad = look::scaled(4);
    const Rect box{pad, 0, r.right - pad, r.top};
    const int flags = look::kMiddle | (align == 2 ? look::kRight : align == 3 ? look::kCentre : 0);
    // A masked field records its length only.
    if (unReadable)
        look::masked(ps, box, model_.text().size(), font(), textInk(), flags);
    else
        look::text(ps, box, model_.text(), font(), textInk(), flags);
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
