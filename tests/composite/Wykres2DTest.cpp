// Line charts: the limits and their widening, the plotting area under the
// title, the lines, sorting and zones, the thinning of x labels and y ticks,
// and the guards that end the drawing of an axis that has no scale, no step
// or too many ticks, or labels on some points only.
#include <cmath>

#include "composite/Wykres2D.h"
#include "platform/gui/Gra.h"
#include "platform/gui/XbpPresSpace.h"
#include "tests/composite/CompositeFixture.h"

namespace kad {
namespace {

// Builds line charts through the class object, feeds them points and checks the outcome in two
// places: the chart's own members, and the drawing operations recorded by its presentation space.
// The helpers filter that record by kind, text or tick shape, and measure text in the same space,
// so the expected positions follow the font in use. Each test makes its own chart, because points,
// limits and recorded operations build up over a chart's life. Points and the relative mode are
// set before osie is called, as the axes are drawn from what the chart holds at that moment.
class Wykres2DTest : public CompositeTest {
protected:
    // With no margins given the chart keeps 10 px on each side, so a width of 400 leaves 380. The
    // tick helpers below rely on that 10 px at the left and at the bottom.
    static std::shared_ptr<Wykres2D> chart(const char* title = "Sprzedaż", Value size = pairOf(400, 300),
                                           Value margins = {}) {
        return as<Wykres2D>(send(ClassObject("Wykres2D"), "new", Value(title), size, margins));
    }
    // Each inner list is one point: x, y and, if wanted, a label as the third element.
    static Value points(std::initializer_list<std::vector<Value>> list) {
        auto out = makeArray();
        for (const auto& p : list) out->add(Value(makeArray(p)));
        return Value(out);
    }
    // Nothing clears the record between calls, so the result also holds what making the chart
    // drew: the Box of the cleared bitmap and the StringAt of the title.
    static std::vector<DrawOp> drawn(const std::shared_ptr<Wykres2D>& c, DrawKind kind) {
        std::vector<DrawOp> out;
        for (const DrawOp& op : presSpaceOf(c->oPS)->ops())
            if (op.kind == kind) out.push_back(op);
        return out;
    }
    // The texts come in the order of drawing, which lets a test tell the x axis numbers from the y
    // axis numbers that follow them.
    static std::vector<std::string> texts(const std::shared_ptr<Wykres2D>& c) {
        std::vector<std::string> out;
        for (const DrawOp& op : drawn(c, DrawKind::StringAt)) out.push_back(op.text);
        return out;
    }
    // Tick marks on the y axis: 4 px across it at the left margin.
    static int yTicks(const std::shared_ptr<Wykres2D>& c) {
        int n = 0;
        for (const DrawOp& op : drawn(c, DrawKind::Line))
            if (op.points[0].x == 8 && op.points[1].x == 12 && op.points[0].y == op.points[1].y) ++n;
        return n;
    }
    // Counts vertical strokes from y 8 to y 12, centred on the bottom margin at 10. The exact end
    // points leave out longer lines such as the axis itself.
    static int xTicks(const std::shared_ptr<Wykres2D>& c) {
        int n = 0;
        for (const DrawOp& op : drawn(c, DrawKind::Line))
            if (op.points[0].y == 8 && op.points[1].y == 12 && op.points[0].x == op.points[1].x) ++n;
        return n;
    }
    // Corner 0 lies above corner 1 and y grows upwards, so the difference is positive.
    static double textHeight(const std::shared_ptr<Wykres2D>& c, const std::string& s) {
        const auto box = GraQueryTextBox(*presSpaceOf(c->oPS), s);
        return box[0].y - box[1].y;
    }
    static double textWidth(const std::shared_ptr<Wykres2D>& c, const std::string& s) {
        const auto box = GraQueryTextBox(*presSpaceOf(c->oPS), s);
        return box[2].x - box[0].x;
    }
    static Value xy(double x, double y) { return pairOf(x, y); }
};

// Widening a chart without points has to leave its limits nil. Each axis then finds its limits on
// its own: (1, 5), (3, 2) and (2, 9) give the minimum 1, 2 and the maximum 3, 9, and the later (3,
// 9) equals the maximum and moves nothing. Only the point with a third element adds to aLabels,
// hence one entry.
TEST_F(Wykres2DTest, LimitsFollowThePointsAndWidenOnlyOnceSet) {
    auto c = chart();
    send(Value(ObjectRef(c)), "poszerz", Value(1.5));
    EXPECT_TRUE(c->aMax.asArray()->get(1).isNil());
    c->dodajPunkty(points({{Value(1), Value(5)}, {Value(3), Value(2)}, {Value(2), Value(9), Value("luty")}}));
    c->dodajPunkty(points({{Value(3), Value(9)}}));
    EXPECT_EQ(at(c->aMin, 1), 1);
    EXPECT_EQ(at(c->aMin, 2), 2);
    EXPECT_EQ(at(c->aMax, 1), 3);
    EXPECT_EQ(at(c->aMax, 2), 9);
    EXPECT_EQ(c->aLabels.asArray()->size(), 1u);

    auto w = chart();
    w->dodajPunkty(points({{Value(0), Value(0)}, {Value(10), Value(20)}}));
    // The factor multiplies the maxima, 10 to 15 and 20 to 30; the minimum of x is still 0.
    w->poszerz(Value(1.5));
    EXPECT_EQ(at(w->aMax, 1), 15);
    EXPECT_EQ(at(w->aMax, 2), 30);
    EXPECT_EQ(at(w->aMin, 1), 0);
}

// The height loses both 10 px margins and a strip of one and a half text heights for the title,
// which leaves 280 - 1.5 h. The title stands 1.5 h below the top of the bitmap, rounded to a whole
// pixel.
TEST_F(Wykres2DTest, ThePlottingAreaLiesInsideTheMarginsBelowTheTitle) {
    auto c = chart();
    const double h = textHeight(c, "Sprzedaż");
    EXPECT_GT(h, 0);
    EXPECT_EQ(at(c->aDrawSize, 1), 380);
    EXPECT_DOUBLE_EQ(at(c->aDrawSize, 2), 280 - 1.5 * h);
    const auto title = drawn(c, DrawKind::StringAt);
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0].points[0].y, std::lround(300 - 1.5 * h));
    EXPECT_EQ(drawn(c, DrawKind::Box).size(), 1u) << "the bitmap cleared";
}

// A line needs two points, so a single point draws nothing and three points give two lines.
TEST_F(Wykres2DTest, LinesJoinThePointsInTheirOrderAndSortingLeavesTheLabels) {
    auto single = chart();
    single->dodajPunkty(points({{Value(1), Value(1)}}));
    single->polaczPunkty();
    EXPECT_TRUE(drawn(single, DrawKind::Line).empty());

    auto c = chart();
    c->dodajPunkty(points({{Value(3), Value(1), Value("c")}, {Value(1), Value(2), Value("a")}, {Value(2), Value(3), Value("b")}}));
    // Sorting reorders aPoints by x, but aLabels keeps the order of adding: c, a, b. After a sort
    // the same index no longer leads to a point and its own label.
    c->sortujPunkty();
    std::vector<double> xs;
    for (const Value& p : c->aPoints.asArray()->items()) xs.push_back(at(p, 1));
    EXPECT_EQ(xs, (std::vector<double>{1, 2, 3}));
    std::vector<std::string> labels;
    for (const Value& l : c->aLabels.asArray()->items()) labels.push_back(l.toText());
    EXPECT_EQ(labels, (std::vector<std::string>{"c", "a", "b"}));
    c->polaczPunkty();
    const auto lines = drawn(c, DrawKind::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_LT(lines[0].points[0].x, lines[0].points[1].x);
    EXPECT_EQ(lines[0].points[1], lines[1].points[0]);
}

TEST_F(Wykres2DTest, AZoneIsTheSameRectangleWhicheverCornerComesFirst) {
    // Puts the drawn corners in order with min and max, so the comparison sees the area covered
    // and not the order in which the corners were passed on.
    auto boxOf = [](bool swapped) {
        auto c = chart();
        c->dodajPunkty(points({{Value(0), Value(0)}, {Value(10), Value(10)}}));
        const Value a = xy(2, 3), b = xy(6, 8);
        c->strefa(swapped ? b : a, swapped ? a : b, Value(GraMakeRGBColor(200, 230, 200)));
        const auto boxes = drawn(c, DrawKind::Box);
        // The first box is the cleared bitmap and the second the zone, which is why back() is
        // read. ASSERT_EQ can't be used here: it returns without a value, and this lambda returns
        // a Rect.
        EXPECT_EQ(boxes.size(), 2u);
        const Point p = boxes.back().points[0], q = boxes.back().points[1];
        return Rect{std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
    };
    const Rect plain = boxOf(false);
    EXPECT_EQ(plain, boxOf(true));
    EXPECT_EQ(plain.left, 10 + 76);  // 2 of 10 on 380 pixels
}

// Two labels of equal width set w / 2 apart overlap by half, so the third point loses its label to
// the second.
TEST_F(Wykres2DTest, XLabelsKeepTenPixelsApartAndInsideTheBitmap) {
    auto c = chart();
    c->wzglednyWykres(Value(true));
    const std::string label = "MMMMMM";
    const double w = textWidth(c, label);
    // A label no wider than the two 10 px margins together could fit inside the bitmap even at the
    // edge, and the count below would no longer hold.
    ASSERT_GT(w, 20);
    // Relative mode on 0..380: x maps to x + 10.
    c->dodajPunkty(points({{Value(0), Value(0), Value(label)},
                           {Value(100), Value(1), Value(label)},
                           {Value(100 + w / 2), Value(2), Value(label)},
                           {Value(380), Value(3), Value(label)}}));
    // An x step of 10 would give ticks on a numeric scale, but labelled points take the place of
    // that scale.
    c->osie(Value(makeArray({Value(""), Value("")})), Value(makeArray({Value(10), Value(1)})));
    int drawnLabels = 0;
    for (const std::string& t : texts(c)) drawnLabels += t == label;
    EXPECT_EQ(drawnLabels, 2) << "the one at the edge and the one too near are skipped";
    EXPECT_EQ(xTicks(c), 0) << "labels draw no ticks";
}

// Steps of 10 on 0..100 over 200 px stand 20 px apart, under the limit of 25, so every other one
// is dropped: 0 is drawn, 10 at 20 px is skipped, 20 at 40 px is drawn, and so on up to 100. That
// makes six ticks and six labels.
TEST_F(Wykres2DTest, YTicksAndLabelsStandAtLeast25PixelsApart) {
    auto probe = chart("");
    const double th = textHeight(probe, "");
    // A plotting area 200 high: top margin 300 - 1.5 th - 10 - 200.
    auto c = chart("", pairOf(400, 300), Value(makeArray({Value(10), Value(10), Value(10), Value(90 - 1.5 * th)})));
    // The spacing worked out for this test holds only for a height of 200, so it stops here if the
    // margins add up to something else.
    ASSERT_DOUBLE_EQ(at(c->aDrawSize, 2), 200);
    c->dodajPunkty(points({{Value(0), Value(0)}, {Value(10), Value(100)}}));
    c->wzglednyWykres(Value(true));
    c->osie(Value(makeArray({Value("x"), Value("y")})), Value(makeArray({Value(1), Value(10)})));
    EXPECT_EQ(yTicks(c), 6);
    std::vector<std::string> numbers;
    for (const std::string& t : texts(c))
        if (t.size() && t != "x" && t != "y" && std::isdigit(static_cast<unsigned char>(t[0]))) numbers.push_back(t);
    // The x axis labels 0..10 come first, then the y labels.
    ASSERT_GE(numbers.size(), 6u);
    const std::vector<std::string> yLabels(numbers.end() - 6, numbers.end());
    EXPECT_EQ(yLabels, (std::vector<std::string>{"0", "20", "40", "60", "80", "100"}));
}

TEST_F(Wykres2DTest, AnAxisWithoutScaleStepOrRoomForItsTicksEndsAtOnce) {
    struct Case {
        const char* name;
        std::vector<std::vector<Value>> pts;
        bool relative;
        Value steps;
        int xTicks, yTicks;
    };
    const Value normal = Value(makeArray({Value(1), Value(1)}));
    const Case cases[] = {
        {"labels on some points only", {{Value(1), Value(1), Value("a")}, {Value(2), Value(2)}, {Value(3), Value(3)}}, false,
         normal, 0, 3},
        {"a zero range", {{Value(1), Value(5)}, {Value(2), Value(5)}}, true, normal, 2, 0},
        {"a step of 0", {{Value(0), Value(0)}, {Value(5), Value(5)}}, false, Value(makeArray({Value(0), Value(1)})), 0, 6},
        {"a negative step", {{Value(0), Value(0)}, {Value(5), Value(5)}}, false, Value(makeArray({Value(1), Value(-1)})), 6,
         0},
        {"a tiny step over a million", {{Value(0), Value(0)}, {Value(1000000), Value(1000000)}}, false,
         Value(makeArray({Value(0.001), Value(0.001)})), 0, 0},
    };
    for (const Case& c : cases) {
        auto w = chart();
        auto list = makeArray();
        for (const auto& p : c.pts) list->add(Value(makeArray(p)));
        w->dodajPunkty(Value(list));
        w->wzglednyWykres(Value(c.relative));
        w->osie(Value(makeArray({Value("x"), Value("y")})), c.steps);
        EXPECT_EQ(xTicks(w), c.xTicks) << c.name;
        EXPECT_EQ(yTicks(w), c.yTicks) << c.name;
    }
    // Without points there are no limits to scale by. Two of the six lines are the axes, which
    // leaves four strokes for the arrowheads.
    auto empty = chart();
    empty->osie(Value(makeArray({Value("x"), Value("y")})), normal);
    EXPECT_EQ(drawn(empty, DrawKind::Line).size(), 6u) << "axes and arrowheads only";
}

}  // namespace
}  // namespace kad
