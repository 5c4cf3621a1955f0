// MenuSectionItems: an item's action is compiled each time it runs, so a
// change of what it reads shows at once; nothing guards the action itself,
// and an error it raises goes to the program's general error handling.
#include "menu/MenuSectionItems.h"

#include "menu/MenuItem.h"
#include "menu/MenuStructureItem.h"
#include "menu/MenuStructureOption.h"
#include "outside/sibling/Messages.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/Keys.h"
#include "platform/gui/XbpTreeViewItem.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Trace.h"
#include "platform/text/Literal.h"
#include "scaling/Czcionka.h"
#include "scaling/DpiScale.h"
#include "scaling/XbpTreeViewScalable.h"

namespace kad {

namespace {

constexpr int64_t kKeyEvent = 1048580;

std::vector<std::shared_ptr<XbpTreeViewItem>> childrenOf(const Value& item) {
    auto i = treeItemOf(item);
    return i ? i->children() : std::vector<std::shared_ptr<XbpTreeViewItem>>{};
}

}  // namespace

Value MenuSectionItems::Init(Args& a) {
    oMenu = arg(a, 0);
    Args base{oMenu.get(), Value(), Value(), Value(), Value(), Value(false)};
    XbpTreeViewScalable::init(base);
    alwaysShowSelection = true;
    hasLines = false;
    hasButtons = false;
    setFont(Czcionka::stworz(Value(), DpiScale::Scale(Value(16))));
    return Value(self());
}

// An item shows when it has an action, holds options (an options page, whose
// action becomes the page itself) or has a descendant that shows.
bool MenuSectionItems::AddItem(const Value& parent, const Value& item) {
    const Value under = parent.isEmpty() ? rootItem() : parent;
    auto* model = dynamic_cast<MenuStructureItem*>(item.asObject().get());
    if (!model) return false;
    bool runnable = !model->xBlock.isEmpty();
    const std::vector<Value> children = model->aChild.isArray() ? model->aChild.asArray()->items() : std::vector<Value>{};
    for (const Value& child : children)
        if (isDerivedFrom(child, Value("MenuStructureOption"))) {
            runnable = true;
            model->xBlock = item;
            break;
        }
    auto entry = std::make_shared<MenuItem>();
    Args made{model->cName, model->xBlock, model->nIcon};
    entry->Init(made);
    const Value added(entry);
    send(under, "addItem", added);
    for (const Value& child : children) {
        if (isDerivedFrom(child, Value("MenuStructureItem"))) runnable = AddItem(added, child) || runnable;
        else if (isDerivedFrom(child, Value("MenuStructureOption"))) runnable = true;
    }
    entry->expand(Value(true));
    if (!runnable) send(under, "delItem", added);
    return runnable;
}

Value MenuSectionItems::Create(const Value& item) {
    Args none;
    XbpTreeView::create(none);
    if (!item.isObject()) return {};
    auto* model = dynamic_cast<MenuStructureItem*>(item.asObject().get());
    if (!model) return {};
    lockUpdate(Value(true));
    if (model->aChild.isArray())
        for (const Value& child : model->aChild.asArray()->items())
            if (isDerivedFrom(child, Value("MenuStructureItem"))) AddItem(Value(), child);
    lockUpdate(Value(false));
    invalidateRect();
    const Value me(self());
    PostAppEvent(kKeyEvent, Value(key::Down), Value(), me);
    PostAppEvent(kKeyEvent, Value(key::Up), Value(), me);
    const auto first = childrenOf(rootItem());
    if (!first.empty()) setData(Value(first.front()));
    return {};
}

bool MenuSectionItems::IsAny() { return !childrenOf(rootItem()).empty(); }

void MenuSectionItems::keyboard(const Value& key, const Value& mp2) {
    const auto k = static_cast<int64_t>(key.toNumber(0));
    if (k == key::Enter) {
        ItemSelected(getData());
        return;
    }
    if (k == key::Tab || k == key::ShiftTab) {
        send(send(Value(self()), "setParent"), k == key::Tab ? "OpenNext" : "OpenPrevious");
        return;
    }
    XbpTreeViewScalable::keyboard(key, mp2);
}

// The flags are looked for up the chain of owners: the section, then the
// controller; a rebuild in progress runs nothing that is marked.
void MenuSectionItems::itemMarked(const Value& mp1, const Value& mp2) {
    XbpTreeViewScalable::itemMarked(mp1, mp2);
    bool marking = false;
    bool building = false;
    Value at = oMenu.get();
    for (int depth = 0; at.isObject() && depth < 16; ++depth) {
        if (IsMemberVar(at, "lMarkingSelects") && exactEquals(get(at, "lMarkingSelects"), Value(true))) marking = true;
        if (IsMemberVar(at, "lMenuBeingCreated") && exactEquals(get(at, "lMenuBeingCreated"), Value(true)))
            building = true;
        if (!IsMemberVar(at, "oMenu")) break;
        const Value next = get(at, "oMenu");
        if (next.isEmpty()) break;
        at = next;
    }
    if (marking && !building) ItemSelected(mp1);
}

void MenuSectionItems::ItemSelected(const Value& given) {
    Value item = given;
    if (item.isEmpty()) {
        const auto first = childrenOf(rootItem());
        if (!first.empty()) item = Value(first.front());
    }
    auto entry = treeItemOf(item);
    if (!entry) {
        diag::trace("Nie mogę uruchomić elementu menu"_cp);
        return;
    }
    const std::string right = "Otworzenie okna \"" + entry->caption.toText() + "\"";
    if (!send(ClassObject("KontrolaUzytkownikow"), "dostep", Value(right)).toLogical(false)) {
        Niepowodzenie("Nie posiadasz wystarczających uprawnień aby skorzystać z opcji:"_cp + std::string("\r") + right);
        return;
    }
    const Value action = entry->getData();
    if (action.isEmpty()) return;
    if (action.isText()) {
        (void)evaluate(action.asText());
    } else if (action.isBlock()) {
        Args none;
        action.asBlock()->call(none);
    } else if (isDerivedFrom(action, Value("MenuStructureItem"))) {
        send(ClassObject("OknoEdycjiOpcji"), "otworz", action);
    } else {
        diag::trace("Nie mogę uruchomić elementu menu - nieznany blok"_cp);
    }
}

Value MenuSectionItems::startOf(const Value& from) { return from.isEmpty() ? rootItem() : from; }

bool MenuSectionItems::SelectFirstItem(const Value& from) {
    const Value at = startOf(from);
    auto item = treeItemOf(at);
    if (!item) return false;
    if (!item->getData().isEmpty() && item != treeItemOf(rootItem())) {
        setData(at);
        ItemSelected(at);
        return true;
    }
    for (const auto& child : item->children())
        if (SelectFirstItem(Value(child))) return true;
    return false;
}

bool MenuSectionItems::Select(const Value& caption, const Value& from) {
    const Value at = startOf(from);
    auto item = treeItemOf(at);
    if (!item) return false;
    if (item != treeItemOf(rootItem()) && !item->getData().isEmpty() && caption.isText() &&
        item->caption.isText() && item->caption.asText() == caption.asText()) {
        setData(at);
        ItemSelected(at);
        return true;
    }
    for (const auto& child : item->children())
        if (Select(caption, Value(child))) return true;
    return false;
}

KAD_REGISTER(MenuSectionItems, "MenuSectionItems") {
    using M = MenuSectionItems;
    c.parents<XbpTreeViewScalable>()
        .member("oMenu", &M::oMenu)
        .method("AddItem", [](M& m, Args& a) { return a.size() < 2 ? m.AddItem(Value(), arg(a, 0)) : m.AddItem(arg(a, 0), arg(a, 1)); })
        .method("Init", &M::Init)
        .method("ItemMarked", [](M& m, Args& a) { m.itemMarked(arg(a, 0), arg(a, 1)); })
        .method("ItemSelected", [](M& m, Args& a) { m.ItemSelected(arg(a, 0)); })
        .method("Keyboard", [](M& m, Args& a) { m.keyboard(arg(a, 0), arg(a, 1)); })
        .method("Create", [](M& m, Args& a) { return m.Create(arg(a, 0)); })
        .method("IsAny", &M::IsAny)
        .method("SelectFirstItem", [](M& m, Args& a) { return m.SelectFirstItem(arg(a, 0)); })
        .method("Select", [](M& m, Args& a) { return m.Select(arg(a, 0), arg(a, 1)); });
}

}  // namespace kad
