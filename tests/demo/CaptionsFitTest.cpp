// Measured with the painter's fonts, as a person sees them, every label and
// check box holds its whole caption and every control lies inside its parent: the sample
// dialog, a message box and a question, and the demo's windows at each step
// of its road, at 96 dpi, 144 dpi and the display's scale 2 (192 dpi).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "grid/XbpBrowse.h"
#include "outside/sibling/Messages.h"
#include "platform/gui/Desktop.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/Events.h"
#include "platform/gui/Screen.h"
#include "platform/gui/TextMetrics.h"
#include "platform/gui/UiHooks.h"
#include "platform/gui/XbpCheckBox.h"
#include "platform/gui/XbpStatic.h"
#include "platform/render/PangoTextMetrics.h"
#include "platform/render/Snapshot.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Error.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"
#include "tests/render/SampleDialog.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/ScreenAtDpi.h"
#include "tests/support/Snapshots.h"
#include "tests/support/TempFolder.h"
#include "tools/demo/Droga.h"

namespace kad {
namespace {

constexpr int kDpis[] = {96, 144, 192};

std::string named(XbpWindow& w) {
    const auto* s = dynamic_cast<const XbpStatic*>(&w);
    const std::string caption = s && s->caption.isText() ? " \"" + s->caption.asText() + "\"" : "";
    return convert(w.className() + caption, CodePage::Cp852, CodePage::Utf8);
}

// Places outside their parents, known and harmless, which the parents clip:
// each section of the side menu is two logical pixels taller than its share,
// so that its top edge lies under the section above (the first one under the
// panel's edge); and at 144 dpi a scalable part's logical size and place,
// rounded apart, can end one pixel past its parent (the button frame's edge,
// a side-menu section's title bar). The search box's close button keeps the
// 20-pixel slot of every picture button in a box 18 high; its picture of 12
// lies inside the box.
bool knownOverhang(XbpWindow& part, XbpWindow& parent) {
    const Point p = part.pos();
    const Size s = part.size(), room = parent.size();
    const int over = std::max({-p.x, -p.y, p.x + s.w - room.w, p.y + s.h - room.h});
    const std::string cls = part.className();
    if (cls == "MenuSection" || cls == "MenuSearchSection" || cls == "MenuCompanySection")
        return over <= 2 * Screen::dpi() / 96 + 1;
    if (cls == "PrzyciskGraficzny" && parent.className() == "PoleTekstowe") return over <= 3 * Screen::dpi() / 96 + 1;
    return part.className() == "XbpStaticScalable" && Screen::dpi() % 96 != 0 && over <= 1;
}

// What does not fit in the visible part tree under `w`, one line each. A
// grid lays its cells, headings and search window out by its own rules and
// clips them, so inside a browse only the captions are held to their labels.
void faultsUnder(XbpWindow& w, std::vector<std::string>& faults, bool inGrid = false) {
    const Size room = w.size();
    inGrid = inGrid || dynamic_cast<XbpBrowse*>(&w);
    for (const auto& child : w.children()) {
        auto c = std::dynamic_pointer_cast<XbpWindow>(child);
        if (!c || !c->isVisible()) continue;
        const Point p = c->pos();
        const Size s = c->size();
        if (!inGrid && !knownOverhang(*c, w) && (p.x < 0 || p.y < 0 || p.x + s.w > room.w || p.y + s.h > room.h))
            faults.push_back(named(*c) + " at " + std::to_string(p.x) + "," + std::to_string(p.y) + " " +
                             std::to_string(s.w) + "x" + std::to_string(s.h) + " outside " + named(w) + " " +
                             std::to_string(room.w) + "x" + std::to_string(room.h));
        if (auto label = std::dynamic_pointer_cast<XbpStatic>(c); label && label->type == 1 && label->caption.isText()) {
            const int needs = XbpStatic::captionSize(label->caption, label->font()).w;
            if (needs > s.w) faults.push_back(named(*c) + " needs " + std::to_string(needs) + " of " + std::to_string(s.w));
        }
        // A check box's caption follows its box (14 one pixel in) and a gap of 6, scaled.
        if (auto check = std::dynamic_pointer_cast<XbpCheckBox>(c); check && check->caption.isText()) {
            const int scale = Screen::dpi();
            const int needs = 1 + 14 * scale / 96 + 6 * scale / 96 +
                              Screen::textMetrics()->measure(check->caption.asText(), check->font(), scale).width;
            if (needs > s.w) faults.push_back(named(*c) + " needs " + std::to_string(needs) + " of " + std::to_string(s.w));
        }
        faultsUnder(*c, faults, inGrid);
    }
}

std::vector<std::string> faultsOf(const std::shared_ptr<XbpWindow>& top) {
    std::vector<std::string> faults;
    if (top) faultsUnder(*top, faults);
    return faults;
}

class CaptionsFit : public GuiFixture {
protected:
    void at(int dpi) {
        screenAt(dpi);
        Screen::setTextMetrics(std::make_shared<PangoTextMetrics>());
    }
    ~CaptionsFit() override { forgetScreenScale(); }
};

// The box as a run without test hooks shows it, looked over (and painted, to
// look at) by a timer in its modal loop and then closed.
std::vector<std::string> faultsOfBox(const std::string& name, const std::function<void()>& show) {
    std::vector<std::string> faults;
    bool seen = false;
    SetTimerEvent(1, Value(makeBlock([&](Args&) -> Value {
                      SetTimerEvent(0, Value());
                      std::shared_ptr<XbpWindow> box;
                      for (const auto& child : Desktop::instance()->children())
                          if (auto w = std::dynamic_pointer_cast<XbpWindow>(child); w && w->isVisible()) box = w;
                      seen = box != nullptr;
                      faults = faultsOf(box);
                      if (box) render::snapshot(box, pictures::outDir() / (name + ".png"));
                      if (box) box->destroy();
                      // The loop waits for an event after a timer: one wakes it to see the box gone.
                      PostAppEvent(ev::User, Value(), Value(), Value(Desktop::instance()));
                      return {};
                  })));
    show();
    if (!seen) faults.push_back("no box came up");
    return faults;
}

TEST_F(CaptionsFit, inTheSampleDialogAMessageBoxAndAQuestion) {
    setMessageHandler(dialogMessageHandler);
    // As a run without test hooks: the boxes come up and wait on the wall clock.
    UiHooks::install(nullptr);
    setCurrentClock(nullptr);
    for (int dpi : kDpis) {
        SCOPED_TRACE(dpi);
        at(dpi);
        auto sample = buildSampleDialog();
        EXPECT_EQ(faultsOf(sample), std::vector<std::string>{});
        sample->destroy();
        const std::string dots = std::to_string(dpi);
        EXPECT_EQ(faultsOfBox("message-box-" + dots, [] {
                      Niepowodzenie("Rekord jest zablokowany przez innego użytkownika. Spróbuj ponownie za chwilę."_cp);
                  }),
                  std::vector<std::string>{});
        EXPECT_EQ(faultsOfBox("question-" + dots, [] { Pytanie("Czy naprawdę chcesz wyjść z programu?"_cp); }),
                  std::vector<std::string>{});
    }
    setMessageHandler(nullptr);
}

// The road measures with the painter's fonts itself; each step's windows are
// looked over as its picture is taken.
TEST(CaptionsFitOnTheRoad, inTheDemosWindowsAtEveryStep) {
    for (int dpi : kDpis) {
        SCOPED_TRACE(dpi);
        test::TempFolder folder("kadfit");
        DrogaOpcje o;
        o.root = folder / "root";
        o.obrazy = folder / "obrazy";
        o.drugieStanowisko = KADMORIA_DEMO;
        o.rekordy = 2000;
        o.dpi = dpi;
        std::filesystem::create_directories(o.root);
        std::vector<std::string> faults;
        int looked = 0;
        o.dziennik = [&](const std::string& line) {
            for (const auto& child : Desktop::instance()->children()) {
                auto top = std::dynamic_pointer_cast<XbpWindow>(child);
                if (!top || !top->isVisible()) continue;
                ++looked;
                for (const std::string& f : faultsOf(top)) faults.push_back(line.substr(0, 2) + " " + f);
            }
        };
        std::vector<std::string> errors;
        setDefaultErrorSink([&](const Error& e) { errors.push_back(e.description); });
        Droga::przejdz(o);
        setDefaultErrorSink(nullptr);
        EXPECT_EQ(errors, std::vector<std::string>{});
        EXPECT_GE(looked, 7) << "every step's windows were looked over";
        EXPECT_EQ(faults, std::vector<std::string>{});
    }
    forgetScreenScale();
}

}  // namespace
}  // namespace kad
