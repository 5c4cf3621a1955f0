// What the menu tests start from: a GUI fixture with a core folder of the
// test's own for the menu files, a screen of 96 dpi whatever an earlier test
// left, and the notices shown as message boxes the script answers.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "menu/Menu.h"
#include "menu/MenuSection.h"
#include "menu/MenuSectionItems.h"
#include "menu/MenuStructureItem.h"
#include "platform/gui/DisplayObserver.h"
#include "platform/gui/XbpIWindow.h"
#include "platform/gui/XbpStatic.h"
#include "platform/gui/XbpTreeViewItem.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/runtime/ScopedFunction.h"
#include "outside/sibling/Messages.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Dispatch.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/LaterClasses.h"
#include "tests/menu/OptionsEditor.h"
#include "tests/menu/TraceLog.h"
#include "tests/menu/UserRights.h"
#include "tests/support/MenuFiles.h"
#include "tests/support/ScreenAtDpi.h"

namespace kad::test {

// A dialog of the host's main-window kind: it records showMenu and hideMenu.
class OknoZMenu : public XbpDialog {
public:
    static const ClassInfo& later() {
        return later::standIn<OknoZMenu, XbpDialog>("TestoweOknoZMenu", [](ClassBuilder<OknoZMenu>& c) {
            c.method("showMenu", [](OknoZMenu& w, Args&) { w.calls.push_back("showMenu"); })
                .method("hideMenu", [](OknoZMenu& w, Args&) { w.calls.push_back("hideMenu"); });
        });
    }
    KAD_LATER_VIEW(OknoZMenu)
    std::vector<std::string> calls;
};

// Counts the parts asked to repaint or painted, those ignored excepted.
struct Repaints : DisplayObserver {
    std::set<const XbpWindow*> ignored;
    std::map<const XbpWindow*, int> asked;
    int n = 0;
    void partChanged(XbpWindow& w, Change what) override {
        if (what != Painted && what != Invalidated) return;
        ++asked[&w];
        if (!ignored.count(&w)) ++n;
    }
    int of(const Value& part) const {
        const auto it = asked.find(windowOf(part).get());
        return it == asked.end() ? 0 : it->second;
    }
    // Installed from now until the fixture ends, counting from zero.
    static Repaints& watch(std::set<const XbpWindow*> ignored = {}) {
        static Repaints r;
        r.ignored = std::move(ignored);
        r.asked.clear();
        r.n = 0;
        DisplayObserver::install(&r);
        return r;
    }
};

class MenuFixture : public GuiFixture {
protected:
    MenuFixture() {
        screenAt(96);
        setMessageHandler(dialogMessageHandler);
    }
    ~MenuFixture() override {
        DisplayObserver::install(nullptr);
        setMessageHandler(nullptr);
    }

public:
    // Structure(source, folder, all, name) by name, as the system calls it.
    static Value structure(const Value& source, const Value& folder = {}, bool all = false, const Value& name = {},
                           Value* marking = nullptr) {
        Args a{source, folder, Value(all), name, Value()};
        const Value result = send(ClassObject("MenuStructureItem"), "Structure", a);
        if (marking) *marking = a[4];
        return result;
    }
    static Value read(const std::string& name = "Menu", bool all = false) {
        return structure(Value(), Value(), all, Value(name));
    }
    static std::vector<Value> children(const Value& node) { return get(node, "aChild").asArray()->items(); }
    static std::vector<std::string> names(const Value& node) {
        std::vector<std::string> out;
        for (const Value& c : children(node)) out.push_back(get(c, "cName").toText());
        return out;
    }
    static bool same(const Value& a, const Value& b) {
        return a.isObject() && b.isObject() && a.asObject() == b.asObject();
    }
    static Value child(const Value& node, std::size_t i) { return children(node).at(i); }
protected:
    std::vector<std::string> notices() const {
        std::vector<std::string> out;
        for (const auto& box : const_cast<MenuFixture*>(this)->gui.script().messageBoxes()) out.push_back(box.text);
        return out;
    }

    MenuFolder core;
};

// A menu on a panel of a dialog; the items' actions write their names into the
// public `Uruchomione`. An options editor a test opened is closed at the end.
class MenuWindowFixture : public MenuFixture {
protected:
    MenuWindowFixture() {
        Publics::set("Uruchomione", Value(makeArray()));
    }
    ~MenuWindowFixture() override {
        OptionsEditor::close();
        Publics::release("Uruchomione");
    }

    // The dialog (one that answers showMenu and hideMenu unless told otherwise), its panel, the menu.
    Value makeMenu(Size panelSize = {200, 600}, bool company = false, bool withShowMenu = true) {
        if (withShowMenu) {
            window = later::dialogOf<OknoZMenu>({panelSize.w + 216, panelSize.h + 39});
        } else {
            window = dialog({panelSize.w + 200, panelSize.h});
        }
        panel = part<XbpStatic>(window, {0, 0}, panelSize);
        menuValue = send(ClassObject("Menu"), "new", Value(panel));
        if (company) set(menuValue, "ShowCompanySection", Value(true));
        return menuValue;
    }
    Menu& menu() { return *std::dynamic_pointer_cast<Menu>(menuValue.asObject()); }
    std::vector<Value> sections() { return menu().aSection.asArray()->items(); }
    std::vector<std::string> titles() {
        std::vector<std::string> out;
        for (const Value& s : sections()) out.push_back(get(s, "Title").toText());
        return out;
    }
    std::shared_ptr<MenuSection> section(std::size_t i) {
        return std::dynamic_pointer_cast<MenuSection>(sections().at(i).asObject());
    }
    std::shared_ptr<MenuSectionItems> tree(std::size_t i) {
        return std::dynamic_pointer_cast<MenuSectionItems>(section(i)->oItems.asObject());
    }
    static std::string markedCaption(const std::shared_ptr<MenuSectionItems>& t) {
        auto item = t->marked();
        return item ? item->caption.toText() : std::string();
    }
    static std::vector<std::string> ran() {
        std::vector<std::string> out;
        const Value ran = Publics::get("Uruchomione");
        for (const Value& v : ran.asArray()->items()) out.push_back(v.toText());
        return out;
    }
    // An action that writes its name.
    static std::string runs(const std::string& name) { return "AAdd(Uruchomione, '" + name + "')"; }

    ScopedClass windowClass{OknoZMenu::later()};
    std::shared_ptr<XbpDialog> window;
    std::shared_ptr<XbpStatic> panel;
    Value menuValue;
};

}  // namespace kad::test
