// A class variable of a class that another subsystem owns (the login class's
// recent lists, the font class's smoothing), reached by name. While no class of
// that name is registered the value is kept here, so the options can be loaded
// and saved before that subsystem exists, and the real class takes over unchanged.
#pragma once

#include <mutex>
#include <string>

#include "platform/runtime/Value.h"

namespace kad {

class ForeignClassVar {
public:
    ForeignClassVar(std::string className, std::string name, Value initial);
    ForeignClassVar(const ForeignClassVar&) = delete;
    ForeignClassVar& operator=(const ForeignClassVar&) = delete;

    Value get() const;
    void set(const Value& v);

private:
    Value owner() const;  // the class object, or NIL while the class is missing

    std::string className_;
    std::string name_;
    mutable std::mutex lock_;
    Value local_;
};

}  // namespace kad
