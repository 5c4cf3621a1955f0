// The fixture of the basic-control tests: a reset GUI with a scalable dialog
// to put controls in, a screen of a chosen dpi, an options object in `Opcje`,
// the theme switched on or off, and a program folder with the task-bar library
// and icon libraries holding small square pictures drawn for each scale step
// (16 px at 100 %, so a picture's size tells the library it came from).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/gui/DrawOp.h"
#include "platform/gui/ResourceStore.h"
#include "platform/gui/Screen.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"
#include "scaling/ScalableControls.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/ScreenAtDpi.h"
#include "tests/support/TestPictures.h"

namespace kad {

using Pair = std::pair<double, double>;

inline Pair pairOf(const Value& v) {
    if (!v.isArray() || v.asArray()->size() != 2) return {-99999, -99999};
    return {v.asArray()->get(1).toNumber(-99999), v.asArray()->get(2).toNumber(-99999)};
}

inline Value pair(double a, double b) { return Value(makeArray({Value(a), Value(b)})); }
inline Value pair(const Value& a, const Value& b) { return Value(makeArray({a, b})); }

// The resources the libraries hold: ordinary ones and always-stretched ones.
constexpr int kOk = test::picture::kOk, kCancel = test::picture::kCancel, kCalendar = test::picture::kCalendar,
              kStretched = test::picture::kStretched, kWide = test::picture::kWide;

class ControlsTest : public GuiFixture {
protected:
    ControlsTest() {
        screen(96);
        for (int step : test::kScaleSteps) {
            char name[32];
            std::snprintf(name, sizeof name, "Emblara%03d", step);
            std::filesystem::create_directories(program_.root() / "Biblioteki" / "Grafika" / name);
        }
        test::addIconPictures({kOk, kCancel, kCalendar, kStretched});
        for (int step : test::kScaleSteps)
            ResourceStore::addBitmap(test::iconLibrary(step), kWide, square(32 * step / 100, 20 * step / 100, kWide));
        opcje = send(ClassObject("OpcjeKadmoria"), "new");
        Publics::set("Opcje", opcje);
    }
    ~ControlsTest() override {
        Screen::setThemeActive(false);
        Publics::release("Opcje");
        forgetScreenScale();
    }

    // A screen of that dpi, following the system factor; the dialog is made anew for it.
    void screen(int dpi) {
        screenAt(dpi);
        if (dlg) dlg->destroy();
        dlg = std::make_shared<XbpDialogScalable>();
        dlg->border = 9;
        Args a{Value(), Value(), pair(100, 100), pair(400, 300)};
        dlg->init(a);
        dlg->create();
        area = objectValue(dlg->area());
    }
    static void theme(bool on) { Screen::setThemeActive(on); }
    void option(const char* name, bool on) { set(opcje, name, Value(on)); }

    // new(...) on a class by name, as the system makes its controls.
    template <class T, class... A>
    static std::shared_ptr<T> made(const char* cls, A&&... a) {
        const Value v = send(ClassObject(cls), "new", std::forward<A>(a)...);
        return std::dynamic_pointer_cast<T>(v.asObject());
    }

    // A picture of w x h in a colour of the resource's own, framed in black.
    static Image square(int w, int h, int id) { return test::squarePicture(w, h, id); }

    // The look operations a part recorded at its last paint.
    static std::vector<DrawOp> lookOf(const std::shared_ptr<XbpWindow>& part) {
        part->paintNow();
        std::vector<DrawOp> out;
        for (const DrawOp& op : part->drawn())
            if (op.look) out.push_back(op);
        return out;
    }

    std::shared_ptr<XbpDialogScalable> dlg;
    Value area;
    Value opcje;

private:
    test::ProgramFolder program_{"Biblioteki/System/Tessaly.dll"};
};

}  // namespace kad
