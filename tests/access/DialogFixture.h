// What the tests of the two login dialogs share: the GUI driven as a user
// drives it, the window shown now, its parts by class in the order they were
// made, the quit handler recorded (and closing the dialog, as the program's
// end would), and pictures of the windows (KAD_SNAPSHOT_DIR keeps them).
#pragma once

#include <cstdlib>

#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/XbpWindow.h"
#include "platform/gui/drive/GuiDriver.h"
#include "platform/render/Snapshot.h"
#include "platform/runtime/App.h"
#include "tests/access/LoginFixture.h"
#include "tests/support/Snapshots.h"

namespace kad::accesstest {

class DialogTest : public LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        setQuitHandler([this](int code) {
            quits.push_back(code);
            if (const Value w = window(); w.isObject()) send(w, "destroy");
        });
    }
    void TearDown() override {
        setQuitHandler(nullptr);
        LoginTest::TearDown();
    }

    static std::shared_ptr<XbpWindow> part(const Value& v) {
        return v.isObject() ? std::dynamic_pointer_cast<XbpWindow>(v.asObject()) : nullptr;
    }
    // The dialog that holds the focus now.
    Value window(const char* cls = "OknoModalne") const {
        return XbpClosest(Value(ObjectRef(gui.focused())), Value(cls));
    }
    // The parts of that class on the window's drawing area, in the order made.
    static std::vector<Value> parts(const Value& w, const char* cls) {
        const GuiGuard model;
        std::vector<Value> out;
        const Value children = send(get(w, "drawingArea"), "childList");
        for (const Value& child : children.asArray()->items())
            if (isDerivedFrom(child, Value(cls))) out.push_back(child);
        return out;
    }
    std::shared_ptr<XbpWindow> button(const Value& w, const char* caption) const {
        return gui.find(part(get(w, "drawingArea")), "PrzyciskZIkona", caption);
    }
    bool focusedOn(const Value& p) const { return gui.focused() == part(p); }
    static bool enabled(const Value& p) { return send(p, "isEnabled").toLogical(false); }
    static std::string shown(const Value& combo) { return send(combo, "pobierzZawartosc").toText(); }
    static std::vector<std::string> items(const Value& combo) {
        std::vector<std::string> out;
        const double n = send(combo, "numItems").toNumber(0);
        for (int i = 1; i <= n; ++i) out.push_back(send(combo, "getItem", Value(i)).toText());
        return out;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const MessageRecord& m : messages) out.push_back(m.text);
        return out;
    }
    void picture(const Value& w, const std::string& name) const {
        render::snapshot(w.asObject(), pictures::outDir() / (name + ".png"));
    }

    // The test body is the GUI thread: it holds the model lock, as the event loop does.
    GuiGuard hold_;
    GuiDriver gui;
    std::vector<int> quits;
};

}  // namespace kad::accesstest
