// Icon buttons: the fixed F2 and Esc of the OK/Anuluj pair, the picture left
// out when icons are hidden and kept vertically centred, and the per-button
// right of the network version, whose refusal no route can get around.
#include "controls/PrzyciskZIkona.h"
#include "controls/Rysunek.h"
#include "core/Siec.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/Events.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Keys.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/text/Literal.h"
#include "tests/controls/ControlsFixture.h"
#include "tests/support/LaterClasses.h"

namespace kad {
namespace {

// Creates icon buttons in an ordinary dialog or in a record list window and counts their presses.
// Rights are asked while a button is being created, so a test must set the network flag and the
// refusals before it calls `iconButton`.
class PrzyciskZIkonaTest : public ControlsTest {
protected:
    // The flag belongs to the class `Siec` and outlives the test, so it is switched off even when
    // a test ends early.
    ~PrzyciskZIkonaTest() override { network(false); }

    // Without a parent the button goes into the dialog's area. The size of 100 x 25 is what the
    // expected picture and badge positions are calculated from.
    std::shared_ptr<PrzyciskZIkona> iconButton(const Value& caption, int picture, const Value& parent = {}) {
        auto b = made<PrzyciskZIkona>("PrzyciskZIkona", parent.isNil() ? area : parent, pair(10, 10), pair(100, 25),
                                      caption, Value(picture));
        b->activateSlot = block([this](Args&) { ++presses; });
        return b;
    }
    // Through the class object, as the host sets it: a raw write to the class
    // variable before the class's first use would be overwritten by its
    // initialisation at the first read.
    static void network(bool on) { set(ClassObject("Siec"), "wersjaSieciowa", Value(on)); }
    // A record list window of that name.
    std::shared_ptr<later::Plan> plan(const std::string& name) {
        auto p = made<later::Plan>("Plan");
        p->cNazwaOkna = Value(name);
        Args a{Value(), Value(), pair(50, 50), pair(500, 300)};
        p->create(a);
        return p;
    }
    // Returns the shared list itself, so a test can empty it with `clear` and then look only at
    // later questions.
    static std::vector<std::string>& asked() { return later::KontrolaUzytkownikow::asked(); }

    later::LaterClasses later;
    int presses = 0;
};

// Caption and picture must both match, letter for letter. A different case, a leading blank, or
// the caption of one pair with the picture of the other gives no shortcut, and `SkrotKlawiszowy`
// stays nil.
TEST_F(PrzyciskZIkonaTest, OnlyTheExactOkAndAnulujPairsGetShortcuts) {
    const struct {
        std::string caption;
        int picture;
        Value key;
    } cases[] = {
        {"OK", kOk, Value(key::F2)},         {"Anuluj", kCancel, Value(key::Esc)}, {"Zapisz", kOk, Value()},
        {"Zakończ"_cp, kCancel, Value()},    {"OK", kCalendar, Value()},           {"ok", kOk, Value()},
        {" Anuluj", kCancel, Value()},       {"Anuluj", kOk, Value()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        auto b = iconButton(Value(c.caption), c.picture);
        EXPECT_EQ(b->SkrotKlawiszowy, c.key);
    }
}

TEST_F(PrzyciskZIkonaTest, HiddenIconsLeaveOutThePictureUnlessTheCaptionIsEmpty) {
    option("ukryjIkony", true);
    auto captioned = iconButton(Value("Szukaj"), kOk);
    EXPECT_TRUE(captioned->oIkona.isNil());
    // Resizing normally moves the picture too, so a button without one must get through the same
    // call with its new size intact.
    send(Value(captioned), "setSize", pair(120, 40));
    EXPECT_EQ(pairOf(captioned->currentSize()), Pair(120, 40));
    EXPECT_TRUE(iconButton(Value(""), kOk)->oIkona.isObject());
    // Blanks count as a caption here, unlike the empty text above, which keeps its picture because
    // the button would otherwise show nothing.
    EXPECT_TRUE(iconButton(Value("   "), kOk)->oIkona.isNil());
    option("ukryjIkony", false);
    EXPECT_TRUE(iconButton(Value("Szukaj"), kOk)->oIkona.isObject());
}

TEST_F(PrzyciskZIkonaTest, ThePictureStaysFourPixelsInAndCentredVertically) {
    auto b = iconButton(Value("Zapisz"), kOk);
    const Value picture = b->oIkona;
    EXPECT_EQ(pairOf(get(picture, "aTruePos")), Pair(4, 4.5));
    send(Value(b), "setSize", pair(100, 40));
    EXPECT_EQ(pairOf(get(picture, "aTruePos")), Pair(4, 12));
    send(Value(b), "setPosAndSize", pair(0, 0), pair(100, 25));
    EXPECT_EQ(pairOf(get(picture, "aTruePos")), Pair(4, 4.5));
    EXPECT_EQ(pairOf(b->currentPos()), Pair(0, 0));
}

TEST_F(PrzyciskZIkonaTest, ACommandButtonWithAShortcutShowsItsBadgeOnThePicture) {
    auto b = iconButton(Value("OK"), kOk);
    const Value badge = b->oIkonaSkrotu;
    ASSERT_TRUE(badge.isObject());
    const auto [px, py] = pairOf(send(b->oIkona, "currentPos"));
    const double w = pairOf(send(badge, "currentSize")).first;
    // The badge mirrors the picture: its right edge is as far from the button's right side as the
    // picture is from the left. It sits 2 pixels lower than the picture.
    EXPECT_EQ(pairOf(get(badge, "aTruePos")), Pair(100 - px - w, py - 2));
    EXPECT_TRUE(iconButton(Value("Anuluj"), kCancel)->oIkonaSkrotu.isNil()) << "Esc has no badge";
}

TEST_F(PrzyciskZIkonaTest, InTheNetworkVersionAPlanButtonAsksItsTrimmedRight) {
    network(true);
    auto window = plan("Kontrahenci");
    const Value inside = objectValue(window->area());
    auto b = iconButton(Value(" Usuń "_cp), kCancel, inside);
    // Blanks around the caption are removed for the question only; the button keeps them in its
    // own caption. The right is asked once for the button.
    EXPECT_EQ(asked(), std::vector<std::string>{"Wywołanie w oknie \"Kontrahenci\" funkcji \"Usuń\""_cp});
    EXPECT_EQ(b->caption, Value(" Usuń "_cp));
    EXPECT_TRUE(b->isEnabled());

    later::KontrolaUzytkownikow::refused().insert("Wywołanie w oknie \"Kontrahenci\" funkcji \"Popraw\""_cp);
    auto refused = iconButton(Value("Popraw"), kOk, inside);
    EXPECT_FALSE(refused->isEnabled());
    EXPECT_TRUE(refused->oIkona.isObject()) << "the picture stays";

    // Drops the questions of the two buttons above, so that anything found afterwards must come
    // from the blank captions.
    asked().clear();
    iconButton(Value(""), kOk, inside);
    iconButton(Value("   "), kOk, inside);
    EXPECT_TRUE(asked().empty()) << "no right for an empty or blank caption";
}

TEST_F(PrzyciskZIkonaTest, OutsideTheNetworkVersionOrAPlanNoRightIsAsked) {
    // The refusal is in place from the start, so a question asked by mistake would show up as a
    // disabled button as well as in the list.
    later::KontrolaUzytkownikow::refused().insert("Wywołanie w oknie \"Kontrahenci\" funkcji \"Usuń\""_cp);
    auto window = plan("Kontrahenci");
    EXPECT_TRUE(iconButton(Value("Usuń"_cp), kOk, objectValue(window->area()))->isEnabled());
    // Each half takes away one condition: first the window is a record list but the network flag
    // is off, then the flag is on but the button stands in an ordinary dialog.
    network(true);
    EXPECT_TRUE(iconButton(Value("Usuń"_cp), kOk)->isEnabled()) << "an ordinary dialog";
    EXPECT_TRUE(asked().empty());
}

TEST_F(PrzyciskZIkonaTest, ARefusedButtonCannotBePressedByAnyRouteAndStaysDisabled) {
    network(true);
    auto window = plan("Faktury");
    later::KontrolaUzytkownikow::refused().insert("Wywołanie w oknie \"Faktury\" funkcji \"OK\""_cp);
    auto b = iconButton(Value("OK"), kOk, objectValue(window->area()));
    ASSERT_FALSE(b->isEnabled());
    // The refused button keeps its shortcut key, so the shortcut's route can still reach it and
    // has to be stopped as well.
    ASSERT_EQ(b->SkrotKlawiszowy, Value(key::F2));

    // The picture is a control of its own lying on the button, so a click on it is a route
    // separate from the button's.
    gui.click(std::dynamic_pointer_cast<Rysunek>(b->oIkona.asObject()), Point{2, 2});
    send(Value(b), "keyboard", Value(key::Enter));
    PostAppEvent(ev::Activate, Value(), Value(), Value(b));  // the shortcut handler's route
    gui.runUntilIdle();
    // `enable` must not lift the refusal. The activation is posted once more afterwards, and the
    // count of 0 covers the attempts both before and after this call.
    send(Value(b), "enable");
    EXPECT_FALSE(b->isEnabled());
    PostAppEvent(ev::Activate, Value(), Value(), Value(b));
    gui.runUntilIdle();
    EXPECT_EQ(presses, 0);

    // An allowed button of the same window presses as any other.
    auto allowed = iconButton(Value("Anuluj"), kCancel, objectValue(window->area()));
    // Shows that a posted activation does press a button that is allowed, so the 0 above comes
    // from the refusal and not from a route that never works.
    PostAppEvent(ev::Activate, Value(), Value(), Value(allowed));
    gui.runUntilIdle();
    EXPECT_EQ(presses, 1);
}

}  // namespace
}  // namespace kad
