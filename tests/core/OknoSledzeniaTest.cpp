// The trace window: its first row, reading the log in pieces of at most 10240
// bytes without ever showing a line split in two, blank pieces skipped, the
// list it builds, and closing it ending the application.
#include "CoreTestSupport.h"
#include "tests/support/LaterClasses.h"
#include "core/OknoSledzenia.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/XbpDialog.h"
#include "platform/gui/drive/GuiDriver.h"
#include "platform/os/Files.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Var2Char.h"
#include "platform/text/Literal.h"

namespace kad::coretest {
namespace {

class OknoSledzeniaTest : public CoreTest {
protected:
    // Declared before `later`, so it is constructed first and destroyed last.
    GuiGuard hold;  // the test body is the GUI thread
    later::LaterWindows later;
    void SetUp() override {
        CoreTest::SetUp();
        // The stream in append creates a missing file but not a missing folder, so the folder is
        // made here.
        fs::create_directories(os("Program/Raporty"));
        setQuitHandler([this](int code) { quits.push_back(code); });
    }
    void TearDown() override {
        // The handler captures `this`, so it has to be taken away before the fixture is destroyed.
        setQuitHandler(nullptr);
        CoreTest::TearDown();
    }
    void append(const std::string& bytes) {
        // Binary mode keeps "\r\n" as written, and append mode lets a test add to the log in
        // steps.
        std::ofstream(os("Program/Raporty/TraceK.log"), std::ios::binary | std::ios::app) << bytes;
    }
    // Pads the text to 250 characters, then adds "Stos" and the line end, so each line is exactly
    // 256 bytes. The text before the padding must not be longer than 250.
    static std::string line(int n) {
        std::string text = "10:00:00:00 00001 zdarzenie " + std::to_string(n);
        return text + std::string(250 - text.size(), ' ') + "Stos\r\n";
    }
    // Rows count from 1 and row 1 is the window's own, so log line n is found in row n + 1. The
    // event text is element 4.
    static std::string event(const OknoSledzenia& w, std::size_t row) {
        return w.rows()->at(row).asArray()->at(4).asText();
    }

    GuiDriver gui;
    std::vector<int> quits;
};

TEST(OknoSledzeniaLines, UnfinishedTailWaitsForTheNextRead) {
    std::string tail;
    EXPECT_EQ(OknoSledzenia::completeLines(tail, "a\r\nb\r\nczę"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(tail, "czę");
    // A lone "\r" does not end a line, so the tail now holds "część\r" and nothing is returned.
    EXPECT_EQ(OknoSledzenia::completeLines(tail, "ść\r"), std::vector<std::string>{});
    // The "\n" completes the pending line, and the second "\r\n" gives an empty one. Blank lines
    // are still returned at this level, although poll() makes no rows of them.
    EXPECT_EQ(OknoSledzenia::completeLines(tail, "\n\r\n"), (std::vector<std::string>{"część", ""}));
    EXPECT_EQ(tail, "");
}

TEST(OknoSledzeniaLines, RowIsCutAtTheLogsFixedColumns) {
    // The cuts are by position: 11 characters of time, a space, 5 digits, a space, then the rest.
    // The spaces inside the rest are kept, and element 1 is a single space.
    const ArrayRef row = OknoSledzenia::rowOf("12:34:56:78 00042 tekst   stos");
    EXPECT_EQ(row->at(1), Value(" "));
    EXPECT_EQ(row->at(2), Value("12:34:56:78"));
    EXPECT_EQ(row->at(3), Value("00042"));
    EXPECT_EQ(row->at(4), Value("tekst   stos"));
}

TEST_F(OknoSledzeniaTest, StartsWithItsOwnRowAndShowsWhatWasTracedBefore) {
    append(line(1) + line(2));
    OknoSledzenia w(c("Program\\Raporty\\TraceK.log"));
    w.create();
    ASSERT_TRUE(w.dialog());
    EXPECT_EQ(w.dialog()->title, "Okno śledzenia"_cp);
    EXPECT_TRUE(w.dialog()->alwaysOnTop);
    EXPECT_FALSE(w.dialog()->sysMenu);
    // The two lines already in the log are not read by create(); the first poll() brings them in.
    EXPECT_EQ(w.rows()->size(), 1u);
    EXPECT_EQ(w.rows()->at(1).asArray()->at(4), Value("Śledzenie włączone."_cp));
    EXPECT_EQ(w.rows()->at(1).asArray()->at(2), Value("08:00:00:00"));
    EXPECT_EQ(w.poll(), 2);
    EXPECT_EQ(event(w, 2).substr(0, 11), "zdarzenie 1");
    EXPECT_EQ(event(w, 3).substr(event(w, 3).size() - 4), "Stos");
    // The list shows the same rows, knows its columns and stays out of the trace.
    const Value browse = w.browse();
    ASSERT_TRUE(browse.isObject());
    EXPECT_EQ(get(browse, "aArray"), Value(w.rows()));
    EXPECT_EQ(get(browse, "trace"), Value(false));
    // There are three headings for four row elements: the leading one-space element has none.
    EXPECT_EQ(Var2Char(get(browse, "aNaglowek")), "{Czas, d, Zdarzenie}");
}

TEST_F(OknoSledzeniaTest, BurstOverTheReadLimitSpansSeveralPollsWithoutSplittingLines) {
    std::string burst;
    for (int i = 1; i <= 100; ++i) burst += line(i);  // 25600 bytes
    append(burst);
    OknoSledzenia w(c("Program\\Raporty\\TraceK.log"));
    w.create();
    int polls = 0;
    int added = 0;
    // 10240 bytes hold 40 lines of 256, so the polls give 40, 40 and 20. The fourth returns 0 with
    // all 100 lines added, which ends the loop before `polls` is raised again, leaving 3.
    for (int n; (n = w.poll()) > 0 || added < 100; ++polls) {
        added += n;
        // Stops the loop if lines never arrive, since a poll of 0 with fewer than 100 lines added
        // goes round again.
        ASSERT_LT(polls, 10);
    }
    EXPECT_EQ(polls, 3);
    ASSERT_EQ(w.rows()->size(), 101u);
    for (std::size_t r = 2; r <= 101; ++r) {
        EXPECT_EQ(w.rows()->at(r).asArray()->at(2), Value("10:00:00:00"));
        // rfind with position 0 tests for the start of the text, as padding and "Stos" follow the
        // number.
        EXPECT_EQ(event(w, r).rfind("zdarzenie " + std::to_string(r - 1), 0), 0u) << r;
    }
}

TEST_F(OknoSledzeniaTest, BlankPiecesAddNoRows) {
    // Of five pieces only line(1) has text; the one made of spaces counts as blank too.
    append("\r\n\r\n     \r\n" + line(1) + "\r\n");
    OknoSledzenia w(c("Program\\Raporty\\TraceK.log"));
    w.create();
    EXPECT_EQ(w.poll(), 1);
    EXPECT_EQ(w.rows()->size(), 2u);
}

TEST_F(OknoSledzeniaTest, MissingLogLeavesOnlyTheFirstRow) {
    OknoSledzenia w(c("Program\\Raporty\\TraceK.log"));
    w.create();
    EXPECT_EQ(w.poll(), 0);
    EXPECT_EQ(w.rows()->size(), 1u);
}

TEST_F(OknoSledzeniaTest, ClosingTheWindowQuitsTheApplication) {
    OknoSledzenia w(c("Program\\Raporty\\TraceK.log"));
    w.create();
    gui.closeWindow(w.dialog());
    // Comparing the whole list proves that the handler ran once and with code 0.
    EXPECT_EQ(quits, std::vector<int>{0});
}


// The same window over the real array browse, with no stand-ins for its names.
class OknoSledzeniaListTest : public CoreTest {
protected:
    GuiGuard hold;
    void SetUp() override {
        CoreTest::SetUp();
        fs::create_directories(os("Program/Raporty"));
    }
    void append(const std::string& bytes) {
        std::ofstream(os("Program/Raporty/TraceK.log"), std::ios::binary | std::ios::app) << bytes;
    }
};

TEST_F(OknoSledzeniaListTest, TheListShowsTheRowsAndFollowsTheLastOne) {
    std::string lines;
    // These lines are not padded: at most 32 bytes each, 40 of them stay far below 10240, so one
    // poll reads them all.
    for (int i = 1; i <= 40; ++i) lines += "10:00:00:00 00001 zdarzenie " + std::to_string(i) + "\r\n";
    append(lines);
    OknoSledzenia w(c("Program\\Raporty\\TraceK.log"));
    w.create();
    const Value browse = w.browse();
    ASSERT_TRUE(browse.isObject());
    // Makes sure that the list is built from the class registered as Przegladarka.
    EXPECT_EQ(browse.asObject()->kadView().cls->name(), "Przegladarka");
    EXPECT_EQ(w.poll(), 40);
    EXPECT_EQ(get(browse, "rows"), Value(41));
    EXPECT_EQ(get(browse, "nPos"), Value(41)) << "the cursor follows the last row";
    EXPECT_EQ(Var2Char(get(browse, "aNaglowek")), "{Czas, d, Zdarzenie}");
    const Value event = get(send(browse, "getColumn", Value(3)), "dataLink");
    ASSERT_TRUE(event.isBlock());
    EXPECT_EQ(Eval(event).toText().substr(0, 12), "zdarzenie 40");
    w.dialog()->destroy();
}

}  // namespace
}  // namespace kad::coretest
