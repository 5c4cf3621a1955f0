// RibbonSection: both sizes are measured the same way over a different set of
// parts: the compacted size over the compacted button alone, the uncompacted
// one over every other part. The compacted button is made once, in the first
// layout that finds the section compactable and with parts, and lives as long
// as the section; while hidden it still takes part in every evaluation.
// The menu and its check evaluate the buttons as the section, not as nobody:
// the enabled state is the same, and a button evaluated by nobody would
// announce itself to every part of the ribbon, which draws nothing and, from
// every compacted button on every tick, costs more than the tick itself.
#include "menu/RibbonSection.h"

#include <algorithm>

#include "menu/RibbonButton.h"
#include "menu/RibbonCaption.h"
#include "platform/gui/Colors.h"
#include "platform/gui/XbpMenu.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Pair.h"
#include "scaling/DpiScale.h"

namespace kad {

namespace {

// These distances are logical and scaled by S where they are used, apart from the ones marked
// otherwise.
constexpr double kInset = 5;
constexpr double kFooterHeight = 25;
constexpr double kRowAbove = 20;
constexpr double kRowPadding = 7;
constexpr double kCaptionPadding = 15;
constexpr double kSidePadding = 10;
constexpr double kMinHeight = 100;
constexpr double kRowStart = 2;       // device pixels at every scale
constexpr double kCaptionLift = 3;    // device pixels above the footer's bottom edge
constexpr int kFontHeight = 20;       // not scaled
constexpr int kBitmapStatic = 5;
constexpr int kStretch = 64;

double S(double n) { return DpiScale::Scale(Value(n)).toNumber(0); }

double nth(const Value& pair, std::size_t i) { return pair.isArray() ? pair.asArray()->get(i).toNumber(0) : 0; }

std::vector<Value> itemsOf(const Value& array) {
    return array.isArray() ? array.asArray()->items() : std::vector<Value>{};
}

// Compares identity, not content. Two NILs are not the same, so a missing sender never passes for
// a tab that is gone.
bool same(const Value& a, const Value& b) { return a.isObject() && b.isObject() && a.asObject() == b.asObject(); }

// A bitmap object makes the static a stretched bitmap static; a number its background.
void dress(const Value& target, const Value& v) {
    // A value that is neither an object nor a number, NIL included, changes nothing. A bitmap
    // leaves the background colour as it was.
    auto w = windowOf(target);
    if (!w) return;
    auto s = std::dynamic_pointer_cast<XbpStatic>(w);
    if (v.isObject() && s) {
        s->type = kBitmapStatic;
        s->caption = v;
        s->options = kStretch;
        s->invalidateRect();
        return;
    }
    if (v.isNumber()) w->setColorBG(Colour{static_cast<int64_t>(v.asNumber())});
}

}  // namespace

Value RibbonSection::Init(Args& a) {
    const Value tab = arg(a, 0);
    oTab = tab;
    aParts = Value(makeArray());
    aCompactedParts = Value(makeArray());
    // A default caption. A menu builder replaces it before create, which reads the name once for
    // the label.
    name = Value("Section");
    compactable = false;
    isCompacted = false;
    const Value font = RibbonCaption::ribbonFont(kFontHeight);
    Args base{tab};
    XbpStatic::init(base);
    setFont(font);
    // At this point the panel, the footer and drawingArea do not exist yet, so the tab can take
    // note of the section but not lay it out.
    send(tab, "AddSection", Value(self()));
    auto panel = std::make_shared<XbpStatic>();
    Args inSection{Value(self()), Value(), pairOf(S(kInset), S(kInset))};
    panel->init(inSection);
    panel->setColorBG(Colour{clr::White});
    oBackground = Value(panel);
    auto footer = std::make_shared<XbpStatic>();
    Args inPanel{oBackground, Value(), pairOf(0, 0)};
    footer->init(inPanel);
    footer->setColorBG(Colour{GraMakeRGBColor(195, 195, 195)});
    oFooter = Value(footer);
    // RibbonPart::init reads drawingArea to find its border's parent, so parts can be made only
    // once Init has got this far.
    drawingArea = oBackground;
    return Value(self());
}

// Windows are created from the outside in: section, panel, footer, caption, then the parts added
// so far. Each needs its parent's window.
Value RibbonSection::create(Args&) {
    Args none;
    XbpStatic::create(none);
    windowOf(oBackground)->create(none);
    windowOf(oFooter)->create(none);
    oCaption = send(ClassObject("Napis"), "new", oFooter, Value(), name);
    send(oCaption, "setColorFG", Value(clr::Blue));  // the drawing library's standard blue
    for (const Value& part : itemsOf(aParts)) send(part, "create");
    return Value(self());
}

// Called from RibbonPart::init for every part, the compacted button included. That button is
// therefore in aParts too, and aCompactedParts marks it out.
void RibbonSection::AddPart(const Value& oPart) { aParts.asArray()->add(oPart); }

Value RibbonSection::CurrentSize() const { return isCompacted ? CompactedSize() : UncompactedSize(); }
Value RibbonSection::UncompactedSize() const { return sizeOver(false); }
Value RibbonSection::CompactedSize() const { return sizeOver(true); }

// Two buttons of 73 x 78 and 95 x 78 with a caption 60 wide, at scale 1: the row is 168 wide, so
// the width is max(168 + 7, 60 + 15) + 10 = 185, and the height is max(78 + 20, 100) = 100. With
// no part in the chosen set, as for the compacted size before the button is made, the caption
// alone sets the width: max(0 + 7, 75) + 10 = 85.
Value RibbonSection::sizeOver(bool compacted) const {
    double w = 0;
    double h = 0;
    for (const Value& part : itemsOf(aParts)) {
        if (IsCompactedPart(part) != compacted) continue;
        const Value size = send(part, "currentSize");
        w += nth(size, 1);
        h = std::max(h, nth(size, 2));
    }
    h += S(kRowAbove);
    const double c = oCaption.isObject() ? nth(send(oCaption, "realSize"), 1) + S(kCaptionPadding) : 0;
    w = std::max(w + S(kRowPadding), c) + S(kSidePadding);
    h = std::max(h, S(kMinHeight));
    return pairOf(w, h);
}

bool RibbonSection::shown(const Value& oPart) const { return IsCompactedPart(oPart) == isCompacted; }

void RibbonSection::Layout() {
    // Done before anything is measured, because the compacted size is taken over this button. Once
    // it is in aCompactedParts the condition no longer holds, so it is made a single time.
    if (compactable && !itemsOf(aParts).empty() && itemsOf(aCompactedParts).empty()) makeCompactedButton();
    double total = 0;
    for (const Value& part : itemsOf(aParts))
        if (shown(part)) total += nth(send(part, "currentSize"), 1);
    const Value size = CurrentSize();
    XbpWindow::setSize(sizeOf(size), false);
    send(oBackground, "setSize", pairOf(nth(size, 1) - S(kSidePadding), nth(size, 2) - S(kSidePadding)), Value(false));
    const Value panel = send(oBackground, "currentSize");
    const double pw = nth(panel, 1);
    send(oFooter, "setSize", pairOf(pw, S(kFooterHeight)), Value(false));
    // The row is centred in the panel. For a section 185 wide the panel is 175, and a row of 168
    // starts at 3.5. A row that does not fit starts at the fixed margin.
    double x = total < pw ? (pw - total) / 2 : kRowStart;
    for (const Value& part : itemsOf(aParts)) {
        // Hidden parts are laid out as well, so they are ready when the section changes between
        // its two forms.
        send(part, "layOut");
        if (!shown(part)) {
            send(part, "Hide");
            continue;
        }
        // Placed before it is shown, so it does not appear at its old position first.
        send(part, "SetPos", pairOf(x, S(kFooterHeight)), Value(false));
        send(part, "Show");
        x += nth(send(part, "currentSize"), 1);
    }
    // The caption comes from create; a layout before that still sizes the panel and places the
    // parts.
    if (!oCaption.isObject()) return;
    const double captionWidth = nth(send(oCaption, "realSize"), 1);
    // The label takes logical positions at its own factor: converted with it,
    // the label stands where the device pixels say at every scale.
    const Value factor = IsMemberVar(oCaption, "nScale") ? get(oCaption, "nScale") : Value();
    send(oCaption, "setPos", DpiScale::Descale(pairOf((pw - captionWidth) / 2 + 1, kCaptionLift), factor),
         Value(false));
}

// The sender gives the direction. From the tab, the message goes down to the parts; from anyone
// else, it goes up to the tab with the section as sender. Without this test a message coming down
// would be sent straight back up. When the tab is gone, nothing happens.
void RibbonSection::Highlight(const Value& oPart, const Value& oFrom) {
    const Value me(self());
    const Value tab = oTab.get();
    if (!same(oFrom, tab)) {
        if (tab.isObject()) send(tab, "highlight", oPart, me);
        return;
    }
    for (const Value& part : itemsOf(aParts)) send(part, "Highlight", oPart, me);
}

// Follows the same rule as Highlight. The parts get the section as sender, so RibbonPart::evaluate
// does not announce them again.
void RibbonSection::Evaluate(const Value& oFrom) {
    const Value me(self());
    const Value tab = oTab.get();
    if (!same(oFrom, tab)) {
        if (tab.isObject()) send(tab, "Evaluate", me);
        return;
    }
    for (const Value& part : itemsOf(aParts)) send(part, "Evaluate", me);
}

// The pointer is over the section itself, so the section is named as the highlighted part.
void RibbonSection::Motion() {
    const Value me(self());
    if (const Value tab = oTab.get(); tab.isObject()) send(tab, "Highlight", me, me);
}

void RibbonSection::motion(const Value& pos, const Value& mp2) {
    send(Value(self()), "Motion");
    XbpStatic::motion(pos, mp2);
}

bool RibbonSection::IsCompactedPart(const Value& oPart) const {
    for (const Value& part : itemsOf(aCompactedParts))
        if (same(part, oPart)) return true;
    return false;
}

// Only flips the flag, and says whether it did: false for a section that may not be compacted or
// already is. Nothing moves until the next Layout.
bool RibbonSection::Compact() {
    if (!compactable || isCompacted) return false;
    isCompacted = true;
    return true;
}

// Answers true even when the section was not compacted, so the result does not tell whether
// anything changed.
bool RibbonSection::Uncompact() {
    isCompacted = false;
    return true;
}

void RibbonSection::setBitmap(const Value& v) { dress(oBackground, v); }
void RibbonSection::setFooter(const Value& v) { dress(oFooter, v); }

// Needs at least one part, which Layout checks. The first part lends its images, copied once, so
// later changes to them are not followed. If it has no image, the button has none either and wants
// no room.
void RibbonSection::makeCompactedButton() {
    const Value me(self());
    const Value first = aParts.asArray()->get(1);
    auto button = std::make_shared<RibbonButton>();
    Args inSection{me};
    // This also puts the button into aParts through AddPart.
    button->init(inSection);
    // The empty name keeps create from making a caption.
    button->name = Value("");
    if (IsMemberVar(first, "image")) button->image = get(first, "image");
    if (IsMemberVar(first, "imageDisabled")) button->imageDisabled = get(first, "imageDisabled");
    // The section owns the button and the button owns both blocks, so they hold the section
    // weakly.
    const std::weak_ptr<Object> weak = self();
    button->activateBlock = Value(makeBlock([weak](Args&) {
        if (auto s = weak.lock()) send(Value(s), "CompactedMenu");
        return Value();
    }));
    button->canActivate = Value(makeBlock([weak](Args&) {
        auto s = weak.lock();
        return s ? send(Value(s), "CompactedMenuCanActivate") : Value(false);
    }));
    Args none;
    // Created here because the section's own create, which creates the parts, may already have
    // run.
    button->create(none);
    button->hide();
    aCompactedParts.asArray()->add(Value(button));
}

// Gathers what the ordinary buttons offer into one menu: one item for a button with an action, one
// per option for the others. Parts that are not buttons are left out.
void RibbonSection::CompactedMenu() {
    const Value me(self());
    auto menu = std::make_shared<XbpMenu>();
    Args none;
    menu->create(none);
    const Value disabled(XbpMenuBar::kAttrDisabled);
    for (const Value& part : itemsOf(aParts)) {
        if (IsCompactedPart(part) || !isDerivedFrom(part, Value("RibbonButton"))) continue;
        // Refreshes the state that IsEnabled reports on the next line; without it the item would
        // show the state of the last evaluation.
        send(part, "Evaluate", me);
        const Value attr = send(part, "IsEnabled").toLogical(false) ? Value() : disabled;
        const Value action = get(part, "activate");
        if (!action.isEmpty()) {
            // The item carries the block itself, so a pick does not go through
            // RibbonButton::activate; the attribute is what brings the enabled state into the
            // menu.
            menu->addItem(Value(makeArray({get(part, "name"), action, Value(), attr})));
            continue;
        }
        for (const Value& option : itemsOf(get(part, "options"))) {
            const Value caption = option.isArray() ? option.asArray()->get(1) : Value();
            if (caption.isEmpty())
                menu->addItem(Value(makeArray({Value(), Value(), Value(XbpMenuBar::kStyleSeparator), Value(0)})));
            else
                menu->addItem(Value(makeArray({caption, option.asArray()->get(2), Value(), attr})));
        }
    }
    // A lone item runs at once. Its enabled state is not asked here: the compacted button's click
    // checks CompactedMenuCanActivate first, and with one item that answer is about this very
    // item. The block is taken out before the menu is destroyed.
    if (menu->numItems() == 1) {
        const Value item = menu->getItem(Value(1));
        const Value block = item.isArray() ? item.asArray()->get(2) : Value();
        menu->destroy();
        if (block.isBlock()) Eval(block);
        return;
    }
    menu->popUp(aCompactedParts.asArray()->get(1), pairOf(0, 0));
}

// Walks the parts as CompactedMenu does and is true when that menu would hold at least one enabled
// item that is not a separator. Keep the two in step. It runs at every evaluation of the compacted
// button, so at each tick, and stops at the first hit.
bool RibbonSection::CompactedMenuCanActivate() {
    const Value me(self());
    for (const Value& part : itemsOf(aParts)) {
        if (IsCompactedPart(part) || !isDerivedFrom(part, Value("RibbonButton"))) continue;
        send(part, "Evaluate", me);
        const bool enabled = send(part, "IsEnabled").toLogical(false);
        if (!get(part, "activate").isEmpty()) {
            if (enabled) return true;
            continue;
        }
        for (const Value& option : itemsOf(get(part, "options")))
            if (option.isArray() && !option.asArray()->get(1).isEmpty()) {
                if (enabled) return true;
                break;
            }
    }
    return false;
}

KAD_REGISTER(RibbonSection, "RibbonSection") {
    using S = RibbonSection;
    // Messages are matched whatever their case: the parts send "highlight" and the name registered
    // here is "Highlight". The bitmap and the footer can only be assigned; reading them gives NIL.
    c.parents<XbpStatic>()
        .member("oTab", &S::oTab, Vis::Hidden)
        .member("aParts", &S::aParts, Vis::Hidden)
        .member("oCaption", &S::oCaption, Vis::Hidden)
        .member("oSeparator", &S::oSeparator, Vis::Hidden)
        .member("aCompactedParts", &S::aCompactedParts, Vis::Hidden)
        .member("oBackground", &S::oBackground, Vis::Hidden)
        .member("oFooter", &S::oFooter, Vis::Hidden)
        .member("name", &S::name)
        .member("compactable", &S::compactable)
        .member("isCompacted", &S::isCompacted)
        .member("drawingArea", &S::drawingArea)
        .method("Init", &S::Init)
        .method("AddPart", &S::AddPart)
        .method("CurrentSize", &S::CurrentSize)
        .method("UncompactedSize", &S::UncompactedSize)
        .method("CompactedSize", &S::CompactedSize)
        .method("Layout", &S::Layout)
        .method("Highlight", &S::Highlight)
        .method("Evaluate", &S::Evaluate)
        .method("Motion", [](S& s, Args&) { s.Motion(); })
        .method("CompactedMenu", &S::CompactedMenu)
        .method("CompactedMenuCanActivate", &S::CompactedMenuCanActivate)
        .method("IsCompactedPart", &S::IsCompactedPart)
        .method("Compact", &S::Compact)
        .method("Uncompact", &S::Uncompact)
        .access("bitmap", [](S&, Args&) { return Value(); })
        .assign("bitmap", [](S& s, Args& a) { s.setBitmap(arg(a, 0)); })
        .access("footer", [](S&, Args&) { return Value(); })
        .assign("footer", [](S& s, Args& a) { s.setFooter(arg(a, 0)); });
}

}  // namespace kad
