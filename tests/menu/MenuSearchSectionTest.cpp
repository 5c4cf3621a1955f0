// The search section of the side menu: what a search lists and where it
// leaves the focus, the keys and clicks that search, its pictures and layout,
// and the marking that gives up.
#include <gtest/gtest.h>

#include "outside/sibling/ArrayFunctions.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Keys.h"
#include "platform/gui/XbpBitmap.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/StdText.h"
#include "platform/text/Literal.h"
#include "tests/menu/SideMenuFixture.h"

namespace kad::test {
namespace {

using MenuSearchSectionTest = SideMenuFixture;

// The controls report a position or size as an array of two numbers, x or width first; expected
// values take the same form for ACompare.
Value pair(double a, double b) { return Value(makeArray({Value(a), Value(b)})); }

// Items with "fak" in two sections, one name twice, and Polish letters that
// byte order would put after Z.
const char* const kMenu = R"x(
<Item name="Sprzedaz">
  <Item name="Zestaw faktur" function="AAdd(Uruchomione, 'Zestaw')"/>
  <Item name="Faktury" function="AAdd(Uruchomione, 'Faktury sprzedaży')"/>
  <Item name="Łączne faktury" function="AAdd(Uruchomione, 'Łączne')"/>
</Item>
<Item name="Zakupy">
  <Item name="Mała faktura" function="AAdd(Uruchomione, 'Mała')"/>
  <Item name="Faktury" function="AAdd(Uruchomione, 'Faktury zakupu')"/>
  <Item name="Lista faktur" function="AAdd(Uruchomione, 'Lista')"/>
  <Item name="Kasa" function="AAdd(Uruchomione, 'Kasa')"/>
</Item>)x";

// Starts each test with the search section at index 0 and "Sprzedaz" right after it at index 1,
// which the tests use as the next section.
class Search : public MenuSearchSectionTest {
protected:
    // This is in SetUp and not in a constructor because a failed ASSERT here keeps the test body
    // from running on a menu without a search section.
    void SetUp() override {
        makeMenu({200, 600}, false);
        load(std::string(kMenu));
        ASSERT_TRUE(search());
        ASSERT_TRUE(same(sections()[0], menu().oSearchSection));
    }
    // Key presses go to the focused window, and a search that found something leaves the focus in
    // the results. The box therefore gets the focus first, which lets a test call this twice. The
    // new text replaces the old one.
    void typeAndEnter(const std::string& text) {
        FocusManager::setFocus(box());
        send(search()->oSearch, "ustawDana", Value(text));
        gui.press(key::Enter);
    }
};

TEST_F(Search, TrimmedTextFindsEachNameOnceInPolishOrder) {
    typeAndEnter(" fak ");
    // Six items match and "Faktury" is among them twice, so five names are left; "Kasa" doesn't
    // match. Case is ignored, as "fak" finds "Faktury". Ł sorts between L and M.
    EXPECT_EQ(captions(results()), (std::vector<std::string>{"Faktury", "Lista faktur", "Łączne faktury"_cp,
                                                             "Mała faktura"_cp, "Zestaw faktur"}));
    EXPECT_TRUE(search()->Expanded);
    EXPECT_EQ(gui.focused(), results());
    EXPECT_EQ(marked(results()), "Faktury");
    // The first result is marked but does not run, as AutoOpen is not set here.
    EXPECT_TRUE(ran().empty());
    // Of the two items of one name the first in menu order runs.
    gui.press(key::Enter);
    EXPECT_EQ(ran(), std::vector<std::string>{"Faktury sprzedaży"_cp});
}

TEST_F(Search, NothingFoundLeavesAnEmptyTreeAndTheFocusInTheBox) {
    typeAndEnter("fak");
    // Shows that the tree was filled, so that the empty tree below is the work of the second
    // search.
    ASSERT_FALSE(captions(results()).empty());
    typeAndEnter("xyz");
    EXPECT_TRUE(captions(results()).empty());
    EXPECT_EQ(gui.focused(), box());
}

TEST_F(Search, EnterSearchesAndTabDoesNot) {
    FocusManager::setFocus(box());
    send(search()->oSearch, "ustawDana", Value("kasa"));
    gui.press(key::Tab);
    EXPECT_TRUE(captions(results()).empty());
    // Tab has moved the focus away from the box, while the text typed there is still in it. Enter
    // can then search without typing again.
    FocusManager::setFocus(box());
    gui.press(key::Enter);
    EXPECT_EQ(captions(results()), std::vector<std::string>{"Kasa"});
}

TEST_F(Search, TabAndShiftTabInTheResults) {
    typeAndEnter("fak");
    ASSERT_EQ(gui.focused(), results());
    gui.press(key::ShiftTab);
    // Going back to the box keeps the section open; Tab forward, further down, opens the next
    // section and closes this one.
    EXPECT_EQ(gui.focused(), box());
    EXPECT_TRUE(search()->Expanded);
    FocusManager::setFocus(results());
    gui.press(key::Tab);
    auto next = std::dynamic_pointer_cast<MenuSection>(sections()[1].asObject());
    EXPECT_TRUE(next->Expanded);
    EXPECT_FALSE(search()->Expanded);
    EXPECT_EQ(gui.focused(), windowOf(next->oItems));
}

TEST_F(Search, TheSecondPictureSearchesAndTheFirstOnlyFocuses) {
    send(search()->oSearch, "ustawDana", Value("kasa"));
    // The array counts from 1: picture 1 lies to the left of the box, picture 2 at its right end.
    const ArrayRef pictures = search()->aSearchButton.asArray();
    gui.click(windowOf(pictures->get(1)));
    EXPECT_EQ(gui.focused(), box());
    EXPECT_TRUE(captions(results()).empty());
    gui.click(windowOf(pictures->get(2)));
    EXPECT_EQ(captions(results()), std::vector<std::string>{"Kasa"});
    EXPECT_EQ(gui.focused(), results());
}

TEST_F(Search, CloseEmptiesTheBoxOpensTheNextSectionAndKeepsTheResults) {
    typeAndEnter("fak");
    gui.click(windowOf(search()->oClose));
    // Trimmed first, so a box that hands back blanks counts as empty too.
    EXPECT_TRUE(AllTrim(send(search()->oSearch, "pobierzDana").toText()).empty());
    EXPECT_FALSE(search()->Expanded);
    EXPECT_TRUE(get(sections()[1], "Expanded").toLogical(false));
    EXPECT_EQ(gui.focused(), box());
    // Closing hides the tree and leaves its five results in place.
    EXPECT_EQ(captions(results()).size(), 5u);
    EXPECT_FALSE(results()->isVisible());
}

TEST_F(Search, ThePicturesFollowTheFocusOfTheBox) {
    const ArrayRef pictures = search()->aSearchButton.asArray();
    auto shows = [&](std::size_t i) { return bitmapOf(get(pictures->get(i), "caption"))->pixels(); };
    // Builds the test picture of an id again, so the comparison tells which picture is shown by
    // its pixels.
    const auto square = [](int id) { return squarePicture(16, 16, id).argb; };
    FocusManager::setFocus(box());
    // The pictures are compared once the events of the focus change have been worked off.
    gui.runUntilIdle();
    EXPECT_EQ(shows(1), square(picture::kMenuSearchFocused));
    EXPECT_EQ(shows(2), square(picture::kMenuSearchNextFocused));
    FocusManager::setFocus(windowOf(get(sections()[1], "oItems")));
    gui.runUntilIdle();
    EXPECT_EQ(shows(1), square(picture::kMenuSearch));
    EXPECT_EQ(shows(2), square(picture::kMenuSearchNext));
}

TEST_F(Search, TheLayoutAndAnUnchangedSize) {
    auto s = search();
    const Value size = s->currentSize();
    EXPECT_TRUE(ACompare(size, pair(200, 29)));
    EXPECT_TRUE(ACompare(send(s->oTitle, "currentPos"), pair(0, 2)));
    EXPECT_TRUE(ACompare(send(s->oSearch, "currentPos"), pair(25, 4)));
    // The box reaches from 25 to 184 and the second picture from 183 to 192, so the two overlap by
    // one pixel in the width of 200.
    EXPECT_TRUE(ACompare(send(s->oSearch, "currentSize"), pair(159, 18)));
    EXPECT_TRUE(ACompare(send(s->oClose, "currentPos"), pair(139, 2)));
    EXPECT_TRUE(ACompare(send(s->aSearchButton.asArray()->get(1), "currentPos"), pair(5, 4)));
    EXPECT_TRUE(ACompare(send(s->aSearchButton.asArray()->get(2), "currentPos"), pair(183, 4)));
    EXPECT_TRUE(ACompare(send(s->aSearchButton.asArray()->get(2), "currentSize"), pair(9, 18)));
    EXPECT_EQ(get(s->oSearch, "WaterMark").toText(), "CTRL + S aby wyszukać"_cp);
    // The close button can be clicked but is left out of the Tab order.
    EXPECT_FALSE(get(s->oClose, "tabStop").toLogical(true));
    EXPECT_FALSE(send(Value(s), "setSize", size).toLogical(true));
    EXPECT_FALSE(send(Value(s), "setPos", s->currentPos()).toLogical(true));
    // Expanded, the tree takes the height under the title bar.
    send(menuValue, "open", Value(s));
    EXPECT_TRUE(results()->isVisible());
    const double h = s->currentSize().asArray()->get(2).asNumber();
    EXPECT_GT(h, 100);
    // The title bar takes 27 of the height. Without a theme the tree is 4 larger each way: at a
    // height of 300 it is 200 by 273 with a theme and 204 by 277 without.
    EXPECT_TRUE(ACompare(send(s->oItems, "currentSize"), XbpIsThemeActive() ? pair(200, h - 27) : pair(204, h - 23)));
    EXPECT_TRUE(ACompare(send(s->oTitle, "currentPos"), pair(0, h - 27)));
}

TEST_F(Search, WithAutoOpenTheFirstResultRuns) {
    menu().AutoOpen = true;
    typeAndEnter("fak");
    ASSERT_FALSE(ran().empty());
    // Only the last action is compared, so the test doesn't fix how often the first result runs.
    // Of the two items named "Faktury" it is again the one from the first section.
    EXPECT_EQ(ran().back(), "Faktury sprzedaży"_cp);
}

// A result tree whose root keeps raising.
class Rozbity : public virtual Object {
public:
    // Counts before it raises, so the failed calls are counted as well. The return type is spelled
    // out because the body has no return statement to take it from.
    static const ClassInfo& later() {
        return later::standIn<Rozbity>("Rozbity", [](ClassBuilder<Rozbity>& c) {
            c.method("rootItem", [](Rozbity& r, Args&) -> Value {
                ++r.asked;
                raiseError(5, "nie gotowe");
            });
        });
    }
    KAD_LATER_VIEW(Rozbity)
    int asked = 0;
};

TEST_F(Search, AMarkingThatKeepsRaisingGivesUpAfterThreeTries) {
    auto broken = std::make_shared<Rozbity>();
    // The real tree is kept and put back at the end, so that the menu is taken down with its own
    // tree.
    const Value tree = search()->oItems;
    search()->oItems = Value(broken);
    send(Value(search()), "MarkItem");
    EXPECT_EQ(broken->asked, 3);
    // The errors stay inside MarkItem: none reaches the test and no message box appears.
    EXPECT_TRUE(notices().empty());
    search()->oItems = tree;
}

}  // namespace
}  // namespace kad::test
