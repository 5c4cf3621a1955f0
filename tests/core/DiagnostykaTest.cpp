// The diagnostic mode: silence while it is off, the trace log's line layout,
// time stamps and intervals, the first trace of a run, concurrent tracing, and
// the reports (error, open tables, record dump, symbols, assertion).
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "CoreTestSupport.h"
#include "core/Diagnostyka.h"
#include "core/OknoSledzenia.h"
#include "platform/gui/Desktop.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/XbpDialog.h"
#include "platform/gui/drive/GuiDriver.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/CallStack.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/Literal.h"

namespace kad::coretest {
namespace {

// Sends messages to the Diagnostyka class object by name and checks where the output goes:
// TraceK.log, Symbol.txt, the captured messages, the scripted message boxes or the trace window.
// The fixture supplies a GUI driver, a fake clock and a quit handler that records exit codes, and
// resets the class's static state around each test. Tracing and several reports work only after
// on(), while the open tables, record, symbol and assertion reports also work with the mode off.
// The trace window is opened by another thread, so tests poll for it with eventually().
template <class... A>
Value call(std::string_view name, A&&... a) {
    return callFunction(name, std::forward<A>(a)...);
}

class DiagnostykaTest : public CoreTest {
protected:
    void SetUp() override {
        gui.emplace();
        CoreTest::SetUp();
        Publics::set("NazwaProgramu", Value("Kadmoria"));
        fs::create_directories(os("Program/Raporty"));
        Diagnostyka::resetForTests();
        setQuitHandler([this](int code) { quits.push_back(code); });
    }
    void TearDown() override {
        // The reset comes first, while the GUI driver that a trace window uses still exists.
        Diagnostyka::resetForTests();
        // The handler captures this, so it must be removed before the fixture is destroyed.
        setQuitHandler(nullptr);
        WorkAreaSet::current().closeAll();
        WorkAreaSet::current().select(1);
        gui.reset();
        setCurrentClock(nullptr);
        CoreTest::TearDown();
    }

    static Value D() { return ClassObject("Diagnostyka"); }
    // Works only while the current clock is a FakeClock; with any other clock the cast gives null.
    // The reference stays valid as long as that clock stays installed.
    static FakeClock& fake() { return *std::dynamic_pointer_cast<FakeClock>(currentClock()); }
    void on() { set(D(), "wlaczona", Value(true)); }
    std::string log() const { return readOs(os("Program/Raporty/TraceK.log")); }
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        std::string text = log();
        // Splits at CR LF alone, so one traced value that contains line ends comes back as several
        // entries.
        for (std::size_t at = text.find("\r\n"), from = 0; at != std::string::npos; at = text.find("\r\n", from)) {
            out.push_back(text.substr(from, at - from));
            from = at + 2;
        }
        return out;
    }
    static std::vector<std::shared_ptr<XbpDialog>> traceWindows() {
        std::vector<std::shared_ptr<XbpDialog>> out;
        // The guard is held for the whole walk, because the window's own thread may be changing
        // the desktop's children.
        GuiGuard g;
        for (const auto& child : Desktop::instance()->children())
            if (auto d = std::dynamic_pointer_cast<XbpDialog>(child); d && d->title == "Okno śledzenia"_cp && d->alive())
                out.push_back(d);
        return out;
    }
    // Waits (in real time, bounded) for something another thread does.
    static bool eventually(const std::function<bool()>& done) {
        // 500 rounds of 10 ms wait about five seconds. The final call after the loop catches a
        // change made during the last sleep.
        for (int i = 0; i < 500; ++i) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    }

    std::optional<GuiDriver> gui;
    std::vector<int> quits;
};

TEST_F(DiagnostykaTest, ModeOffWritesNothingAndShowsNothing) {
    fs::create_directories(os("Dane"));
    call("DbCreate", (os("Dane") / "T.dbf").string(),
         makeArray({Value(makeArray({Value("NAZWA"), Value("C"), Value(10), Value(0)}))}));
    // A table must be open, so that traceRekord stays silent because of the mode and not for lack
    // of a record.
    call("DbUseArea", true, Value(), (os("Dane") / "T.dbf").string(), Value(), false);
    send(D(), "trace", "x");
    send(D(), "traceRekord");
    send(D(), "raportujBlad", Value(std::make_shared<Error>("opis")));
    send(D(), "raportujStosWywolan");
    send(D(), "zarejestrujWorkSpace");
    send(D(), "zakoncz");
    EXPECT_TRUE(fs::is_empty(os("Program/Raporty")));
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(traceWindows().empty());
}

TEST_F(DiagnostykaTest, LineLayoutPadsToTwoHundredAndEndsWithTheCallStack) {
    on();
    fake().set(Date::fromYmd(2024, 3, 1), at(10, 0, 59, 70));
    // The second argument fills the five-digit interval column; without it the column stays blank,
    // as in the second line. No traceReset has run, so the stamp is the time of day.
    send(D(), "trace", "abc", true);
    // 123 hundredths after 10:00:59:70 is 10:01:00:93.
    fake().advance(123);
    send(D(), "trace", Value(12.5));
    // Stamp, interval and their spaces take 18 characters. 182 more reach exactly 200, so no
    // padding is added; 181 reach 199 and get one space. Both sides of the limit are tested.
    send(D(), "trace", std::string(182, 'x'));
    send(D(), "trace", std::string(181, 'y'), true);
    const auto l = lines();
    ASSERT_EQ(l.size(), 4u);
    // The first interval of a run is longer than the field: it is clamped, not widened.
    EXPECT_EQ(l[0].substr(0, 22), "10:00:59:70 99999 abc ");
    EXPECT_EQ(l[1].substr(0, 23), "10:01:00:93       12.5 ");
    for (const std::string& line : {l[0], l[1], l[3]}) {
        ASSERT_GE(line.size(), 200u);
        EXPECT_EQ(line.substr(200), "Diagnostyka:trace");
    }
    EXPECT_EQ(l[2], "10:01:00:93       " + std::string(182, 'x') + "Diagnostyka:trace");
    // The clock has not moved since the previous line, so the interval is zero. It is measured
    // from that line even though that line did not show its own.
    EXPECT_EQ(l[3].substr(12, 5), "00000");
}

TEST_F(DiagnostykaTest, ElapsedStampCountsFromTheLastReset) {
    on();
    fake().set(Date::fromYmd(2024, 3, 1), at(10, 0, 59, 70));
    send(D(), "traceReset");
    fake().advance(50);
    send(D(), "trace", "a", true);
    // This is 3 h 2 min 1.50 s. With the 50 hundredths already elapsed, the stamp becomes
    // 03:02:02:00, while the interval of 1092150 hundredths exceeds its five digits.
    fake().advance(3 * 360000 + 2 * 6000 + 150);
    send(D(), "trace", "b", true);
    const auto l = lines();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].substr(0, 11), "00:00:00:50");
    EXPECT_EQ(l[1].substr(0, 18), "03:02:02:00 99999 ");  // more than 99999 hundredths: the field's maximum
    // cTime keeps the clock time of the reset, without hundredths, and later traces do not move
    // it.
    EXPECT_EQ(Diagnostyka::staticClass().classVar("cTime"), Value("10:00:59"));
}

TEST_F(DiagnostykaTest, MidnightBreaksNeitherStampNorInterval) {
    on();
    fake().set(Date::fromYmd(2024, 3, 1), at(23, 59, 59, 90));
    send(D(), "traceReset");
    send(D(), "trace", "a");
    // 23:59:59:90 plus 20 hundredths is 00:00:00:10, so a plain subtraction of times of day would
    // be negative. Stamp and interval must both still give 20.
    fake().advance(20);  // into the next day
    send(D(), "trace", "b", true);
    const auto l = lines();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[1].substr(0, 18), "00:00:00:20 00020 ");
}

TEST_F(DiagnostykaTest, TraceWithoutValueWritesItsCallersStack) {
    on();
    {
        FrameGuard outer("Plan", "Edytuj", 40);
        FrameGuard inner("Plan", "Nowy", 12);
        send(D(), "trace");
    }
    const auto l = lines();
    ASSERT_EQ(l.size(), 1u);
    // The innermost frame comes first, names are in upper case and each frame ends with a
    // backslash: 14 plus 16 characters make the 30 compared here.
    EXPECT_EQ(l[0].substr(18, 30), "PLAN:NOWY(12)\\PLAN:EDYTUJ(40)\\");
}

TEST_F(DiagnostykaTest, FirstTraceEmptiesTheOldLogAndTheWindowShowsEarlierLines) {
    writeOs(os("Program/Raporty/TraceK.log"), "stara linia\r\n");
    on();
    send(D(), "trace", "pierwsza");
    send(D(), "trace", "druga");
    // The old line is gone but the first trace survives the second, so the log is emptied once and
    // then appended to.
    ASSERT_EQ(lines().size(), 2u);
    EXPECT_EQ(lines()[0].substr(18, 8), "pierwsza");
    struct stat st {};
    ASSERT_EQ(stat(os("Program/Raporty/TraceK.log").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_TRUE(eventually([] { return traceWindows().size() == 1; }));
}

TEST_F(DiagnostykaTest, ConcurrentTracingStartsOneWindowAndNeverInterleaves) {
    on();
    constexpr int kThreads = 8;
    constexpr int kLines = 40;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            // Called directly from C++, yet the line must still end with Diagnostyka:trace, so
            // trace has to put its own frame on the stack.
            for (int i = 0; i < kLines; ++i) Diagnostyka::trace(Value("watek " + std::to_string(t)));
        });
    for (auto& th : threads) th.join();
    const auto l = lines();
    ASSERT_EQ(l.size(), static_cast<std::size_t>(kThreads * kLines));
    for (const std::string& line : l) {
        ASSERT_GE(line.size(), 200u);
        EXPECT_EQ(line.substr(18, 6), "watek ");
        EXPECT_EQ(line.substr(200), "Diagnostyka:trace");
    }
    ASSERT_TRUE(eventually([] { return !traceWindows().empty(); }));
    // Gives a wrongly started second window time to appear before the count is taken.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(traceWindows().size(), 1u);
}

TEST_F(DiagnostykaTest, MissingReportFolderIsNeitherCreatedNorRetried) {
    fs::remove_all(os("Program/Raporty"));
    on();
    send(D(), "trace", "a");
    // The folder is back, but the first failure has switched the log off for the rest of the run.
    // nTrace holds that state as -1, and no message is shown.
    fs::create_directories(os("Program/Raporty"));
    send(D(), "trace", "b");
    EXPECT_FALSE(fs::exists(os("Program/Raporty/TraceK.log")));
    EXPECT_EQ(Diagnostyka::staticClass().classVar("nTrace"), Value(-1));
    EXPECT_TRUE(messages.empty());
}

TEST_F(DiagnostykaTest, ErrorReportListsTheFieldsInOrderThenTheStack) {
    on();
    auto e = std::make_shared<Error>("Brak pliku", EG_OPEN, "DbUseArea");
    e->osCode = 2;
    {
        FrameGuard caller("Plan", "Nowy", 12);
        send(D(), "raportujBlad", Value(e));
    }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Powiadomienie);
    EXPECT_EQ(messages[0].text, "Wystąpił błąd programu w trybie diagnostycznym:\r\n\r\n"_cp + e->fieldList("\r\n") +
                                    "\r\n" + "Stos wywołań:\r\n"_cp + "PLAN:NOWY (12)\r\n");
    // The comparison above takes its text from fieldList itself and would pass with any field
    // order. This one spells the order out.
    EXPECT_NE(messages[0].text.find("description:Brak pliku\r\nfilename:\r\ngenCode:21\r\noperation:DbUseArea\r\nosCode:2\r\n"),
              std::string::npos);
}

// Adds real tables in the Dane folder. table() leaves the new table open and selected on record 1,
// so the order of calls decides the area numbers that the reports show.
class DiagnostykaTablesTest : public DiagnostykaTest {
protected:
    std::string table(const std::string& name, const std::vector<std::string>& fields,
                      const std::vector<std::string>& orders = {}) {
        const std::string p = (os("Dane") / name).string();
        fs::create_directories(os("Dane"));
        auto structure = makeArray();
        // The name's prefix picks the field type: __IX gives a number, __D a logical of width 1,
        // anything else text of width 10. The first field receives "Jan" below, so it must be a
        // text field.
        for (const std::string& f : fields)
            structure->add(Value(makeArray({Value(f), Value(f.starts_with("__IX") ? "N" : f.starts_with("__D") ? "L" : "C"),
                                            Value(f.starts_with("__D") ? 1 : 10), Value(0)})));
        call("DbCreate", p, structure);
        call("DbUseArea", true, Value(), p, Value(), false);
        call("DbAppend");
        call("FieldPut", 1, "Jan");
        // Each order gets a file of its own, named after the table with 0, 1 and so on appended.
        for (std::size_t i = 0; i < orders.size(); ++i) call("OrdCreate", p + std::to_string(i), orders[i]);
        return c("Dane\\" + name);  // as the engine names the table
    }
};

TEST_F(DiagnostykaTablesTest, OpenTablesReportHidesTheControlTableAndCountsOrders) {
    const std::string kontrola = table("Kontrola.dbf", {"NAZWA"});
    send(D(), "raportujOtwartePliki");
    // With only the control table open there is nothing to report, so no message appears at all.
    // Passing true includes that table.
    EXPECT_TRUE(messages.empty());
    send(D(), "raportujOtwartePliki", true);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].text.find(kontrola + " (W:1, R:1, #I:0)\r\n"), std::string::npos);

    const std::string faktury = table("Faktury.dbf", {"NAZWA"}, {"NAZWA", "Upper(NAZWA)"});
    messages.clear();
    send(D(), "raportujOtwartePliki");
    ASSERT_EQ(messages.size(), 1u);
    // The last line is the open-files register's, which names every open file.
    const std::string areaLines = messages[0].text.substr(0, messages[0].text.rfind("\r\n"));
    EXPECT_EQ(areaLines.find("Kontrola.dbf"), std::string::npos);
    // rfind with position 0 tests only the start of the text, so the heading must come first.
    EXPECT_EQ(messages[0].text.rfind("Pozostały otwarte następujące pliki:\r\n"_cp, 0), 0u);
    EXPECT_NE(messages[0].text.find(faktury + " (W:2, R:1, #I:2)\r\n"), std::string::npos);
}

TEST_F(DiagnostykaTablesTest, RecordDumpSkipsEngineFieldsButKeepsIndexFields) {
    table("Rekord.dbf", {"NAZWA", "__DELETED", "__IXNUMER1", "DLUGANAZWA"});
    // Fields are addressed by position: 3 is __IXNUMER1 and 4 is DLUGANAZWA.
    call("FieldPut", 3, 7);
    call("FieldPut", 4, "x");
    WorkAreaSet::current().select(5);  // the dump selects the area it is given and comes back
    send(D(), "raportujRekord", 1);
    ASSERT_EQ(messages.size(), 1u);
    // Short names get two tabs and longer ones a single tab. Text values keep their padding to the
    // field width, numbers are written without any, and __DELETED is left out.
    EXPECT_EQ(messages[0].text, "NAZWA\t\t (C) -> Jan       \r\n__IXNUMER1\t (N) -> 7\r\nDLUGANAZWA\t (C) -> x         \r\n");
    EXPECT_EQ(WorkAreaSet::current().selectedNumber(), 5);

    on();
    send(D(), "traceRekord", 1);
    // The dump's own line ends stay in the text, so the log shows it over several lines.
    ASSERT_EQ(lines().size(), 4u);
    EXPECT_EQ(lines()[0].substr(18), "NAZWA\t\t (C) -> Jan       ");
}

TEST_F(DiagnostykaTest, AssertCancelQuitsTheApplicationEvenWithTheModeOff) {
    gui->answerMessageBox(1);
    send(D(), "assert");
    EXPECT_TRUE(quits.empty());
    // Answer 1 above lets the program go on; answer 2 is the cancel that reaches the quit handler
    // with exit code 1.
    gui->answerMessageBox(2);
    {
        FrameGuard caller("Plan", "Usun", 3);
        send(D(), "assert");
    }
    EXPECT_EQ(quits, std::vector<int>{1});
    const auto boxes = gui->script().messageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].title, "Asercja");
    EXPECT_EQ(boxes[1].text, "PLAN:USUN(3)\\");
    EXPECT_EQ(boxes[1].buttons, 1);
}

TEST_F(DiagnostykaTest, UndefinedMessageRaisesTheRuntimesError) {
    try {
        send(D(), "toJestWymuszonyBlad");
        // Reached only if the send returns normally; the test then fails instead of passing
        // without having checked an error.
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.genCode, EG_NOMETHOD);
        EXPECT_EQ(e.operation, "toJestWymuszonyBlad");
    }
}

TEST_F(DiagnostykaTest, SymbolListIsWrittenOwnerOnlyAndShown) {
    send(D(), "raportujSymbole");
    const std::string text = readOs(os("Program/Raporty/Symbol.txt"));
    EXPECT_EQ(text.rfind("Załadowane symbole:\r\n"_cp, 0), 0u);
    EXPECT_NE(text.find("Diagnostyka, "), std::string::npos);
    // The separator follows each name, the last one included, so the text ends with it.
    EXPECT_EQ(text.substr(text.size() - 2), ", ");
    struct stat st {};
    ASSERT_EQ(stat(os("Program/Raporty/Symbol.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, text);

    // Without the folder the file is skipped and the folder is not created, but the list must
    // still be shown as a second message.
    fs::remove_all(os("Program/Raporty"));
    send(D(), "raportujSymbole");
    EXPECT_FALSE(fs::exists(os("Program/Raporty")));
    EXPECT_EQ(messages.size(), 2u);  // shown all the same
}

TEST_F(DiagnostykaTest, StackReportsShowTheCallersLines) {
    on();
    {
        FrameGuard outer("Plan", "Edytuj", 40);
        send(D(), "raportujStosWywolan");
        // The stack text leaves out the frame that asked. Plan:Edytuj is the only frame here, so
        // the result is empty, while the report sent just before does list it.
        EXPECT_EQ(send(D(), "stosWywolan"), Value(""));  // no caller above the one that asked
    }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "PLAN:EDYTUJ (40)\r\n");
}

}  // namespace
}  // namespace kad::coretest
