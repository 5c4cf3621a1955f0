// Where a test takes the place of the user. Loops that would wait (AppEvent,
// showModal) ask the hooks to act when the queue is empty, and modal requests
// (message boxes, pop-up menus and the common dialogs) ask them for the
// answer. Hooks act only in the thread that installed them. A request they
// cannot answer raises Stalled, so a missing answer fails a test instead of
// hanging it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/gui/FontDesc.h"
#include "platform/gui/Geometry.h"
#include "platform/runtime/Error.h"
#include "platform/text/AnsiPath.h"

namespace kad {

// Not a runtime Error on purpose: GUI callbacks report runtime errors and go on,
// but a stalled test must unwind to the test itself.
class Stalled : public RunAborted {
public:
    explicit Stalled(const std::string& what) : RunAborted(what) {}
};

struct MessageBoxRequest {
    std::string text;   // code page 852
    std::string title;
    int buttons = 0;    // 0 OK, 1 OK/Cancel, 3 Yes/No/Cancel, 4 Yes/No ...
    int style = 0;
};

struct MenuRequest {
    std::string title;
    std::vector<std::string> items;  // captions by position; separators are ""
    std::vector<bool> enabled;       // by position: false for a disabled item
    Point at;                        // a pop-up's place on the desktop
};

struct FileDialogRequest {
    std::string title;
    bool save = false;
    AnsiPath defaultFile;
    std::vector<std::pair<std::string, std::string>> filters;  // {description, pattern}
};

struct FontDialogRequest {
    std::string title;
    FontDesc font;  // the font the dialog opens with
};

struct ColorDialogRequest {
    std::string title;
    int64_t defaultColor = 0;
};

class UiHooks {
public:
    virtual ~UiHooks() = default;

    // Runs the next scripted action; false when there is none.
    virtual bool idle() = 0;
    // The button the user presses (1 OK, 2 Cancel, 6 Yes, 7 No).
    virtual int messageBox(const MessageBoxRequest& request) {
        throw Stalled("message box \"" + request.title + "\" with no scripted answer");
    }
    // The item position the user picks in a pop-up menu; 0 dismisses it;
    // kMenuByInput opens the menu for the keys and the pointer to work.
    static constexpr int kMenuByInput = -1;
    virtual int menuChoice(const MenuRequest& request) {
        throw Stalled("menu \"" + request.title + "\" popped up with no scripted choice");
    }
    // The name chosen, or none on cancel.
    virtual std::optional<AnsiPath> fileDialog(const FileDialogRequest& request) {
        throw Stalled("file dialog \"" + request.title + "\" with no scripted answer");
    }
    virtual std::optional<FontDesc> fontDialog(const FontDialogRequest& request) {
        throw Stalled("font dialog \"" + request.title + "\" with no scripted answer");
    }
    // A colour number, or none on cancel.
    virtual std::optional<int64_t> colorDialog(const ColorDialogRequest& request) {
        throw Stalled("colour dialog \"" + request.title + "\" with no scripted answer");
    }

    // Installs hooks for the calling thread (null removes them).
    static void install(std::shared_ptr<UiHooks> hooks);
    // The hooks, when the calling thread installed them; else null.
    static std::shared_ptr<UiHooks> forThisThread();
    // The hooks whichever thread installed them (modal requests from any thread).
    static std::shared_ptr<UiHooks> installed();
};

}  // namespace kad
