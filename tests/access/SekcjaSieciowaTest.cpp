// Network sections: a section is the record lock of its row in Serwer\Sekcje.
// Entering counts ILOSC up, leaving counts it down and releases at 0; a new
// name takes a free row before one is appended; a section held by another
// process is waited for, with a wait window after one second that "Anuluj"
// can end; outside the network version, or without the tables, every entry
// succeeds at once.
#include "platform/gui/GuiLock.h"
#include "tests/access/AccessFixture.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "core/Siec.h"
#include "outside/sibling/SystemFunctions.h"
#include "tests/support/Peers.h"
#include "platform/gui/drive/GuiDriver.h"
#include "tests/access/WaitWindowDouble.h"

namespace kad::accesstest {
namespace {

using S = SekcjaSieciowa;
using Clock = std::chrono::steady_clock;

class SekcjaSieciowaTest : public AccessTest {
protected:
    const ScopedClass waitWindow_{WaitWindowDouble::later()};
    void SetUp() override {
        AccessTest::SetUp();
        sekcje_ = make("SEKCJE");
        make("SEKCJA");
    }
    // Switches the network version on or off and lets the class decide again.
    void start(bool network = true) {
        set(ClassObject("Siec"), "wersjaSieciowa", Value(network));
        S::zakoncz();
        S::staticClass().runInitClass();
    }
    struct RowState {
        std::string sekcja;
        double ilosc;
        std::string stacja;
    };
    // Every row of Serwer\Sekcje in record order, read in an area of its own.
    std::vector<RowState> rows() const {
        std::vector<RowState> out;
        WorkAreaSet& set = WorkAreaSet::current();
        const WorkAreaSet::Selection keep(set.selectedNumber());
        const int n = OtworzZbior(Value(sekcje_), Value(0), Value(), Value());
        EXPECT_GT(n, 0);
        if (n <= 0) return out;
        WorkArea& a = *set.area(n);
        for (a.goTop(); !a.eof(); a.skip(1))
            out.push_back({trimmed(a.fieldGet(a.fieldPos("SEKCJA"))), a.fieldGet(a.fieldPos("ILOSC")).toNumber(),
                           trimmed(a.fieldGet(a.fieldPos("STACJA")))});
        ZamknijZbior(true);
        return out;
    }
    // Whether another work area of this process can lock the record now.
    bool lockable(uint32_t recno) const {
        WorkAreaSet& set = WorkAreaSet::current();
        const WorkAreaSet::Selection keep(set.selectedNumber());
        const int n = OtworzZbior(Value(sekcje_), Value(0), Value(), Value());
        const bool ok = set.area(n)->recordLock(recno);
        ZamknijZbior(true);
        return ok;
    }
    static std::string trimmed(const Value& v) {
        std::string s = v.toText();
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }
    static std::size_t windowsMade() {
        std::lock_guard lk(WaitWindowDouble::madeLock());
        return WaitWindowDouble::made().size();
    }

    std::string sekcje_;
    GuiDriver gui_;
};

TEST(SekcjaSieciowaWaitText, ANameIsQuotedOnceAndNeverEndsInDoubledQuotes) {
    EXPECT_EQ(S::waitText("ZAJETA"), "Oczekiwanie na blokadę funkcji \"ZAJETA\"."_cp);
    EXPECT_EQ(S::waitText("Edycja rekordu \"AA\" tabeli \"KLIENT\""),
              "Oczekiwanie na blokadę funkcji Edycja rekordu \"AA\" tabeli \"KLIENT\"."_cp);
    EXPECT_EQ(S::waitText("Edycja klucza głównego tabeli \"KLIENT\""_cp),
              "Oczekiwanie na blokadę funkcji Edycja klucza głównego tabeli \"KLIENT\"."_cp);
}

TEST_F(SekcjaSieciowaTest, SingleUserVersionEntersAtOnceAndTouchesNothing) {
    start(false);
    EXPECT_TRUE(S::wejdz("FAKTURA 1", true));
    EXPECT_TRUE(S::opusc(Value("FAKTURA 1")));
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(WaitWindowDouble::shown(), nullptr);
}

TEST_F(SekcjaSieciowaTest, MissingLockTableOrItsOrderTurnsSectionsOffForTheRun) {
    const std::string base = data() + "Serwer\\Sekcja";
    for (const char* gone : {".dbf", "1.ntx"}) {
        make("SEKCJA");
        fs::remove(toOsPath(base + gone));
        start();
        EXPECT_TRUE(S::wejdz("A")) << gone;
        make("SEKCJA");  // decided once: the files coming back changes nothing
        EXPECT_TRUE(S::wejdz("B")) << gone;
        EXPECT_TRUE(rows().empty()) << gone;
    }
    fs::rename(toOsPath(base + "1.ntx"), toOsPath(base + ".ntx"));  // the single order file also counts
    start();
    EXPECT_TRUE(S::wejdz("C"));
    EXPECT_EQ(rows().size(), 1u);
    S::opusc(Value("C"));
}

TEST_F(SekcjaSieciowaTest, ANewNameTakesAFreeRowBeforeAppending) {
    put(sekcje_, {{{"SEKCJA", Value("INNA")}}, {{"SEKCJA", Value("")}, {"ILOSC", Value(3)}}});
    start();
    const int caller = callerArea();
    ASSERT_TRUE(S::wejdz("NOWA"));
    EXPECT_EQ(WorkAreaSet::current().selectedNumber(), caller);
    EXPECT_EQ(selected().recNo(), 2u);
    ASSERT_EQ(rows().size(), 2u);
    EXPECT_EQ(rows()[1].sekcja, "NOWA");
    EXPECT_EQ(rows()[1].ilosc, 1);  // the count left on the free row is dropped
    EXPECT_EQ(rows()[1].stacja, NetName());
    ASSERT_TRUE(S::wejdz("DRUGA"));
    ASSERT_EQ(rows().size(), 3u);
    EXPECT_EQ(rows()[2].sekcja, "DRUGA");
    EXPECT_FALSE(lockable(2));
    EXPECT_FALSE(lockable(3));  // appending kept the first section's lock
    S::opusc(Value(makeArray({Value("NOWA"), Value("DRUGA")})));
    EXPECT_EQ(WorkAreaSet::current().selectedNumber(), caller);
    EXPECT_TRUE(lockable(2));
    EXPECT_TRUE(lockable(3));
    EXPECT_EQ(rows()[1].stacja, "");
}

TEST_F(SekcjaSieciowaTest, EnteringTwiceCountsAndOnlyTheSecondLeaveReleases) {
    start();
    ASSERT_TRUE(S::wejdz("KLIENT 7"));
    ASSERT_TRUE(S::wejdz("KLIENT 7"));
    EXPECT_EQ(rows()[0].ilosc, 2);
    S::opusc(Value("KLIENT 7"));
    EXPECT_EQ(rows()[0].ilosc, 1);
    EXPECT_FALSE(lockable(1));
    S::opusc(Value("KLIENT 7"));
    EXPECT_EQ(rows()[0].ilosc, 0);
    EXPECT_TRUE(lockable(1));
}

TEST_F(SekcjaSieciowaTest, LeavingWhatIsNotHeldChangesNothing) {
    put(sekcje_, {{{"SEKCJA", Value("OBCA")}, {"ILOSC", Value(4)}, {"STACJA", Value("INNA")}}});
    start();
    EXPECT_TRUE(S::opusc(Value("OBCA")));
    EXPECT_TRUE(S::opusc(Value("NIGDY")));
    EXPECT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0].ilosc, 4);
    EXPECT_EQ(rows()[0].stacja, "INNA");
}

TEST_F(SekcjaSieciowaTest, NamesEqualInTheFieldsWidthAreOneSection) {
    start();
    const std::string stem(def("SEKCJE").fields[0].length, 'X');
    ASSERT_TRUE(S::wejdz(stem + "1"));
    ASSERT_TRUE(S::wejdz(stem + "2"));
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0].ilosc, 2);
    S::opusc(Value(stem + "3"));
    S::opusc(Value(stem));
    EXPECT_TRUE(lockable(1));
}

TEST_F(SekcjaSieciowaTest, AfterZakonczEveryEntrySucceedsAtOnce) {
    start();
    ASSERT_TRUE(S::wejdz("A"));
    EXPECT_FALSE(lockable(1));
    send(ClassObject("SekcjaSieciowa"), "zakoncz");
    EXPECT_TRUE(lockable(1));  // closing released the section
    EXPECT_TRUE(S::wejdz("B"));
    EXPECT_EQ(rows().size(), 1u);
}

TEST_F(SekcjaSieciowaTest, TablesThatCannotBeOpenedRefuseTheEntryAndAreTriedAgain) {
    fs::remove(toOsPath(sekcje_ + ".dbf"));
    start();
    const int caller = callerArea();
    EXPECT_FALSE(S::wejdz("A"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Niepowodzenie);
    EXPECT_EQ(messages[0].text, "Nie można otworzyć tabeli sekcji sieciowych."_cp);
    EXPECT_EQ(WorkAreaSet::current().selectedNumber(), caller);
    make("SEKCJE");
    EXPECT_TRUE(S::wejdz("A"));
    EXPECT_EQ(rows().size(), 1u);
    S::opusc(Value("A"));
}

TEST_F(SekcjaSieciowaTest, ASecondThreadEntersInItsOwnAreasAndKeepsItsLock) {
    const std::string invoices = make("FAKTURY", "2020");
    put(invoices, {{{"NUMER", Value("F1")}}, {{"NUMER", Value("F2")}}, {{"NUMER", Value("F3")}}});
    start();
    ASSERT_TRUE(S::wejdz("A"));
    constexpr int mine = 2;  // Serwer\Sekcja went to area 1, Serwer\Sekcje to 2
    ASSERT_EQ(WorkAreaSet::current().area(mine)->alias(), "SEKCJE");

    struct Seen {
        std::string before, afterEntry, afterLeave;
        bool entered = false;
        double ilosc = -1;
        bool heldWhileIn = false, freeAfterLeave = false;
    } seen;
    std::thread worker([&] {
        ownTables(invoices, 4, mine);  // its own lock in the area number that holds Serwer\Sekcje here
        seen.before = areasHeld();
        seen.entered = S::wejdz("B");
        for (const RowState& r : rows())
            if (r.sekcja == "B") seen.ilosc = r.ilosc;
        seen.heldWhileIn = !lockable(2);
        S::opusc(Value("B"));
        seen.freeAfterLeave = lockable(2);
        seen.afterLeave = areasHeld();
        WorkAreaSet::current().closeAll();
    });
    worker.join();
    EXPECT_TRUE(seen.entered);
    EXPECT_EQ(seen.ilosc, 1);
    EXPECT_TRUE(seen.heldWhileIn);
    EXPECT_TRUE(seen.freeAfterLeave);
    EXPECT_EQ(seen.afterLeave.substr(0, seen.before.size()), seen.before) << "the worker's tables, records and lock";
    EXPECT_FALSE(lockable(1)) << "this thread still holds A";
    EXPECT_EQ(WorkAreaSet::current().area(mine)->alias(), "SEKCJE");
    S::opusc(Value("A"));
    EXPECT_TRUE(lockable(1));
}

// ---- a section held by another process

class HeldElsewhereTest : public SekcjaSieciowaTest {
protected:
    void SetUp() override {
        SekcjaSieciowaTest::SetUp();
        // The waits here are real threads in real time. The waiting thread
        // dispatches its events between timed waits, and under the driver's
        // clock, which only a script moves, such a wait never runs out: a
        // holder leaving a little late (a busy machine) left the entry
        // waiting for ever.
        gui_.handBack();
        put(sekcje_, {{{"SEKCJA", Value("ZAJETA")}, {"ILOSC", Value(5)}, {"STACJA", Value("TAMTA")}}});
        start();
        ASSERT_EQ(holder_.ask("open " + sekcje_ + " shared").rfind("ok", 0), 0u);
        ASSERT_EQ(holder_.ask("rlock 1"), "1");
    }
    // Runs `act` on another thread once the wait window is up; gives the time
    // from now until the window came, or -1 when none came within 60 s. With
    // no window the holder is ended, so the waiting entry returns and the test
    // fails on what it expected instead of waiting for ever.
    std::thread whenShown(std::function<void(const std::shared_ptr<WaitWindowDouble>&)> act) {
        started_ = Clock::now();
        return std::thread([this, act] {
            const auto deadline = started_ + std::chrono::seconds(60);
            while (Clock::now() < deadline) {
                if (auto w = WaitWindowDouble::shown()) {
                    shownAfter_ = std::chrono::duration<double>(Clock::now() - started_).count();
                    act(w);
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            ADD_FAILURE() << "no wait window came";
            holder_.kill();
        });
    }
    test::PeerProcess holder_{"table_peer"};
    Clock::time_point started_;
    std::atomic<double> shownAfter_{-1};
};

TEST_F(HeldElsewhereTest, AnulujEndsACancellableWaitAndLeavesTheRowAlone) {
    std::atomic<bool> hadAnuluj{false};
    std::thread user = whenShown([&](const std::shared_ptr<WaitWindowDouble>& w) {
        hadAnuluj = w->anuluj != nullptr;
        EXPECT_EQ(w->text, "Oczekiwanie na blokadę funkcji \"ZAJETA\"."_cp);
        const GuiGuard hold;  // the click reads the button as the user's input would
        if (w->anuluj) gui_.click(w->anuluj);
    });
    const bool entered = S::wejdz("ZAJETA", true);
    user.join();
    EXPECT_FALSE(entered);
    EXPECT_TRUE(hadAnuluj);
    EXPECT_GE(shownAfter_, 1.0);
    EXPECT_EQ(WaitWindowDouble::shown(), nullptr);  // the wait thread closed it before wejdz returned
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0].ilosc, 5);
    EXPECT_EQ(rows()[0].stacja, "TAMTA");
}

TEST_F(HeldElsewhereTest, AWaitThatCannotBeCancelledEndsWhenTheHolderLeaves) {
    std::atomic<bool> hadAnuluj{true};
    std::thread user = whenShown([&](const std::shared_ptr<WaitWindowDouble>& w) {
        hadAnuluj = w->anuluj != nullptr;
        holder_.ask("unlock");
    });
    EXPECT_TRUE(S::wejdz("ZAJETA"));
    user.join();
    EXPECT_FALSE(hadAnuluj);
    EXPECT_EQ(WaitWindowDouble::shown(), nullptr);
    EXPECT_EQ(rows()[0].ilosc, 1);  // the count left by the earlier holder starts again
    EXPECT_EQ(rows()[0].stacja, NetName());
    S::opusc(Value("ZAJETA"));
}

TEST_F(HeldElsewhereTest, AHolderThatIsKilledLetsTheWaitEnd) {
    std::thread user = whenShown([&](const std::shared_ptr<WaitWindowDouble>&) { holder_.kill(); });
    EXPECT_TRUE(S::wejdz("ZAJETA"));
    user.join();
    EXPECT_GE(shownAfter_, 1.0);
    EXPECT_EQ(rows()[0].ilosc, 1);
    S::opusc(Value("ZAJETA"));
}

// A caller holding the GUI lock (an event handler) lets it go while it
// waits: another thread's GUI call goes on, and the wait window can paint.
TEST_F(HeldElsewhereTest, TheWaitLetsTheGuiLockGo) {
    std::atomic<bool> took{false};
    std::thread other([&] {
        for (int i = 0; i < 2000 && !took; ++i) {
            if (guiMutex().try_lock()) {
                took = true;
                guiMutex().unlock();
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        holder_.ask("unlock");
    });
    bool entered = false;
    {
        const GuiGuard hold;
        entered = S::wejdz("ZAJETA");
    }
    other.join();
    EXPECT_TRUE(took) << "the GUI lock stayed held through the wait";
    EXPECT_TRUE(entered);
    S::opusc(Value("ZAJETA"));
}

TEST_F(HeldElsewhereTest, AnEntryWithinTheSecondShowsNoWindow) {
    const std::size_t before = windowsMade();
    std::thread holder([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        holder_.ask("unlock");
    });
    EXPECT_TRUE(S::wejdz("ZAJETA"));
    holder.join();
    EXPECT_EQ(windowsMade(), before);
    S::opusc(Value("ZAJETA"));
}

TEST_F(SekcjaSieciowaTest, TwoProcessesEnteringOneNewNameMakeOneRow) {
    start();
    test::LibraryPeer peer(root_);
    ASSERT_TRUE(peer.ready());
    ASSERT_EQ(peer.ask("Siec():wersjaSieciowa := .T."), ".T.");
    constexpr int kNames = 20;
    peer.send("repeat 1 AEval(Array(" + std::to_string(kNames) +
              "), {|x, i| SekcjaSieciowa():wejdz('N' + Str(i, 2)), SekcjaSieciowa():opusc('N' + Str(i, 2))})");
    for (int i = 1; i <= kNames; ++i) {
        const std::string name = "N" + std::string(i < 10 ? " " : "") + std::to_string(i);
        ASSERT_TRUE(S::wejdz(name));
        S::opusc(Value(name));
    }
    const std::string reply = peer.readLine();
    EXPECT_EQ(reply.rfind("err", 0), std::string::npos) << reply;
    std::map<std::string, int> count;
    for (const RowState& r : rows()) ++count[r.sekcja];
    EXPECT_EQ(count.size(), static_cast<std::size_t>(kNames));
    for (const auto& [name, n] : count) EXPECT_EQ(n, 1) << name;
}

}  // namespace
}  // namespace kad::accesstest
