// The single-line edit: its limit, masking and look, with the caret and the
// marked text while it has the focus.
#include "platform/gui/XbpSLE.h"

#include <algorithm>
#include <string_view>

#include "platform/gui/Look.h"
#include "platform/gui/Screen.h"
#include "platform/gui/TextMetrics.h"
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
    // A masked field records its length only.
    const std::string shown = unReadable ? look::maskOf(model_.text()) : model_.text();
    const auto metrics = Screen::textMetrics();
    // A field without a frame keeps only a hair off its edges, as the
    // desktop's borderless edits do: a two-letter code in a 20-pixel field fits.
    // A framed field too narrow for its text gives up its margin down to a
    // pixel inside the frame, as a date's four-digit year in its segment.
    int pad = look::scaled(border ? 4 : 1);
    if (border && metrics && !shown.empty()) {
        const int least = look::scaled(1) + 1;
        const int text = metrics->measure(shown, font(), Screen::dpi()).width;
        if (r.right - 2 * pad < text) pad = std::clamp((r.right - text) / 2, least, pad);
    }
    const Rect box{pad, 0, r.right - pad, r.top};
    const int flags = look::kMiddle | (align == 2 ? look::kRight : align == 3 ? look::kCentre : 0);
    auto write = [&](const Ink& ink) {
        if (unReadable)
            look::masked(ps, box, shown.size(), font(), ink, flags);
        else
            look::text(ps, box, shown, font(), ink, flags);
    };
    // The caret and the marked text show while the field has the model's
    // focus, whatever the desktop says of its window's activation.
    if (!hasInputFocus() || box.empty()) return write(textInk());
    auto width = [&](std::size_t n) {
        return metrics ? metrics->measure(std::string_view(shown).substr(0, n), font(), Screen::dpi()).width : 0;
    };
    const TextExtent whole = metrics ? metrics->measure(shown.empty() ? std::string_view("X") : std::string_view(shown),
                                                        font(), Screen::dpi())
                                     : TextExtent{};
    const int all = shown.empty() ? 0 : whole.width;
    const int left = (flags & look::kRight)    ? box.right - all
                     : (flags & look::kCentre) ? box.left + (box.right - box.left - all) / 2
                                               : box.left;
    const int h = std::min(r.top, std::max(whole.height(), 1) + look::scaled(2));
    const int bottom = (r.top - h) / 2;
    auto xAt = [&](std::size_t n) { return std::clamp(left + width(std::min(n, shown.size())), box.left, box.right - 1); };
    const auto [from, to] = model_.selection();
    if (from != to) {
        const Rect marked{xAt(from), bottom, std::max(xAt(from) + 1, xAt(to)), bottom + h};
        look::fill(ps, marked, StyleRole::Selection);
        write(textInk());
        look::clip(ps, marked);
        write(StyleRole::SelectionText);
        look::unclip(ps);
    } else {
        write(textInk());
    }
    const int x = xAt(model_.caret());
    look::fill(ps, Rect{x, bottom, x + look::scaled(1), bottom + h}, StyleRole::Text);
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
