// Menu: the sections are reached by name through the section protocol, so the
// search section and the company header of their own classes answer as the
// item sections do. A rebuild happens only when the model's text form or the
// presentation changed.
#include "menu/Menu.h"

#include "menu/MenuSection.h"
#include "menu/MenuStructureItem.h"
#include "outside/sibling/ArrayFunctions.h"
#include "outside/sibling/EventLoop.h"
#include "outside/sibling/TextFunctions.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/XbpMenu.h"
#include "platform/gui/XbpWindow.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/StdText.h"
#include "platform/runtime/Trace.h"
#include "scaling/DpiScale.h"

namespace kad {

namespace {

double nth(const Value& pair, std::size_t i) { return pair.isArray() ? pair.asArray()->get(i).toNumber(0) : 0; }

// Returns a copy, so a loop over it stays valid when a called section or a rebuild replaces or
// changes the array meanwhile.
std::vector<Value> itemsOf(const Value& array) {
    return array.isArray() ? array.asArray()->items() : std::vector<Value>{};
}

// Identity of two objects; two Nil values are not the same.
bool same(const Value& a, const Value& b) { return a.isObject() && b.isObject() && a.asObject() == b.asObject(); }

}  // namespace

Menu::Menu() : aSection(makeArray()), aSize(pairOf(0, 0)), nType(Value(0)) {}

Menu::~Menu() { release(oStructure); }

// An options page's item holds itself as its action once a tree showed it;
// a model no longer in force lets go of itself, so that it is freed.
void Menu::release(const Value& model) {
    auto* item = model.isObject() ? dynamic_cast<MenuStructureItem*>(model.asObject().get()) : nullptr;
    if (!item) return;
    // Only a reference to the item itself is dropped; any other action stays. The caller still
    // holds the item, so clearing the block cannot free it in the middle of the walk.
    if (item->xBlock.isObject() && item->xBlock.asObject() == model.asObject()) item->xBlock = Value();
    for (const Value& child : itemsOf(item->aChild)) release(child);
}

Value Menu::init(Args& a) {
    Parent = arg(a, 0);
    aSize = pairOf(0, 0);
    aSection = Value(makeArray());
    nType = Value(0);
    // ShowCompanySection is off while init adds the default sections. Switching it on later shows
    // the company section only at the next rebuild by reload.
    AutoOpen = ForceLeft = ShowCompanySection = lMarkingSelects = lMenuBeingCreated = false;
    addDefaultSections();
    // Within this class only reload sets oFirstSection, so on a new menu this opens nothing.
    openFirst();
    setSize(send(Parent, "currentSize"));
    return Value(self());
}

// A section the controller shows now: one of aSection.
bool Menu::shown(const Value& section) const {
    // oSearchSection and oCompanySection keep their last object after unload has destroyed it, so
    // they have to be checked against the list before use.
    for (const Value& s : itemsOf(aSection))
        if (same(s, section)) return true;
    return false;
}

// Looked up at each call and possibly not an object; callers test it before sending anything.
Value Menu::dialog() const { return XbpClosest(Parent, Value("XbpDialog")); }

void Menu::focusTreeOf(const Value& section) {
    // A section without an item tree leaves the focus where it is.
    if (!IsMemberVar(section, "oItems")) return;
    const Value tree = get(section, "oItems");
    if (tree.isObject()) FocusManager::setFocus(windowOf(tree));
}

// A section of a class that is not in the program gives no section.
void Menu::addSection(const char* cls, Value& into) {
    const Value c = ClassInfo::find(cls) ? ClassObject(cls) : Value();
    if (!c.isObject()) return;
    const Value section = send(c, "new", Value(self()));
    send(section, "create");
    aSection.asArray()->add(section);
    // When the class is absent, the early return leaves this reference as it was.
    into = section;
}

void Menu::addCompanySection() { addSection("MenuCompanySection", oCompanySection); }

void Menu::addSearchSection() { addSection("MenuSearchSection", oSearchSection); }

void Menu::addDefaultSections() {
    if (!aSection.isArray()) aSection = Value(makeArray());
    // Fills only an empty list, so a repeated call adds no second search section. A rebuild must
    // empty aSection first.
    if (!aSection.asArray()->empty()) return;
    // The order of adding is the order on screen from the top: company, search, then the item
    // sections that reload appends.
    if (ShowCompanySection) addCompanySection();
    addSearchSection();
}

void Menu::openFirst() {
    if (oFirstSection.isObject()) open(oFirstSection);
}

void Menu::setSize(const Value& size) {
    // Without an array the last known size is used; open and select rely on this to lay out again
    // after changing Expanded.
    const Value given = size.isArray() ? size : aSize;
    const bool resized = !ACompare(given, aSize);
    // aSize keeps the size as given, before descaling, so that the next comparison is between like
    // values.
    if (resized) aSize = given;
    const Value logical = DpiScale::Descale(given);
    const double w = nth(logical, 1);
    const double h = nth(logical, 2);
    send(Parent, "lockUpdate", Value(true));
    const std::vector<Value> sections = itemsOf(aSection);
    double headers = 0;
    for (const Value& s : sections) headers += get(s, "HeaderHeight").toNumber(0);
    double y = 0;
    std::vector<Value> repaint;
    for (const Value& s : sections) {
        const double own = get(s, "HeaderHeight").toNumber(0);
        // An expanded section gets the height the other headers leave. With height 600 and three
        // headers of 30, it gets 600 - (90 - 30) = 540 and the others 30 each. This fills the area
        // only while exactly one section is expanded.
        const double share = get(s, "Expanded").toLogical(false) ? h - (headers - own) : own;
        y += share;
        const bool sized = send(s, "setSize", pairOf(w, share + 2)).toLogical(false);
        // y counts down from the top while positions count from the bottom. With the middle one of
        // those three expanded, y runs 30, 570, 600 and the positions are 570, 30, 0. The extra 2
        // in the size lets each section reach slightly under the one above.
        const bool moved = send(s, "setPos", pairOf(0, h - y)).toLogical(false);
        // Only sections that changed are redrawn, or all of them after a new size. The redraw
        // waits until the parent's update lock is off.
        if (sized || moved || resized) repaint.push_back(s);
    }
    send(Parent, "lockUpdate", Value(false));
    for (const Value& s : repaint) send(s, "invalidateRect");
}

void Menu::open(const Value& section) {
    for (const Value& s : itemsOf(aSection)) {
        // Every other section is collapsed in the same pass, which keeps the single expanded
        // section that setSize counts on. A section that is not in the list collapses them all.
        const bool it = same(s, section);
        set(s, "Expanded", Value(it));
        if (!it) continue;
        focusTreeOf(s);
        if (AutoOpen) send(s, "SelectFirstItem");
    }
    setSize();
}

void Menu::openNext(const Value& section) {
    const std::vector<Value> sections = itemsOf(aSection);
    // Stops one short of the end: the last section has no next one, and the call then does nothing
    // rather than wrap round.
    for (std::size_t i = 0; i + 1 < sections.size(); ++i)
        if (same(sections[i], section)) {
            const Value next = sections[i + 1];
            open(next);
            focusTreeOf(next);
            send(next, "MarkItem");
            return;
        }
}

void Menu::openPrevious(const Value& section) {
    const std::vector<Value> sections = itemsOf(aSection);
    // i is one past the index compared and stops at 2, so i - 2 never goes below zero in the
    // unsigned type. For the first section, or fewer than two, nothing happens.
    for (std::size_t i = sections.size(); i >= 2; --i)
        if (same(sections[i - 1], section)) {
            const Value previous = sections[i - 2];
            open(previous);
            focusTreeOf(previous);
            send(previous, "MarkItem");
            return;
        }
}

void Menu::reload(const Value& name) {
    if (oCompanySection.isObject() && shown(oCompanySection)) send(oCompanySection, "update");
    // Type 1 shows sections in the parent, type 2 pull-downs in the window's menu bar. ForceLeft,
    // or an option that cannot be read, leaves 1.
    Value type(1);
    if (!ForceLeft) {
        Value option;
        if (!guarded([&] { option = get(Publics::get("Opcje"), "trybMenu"); })) type = option;
    }
    Args reading{Value(), Value(), Value(), name, Value(lMarkingSelects)};
    const Value root = MenuStructureItem::Structure(reading);
    // The fifth argument goes both ways: Structure gets the current flag and may change it, so it
    // is read back from the array. This happens before the comparison below, so the flag and
    // AutoOpen are updated even when nothing is rebuilt.
    lMarkingSelects = reading[4].toLogical(false);
    if (lMarkingSelects) AutoOpen = true;
    auto* fresh = dynamic_cast<MenuStructureItem*>(root.asObject().get());
    auto* current = oStructure.isObject() ? dynamic_cast<MenuStructureItem*>(oStructure.asObject().get()) : nullptr;
    if (current && fresh && exactEquals(type, nType) && current->ToString() == fresh->ToString()) return;

    lMenuBeingCreated = true;
    // Has to come before oStructure is replaced, while the old items can still be reached from it.
    release(oStructure);
    oStructure = root;
    nType = type;
    // Clears sections and pull-downs alike, so a change from type 1 to type 2 leaves nothing of
    // the former presentation behind.
    unload();
    const Value window = dialog();
    const std::vector<Value> top = fresh ? itemsOf(fresh->aChild) : std::vector<Value>{};
    if (exactEquals(type, Value(1))) {
        aSection = Value(makeArray());
        // The old first section has just been destroyed; left in place, it would be opened again
        // by openFirst if no new section had items.
        oFirstSection = Value();
        send(Parent, "lockUpdate", Value(true));
        addDefaultSections();
        for (const Value& item : top) {
            if (!isDerivedFrom(item, Value("MenuStructureItem"))) continue;
            const Value section = send(ClassObject("MenuSection"), "new", Value(self()));
            send(section, "create", item);
            // Whether a section has anything to show is known only after its tree is built, so it
            // is created first and destroyed again when empty. The first one kept is the one
            // openFirst opens.
            if (send(get(section, "oItems"), "IsAny").toLogical(false)) {
                aSection.asArray()->add(section);
                if (!oFirstSection.isObject()) oFirstSection = section;
            } else {
                send(section, "destroy");
            }
        }
        openFirst();
        // openFirst has laid the sections out in the remembered size; this brings them to the
        // parent's present one.
        setSize(send(Parent, "currentSize"));
        send(Parent, "lockUpdate", Value(false));
        send(Parent, "invalidateRect");
        // A failure in the window is caught, so the rebuild still reaches its end and
        // lMenuBeingCreated is cleared.
        if (window.isObject()) (void)guarded([&] { send(window, "showMenu"); });
        if (AutoOpen && aSection.asArray()->size() >= 2) send(aSection.asArray()->get(2), "SelectFirstItem");
    } else if (exactEquals(type, Value(2))) {
        aMenu = Value(makeArrayOfSize(top.size()));
        // Pull-downs go in from place 2 of the bar, behind its first entry. If the second of three
        // top items is empty, the others land at 2 and 3 and aMenu holds 2, an unfilled slot, 3. A
        // refused insertion leaves position unchanged for the next item.
        int position = 1;
        const Value bar = window.isObject() ? send(window, "MenuBar") : Value();
        for (std::size_t i = 0; bar.isObject() && i < top.size(); ++i) {
            const Value& item = top[i];
            if (!isDerivedFrom(item, Value("MenuStructureItem")) || itemsOf(get(item, "aChild")).empty()) continue;
            auto pulldown = std::make_shared<XbpMenu>();
            Args parent{bar};
            pulldown->init(parent);
            pulldown->title = Value("~" + get(item, "cName").toText());
            Args none;
            pulldown->create(none);
            for (const Value& child : itemsOf(get(item, "aChild"))) addSectionItem(Value(pulldown), child);
            // addSectionItem adds nothing for an item with neither action nor children, so a
            // pull-down can end up empty; it is then never put on the bar.
            if (pulldown->numItems() <= 0) continue;
            // A position is kept only where the bar took the pull-down, so that
            // unload deletes nothing else.
            if (send(bar, "insItem", Value(position + 1), Value(pulldown)).toLogical(false)) {
                ++position;
                aMenu.asArray()->at(i + 1) = Value(position);
            }
        }
        if (window.isObject()) (void)guarded([&] { send(window, "hideMenu"); });
    }
    StableEvents();
    // Cleared only after StableEvents, so code run from there still finds the menu marked as being
    // built.
    lMenuBeingCreated = false;
}

// A menu-bar entry whose action text does not compile gets no block: one bad
// line leaves the rest of the menu bar working, and the error goes to the trace.
void Menu::addSectionItem(const Value& target, const Value& item) {
    if (!isDerivedFrom(item, Value("MenuStructureItem"))) return;
    const Value action = get(item, "xBlock");
    const std::string name = get(item, "cName").toText();
    // An action wins over children: such an item becomes a plain entry and its subtree is not
    // shown in the bar.
    if (!action.isEmpty()) {
        Value block;
        // Text such as Foo() is compiled as {||Foo()}, and a ready block is taken as it is. With
        // any other kind of action the entry still appears, but without a block.
        if (action.isText()) {
            if (auto e = guarded([&] { block = Value(compileBlock("{||" + action.asText() + "}")); }))
                diag::trace(e->description);
        } else if (action.isBlock()) {
            block = action;
        }
        send(target, "addItem", Value(makeArray({Value("~" + name), block})));
        return;
    }
    const std::vector<Value> children = itemsOf(get(item, "aChild"));
    if (children.empty()) return;
    // A nested menu is attached to its parent first and filled afterwards by recursion, to
    // whatever depth the model has.
    auto nested = std::make_shared<XbpMenu>();
    Args parent{target};
    nested->init(parent);
    nested->title = Value(name);
    Args none;
    nested->create(none);
    send(target, "addItem", Value(nested));
    for (const Value& child : children) addSectionItem(Value(nested), child);
}

void Menu::unload() {
    for (const Value& s : itemsOf(aSection)) send(s, "destroy");
    aSection = Value(makeArray());
    const Value window = dialog();
    if (aMenu.isArray() && window.isObject()) {
        const Value bar = send(window, "MenuBar");
        const std::vector<Value> slots = itemsOf(aMenu);
        // Backwards, because a deletion moves the later entries up: with places 2 and 3, deleting
        // 2 first would turn 3 into 2, and the second deletion would hit a foreign entry.
        for (auto it = slots.rbegin(); it != slots.rend(); ++it)
            if (it->isNumber()) send(bar, "delItem", *it);
    }
    aMenu = Value(makeArray());
}

Value Menu::search(const Value& text) {
    // Before the first reload there is no model; an empty array lets the caller treat this as no
    // hits.
    if (!oStructure.isObject()) return Value(makeArray());
    return send(oStructure, "Search", text);
}

bool Menu::select(const Value& caption) {
    const std::vector<Value> sections = itemsOf(aSection);
    for (const Value& s : sections) {
        // Sections without a Select method are passed over, and only a logical true counts as
        // found. The first section that finds the caption ends the search.
        if (!IsMethod(s, "Select") || !exactEquals(send(s, "Select", caption), Value(true))) continue;
        // Expanded is set here rather than through open, which under AutoOpen would select the
        // first item and so replace the one just found.
        for (const Value& other : sections) set(other, "Expanded", Value(same(other, s)));
        focusTreeOf(s);
        setSize();
        return true;
    }
    return false;
}

bool Menu::goToSearch() {
    // The search section may have been destroyed by unload or may lack its field; the answer is
    // then false and the focus does not move.
    if (!oSearchSection.isObject() || !shown(oSearchSection) || !IsMemberVar(oSearchSection, "oSearch")) return false;
    const Value field = get(oSearchSection, "oSearch");
    if (!field.isObject()) return false;
    FocusManager::setFocus(windowOf(field));
    return true;
}

bool Menu::HasPermission(const Value& roles) {
    const std::string list = roles.toText();
    if (AllTrim(list).empty()) return true;
    std::string role;
    const Value user = Publics::get("oUzytkownik");
    if (!user.isEmpty() && user.isObject() && IsMemberVar(user, "Rola")) role = get(user, "Rola").toText();
    role = AllTrim(role);
    if (role.empty()) return true;
    // Whole names are compared without outer spaces and with case: the list "Biuro, Kasa" admits
    // "Kasa", but neither "kasa" nor "Kas".
    for (const std::string& one : ASplit(list, ","))
        if (AllTrim(one) == role) return true;
    return false;
}

bool Menu::TryOpenSearch(const Value& window) {
    // With no window given, the one in the public GOkno is used.
    const Value w = window.isEmpty() ? Publics::get("GOkno") : window;
    if (!w.isObject() || !IsMemberVar(w, "oMenu")) return false;
    const Value menu = get(w, "oMenu");
    if (!menu.isObject() || !IsMethod(menu, "goToSearch")) return false;
    send(menu, "goToSearch");
    // True says that the window has a menu which was asked, not that the focus reached the search
    // field.
    return true;
}

KAD_REGISTER(Menu, "Menu") {
    // setSize and reload are registered through small wrappers that fetch their one argument with
    // arg; the rest bind directly to the member function, apart from the two class methods.
    c.member("aMenu", &Menu::aMenu, Vis::Hidden)
        .member("aSection", &Menu::aSection, Vis::Hidden)
        .member("aSize", &Menu::aSize, Vis::Hidden)
        .member("nType", &Menu::nType, Vis::Hidden)
        .member("oStructure", &Menu::oStructure, Vis::Hidden)
        .member("oSearchSection", &Menu::oSearchSection, Vis::Hidden)
        .member("oCompanySection", &Menu::oCompanySection, Vis::Hidden)
        .member("oFirstSection", &Menu::oFirstSection, Vis::Hidden)
        .member("lMarkingSelects", &Menu::lMarkingSelects)
        .member("lMenuBeingCreated", &Menu::lMenuBeingCreated)
        .member("Parent", &Menu::Parent, Vis::ReadOnly)
        .member("AutoOpen", &Menu::AutoOpen)
        .member("ForceLeft", &Menu::ForceLeft)
        .member("ShowCompanySection", &Menu::ShowCompanySection)
        .method("addSectionItem", &Menu::addSectionItem, Vis::Hidden)
        .method("addDefaultSections", &Menu::addDefaultSections, Vis::Hidden)
        .method("addCompanySection", &Menu::addCompanySection, Vis::Hidden)
        .method("addSearchSection", &Menu::addSearchSection, Vis::Hidden)
        .method("openFirst", &Menu::openFirst, Vis::Hidden)
        .method("init", &Menu::init)
        .method("setSize", [](Menu& m, Args& a) { m.setSize(arg(a, 0)); })
        .method("open", &Menu::open)
        .method("openNext", &Menu::openNext)
        .method("openPrevious", &Menu::openPrevious)
        .method("reload", [](Menu& m, Args& a) { m.reload(arg(a, 0)); })
        .method("unload", &Menu::unload)
        .method("search", &Menu::search)
        .method("select", &Menu::select)
        .method("goToSearch", &Menu::goToSearch)
        .classMethod("HasPermission", [](const ClassInfo&, Args& a) { return Menu::HasPermission(arg(a, 0)); })
        .classMethod("TryOpenSearch", [](const ClassInfo&, Args& a) { return Menu::TryOpenSearch(arg(a, 0)); });
}

}  // namespace kad
