// COM automation as the system uses it (CreateObject("Word.Application")): a
// registry of factories by ProgID. None is registered by default, so
// CreateObject answers NIL and the caller takes its "cannot start" path; tests
// register recorders in their place.
#pragma once

#include <functional>
#include <string_view>

#include "platform/runtime/Value.h"

namespace kad {

class ComObjects {
public:
    using Factory = std::function<ObjectRef()>;

    // ProgIDs match without regard to case; a later registration replaces.
    static void registerFactory(std::string_view progId, Factory factory);
    static void unregisterFactory(std::string_view progId);
    static void clear();

    // The object the factory makes, or NIL when none is registered (or it made none).
    static Value CreateObject(std::string_view progId);
};

}  // namespace kad
