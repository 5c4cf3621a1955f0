// Frames live in a per-thread vector; names are views of strings that outlive the
// frame (class names, message texts held by the caller, function names).
#include "platform/runtime/CallStack.h"

#include "platform/runtime/NameMap.h"

namespace kad {

namespace {

thread_local std::vector<CallFrame> tFrames;

std::string_view shortFunctionName(std::string_view full) {
    // "kad::Value kad::Foo::bar(kad::Args&)" -> "Foo::bar"
    const auto paren = full.find('(');
    if (paren != std::string_view::npos) full = full.substr(0, paren);
    const auto space = full.rfind(' ');
    if (space != std::string_view::npos) full = full.substr(space + 1);
    if (full.substr(0, 5) == "kad::") full.remove_prefix(5);
    return full;
}

}  // namespace

FrameGuard::FrameGuard(std::string_view owner, std::string_view name, int line) {
    tFrames.push_back({owner, name, line});
}

FrameGuard::FrameGuard(const std::source_location& loc) {
    tFrames.push_back({"", shortFunctionName(loc.function_name()), static_cast<int>(loc.line())});
}

FrameGuard::~FrameGuard() { tFrames.pop_back(); }

std::vector<CallFrame> callFrames() {
    std::vector<CallFrame> out;
    for (auto it = tFrames.rbegin(); it != tFrames.rend(); ++it) {
        if (it->name.empty()) break;
        out.push_back(*it);
    }
    return out;
}

std::string ProcName(int level) {
    if (level < 0 || static_cast<std::size_t>(level) >= tFrames.size()) return {};
    const CallFrame& f = tFrames[tFrames.size() - 1 - static_cast<std::size_t>(level)];
    std::string r;
    if (!f.owner.empty()) {
        r.append(f.owner);
        r.push_back(':');
    }
    r.append(f.name);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return r;
}

int ProcLine(int level) {
    if (level < 0 || static_cast<std::size_t>(level) >= tFrames.size()) return 0;
    return tFrames[tFrames.size() - 1 - static_cast<std::size_t>(level)].line;
}

}  // namespace kad
