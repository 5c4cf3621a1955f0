// Runtime errors. An Error is an object of the system (its fields are readable by
// name, in the runtime's order) and is thrown as a C++ exception; "an error handler
// that breaks out with the error object" is guarded(), or try/catch of Error.
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace kad {

// General error codes of the runtime (the xBase numbering).
enum GenCode : int {
    EG_ARG = 1,
    EG_BOUND = 2,
    EG_ZERODIV = 5,
    EG_NUMERR = 6,
    EG_SYNTAX = 7,
    EG_NOFUNC = 12,
    EG_NOMETHOD = 13,
    EG_NOVAR = 14,
    EG_NOALIAS = 15,
    EG_NOVARMETHOD = 16,
    EG_CREATE = 20,
    EG_OPEN = 21,
    EG_CLOSE = 22,
    EG_READ = 23,
    EG_WRITE = 24,
    EG_UNSUPPORTED = 30,
    EG_CORRUPTION = 32,
    EG_DATATYPE = 33,
    EG_READONLY = 39,
    EG_LOCK = 41,
    EG_USER = 1000,
};

class Error : public virtual Object, public std::exception {
    KAD_CLASS(Error)
public:
    Error() = default;
    explicit Error(std::string description, int genCode = EG_USER, std::string operation = {});

    const char* what() const noexcept override { return what_.c_str(); }

    // The fields, in the order the runtime lists them.
    Value args;
    bool canDefault = false;
    bool canRetry = false;
    bool canSubstitute = false;
    Value cargo;
    std::string description;
    std::string filename;
    int genCode = 0;
    std::string operation;
    int osCode = 0;
    int severity = 2;
    int subCode = 0;
    std::string subSystem = "BASE";
    int thread = 0;
    int tries = 0;

    // "name:" + Var2Char(value) for each field, one per line, in order.
    std::string fieldList(const std::string& eol = "\r\n") const;
    // Refreshes what() after the description or operation changed.
    void refresh();

private:
    std::string what_;
};

// The one kind of exception no guard turns into an Error: it must unwind the
// whole run it is in (a test script with nothing left to answer).
class RunAborted : public std::runtime_error {
public:
    explicit RunAborted(const std::string& what) : std::runtime_error(what) {}
};

[[noreturn]] void raise(Error e);
// The sibling library's RaiseError: a user error carrying the description.
[[noreturn]] void RaiseError(const std::string& description);
[[noreturn]] void raiseError(int genCode, const std::string& description, const std::string& operation = {},
                             Value args = {});

// Runs fn; an Error it raises is returned instead of propagating, and so is any
// other standard exception, as an Error with its text (a library fault must not
// end the host). RunAborted passes through. Nests freely.
std::optional<Error> guarded(const std::function<void()>& fn);

// Where an Error that reaches the top of a GUI callback goes. Tests record it.
using ErrorSink = std::function<void(const Error&)>;
void setDefaultErrorSink(ErrorSink sink);
void reportToDefaultSink(const Error& e);

}  // namespace kad
