// A side menu of the real search section and company header on a panel of a
// dialog, with the company the header shows, a company window of the host's
// that counts the windows made, and the items' actions writing their names
// into the public `Uruchomione`. An options editor a test opened is closed at
// the end.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "menu/Menu.h"
#include "menu/MenuCompanySection.h"
#include "menu/MenuSearchSection.h"
#include "menu/MenuSectionItems.h"
#include "platform/gui/XbpTreeViewItem.h"
#include "tests/menu/MenuFixture.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/TestPictures.h"

namespace kad::test {

// oFirma: the open company with its tax number.
class TestowaFirma : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<TestowaFirma>("TestowaFirma",
                                            [](ClassBuilder<TestowaFirma>& c) { c.member("nip", &TestowaFirma::nip); });
    }
    KAD_LATER_VIEW(TestowaFirma)
    Value nip = Value("");
};

// EdycjaFirmy, the host's company window: counts the windows made.
class EdycjaFirmy : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<EdycjaFirmy>("EdycjaFirmy", [](ClassBuilder<EdycjaFirmy>& c) {
            c.method("init", [](EdycjaFirmy& e, Args& a) {
                ++made();
                EXPECT_EQ(a.size(), 0u);
                return Value(e.self());
            });
        });
    }
    KAD_LATER_VIEW(EdycjaFirmy)
    static int& made() {
        static int n = 0;
        return n;
    }
};

class SideMenuFixture : public MenuFixture {
protected:
    SideMenuFixture() {
        for (int step : kScaleSteps)
            std::filesystem::create_directories(program.root() / "Biblioteki" / "Grafika" /
                                                iconLibrary(step).substr(19, 10));
        addAllIconPictures();
        // The search section's pictures are made once for the program; here from this test's library.
        MenuSearchSection::staticClass().runInitClass();
        EdycjaFirmy::made() = 0;
        Publics::set("Uruchomione", Value(makeArray()));
        firm = std::make_shared<TestowaFirma>();
        firm->nip = Value("123-456-32-18");
        Publics::set("oFirma", Value(firm));
        Publics::set("FirmaPelna", Value("Firma"));
    }
    ~SideMenuFixture() override {
        OptionsEditor::close();
        for (const char* v : {"Uruchomione", "oFirma", "FirmaPelna"}) Publics::release(v);
        ResourceStore::clear();
    }

    // The dialog, its panel of the given size, and the menu with the company header when asked.
    Value makeMenu(Size panelSize = {200, 600}, bool company = true) {
        window = later::dialogOf<OknoZMenu>({panelSize.w + 216, panelSize.h + 39});
        panel = part<XbpStatic>(window, {0, 0}, panelSize);
        menuValue = send(ClassObject("Menu"), "new", Value(panel));
        if (company) set(menuValue, "ShowCompanySection", Value(true));
        return menuValue;
    }
    // Writes the menu file and reloads: the sections follow the switch.
    void load(const std::string& xml) {
        core.write("Menu", xml);
        send(menuValue, "reload");
    }
    Menu& menu() { return *std::dynamic_pointer_cast<Menu>(menuValue.asObject()); }
    std::vector<Value> sections() { return menu().aSection.asArray()->items(); }
    std::shared_ptr<MenuSearchSection> search() {
        return std::dynamic_pointer_cast<MenuSearchSection>(menu().oSearchSection.asObject());
    }
    std::shared_ptr<MenuCompanySection> company() {
        return std::dynamic_pointer_cast<MenuCompanySection>(menu().oCompanySection.asObject());
    }
    std::shared_ptr<MenuSectionItems> results() {
        return std::dynamic_pointer_cast<MenuSectionItems>(search()->oItems.asObject());
    }
    std::shared_ptr<XbpWindow> box() { return windowOf(search()->oSearch); }
    static std::vector<std::string> captions(const std::shared_ptr<MenuSectionItems>& t) {
        std::vector<std::string> out;
        for (const auto& c : treeItemOf(t->rootItem())->children()) out.push_back(c->caption.toText());
        return out;
    }
    static std::string marked(const std::shared_ptr<MenuSectionItems>& t) {
        auto item = t->marked();
        return item ? item->caption.toText() : std::string();
    }
    static std::vector<std::string> ran() {
        std::vector<std::string> out;
        const Value ran = Publics::get("Uruchomione");
        for (const Value& v : ran.asArray()->items()) out.push_back(v.toText());
        return out;
    }

    ProgramFolder program{std::initializer_list<const char*>{}};
    OptionsInPlace options;
    ScopedClass windowClass{OknoZMenu::later()};
    ScopedClass firmClass{TestowaFirma::later()};
    std::optional<ScopedClass> companyWindowClass{std::in_place, EdycjaFirmy::later()};
    std::shared_ptr<TestowaFirma> firm;
    std::shared_ptr<XbpDialog> window;
    std::shared_ptr<XbpStatic> panel;
    Value menuValue;
};

}  // namespace kad::test
