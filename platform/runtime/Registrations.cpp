// The conflict list, shared by the class and the function registry. Static
// registration runs before main, where nothing can be thrown, so conflicts wait
// in the list until the program's start-up asks.
#include "platform/runtime/Registrations.h"

#include <atomic>
#include <mutex>
#include <string_view>

#include "platform/runtime/Error.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

struct Conflicts {
    std::mutex lock;
    std::vector<std::string> lines;
    std::atomic<bool> checked{false};
};

Conflicts& conflictList() {
    static Conflicts* c = new Conflicts;
    return *c;
}

// The source tree's root as the compiler spelled this file's path.
std::string_view sourceRoot() {
    constexpr std::string_view self = __FILE__;
    constexpr std::string_view tail = "platform/runtime/Registrations.cpp";
    return self.ends_with(tail) ? self.substr(0, self.size() - tail.size()) : std::string_view();
}

}  // namespace

std::string Registrations::place(const std::source_location& where) {
    std::string_view file = where.file_name();
    const std::string_view root = sourceRoot();
    if (!root.empty() && file.starts_with(root)) file.remove_prefix(root.size());
    // A compiler cache shared between checkouts hands the compiler paths
    // relative to the build folder, which may differ from this file's own.
    while (file.starts_with("../") || file.starts_with("./")) file.remove_prefix(file.find('/') + 1);
    return std::string(file) + ":" + std::to_string(where.line());
}

void Registrations::conflict(const std::string& kind, const std::string& name, const std::string& first,
                             const std::string& second) {
    std::string line = kind + " " + name + " zarejestrowana dwa razy: "_cp + first + " i " + second;
    auto& c = conflictList();
    if (c.checked.load(std::memory_order_acquire)) raiseError(EG_ARG, line, name);
    std::lock_guard lk(c.lock);
    c.lines.push_back(std::move(line));
}

std::vector<std::string> Registrations::conflicts() {
    auto& c = conflictList();
    std::lock_guard lk(c.lock);
    return c.lines;
}

void Registrations::check() {
    auto& c = conflictList();
    std::string all;
    {
        std::lock_guard lk(c.lock);
        c.checked.store(true, std::memory_order_release);
        for (const auto& line : c.lines) all += (all.empty() ? "" : "; ") + line;
    }
    if (!all.empty()) raiseError(EG_ARG, all, "Registrations");
}

}  // namespace kad
