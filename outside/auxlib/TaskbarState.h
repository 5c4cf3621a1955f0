// The task-bar button states of the program's windows, by native window handle:
// progress (with its share in per cent) and error. Starts and stops are counted
// per handle, so one progress bar that stops does not end the progress another
// bar of the same window still shows. Linux has no such button; the state is
// recorded and tests read it.
#pragma once

#include <cstdint>

namespace kad {

struct TaskbarButton {
    int progressUsers = 0;  // running StartProgress calls not yet stopped
    int percent = 0;        // the last NotifyProgress
    int errorUsers = 0;
    bool inProgress() const { return progressUsers > 0; }
    bool inError() const { return errorUsers > 0; }
};

class TaskbarState {
public:
    static void startProgress(std::int64_t hwnd);
    static void notifyProgress(std::int64_t hwnd, int percent);
    static void stopProgress(std::int64_t hwnd);
    static void startError(std::int64_t hwnd);
    static void stopError(std::int64_t hwnd);

    static TaskbarButton of(std::int64_t hwnd);
    static void reset();  // tests
};

}  // namespace kad
