// Synchronized methods: many threads notifying one change log write whole
// lines, and the log file is opened once.
#include "platform/thread/Synchronized.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/runtime/Block.h"
#include "platform/runtime/Object.h"
#include "platform/thread/Thread.h"
#include "tests/thread/Bounded.h"

namespace kad {
namespace {

// Shaped like the table-change log: notify opens the log on first use (itself a
// synchronized method) and writes one line in pieces.
class ChangeLog : public virtual Object, public Synchronized {
public:
    explicit ChangeLog(std::filesystem::path path) : path_(std::move(path)) {}

    void notify(int writer, int change) {
        // Held until the line is complete, since the three flushed pieces below would otherwise
        // mix with another thread's. open() takes the guard again on the same object, so this
        // relies on a thread being able to enter a guard it already holds.
        Synchronized::Guard guard(*this);
        open();
        out_ << "writer " << writer << std::flush;
        out_ << " change " << change << std::flush;
        out_ << '\n' << std::flush;
    }
    int timesOpened() const { return opened_; }

private:
    void open() {
        Synchronized::Guard guard(*this);
        // Runs on each notify, so only the first caller gets past here and opened_ stays at 1.
        if (out_.is_open()) return;
        out_.open(path_, std::ios::app);
        ++opened_;
    }

    std::filesystem::path path_;
    std::ofstream out_;
    int opened_ = 0;
};

TEST(SynchronizedTest, EightThreadsNotifyingOneLogWriteWholeLines) {
    constexpr int kWriters = 8;
    constexpr int kChanges = 10000;
    const auto path = std::filesystem::temp_directory_path() /
                      ("kadmoria-changelog-" + std::to_string(::getpid()) + ".txt");
    // The log is opened for appending, so lines left in a file of this name would be counted too.
    std::filesystem::remove(path);
    auto log = std::make_shared<ChangeLog>(path);

    std::vector<std::shared_ptr<Thread>> writers;
    for (int w = 0; w < kWriters; ++w) {
        auto t = std::make_shared<Thread>();
        ASSERT_TRUE(t->start(makeBlock([log, w](Args&) {
            for (int i = 0; i < kChanges; ++i) log->notify(w, i);
            return Value();
        })));
        writers.push_back(t);
    }
    // timesOpened() reads opened_ without a guard, so the writers must have ended first.
    for (const auto& t : writers) ASSERT_TRUE(t->synchronize(2 * test::kLimit));

    EXPECT_EQ(log->timesOpened(), 1);
    std::ifstream in(path);
    std::set<std::pair<int, int>> seen;
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
        ++lines;
        std::istringstream fields(line);
        std::string writerWord, changeWord, rest;
        int writer = -1, change = -1;
        fields >> writerWord >> writer >> changeWord >> change;
        // The stream is tested before the last extraction, which is meant to fail. "writer 3writer
        // 5 change 1" gives "writer" as its third word and is reported.
        ASSERT_TRUE(fields && writerWord == "writer" && changeWord == "change" && !(fields >> rest))
            << "broken line " << lines << ": " << line;
        seen.insert({writer, change});
    }
    std::filesystem::remove(path);
    // 8 * 10000 = 80000. The set drops repeats, so both counts agree only when each pair was
    // written exactly once.
    EXPECT_EQ(lines, kWriters * kChanges);
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kWriters * kChanges));
}

}  // namespace
}  // namespace kad
