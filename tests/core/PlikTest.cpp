// The text-file writer and the log file as the user sees their files: bytes
// written, the read-only flag cleared, appending, UTF-8 after a byte-order mark,
// whole-file reads, failure messages, and log stamps from one clock reading.
#include <sys/stat.h>

#include "core/Plik.h"
#include "core/PlikLogu.h"
#include "CoreTestSupport.h"
#include "platform/runtime/Dispatch.h"
#include "platform/os/Files.h"
#include "platform/text/Literal.h"

namespace kad::coretest {
namespace {

using PlikTest = CoreTest;

Value newPlik(const std::string& name, bool append = false, bool quiet = false) {
    return send(ClassObject("Plik"), "new", name, append, quiet);
}

TEST_F(PlikTest, WritesTextsWithAndWithoutLineEnds) {
    Value p = newPlik(c("a.txt"));
    send(p, "zapisz", "ab");
    send(p, "zapisz", "cd", true);
    send(p, "zapisz", "e");
    send(p, "zamknij");
    send(p, "zamknij");  // a second close does nothing
    send(p, "zapisz", "after close");
    EXPECT_EQ(readOs(os("a.txt")), "abcd\r\ne");
    EXPECT_TRUE(messages.empty());
}

TEST_F(PlikTest, ReadOnlyFileIsClearedAndEmptied) {
    writeOs(os("ro.txt"), "old content");
    fs::permissions(os("ro.txt"), fs::perms::owner_read | fs::perms::group_read);
    Value p = newPlik(c("ro.txt"));
    send(p, "zapisz", "new");
    send(p, "zamknij");
    EXPECT_EQ(readOs(os("ro.txt")), "new");
    EXPECT_NE(fs::status(os("ro.txt")).permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST_F(PlikTest, AppendAddsToAnExistingFileAndCreatesAMissingOneSilently) {
    writeOs(os("log.txt"), "one\r\n");
    Value p = newPlik(c("log.txt"), true);
    send(p, "zapisz", "two", true);
    send(p, "zamknij");
    EXPECT_EQ(readOs(os("log.txt")), "one\r\ntwo\r\n");

    Value q = newPlik(c("missing.txt"), true);
    send(q, "zapisz", "x");
    send(q, "zamknij");
    EXPECT_EQ(readOs(os("missing.txt")), "x");
    EXPECT_TRUE(messages.empty());
}

TEST_F(PlikTest, BomSwitchesToUtf8AndLineEndsStayCrLf) {
    Value p = newPlik(c("u.txt"));
    send(p, "bom");
    send(p, "zapisz", "Zażółć"_cp, true);
    send(p, "zamknij");
    EXPECT_EQ(readOs(os("u.txt")), "\xEF\xBB\xBF" + std::string("Zażółć") + "\r\n");
}

TEST_F(PlikTest, OpenFailureShowsTheMessageUnlessQuiet) {
    Value p = newPlik(c("Brak\\plik.txt"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Niepowodzenie);
    EXPECT_EQ(messages[0].text, "Nie mogę otworzyć pliku do zapisu \"C:\\Brak\\plik.txt\". Kod błędu #2."_cp);
    send(p, "zapisz", "x");  // no file: nothing happens
    send(p, "zamknij");

    messages.clear();
    newPlik(c("Brak\\plik.txt"), false, true);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(fs::exists(os("Brak")));
}

TEST_F(PlikTest, FailureMessageNamesThePolishFileName) {
    const std::string name = c(ansi("Brak\\Żółw.txt"));
    newPlik(name);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Nie mogę otworzyć pliku do zapisu \"C:\\Brak\\Żółw.txt\". Kod błędu #2."_cp);
}

TEST_F(PlikTest, ShortWriteIsReportedOnceAndLaterWritesStop) {
    Value p = newPlik(c("big.txt"));
    {
        FileSizeLimit limit(16);
        send(p, "zapisz", std::string(100, 'x'));
        send(p, "zapisz", "more");
    }
    send(p, "zamknij");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Nie mogę zapisać pliku \"C:\\big.txt\". Kod błędu #112."_cp);
}

TEST_F(PlikTest, WczytajGivesBytesEmptyTextOrNil) {
    writeOs(os("b.txt"), "\xEF\xBB\xBFx\r\n");
    writeOs(os("empty.txt"), "");
    Value plik = ClassObject("Plik");
    EXPECT_EQ(send(plik, "wczytaj", c("b.txt")).asText(), "\xEF\xBB\xBFx\r\n");
    Value empty = send(plik, "wczytaj", c("empty.txt"));
    ASSERT_TRUE(empty.isText());
    EXPECT_EQ(empty.asText(), "");
    EXPECT_TRUE(send(plik, "wczytaj", c("none.txt")).isNil());
    EXPECT_TRUE(messages.empty());
}

TEST_F(PlikTest, ZapiszPlikReplacesTheFileAndAFullDiskKeepsTheOldOne) {
    writeOs(os("n.txt"), "old");
    Value plik = ClassObject("Plik");
    send(plik, "zapiszPlik", c("n.txt"), "new text");
    EXPECT_EQ(readOs(os("n.txt")), "new text");
    {
        FileSizeLimit limit(4);
        send(plik, "zapiszPlik", c("n.txt"), std::string(1000, 'y'));
    }
    EXPECT_EQ(readOs(os("n.txt")), "new text");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text.rfind("Nie mogę otworzyć pliku do zapisu \"C:\\n.txt\". Kod błędu #"_cp, 0), 0u);
}

TEST_F(PlikTest, LogLinesAppendWithDateTimeAndTwoDigitHundredths) {
    writeOs(os("DBNotify.log"), "earlier\r\n");
    clock().set(Date::fromYmd(2024, 3, 7), at(14, 5, 9, 4));
    Value log = send(ClassObject("PlikLogu"), "new", c("DBNotify.log"));
    send(log, "zapisz", "pierwszy");
    clock().set(Date::fromYmd(2024, 3, 7), at(14, 5, 9, 37));
    send(log, "zapisz", "drugi");
    send(log, "zamknij");
    EXPECT_EQ(readOs(os("DBNotify.log")),
              "earlier\r\n07.03.2024 14:05:09:04 - pierwszy\r\n07.03.2024 14:05:09:37 - drugi\r\n");
}

TEST_F(PlikTest, LogWritesAgainAfterAFullDiskAndReportsTheFailureOnce) {
    clock().set(Date::fromYmd(2024, 3, 7), at(14, 5, 9, 4));
    Value log = send(ClassObject("PlikLogu"), "new", c("DBNotify.log"));
    send(log, "zapisz", "przed");
    const std::size_t before = readOs(os("DBNotify.log")).size();
    {
        FileSizeLimit limit(before + 10);
        send(log, "zapisz", "pierwszy utracony");
        send(log, "zapisz", "drugi utracony");
    }
    send(log, "zapisz", "po");
    send(log, "zamknij");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Nie mogę zapisać pliku \"C:\\DBNotify.log\". Kod błędu #112."_cp);
    const std::string text = readOs(os("DBNotify.log"));
    EXPECT_EQ(text.substr(0, before), "07.03.2024 14:05:09:04 - przed\r\n");
    const std::string last = "\r\n07.03.2024 14:05:09:04 - po\r\n";
    ASSERT_GE(text.size(), last.size());
    EXPECT_EQ(text.substr(text.size() - last.size()), last) << "the line after the failure is written on a line of its own";
}

TEST_F(PlikTest, LogStampAtMidnightComesFromOneReading) {
    ClockReading lastMoment{Date::fromYmd(2024, 12, 31), at(23, 59, 59, 99)};
    EXPECT_EQ(PlikLogu::stamp(lastMoment), "31.12.2024 23:59:59:99 - ");
    ClockReading next{Date::fromYmd(2025, 1, 1), 0};
    EXPECT_EQ(PlikLogu::stamp(next), "01.01.2025 00:00:00:00 - ");
}

}  // namespace
}  // namespace kad::coretest
