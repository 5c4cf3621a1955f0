// What the tests of the label printer's windows share: the basic-control
// fixture (a screen of a chosen dpi, icons, `Opcje`), the user at the message
// boxes, the printing bridge recorded, a core folder of the test's own for the
// options settings file, and the host's parts that the windows reach by name:
// the printer list, the label-script window and WybierzTaFirme, each counted.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/Ustawienia.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/GuiLock.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/ScopedFunction.h"
#include "platform/text/CodePage.h"
#include "platform/text/WinPath.h"
#include "tests/controls/ControlsFixture.h"
#include "tests/integration/RecordingBridge.h"
#include "tests/sibling/ScriptedMessages.h"
#include "tests/support/LaterClasses.h"
#include "tests/support/Snapshots.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestFiles.h"

namespace kad::test {

// The host's printer list: `printers`, or a runtime error when `fails`.
struct HostPrinters {
    static std::vector<std::string>& printers() {
        static std::vector<std::string> p;
        return p;
    }
    static bool& fails() {
        static bool f = false;
        return f;
    }
    static const ClassInfo& cls() {
        static const ClassInfo* info = [] {
            auto* ci = new ClassInfo("DrukarkaExt", nullptr);
            ClassBuilder<Object> b(*ci);
            b.classMethod("ListPrinters", [](const ClassInfo&, Args&) {
                if (fails()) raiseError(EG_ARG, "brak bufora wydruku", "ListPrinters");
                auto list = makeArray();
                for (const std::string& p : printers()) list->add(Value(p));
                return Value(list);
            });
            return ci;
        }();
        return *info;
    }
};

// PlanSkryptowZpl: counts the windows opened.
class PlanSkryptow : public virtual Object {
public:
    static int& opened() {
        static int n = 0;
        return n;
    }
    static const ClassInfo& later() {
        return later::standIn<PlanSkryptow>("PlanSkryptowZpl", [](ClassBuilder<PlanSkryptow>& c) {
            c.method("init", [](PlanSkryptow& p, Args&) {
                ++opened();
                return Value(p.self());
            });
        });
    }
    KAD_LATER_VIEW(PlanSkryptow)
};

// OknoOczekiwania: the texts of the wait windows, and how many are still up.
class WaitWindow : public virtual Object {
public:
    static std::vector<std::string>& texts() {
        static std::vector<std::string> t;
        return t;
    }
    static int& open() {
        static int n = 0;
        return n;
    }
    static const ClassInfo& later() {
        return later::standIn<WaitWindow>("OknoOczekiwania", [](ClassBuilder<WaitWindow>& c) {
            c.method("init",
                     [](WaitWindow& w, Args& a) {
                         texts().push_back(arg(a, 0).toText() + "|" + (arg(a, 1).isNil() ? "NIL" : "?") + "|" +
                                           std::to_string(static_cast<int>(arg(a, 2).toNumber(0))));
                         ++open();
                         return Value(w.self());
                     })
                .method("destroy", [](WaitWindow&, Args&) {
                    --open();
                    return Value();
                });
        });
    }
    KAD_LATER_VIEW(WaitWindow)
};

class PrinterWindowTest : public ControlsTest {
protected:
    PrinterWindowTest() {
        Publics::set("KatalogKadmoria", Value(fromOsPath(core_.path()) + "\\"));
        Ustawienia::setKadmorLokalny(Value());
        HostPrinters::printers() = {"Drukarka biurowa", "Zebra ZD420"};
        HostPrinters::fails() = false;
        PlanSkryptow::opened() = 0;
        WaitWindow::texts().clear();
        WaitWindow::open() = 0;
        test::addIconPictures({168, 118});
    }
    ~PrinterWindowTest() override {
        Ustawienia::setKadmorLokalny(Value());
        Publics::release("KatalogKadmoria");
    }

    std::filesystem::path settingsFile() const { return core_.path() / "Ustawienia" / "Ustawienia.ini"; }
    void writeSettings(const std::string& text1250) const {
        std::filesystem::create_directories(settingsFile().parent_path());
        std::ofstream(settingsFile(), std::ios::binary) << text1250;
    }
    std::string settings() const { return testfiles::readOs(settingsFile()); }

    // The modal window that holds the focus now.
    Value window() const { return XbpClosest(Value(ObjectRef(gui.focused())), Value("OknoModalne")); }
    static std::shared_ptr<XbpWindow> part(const Value& v) {
        return v.isObject() ? std::dynamic_pointer_cast<XbpWindow>(v.asObject()) : nullptr;
    }
    // The parts of that class on the window's drawing area, in the order made.
    static std::vector<Value> parts(const Value& w, const char* cls) {
        std::vector<Value> out;
        const Value children = send(get(w, "drawingArea"), "childList");
        for (const Value& child : children.asArray()->items())
            if (isDerivedFrom(child, Value(cls))) out.push_back(child);
        return out;
    }
    // A second of the manual clock, so that two presses never make a double click.
    static void pause() {
        if (const auto clock = std::dynamic_pointer_cast<FakeClock>(currentClock())) clock->advance(100);
    }
    void press(const Value& w, const char* caption) {
        pause();
        gui.click(gui.find(part(get(w, "drawingArea")), "PrzyciskZIkona", caption));
    }
    static bool alive(const Value& w) { return w.isObject() && send(w, "status").toNumber(0) == 1; }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const MessageRecord& m : messages.shown) out.push_back(m.text);
        return out;
    }
    void picture(const Value& w, const std::string& name) const {
        pictures::expectPainted(part(w), name);
    }

    ScriptedMessages messages;
    RecordingBridge bridge;
    ScopedClass printers_{HostPrinters::cls()};
    ScopedClass scripts_{PlanSkryptow::later()};
    ScopedClass wait_{WaitWindow::later()};
    int companies = 0;
    ScopedFunction wybierz_{"WybierzTaFirme", [this](Args&) {
                                ++companies;
                                return Value();
                            }};

private:
    TempFolder core_{"kad_zplcore"};
};

}  // namespace kad::test
