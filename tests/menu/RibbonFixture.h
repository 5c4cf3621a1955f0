// What the ribbon tests start from: a GUI fixture on a screen of a chosen dpi,
// a dialog standing for the main window (GOkno) with a drawing area 1000 wide,
// the test icon pictures, and helpers that build the ribbon by name, as the
// host does.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "menu/Ribbon.h"
#include "menu/RibbonButton.h"
#include "menu/RibbonCaption.h"
#include "menu/RibbonPart.h"
#include "menu/RibbonSection.h"
#include "menu/RibbonTab.h"
#include "platform/gui/DisplayObserver.h"
#include "platform/gui/XbpIWindow.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "tests/menu/MenuFixture.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/TestPictures.h"

namespace kad::test {

namespace ribbon {
constexpr int kImage = picture::kOk;         // 32 x 32 from the library of twice the scale
constexpr int kDisabled = picture::kCancel;
constexpr int kOther = picture::kHelp;
}  // namespace ribbon

class RibbonFixture : public GuiFixture {
protected:
    explicit RibbonFixture(int dpi = 96) {
        screenAt(dpi);
        for (int step : kScaleSteps) {
            char name[32];
            std::snprintf(name, sizeof name, "Emblara%03d", step);
            std::filesystem::create_directories(program.root() / "Biblioteki" / "Grafika" / name);
        }
        addIconPictures({ribbon::kImage, ribbon::kDisabled, ribbon::kOther});
        window = dialog({1000, 300});
        Publics::set("GOkno", Value(window));
    }
    ~RibbonFixture() override {
        DisplayObserver::install(nullptr);
        Publics::release("GOkno");
        forgetScreenScale();
    }

    Value area() const { return window->drawingArea(); }

    Value newRibbon(Size size = {1000, 100}) {
        return send(ClassObject("Ribbon"), "new", area(), Value(), pairOf(0, 150), sizeValue(size));
    }
    static Value newTab(const Value& ribbon) { return send(ClassObject("RibbonTab"), "new", ribbon); }
    static Value newSection(const Value& tab, const std::string& name = "", bool compactable = false) {
        const Value s = send(ClassObject("RibbonSection"), "new", tab);
        if (!name.empty()) set(s, "name", Value(name));
        set(s, "compactable", Value(compactable));
        return s;
    }
    static Value newButton(const Value& section, const std::string& name = "", const Value& image = Value(ribbon::kImage),
                           const Value& imageDisabled = Value()) {
        const Value b = send(ClassObject("RibbonButton"), "new", section);
        set(b, "name", Value(name));
        set(b, "image", image);
        set(b, "imageDisabled", imageDisabled);
        return b;
    }

    template <class T>
    static std::shared_ptr<T> as(const Value& v) {
        return std::dynamic_pointer_cast<T>(v.asObject());
    }
    static std::shared_ptr<XbpWindow> win(const Value& v) { return windowOf(v); }
    static Size sizeOfPart(const Value& v) { return win(v)->size(); }
    static Point posOfPart(const Value& v) { return win(v)->pos(); }
    static Value pair(double a, double b) { return pairOf(a, b); }
    // What an element answers by name as its size: {w, h} of a pair, whole pixels.
    static Size sizeAnswered(const Value& element, const char* message = "currentSize") {
        return sizeOf(send(element, message));
    }
    // A label's device size set as if its text measured so.
    static void measured(const Value& label, Size s) { win(label)->XbpWindow::setSize(s, false); }

    // Counts what the tests ask for: how many times a block ran, with what.
    struct Calls {
        int n = 0;
        std::vector<Args> args;
    };
    static Value counting(Calls& c, Value answer = Value()) {
        return Value(makeBlock([&c, answer](Args& a) {
            ++c.n;
            c.args.push_back(a);
            return answer;
        }));
    }
    static Value answering(bool& flag, int* count = nullptr) {
        return Value(makeBlock([&flag, count](Args&) {
            if (count) ++*count;
            return Value(flag);
        }));
    }

    ProgramFolder program{std::initializer_list<const char*>{}};
    std::shared_ptr<XbpDialog> window;
};

}  // namespace kad::test
