// The call stack as ProcName/ProcLine see it: thread-local frames pushed by sends,
// by macro evaluation and by C++ code that marks itself with KAD_FRAME().
#pragma once

#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace kad {

struct CallFrame {
    std::string_view owner;  // class name, or "" for a function
    std::string_view name;
    int line;
};

class FrameGuard {
public:
    FrameGuard(std::string_view owner, std::string_view name, int line = 0);
    explicit FrameGuard(const std::source_location& loc);
    ~FrameGuard();
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;
};

// 0 is the routine running now, 1 its caller, ... "" past the bottom.
std::string ProcName(int level = 0);
int ProcLine(int level = 0);
// The frames from the innermost outwards; the walk stops at the first empty name.
std::vector<CallFrame> callFrames();

}  // namespace kad

#define KAD_FRAME() ::kad::FrameGuard kadFrame_(std::source_location::current())
