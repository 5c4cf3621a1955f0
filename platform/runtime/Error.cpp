// Error objects, raising them (with the xBase subCodes), and the scopes that catch them.
#include "platform/runtime/Error.h"

#include <mutex>

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ErrorNumbers.h"
#include "platform/runtime/NameMap.h"
#include "platform/runtime/ThreadState.h"
#include "platform/runtime/Var2Char.h"

namespace kad {

Error::Error(std::string desc, int code, std::string op)
    : description(std::move(desc)), genCode(code), operation(std::move(op)) {
    // The thread number is taken where the Error is built, so a default-constructed Error keeps 0
    // here. It also has an empty what() until refresh() runs.
    thread = ThreadID();
    refresh();
}

// Rebuilds the cached text behind what(), which cannot build it itself because it returns a
// pointer. Description "Bad value" with operation "Abs" gives "Bad value (Abs)"; without an
// operation the description stands alone.
void Error::refresh() {
    what_ = description;
    if (!operation.empty()) what_ += " (" + operation + ")";
}

std::string Error::fieldList(const std::string& eol) const {
    // Each field is wrapped in a Value so that one loop can format them all through Var2Char,
    // whatever their C++ types.
    const std::pair<const char*, Value> fields[] = {
        {"args", args},
        {"canDefault", Value(canDefault)},
        {"canRetry", Value(canRetry)},
        {"canSubstitute", Value(canSubstitute)},
        {"cargo", cargo},
        {"description", Value(description)},
        {"filename", Value(filename)},
        {"genCode", Value(genCode)},
        {"operation", Value(operation)},
        {"osCode", Value(osCode)},
        {"severity", Value(severity)},
        {"subCode", Value(subCode)},
        {"subSystem", Value(subSystem)},
        {"thread", Value(thread)},
        {"tries", Value(tries)},
    };
    std::string out;
    for (const auto& [name, value] : fields) {
        out += name;
        out += ':';
        out += Var2Char(value);
        // The separator follows the last field too, so the list ends with eol.
        out += eol;
    }
    return out;
}

namespace {

// A row is found by genCode and operation together: "Mod" is 1085 under EG_ARG but 1341 under
// EG_ZERODIV.
struct Numbered {
    int genCode;
    std::string_view operation;
    int subCode;
};

// The runtime's functions as xBase numbers their errors. Operators number
// their own where they raise, because one sign ("-") has two numbers.
constexpr Numbered kNumbered[] = {
    {EG_ARG, "Abs", 1089},       {EG_ARG, "Int", 1090},        {EG_ARG, "Min", 1092},
    {EG_ARG, "Max", 1093},       {EG_ARG, "Round", 1094},      {EG_ARG, "Val", 1098},
    {EG_ARG, "Str", 1099},       {EG_ARG, "RTrim", 1100},      {EG_ARG, "Trim", 1100},
    {EG_ARG, "LTrim", 1101},     {EG_ARG, "Upper", 1102},      {EG_ARG, "Lower", 1103},
    {EG_ARG, "Chr", 1104},       {EG_ARG, "Space", 1105},      {EG_ARG, "Replicate", 1106},
    {EG_ARG, "Asc", 1107},       {EG_ARG, "At", 1108},         {EG_ARG, "SubStr", 1110},
    {EG_ARG, "Len", 1111},       {EG_ARG, "Year", 1112},       {EG_ARG, "Month", 1113},
    {EG_ARG, "Day", 1114},       {EG_ARG, "DoW", 1115},        {EG_ARG, "DToC", 1118},
    {EG_ARG, "CToD", 1119},      {EG_ARG, "DToS", 1120},       {EG_ARG, "Transform", 1122},
    {EG_ARG, "AAdd", 1123},      {EG_ARG, "Left", 1124},       {EG_ARG, "StrTran", 1126},
    {EG_ARG, "AEval", 2017},     {EG_ARG, "AllTrim", 2022},    {EG_ARG, "ASize", 2023},
    {EG_ARG, "Mod", 1085},       {EG_ZERODIV, "Mod", 1341},    {EG_BOUND, "Array", 1131},
    {EG_STROVERFLOW, "Replicate", 1234},
};

// 0 means the code is outside the "does not exist" family, and sends xbaseSubCode() on to the
// table.
int familyNumber(int genCode) {
    switch (genCode) {
        case EG_NOFUNC: return 1001;
        case EG_NOALIAS: return 1002;
        case EG_NOVAR: return 1003;
        case EG_NOMETHOD: return 1004;
        case EG_NOVARMETHOD: return 1005;
        default: return 0;
    }
}

}  // namespace

// The family is tried first, so EG_NOFUNC gives 1001 for any operation. Otherwise the table is
// scanned: EG_ARG with "abs" gives 1089, and EG_ARG with an empty operation gives 0.
int xbaseSubCode(int genCode, std::string_view operation) {
    if (const int n = familyNumber(genCode)) return n;
    for (const Numbered& e : kNumbered)
        if (e.genCode == genCode && namesEqual(e.operation, operation)) return e.subCode;
    return 0;
}

// One that carries no subCode gets the one xBase gives that kind of error of
// that function or operator.
void raise(Error e) {
    // A subCode the caller has set is kept, which lets operators supply their own number.
    if (e.subCode == 0) e.subCode = xbaseSubCode(e.genCode, e.operation);
    // Fields may have been assigned since construction, so the text is rebuilt before the throw.
    e.refresh();
    throw e;
}

// No table row has EG_USER, so the subCode of such an error stays 0.
void RaiseError(const std::string& description) { raise(Error(description, EG_USER)); }

void raiseError(int genCode, const std::string& description, const std::string& operation, Value args) {
    Error e(description, genCode, operation);
    e.args = std::move(args);
    raise(std::move(e));
}

// The order of the handlers matters: Error and RunAborted both derive from std::exception, so the
// general handler has to come last. Exceptions of other types propagate.
std::optional<Error> guarded(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const Error& e) {
        return e;
    } catch (const RunAborted&) {
        throw;
    } catch (const std::exception& e) {
        // Built without raise(), so it carries EG_USER, no operation and subCode 0.
        return Error(e.what());
    }
    return std::nullopt;
}

namespace {

std::mutex sinkLock;
// Hands out a reference to the shared sink, so callers hold sinkLock while they use it.
ErrorSink& sinkSlot() {
    static ErrorSink sink;
    return sink;
}

}  // namespace

void setDefaultErrorSink(ErrorSink sink) {
    std::lock_guard lk(sinkLock);
    sinkSlot() = std::move(sink);
}

void reportToDefaultSink(const Error& e) {
    ErrorSink sink;
    {
        std::lock_guard lk(sinkLock);
        // The sink is copied under the lock and called after its release, so a sink may itself
        // call setDefaultErrorSink() without deadlocking. One just replaced may still be running.
        sink = sinkSlot();
    }
    // With no sink set, the error is dropped silently.
    if (sink) sink(e);
}

// Names and order match fieldList(); a new field has to be added in both places to appear in both.
KAD_REGISTER(Error, "Error") {
    c.member("args", &Error::args)
        .member("canDefault", &Error::canDefault)
        .member("canRetry", &Error::canRetry)
        .member("canSubstitute", &Error::canSubstitute)
        .member("cargo", &Error::cargo)
        .member("description", &Error::description)
        .member("filename", &Error::filename)
        .member("genCode", &Error::genCode)
        .member("operation", &Error::operation)
        .member("osCode", &Error::osCode)
        .member("severity", &Error::severity)
        .member("subCode", &Error::subCode)
        .member("subSystem", &Error::subSystem)
        .member("thread", &Error::thread)
        .member("tries", &Error::tries);
}

}  // namespace kad
