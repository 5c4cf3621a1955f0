// The wizard window: its frame laid out from the wanted size, the buttons
// at their places and states, every way of closing it, the fixed size, and
// the support footer.
#include "controls/Rysunek.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/Keys.h"
#include "platform/gui/XbpStatic.h"
#include "platform/runtime/MemVars.h"
#include "tests/arraybrowse/KreatorFixture.h"

namespace kad {
namespace {

// A step that only counts what the buttons ask of it.
class KrokLicznik : public virtual Object {
public:
    // Both methods are reachable by name and return the new count, so this object can sit in the
    // window's oKrok without being a Krok.
    static const ClassInfo& later() {
        return later::standIn<KrokLicznik>("KrokLicznik", [](ClassBuilder<KrokLicznik>& c) {
            c.method("dalej", [](KrokLicznik& k, Args&) { return Value(++k.next); })
                .method("wstecz", [](KrokLicznik& k, Args&) { return Value(++k.back); });
        });
    }
    KAD_LATER_VIEW(KrokLicznik)
    double next = 0, back = 0;
};

using KreatorOknoTest = KreatorTest;

// The list is returned by value, so callers may loop over it after the array that XbpFind gave has
// gone.
std::vector<Value> allOf(const std::shared_ptr<XbpWindow>& w, const char* cls) {
    return XbpFind(Value(w), Value(cls))->items();
}

TEST_F(KreatorOknoTest, TheFrameHasItsPictureHeadingAndButtons) {
    kreator();
    // The wanted size is checked against the drawing area, not against the outer frame with its
    // title and borders.
    EXPECT_EQ(sizeOf(win->drawingAreaCurrentSize()).w, 560);
    EXPECT_EQ(sizeOf(win->drawingAreaCurrentSize()).h, 300);
    const auto pictures = allOf(win, "Rysunek");
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<Rysunek>(pictures[0].asObject())->nResource.toNumber(0), 82);
    EXPECT_TRUE(krok() != nullptr);
    // At 75 wide, Back ends at 390 where Next begins. Next ends at 465, ten short of Cancel, and
    // Cancel ends at 550, ten from the right edge of 560.
    const double xs[] = {315, 390, 475};
    const char* captions[] = {"< Wstecz", "Dalej >", "Anuluj"};
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const Value b = button(i);
        EXPECT_EQ(x(b), xs[i - 1]);
        EXPECT_EQ(y(b), 10);
        EXPECT_EQ(width(b), 75);
        EXPECT_EQ(height(b), 23);
        EXPECT_EQ(caption(b), captions[i - 1]);
    }
    EXPECT_FALSE(enabled(button(1)));
    EXPECT_TRUE(enabled(button(2)));
    EXPECT_TRUE(enabled(button(3)));
    EXPECT_TRUE(win->isVisible());
    EXPECT_FALSE(win->lPokazPomoc);
    EXPECT_TRUE(win->minSize.isArray());
    // Equal smallest and largest sizes, in width and in height, are what make the window fixed.
    EXPECT_TRUE(exactEquals(win->minSize.asArray()->get(1), win->maxSize.asArray()->get(1)));
    EXPECT_TRUE(exactEquals(win->minSize.asArray()->get(2), win->maxSize.asArray()->get(2)));

    // A third argument to init replaces picture 82 of the frame. This window is not the fixture's
    // win, so the test destroys it itself.
    auto other = std::make_shared<Kreator>();
    Args a{Value("Inny"), pairOf(500, 260), Value(5)};
    other->init(a);
    const auto picture = allOf(other, "Rysunek");
    ASSERT_EQ(picture.size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<Rysunek>(picture[0].asObject())->nResource.toNumber(0), 5);
    other->destroy();
}

TEST_F(KreatorOknoTest, NextAndBackOnlyAskTheStep) {
    kreator();
    auto counter = std::make_shared<KrokLicznik>();
    // With the real step swapped out, a click can do no more than raise a count; a status still at
    // 1 then shows that the buttons themselves neither move nor close anything.
    win->oKrok = Value(std::static_pointer_cast<Object>(counter));
    gui.click(part(button(2)));
    // Back starts disabled, so it has to be enabled before a click on it can count.
    send(button(1), "enable");
    gui.click(part(button(1)));
    EXPECT_EQ(counter->next, 1);
    EXPECT_EQ(counter->back, 1);
    EXPECT_EQ(win->status(), 1);
    EXPECT_TRUE(win->isVisible());
}

TEST_F(KreatorOknoTest, EscF10TheCloseBoxAndCancelCloseTheWindow) {
    // The actions read win and the buttons when they are called, so the list can be built before
    // any window exists and still reach the one made in each round.
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"Esc", [&] { gui.press(key::Esc); }},
        {"F10", [&] { gui.press(key::F10); }},
        {"close box", [&] { gui.closeWindow(win); }},
        {"Cancel", [&] { gui.click(part(button(3))); }},
    };
    for (const auto& [name, close] : ways) {
        SCOPED_TRACE(name);
        kreator();
        // The focus goes to a button of the new window, so that Esc and F10 arrive there and not
        // at whatever had the focus in the round before.
        FocusManager::setFocus(part(button(2)));
        close();
        EXPECT_NE(win->status(), 1);
    }
}

TEST_F(KreatorOknoTest, TheFooterSeparatorIs545WideInAnyWindow) {
    Publics::set(Kreator::kTelefon, Value("Pomoc: 12 345 67 89 (pn-pt 8-16)"));
    Publics::set(Kreator::kWWW, Value("www.example.com"));
    Publics::set(Kreator::kEmail, Value("pomoc@example.com"));
    // At 560 the line could pass for the window width less 15. At 700 that would give 685, so the
    // second round proves that 545 is a constant.
    for (double w : {560.0, 700.0}) {
        SCOPED_TRACE(w);
        kreator(false, pairOf(w, 300));
        win->stopka();
        std::vector<Value> separators;
        // Type and height must both match, and the size check below then demands exactly one such
        // line.
        for (const Value& s : allOf(win, "XbpStatic"))
            if (get(s, "type").toNumber(0) == 17 && y(s) == 70) separators.push_back(s);
        ASSERT_EQ(separators.size(), 1u);
        EXPECT_EQ(width(separators[0]), 545);
        const auto links = allOf(win, "HyperLacze");
        ASSERT_EQ(links.size(), 2u);
        EXPECT_EQ(caption(links[0]), "www.example.com");
        EXPECT_EQ(x(links[1]), 460);
        EXPECT_EQ(y(links[1]), 50);
        bool phone = false;
        // The flag stays true once one label carries the phone text, wherever it stands among the
        // others.
        for (const Value& label : allOf(win, "Napis")) phone |= caption(label) == "Pomoc: 12 345 67 89 (pn-pt 8-16)";
        EXPECT_TRUE(phone);
        win->destroy();
    }
    Publics::release(Kreator::kTelefon);
    Publics::release(Kreator::kWWW);
    Publics::release(Kreator::kEmail);
}

}  // namespace
}  // namespace kad
