// The strict test script that stands in for the user whenever a GUI loop would
// wait: idle actions run one per idle moment; message boxes, pop-up menus and
// the file, font and colour dialogs take queued answers and are logged.
// Anything the script was not told raises Stalled at once, so a missing step
// fails the test instead of hanging it.
#pragma once

#include <deque>
#include <filesystem>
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
    // 0 dismisses the menu; a submenu's position opens it and takes the next answer.
    void answerMenu(int item);
    // The next pop-up opens and waits for keys and pointer input (queued by idle actions).
    void answerMenuByInput() { answerMenu(kMenuByInput); }
    std::vector<MenuRequest> menus() const;
    // No name cancels. `browseTo` is the folder the user walks into before choosing:
    // the dialog makes it the current folder, as the real one does.
    void answerFileDialog(std::optional<AnsiPath> name, std::optional<std::filesystem::path> browseTo = {});
    std::vector<FileDialogRequest> fileDialogs() const;
    void answerFontDialog(std::optional<FontDesc> font);
    void answerColorDialog(std::optional<int64_t> colour);
    std::size_t pendingActions() const;

    bool idle() override;
    int messageBox(const MessageBoxRequest& request) override;
    int menuChoice(const MenuRequest& request) override;
    std::optional<AnsiPath> fileDialog(const FileDialogRequest& request) override;
    std::optional<FontDesc> fontDialog(const FontDialogRequest& request) override;
    std::optional<int64_t> colorDialog(const ColorDialogRequest& request) override;

private:
    mutable std::mutex lock_;
    std::deque<std::function<void()>> actions_;
    std::deque<int> answers_;
    std::vector<MessageBoxRequest> shown_;
    std::deque<int> menuAnswers_;
    std::vector<MenuRequest> menus_;
    struct FileAnswer {
        std::optional<AnsiPath> name;
        std::optional<std::filesystem::path> browseTo;
    };
    std::deque<FileAnswer> fileAnswers_;
    std::vector<FileDialogRequest> fileDialogs_;
    std::deque<std::optional<FontDesc>> fontAnswers_;
    std::deque<std::optional<int64_t>> colourAnswers_;
};

}  // namespace kad
