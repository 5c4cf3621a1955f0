// The font field: the chosen font as "family, size", the dialog's fixed start,
// the clear button, the text part nobody types into, its geometry, long values
// kept whole, and the buttons gone with the field.
#include "fields/datetime/PoleCzcionki.h"
#include "platform/gui/FontDesc.h"
#include "platform/gui/Screen.h"
#include "platform/gui/drive/UiScript.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/StdText.h"
#include "platform/text/Literal.h"
#include "tests/fields/datetime/DatesFixture.h"

namespace kad {
namespace {

class PoleCzcionkiTest : public DatesTest {
protected:
    // The icon pictures have to be there before a field is created with its two buttons.
    PoleCzcionkiTest() { test::addIconPictures({8, 12}); }
    // The size array is handed on as it is, so a caller that keeps it sees what the field writes
    // into it.
    std::shared_ptr<PoleCzcionki> fontField(Value size = pair(300, 20)) {
        const Value f = send(ClassObject("PoleCzcionki"), "new", area, pair(0, 200), size);
        send(f, "create");
        return std::dynamic_pointer_cast<PoleCzcionki>(f.asObject());
    }
    void press(const Value& button) {
        Screen::advanceClockMs(1000);
        gui.click(win(button));
    }
    // Trims the blanks that pad the stored text. A test that cares about the padding reads
    // pobierzDana itself.
    static std::string value(const std::shared_ptr<PoleCzcionki>& f) {
        return AllTrim(send(Value(f), "pobierzDana").toText());
    }
};

TEST_F(PoleCzcionkiTest, TheDialogsFontBecomesTheText) {
    // Notes each font request and answers from a queue. The queue needs one entry for each
    // expected dialog, since front() on an empty deque is undefined.
    struct Seen : UiScript {
        std::vector<FontDialogRequest> asked;
        std::deque<std::optional<FontDesc>> answers;
        std::optional<FontDesc> fontDialog(const FontDialogRequest& r) override {
            asked.push_back(r);
            auto a = answers.front();
            answers.pop_front();
            return a;
        }
    };
    const auto f = fontField();
    auto seen = std::make_shared<Seen>();
    FontDesc arial;
    arial.family = "Arial";
    arial.points = 12;
    // The first dialog chooses Arial 12, the second is cancelled.
    seen->answers = {arial, std::nullopt};
    // The hooks in force are kept and put back after the two dialogs, so that the later click and
    // the fixture's clean-up run with the script they began with.
    const auto script = UiHooks::forThisThread();
    UiHooks::install(seen);
    f->selectFont();
    EXPECT_EQ(value(f), "Arial, 12");
    f->selectFont();
    UiHooks::install(script);
    EXPECT_EQ(value(f), "Arial, 12") << "cancel leaves the value";
    ASSERT_EQ(seen->asked.size(), 2u);
    // The second request was made while the field showed "Arial, 12", yet it starts from the same
    // font and size as the first.
    for (const auto& r : seen->asked) {
        EXPECT_EQ(r.title, "Wybierz czcionkę"_cp);
        EXPECT_EQ(r.font.family, "Times New Roman") << "whatever the field shows";
        EXPECT_EQ(r.font.points, 10);
    }

    press(f->oDiscardFont);
    // Compared untrimmed: the cleared field gives a full width of blanks, not "".
    EXPECT_EQ(send(Value(f), "pobierzDana"), Value(Space(PoleCzcionki::kDlugosc))) << "the text field's empty value";
}

TEST_F(PoleCzcionkiTest, TheTextPartTakesNoTypingAndKeepsLongValues) {
    const Value size = pair(300, 20);
    const auto f = fontField(size);
    // The field narrows the caller's own array: 300 becomes 260, and the 40 taken off hold the two
    // buttons at x 260 and 280.
    EXPECT_EQ(pairOf(size), Pair(260, 20));
    EXPECT_EQ(pairOf(send(Value(f), "currentSize")), Pair(260, 20));
    EXPECT_EQ(pairOf(send(f->oSelectFont, "currentPos")), Pair(260, 200));
    EXPECT_EQ(pairOf(send(f->oDiscardFont, "currentPos")), Pair(280, 200));
    // The text part is disabled and skipped by Tab, while the button that opens the dialog stays
    // usable.
    EXPECT_FALSE(win(Value(f))->tabStop);
    EXPECT_FALSE(win(Value(f))->isEnabled());
    EXPECT_TRUE(win(f->oSelectFont)->isEnabled());

    // The second text runs to 52 characters and contains an ł, so a cut value or a wrong code page
    // would both show.
    for (const char* font : {"Times New Roman, 10", "Bardzo Długa Nazwa Rodziny Czcionek Pogrubionych, 14"}) {
        const std::string text = toCp852(font);
        send(Value(f), "ustawDana", Value(text), Value(false));
        EXPECT_EQ(value(f), text);
    }
    send(Value(f), "enable");
    EXPECT_TRUE(win(Value(f))->tabStop) << "the options editor's enable makes it typeable again";
}

TEST_F(PoleCzcionkiTest, DestroyTakesTheButtons) {
    const auto f = fontField();
    // Both windows are taken first, so that they can still be asked after the field is gone.
    const auto choose = win(f->oSelectFont), clear = win(f->oDiscardFont);
    send(Value(f), "destroy");
    EXPECT_EQ(choose->status(), 0);
    EXPECT_EQ(clear->status(), 0);
    // A status of 0 alone would not show that the parent let go of the button, so its list of
    // children is searched as well.
    for (const auto& child : win(area)->children()) EXPECT_NE(child, choose);
}

}  // namespace
}  // namespace kad
