// The list box field: the chosen position and its text, choosing by text,
// Enter as Tab that still reaches the list, and its required marks.
#include "controls/Napis.h"
#include "platform/text/Literal.h"
#include "tests/fields/datetime/DatesFixture.h"

namespace kad {
namespace {

// Fills a list box field with three items and checks it by position, by text, by key and by its
// marks. Positions count from 1 in the order of adding, and 0 means that nothing is chosen.
class PoleRozwinieteTest : public DatesTest {
protected:
    Value listField() {
        const Value f = send(ClassObject("PoleRozwiniete"), "new", area, pair(40, 100), pair(120, 80));
        send(f, "create");
        // The items are converted to CP852 before they are added, since the source text holds
        // Polish letters.
        for (const char* item : {"Gotówka", "Kasa", "Bank"}) send(f, "addItem", Value(toCp852(item)));
        return f;
    }
};

TEST_F(PoleRozwinieteTest, ThePositionAndTextOfTheChosenItem) {
    const Value f = listField();
    EXPECT_EQ(get(f, "PobierzDana"), Value(0));
    EXPECT_EQ(get(f, "PobierzZawartosc"), Value(""));
    set(f, "UstawDana", Value(2));
    EXPECT_EQ(send(f, "PobierzDana"), Value(2));
    EXPECT_EQ(send(f, "PobierzZawartosc"), Value("Kasa"));
    // Spaces around the text don't matter: "  Bank " finds the third item.
    send(f, "ustawZawartosc", Value("  Bank "));
    EXPECT_EQ(get(f, "PobierzDana"), Value(3));
    send(f, "ustawZawartosc", Value("Skarbiec"));
    EXPECT_EQ(get(f, "PobierzDana"), Value(3)) << "an unknown text changes nothing";
    EXPECT_TRUE(win(f)->tabStop);
}

TEST_F(PoleRozwinieteTest, EnterMovesOnAndStillReachesTheList) {
    const Value f = listField();
    // Created after the list, as the place where Enter should move the focus.
    const Value next = text(200, 100);
    auto selected = std::make_shared<int>(0);
    set(f, "itemSelected", block([selected](Args&) { ++*selected; }));
    send(f, "UstawDana", Value(1));
    focus(f);
    gui.press(key::Enter);
    EXPECT_EQ(gui.focused(), win(next));
    EXPECT_EQ(*selected, 1) << "the list box had the Enter too";
}

TEST_F(PoleRozwinieteTest, EachRequiredCallAddsAMark) {
    const Value f = listField();
    send(f, "Wymagane");
    send(f, "Wymagane");
    int stars = 0;
    for (const auto& child : win(area)->children())
        if (auto n = std::dynamic_pointer_cast<Napis>(child); n && n->caption.toText() == "*") {
            ++stars;
            // For a field at (40, 100) of 120 by 80 the mark stands at x 40 - 12 and y 100 + 80 -
            // 20. A second call puts another star on the same spot, so the count is 2.
            EXPECT_EQ(pairOf(n->currentPos()), Pair(28, 160));
            EXPECT_TRUE(n->isVisible());
        }
    EXPECT_EQ(stars, 2);
}

}  // namespace
}  // namespace kad
