// DbNotify, the notification client of the diagnostic mode: the table engine
// calls its `notify` for every event of a registered work area, and each
// database notification becomes one line of "DBNotify?.log" in the report
// folder with the area, the event in words and the call stack.
#pragma once

#include <string>

#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace kad {

class DbNotify : public virtual Object {
    KAD_CLASS(DbNotify)
public:
    DbNotify() = default;

    // Logs a database notification (event 1049600) of the selected work area;
    // other events are ignored. One thread at a time runs it.
    Value notify(const Value& event, const Value& code);

    // "Table opened in work area" for 0 ... "Code - 99" for an unknown code.
    static std::string eventText(double code);
    static std::string logPath();

    // Tests: the next logged event starts a new log, as at the start of a run.
    static void resetForTests();
};

}  // namespace kad
