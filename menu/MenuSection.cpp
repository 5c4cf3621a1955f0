// MenuSection: setSize and setPos answer false when nothing changes, so the
// controller repaints only the sections that moved or changed size.
#include "menu/MenuSection.h"

#include "menu/MenuSectionItems.h"
#include "outside/sibling/ArrayFunctions.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/Colors.h"
#include "platform/gui/Keys.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "scaling/Czcionka.h"
#include "scaling/DpiScale.h"
#include "scaling/XbpStaticScalable.h"
#include "scaling/XbpTreeViewScalable.h"

namespace kad {

namespace {

// Reads element i, counted from 1, of a position or size; a value that is no array gives 0.
double nth(const Value& pair, std::size_t i) { return pair.isArray() ? pair.asArray()->get(i).toNumber(0) : 0; }

// The colour field's one rule for a colour too dark for dark text; the field
// is a layer above the menu, so it answers by name.
bool tooDark(const Value& colour) {
    // An answer that is not a logical counts as not too dark.
    return send(ClassObject("PoleKoloru"), "jestZbytCiemny", colour).toLogical(false);
}

}  // namespace

Value MenuSection::init(Args& a) {
    oMenu = arg(a, 0);
    Title = Value("Menu");
    Expanded = false;
    HeaderHeight = kHeaderHeight;
    // The parent window comes from the menu, so oMenu must be set before this line.
    Args base{get(oMenu.get(), "Parent")};
    XbpStaticScalable::init(base);
    setColors(Value(self()));
    return Value(self());
}

Value MenuSection::create(Args& a) {
    const Value item = arg(a, 0);
    if (item.isObject()) Title = get(item, "cName");
    Args none;
    XbpStaticScalable::create(none);
    const Value me(self());
    const std::weak_ptr<Object> weak = self();
    // Clicks open the section through its registered Open. The weak pointer keeps the block,
    // stored in the section's own children, from holding the section alive.
    const Value open(makeBlock([weak](Args&) {
        if (auto s = weak.lock()) send(Value(s), "Open");
        return Value();
    }));
    auto title = titleBar(me);
    title->lbClickSlot = open;
    oTitle = Value(title);
    const Value font = Czcionka::stworz(Value(), DpiScale::Scale(Value(18)), Value(true));
    auto text = std::make_shared<XbpStaticScalable>();
    Args inTitle{oTitle, Value(), pairOf(5, 3)};
    text->init(inTitle);
    // The caption and autoSize are set before create. The text covers part of the title bar and
    // would take clicks there itself, so it gets the same click block.
    text->caption = Title;
    text->autoSize = true;
    send(Value(text), "setColorBG", Value(-255));
    text->setFont(font);
    text->create(none);
    text->lbClickSlot = open;
    itemTree(me, oItems, item);
    return {};
}

// The search and company sections use this too. The bar is created without a position or size;
// each section's setSize places it, so it is not laid out until then.
std::shared_ptr<XbpStaticScalable> MenuSection::titleBar(const Value& section) {
    auto title = std::make_shared<XbpStaticScalable>();
    Args inSection{section};
    title->init(inSection);
    Args none;
    title->create(none);
    return title;
}

void MenuSection::itemTree(const Value& section, Value& oItems, const Value& item) {
    auto tree = std::make_shared<MenuSectionItems>();
    Args inSection{section};
    tree->Init(inSection);
    // The caller's field is filled before Create, so anything that Create sets off can already
    // reach the tree through the section.
    oItems = Value(tree);
    tree->Create(item);
    // The qualified name calls the scalable tree's own setPos, past any override in
    // MenuSectionItems. Without a theme the tree starts 2 outside the section's corner, and
    // placeItems adds 4 to its size to match.
    tree->XbpTreeViewScalable::setPos(XbpIsThemeActive() ? Point{0, 0} : Point{-2, -2});
}

// Both MenuSection and the search section lay out their tree here. A collapsed section hides it
// and leaves its size alone.
void MenuSection::placeItems(const Value& oItems, bool expanded, double w, double h, const Value& lPaint) {
    if (!expanded) {
        send(oItems, "hide");
        return;
    }
    send(oItems, "show");
    // Without a theme a width of 200 becomes 204, running from -2 to 202, so the tree overhangs by
    // 2 on every side. Change this together with the offset in itemTree.
    const Value size = XbpIsThemeActive() ? pairOf(w, h) : pairOf(w + 4, h + 4);
    // With no lPaint the message goes out with the size alone, so setSize applies its own default
    // instead of receiving nil.
    if (lPaint.isNil())
        send(oItems, "setSize", size);
    else
        send(oItems, "setSize", size, lPaint);
}

void MenuSection::keyboard(const Value& key, const Value& mp2) {
    const auto k = static_cast<int64_t>(key.toNumber(0));
    // Tab and Shift+Tab are used up here to move between sections; every other key goes on to the
    // base class.
    if (k == key::Tab) return OpenNext();
    if (k == key::ShiftTab) return OpenPrevious();
    XbpStaticScalable::keyboard(key, mp2);
}

Value MenuSection::setSize(const Value& size, const Value& lPaint) {
    // Only the size is compared. After a change of Expanded with the same size, the tree is
    // neither shown nor hidden here.
    if (ACompare(currentSize(), size)) return Value(false);
    const double w = nth(size, 1);
    const double h = nth(size, 2);
    // The bar sits at the upper edge because positions count from the bottom; the tree takes what
    // is left below it. The children are placed before the base class takes the new size.
    send(oTitle, "setPosAndSize", pairOf(0, h - kHeaderHeight), pairOf(w, kHeaderHeight));
    placeItems(oItems, Expanded, w, h - kHeaderHeight);
    return XbpStaticScalable::setSize(size, lPaint);
}

Value MenuSection::setPos(const Value& pos, const Value& lPaint) {
    // False tells the caller that nothing moved; a real move passes lPaint on to the base class.
    if (ACompare(currentPos(), pos)) return Value(false);
    return XbpStaticScalable::setPos(pos, lPaint);
}

// The section does not expand itself: the menu is asked and decides, since opening one section
// affects the others.
void MenuSection::Open() { send(oMenu.get(), "open", Value(self())); }
void MenuSection::OpenNext() { send(oMenu.get(), "openNext", Value(self())); }
void MenuSection::OpenPrevious() { send(oMenu.get(), "openPrevious", Value(self())); }

void MenuSection::MarkItem() {
    if (!oItems.isObject()) return;
    const Value root = send(oItems, "rootItem");
    const Value children = send(root, "getChildItems");
    // Marks the first child of the root; with no children the current mark stays as it is.
    if (children.isArray() && !children.asArray()->empty()) send(oItems, "setData", children.asArray()->get(1));
}

bool MenuSection::SelectFirstItem() { return oItems.isObject() && send(oItems, "SelectFirstItem").toLogical(false); }

bool MenuSection::Select(const Value& caption) {
    // The tree must answer exactly true for the caption to count as found.
    return oItems.isObject() && exactEquals(send(oItems, "Select", caption), Value(true));
}

// The options object's colour, when it has one, else the theme colour; a
// colour too dark for dark text takes the system window background colour as
// its foreground.
void MenuSection::setColors(const Value& section) {
    // The theme colour is set first as the fallback. Reading the option is guarded, because the
    // options object or its field may be missing; the error is then dropped and the fallback
    // stays. An option that is not a number is ignored too.
    Value colour = get(ClassObject("Kolory"), "Podstawowy");
    (void)guarded([&] {
        const Value option = get(Publics::get("Opcje"), "kolorMenu");
        if (option.isNumber()) colour = option;
    });
    send(section, "setColorBG", colour);
    // The foreground is touched only for a dark colour, so a section that had a dark background
    // keeps this foreground if it is coloured again with a light one.
    if (tooDark(colour)) send(section, "setColorFG", Value(0));
}

// The name Keyboard leads to the method keyboard above, and setColors is a class method, so it can
// be called by name without a section object.
KAD_REGISTER(MenuSection, "MenuSection") {
    using S = MenuSection;
    c.parents<XbpStaticScalable>()
        .member("oTitle", &S::oTitle, Vis::Hidden)
        .member("oMenu", &S::oMenu)
        .member("oItems", &S::oItems)
        .member("Title", &S::Title)
        .member("Expanded", &S::Expanded)
        .member("HeaderHeight", &S::HeaderHeight, Vis::ReadOnly)
        .method("init", &S::init)
        .method("create", [](S& s, Args& a) { return s.create(a); })
        .method("Keyboard", [](S& s, Args& a) { s.keyboard(arg(a, 0), arg(a, 1)); })
        .method("setSize", [](S& s, Args& a) { return s.setSize(arg(a, 0), arg(a, 1)); })
        .method("setPos", [](S& s, Args& a) { return s.setPos(arg(a, 0), arg(a, 1)); })
        .method("Open", &S::Open)
        .method("OpenNext", &S::OpenNext)
        .method("OpenPrevious", &S::OpenPrevious)
        .method("MarkItem", &S::MarkItem)
        .method("SelectFirstItem", &S::SelectFirstItem)
        .method("Select", &S::Select)
        .classMethod("setColors", [](const ClassInfo&, Args& a) { MenuSection::setColors(arg(a, 0)); });
}

}  // namespace kad
