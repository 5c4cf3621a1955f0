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
#include "tests/support/PictureChecks.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/ScreenAtDpi.h"
#include "tests/support/Snapshots.h"
#include "tests/support/TestPictures.h"

namespace kad::test {
namespace {

using namespace pictures;

constexpr uint32_t kThemeColour = 0x909EC2;  // RGB 144, 158, 194

// OK with picture 9 at x = (width - 210) / 2 and "Anuluj" with picture 24 110
// units right of it, both 10 units above the bottom edge of the drawing area.
void expectOkAndCancel(const Pixels& pic, const XbpDialog& w, int dpi) {
    const Box area = boxOf(w, *w.area());
    const int width = (area.w * 96 + dpi / 2) / dpi, x = (width - 210) / 2;
    const Box ok = unitsBoxOf(w, *w.area(), x, 10, 100, 25, dpi), cancel = unitsBoxOf(w, *w.area(), x + 110, 10, 100, 25, dpi);
    EXPECT_TRUE(hasColour(pic, ok, testPictureColour(picture::kOk), 100)) << ok;
    EXPECT_TRUE(hasInk(pic, {ok.x + ok.w / 3, ok.y + 3, ok.w / 3, ok.h - 6}, 10)) << "the caption OK";
    EXPECT_TRUE(hasColour(pic, cancel, testPictureColour(picture::kCancel), 100)) << cancel;
    EXPECT_FALSE(hasColour(pic, ok, testPictureColour(picture::kCancel)));
}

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
        auto dialog = std::dynamic_pointer_cast<XbpDialog>(window);
        ASSERT_TRUE(dialog);
        const Pixels pic = expectPainted(window, "options-editor-empty-" + std::to_string(dpi));
        // The menu panel fills 200 units at the left in the theme colour; the split bar's 8 pixels
        // stand between it and the drawing area, which shows none of it.
        const Box area = boxOf(*dialog, *dialog->area());
        const int panelWidth = 200 * dpi / 96;
        const Box panel{area.x - 8 - panelWidth, area.y, panelWidth, area.h};
        EXPECT_GE(colourCount(pic, panel, kThemeColour), panel.w * panel.h * 95 / 100) << panel;
        EXPECT_FALSE(hasColour(pic, {area.x - 8, area.y, 8, area.h}, kThemeColour)) << "the split bar";
        EXPECT_FALSE(hasColour(pic, area, kThemeColour));
        expectOkAndCancel(pic, *dialog, dpi);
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
        auto scroll = std::dynamic_pointer_cast<XbpWindow>(get(w, "oScroll").asObject());
        EXPECT_TRUE(scroll->isVisible());
        auto dialog = std::dynamic_pointer_cast<XbpDialog>(window);
        ASSERT_TRUE(dialog);
        const Pixels pic = expectPainted(window, "options-editor-page-" + std::to_string(dpi));
        expectOkAndCancel(pic, *dialog, dpi);
        // The page area stands 45 units above the bottom edge; the rows that do not fit are cut
        // at its edge: the strip that keeps the buttons shows nothing of the page left of OK.
        const Box area = boxOf(*dialog, *dialog->area());
        const int strip = 45 * dpi / 96;
        const Box page{area.x, area.y, area.w, area.h - strip};
        const Box ok = colourBounds(pic, area, testPictureColour(picture::kOk));
        EXPECT_TRUE(isBlank(pic, {area.x, page.bottom() + 1, ok.x - area.x - 8 * dpi / 96, strip - 2}))
            << "nothing of the page past its bottom edge";
        // The scroll bar 16 units wide at the page area's right edge, from its top to its bottom.
        const Box bar = boxOf(*dialog, *scroll);
        EXPECT_NEAR(bar.right(), page.right(), 1) << bar;
        EXPECT_NEAR(bar.w, 16 * dpi / 96, 1);
        EXPECT_NEAR(bar.y, page.y, 1);
        EXPECT_NEAR(bar.bottom(), page.bottom(), 1);
        EXPECT_TRUE(hasInk(pic, {bar.x, bar.y, bar.w, bar.w}, 10)) << "the arrow at the top";
        EXPECT_TRUE(hasInk(pic, {bar.x, bar.bottom() - bar.w, bar.w, bar.w}, 10)) << "the arrow at the bottom";
        EXPECT_NE(pic.background(bar), pic.background(page)) << "the bar is drawn over the page";
        // The first row, the header "Faktury", at the top left of the page, clear of the bar.
        const Box header{page.x, page.y, page.w / 2, 50 * dpi / 96};
        EXPECT_TRUE(hasInk(pic, header, 50));
        EXPECT_TRUE(inkStartsNearLeft(pic, header, 24 * dpi / 96));
        send(w, "destroy");
    }
}

}  // namespace
}  // namespace kad::test
