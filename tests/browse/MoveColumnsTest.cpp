// Hiding, moving and dragging columns of the browse base: which presses on a
// heading or a footing start a drag, where a dropped heading lands (the mouse
// driven through the host's loop, with a drag service standing in for the
// composite controls' one), moving by places, and hiding, collapsing and
// restoring columns.
#include <gtest/gtest.h>

#include <optional>

#include "composite/DragAndDrop.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/Events.h"
#include "platform/gui/XbpIWindow.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/text/Literal.h"
#include "tests/browse/SummingBrowse.h"
#include "tests/support/LaterClasses.h"

namespace kad {
namespace {

// The drag service: one drag at a time; the held column is picked up into the
// window's drawing area at the first pointer motion, follows the pointer and
// goes back to its master on release, which then hears endDrag.
class DragService : public virtual Object {
public:
    // What a drag holds between start and release. The window and master pointers are weak, so a
    // drag keeps no part alive. The list of started columns and the drop count outlast the drag,
    // for the tests to read.
    struct State {
        std::weak_ptr<XbpWindow> control, parent;
        std::weak_ptr<Object> master;
        std::optional<Point> last;
        // Bare addresses, used for comparing identity and not for reaching the column.
        std::vector<const Object*> started;  // the columns, in the order they were offered
        int drops = 0;
    };
    // One state for the whole process, because the class methods have no instance to keep it in;
    // the fixture resets it for each test.
    static State& state() {
        static State s;
        return s;
    }
    static const ClassInfo& later() {
        return later::standIn<DragService>("DragAndDrop", [](ClassBuilder<DragService>& c) {
            c.classMethod("start", [](const ClassInfo&, Args& a) {
                State& s = state();
                auto control = std::dynamic_pointer_cast<XbpWindow>(arg(a, 0).asObject());
                EXPECT_TRUE(control) << "the service is given a control";
                // A second start is ignored while the held part is alive. If that part has been
                // destroyed in the meantime, lock() gives null and the new drag is accepted.
                if (!control || s.control.lock()) return Value();
                s.control = control;
                s.master = arg(a, 1).asObject();
                // The parent at the moment of the press is what the release compares with to learn
                // whether the column was picked up.
                s.parent = std::dynamic_pointer_cast<XbpWindow>(control->parentPart());
                // An empty last position marks a drag without motion so far; the first motion then
                // picks the column up.
                s.last.reset();
                s.started.push_back(control.get());
                return Value();
            });
            c.classMethod("handle", [](const ClassInfo&, Args& a) {
                return Value(handle(static_cast<int64_t>(arg(a, 0).toNumber()), arg(a, 1), arg(a, 3)));
            });
        });
    }

private:
    // Moves a part under another parent without a jump on the screen. Positions are relative to
    // the parent, so the screen origin is read before setParent: a part at (300, 50) put under a
    // parent at (100, 20) gets the position (200, 30).
    static void reparent(const std::shared_ptr<XbpWindow>& control, const std::shared_ptr<XbpWindow>& to) {
        const Point at = control->screenOrigin();
        Args a{Value(std::static_pointer_cast<Object>(to))};
        control->setParent(a);
        const Point base = to->screenOrigin();
        control->XbpWindow::setPos({at.x - base.x, at.y - base.y}, false);
    }

    // Answers false on every path, whether or not a drag took the event.
    static bool handle(int64_t code, const Value& mp1, const Value& target) {
        State& s = state();
        auto control = s.control.lock();
        if (!control) return false;
        if (code == ev::Motion) {
            // The event's position is relative to its target, and the target can differ from one
            // event to the next, so it is turned into screen coordinates: a target at (100, 40)
            // with {40, 8} gives (140, 48).
            const Point origin = PrawdziwaPozycja(target);
            const Point now{origin.x + static_cast<int>(mp1.asArray()->get(1).toNumber()),
                            origin.y + static_cast<int>(mp1.asArray()->get(2).toNumber())};
            // A repeated motion at the same point changes nothing.
            if (s.last && s.last->x == now.x && s.last->y == now.y) return false;
            // The first motion changes the parent but leaves the column where it is on the screen.
            // Later motions shift it by the pointer's step: from x 140 to x 150 it moves by 10.
            if (!s.last) {
                const Value area = XbpClosest(Value(std::static_pointer_cast<Object>(control)), Value("XbpIWindow"));
                reparent(control, std::dynamic_pointer_cast<XbpWindow>(area.asObject()));
            } else {
                const Point p = control->pos();
                control->XbpWindow::setPos({p.x + now.x - s.last->x, p.y + now.y - s.last->y}, false);
            }
            s.last = now;
            return false;
        }
        if (code != ev::LbUp) return false;
        auto master = std::dynamic_pointer_cast<XbpWindow>(s.master.lock());
        // Without a motion the parent is still the one remembered at the press, so a plain click
        // counts no drop and sends no endDrag.
        const bool pickedUp = control->parentPart() != s.parent.lock();
        const std::optional<Point> last = s.last;
        // The drag is cleared before the master hears endDrag, so events handled during that call
        // find no drag in progress and a new start would be accepted.
        s.control.reset();
        s.master.reset();
        s.parent.reset();
        if (pickedUp && master) {
            // The column goes back under the master first, so the endDrag handler finds it there
            // and has to put it into its column group itself.
            reparent(control, master);
            ++s.drops;
            send(Value(master), "endDrag", Value(std::static_pointer_cast<Object>(control)),
                 last ? pairOf(last->x, last->y) : Value());
        }
        return false;
    }
};

class MoveColumnsTest : public SummingTest {
protected:
    MoveColumnsTest() {
        DragService::state() = {};
        gui.deliverAsHost(true);
    }

    // A browse of `n` columns 100 wide, headed "K1" ... "Kn".
    std::shared_ptr<SummingBrowse> columns(int n, Size room = {620, 300}) {
        // The counter gives each table a new name, t1, t2 and so on, so a test can build a second
        // browse beside the first one's files.
        auto g = summing(sales({{"Pierwsza", 1, 2, ""}}, "t" + std::to_string(++tables)), room);
        // The columns all show the same field; the headings are what tells them apart when a
        // column is addressed by name.
        for (int i = 1; i <= n; ++i) add(g, field("NAZWA"), "K" + std::to_string(i));
        g->Rearrange();
        return g;
    }
    static std::shared_ptr<XbpWindow> part(const Value& v) { return std::dynamic_pointer_cast<XbpWindow>(v.asObject()); }
    static std::shared_ptr<XbpWindow> heading(const std::shared_ptr<XbpCustomBrowse>& g, int n) {
        return part(get(g->GetColumn(n), "Heading"));
    }
    static std::vector<const Object*>& started() { return DragService::state().started; }

    ScopedClass service{DragService::later()};
    int tables = 0;
};

TEST_F(MoveColumnsTest, APressStartsADragOnlyOutsideTheSizingBandsOfAMovableColumn) {
    auto g = columns(3);
    const auto head = heading(g, 2);
    const int w = head->size().w;
    ASSERT_EQ(w, 100);
    struct Case {
        int x;
        bool drags;
    };
    // At a width of 100 the presses at 10 and 90 start a drag, while 9 and 91 lie in the sizing
    // bands along the two edges.
    for (const Case& c : {Case{9, false}, Case{10, true}, Case{w - 10, true}, Case{w - 9, false}}) {
        // Cleared for each case, so the count belongs to this press alone.
        started().clear();
        press(head, Point{c.x, 8});
        EXPECT_EQ(started().size(), c.drags ? 1u : 0u) << c.x;
        if (c.drags) {
            EXPECT_EQ(started()[0], g->GetColumn(2).asObject().get()) << "the column is dragged, not its heading";
        }
    }
    EXPECT_EQ(DragService::state().drops, 0) << "a press and release without motion drops nothing";
    EXPECT_EQ(order(g), (std::vector<int>{1, 2, 3}));

    g->SetLeftFrozen(arr({Value(1)}));
    started().clear();
    press(heading(g, 1), Point{50, 8});
    EXPECT_TRUE(started().empty()) << "a left-frozen column";

    // Lets go of the first dialog before the browse with a single column is built.
    dlg.reset();
    auto lone = columns(1);
    press(heading(lone, 1), Point{50, 8});
    EXPECT_TRUE(started().empty()) << "a browse of one column";
}

TEST_F(MoveColumnsTest, APressInASizingBandSizesTheColumnInstead) {
    auto g = columns(3);
    // The press at 98 of 100 lies in the right sizing band, so the 30 pixels of motion widen the
    // column and the drag service is not started.
    gui.drag(heading(g, 2), Point{98, 8}, Point{128, 8});
    EXPECT_TRUE(started().empty());
    EXPECT_GT(part(g->GetColumn(2))->size().w, 100) << "the press reached the grid's heading handling";
    EXPECT_EQ(order(g), (std::vector<int>{1, 2, 3}));
}

TEST_F(MoveColumnsTest, AFootingPressDragsItsColumnBecauseTheColumnCountsItself) {
    auto g = columns(3);
    for (int i = 1; i <= 3; ++i) {
        const Value c = g->GetColumn(i);
        get(c, "FooterLayout").asArray()->at(6) = Value(24);
        get(c, "FooterLayout").asArray()->at(7) = Value("");
        // Sent once both layout entries are in place, and before the footing is fetched and
        // pressed below.
        send(c, "RearrangeFooting");
    }
    const auto foot = part(get(g->GetColumn(3), "Footing"));
    press(foot, Point{50, 8});
    ASSERT_EQ(started().size(), 1u);
    EXPECT_EQ(started()[0], g->GetColumn(3).asObject().get());
    started().clear();
    // At x 5 the press is nearer to the edge than the 10 pixels a drag needs, the same limit as on
    // a heading.
    press(foot, Point{5, 8});
    EXPECT_TRUE(started().empty()) << "the sizing band";
}

TEST_F(MoveColumnsTest, ADroppedHeadingLandsBeforeTheColumnWhoseLeftEdgeIsNearest) {
    auto g = columns(4);
    // Measured from the first heading, because the drag's end point is given relative to the
    // heading where the drag starts.
    const int third = heading(g, 3)->screenOrigin().x - heading(g, 1)->screenOrigin().x;
    ASSERT_EQ(third, 200);
    // The pointer is released at x 203 from the first heading. Of the left edges 0, 100, 200 and
    // 300 the one at 200 is nearest, so column 1 lands before column 3.
    gui.drag(heading(g, 1), Point{40, 8}, Point{third + 3, 8});
    EXPECT_EQ(DragService::state().drops, 1);
    EXPECT_EQ(order(g), (std::vector<int>{2, 1, 3, 4}));
    // During the drag the column sat in the window's drawing area and then under the browse, so
    // its return to the scrolling group has to be checked.
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(part(g->GetColumn(i))->parentPart(), std::static_pointer_cast<XbpPartHandler>(g->oScrollBG)) << i;
    EXPECT_EQ(part(g->GetColumn(1))->pos().x, 100) << "laid out again in its new place";
    EXPECT_EQ(part(g->GetColumn(2))->pos().x, 0);
}

// The program's own drag service in place of the double.
class RealDragServiceTest : public MoveColumnsTest {
protected:
    ScopedClass realService{DragAndDrop::staticClass()};
};

TEST_F(RealDragServiceTest, TheProgramsDragServiceCarriesAHeadingToItsNewPlace) {
    auto g = columns(4);
    const int third = heading(g, 3)->screenOrigin().x - heading(g, 1)->screenOrigin().x;
    gui.drag(heading(g, 1), Point{40, 8}, Point{third + 3, 8});
    EXPECT_EQ(order(g), (std::vector<int>{2, 1, 3, 4}));
    EXPECT_EQ(DragService::state().drops, 0) << "the double was not asked";
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(part(g->GetColumn(i))->parentPart(), std::static_pointer_cast<XbpPartHandler>(g->oScrollBG)) << i;
}

TEST_F(MoveColumnsTest, ADropNearestToItselfOrOnAFrozenColumnMovesNothingAndRestoresTheLayout) {
    auto g = columns(4);
    g->SetLeftFrozen(arr({Value(1)}));
    // Column 2 moved by a few pixels: its own left edge is the nearest.
    gui.drag(heading(g, 2), Point{40, 8}, Point{46, 8});
    // Six pixels of motion are enough to pick the column up, so a drop is counted. The pointer is
    // then 46 from the column's own left edge and 54 from the next one, and the order stays.
    EXPECT_EQ(DragService::state().drops, 1);
    // The order covers the scrolling columns alone; the frozen column 1 is not in it.
    EXPECT_EQ(order(g), (std::vector<int>{2, 3, 4}));
    // Column 4 dropped on the frozen column.
    const int back = heading(g, 1)->screenOrigin().x - heading(g, 4)->screenOrigin().x;
    // The distance is negative, as heading 1 lies to the left of heading 4; the release falls 2
    // pixels inside the frozen heading.
    gui.drag(heading(g, 4), Point{40, 8}, Point{back + 2, 8});
    EXPECT_EQ(DragService::state().drops, 2);
    EXPECT_EQ(order(g), (std::vector<int>{2, 3, 4}));
    for (int i = 2; i <= 4; ++i) {
        EXPECT_EQ(part(g->GetColumn(i))->parentPart(), std::static_pointer_cast<XbpPartHandler>(g->oScrollBG)) << i;
        // Positions count from the scrolling group, which does not hold the frozen column: column
        // 2 is at 0 and column 4 at 200.
        EXPECT_EQ(part(g->GetColumn(i))->pos().x, (i - 2) * 100) << i;
    }
    // Released where it was taken: the drop point is the pointer's.
    send(Value(g), "endDrag", g->GetColumn(3), Value());
    EXPECT_EQ(order(g), (std::vector<int>{2, 3, 4})) << "no position: cancelled";
    EXPECT_EQ(part(g->GetColumn(3))->parentPart(), std::static_pointer_cast<XbpPartHandler>(g->oScrollBG));
}

TEST_F(MoveColumnsTest, APressOnATableBrowsesHeadingCaptionDragsItsColumn) {
    sales({{"Pierwsza", 1, 2, ""}});
    callFunction("DbCloseArea");
    auto g = tableBrowse("sprzedaz", {{field("NAZWA"), Value(20), Value("Pierwsza kolumna")},
                                      {field("NAZWA"), Value(20), Value("Wartość netto"_cp)}});
    std::shared_ptr<XbpWindow> caption;
    // Takes the last child at least 40 wide and passes over narrower ones.
    for (const auto& child : heading(g, 2)->children())
        if (auto label = std::dynamic_pointer_cast<XbpWindow>(child); label && label->size().w >= 40) caption = label;
    ASSERT_TRUE(caption) << "the heading's caption label";
    // The middle of a label at least 40 wide is 20 or more from its edges, clear of the 10-pixel
    // sizing bands. The press lands on a child of the heading and must still drag the column.
    press(caption, Point{caption->size().w / 2, 4});
    ASSERT_EQ(started().size(), 1u);
    EXPECT_EQ(started()[0], g->GetColumn(2).asObject().get());
}

TEST_F(MoveColumnsTest, MovingByPlacesStopsAtTheEndsAndNeverMovesAFrozenColumn) {
    auto g = columns(5);
    // Column 5 is already last, so a step to the right has nowhere to go.
    g->moveColumn(Value(5), Value(1));
    EXPECT_EQ(order(g), (std::vector<int>{1, 2, 3, 4, 5}));
    // Five places to the left of place 3 would be before the start, so the column stops at place
    // 1.
    g->moveColumn(Value(3), Value(-5));
    EXPECT_EQ(order(g), (std::vector<int>{3, 1, 2, 4, 5}));
    EXPECT_EQ(part(g->GetColumn(3))->pos().x, 0) << "laid out";
    // The first argument is the column's number, not its place: column 1 stands second in {3, 1,
    // 2, 4, 5} and two places on makes it fourth.
    g->moveColumn(Value(1), Value(2));
    EXPECT_EQ(order(g), (std::vector<int>{3, 2, 4, 1, 5}));
    // Freezing takes column 5 out of the scrolling order, and the move asked for next must not
    // bring it back.
    g->SetLeftFrozen(arr({Value(5)}));
    g->moveColumn(Value(5), Value(-1));
    EXPECT_EQ(g->LeftFrozen->size(), 1u);
    EXPECT_EQ(order(g), (std::vector<int>{3, 2, 4, 1}));
    EXPECT_TRUE(g->aPoczatkowaKolejnosc.isNil()) << "the initial order is the concrete browse's, never moved";
}

TEST_F(MoveColumnsTest, HidingCollapsesAColumnAndRestoringGivesItsWidthBack) {
    auto g = columns(3);
    const Value me(g);
    const auto col2 = part(g->GetColumn(2));
    // An unknown heading, a nil and a zero name no column, so none of the three calls may collapse
    // anything.
    send(me, "ukryjKolumne", Value("Nie ma takiej"));
    send(me, "ukryjKolumne", Value());
    send(me, "ukryjKolumne", Value(0));
    EXPECT_EQ(col2->size().w, 100);
    send(me, "ukryjKolumne", Value("K2"));
    // Hiding sets the width to zero as well as the visibility, which is why column 3 moves from
    // 200 to 100.
    EXPECT_EQ(col2->size().w, 0);
    EXPECT_FALSE(col2->isVisible());
    EXPECT_EQ(part(g->GetColumn(3))->pos().x, 100) << "the grid laid out anew";

    send(me, "PrzywrocKolumne", Value(col2));
    EXPECT_EQ(col2->size().w, 100);
    EXPECT_TRUE(col2->isVisible());
    EXPECT_EQ(part(g->GetColumn(3))->pos().x, 200);

    // With false as the second argument the column loses its width but stays visible.
    send(me, "ukryjKolumne", Value(3), Value(false));
    const auto col3 = part(g->GetColumn(3));
    EXPECT_EQ(col3->size().w, 0);
    EXPECT_TRUE(col3->isVisible()) << "collapsed, still shown";
    // Changed after the column was collapsed: getting 60 back instead of 100 shows that the width
    // is read from this array at the moment of restoring.
    g->aOryginalnaSzerokosc->at(3) = Value(60);
    send(me, "PrzywrocKolumne", Value("K3"));
    EXPECT_EQ(col3->size().w, 60) << "the width it was added with, exactly";

    // A column of another browse, or a number beyond the columns, is none of this browse's.
    send(me, "PrzywrocKolumne", Value(9));
    // The first browse is still held by g and me, so it can be sent messages after its dialog is
    // let go.
    dlg.reset();
    auto other = columns(2);
    // The foreign column is number 1 in its own browse; it must not be collapsed through a browse
    // it does not belong to.
    send(me, "ukryjKolumne", other->GetColumn(1));
    EXPECT_EQ(part(other->GetColumn(1))->size().w, 100);

    // hideLastColumn collapses the column just added, and nothing after a refused one.
    other->lLastColumnAdded = false;
    // With the flag false the last column is one that was added earlier, and it has to keep its
    // width.
    send(Value(other), "hideLastColumn");
    EXPECT_EQ(part(other->GetColumn(2))->size().w, 100);
    other->lLastColumnAdded = true;
    send(Value(other), "hideLastColumn");
    EXPECT_EQ(part(other->GetColumn(2))->size().w, 0);
    EXPECT_TRUE(part(other->GetColumn(2))->isVisible());
}

}  // namespace
}  // namespace kad
