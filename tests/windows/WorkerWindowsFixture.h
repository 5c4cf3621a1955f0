// The fixture of the wait and progress window tests: the window fixture with
// the pictures these windows show (157, 34, 24), a main window in GOkno so
// that the task-bar calls of both ends meet one window, an application object
// double whose loading window a test may put up, and helpers that read the
// windows of the worker threads under the model lock the test holds.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "outside/auxlib/TaskbarState.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/XbpStatic.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/thread/Signal.h"
#include "tests/support/LaterClasses.h"
#include "tests/windows/WindowsFixture.h"
#include "windows/OknoOczekiwania.h"

namespace kad {

// oApp: a loading window (or none), its label and the setter of its text.
class AppDouble : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<AppDouble>("AplikacjaTestowa", [](ClassBuilder<AppDouble>& c) {
            c.member("oknoLadowania", &AppDouble::oknoLadowania)
                .member("napisLadowania", &AppDouble::napisLadowania)
                .method("ustawNapisLadowania", [](AppDouble& a, Args& x) {
                    send(a.napisLadowania, "setCaption", arg(x, 0));
                    return Value();
                });
        });
    }
    KAD_LATER_VIEW(AppDouble)
    Value oknoLadowania;
    Value napisLadowania;
};

class WorkerWindowsTest : public WindowsFixture {
protected:
    WorkerWindowsTest() {
        test::addIconPictures({test::picture::kWait, test::picture::kMail});
        TaskbarState::reset();
        Publics::set("GOkno", Value(std::static_pointer_cast<Object>(dlg)));
        app = std::make_shared<AppDouble>();
        Publics::set("oApp", Value(std::static_pointer_cast<Object>(app)));
    }
    ~WorkerWindowsTest() override {
        Publics::release("oApp");
        TaskbarState::reset();
    }

    // Puts up the host's loading window with its label showing `caption`.
    std::shared_ptr<XbpDialog> loading(const std::string& caption) {
        auto window = dialog({480, 160});
        auto label = part<XbpStatic>(window, {20, 100}, {440, 24});
        label->setCaption(Value(caption));
        app->oknoLadowania = objectValue(window);
        app->napisLadowania = objectValue(label);
        return window;
    }
    std::string loadingCaption() const { return get(app->napisLadowania, "caption").toText(); }

    int taskbarUsers() const { return TaskbarState::of(static_cast<int64_t>(Tessaly::getHwnd())).progressUsers; }

    // The window of a worker: the application window while it shows.
    static std::shared_ptr<XbpDialog> shownDialog() {
        return std::dynamic_pointer_cast<XbpDialog>(FocusManager::appWindow().isObject()
                                                        ? FocusManager::appWindow().asObject()
                                                        : nullptr);
    }
    // The caption of the first label (Napis) in the window.
    static std::string labelOf(const std::shared_ptr<XbpWindow>& window) {
        for (auto& child : window->children()) {
            auto w = std::dynamic_pointer_cast<XbpWindow>(child);
            if (!w) continue;
            if (isDerivedFrom(objectValue(w), Value("Napis"))) return get(objectValue(w), "caption").toText();
            if (auto inner = labelOf(w); !inner.empty()) return inner;
        }
        return {};
    }
    static Value newOf(const char* cls, Args a) { return send(ClassObject(cls), "new", a); }

    later::LaterClasses laterClasses;
    ScopedClass appClass{AppDouble::later()};
    std::shared_ptr<AppDouble> app;
};

}  // namespace kad
