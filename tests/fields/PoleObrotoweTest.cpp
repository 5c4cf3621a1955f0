// The spin field: the change callback at every spin's end and on a changed
// leave, Enter as Tab, the number selected on entry, the highlight and the
// required marker.
#include "platform/runtime/ClassBuilder.h"
#include "tests/fields/FieldsFixture.h"

namespace kad {
namespace {

using PoleObrotoweTest = FieldsTest;

}  // namespace

// A spin field that notes the selections it is asked for before the edit
// control fits them to its text.
class ObrotoweZaznaczenia : public PoleObrotowe {
    KAD_CLASS(ObrotoweZaznaczenia)
public:
    Value setMarked(const Value& marks) {
        asked.push_back(pairOf(marks));
        return PoleObrotowe::setMarked(marks);
    }
    std::vector<Pair> asked;
};

KAD_REGISTER(ObrotoweZaznaczenia, "ObrotoweZaznaczenia") {
    c.parents<PoleObrotowe>().method("setMarked", &ObrotoweZaznaczenia::setMarked);
}

namespace {

TEST_F(PoleObrotoweTest, ChangeCallbackAtEverySpinEndAndOnAChangedLeave) {
    const Value f = spin();
    send(f, "UstawDana", Value(5));
    int runs = 0;
    std::size_t arguments = 99;
    set(f, "bZmiana", block([&](Args& a) {
            ++runs;
            arguments = a.size();
        }));
    focus(f);
    gui.press(key::Up);
    gui.press(key::Up);
    EXPECT_EQ(send(f, "pobierzDana"), Value(7));
    gui.press(key::Down);
    gui.press(key::Down);
    EXPECT_EQ(runs, 4);
    EXPECT_EQ(arguments, 0u);
    away();
    EXPECT_EQ(runs, 4) << "back at the entry value";

    focus(f);
    away();
    EXPECT_EQ(runs, 4) << "no spin, no change";

    focus(f);
    send(f, "UstawDana", Value(8));
    EXPECT_EQ(runs, 4) << "a value set by code runs nothing";
    away();
    EXPECT_EQ(runs, 5) << "8 differs from the entry value";

    focus(f);
    gui.press(key::Up);
    away();
    EXPECT_EQ(runs, 7) << "once at the spin's end, once on leaving";
}

TEST_F(PoleObrotoweTest, EnterMovesOnAndNeverReachesTheSpinButton) {
    const Value f = spin();
    const Value next = text(20, 60);
    send(f, "UstawDana", Value(3));
    focus(f);
    gui.press(key::Enter);
    EXPECT_EQ(gui.focused(), win(next));
    EXPECT_EQ(send(f, "pobierzDana"), Value(3));
}

TEST_F(PoleObrotoweTest, FocusMarksTheNumberAndHighlights) {
    const Value f = send(ClassObject("ObrotoweZaznaczenia"), "new", area, pair(20, 120), pair(80, 22));
    send(f, "create");
    send(f, "UstawDana", Value(42));
    const Value before = bg(f);
    focus(f);
    // Str() of a whole number is 10 wide: {1, 11} is asked, held as the whole text.
    EXPECT_EQ(std::dynamic_pointer_cast<ObrotoweZaznaczenia>(f.asObject())->asked, std::vector<Pair>{Pair(1, 11)});
    EXPECT_EQ(pairOf(edit(f)->queryMarked()), Pair(1, 3));
    EXPECT_EQ(bg(f), Value(kHighlight));
    option("podswietlaniePol", false);
    away();
    EXPECT_EQ(bg(f), before);
    focus(f);
    EXPECT_EQ(bg(f), before) << "off: no highlight";
    away();
    EXPECT_EQ(bg(f), before);
}

TEST_F(PoleObrotoweTest, RequiredMarkerBesideTheBottomLine) {
    const Value f = send(ClassObject("PoleObrotowe"), "new", area, pair(100, 120), pair(80, 22));
    send(f, "create", Value(77));
    EXPECT_EQ(send(get(f, "helpLink"), "getID"), Value(77));
    EXPECT_EQ(win(f)->presParam(10), Value(-27.0));
    send(f, "wymagane");
    const auto star = gui.find(win(area), "Napis", "*");
    ASSERT_TRUE(star);
    EXPECT_TRUE(star->isVisible());
    EXPECT_EQ(pairOf(send(objectValue(star), "currentPos")), Pair(88, 120));
}

}  // namespace
}  // namespace kad
