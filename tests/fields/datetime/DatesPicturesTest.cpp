// A dialog with a required date field, a disabled one and a month field, the
// day calendar open under the first and the month calendar under the month
// field, painted to PNG at 96 and 144 dpi; and at 96, 144 and 192 dpi the
// year's digits whole in their segment and the calendar's last column of
// digits kept off its right edge. KAD_SNAPSHOT_DIR keeps them.
#include <climits>
#include <filesystem>
#include <vector>

#include "platform/gui/Desktop.h"
#include "platform/gui/Screen.h"
#include "platform/gui/XbpMultiCellGroup.h"
#include "platform/render/PangoTextMetrics.h"
#include "platform/text/Literal.h"
#include "tests/fields/datetime/DatesFixture.h"
#include "tests/support/PictureChecks.h"
#include "tests/support/Snapshots.h"
#include "tests/support/TestPictures.h"

namespace kad {
namespace {

using pictures::Pixels;

Pixels snapshotOf(const Value& part, const std::string& name) {
    const std::filesystem::path png = pictures::outDir() / (name + ".png");
    render::snapshot(part.asObject(), png);
    return Pixels::load(png);
}

// The columns holding the text's ink inside an entry's one-pixel frame: the
// pixels that differ from the field's ground beside the frame.
std::pair<int, int> inkColumns(const Pixels& p) {
    int left = INT_MAX, right = -1;
    const uint32_t ground = p.at(1, p.height / 2);
    for (int y = 1; y + 1 < p.height; ++y)
        for (int x = 1; x + 1 < p.width; ++x)
            if (p.at(x, y) != ground) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

class DatesPicturesTest : public DatesTest {
protected:
    static std::shared_ptr<XbpDialog> open(const char* cls) {
        for (const auto& w : Desktop::instance()->children())
            if (w->alive() && isDerivedFrom(Value(w), Value(cls))) return std::dynamic_pointer_cast<XbpDialog>(w);
        return nullptr;
    }
};

TEST_F(DatesPicturesTest, TheFieldsAndBothCalendarsPaint) {
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        screen(dpi);
        const std::string at = std::to_string(dpi);
        send(ClassObject("Napis"), "new", area, pair(20, 250), Value("Data dokumentu"));
        const Value required = dateField(130, 246);
        send(required, "wymagane");
        send(required, "UstawDana", date(2021, 3, 10));
        send(ClassObject("Napis"), "new", area, pair(20, 210), Value("Data zapłaty"_cp));
        const Value disabled = dateField(130, 206);
        send(disabled, "disable", Value(true));
        send(ClassObject("Napis"), "new", area, pair(20, 170), Value("Miesiąc"_cp));
        const Value month = monthField(130, 166);
        gui.runUntilIdle();
        const pictures::Pixels fields = pictures::expectPainted(dlg, "daty-" + at, 0.05);
        // The enabled date and month fields show the date buttons' picture on their buttons.
        for (const Value& f : {required, month}) {
            const pictures::Box button = pictures::boxOf(*dlg, *win(get(f, "Przycisk")));
            EXPECT_TRUE(pictures::hasColour(fields, button,
                                            pictures::testPictureColour(test::picture::kDateButtons), 20));
        }

        Screen::advanceClockMs(1000);
        gui.click(win(get(required, "Przycisk")));
        const auto days = open("Kalendarz");
        ASSERT_TRUE(days);
        gui.runUntilIdle();
        pictures::expectPainted(days, "kalendarz-" + at, 0.05);
        send(Value(days), "destroy");

        Screen::advanceClockMs(1000);
        gui.click(win(get(month, "Przycisk")));
        const auto months = open("KalendarzMiesiecy");
        ASSERT_TRUE(months);
        gui.runUntilIdle();
        pictures::expectPainted(months, "kalendarz-miesiecy-" + at, 0.05);
        send(Value(months), "destroy");
    }
}

// The year's segment is 30 x 20 at 96 dpi: its four digits, black or the
// disabled field's grey, stand whole in it, as wide as in a wide segment and
// clear of its frame, measured as the live screen measures them.
TEST_F(DatesPicturesTest, AYearsDigitsStandWholeInTheirSegment) {
    const auto fixed = Screen::textMetrics();
    Screen::setTextMetrics(std::make_shared<PangoTextMetrics>());
    for (int dpi : {96, 144, 192}) {
        SCOPED_TRACE(dpi);
        screen(dpi);
        const std::string at = std::to_string(dpi);
        for (const bool disabled : {false, true}) {
            SCOPED_TRACE(disabled ? "disabled, 0000" : "2026");
            Value fields[2];
            for (Value& f : fields) {
                f = dateField(20, 200);
                if (disabled) send(f, "disable", Value(true));
                else send(f, "UstawDana", date(2026, 3, 10));
            }
            const auto wide = win(segment(fields[1], 3));
            wide->setSize({200, wide->size().h});
            gui.runUntilIdle();
            const std::string name = disabled ? "rok-0000-" : "rok-2026-";
            const auto [wideLeft, wideRight] = inkColumns(snapshotOf(Value(wide), name + "szeroki-" + at));
            ASSERT_GT(wideRight, wideLeft);
            const Pixels year = snapshotOf(segment(fields[0], 3), name + at);
            const auto [left, right] = inkColumns(year);
            EXPECT_GT(left, 1);
            EXPECT_LT(right, year.width - 2);
            EXPECT_EQ(right - left, wideRight - wideLeft);
            for (const Value& f : fields) send(f, "destroy");
        }
    }
    Screen::setTextMetrics(fixed);
}

// The right-aligned digits of the calendar's last column keep off its right
// edge: a "7" that touched it read as clipped.
TEST_F(DatesPicturesTest, TheCalendarsLastColumnKeepsOffItsEdge) {
    for (int dpi : {96, 144, 192}) {
        SCOPED_TRACE(dpi);
        screen(dpi);
        const Value field = dateField(130, 246);
        send(field, "UstawDana", date(2021, 3, 10));
        gui.runUntilIdle();
        Screen::advanceClockMs(1000);
        gui.click(win(get(field, "Przycisk")));
        const auto days = open("Kalendarz");
        ASSERT_TRUE(days);
        gui.runUntilIdle();
        // The days' grid: the first cell grid made, before the days' names above it.
        Value grid;
        for (const auto& c : days->area()->children())
            if (grid.isNil() && std::dynamic_pointer_cast<XbpMultiCellGroup>(c)) grid = Value(c);
        ASSERT_TRUE(grid.isObject());
        const Pixels p = snapshotOf(grid, "kalendarz-dni-" + std::to_string(dpi));
        ASSERT_GT(p.width, 0);
        // Two pixels at 96 dpi, growing with the screen: every pixel row is
        // one colour there (the cell's ground or a grid line), never ink.
        const int clear = 2 * dpi / 96;
        int inked = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = p.width - clear; x < p.width; ++x) inked += p.at(x, y) != p.at(p.width - 1, y);
        EXPECT_EQ(inked, 0);
        send(Value(days), "destroy");
        send(field, "destroy");
    }
}

}  // namespace
}  // namespace kad
