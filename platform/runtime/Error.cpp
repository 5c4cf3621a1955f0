// Error objects, raising them, and the scopes that catch them.
#include "platform/runtime/Error.h"

#include <mutex>

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ThreadState.h"
#include "platform/runtime/Var2Char.h"

namespace kad {

Error::Error(std::string desc, int code, std::string op)
    : description(std::move(desc)), genCode(code), operation(std::move(op)) {
    thread = ThreadID();
    refresh();
}

void Error::refresh() {
    what_ = description;
    if (!operation.empty()) what_ += " (" + operation + ")";
}

std::string Error::fieldList(const std::string& eol) const {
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
        out += eol;
    }
    return out;
}

void raise(Error e) {
    e.refresh();
    throw e;
}

void RaiseError(const std::string& description) { raise(Error(description, EG_USER)); }

void raiseError(int genCode, const std::string& description, const std::string& operation, Value args) {
    Error e(description, genCode, operation);
    e.args = std::move(args);
    raise(std::move(e));
}

std::optional<Error> guarded(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const Error& e) {
        return e;
    } catch (const RunAborted&) {
        throw;
    } catch (const std::exception& e) {
        return Error(e.what());
    }
    return std::nullopt;
}

namespace {

std::mutex sinkLock;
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
        sink = sinkSlot();
    }
    if (sink) sink(e);
}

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
