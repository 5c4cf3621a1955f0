// What the menu tests start from: a GUI fixture with the rights, theme colour
// and record-list stand-ins, a core folder of the test's own for the menu
// files, and the notices shown as message boxes the script answers.
#pragma once

#include <string>
#include <vector>

#include "menu/MenuStructureItem.h"
#include "outside/sibling/Messages.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Dispatch.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/LaterClasses.h"
#include "tests/support/MenuFiles.h"

namespace kad::test {

class MenuFixture : public GuiFixture {
protected:
    MenuFixture() { setMessageHandler(dialogMessageHandler); }
    ~MenuFixture() override { setMessageHandler(nullptr); }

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

    later::LaterClasses later;
    MenuFolder core;
};

}  // namespace kad::test
