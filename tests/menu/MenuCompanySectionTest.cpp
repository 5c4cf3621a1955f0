// The company header of the side menu: what its two lines show, where its
// parts lie, and what a click on each opens.
#include <gtest/gtest.h>

#include "outside/sibling/ArrayFunctions.h"
#include "platform/gui/XbpStatic.h"
#include "platform/text/Literal.h"
#include "tests/menu/SideMenuFixture.h"

namespace kad::test {
namespace {

using MenuCompanySectionTest = SideMenuFixture;

// One section with one item, whose action appends "F" to the public array that ran() reads back.
const char* const kMenu = R"x(<Item name="Sprzedaz"><Item name="Faktury" function="AAdd(Uruchomione, 'F')"/></Item>)x";

Value pair(double a, double b) { return Value(makeArray({Value(a), Value(b)})); }
std::string captionOf(const Value& line) { return get(line, "caption").toText(); }

TEST_F(MenuCompanySectionTest, TheLinesShowTheTrimmedNameAndTheNumberOrItsAbsence) {
    makeMenu();
    load(kMenu);
    ASSERT_TRUE(company());
    // The header comes before the other sections, so the sections of the menu file don't start at
    // index 0.
    EXPECT_TRUE(same(sections()[0], menu().oCompanySection));
    EXPECT_EQ(company()->Title.toText(), "Company");
    // A number of blanks only counts as missing, just like an empty one, and surrounding blanks
    // are cut from both texts.
    struct Case {
        Value name;
        Value nip;
        bool firm;
        std::string shownName, shownNip;
    } cases[] = {
        {Value("  Firma X  "), Value(" 123-456-32-18 "), true, "Firma X", "123-456-32-18"},
        {Value("Firma"), Value(""), true, "Firma", "<Brak NIP>"},
        {Value("Firma"), Value("     "), true, "Firma", "<Brak NIP>"},
        // No company chosen yet: an empty name line and the missing number.
        {Value(), Value(), false, "", "<Brak NIP>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shownName + "/" + c.shownNip);
        // A Nil name removes the public altogether, which is a different state from a public that
        // holds Nil.
        if (c.name.isNil()) Publics::release("FirmaPelna");
        else Publics::set("FirmaPelna", c.name);
        // The same company object is changed in place, so the header has to read the number again
        // on each reload to pass. In the last row the object is not published at all.
        firm->nip = c.nip;
        if (c.firm) Publics::set("oFirma", Value(firm));
        else Publics::release("oFirma");
        // An unchanged menu is not rebuilt, and the header still follows.
        const std::vector<Value> before = sections();
        send(menuValue, "reload");
        EXPECT_EQ(sections(), before);
        EXPECT_EQ(captionOf(company()->oCompany), c.shownName);
        EXPECT_EQ(captionOf(company()->oNip), c.shownNip);
    }
}

TEST_F(MenuCompanySectionTest, TheLayoutAtAWidthOf200) {
    makeMenu({200, 600});
    load(kMenu);
    auto header = company();
    EXPECT_TRUE(ACompare(header->currentSize(), pair(200, 56)));
    for (const Value& line : {header->oCompany, header->oNip}) {
        EXPECT_TRUE(ACompare(send(line, "currentSize"), pair(146, 18)));
        EXPECT_EQ(send(line, "currentPos").asArray()->get(1).asNumber(), 0);
        EXPECT_EQ(get(line, "options").asNumber(), 5);
    }
    // Positions count from the bottom edge: the name at 28 stands above the number at 4, and ends
    // at 28 + 18 = 46 of the 56 available.
    EXPECT_EQ(send(header->oCompany, "currentPos").asArray()->get(2).asNumber(), 28);
    EXPECT_EQ(send(header->oNip, "currentPos").asArray()->get(2).asNumber(), 4);
    // The settings button ends at 157 + 32 = 189, which leaves 11 at the right edge, the same gap
    // as between the lines (146) and the button (157).
    EXPECT_TRUE(ACompare(send(header->oSettings, "currentPos"), pair(157, 11)));
    EXPECT_TRUE(ACompare(send(header->oSettings, "currentSize"), pair(32, 32)));
    EXPECT_TRUE(ACompare(send(header->oTitle, "currentSize"), pair(200, 56)));
    // The same size again moves nothing; a new width carries the lines with it.
    EXPECT_FALSE(send(Value(header), "setSize", pair(200, 56)).toLogical(true));
    // setPos answers false when the position is the current one, as setSize does for the size.
    EXPECT_FALSE(send(Value(header), "setPos", send(Value(header), "currentPos")).toLogical(true));
    EXPECT_TRUE(send(Value(header), "setSize", pair(300, 56)).toLogical(false));
    // The lines stay 54 narrower than the header (300 - 54 = 246) and the button starts 43 before
    // its right edge (300 - 43 = 257). The heights don't change.
    EXPECT_TRUE(ACompare(send(header->oNip, "currentSize"), pair(246, 18)));
    EXPECT_TRUE(ACompare(send(header->oSettings, "currentPos"), pair(257, 11)));
}

TEST_F(MenuCompanySectionTest, ClicksOpenTheCompanyWindowOrTheOptionsEditor) {
    // Gives the options editor a page it could show, so the check below that it shows none means
    // something.
    core.write("Opcje", R"x(<Item name="Ustawienia"><Item name="Ogolne"><Option name="a"/></Item></Item>)x");
    makeMenu();
    load(kMenu);
    auto header = company();
    gui.click(windowOf(header->oCompany));
    gui.click(windowOf(header->oNip));
    // Either line opens the company window, one for each click, and neither touches the options
    // editor.
    EXPECT_EQ(EdycjaFirmy::made(), 2);
    EXPECT_FALSE(OptionsEditor::open());
    gui.click(windowOf(header->oSettings));
    ASSERT_TRUE(OptionsEditor::open());
    EXPECT_FALSE(OptionsEditor::open()->oStatic.isObject()) << "no page asked";
    // Still two: the settings button opens the editor alone.
    EXPECT_EQ(EdycjaFirmy::made(), 2);
    // The header never matches a caption: the menu goes on to the sections below.
    EXPECT_TRUE(send(Value(header), "Select", Value("Faktury")).isNil());
    EXPECT_TRUE(send(menuValue, "select", Value("Faktury")).toLogical(false));
    EXPECT_FALSE(header->Expanded);
    // The item ran once, from the select sent to the menu; the one sent to the header itself ran
    // nothing.
    EXPECT_EQ(ran(), std::vector<std::string>{"F"});
}

TEST_F(MenuCompanySectionTest, WithoutACompanyWindowClassAClickDoesNothing) {
    makeMenu();
    load(kMenu);
    auto header = company();
    // Dropping the registration makes the lookup by name fail, which the next line confirms before
    // the click relies on it.
    companyWindowClass.reset();
    ASSERT_FALSE(ClassInfo::find("EdycjaFirmy")) << "no test of this program boots the default host";
    gui.click(windowOf(header->oCompany));
    // The counter belongs to the C++ class, so it can be read although the class is no longer
    // registered.
    EXPECT_EQ(EdycjaFirmy::made(), 0);
}

}  // namespace
}  // namespace kad::test
