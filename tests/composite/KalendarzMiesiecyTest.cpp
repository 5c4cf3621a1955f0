// The month calendar opened from the month field's button: the selected
// month and the year shown, stepping the year, choosing and closing, and the
// three columns sharing the grid at every scale.
#include "platform/gui/Desktop.h"
#include "platform/gui/Screen.h"
#include "platform/gui/XbpMultiCellGroup.h"
#include "platform/gui/XbpStatic.h"
#include "platform/text/Literal.h"
#include "tests/fields/datetime/DatesFixture.h"

namespace kad {
namespace {

using Texts = std::vector<std::string>;
using Grid = std::shared_ptr<XbpMultiCellGroup>;
// The background that marks the selected month. selected() compares cells with exactly this value,
// so it must match what the calendar paints or the lists come back empty.
constexpr int64_t kSelected = 16777216 + 255 + 256 * 90 + 65536 * 90;

// Opens the calendar through the month field's own button, so field, calendar and focus are tested
// together. The helpers find the parts by class among the children of the calendar's area, because
// the calendar is reached only as a plain dialog.
class KalendarzMiesiecyTest : public DatesTest {
protected:
    // A window that is no longer alive does not count as open, even if the desktop still lists it.
    // Null means that no calendar is open.
    static std::shared_ptr<XbpDialog> open() {
        for (const auto& w : Desktop::instance()->children())
            if (w->alive() && isDerivedFrom(Value(w), Value("KalendarzMiesiecy")))
                return std::dynamic_pointer_cast<XbpDialog>(w);
        return nullptr;
    }
    std::shared_ptr<XbpDialog> clickButton(const Value& f) {
        // Moves the clock on so that this click cannot pair with an earlier one into a double
        // click.
        Screen::advanceClockMs(1000);
        gui.click(win(get(f, "Przycisk")));
        return open();
    }
    static Grid months(const std::shared_ptr<XbpDialog>& d) {
        for (const auto& c : d->area()->children())
            if (auto g = std::dynamic_pointer_cast<XbpMultiCellGroup>(c)) return g;
        return nullptr;
    }
    static std::string year(const std::shared_ptr<XbpDialog>& d) {
        // Push buttons count as XbpStatic too, so the arrows have to be skipped to reach the
        // year's caption. The "?" can never equal a year, so a missing caption fails the
        // comparison.
        for (const auto& c : d->area()->children())
            if (auto s = std::dynamic_pointer_cast<XbpStatic>(c); s && !isDerivedFrom(Value(c), Value("XbpPushButton")))
                return s->caption.toText();
        return "?";
    }
    static std::vector<std::pair<int, int>> selected(const Grid& g) {
        std::vector<std::pair<int, int>> out;
        for (const auto& [rc, c] : g->cells())
            if (c.bg == Value(kSelected)) out.push_back(rc);
        return out;
    }
    // Choosing takes a double click, aimed at the middle of the cell so that it works at any cell
    // size.
    void pick(const Grid& g, int r, int c) {
        Screen::advanceClockMs(1000);
        const Rect rc = g->cellRect(r, c);
        gui.doubleClick(g, Point{(rc.left + rc.right) / 2, (rc.bottom + rc.top) / 2});
    }
    // Both blocks write to the log, which shows whether the field was left and its change
    // reported, and in which order.
    Value watched() {
        const Value f = monthField();
        set(f, "killInputFocus", noting("leave"));
        set(f, "dataZmieniona", noting("change"));
        return f;
    }
};

TEST_F(KalendarzMiesiecyTest, ItShowsTheFieldsMonthAndWritesTheChosenOne) {
    const Value f = watched();
    auto cal = clickButton(f);
    ASSERT_TRUE(cal);
    Grid g = months(cal);
    // Months fill the rows three at a time: month 5 is row 2, column 2, as (2 - 1) * 3 + 2 = 5. In
    // the same way row 3, column 2 is August.
    EXPECT_EQ(selected(g), (std::vector<std::pair<int, int>>{{2, 2}})) << "May";
    EXPECT_EQ((g->cells()[{3, 2}].text), "Sierpień"_cp);
    EXPECT_EQ(year(cal), "2021");
    pick(g, 3, 2);
    EXPECT_FALSE(open());
    // Choosing a month gives the first day of that month.
    EXPECT_EQ(get(f, "PobierzDana"), date(2021, 8, 1));
    EXPECT_EQ(log(), (Texts{"leave - -", "change - -"}));
    EXPECT_EQ(gui.focused(), win(segment(f, 1)));

    clearLog();
    cal = clickButton(f);
    pick(months(cal), 3, 2);
    EXPECT_EQ(log(), (Texts{"leave - -", "change - -"})) << "the held month is still written and reported";

    typed(f, {"", ""});
    cal = clickButton(f);
    EXPECT_EQ(selected(months(cal)), (std::vector<std::pair<int, int>>{{1, 1}})) << "an empty month selects January";
    EXPECT_EQ(year(cal), "0") << "an empty year shows year 0";
    pick(months(cal), 1, 3);
    EXPECT_EQ(texts(f), (Texts{"", ""})) << "the first of March of year 0 is no date";
}

TEST_F(KalendarzMiesiecyTest, TheYearStepsAndTheFocusComesBackUnchanged) {
    const Value f = watched();
    send(f, "UstawDana", date(2021, 12, 1));
    auto cal = clickButton(f);
    gui.click(gui.find(cal, "ProstyPrzycisk", ">"));
    EXPECT_EQ(year(cal), "2022");
    EXPECT_EQ(selected(months(cal)), (std::vector<std::pair<int, int>>{{4, 3}})) << "December still";
    // An outside click throws the stepped year away: the field keeps December 2021, and neither
    // block runs.
    gui.clickAt({dlg->screenOrigin().x + 300, dlg->screenOrigin().y + 50});
    EXPECT_FALSE(open());
    EXPECT_EQ(get(f, "PobierzDana"), date(2021, 12, 1));
    EXPECT_EQ(log(), Texts{});

    cal = clickButton(f);
    send(Value(cal), "destroy");
    // After destroy() the leave block and the return of the focus are checked once the waiting
    // events have run. Unlike the outside click, this way of closing does report leaving the
    // field.
    gui.runUntilIdle();
    EXPECT_EQ(log(), Texts{"leave - -"});
    EXPECT_EQ(gui.focused(), win(segment(f, 1)));

    // The second segment holds the year.
    send(segment(f, 2), "disable");
    cal = clickButton(f);
    EXPECT_FALSE(gui.find(cal, "ProstyPrzycisk", ">")) << "a fixed year has no arrows";
    send(Value(cal), "destroy");
}

TEST_F(KalendarzMiesiecyTest, TheColumnsShareTheGridAtEveryScale) {
    for (int dpi : {96, 144, 192}) {
        SCOPED_TRACE(dpi);
        // The scale is set before the field is made, so field and calendar are both built at it.
        screen(dpi);
        const Value f = monthField();
        const auto cal = clickButton(f);
        ASSERT_TRUE(cal);
        const Grid g = months(cal);
        const int w1 = g->cellRect(1, 1).right - g->cellRect(1, 1).left;
        for (int c = 2; c <= 3; ++c) EXPECT_EQ(g->cellRect(1, c).right - g->cellRect(1, c).left, w1);
        // Equal whole-pixel columns can leave at most 2 pixels over: a grid of 200, for instance,
        // gives 3 * 66 = 198.
        EXPECT_LE(g->size().w - 3 * w1, 2) << "the three fill the grid";
        send(Value(cal), "destroy");
    }
}

}  // namespace
}  // namespace kad
