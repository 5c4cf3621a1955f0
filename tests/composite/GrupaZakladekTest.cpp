// Tab groups: the size that fills the parent, the tab offsets as pages come,
// go and are shown as a subset, selection by click, number and caption, the
// arrow keys between tabs, and the margins that apply only when re-fitted.
#include <cmath>

#include "composite/GrupaZakladek.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/XbpTabPage.h"
#include "platform/runtime/Functions.h"
#include "tests/composite/CompositeFixture.h"

namespace kad {
namespace {

class GrupaZakladekTest : public CompositeTest {
protected:
    // Pages are added in the order of the captions, so page n carries the nth caption. An empty
    // list gives a group without pages.
    Value group(std::initializer_list<const char*> captions = {"Ogolne", "Adres", "Uwagi"}) {
        const Value g = send(ClassObject("GrupaZakladek"), "new", area, pairOf(10, 10), pairOf(10, 40));
        for (const char* c : captions) send(g, "dodaj", Value(c));
        return g;
    }
    // Positions count from 1 and are looked up in the group's current array, so after a removal
    // the same n can mean another page. Keep the pointer to follow one page.
    static std::shared_ptr<XbpTabPage> page(const Value& g, int n) {
        return as<XbpTabPage>(get(g, "Zakladka").asArray()->get(static_cast<std::size_t>(n)));
    }
    static std::size_t count(const Value& g) { return get(g, "Zakladka").asArray()->size(); }
    // The selection is empty while the group has no pages, so the object test has to come before
    // asObject().
    static bool selected(const Value& g, const std::shared_ptr<XbpTabPage>& p) {
        return get(g, "Wybrana").isObject() && get(g, "Wybrana").asObject() == p;
    }
    // The middle of page n's tab, in the page's own coordinates.
    static Point tabOf(const std::shared_ptr<XbpTabPage>& p) {
        const Rect r = p->tabRect();
        return {(r.left + r.right) / 2, (r.bottom + r.top) / 2};
    }
    // Offsets are percentages of the page width. The tolerance lets thirds be written with two
    // decimals, as 33.33 for 100 / 3.
    static void expectOffsets(const std::shared_ptr<XbpTabPage>& p, double pre, double post) {
        EXPECT_NEAR(p->preOffset, pre, 0.005) << p->caption.toText();
        EXPECT_NEAR(p->postOffset, post, 0.005) << p->caption.toText();
    }
};

TEST_F(GrupaZakladekTest, TheGroupFillsItsParentUpToTheMargins) {
    const Value g = send(ClassObject("GrupaZakladek"), "new", area, pairOf(10, 10), pairOf(10, 40));
    const Value size = send(g, "currentSize");
    // The 600 x 400 drawing area less the margins: 600 - 10 - 10 = 580 and 400 - 10 - 40 = 350.
    EXPECT_EQ(at(size, 1), 580);
    EXPECT_EQ(at(size, 2), 350);
    EXPECT_EQ(count(g), 0u);
    EXPECT_TRUE(get(g, "Wybrana").isNil());
}

TEST_F(GrupaZakladekTest, ThreePagesShareTheStripAndTheFirstIsInFront) {
    const Value g = group();
    ASSERT_EQ(count(g), 3u);
    // With n pages, page i starts at (i - 1) * 100 / n and leaves 100 - i * 100 / n + 1 free after
    // it. For page 2 of 3 that is 33.33 before and 33.33 + 1 = 34.33 after; the extra 1 keeps a
    // gap between neighbouring tabs.
    expectOffsets(page(g, 1), 0, 67.67);
    expectOffsets(page(g, 2), 33.33, 34.33);
    expectOffsets(page(g, 3), 66.67, 1);
    EXPECT_FALSE(page(g, 1)->minimized);
    EXPECT_TRUE(page(g, 2)->minimized);
    EXPECT_TRUE(page(g, 3)->minimized);
    EXPECT_TRUE(selected(g, page(g, 1)));
    EXPECT_EQ(page(g, 1)->tabHeight, 25);
    // A page behind the front one is as wide as the group; minimizing does not shrink it.
    EXPECT_EQ(at(send(Value(ObjectRef(page(g, 2))), "currentSize"), 1), 580);
}

TEST_F(GrupaZakladekTest, ClickingATabBringsItsPageToTheFrontOnce) {
    const Value g = group();
    const auto second = page(g, 2);
    gui.click(second, tabOf(second));
    EXPECT_FALSE(second->minimized);
    EXPECT_TRUE(page(g, 1)->minimized);
    EXPECT_TRUE(selected(g, second));
    // The second click hits the page already in front. It must change nothing: a toggle would
    // minimize the page and leave none in front.
    gui.click(second, tabOf(second));
    EXPECT_FALSE(second->minimized);
    EXPECT_TRUE(page(g, 1)->minimized);
    EXPECT_TRUE(page(g, 3)->minimized);
    EXPECT_TRUE(selected(g, second));
}

TEST_F(GrupaZakladekTest, ArrowKeysMoveTheFocusBetweenTabsAndStopAtTheEnds) {
    const Value g = group();
    const auto first = page(g, 1), last = page(g, 3);
    callFunction("SetAppFocus", Value(ObjectRef(first)));
    gui.press(65573);  // Left on the first tab
    EXPECT_EQ(gui.focused(), first);
    // Two presses of Right walk from tab 1 over 2 to 3. The third finds no further page and leaves
    // the focus there instead of wrapping to the first.
    gui.press(65575);
    EXPECT_EQ(gui.focused(), page(g, 2));
    gui.press(65575);
    EXPECT_EQ(gui.focused(), last);
    gui.press(65575);  // Right on the last tab
    EXPECT_EQ(gui.focused(), last);
    EXPECT_TRUE(selected(g, first)) << "the keys move the focus, not the selection";
}

TEST_F(GrupaZakladekTest, CaptionsFindTheFirstPageAndSelectTheLast) {
    const Value g = group({"Dane", "Inne", "Dane"});
    // Pages 1 and 3 share a caption. The lookup returns the first match, while selecting by the
    // same caption ends on the last one, so the two calls can mean different pages.
    EXPECT_EQ(send(g, "zakladka", Value("Dane")).asObject(), page(g, 1));
    send(g, "ustawAktywna", Value("Dane"));
    EXPECT_TRUE(selected(g, page(g, 3)));
    EXPECT_TRUE(page(g, 1)->minimized);
    EXPECT_FALSE(page(g, 3)->minimized);

    EXPECT_TRUE(send(g, "zakladka", Value("Brak")).isNil());
    EXPECT_TRUE(send(g, "zakladka", Value(true)).isNil());
    // A caption that no page has and an argument that is neither number nor caption are both
    // ignored, so page 3 stays selected.
    send(g, "ustawAktywna", Value("Brak"));
    send(g, "ustawAktywna", Value(true));
    EXPECT_TRUE(selected(g, page(g, 3)));
    EXPECT_EQ(send(g, "zakladka", Value(2)).asObject(), page(g, 2));
    send(g, "ustawAktywna", Value(2));
    EXPECT_TRUE(selected(g, page(g, 2)));
    EXPECT_TRUE(page(g, 3)->minimized);
    // The member and the lookup share the name.
    EXPECT_TRUE(get(g, "Zakladka").isArray());
    EXPECT_EQ(send(g, "Zakladka", Value("Inne")).asObject(), page(g, 2));
}

TEST_F(GrupaZakladekTest, ASubsetShowsUnderNewCaptionsWithItsOwnOffsets) {
    const Value g = group();
    const auto second = page(g, 2);
    // Captions are handed out in page order, not in the order of the number list: page 1 gets
    // "Jeden" although 3 is named first. Number 7 has no page and takes no share of the strip, so
    // the offsets are those of two pages, 0 / 51 and 50 / 1.
    send(g, "pokaz", Value(makeArray({Value(3), Value(1), Value(7)})), Value(makeArray({Value("Jeden"), Value("Dwa")})));
    EXPECT_TRUE(page(g, 1)->isVisible());
    EXPECT_FALSE(second->isVisible());
    EXPECT_TRUE(page(g, 3)->isVisible());
    EXPECT_EQ(page(g, 1)->caption.toText(), "Jeden");
    EXPECT_EQ(page(g, 3)->caption.toText(), "Dwa");
    expectOffsets(page(g, 1), 0, 51);
    expectOffsets(page(g, 3), 50, 1);
    EXPECT_EQ(second->caption.toText(), "Adres");

    // Neither 0 nor 9 is a valid position, so every page is hidden. Captions given earlier stay.
    send(g, "pokaz", Value(makeArray({Value(0), Value(9)})), Value(makeArray()));
    for (int n = 1; n <= 3; ++n) EXPECT_FALSE(page(g, n)->isVisible()) << n;
    EXPECT_EQ(page(g, 1)->caption.toText(), "Jeden");
}

TEST_F(GrupaZakladekTest, HidingAPageStoresNewOffsetsWithoutApplyingThem) {
    const Value g = group();
    const auto second = page(g, 2), third = page(g, 3);
    // Painting now clears any pending repaint, so paintDue() below can only report what the later
    // calls cause.
    third->paintNow();
    send(g, "ukryj", Value(2));
    ASSERT_EQ(count(g), 2u);
    // The hidden page leaves the array and the third moves up to position 2, where it gets the
    // second half of the strip.
    EXPECT_EQ(page(g, 2), third);
    expectOffsets(third, 50, 1);
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(second->status(), 1) << "a hidden page keeps its window";
    EXPECT_FALSE(third->paintDue()) << "stored, not applied";
    send(g, "aktualizuj");
    EXPECT_TRUE(third->paintDue());
    // Half of the page width: 50 % of 580 is 290.
    EXPECT_EQ(third->tabRect().left, 290);
}

TEST_F(GrupaZakladekTest, SelectingAfterTheSelectedPageWasRemovedTouchesNoDestroyedPage) {
    const Value g = group();
    const auto first = page(g, 1);
    send(g, "usun", Value(1));
    // Unlike ukryj, usun destroys the window, here that of the selected page. The next selection
    // has to cope with the previously selected page being gone, which the empty `errors` confirms.
    EXPECT_EQ(first->status(), 0);
    EXPECT_EQ(count(g), 2u);
    expectOffsets(page(g, 1), 0, 51);
    send(g, "ustawAktywna", Value(2));
    EXPECT_FALSE(page(g, 2)->minimized);
    EXPECT_TRUE(selected(g, page(g, 2)));
    EXPECT_TRUE(errors.empty());

    send(g, "usunWszystkie");
    EXPECT_EQ(count(g), 0u);
    // Removing all pages also empties the selection, so the next page added comes to the front
    // just like the first page of a new group.
    EXPECT_TRUE(get(g, "Wybrana").isNil());
    send(g, "dodaj", Value("Nowa"));
    EXPECT_TRUE(selected(g, page(g, 1)));
    EXPECT_FALSE(page(g, 1)->minimized);
}

TEST_F(GrupaZakladekTest, NewMarginsApplyAtTheNextFit) {
    const Value g = group();
    Value margins = send(g, "pobierzOdstep");
    // Raising the first margin from 10 to 110 leaves 600 - 110 - 10 = 480 for the width.
    // ustawOdstep only stores it; the size stays 580 until dostosuj.
    margins.asArray()->at(1) = Value(110);
    EXPECT_EQ(at(send(g, "pobierzOdstep"), 1), 10) << "the caller changes a copy";
    send(g, "ustawOdstep", margins);
    EXPECT_EQ(at(send(g, "currentSize"), 1), 580);
    send(g, "dostosuj");
    EXPECT_EQ(at(send(g, "currentSize"), 1), 480);
    // The re-fit reaches the pages too, even the last one, which is not in front.
    EXPECT_EQ(at(send(Value(ObjectRef(page(g, 3))), "currentSize"), 1), 480);
}

}  // namespace
}  // namespace kad
