// The page strip: its seven controls, the page count from a number of rows,
// clamping of typed and set pages, the buttons that turn only when there is
// a page that way, and reloading through a page loader and the browse.
#include <gtest/gtest.h>

#include "browse/Pager.h"
#include "fields/PoleLiczby.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/XbpPushButton.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Var2Char.h"
#include "platform/text/Literal.h"
#include "scaling/Pomoc.h"
#include "tests/browse/BrowseFixture.h"
#include "tests/support/LaterClasses.h"

namespace kad {
namespace {

// A browse that answers its page size and records what the strip asks of it.
class PagedBrowse : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<PagedBrowse>("PagedBrowse", [](ClassBuilder<PagedBrowse>& c) {
            c.method("PageSize", [](PagedBrowse& b, Args&) { return Value(b.size); });
            // Each method keeps its own copy of its name, so the list tells which of the two was
            // called.
            for (const char* name : {"RefreshAll", "SetInputFocus"})
                c.method(name, [n = std::string(name)](PagedBrowse& b, Args&) {
                    b.calls.push_back(n);
                    return Value();
                });
        });
    }
    KAD_LATER_VIEW(PagedBrowse)
    double size = 20;
    // Kept in call order, so the tests can require the refresh before the focus.
    std::vector<std::string> calls;
};

class PagerTest : public BrowseTest {
protected:
    // The class can be created by name here because the member that registers it is built before
    // this body runs. The browse is linked to the strip before create is sent.
    PagerTest() {
        dlg = dialog({400, 100});
        const Value b = send(ClassObject("PagedBrowse"), "new");
        browser = std::dynamic_pointer_cast<PagedBrowse>(b.asObject());
        const Value p = send(ClassObject("Pager"), "new", Value(dlg->area()), Value(), pairOf(10, 10), pairOf(175, 25));
        set(p, "oPrzegladarka", b);
        send(p, "create");
        pager = std::dynamic_pointer_cast<Pager>(p.asObject());
    }
    Value field(int n) const { return pager->aPole->get(static_cast<std::size_t>(n)); }
    Value shown(int n) const { return send(field(n), "PobierzDana"); }
    // Sets the two values directly, with no clamping and no reload; the fields on the strip are
    // not told either.
    void pages(int on, int of) {
        pager->nMaxStrona = Value(of);
        pager->nStrona = Value(on);
    }

    // Declared before the two parts, so it is destroyed after them and the class stays registered
    // while they are let go.
    ScopedClass fake{PagedBrowse::later()};
    std::shared_ptr<PagedBrowse> browser;
    std::shared_ptr<Pager> pager;
};

TEST(PagerPages, ThePageCountOfRowsAtAPageSize) {
    // The division rounds up: 45 rows by 20 give 2.25, so 3 pages. No rows still make one page,
    // and a page size of 0 gives 1 instead of a division by zero.
    EXPECT_EQ(Pager::pagesOf(45, 20), 3);
    EXPECT_EQ(Pager::pagesOf(40, 20), 2);
    EXPECT_EQ(Pager::pagesOf(0, 20), 1);
    EXPECT_EQ(Pager::pagesOf(45, 0), 1);
    EXPECT_EQ(Pager::pagesOf(1, 20), 1);
}

TEST_F(PagerTest, TheSevenControlsSitInTheirPlacesWithTheirHelpTexts) {
    std::vector<double> xs;
    for (const auto& c : pager->children()) {
        const Value pos = send(Value(std::static_pointer_cast<Object>(c)), "currentPos");
        xs.push_back(pos.asArray()->get(1).toNumber());
    }
    // The offsets count from the strip's left edge; the last control starts at 150, which leaves
    // it 25 of the strip's 175.
    EXPECT_EQ(xs, (std::vector<double>{0, 25, 50, 85, 95, 125, 150}));
    EXPECT_EQ(Var2Char(send(Value(pager), "currentSize")), "{175, 25}");
    const std::string tips[] = {"Naciśnij jeśli chcesz przejść do pierwszej strony"_cp,
                                "Naciśnij jeśli chcesz przejść do poprzedniej strony"_cp,
                                "Naciśnij jeśli chcesz przejść do następnej strony"_cp,
                                "Naciśnij jeśli chcesz przejść do ostatniej strony"_cp};
    for (int i = 1; i <= 4; ++i) {
        // The strip's arrays count from 1, the list of texts from 0.
        const Value b = pager->aPrzycisk->get(static_cast<std::size_t>(i));
        EXPECT_FALSE(get(b, "tabStop").toLogical(true));
        EXPECT_EQ(send(get(b, "helpLink"), "getID"), Value(tips[i - 1]));
    }
    EXPECT_EQ(shown(1), Value(1));
    EXPECT_EQ(shown(2), Value(1));
    // The second field shows the page count and is not open for typing.
    EXPECT_FALSE(send(field(2), "isEnabled").toLogical(true));
}

TEST_F(PagerTest, APageCountBelowThePageGoesToTheFirstPage) {
    pages(5, 6);
    // Page 5 still exists among 6 pages, so it stays.
    pager->MaxStrona(Value(6));
    EXPECT_EQ(pager->nStrona, Value(5));
    // With 2 pages left, page 5 is gone; the strip goes to page 1, not to the nearest page, 2.
    pager->MaxStrona(Value(2));
    EXPECT_EQ(pager->nStrona, Value(1));
    EXPECT_EQ(shown(1), Value(1));
    EXPECT_EQ(shown(2), Value(2));
    pager->przeliczMaxStrona(Value(45));
    EXPECT_EQ(pager->nMaxStrona, Value(3)) << "the page size defaults to the browse's";
}

TEST_F(PagerTest, TypedAndSetPagesAreClampedUnlessAskedNotTo) {
    pages(1, 4);
    // With 4 pages, 0 is raised to 1, 999 is lowered to 4, and 3 is taken as typed.
    for (auto [typed, page] : {std::pair{0, 1}, {999, 4}, {3, 3}}) {
        send(field(1), "UstawDana", Value(typed));
        send(Value(pager), "IdzDoStrony");
        EXPECT_EQ(pager->nStrona, Value(page)) << typed;
        EXPECT_EQ(shown(1), Value(page));
    }
    // Drops what the loop above recorded, so the check below covers UstawStrone alone.
    browser->calls.clear();
    pages(1, 3);
    // The true switches the clamping off, so page 7 of 3 is kept and shown.
    pager->UstawStrone(Value(7), Value(true));
    EXPECT_EQ(pager->nStrona, Value(7));
    EXPECT_EQ(shown(1), Value(7));
    EXPECT_TRUE(browser->calls.empty()) << "setting a page reloads nothing";
}

TEST_F(PagerTest, APageTypedIntoTheFieldIsClampedWhenTheUserLeavesIt) {
    pages(2, 4);
    auto page = std::dynamic_pointer_cast<XbpWindow>(field(1).asObject());
    auto other = std::dynamic_pointer_cast<XbpWindow>(pager->aPrzycisk->get(1).asObject());
    for (auto [typed, expected] : {std::pair{"0", 1}, {"999", 4}}) {
        // The clamping hangs on the focus leaving the field. The queue is emptied after each
        // change of focus, so the typed text reaches the field and the leaving is handled before
        // the check.
        FocusManager::setFocus(page);
        gui.runUntilIdle();
        gui.type(typed);
        FocusManager::setFocus(other);
        gui.runUntilIdle();
        EXPECT_EQ(pager->nStrona, Value(expected)) << typed;
        EXPECT_EQ(shown(1), Value(expected)) << typed;
    }
    // Both entries change the page, 2 to 1 and then 1 to 4, and each gives exactly one refresh
    // followed by the focus.
    EXPECT_EQ(browser->calls, (std::vector<std::string>{"RefreshAll", "SetInputFocus", "RefreshAll", "SetInputFocus"}));
}

TEST_F(PagerTest, TheButtonsTurnOnlyWhenThereIsAPageThatWay) {
    // On the last page neither the next nor the last button may reload.
    pages(3, 3);
    pager->NastepnaStrona();
    pager->OstatniaStrona();
    EXPECT_TRUE(browser->calls.empty());
    EXPECT_EQ(pager->nStrona, Value(3));
    // Goes from page 3 straight to page 1 with a single reload.
    pager->PierwszaStrona();
    EXPECT_EQ(pager->nStrona, Value(1));
    EXPECT_EQ(browser->calls, (std::vector<std::string>{"RefreshAll", "SetInputFocus"}));
    browser->calls.clear();
    pager->PoprzedniaStrona();
    pager->PierwszaStrona();
    EXPECT_TRUE(browser->calls.empty());
    // The next-page button through its own press.
    send(pager->aPrzycisk->get(3), "activate");
    EXPECT_EQ(pager->nStrona, Value(2));
    send(pager->aPrzycisk->get(4), "activate");
    EXPECT_EQ(pager->nStrona, Value(3));
}

TEST_F(PagerTest, ALoaderIsAskedForThePageAndGivesTheCount) {
    std::vector<std::pair<double, double>> asked;
    // The last answer stays in the list, so a further call to the loader still finds one.
    std::vector<double> answers{45, 45};
    pager->bRefresh = Value(makeBlock([&](Args& a) {
        asked.emplace_back(arg(a, 0).toNumber(), arg(a, 1).toNumber());
        const double rows = answers.front();
        if (answers.size() > 1) answers.erase(answers.begin());
        return Value(rows);
    }));
    pages(2, 5);
    pager->Odswiez();
    // The loader gets the page and the page size. Its 45 rows make 3 pages, so page 2 still exists
    // and one call is enough.
    EXPECT_EQ(asked, (std::vector<std::pair<double, double>>{{2, 20}}));
    EXPECT_EQ(pager->nMaxStrona, Value(3));
    EXPECT_EQ(browser->calls, (std::vector<std::string>{"RefreshAll", "SetInputFocus"}));

    // A narrower result than the page shown loads page 1 again, never an empty page labelled 1.
    asked.clear();
    // Ten rows make one page, so page 3 no longer exists: the loader is asked for page 3 first,
    // and then again for page 1.
    answers = {10, 10};
    pages(3, 3);
    pager->Odswiez();
    EXPECT_EQ(asked, (std::vector<std::pair<double, double>>{{3, 20}, {1, 20}}));
    EXPECT_EQ(pager->nStrona, Value(1));
    EXPECT_EQ(pager->nMaxStrona, Value(1));
}

}  // namespace
}  // namespace kad
