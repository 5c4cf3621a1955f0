// The call stack as ProcName/ProcLine see it: thread-local frames pushed by sends,
// by macro evaluation and by C++ code that marks itself with KAD_FRAME().
// The thread also knows its sender: the class that declared the method running
// now, against which the dispatcher checks hidden, protected and read-only
// entries. A method frame sets it, a macro text's frame clears it (text from
// data has only exported rights), a code block restores the one it was made
// under, and C++ code names its own class with SenderScope.
#pragma once

#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace kad {

class ClassInfo;

struct CallFrame {
    std::string_view owner;  // class name, or "" for a function
    std::string_view name;
    int line;
    const ClassInfo* declaring = nullptr;  // the class whose method runs in this frame
};

// The class whose rights the code running now has; null for none (exported only).
const ClassInfo* currentSender();

class FrameGuard {
public:
    // A frame that keeps the sender as it is (C++ functions, diagnostics).
    FrameGuard(std::string_view owner, std::string_view name, int line = 0);
    explicit FrameGuard(const std::source_location& loc);
    // A frame that runs with `declaring`'s rights (null: none) until it ends.
    FrameGuard(const ClassInfo* declaring, std::string_view owner, std::string_view name);
    ~FrameGuard();
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;

private:
    const ClassInfo* previous_;
};

// Runs the enclosed code as `cls` (null: with exported rights only) and restores
// the sender before it at the end of the scope. A class's own C++ code uses it to
// reach its hidden and protected entries by name, and a subclass's override of
// one of its hooks:
//   SenderScope as(ProstaPrzegladarka::staticClass());
//   send(self, "moveColumn", from, to);
// sendFrom (Dispatch.h) is the one-call form.
class SenderScope {
public:
    explicit SenderScope(const ClassInfo* cls);
    explicit SenderScope(const ClassInfo& cls) : SenderScope(&cls) {}
    ~SenderScope();
    SenderScope(const SenderScope&) = delete;
    SenderScope& operator=(const SenderScope&) = delete;

private:
    const ClassInfo* previous_;
};

// 0 is the routine running now, 1 its caller, ... "" past the bottom.
std::string ProcName(int level = 0);
int ProcLine(int level = 0);
// The frames from the innermost outwards; the walk stops at the first empty name.
std::vector<CallFrame> callFrames();

}  // namespace kad

#define KAD_FRAME() ::kad::FrameGuard kadFrame_(std::source_location::current())
