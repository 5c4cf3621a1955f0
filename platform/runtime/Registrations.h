// Where each class and function was registered by name, and the names that
// were registered twice. A second registration of a name never replaces the
// first: it is a conflict, kept with both places and reported by check() when
// the program starts; after that, a conflicting registration raises at once.
// Tests replace an entry for a while through ScopedClass and ScopedFunction.
#pragma once

#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace kad {

class Registrations {
public:
    // "platform/runtime/Functions.cpp:12": the place relative to the source tree.
    static std::string place(const std::source_location& where);
    // Where `name` was registered, as place() gives it; empty when it has no
    // registration (a stand-in alone is none). A class registers its class
    // function in the same place, so this answers for classes too: whether the
    // library or a host registered a name.
    static std::string placeOf(std::string_view name);

    // Records a second registration of `name` (kind "klasa" or "funkcja");
    // raises right away once check() has run.
    static void conflict(const std::string& kind, const std::string& name, const std::string& first,
                         const std::string& second);
    // One line per conflict so far, in the order they were found.
    static std::vector<std::string> conflicts();
    // Raises one error naming every conflict with both places; from then on
    // conflicts raise when they happen. Hosts call it at start-up.
    static void check();
};

}  // namespace kad
