// Progress bars: the fraction and its limits, repaints and task-bar reports
// only when the rounded fraction changes, the painted parts and text at each
// scale, the task-bar progress from new to destroy, and steps sent from a
// worker thread while the bar's window lives in this one.
#include <atomic>
#include <cmath>
#include <thread>

#include "controls/PasekPostepu.h"
#include "core/Tessaly.h"
#include "outside/auxlib/TaskbarState.h"
#include "outside/sibling/NumberFunctions.h"
#include "platform/gui/Colors.h"
#include "platform/gui/GuiLock.h"
#include "tests/controls/ControlsFixture.h"
#include "tests/support/LaterClasses.h"

namespace kad {
namespace {

// Drives a progress bar through its messages and compares what a step changes: the recorded
// drawing operations, the number of paints, and the progress kept for the window's task-bar
// button. A block hooked to the bar counts the paints, while texts and filled boxes are read back
// from the bar's drawing record. The task-bar state is reached through static calls and keyed by
// the window handle, so it outlives a bar and has to be reset around a test. The rounded fraction
// links the checks: a step that leaves it unchanged must not paint.
class PasekPostepuTest : public ControlsTest {
protected:
    // The state is shared by the whole process, so progress left by an earlier test would falsify
    // the user counts here.
    PasekPostepuTest() { TaskbarState::reset(); }
    ~PasekPostepuTest() override { TaskbarState::reset(); }

    std::shared_ptr<PasekPostepu> bar(Value size = pair(200, 20)) {
        auto b = made<PasekPostepu>("PasekPostepu", area, pair(10, 10), size);
        // Hooked after creation, so a paint made while the bar is being built is not counted.
        b->paintSlot = block([this](Args&) { ++paints; });
        return b;
    }
    static TaskbarButton taskbar() { return TaskbarState::of(static_cast<int64_t>(Tessaly::getHwnd())); }
    // The texts the bar wrote at its last paint.
    static std::vector<std::string> texts(const std::shared_ptr<PasekPostepu>& b) {
        std::vector<std::string> out;
        for (const DrawOp& op : b->drawn())
            if (op.kind == DrawKind::StringAt) out.push_back(op.text);
        return out;
    }
    static std::vector<std::pair<Value, std::vector<Point>>> fills(const std::shared_ptr<PasekPostepu>& b) {
        // Drawing order is kept, so a comparison also fixes which part is painted first.
        std::vector<std::pair<Value, std::vector<Point>>> out;
        for (const DrawOp& op : b->drawn())
            if (op.kind == DrawKind::Box && op.fill == 2) out.emplace_back(op.ink.colour, op.points);
        return out;
    }

    later::LaterClasses later;
    // Atomic because in the worker test the paint block runs on the other thread.
    std::atomic<int> paints{0};
};

TEST_F(PasekPostepuTest, NewStartsTheTaskBarProgressWithoutAPercentageAndDestroyStopsIt) {
    // Another user of the same button shows 77 %; the new bar sends no percentage of its own.
    const auto hwnd = static_cast<int64_t>(Tessaly::getHwnd());
    // Progress is counted by users: this call makes one, the bar the second, and destroying the
    // bar leaves one again.
    TaskbarState::startProgress(hwnd);
    TaskbarState::notifyProgress(hwnd, 77);
    auto b = bar();
    EXPECT_EQ(taskbar().progressUsers, 2);
    EXPECT_EQ(taskbar().percent, 77);
    EXPECT_EQ(get(Value(b), "Current"), Value(0));
    EXPECT_EQ(get(Value(b), "Maximum"), Value(100));
    EXPECT_EQ(b->nColor, Value(GraMakeRGBColor(144, 158, 194)));
    send(Value(b), "destroy");
    EXPECT_EQ(taskbar().progressUsers, 1);
    // Removes the test's own user, so the next bar is the sole one and its end must bring the
    // progress to a stop.
    TaskbarState::stopProgress(hwnd);
    auto alone = bar();
    EXPECT_TRUE(taskbar().inProgress());
    dlg->destroy();  // the window takes the bar along
    EXPECT_FALSE(taskbar().inProgress());
}

TEST_F(PasekPostepuTest, ProgressIsLimitedAboveButNotBelow) {
    auto b = bar();
    const Value v(b);
    const struct {
        // A maximum of 0 gives 0 instead of a division, 150 of 100 is cut to 1, and -5 of 100
        // stays -0.05 because there is no lower limit.
        double current, maximum, fraction;
    } cases[] = {{5, 0, 0}, {150, 100, 1}, {1, 3, 0.33}, {2, 3, 0.67}, {-5, 100, -0.05}, {45, 100, 0.45}};
    for (const auto& c : cases) {
        set(v, "Maximum", Value(c.maximum));
        set(v, "Current", Value(c.current));
        EXPECT_DOUBLE_EQ(b->progress(), c.fraction) << c.current << " / " << c.maximum;
    }
}

TEST_F(PasekPostepuTest, TheFractionRoundsAsTheSiblingLibraryDoesTiesIncluded) {
    auto b = bar();
    for (double maximum : {1000.0, 400.0, 8.0, 200000.0}) {
        b->setMaximum(maximum);
        // A step is 0.0005 of the maximum, so the loop lands on or next to the halfway cases: with
        // 1000, a current of 5 is 0.005. Both sides get the same current, so the error that builds
        // up in the sum does not matter and exact equality can be asked.
        for (double current = -maximum / 10; current <= maximum; current += maximum / 2000) {
            b->setCurrent(current);
            ASSERT_EQ(b->progress(), Zaokraglij(current / maximum, 2)) << current << " / " << maximum;
        }
    }
}

TEST_F(PasekPostepuTest, MaximumZeroShowsZeroAndAFullBarStopsRepainting) {
    auto b = bar();
    set(Value(b), "Maximum", Value(0));
    b->paintNow();
    EXPECT_EQ(texts(b), std::vector<std::string>{"0 %"});
    set(Value(b), "Maximum", Value(10));
    set(Value(b), "Current", Value(9.5));
    // The step of 1 goes from 9.5 to 10.5, past the maximum of 10, and the fraction is cut to 1.
    // The further steps find it still at 1 and so paint nothing.
    send(Value(b), "increment");
    EXPECT_EQ(texts(b), std::vector<std::string>{"100 %"});
    EXPECT_EQ(taskbar().percent, 100);
    const int painted = paints;
    for (int i = 0; i < 5; ++i) send(Value(b), "increment");
    EXPECT_EQ(paints, painted);
}

// Two decimals give 101 values from 0.00 to 1.00, hence 100 changes in 1000 steps; the other 900
// steps must stay silent.
TEST_F(PasekPostepuTest, ThousandStepsGiveAHundredPaintsAndReports) {
    auto b = bar();
    set(Value(b), "Maximum", Value(1000));
    int reports = 0, last = taskbar().percent;
    for (int i = 0; i < 1000; ++i) {
        send(Value(b), "increment");
        if (taskbar().percent != last) ++reports;
        last = taskbar().percent;
    }
    EXPECT_EQ(paints, 100);
    EXPECT_EQ(reports, 100);
    EXPECT_EQ(last, 100);
}

TEST_F(PasekPostepuTest, ColouredAndWhitePartsMeetAtTheRoundedBoundary) {
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        screen(dpi);
        auto b = bar();
        const Size s = sizeOf(b->realSize());
        set(Value(b), "Current", Value(44));
        send(Value(b), "increment");
        // For a bar 200 pixels wide the edge is 90: colour covers 0 to 89 and white 90 to 199.
        // Corner points are inclusive, so the parts neither overlap nor leave a gap.
        const int edge = static_cast<int>(std::lround(0.45 * s.w));
        EXPECT_EQ(fills(b), (std::vector<std::pair<Value, std::vector<Point>>>{
                                {b->nColor, {{0, 0}, {edge - 1, s.h - 1}}},
                                {Value(clr::White), {{edge, 0}, {s.w - 1, s.h - 1}}}}));
        EXPECT_EQ(texts(b), std::vector<std::string>{"45 %"});
    }
}

TEST_F(PasekPostepuTest, AFiveLogicalPixelStripShowsItsTextOnlyWhenScaled) {
    auto thin = bar(pair(200, 5));
    thin->paintNow();
    EXPECT_TRUE(texts(thin).empty());
    screen(144);
    // The bar is made after the change of scale. At 144 dpi the factor is 1.5, so 5 logical pixels
    // are 7.5 device pixels and the baseline comes out at 8.
    auto scaled = bar(pair(200, 5));
    scaled->paintNow();
    EXPECT_EQ(texts(scaled), std::vector<std::string>{"0 %"});
    for (const DrawOp& op : scaled->drawn())
        if (op.kind == DrawKind::StringAt) {
            EXPECT_EQ(op.points.at(0).y, 8) << "the baseline at 5 logical pixels";
        }
}

TEST_F(PasekPostepuTest, NegativeStepsAreReportedAndANegativeFractionIsAllWhite) {
    auto b = bar();
    set(Value(b), "Current", Value(49));
    send(Value(b), "increment");
    const int painted = paints;
    send(Value(b), "increment", Value(-10));
    EXPECT_EQ(paints, painted + 1);
    EXPECT_EQ(taskbar().percent, 40);
    // From 40 the step leads to -20. The task bar stops at 0, yet the bar's own text keeps the
    // negative value and the coloured part is left out altogether.
    send(Value(b), "increment", Value(-60));
    EXPECT_EQ(paints, painted + 2);
    EXPECT_EQ(taskbar().percent, 0) << "the task bar shows no less than nothing";
    const Size s = sizeOf(b->realSize());
    EXPECT_EQ(fills(b), (std::vector<std::pair<Value, std::vector<Point>>>{
                            {Value(clr::White), {{0, 0}, {s.w - 1, s.h - 1}}}}));
    EXPECT_EQ(texts(b), std::vector<std::string>{"-20 %"});
}

TEST_F(PasekPostepuTest, PaintBeforeCreateOrAfterDestroyDrawsNothing) {
    auto unmade = std::make_shared<PasekPostepu>();
    unmade->paintSlot = block([this](Args&) { ++paints; });
    send(Value(unmade), "paint");
    EXPECT_TRUE(unmade->drawn().empty());
    auto b = bar();
    send(Value(b), "destroy");
    const int painted = paints;
    send(Value(b), "paint");
    // A step of 50 would change the rounded fraction, so the unchanged count shows that the
    // destroyed bar refuses to paint, not that there was nothing new.
    send(Value(b), "increment", Value(50));
    EXPECT_EQ(paints, painted);
}

TEST_F(PasekPostepuTest, AWorkerThreadAdvancesABarOfThisThread) {
    auto b = bar();
    set(Value(b), "Maximum", Value(20000));
    {
        // This thread must give the lock up before it waits in join, or the worker would wait for
        // the lock and this thread for the worker. The block ends before the checks, so they run
        // with the lock held again.
        GuiRelease released;  // the worker paints under the model lock
        std::thread worker([&] {
            for (int i = 0; i < 20000; ++i) b->increment();
        });
        worker.join();
    }
    EXPECT_EQ(paints, 100);
    EXPECT_EQ(taskbar().percent, 100);
    EXPECT_EQ(texts(b), std::vector<std::string>{"100 %"});
}

}  // namespace
}  // namespace kad
