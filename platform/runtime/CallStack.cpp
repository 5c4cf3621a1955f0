// Frames live in a per-thread vector; names are views of strings that outlive the
// frame (class names, message texts held by the caller, function names).
#include "platform/runtime/CallStack.h"

#include "platform/runtime/NameMap.h"

namespace kad {

namespace {

struct Stack;
// Every send makes a frame: the thread's stack is reached through a pointer
// in the static TLS block, a plain load, where a thread_local with a
// destructor in a shared library costs a call to find it each time.
[[gnu::tls_model("initial-exec")]] constinit thread_local Stack* tHere = nullptr;

// One thread-local object, so a frame reaches both with one lookup.
struct Stack {
    std::vector<CallFrame> frames;
    const ClassInfo* sender = nullptr;
    ~Stack() { tHere = nullptr; }
};

[[gnu::noinline]] Stack& reachStack() {
    thread_local Stack stack;
    tHere = &stack;
    return stack;
}

Stack& here() {
    if (Stack* s = tHere) return *s;
    return reachStack();
}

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

const ClassInfo* currentSender() { return here().sender; }

FrameGuard::FrameGuard(std::string_view owner, std::string_view name, int line) {
    Stack& s = here();
    previous_ = s.sender;
    s.frames.push_back({owner, name, line, s.sender});
}

FrameGuard::FrameGuard(const std::source_location& loc) {
    Stack& s = here();
    previous_ = s.sender;
    s.frames.push_back({"", shortFunctionName(loc.function_name()), static_cast<int>(loc.line()), s.sender});
}

FrameGuard::FrameGuard(const ClassInfo* declaring, std::string_view owner, std::string_view name) {
    Stack& s = here();
    previous_ = s.sender;
    s.sender = declaring;
    // Every send passes here: the frame is written in place, with no temporary.
    if (s.frames.size() == s.frames.capacity()) s.frames.reserve(s.frames.size() * 2 + 16);
    CallFrame& f = s.frames.emplace_back();
    f.owner = owner;
    f.name = name;
    f.line = 0;
    f.declaring = declaring;
}

FrameGuard::~FrameGuard() {
    Stack& s = here();
    s.frames.pop_back();
    s.sender = previous_;
}

SenderScope::SenderScope(const ClassInfo* cls) {
    Stack& s = here();
    previous_ = s.sender;
    s.sender = cls;
}

SenderScope::~SenderScope() { here().sender = previous_; }

std::vector<CallFrame> callFrames() {
    std::vector<CallFrame> out;
    const auto& frames = here().frames;
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
        if (it->name.empty()) break;
        out.push_back(*it);
    }
    return out;
}

std::string ProcName(int level) {
    const auto& frames = here().frames;
    if (level < 0 || static_cast<std::size_t>(level) >= frames.size()) return {};
    const CallFrame& f = frames[frames.size() - 1 - static_cast<std::size_t>(level)];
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
    const auto& frames = here().frames;
    if (level < 0 || static_cast<std::size_t>(level) >= frames.size()) return 0;
    return frames[frames.size() - 1 - static_cast<std::size_t>(level)].line;
}

}  // namespace kad
