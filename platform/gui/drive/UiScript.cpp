// The strict test script.
#include "platform/gui/drive/UiScript.h"

namespace kad {

namespace {
// Plays the user for a GUI loop: a test queues actions and answers, and the hook overrides hand
// them out when the loop would wait. Each kind of answer has its own queue, filled at the back and
// emptied from the front, so order matters within a kind but not between kinds. One mutex guards
// the queues and logs, because they may be filled and read from different threads. The flag here
// stands outside that mutex: it is per thread and tells only the thread that runs an action.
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
        // The lock covers the dequeue alone. An action may call then() or answerMessageBox()
        // itself, and these take the same non-recursive mutex.
        std::lock_guard g(lock_);
        if (actions_.empty()) return false;
        next = std::move(actions_.front());
        actions_.pop_front();
    }
    // The destructor clears the flag even when the action throws, for example a Stalled from a
    // dialog it opened.
    struct Flag {
        Flag() { inAction = true; }
        ~Flag() { inAction = false; }
    } flag;
    next();
    return true;
}

int UiScript::messageBox(const MessageBoxRequest& request) {
    std::lock_guard g(lock_);
    // Logged before the queue is checked, so a box that stalls still shows up in messageBoxes().
    shown_.push_back(request);
    if (answers_.empty()) throw Stalled("message box \"" + request.title + "\" with no scripted answer");
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
}

void UiScript::answerMenu(int item) {
    std::lock_guard g(lock_);
    menuAnswers_.push_back(item);
}

std::vector<MenuRequest> UiScript::menus() const {
    std::lock_guard g(lock_);
    return menus_;
}

void UiScript::answerFileDialog(std::optional<AnsiPath> name, std::optional<std::filesystem::path> browseTo) {
    std::lock_guard g(lock_);
    fileAnswers_.push_back({std::move(name), std::move(browseTo)});
}

std::vector<FileDialogRequest> UiScript::fileDialogs() const {
    std::lock_guard g(lock_);
    return fileDialogs_;
}

void UiScript::answerFontDialog(std::optional<FontDesc> font) {
    std::lock_guard g(lock_);
    fontAnswers_.push_back(std::move(font));
}

void UiScript::answerColorDialog(std::optional<int64_t> colour) {
    std::lock_guard g(lock_);
    colourAnswers_.push_back(colour);
}

int UiScript::menuChoice(const MenuRequest& request) {
    std::lock_guard g(lock_);
    menus_.push_back(request);
    if (menuAnswers_.empty()) throw Stalled("menu \"" + request.title + "\" popped up with no scripted choice");
    const int answer = menuAnswers_.front();
    menuAnswers_.pop_front();
    return answer;
}

std::optional<AnsiPath> UiScript::fileDialog(const FileDialogRequest& request) {
    std::lock_guard g(lock_);
    fileDialogs_.push_back(request);
    if (fileAnswers_.empty()) throw Stalled("file dialog \"" + request.title + "\" with no scripted answer");
    FileAnswer answer = std::move(fileAnswers_.front());
    fileAnswers_.pop_front();
    // This changes the current folder of the whole process. A folder that can't be entered throws
    // here, after the answer has left the queue.
    if (answer.browseTo) std::filesystem::current_path(*answer.browseTo);
    return answer.name;
}

std::optional<FontDesc> UiScript::fontDialog(const FontDialogRequest& request) {
    std::lock_guard g(lock_);
    if (fontAnswers_.empty()) throw Stalled("font dialog \"" + request.title + "\" with no scripted answer");
    // An empty optional in the queue is an answer in its own right; only an empty queue stalls.
    auto answer = fontAnswers_.front();
    fontAnswers_.pop_front();
    return answer;
}

std::optional<int64_t> UiScript::colorDialog(const ColorDialogRequest& request) {
    std::lock_guard g(lock_);
    if (colourAnswers_.empty()) throw Stalled("colour dialog \"" + request.title + "\" with no scripted answer");
    auto answer = colourAnswers_.front();
    colourAnswers_.pop_front();
    return answer;
}

}  // namespace kad
