// MenuSearchSection: a search marks its first result while the section still
// counts as being built, so that a menu that runs items on marking does not
// run the result just because it came first. Results with one name show once:
// the sort is stable, so of several items with a name the first in menu order
// is the one shown, and the same search always shows the same item.
#include "menu/MenuSearchSection.h"

#include <algorithm>
#include <string>
#include <vector>

#include "controls/PrzyciskGraficzny.h"
#include "controls/Rysunek.h"
#include "fields/PoleTekstowe.h"
#include "menu/MenuSection.h"
#include "menu/MenuSectionItems.h"
#include "outside/sibling/ArrayFunctions.h"
#include "outside/sibling/EventLoop.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Keys.h"
#include "platform/gui/XbpTreeViewItem.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/StdText.h"
#include "platform/text/Collation.h"
#include "platform/text/Literal.h"
#include "scaling/Bitmapa.h"
#include "scaling/Czcionka.h"
#include "scaling/DpiScale.h"
#include "scaling/XbpStaticScalable.h"

namespace kad {

// The pictures of the section's title bar: a bitmap of the icon library, no more.
class XbpMenuSearchSection : public Bitmapa {
    KAD_CLASS(XbpMenuSearchSection)
public:
    XbpMenuSearchSection() = default;
};

KAD_REGISTER(XbpMenuSearchSection, "XbpMenuSearchSection") { c.parents<Bitmapa>(); }

// One search run: fills the section's result tree from the menu's model.
class MenuSearch : public virtual Object {
    KAD_CLASS(MenuSearch)
public:
    MenuSearch() = default;

    // Stores only the text. The caller also has to set menuSection and menu before run, which
    // reads both.
    Value Init(const Value& text) {
        cSearch = text;
        return Value(self());
    }
    void run();

    Value cSearch;
    Value menuSection;
    Value menu;
};

KAD_REGISTER(MenuSearch, "MenuSearch") {
    c.member("cSearch", &MenuSearch::cSearch, Vis::Hidden)
        .member("menuSection", &MenuSearch::menuSection)
        .member("menu", &MenuSearch::menu)
        .method("Init", &MenuSearch::Init)
        .method("run", &MenuSearch::run);
}

namespace {

constexpr int kSearchBoxLength = 50;
constexpr int kCloseButton = 133;
constexpr double kCloseScale = 0.75;

// The bitmaps in aBmp: the first and second picture, idle and with the focus in the box.
enum Picture { kFirst = 1, kFirstFocused = 2, kSecond = 3, kSecondFocused = 4 };

double nth(const Value& pair, std::size_t i) { return pair.isArray() ? pair.asArray()->get(i).toNumber(0) : 0; }

// The class variable is shared by all search sections, so the four bitmaps are loaded once, when
// the class is initialised.
Value& bitmaps() { return MenuSearchSection::staticClass().classVar("aBmp"); }

// Takes a Picture number, counted from 1, and answers nil if the array has not been built.
Value bitmap(int n) {
    const Value& all = bitmaps();
    return all.isArray() ? all.asArray()->get(static_cast<std::size_t>(n)) : Value();
}

// Answers a list of its own, so the caller may delete tree items while holding it; a value that is
// no tree item gives an empty list.
std::vector<std::shared_ptr<XbpTreeViewItem>> childrenOf(const Value& item) {
    auto i = treeItemOf(item);
    return i ? i->children() : std::vector<std::shared_ptr<XbpTreeViewItem>>{};
}

// The weak pointer avoids a cycle between the section and the child that stores the block. The
// cast gives the callback the concrete type, and a section already destroyed is skipped.
Value calling(const std::weak_ptr<Object>& weak, std::function<void(MenuSearchSection&)> what) {
    return Value(makeBlock([weak, what = std::move(what)](Args&) {
        if (auto s = std::dynamic_pointer_cast<MenuSearchSection>(weak.lock())) what(*s);
        return Value();
    }));
}

}  // namespace

// Asks the menu for the matching model items, sorts them, and adds one row per name to the
// section's tree. It does not empty the tree first; Search does that before calling.
void MenuSearch::run() {
    const Value found = send(menu, "search", cSearch);
    std::vector<Value> items = found.isArray() ? found.asArray()->items() : std::vector<Value>{};
    // For items Beta, Alfa (a) and Alfa (b) the sort gives Alfa (a), Alfa (b), Beta, and the loop
    // below then drops Alfa (b). An unstable sort could swap the two and change which action the
    // row runs.
    std::stable_sort(items.begin(), items.end(), [](const Value& a, const Value& b) {
        return compareText(get(a, "cName").toText(), get(b, "cName").toText()) < 0;
    });
    const Value tree = get(menuSection, "oItems");
    send(tree, "lockUpdate", Value(true));
    std::vector<std::string> shown;
    for (const Value& item : items) {
        const std::string name = get(item, "cName").toText();
        // Names are compared exactly here, unlike in the sort, so two names that differ in any
        // character keep separate rows.
        if (std::find(shown.begin(), shown.end(), name) != shown.end()) continue;
        shown.push_back(name);
        send(tree, "AddItem", Value(), item);
    }
    // Each lock needs its unlock; the rows are added between the two so that the tree does not
    // repaint for every one.
    send(tree, "lockUpdate", Value(false));
    // Only a menu with AutoOpen selects the first result at this point. Search still has
    // lMenuBeingCreated set while this runs.
    if (get(menu, "AutoOpen").toLogical(false)) send(menuSection, "SelectFirstItem");
}

Value MenuSearchSection::init(Args& a) {
    oMenu = arg(a, 0);
    Title = Value("Search");
    Expanded = false;
    HeaderHeight = kHeaderHeight;
    lMenuBeingCreated = false;
    Args base{get(oMenu.get(), "Parent")};
    XbpStaticScalable::init(base);
    MenuSection::setColors(Value(self()));
    return Value(self());
}

Value MenuSearchSection::create(Args& a) {
    // The flag stays set until the item tree exists, so code that looks at it can tell building
    // from use. Every way out has to clear it again.
    lMenuBeingCreated = true;
    const Value item = arg(a, 0);
    if (item.isObject()) Title = get(item, "cName");
    Args none;
    XbpStaticScalable::create(none);
    const Value me(self());
    const std::weak_ptr<Object> weak = self();
    oTitle = Value(MenuSection::titleBar(me));

    const Value font = Czcionka::stworz(Value(), DpiScale::Scale(Value(18)), Value(false));
    auto box = std::make_shared<PoleTekstowe>();
    Args inTitle{oTitle, Value(), Value(), Value(kSearchBoxLength)};
    box->init(inTitle);
    box->setFont(font);
    box->border = false;
    box->WaterMark = Value("CTRL + S aby wyszukać"_cp);
    Args created;
    box->create(created);
    oSearch = Value(box);
    // The key goes to the section by name, through the registered Keyboard, and is dropped if the
    // section no longer exists.
    box->keyboardSlot = Value(makeBlock([weak](Args& k) {
        if (auto s = weak.lock()) send(Value(s), "Keyboard", arg(k, 0));
        return Value();
    }));
    // Gaining or losing the focus swaps both title bar pictures. These slots are installed before
    // the pictures are made, which is why showPictures first checks for the array.
    box->setInputFocusSlot = calling(weak, [](MenuSearchSection& s) { s.showPictures(true); });
    box->killInputFocusSlot = calling(weak, [](MenuSearchSection& s) { s.showPictures(false); });

    auto close = std::make_shared<PrzyciskGraficzny>();
    // The button is a child of the box, so its position counts from the box's own corner. In a box
    // 200 wide it starts at 180 and, being 12 wide, leaves 8 at the right.
    Args inBox{oSearch, pairOf(nth(box->currentSize(), 1) - 20, 2), pairOf(12, 12), Value(kCloseButton),
               Value(kCloseScale)};
    close->init(inBox);
    // Keeps the button out of the Tab order, so Tab from the box does not stop on it.
    close->tabStop = false;
    close->activate = calling(weak, [](MenuSearchSection& s) { send(Value(s.self()), "close"); });
    oClose = Value(close);

    auto first = std::make_shared<Rysunek>();
    Args inFirst{oTitle, Value(), Value(128)};
    first->init(inFirst);
    first->lbClickSlot = calling(weak, [](MenuSearchSection& s) { s.focusBox(); });
    auto second = std::make_shared<Rysunek>();
    Args inSecond{oTitle, Value(), Value(129)};
    second->init(inSecond);
    // The second picture also starts the search, whereas the first only puts the focus in the box.
    second->lbClickSlot = calling(weak, [](MenuSearchSection& s) {
        s.focusBox();
        send(Value(s.self()), "Search");
    });
    aSearchButton = Value(makeArray({Value(first), Value(second)}));

    // Fills oItems from the model item passed to create; Search later empties and refills this
    // same tree.
    MenuSection::itemTree(me, oItems, item);
    lMenuBeingCreated = false;
    return {};
}

void MenuSearchSection::showPictures(bool focused) {
    if (!aSearchButton.isArray()) return;
    send(aSearchButton.asArray()->get(1), "setCaption", bitmap(focused ? kFirstFocused : kFirst));
    send(aSearchButton.asArray()->get(2), "setCaption", bitmap(focused ? kSecondFocused : kSecond));
}

void MenuSearchSection::focusBox() {
    if (oSearch.isObject()) FocusManager::setFocus(windowOf(oSearch));
}

// The box passes every key on up its parents itself; here only Enter has a
// meaning, and the close button inside the box is repainted over what it typed.
void MenuSearchSection::Keyboard(const Value& key) {
    // Enter runs the search and returns at once, so the close button is repainted only for other
    // keys.
    if (static_cast<int64_t>(key.toNumber(0)) == key::Enter) {
        Search();
        return;
    }
    send(oClose, "invalidateRect");
}

Value MenuSearchSection::setSize(const Value& size, const Value& lPaint) {
    (void)lPaint;
    // Expanded is not part of this comparison. A change of Expanded alone is not applied here; the
    // size has to change with it for placeItems to show or hide the tree.
    if (ACompare(currentSize(), size)) return Value(false);
    const double w = nth(size, 1);
    const double h = nth(size, 2);
    lockUpdate(Value(true));
    const Value later(false);
    // Positions count from the bottom, so the title bar is put at the top by subtracting its
    // height. With a size of 300 by 400 it sits at y 373, the tree gets the 373 below it, and the
    // box is 300 - 16 - 25 = 259 wide.
    send(oTitle, "setPosAndSize", pairOf(0, h - kHeaderHeight), pairOf(w, kHeaderHeight), later);
    send(oSearch, "setPosAndSize", pairOf(25, 4), pairOf(w - 16 - 25, 18), later);
    // The width is read back from the box, so this line has to follow the one that resizes it.
    send(oClose, "setPos", pairOf(nth(send(oSearch, "currentSize"), 1) - 20, 2), later);
    if (aSearchButton.isArray()) {
        send(aSearchButton.asArray()->get(1), "setPosAndSize", pairOf(5, 4), pairOf(20, 18), later);
        send(aSearchButton.asArray()->get(2), "setPosAndSize", pairOf(w - 17, 4), pairOf(9, 18), later);
    }
    const Value answer = XbpStaticScalable::setSize(size, later);
    MenuSection::placeItems(oItems, Expanded, w, h - kHeaderHeight, later);
    // The children were moved without painting, so the unlock and the invalidateRect after it are
    // what make the new layout visible.
    lockUpdate(Value(false));
    invalidateRect();
    return answer;
}

Value MenuSearchSection::setPos(const Value& pos, const Value& lPaint) {
    if (ACompare(currentPos(), pos)) return Value(false);
    return XbpStaticScalable::setPos(pos, lPaint);
}

void MenuSearchSection::Open() { send(oMenu.get(), "open", Value(self())); }
void MenuSearchSection::OpenNext() { send(oMenu.get(), "openNext", Value(self())); }
// The search section does not ask the menu for a previous section; going back from here just
// returns to the box.
void MenuSearchSection::OpenPrevious() { focusBox(); }

// A tree that is not usable yet (its items still being made) raises; the
// queued events are let through and the marking tried again, a few times only,
// so that a lasting error gives up quietly instead of recursing for ever.
void MenuSearchSection::MarkItem() {
    for (int tries = 0; tries < kMarkTries; ++tries) {
        // An exception inside the block comes back as a value. Having no tree, no root or no items
        // is not a failure: the block returns normally and the loop ends after the first try.
        const auto failed = guarded([&] {
            if (!oItems.isObject()) return;
            const Value root = send(oItems, "rootItem");
            if (!root.isObject()) return;
            const Value children = send(root, "getChildItems");
            // Setting the tree's data to the first child is how the mark is placed, the same way
            // MenuSection does it.
            if (children.isArray() && !children.asArray()->empty()) send(oItems, "setData", children.asArray()->get(1));
        });
        if (!failed) return;
        StableEvents();
    }
}

// Opens the section, empties the tree, runs the search, opens the section again and then marks the
// first row. The focus ends in the tree when there are results and in the box when there are none,
// so the user can go on typing.
void MenuSearchSection::Search() {
    lMenuBeingCreated = true;
    Open();
    if (oItems.isObject()) {
        send(oItems, "lockUpdate", Value(true));
        const Value root = send(oItems, "rootItem");
        // Deleting an item changes the child list, so the list is fetched again after each
        // deletion and its first entry removed until none is left.
        for (auto children = childrenOf(root); !children.empty(); children = childrenOf(root))
            send(root, "delItem", Value(children.front()));
        send(oItems, "lockUpdate", Value(false));
    }
    auto run = std::make_shared<MenuSearch>();
    // Blanks around the typed text are cut off, so a box holding only blanks searches for an empty
    // text.
    run->Init(Value(AllTrim(send(oSearch, "pobierzDana").toText())));
    run->menuSection = Value(self());
    run->menu = oMenu.get();
    // The run is synchronous: the tree is filled when it returns, and the run object can then go
    // out of scope.
    run->run();
    Open();
    StableEvents();
    lMenuBeingCreated = false;
    MarkItem();
    StableEvents();
    if (!oItems.isObject() || childrenOf(send(oItems, "rootItem")).empty()) {
        focusBox();
        return;
    }
    FocusManager::setFocus(windowOf(oItems));
    invalidateRect();
}

bool MenuSearchSection::SelectFirstItem() { return oItems.isObject() && send(oItems, "SelectFirstItem").toLogical(false); }

// Only an exact logical true from the tree counts as a match; nil or any other value gives false,
// as does a missing tree.
bool MenuSearchSection::Select(const Value& caption) {
    return oItems.isObject() && exactEquals(send(oItems, "Select", caption), Value(true));
}

// Empties the box and asks the menu to open the next section. The focus is set last, so it ends in
// the box even if opening the next section moved it.
void MenuSearchSection::close() {
    send(oSearch, "ustawDana", Value(""));
    send(oMenu.get(), "openNext", Value(self()));
    focusBox();
}

// The names are the interface: Keyboard, Search and close are also sent by name from the blocks in
// create, so renaming one here breaks keys or clicks without a compile error.
KAD_REGISTER(MenuSearchSection, "MenuSearchSection") {
    using S = MenuSearchSection;
    c.parents<XbpStaticScalable>()
        .member("oTitle", &S::oTitle, Vis::Hidden)
        .member("oMenu", &S::oMenu)
        .member("lMenuBeingCreated", &S::lMenuBeingCreated)
        .member("oSearch", &S::oSearch)
        .member("oClose", &S::oClose)
        .member("oItems", &S::oItems)
        .member("aSearchButton", &S::aSearchButton)
        .member("Title", &S::Title)
        .member("Expanded", &S::Expanded)
        .member("HeaderHeight", &S::HeaderHeight, Vis::ReadOnly)
        .classVar("aBmp")
        .initClass([](const ClassInfo& k) {
            std::vector<Value> made;
            // The order must follow the Picture enum: 128 and 154 are the first picture idle and
            // focused, 129 and 155 the second. 128 and 129 are also what create gives the pictures
            // at the start.
            for (int resource : {128, 154, 129, 155}) {
                auto b = std::make_shared<XbpMenuSearchSection>();
                Args a{Value(resource)};
                b->init(a);
                made.emplace_back(b);
            }
            k.classVar("aBmp") = Value(makeArray(std::move(made)));
        })
        .method("init", &S::init)
        .method("create", [](S& s, Args& a) { return s.create(a); })
        .method("Keyboard", [](S& s, Args& a) { s.Keyboard(arg(a, 0)); })
        .method("setSize", [](S& s, Args& a) { return s.setSize(arg(a, 0), arg(a, 1)); })
        .method("setPos", [](S& s, Args& a) { return s.setPos(arg(a, 0), arg(a, 1)); })
        .method("Open", &S::Open)
        .method("OpenNext", &S::OpenNext)
        .method("OpenPrevious", &S::OpenPrevious)
        .method("MarkItem", &S::MarkItem)
        .method("Search", &S::Search)
        .method("SelectFirstItem", &S::SelectFirstItem)
        .method("Select", &S::Select)
        .method("close", &S::close);
}

}  // namespace kad
