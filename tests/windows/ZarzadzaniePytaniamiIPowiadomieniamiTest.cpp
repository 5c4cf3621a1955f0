// The stored questions and notifications window: an empty store gives only a
// notice; otherwise the window lists the rows sorted by their text with the
// show flag as a picture and the remembered answer as a word, and every
// toggle (button, Enter, double click) flips the flag, forgets the answer and
// writes the whole list at once, further elements kept; "OK" and Esc only
// close.
#include "windows/ZarzadzaniePytaniamiIPowiadomieniami.h"

#include "outside/sibling/Messages.h"
#include "outside/sibling/PytaniaIPowiadomienia.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Keys.h"
#include "platform/text/Literal.h"
#include "grid/XbpBrowse.h"
#include "tests/support/ArrayBrowseDouble.h"
#include "tests/support/TempFolder.h"
#include "tests/windows/WindowsFixture.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

class StoredQuestionsBase : public WindowsFixture {
protected:
    StoredQuestionsBase() {
        // The former path is read before it is replaced, because the destructor puts it back for
        // whatever runs next in the same process.
        previous_ = PytaniaIPowiadomienia::storeFile();
        PytaniaIPowiadomienia::setStoreFile(folder_ / "store.dat");
        // Plain numbers take the place of the two pictures, so a cell read by shown() tells them
        // apart: 1 is a row that is shown, 2 one that is not.
        Publics::set("XbpBitmapYes", Value(1));
        Publics::set("XbpBitmapNo", Value(2));
        setMessageHandler([this](const MessageRecord& m) {
            notices.push_back(m.text);
            return Value();
        });
    }
    ~StoredQuestionsBase() override {
        // The handler holds a pointer to this fixture, so it has to be taken out before the
        // fixture and its notices are gone.
        setMessageHandler(nullptr);
        Publics::release("XbpBitmapYes");
        Publics::release("XbpBitmapNo");
        PytaniaIPowiadomienia::setStoreFile(previous_);
    }
    // A gtest ASSERT can stand only in a function that returns void. When it fails it leaves this
    // function, not the test that called it.
    static void store(std::vector<Value> rows) { ASSERT_TRUE(PytaniaIPowiadomienia::zapisz(makeArray(std::move(rows)))); }
    static Value row(const std::string& text, const Value& show, const Value& answer) {
        return Value(makeArray({Value(text), show, answer}));
    }
    // The object is created by its class name, and the cast gives null if that name yields another
    // type. With an empty store an object still comes back, so callers test alive() and not the
    // pointer.
    static std::shared_ptr<ZarzadzaniePytaniamiIPowiadomieniami> open() {
        const Value w = send(ClassObject("ZarzadzaniePytaniamiIPowiadomieniami"), "new");
        return std::dynamic_pointer_cast<ZarzadzaniePytaniamiIPowiadomieniami>(w.asObject());
    }
    // The stored rows: text | show | answer (NIL as "-").
    static std::vector<std::string> stored() {
        std::vector<std::string> out;
        const ArrayRef rows = PytaniaIPowiadomienia::wczytaj();
        for (const Value& r : rows->items()) {
            const Array& a = *r.asArray();
            // Elements count from 1. A row with the flag on and no answer reads "Zamknąć?|.T.|-",
            // while a stored answer of false reads ".F.", so a forgotten answer and a "no" stay
            // distinct.
            out.push_back(a.get(1).toText() + "|" + Var2Char(a.get(2)) + "|" + (a.get(3).isNil() ? "-" : Var2Char(a.get(3))));
        }
        return out;
    }
    static Value button(const std::shared_ptr<XbpDialog>& w, const std::string& caption) {
        // Looks through the "PrzyciskZIkona" parts of the window and returns the first with this
        // caption, or an empty Value if there is none.
        const ArrayRef found = XbpFind(Value(w), Value("PrzyciskZIkona"));
        for (const Value& b : found->items())
            if (get(b, "caption").toText() == caption) return b;
        return {};
    }

    std::vector<std::string> notices;

private:
    test::TempFolder folder_{"pytania"};
    fs::path previous_;
};

// The window over the stand-in browse, which keeps what it is given.
class StoredQuestionsTest : public StoredQuestionsBase {
protected:
    // Gives null as long as no list has been made, which is how the empty store test sees that the
    // window never got that far.
    std::shared_ptr<later::Przegladarka> browse() const { return browses_.last(); }
    // Each row as the browse shows it: text | show | answer.
    std::vector<std::string> shown() const {
        std::vector<std::string> out;
        // Rows count from 1 up to and including rowCount(). The second column holds a picture
        // number and goes through Var2Char; a row without an answer ends in a bare bar, as in
        // "Łódź|2|".
        for (std::size_t r = 1; r <= browse()->rowCount(); ++r)
            out.push_back(browse()->cell(r, 1).toText() + "|" + Var2Char(browse()->cell(r, 2)) + "|" +
                          browse()->cell(r, 3).toText());
        return out;
    }

private:
    // Declared only in this fixture, so the tests on StoredQuestionsArrayBrowseTest run with the
    // real list.
    later::ArrayBrowseDouble browses_;
};

class StoredQuestionsArrayBrowseTest : public StoredQuestionsBase {};

TEST_F(StoredQuestionsArrayBrowseTest, TheRealListShowsTheRowsInPolishOrderStretchedToTheWindow) {
    store({row("Zamknąć okno?"_cp, Value(true), Value(true)), row("Łódź"_cp, Value(false), Value()),
           row("Lublin", Value(true), Value(false))});
    auto w = open();
    ASSERT_TRUE(w->alive());
    const Value list = w->oPrzegladarka;
    ASSERT_TRUE(list.isObject());
    EXPECT_EQ(list.asObject()->kadView().cls->name(), "Przegladarka");
    std::vector<std::string> texts;
    const Value rows = get(list, "aArray");
    for (const Value& r : rows.asArray()->items()) texts.push_back(r.asArray()->get(1).toText());
    // Ł lies above the ASCII letters in the code page, so comparing raw bytes would put "Łódź"
    // after "Zamknąć okno?". Polish order puts it between L and Z.
    EXPECT_EQ(texts, (std::vector<std::string>{"Lublin", "Łódź"_cp, "Zamknąć okno?"_cp}));
    EXPECT_EQ(get(list, "nIndeks"), Value(1));
    double sum = 0;
    for (int i = 1; i <= 3; ++i) sum += send(send(list, "getColumn", Value(i)), "currentSize").asArray()->get(1).toNumber(0);
    const double room = send(std::dynamic_pointer_cast<XbpBrowse>(list.asObject())->oHScroll, "currentSize").asArray()->get(1).toNumber(0);
    // The three column widths must add up exactly to the width of the horizontal scroll bar, with
    // no strip left over and nothing cut off.
    EXPECT_EQ(sum, room) << "the columns fill the window";
    w->destroy();
}

TEST_F(StoredQuestionsTest, AnEmptyStoreGivesANoticeAndNoWindow) {
    auto w = open();
    EXPECT_EQ(notices, std::vector<std::string>{"Brak powiadomień i pytań"_cp});
    EXPECT_FALSE(browse());
    EXPECT_FALSE(w->alive());
}

TEST_F(StoredQuestionsTest, TheWindowListsTheRowsSortedByTheirText) {
    store({row("Zamknąć okno?"_cp, Value(true), Value(true)), row("Łódź"_cp, Value(false), Value()),
           row("Lublin", Value(true), Value(false))});
    auto w = open();
    ASSERT_TRUE(w->alive());
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(w->title, "Pytania i powiadomienia");
    EXPECT_EQ(pairOf(w->drawingAreaCurrentSize()), Pair(700, 480));
    EXPECT_TRUE(w->isVisible());
    ASSERT_TRUE(browse());
    EXPECT_EQ(w->oPrzegladarka.asObject().get(), static_cast<Object*>(browse().get()));
    // The list leaves 10 at each side: 10 + 680 + 10 = 700. The buttons below it start at 10 and
    // are 25 high, so they end at 35, 10 short of the list at 45.
    EXPECT_EQ(pairOf(browse()->currentPos()), Pair(10, 45));
    EXPECT_EQ(pairOf(browse()->currentSize()), Pair(680, 420));
    EXPECT_EQ(browse()->nWiersze, Value(2));
    ASSERT_EQ(browse()->columns.size(), 3u);
    EXPECT_EQ(browse()->columns[0].heading, "Treść"_cp);
    EXPECT_EQ(browse()->columns[0].width, 55);
    EXPECT_EQ(Var2Char(Value(makeArray(browse()->columns[0].rest))), "{NIL, NIL, 1}");
    EXPECT_EQ(browse()->columns[1].heading, "Pokazuj");
    EXPECT_EQ(Var2Char(Value(makeArray(browse()->columns[1].rest))), "{NIL, 2}");
    EXPECT_EQ(browse()->columns[2].heading, "Odpowiedź"_cp);
    EXPECT_TRUE(browse()->columns[2].rest.empty());
    EXPECT_EQ(browse()->calls, (std::vector<std::string>{"indeksuj 1", "przeskalujProporcjonalnie 1"}));
    EXPECT_EQ(shown(), (std::vector<std::string>{"Lublin|1|Nie", "Łódź|2|"_cp, "Zamknąć okno?|1|Tak"_cp}));
    // The list has the focus from the start, so keys reach it without a click.
    EXPECT_EQ(gui.focused(), std::static_pointer_cast<XbpWindow>(browse()));

    const Value change = button(w, "Zmień"_cp), ok = button(w, "OK");
    ASSERT_TRUE(change.isObject() && ok.isObject());
    EXPECT_EQ(pairOf(send(change, "currentPos")), Pair(245, 10));
    // "OK" ends at 355 + 100 = 455, which leaves 245 up to the right edge at 700, the same as to
    // the left of "Zmień".
    EXPECT_EQ(pairOf(send(ok, "currentPos")), Pair(355, 10));
    EXPECT_EQ(pairOf(send(ok, "currentSize")), Pair(100, 25));
}

TEST_F(StoredQuestionsTest, ATogglesForgetsTheAnswerAndWritesTheWholeListKeepingExtraElements) {
    store({Value(makeArray({Value("Zamknąć?"_cp), Value(true), Value(true), Value("dodatek"), Value(7)})),
           row("Drukować?"_cp, Value(true), Value(false))});
    auto w = open();
    // Row 2 is "Zamknąć?", although it was stored first, because the window sorts "Drukować?"
    // before it.
    browse()->moveTo(2);
    gui.click(windowOf(button(w, "Zmień"_cp)));
    // The file now has the sorted order too, and the row that was not touched keeps its answer .F.
    EXPECT_EQ(stored(), (std::vector<std::string>{"Drukować?|.T.|.F."_cp, "Zamknąć?|.F.|-"_cp}))
        << "the whole list, as the window holds it";
    const Value first = PytaniaIPowiadomienia::wczytaj()->get(2);
    EXPECT_EQ(first.asArray()->get(4), Value("dodatek"));
    EXPECT_EQ(first.asArray()->get(5), Value(7));
    EXPECT_EQ(browse()->refreshed, 1);

    gui.press(key::Enter);
    EXPECT_EQ(stored(), (std::vector<std::string>{"Drukować?|.T.|.F."_cp, "Zamknąć?|.T.|-"_cp}))
        << "toggled back, the answer stays forgotten";
    EXPECT_EQ(shown()[1], "Zamknąć?|1|"_cp);

    // Row 1 still has its answer .F. here. The double click turns its flag off and drops the
    // answer, and the other row stays as it was.
    browse()->moveTo(1);
    gui.doubleClick(browse());
    EXPECT_EQ(stored(), (std::vector<std::string>{"Drukować?|.F.|-"_cp, "Zamknąć?|.T.|-"_cp}));
}

TEST_F(StoredQuestionsTest, OkAndEscOnlyClose) {
    store({row("Zamknąć?"_cp, Value(true), Value(true))});
    const auto before = stored();
    auto w = open();
    gui.click(windowOf(button(w, "OK")));
    EXPECT_FALSE(w->alive());
    EXPECT_EQ(stored(), before);

    auto again = open();
    gui.press(key::Esc);
    EXPECT_FALSE(again->alive());
    EXPECT_EQ(stored(), before);
}

TEST_F(StoredQuestionsTest, AHiddenNoticeIsListedOffAndToggledOnShowsAgain) {
    // Takes the place of the recording handler, because this test needs real dialogs to tick and
    // close.
    setMessageHandler(dialogMessageHandler);
    int dialogs = 0;
    // Has to be called before the notice, which waits for its dialog: the clicks are queued and
    // run once the program is idle with that dialog open. tick is copied because the queued block
    // runs after this call has returned.
    const auto okWithBox = [&](bool tick) {
        gui.onIdle([&, tick] {
            ++dialogs;
            auto d = FocusManager::activeWindow();
            ASSERT_TRUE(d);
            if (tick) gui.click(gui.find(d, "XbpCheckBox", "Nie pokazuj więcej tego komunikatu"_cp));
            gui.click(gui.find(d, "XbpPushButton", "OK"));
        });
    };
    okWithBox(true);
    PowiadomienieZMozliwosciaUkrycia("x");
    PowiadomienieZMozliwosciaUkrycia("x");
    EXPECT_EQ(dialogs, 1);

    auto w = open();
    ASSERT_TRUE(browse());
    EXPECT_EQ(shown(), std::vector<std::string>{"x|2|"}) << "listed with Pokazuj off";
    // The row was off, so this one toggle turns it on, and the next notice with the text "x" opens
    // its dialog again.
    gui.click(windowOf(button(w, "Zmień"_cp)));
    gui.click(windowOf(button(w, "OK")));
    okWithBox(false);
    PowiadomienieZMozliwosciaUkrycia("x");
    EXPECT_EQ(dialogs, 2) << "shown again";
}

}  // namespace
}  // namespace kad
