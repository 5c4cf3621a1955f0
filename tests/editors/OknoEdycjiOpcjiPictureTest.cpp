// The options editor window as it paints before a page is chosen (the menu
// panel in the theme colour, the split bar, OK and Anuluj under the page area),
// and with the side menu read from "Opcje" on a page of every kind of row.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editors/OknoEdycjiOpcji.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/ScopedClass.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/LaterClasses.h"
#include "tests/support/MenuFiles.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/ScreenAtDpi.h"
#include "tests/support/Snapshots.h"
#include "tests/support/TestPictures.h"

namespace kad::test {
namespace {

// The side menu paints nothing of its own here: the panel shows through.
class PustyMenu : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<PustyMenu>("Menu", [](ClassBuilder<PustyMenu>& c) {
            c.member("ForceLeft", &PustyMenu::ForceLeft)
                .method("init", [](PustyMenu& m, Args&) { return Value(m.self()); })
                .method("setSize", [](PustyMenu&, Args&) { return Value(); })
                .method("reload", [](PustyMenu&, Args&) { return Value(); })
                .method("select", [](PustyMenu&, Args&) { return Value(true); });
        });
    }
    KAD_LATER_VIEW(PustyMenu)
    bool ForceLeft = false;
};

class OknoEdycjiOpcjiPictureTest : public GuiFixture {
protected:
    OknoEdycjiOpcjiPictureTest() {
        for (int step : kScaleSteps)
            std::filesystem::create_directories(program.root() / "Biblioteki" / "Grafika" /
                                                iconLibrary(step).substr(19, 10));
        addAllIconPictures();
    }
    ~OknoEdycjiOpcjiPictureTest() override {
        ResourceStore::clear();
        screenAt(96);
    }
    ProgramFolder program{std::initializer_list<const char*>{}};
    later::LaterClasses rights;
    ScopedClass menuClass{PustyMenu::later()};
};

TEST_F(OknoEdycjiOpcjiPictureTest, TheWindowWithoutAPagePaints) {
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        screenAt(dpi);
        const Value w = send(ClassObject("OknoEdycjiOpcji"), "Stworz");
        auto window = std::dynamic_pointer_cast<XbpWindow>(w.asObject());
        ASSERT_TRUE(window);
        pictures::expectPainted(window, "options-editor-empty-" + std::to_string(dpi));
        send(w, "destroy");
    }
}

// The real side menu over an options file whose page holds a row of every kind,
// a row nested under a check box, a custom panel and more rows than fit, so
// that the scroll bar shows.
class OknoEdycjiOpcjiStronaPictureTest : public GuiFixture {
protected:
    OknoEdycjiOpcjiStronaPictureTest() {
        for (int step : kScaleSteps)
            std::filesystem::create_directories(program.root() / "Biblioteki" / "Grafika" /
                                                iconLibrary(step).substr(19, 10));
        addAllIconPictures();
        for (const char* n : {"kadObraz", "kadObrazNazwa", "kadObrazOpis", "kadObrazKwota", "kadObrazLiczba",
                              "kadObrazSpin", "kadObrazLista"})
            Publics::set(n, Value());
        Publics::set("kadObraz", Value(true));
        Publics::set("kadObrazNazwa", Value("Kadmoria sp. z o.o."));
        Publics::set("kadObrazOpis", Value("Uwagi do faktury"));
        Publics::set("kadObrazKwota", Value(12.5));
        Publics::set("kadObrazLiczba", Value(3));
        Publics::set("kadObrazSpin", Value(7));
        Publics::set("kadObrazLista", Value("B"));
        std::string more;
        for (int i = 1; i <= 12; ++i) more += "<Option name=\"Dalsza opcja " + std::to_string(i) + "\" value=\"kadObraz\"/>";
        core.write("Opcje", R"x(<Item name="Ustawienia">
  <Item name="Wszystko">
    <Option name="Faktury" type="header"/>
    <Option name="Opcje wydruku faktur" type="static"/>
    <Option name="Drukuj kopie" value="kadObraz"><Option name="Liczba kopii" type="number" value="kadObrazLiczba" unit="szt."/></Option>
    <Option name="Nazwa" type="text" value="kadObrazNazwa"/>
    <Option name="Uwagi" type="memo" value="kadObrazOpis"/>
    <Option name="Kwota" type="currency" value="kadObrazKwota"/>
    <Option name="Odstep" type="number-select" value="kadObrazSpin" unit="mm"/>
    <Option name="Rodzaj" type="select" value="kadObrazLista"><Select name="Pierwszy" value="A"/><Select name="Drugi" value="B"/></Option>
    <Option name="Panel" type="custom" value="PanelOpcji()"/>
    <Option name="Ostatnia" value="kadObraz"/>)x" + more + R"x(
  </Item>
  <Item name="Inne"><Option name="Jedna" value="kadObraz"/></Item>
</Item>)x");
    }
    ~OknoEdycjiOpcjiStronaPictureTest() override {
        for (const char* n : {"kadObraz", "kadObrazNazwa", "kadObrazOpis", "kadObrazKwota", "kadObrazLiczba",
                              "kadObrazSpin", "kadObrazLista"})
            Publics::release(n);
        ResourceStore::clear();
        screenAt(96);
    }
    ProgramFolder program{std::initializer_list<const char*>{}};
    later::LaterClasses rights;
    MenuFolder core;
    OptionsInPlace options;
};

TEST_F(OknoEdycjiOpcjiStronaPictureTest, APageOfEveryKindPaints) {
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        screenAt(dpi);
        const Value w = send(ClassObject("OknoEdycjiOpcji"), "Stworz", Value("Wszystko"));
        auto window = std::dynamic_pointer_cast<XbpWindow>(w.asObject());
        ASSERT_TRUE(window);
        ASSERT_TRUE(get(w, "oStatic").isObject()) << "the page is built";
        EXPECT_TRUE(std::dynamic_pointer_cast<XbpWindow>(get(w, "oScroll").asObject())->isVisible());
        pictures::expectPainted(window, "options-editor-page-" + std::to_string(dpi));
        send(w, "destroy");
    }
}

}  // namespace
}  // namespace kad::test
