// The default looks, one small function per class.
#include "platform/render/Renderer.h"

#include <algorithm>
#include <vector>

#include "platform/gui/Colors.h"
#include "platform/gui/DrawOp.h"
#include "platform/gui/Screen.h"
#include "platform/gui/XbpActiveXControl.h"
#include "platform/gui/XbpBitmap.h"
#include "platform/gui/XbpCellGroup.h"
#include "platform/gui/XbpCheckBox.h"
#include "platform/gui/XbpComboBox.h"
#include "platform/gui/XbpDialog.h"
#include "platform/gui/XbpIWindow.h"
#include "platform/gui/XbpListBox.h"
#include "platform/gui/XbpMLE.h"
#include "platform/gui/XbpMultiCellGroup.h"
#include "platform/gui/XbpPushButton.h"
#include "platform/gui/XbpSLE.h"
#include "platform/gui/XbpScrollBar.h"
#include "platform/gui/XbpSpinButton.h"
#include "platform/gui/XbpStatic.h"
#include "platform/gui/XbpTabPage.h"
#include "platform/gui/XbpTreeView.h"
#include "platform/gui/XbpTreeViewItem.h"
#include "platform/render/CairoGra.h"

namespace kad {

namespace {

// The modern palette the looks share.
constexpr uint32_t kBorder = 0x8A8F99;
constexpr uint32_t kControlBorder = 0xA0A4AB;
constexpr uint32_t kFocusBlue = 0x2F6FD0;
constexpr uint32_t kTitleBg = 0xDCE4EE;
constexpr uint32_t kTitleText = 0x1F2933;
constexpr uint32_t kButtonFace = 0xE9EBEE;
constexpr uint32_t kButtonFaceDark = 0xD5D9DF;
constexpr uint32_t kArrow = 0x4A5058;
constexpr uint32_t kTrack = 0xF1F2F4;
constexpr uint32_t kThumb = 0xBFC4CB;
constexpr uint32_t kGrid = 0xD9DCE1;
constexpr uint32_t kLight = 0xFFFFFF;
constexpr uint32_t kShadow = 0x9AA0A8;

uint32_t rgb(int64_t colour) { return Screen::rgbOf(colour); }

uint32_t colourOr(const Value& v, uint32_t fallback) {
    uint32_t out = fallback;
    return colourOf(v, out) ? out : fallback;
}

bool transparent(const Value& v) { return v.isNumber() && v.asNumber() == clr::SysTransparent; }

uint32_t textColour(XbpWindow& w) {
    if (!w.effectivelyEnabled()) return rgb(clr::SysDisabledText);
    return colourOr(w.colorFG(), 0x000000);
}

Rect all(XbpWindow& w) {
    const Size s = w.size();
    return {0, 0, s.w, s.h};
}

Rect inset(Rect r, int by) { return {r.left + by, r.bottom + by, r.right - by, r.top - by}; }

int scaled(CairoGra& g, int px) { return std::max(1, px * g.dpi() / 96); }

void downArrow(CairoGra& g, const Rect& r, uint32_t colour) {
    const int cx = (r.left + r.right) / 2;
    const int cy = (r.bottom + r.top) / 2;
    const int half = std::max(2, std::min(r.right - r.left, r.top - r.bottom) / 4);
    g.triangle({cx - half, cy + half / 2}, {cx + half, cy + half / 2}, {cx, cy - half / 2 - 1}, colour);
}

void upArrow(CairoGra& g, const Rect& r, uint32_t colour) {
    const int cx = (r.left + r.right) / 2;
    const int cy = (r.bottom + r.top) / 2;
    const int half = std::max(2, std::min(r.right - r.left, r.top - r.bottom) / 4);
    g.triangle({cx - half, cy - half / 2}, {cx + half, cy - half / 2}, {cx, cy + half / 2 + 1}, colour);
}

void sideArrow(CairoGra& g, const Rect& r, bool left, uint32_t colour) {
    const int cx = (r.left + r.right) / 2;
    const int cy = (r.bottom + r.top) / 2;
    const int half = std::max(2, std::min(r.right - r.left, r.top - r.bottom) / 4);
    const int tip = left ? cx - half / 2 - 1 : cx + half / 2 + 1;
    const int back = left ? cx + half / 2 : cx - half / 2;
    g.triangle({back, cy - half}, {back, cy + half}, {tip, cy}, colour);
}

void button(CairoGra& g, const Rect& r, bool pressed = false) {
    g.fill(r, pressed ? kButtonFaceDark : kButtonFace);
    g.frame(r, kControlBorder);
}

void entryBox(CairoGra& g, XbpWindow& w, const Rect& r, bool border) {
    if (!transparent(w.colorBG())) g.fill(r, colourOr(w.colorBG(), rgb(clr::SysWindow)));
    if (border) g.frame(r, w.hasInputFocus() ? kFocusBlue : kControlBorder);
}

void highlightRow(CairoGra& g, const Rect& r) { g.fill(r, rgb(clr::SysHighlightBg)); }

// Dialogs and drawing areas --------------------------------------------------

void dialogLook(CairoGra& g, XbpDialog& d) {
    const Rect r = all(d);
    const FrameInsets in = XbpDialog::insetsFor(d.border, d.titleBar);
    g.fill(r, rgb(clr::SysButtonFace));
    if (in.top > in.bottom) {
        const Rect bar{in.left, r.top - in.top, r.right - in.right, r.top - in.bottom};
        g.fill({0, bar.bottom, r.right, r.top}, kTitleBg);
        FontDesc titleFont = d.font();
        titleFont.bold = true;
        g.textInBox({bar.left + scaled(g, 8), bar.bottom, bar.right, bar.top}, d.title, titleFont, kTitleText, 4);
    }
    if (d.border != 1) g.frame(r, kBorder);
}

void areaLook(CairoGra& g, XbpIWindow& a) {
    const Value bg = a.colorBG();
    if (!transparent(bg)) g.fill(all(a), colourOr(bg, rgb(clr::SysButtonFace)));
    if (auto b = bitmapOf(a.bitmap); b && b->alive()) {
        const Size s = b->pixelSize();
        const bool stretch = (a.options & 64) != 0;
        g.bitmap(*b, stretch ? all(a) : Rect{0, 0, s.w, s.h}, {}, stretch, false);
    }
}

// Statics --------------------------------------------------------------------

void lineLook(CairoGra& g, const Rect& r, uint32_t first, uint32_t second) {
    if (r.right - r.left >= r.top - r.bottom) {
        const int y = (r.bottom + r.top) / 2;
        g.line({r.left, y}, {r.right - 1, y}, first);
        g.line({r.left, y - 1}, {r.right - 1, y - 1}, second);
        return;
    }
    const int x = (r.left + r.right) / 2;
    g.line({x, r.bottom}, {x, r.top - 1}, first);
    g.line({x + 1, r.bottom}, {x + 1, r.top - 1}, second);
}

void staticLook(CairoGra& g, XbpStatic& s) {
    const Rect r = all(s);
    const Value bg = s.colorBG();
    if (bg.isNumber() && !transparent(bg)) g.fill(r, colourOr(bg, rgb(clr::SysButtonFace)));
    if (auto b = bitmapOf(s.caption)) {
        if (!b->alive()) return;
        const Size bs = b->pixelSize();
        const bool stretch = (s.options & 64) != 0;
        Rect target{0, 0, bs.w, bs.h};
        if ((s.options & 1) && !stretch) target = {(r.right - bs.w) / 2, (r.top - bs.h) / 2, 0, 0};
        if (!stretch) target = {target.left, target.bottom, target.left + bs.w, target.bottom + bs.h};
        g.bitmap(*b, stretch ? r : target, {}, stretch, false);
        return;
    }
    const std::string text = s.caption.isText() ? s.caption.asText() : std::string();
    switch (s.type) {
        case 2: {
            const int top = r.top - std::max(1, s.font().heightAt(g.dpi()) / 2);
            g.frame({r.left, r.bottom, r.right, top}, kGrid);
            if (text.empty()) return;
            const TextExtent e = g.measure(text, s.font());
            const int x = scaled(g, 8);
            g.fill({x - 2, top - 2, x + e.width + 2, r.top}, colourOr(bg, rgb(clr::SysButtonFace)));
            g.textInBox({x, r.top - e.height(), x + e.width + 1, r.top}, text, s.font(), textColour(s), 0);
            return;
        }
        case 7:
            if (!bg.isNumber()) g.fill(r, colourOr(s.colorFG(), rgb(clr::SysButtonFace)));
            return;
        case 8:
        case 9:
        case 12: g.frame(r, colourOr(s.colorFG(), kBorder)); return;
        case 13:
            g.frame(r, kShadow);
            g.line({r.left + 1, r.bottom + 1}, {r.right - 1, r.bottom + 1}, kLight);
            return;
        case 16: lineLook(g, r, kLight, kShadow); return;
        case 17: lineLook(g, r, kShadow, kLight); return;
        default: break;
    }
    if (!text.empty()) g.textInBox(r, text, s.font(), textColour(s), s.options);
}

// Entry controls ---------------------------------------------------------------

void sleLook(CairoGra& g, XbpSLE& e) {
    const Rect r = all(e);
    entryBox(g, e, r, e.border);
    const std::size_t length = e.model().text().size();
    const int pad = scaled(g, 4);
    const Rect box{pad, 0, r.right - pad, r.top};
    const int flags = 4 | (e.align == 2 ? 2 : e.align == 3 ? 1 : 0);
    if (!e.unReadable) {
        g.textInBox(box, e.model().text(), e.font(), textColour(e), flags);
        return;
    }
    // Bullets are drawn as shapes from the length alone: the secret is never read here.
    const TextExtent m = g.measure("x", e.font());
    const int radius = std::max(2, m.ascent / 4);
    const int gap = 3 * radius + 1;
    const int width = static_cast<int>(length) * gap;
    int x = pad + radius;
    if (e.align == 2) x = r.right - pad - width + radius;
    if (e.align == 3) x = (r.right - width) / 2 + radius;
    for (std::size_t i = 0; i < length; ++i) g.dot({x + static_cast<int>(i) * gap, r.top / 2}, radius, textColour(e));
}

void mleLook(CairoGra& g, XbpMLE& m) {
    const Rect r = all(m);
    entryBox(g, m, r, m.border);
    const std::string& t = m.model().text();
    const int pad = scaled(g, 4);
    const int lineHeight = m.font().heightAt(g.dpi()) + scaled(g, 3);
    int top = r.top - pad;
    std::size_t from = 0;
    while (from <= t.size() && top > 0) {
        std::size_t end = t.find("\r\n", from);
        if (end == std::string::npos) end = t.size();
        g.textInBox({pad, top - lineHeight, r.right - pad, top}, t.substr(from, end - from), m.font(), textColour(m), 4);
        top -= lineHeight;
        from = end + 2;
    }
}

void spinLook(CairoGra& g, XbpSpinButton& s) {
    const Rect r = all(s);
    entryBox(g, s, r, true);
    const int arrows = r.right - XbpSpinButton::kArrowWidth * g.dpi() / 96;
    const int pad = scaled(g, 4);
    g.textInBox({pad, 0, arrows - pad, r.top}, s.model().text(), s.font(), textColour(s), 4 | 2);
    const int mid = r.top / 2;
    button(g, {arrows, mid, r.right, r.top});
    button(g, {arrows, 0, r.right, mid});
    upArrow(g, {arrows, mid, r.right, r.top}, kArrow);
    downArrow(g, {arrows, 0, r.right, mid}, kArrow);
}

void comboLook(CairoGra& g, XbpComboBox& c) {
    const Rect r = all(c);
    const Rect entry = c.entryRect();
    const Rect box{0, entry.bottom, r.right, entry.top};
    entryBox(g, c, box, true);
    const Rect arrow{entry.right, entry.bottom, r.right, entry.top};
    button(g, inset(arrow, 1));
    downArrow(g, arrow, kArrow);
    const bool owner = c.drawMode == 2;
    const int pad = scaled(g, 4);
    if (!owner) g.textInBox({pad, entry.bottom, entry.right - pad, entry.top}, c.entryText(), c.font(), textColour(c), 4);
    if (!c.listOpen()) return;
    const auto items = c.items();
    const int last = std::min(static_cast<int>(items.size()), c.chosen() + c.visibleItems());
    const Rect list{0, std::max(0, entry.bottom - c.visibleItems() * c.itemHeight()), r.right, entry.bottom};
    g.fill(list, rgb(clr::SysWindow));
    for (int n = 1; n <= last && !owner; ++n) {
        const Rect ir = c.itemRect(n);
        if (ir.top > entry.bottom || ir.bottom < list.bottom) continue;
        if (n == c.chosen()) highlightRow(g, ir);
        g.textInBox({pad, ir.bottom, ir.right - pad, ir.top}, items[static_cast<std::size_t>(n - 1)], c.font(),
                    n == c.chosen() ? rgb(clr::SysHighlightText) : textColour(c), 4);
    }
    g.frame(list, kControlBorder);
}

void listLook(CairoGra& g, XbpListBox& l) {
    const Rect r = all(l);
    entryBox(g, l, r, true);
    const auto items = l.items();
    const int rh = l.rowHeight();
    const int pad = scaled(g, 4);
    int top = r.top - 1;
    g.pushClip(inset(r, 1));
    for (int n = l.topIndex(); n <= static_cast<int>(items.size()) && top > 0; ++n, top -= rh) {
        const Rect row{1, top - rh, r.right - 1, top};
        if (n == l.chosen()) highlightRow(g, row);
        g.textInBox({pad, row.bottom, row.right - pad, row.top}, items[static_cast<std::size_t>(n - 1)], l.font(),
                    n == l.chosen() ? rgb(clr::SysHighlightText) : textColour(l), 4);
    }
    g.popClip();
}

void treeLook(CairoGra& g, XbpTreeView& t) {
    const Rect r = all(t);
    entryBox(g, t, r, true);
    const auto rows = t.rows();
    const auto marked = t.marked();
    const int rh = t.rowHeight();
    const int indent = XbpTreeView::kIndent * g.dpi() / 96;
    int top = r.top - 1;
    g.pushClip(inset(r, 1));
    for (std::size_t i = static_cast<std::size_t>(t.topRow()); i < rows.size() && top > 0; ++i, top -= rh) {
        const auto& row = rows[i];
        const int x = row.depth * indent + scaled(g, 4);
        const Rect line{x + indent, top - rh, r.right - 1, top};
        if (!row.item->children().empty()) {
            const int s = std::max(5, rh / 2 - 1) | 1;
            const Rect sq{x + (indent - s) / 2, top - rh + (rh - s) / 2, x + (indent - s) / 2 + s, top - rh + (rh - s) / 2 + s};
            g.fill(sq, kLight);
            g.frame(sq, kShadow);
            const int cy = (sq.bottom + sq.top) / 2;
            const int cx = (sq.left + sq.right) / 2;
            g.line({sq.left + 2, cy}, {sq.right - 3, cy}, kArrow);
            if (!row.item->isExpanded()) g.line({cx, sq.bottom + 2}, {cx, sq.top - 3}, kArrow);
        }
        const std::string caption = row.item->caption.toText();
        const TextExtent e = g.measure(caption, t.font());
        const bool isMarked = row.item == marked && (t.alwaysShowSelection || t.hasInputFocus());
        if (isMarked) highlightRow(g, {line.left, line.bottom, std::min(line.right, line.left + e.width + scaled(g, 8)), line.top});
        g.textInBox({line.left + scaled(g, 4), line.bottom, line.right, line.top}, caption, t.font(),
                    isMarked ? rgb(clr::SysHighlightText) : textColour(t), 4);
    }
    g.popClip();
}

// Buttons ----------------------------------------------------------------------

void pushButtonLook(CairoGra& g, XbpPushButton& b) {
    const Rect r = all(b);
    g.fill(r, colourOr(b.colorBG(), kButtonFace));
    g.frame(r, b.isDefault || b.hasInputFocus() ? kFocusBlue : kControlBorder, b.isDefault ? 2 : 1);
    if (auto bmp = bitmapOf(b.caption)) {
        if (!bmp->alive()) return;
        const Size s = bmp->pixelSize();
        const int x = (r.right - s.w) / 2, y = (r.top - s.h) / 2;
        g.bitmap(*bmp, {x, y, x + s.w, y + s.h}, {}, false, false);
        return;
    }
    if (b.caption.isText()) g.textInBox(inset(r, 2), b.caption.asText(), b.font(), textColour(b), 1 | 4);
}

void checkBoxLook(CairoGra& g, XbpCheckBox& c) {
    const Rect r = all(c);
    const Value bg = c.colorBG();
    if (bg.isNumber() && !transparent(bg)) g.fill(r, colourOr(bg, rgb(clr::SysButtonFace)));
    const int box = std::min(r.top - 2, scaled(g, 14));
    const int bottom = (r.top - box) / 2;
    const Rect b{1, bottom, 1 + box, bottom + box};
    g.fill(b, kLight);
    g.frame(b, c.hasInputFocus() ? kFocusBlue : kShadow);
    if (c.getData()) {
        const int w = std::max(2, box / 6);
        g.line({b.left + box / 5, bottom + box / 2}, {b.left + box * 2 / 5, bottom + box / 4}, kFocusBlue, w);
        g.line({b.left + box * 2 / 5, bottom + box / 4}, {b.left + box * 4 / 5, bottom + box * 3 / 4}, kFocusBlue, w);
    }
    if (c.caption.isText())
        g.textInBox({b.right + scaled(g, 6), 0, r.right, r.top}, c.caption.asText(), c.font(), textColour(c), 4);
}

// Tabs, bars, cells --------------------------------------------------------------

void tabLook(CairoGra& g, XbpTabPage& t) {
    const Rect tab = t.tabRect();
    const Rect body = t.bodyRect();
    if (!t.minimized) {
        g.fill(body, colourOr(t.colorBG(), rgb(clr::SysButtonFace)));
        g.frame(body, kControlBorder);
    }
    g.fill(tab, t.minimized ? kButtonFaceDark : colourOr(t.colorBG(), rgb(clr::SysButtonFace)));
    g.frame({tab.left, tab.bottom - (t.minimized ? 0 : 1), tab.right, tab.top}, kControlBorder);
    if (!t.minimized) g.fill({tab.left + 1, tab.bottom - 1, tab.right - 1, tab.bottom + 1}, colourOr(t.colorBG(), rgb(clr::SysButtonFace)));
    if (t.caption.isText()) g.textInBox(tab, t.caption.asText(), t.font(), textColour(t), 1 | 4);
}

void scrollBarLook(CairoGra& g, XbpScrollBar& s) {
    const Rect r = all(s);
    g.fill(r, kTrack);
    const int arrow = s.arrowLength();
    const auto [start, length] = s.thumbSpan();
    if (s.vertical()) {
        const Rect up{0, r.top - arrow, r.right, r.top}, down{0, 0, r.right, arrow};
        button(g, up);
        button(g, down);
        upArrow(g, up, kArrow);
        downArrow(g, down, kArrow);
        g.fill(inset({0, r.top - start - length, r.right, r.top - start}, 2), kThumb);
        return;
    }
    const Rect left{0, 0, arrow, r.top}, right{r.right - arrow, 0, r.right, r.top};
    button(g, left);
    button(g, right);
    sideArrow(g, left, true, kArrow);
    sideArrow(g, right, false, kArrow);
    g.fill(inset({start, 0, start + length, r.top}, 2), kThumb);
}

void cellGroupLook(CairoGra& g, XbpCellGroup& c) {
    const Rect r = all(c);
    g.fill(r, colourOr(c.colorBG(), rgb(clr::SysWindow)));
    const auto cells = c.cells();
    const int pad = scaled(g, 4);
    for (int row = 1; row <= c.RowCount(); ++row) {
        const Rect cr = c.rowRect(row);
        auto it = cells.find(row);
        if (it != cells.end()) {
            const XbpCellGroup::Cell& cell = it->second;
            const uint32_t bg = cell.hilite ? rgb(clr::SysHighlightBg) : colourOr(cell.bg, colourOr(c.colorBG(), rgb(clr::SysWindow)));
            const uint32_t fg = cell.hilite ? rgb(clr::SysHighlightText) : colourOr(cell.fg, colourOr(c.colorFG(), 0));
            g.fill(cr, bg);
            if (auto b = bitmapOf(cell.value); b && b->alive()) {
                const Size s = b->pixelSize();
                g.bitmap(*b, {pad, cr.bottom, pad + s.w, cr.bottom + s.h}, {}, false, false);
            } else {
                g.textInBox({pad, cr.bottom, cr.right - pad, cr.top}, XbpCellGroup::cellText(cell.value), c.font(), fg, c.alignment() | 4);
            }
            if (cell.border) g.frame(cr, 0x000000);
        }
        g.line({0, cr.bottom}, {r.right - 1, cr.bottom}, kGrid);
    }
    g.line({r.right - 1, 0}, {r.right - 1, r.top - 1}, kGrid);
}

void multiCellLook(CairoGra& g, XbpMultiCellGroup& m) {
    const Rect r = all(m);
    g.fill(r, colourOr(m.colorBG(), rgb(clr::SysWindow)));
    const auto cells = m.cells();
    const auto mark = m.marked();
    for (int row = 1; row <= m.maxRow; ++row) {
        for (int col = 1; col <= m.maxCol; ++col) {
            const Rect cr = m.cellRect(row, col);
            auto it = cells.find({row, col});
            const bool marked = mark == std::pair{row, col};
            uint32_t fg = colourOr(m.colorFG(), 0);
            if (it != cells.end()) {
                if (uint32_t bg = 0; colourOf(it->second.bg, bg)) g.fill(cr, bg);
                fg = colourOr(it->second.fg, fg);
            }
            if (marked) {
                highlightRow(g, cr);
                fg = rgb(clr::SysHighlightText);
            }
            if (it != cells.end()) g.textInBox(inset(cr, 1), it->second.text, m.font(), fg, m.alignmentOf(col) | 4);
            g.frame({cr.left, cr.bottom, cr.right + 1, cr.top + 1}, kGrid);
        }
    }
}

void activeXLook(CairoGra& g, XbpActiveXControl& a) {
    g.fill(all(a), 0xFAFAFA);
    g.frame(all(a), kControlBorder);
}

template <class T>
bool as(XbpWindow& w, void (*f)(CairoGra&, T&), CairoGra& g) {
    auto* p = dynamic_cast<T*>(&w);
    if (!p) return false;
    f(g, *p);
    return true;
}

}  // namespace

void Renderer::look(XbpWindow& w) {
    CairoGra& g = gra_;
    // Most derived first: a class the system derives picks its platform base's look.
    if (as<XbpDialog>(w, dialogLook, g) || as<XbpIWindow>(w, areaLook, g) || as<XbpSLE>(w, sleLook, g) ||
        as<XbpMLE>(w, mleLook, g) || as<XbpSpinButton>(w, spinLook, g) || as<XbpComboBox>(w, comboLook, g) ||
        as<XbpListBox>(w, listLook, g) || as<XbpTreeView>(w, treeLook, g) ||
        as<XbpPushButton>(w, pushButtonLook, g) || as<XbpCheckBox>(w, checkBoxLook, g) ||
        as<XbpTabPage>(w, tabLook, g) || as<XbpScrollBar>(w, scrollBarLook, g) ||
        as<XbpCellGroup>(w, cellGroupLook, g) || as<XbpMultiCellGroup>(w, multiCellLook, g) ||
        as<XbpActiveXControl>(w, activeXLook, g) || as<XbpStatic>(w, staticLook, g))
        return;
    const Value bg = w.colorBG();
    if (bg.isNumber() && !transparent(bg)) g.fill(all(w), colourOr(bg, rgb(clr::SysButtonFace)));
}

void Renderer::paint(XbpWindow& part, int originX, int originY) {
    if (!part.isVisible()) return;
    if (part.drawn().empty()) part.paintNow();
    gra_.setOrigin({originX, originY});
    gra_.pushClip(all(part));
    look(part);
    gra_.replay(part.drawn(), part.font());
    auto* tab = dynamic_cast<XbpTabPage*>(&part);
    if (tab && tab->minimized) {
        gra_.popClip();
        return;
    }
    std::vector<std::shared_ptr<XbpWindow>> kids;
    for (auto& c : part.children())
        if (auto w = std::dynamic_pointer_cast<XbpWindow>(c); w && w->isVisible()) kids.push_back(w);
    std::stable_sort(kids.begin(), kids.end(), [](const auto& a, const auto& b) { return a->zOrder() < b->zOrder(); });
    for (auto& k : kids) {
        const Point p = k->pos();
        paint(*k, originX + p.x, originY + p.y);
    }
    gra_.setOrigin({originX, originY});
    gra_.popClip();
}

}  // namespace kad
