// Diagnostyka, the diagnostic mode: the trace log with its time stamps,
// intervals and call stacks, the trace window's thread, the error, call-stack,
// open-tables, symbol and record reports, the assertion box and the
// registration of work areas with the notification log. A singleton used only
// through class methods; everything but a few reports is silent until the host
// assigns true to the class variable `wlaczona`.
#pragma once

#include <atomic>
#include <string>

#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace kad {

class Diagnostyka : public virtual Object {
    KAD_CLASS(Diagnostyka)
public:
    Diagnostyka() = default;

    // The class variable `wlaczona` as a logical: a copy kept by every assignment,
    // so that a trace with the mode off costs one atomic load at the caller.
    static bool wlaczona() { return wlaczonaCopy_.load(std::memory_order_relaxed); }
    static void setWlaczona(bool on);

    // The class methods, for C++ callers; each marks its own frame on the call
    // stack, as a send of the message would.
    static void zakoncz();
    static void kontrolaPamieci();
    static void raportujOtwartePliki(bool all = false);
    static std::string raportujOtwartePlikiEval(bool all = false);
    static void raportujStosWywolan();
    static void raportujBlad(const Value& error);
    static void raportujSymbole();
    static void raportujRekord(const Value& area = {});
    static void zarejestrujWorkSpace();
    static void traceReset();
    static void trace(const Value& value = {}, const Value& showInterval = {}) {
        if (wlaczona()) traceNow(value, showInterval);
    }
    static void traceRekord(const Value& area = {});
    static void asercja();  // the message `assert`
    static void autoIt();
    static void oknoSledzenia();
    static std::string stosWywolan();

    // "C:\Program\Raporty\" for KatalogProgramu "C:\Program".
    static std::string raportyFolder();
    // The trace log's path for this program's name.
    static std::string traceLogPath();
    // Writes a report file as a new file readable by its owner only (whatever
    // stood under that name is removed first); false when it cannot, for
    // example because the report folder is missing, which is never created.
    static bool zapiszRaport(const std::string& path, const std::string& bytes);

    // Tests: closes the trace log, stops the trace window's thread and forgets
    // the reset time and the previous trace, as at the start of a run.
    static void resetForTests();

private:
    static void traceNow(const Value& value, const Value& showInterval);
    static inline std::atomic<bool> wlaczonaCopy_{false};
    friend void mirrorWlaczona(const Value& v);
};

}  // namespace kad
