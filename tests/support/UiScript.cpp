// The strict test script.
#include "tests/support/UiScript.h"

namespace kad {

namespace {
// Per thread, so an action running on one thread does not make runningAction() true on another.
thread_local bool inAction = false;
}

std::shared_ptr<UiScript> UiScript::install() {
    auto script = std::make_shared<UiScript>();
    UiHooks::install(script);
    return script;
}

void UiScript::uninstall() { UiHooks::install(nullptr); }

bool UiScript::runningAction() { return inAction; }

void UiScript::then(std::function<void()> action) {
    std::lock_guard g(lock_);
    actions_.push_back(std::move(action));
}

void UiScript::answerMessageBox(int button) {
    std::lock_guard g(lock_);
    answers_.push_back(button);
}

// Gives a copy taken under the lock, so boxes logged later do not disturb a caller going through
// it.
std::vector<MessageBoxRequest> UiScript::messageBoxes() const {
    std::lock_guard g(lock_);
    return shown_;
}

std::size_t UiScript::pendingActions() const {
    std::lock_guard g(lock_);
    return actions_.size();
}

bool UiScript::idle() {
    std::function<void()> next;
    {
        std::lock_guard g(lock_);
        if (actions_.empty()) return false;
        next = std::move(actions_.front());
        // Taken off before it runs: an action that throws is not run again, and pendingActions()
        // no longer counts it.
        actions_.pop_front();
    }
    // The lock is released by now, since an action may itself call then() or bring up a message
    // box, and std::mutex is not recursive. The destructor clears the flag even when the action
    // throws.
    struct Flag {
        Flag() { inAction = true; }
        ~Flag() { inAction = false; }
    } flag;
    next();
    return true;
}

int UiScript::messageBox(const MessageBoxRequest& request) {
    std::lock_guard g(lock_);
    // Logged before the answer is looked for, so a box that stalls still shows in messageBoxes().
    shown_.push_back(request);
    if (answers_.empty()) throw Stalled("message box \"" + request.title + "\" with no scripted answer");
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
}

}  // namespace kad
