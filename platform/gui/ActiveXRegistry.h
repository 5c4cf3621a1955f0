// The controls an XbpActiveXControl can stand for, by class id. Linux has no
// ActiveX, so nothing is registered unless a test registers a fake; a control
// answers the messages the part forwards to it by name.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/Value.h"

namespace kad {

class ActiveXControl {
public:
    virtual ~ActiveXControl() = default;
    virtual Value call(const std::string& message, Args& args) = 0;
};

class ActiveXRegistry {
public:
    using Factory = std::function<std::shared_ptr<ActiveXControl>()>;

    // Class ids compare without regard to case, as GUIDs do.
    static void add(const std::string& clsid, Factory factory);
    static void remove(const std::string& clsid);
    // A new control for the class id, or null when none is registered.
    static std::shared_ptr<ActiveXControl> make(const std::string& clsid);
    static void clear();
};

}  // namespace kad
