// The database notification log: the line layout, event texts, the log of
// the previous run deleted once, registration through the diagnostics, and
// notify serialised between threads.
#include <sys/stat.h>

#include <thread>

#include "CoreTestSupport.h"
#include "core/DbNotify.h"
#include "core/Diagnostyka.h"
#include "outside/sibling/TextFunctions.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/table/WorkArea.h"
#include "platform/table/WorkAreaSet.h"

namespace kad::coretest {
namespace {

// Runs the notification client against real tables and checks the text it leaves in DBNotifyK.log,
// either by calling notify or by letting Diagnostyka register the client. The fixture resets the
// static state of both classes before and after a test, because the once-per-run deletion of the
// old log depends on it. Tests that need an area call open(), cause notifications and read the log
// back with lines(). The stopped clock and fixed table layout make stamp, area and record number
// predictable.
template <class... A>
Value call(std::string_view name, A&&... a) {
    return callFunction(name, std::forward<A>(a)...);
}

class DbNotifyTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        Publics::set("NazwaProgramu", Value("Kadmoria"));
        fs::create_directories(os("Program/Raporty"));
        fs::create_directories(os("Dane"));
        DbNotify::resetForTests();
        Diagnostyka::resetForTests();
        // The last argument is hundredths of a second: at(9, 15, 30, 7) is logged as 09:15:30:07.
        clock().set(Date::fromYmd(2024, 3, 1), at(9, 15, 30, 7));
    }
    void TearDown() override {
        WorkAreaSet::current().closeAll();
        WorkAreaSet::current().select(1);
        DbNotify::resetForTests();
        Diagnostyka::resetForTests();
        CoreTest::TearDown();
    }
    void open(const std::string& name) {
        const std::string p = (os("Dane") / name).string();
        call("DbCreate", p, makeArray({Value(makeArray({Value("NAZWA"), Value("C"), Value(10), Value(0)}))}));
        // The leading true asks for a new area, so a first table lands in W:1 and a second in W:2
        // instead of replacing it. DbAppend then stands on record 1, the R: value in the expected
        // lines.
        call("DbUseArea", true, Value(), p, Value(), false);
        call("DbAppend");
    }
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        const std::string text = readOs(os("Program/Raporty/DBNotifyK.log"));
        // from is the start of the current line and moves two bytes past each CR LF. Text after
        // the last CR LF is dropped, so an unfinished line shows as a missing entry.
        for (std::size_t at = text.find("\r\n"), from = 0; at != std::string::npos; at = text.find("\r\n", from)) {
            out.push_back(text.substr(from, at - from));
            from = at + 2;
        }
        return out;
    }
};

TEST_F(DbNotifyTest, EventTextsByCode) {
    const std::pair<double, const char*> cases[] = {
        {0, "Table opened in work area"},  {5, "Data in current record modified"},
        {15, "Rowset changing"},           {99, "Code - 99"},
        {-1, "Code - -1"},                 {2.5, "Code - 2.5"},
    };
    for (const auto& [code, text] : cases) EXPECT_EQ(DbNotify::eventText(code), text) << code;
}

TEST_F(DbNotifyTest, LineNamesTheAreaTheEventAndTheStack) {
    open("Faktury.dbf");
    auto n = std::make_shared<DbNotify>();
    n->notify(kNotifyEvent, 99);
    const auto l = lines();
    ASSERT_EQ(l.size(), 1u);
    // notify is called directly, not through send, so no frame is on the call stack and the line
    // ends after the last dash.
    EXPECT_EQ(l[0], "01.03.2024 09:15:30:07 - FAKTURY      W:  1 I:  0 R:    1 - " + Fill("Code - 99", 50) + " - ");
    struct stat st {};
    ASSERT_EQ(stat(os("Program/Raporty/DBNotifyK.log").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(DbNotifyTest, OtherEventsWriteNothingAndCreateNoLog) {
    writeOs(os("Program/Raporty/DBNotifyK.log"), "z poprzedniego uruchomienia\r\n");
    auto n = std::make_shared<DbNotify>();
    n->notify(1048580, 0);
    n->notify(Value("1049600"), 0);
    // Deleting the old log waits for the first line really written; an ignored event must not
    // trigger it.
    EXPECT_EQ(readOs(os("Program/Raporty/DBNotifyK.log")), "z poprzedniego uruchomienia\r\n");
}

TEST_F(DbNotifyTest, RegistrationLogsOpeningAndTheOldLogIsDeletedOncePerRun) {
    writeOs(os("Program/Raporty/DBNotifyK.log"), "z poprzedniego uruchomienia\r\n");
    set(ClassObject("Diagnostyka"), "wlaczona", Value(true));
    open("Faktury.dbf");
    send(ClassObject("Diagnostyka"), "zarejestrujWorkSpace");
    const Value first = Diagnostyka::staticClass().classVar("oDbNotifer");
    open("Klienci.dbf");
    send(ClassObject("Diagnostyka"), "zarejestrujWorkSpace");
    EXPECT_EQ(Diagnostyka::staticClass().classVar("oDbNotifer"), first);  // one client for every area
    call("FieldPut", 1, "Nowak");
    call("DbCommit");
    const auto l = lines();
    // A lower bound, since the write and commit may cause more than one notification.
    ASSERT_GE(l.size(), 3u);
    EXPECT_NE(l[0].find("FAKTURY      W:  1 I:  0 R:    1 - Table opened in work area"), std::string::npos);
    EXPECT_NE(l[1].find("KLIENCI      W:  2 I:  0 R:    1 - Table opened in work area"), std::string::npos);
    EXPECT_NE(l[2].find("KLIENCI      W:  2"), std::string::npos);
    EXPECT_NE(l[1].find(" - DbNotify:notify < Diagnostyka:zarejestrujWorkSpace"), std::string::npos);
    for (const std::string& line : l) EXPECT_EQ(line.find("poprzedniego"), std::string::npos);
}

TEST_F(DbNotifyTest, MissingReportFolderIsReportedOnceAndNotCreated) {
    fs::remove_all(os("Program/Raporty"));
    auto n = std::make_shared<DbNotify>();
    n->notify(kNotifyEvent, 0);
    n->notify(kNotifyEvent, 1);
    EXPECT_FALSE(fs::exists(os("Program/Raporty")));
    // Two failed notifications give one message: the first failure is remembered.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Niepowodzenie);
}

TEST_F(DbNotifyTest, ConcurrentNotificationsNeverInterleave) {
    auto n = std::make_shared<DbNotify>();
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t)
        threads.emplace_back([n] {
            for (int i = 0; i < 50; ++i) send(Value(n), "notify", kNotifyEvent, 7);
        });
    for (auto& th : threads) th.join();
    const auto l = lines();
    // 6 threads times 50 calls. A lost line changes this count, and a torn one fails the pattern
    // below.
    ASSERT_EQ(l.size(), 300u);
    for (const std::string& line : l) EXPECT_NE(line.find(" - " + Fill("New record created", 50) + " - DbNotify:notify"), std::string::npos);
}

}  // namespace
}  // namespace kad::coretest
