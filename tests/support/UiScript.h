// The strict test script that stands in for the user whenever a GUI loop would
// wait: idle actions run one per idle moment, message boxes take queued
// answers and are logged. Anything the script was not told raises Stalled at
// once, so a missing step fails the test instead of hanging it.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/gui/UiHooks.h"

namespace kad {

class UiScript : public UiHooks {
public:
    // Installs a new, empty script for the calling thread.
    static std::shared_ptr<UiScript> install();
    static void uninstall();
    // True while an idle action runs: driver actions then only queue input,
    // and the loop that went idle handles it.
    static bool runningAction();

    void then(std::function<void()> action);
    void answerMessageBox(int button);
    std::vector<MessageBoxRequest> messageBoxes() const;
    std::size_t pendingActions() const;

    bool idle() override;
    int messageBox(const MessageBoxRequest& request) override;

private:
    mutable std::mutex lock_;
    std::deque<std::function<void()>> actions_;
    std::deque<int> answers_;
    std::vector<MessageBoxRequest> shown_;
};

}  // namespace kad
