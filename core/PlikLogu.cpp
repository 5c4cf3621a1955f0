// PlikLogu: the stamped log line. Date, time and hundredths come from a single
// reading, so a line written at midnight never joins one day's date with the next
// day's time. A failed line is reported once and the next line is tried again.
#include "core/PlikLogu.h"

#include <cstdio>

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/DateFormat.h"

namespace kad {

void PlikLogu::init(const std::string& fileName) { Plik::init(fileName, true, false); }

std::string PlikLogu::stamp(const ClockReading& when) {
    char hundredths[4];
    std::snprintf(hundredths, sizeof hundredths, "%02d", static_cast<int>(when.hundredths % 100));
    return DToC(when.date) + " " + when.timeText() + ":" + hundredths + " - ";
}

// A log is kept for a whole run: a line lost to a full disk must not silence
// the lines after it. A line after a failed one starts on a fresh line, so a
// torn fragment never runs into it.
void PlikLogu::zapisz(const std::string& text) {
    const std::string start = resumeWriting() ? "\r\n" : "";
    Plik::zapisz(start + stamp(currentClock()->now()) + text + "\r\n");
}

KAD_REGISTER(PlikLogu, "PlikLogu") {
    using P = PlikLogu;
    c.parents<Plik>()
        .method("init",
                [](P& p, Args& a) {
                    p.init(fromValue<std::string>(arg(a, 0)));
                    return p.self();
                })
        .method("zapisz", [](P& p, Args& a) { p.zapisz(fromValue<std::string>(arg(a, 0))); });
}

}  // namespace kad
