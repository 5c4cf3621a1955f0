// The wizard's tests start here: a wizard window of {560, 300} with its step,
// a still clock the tests move by hand, a host that builds lettered steps
// (each a line with its letter and a yes/no pair, the next step chosen by a
// rule of the test), and the stand-ins of the cell editor base class and of
// the diagnostics' trace.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "arraybrowse/Kreator.h"
#include "arraybrowse/Krok.h"
#include "platform/gui/Desktop.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/XbpSLE.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/ScopedClass.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/LaterClasses.h"
#include "tests/support/ScreenAtDpi.h"

namespace kad {

// A cell editor: any control of a class derived from KomorkaTabeli.
class KomorkaStandIn : public XbpSLE {
public:
    static const ClassInfo& later() { return later::standIn<KomorkaStandIn, XbpSLE>("KomorkaTabeli"); }
    KAD_LATER_VIEW(KomorkaStandIn)
};

// Diagnostyka:trace keeps the lines.
class SladyKreatora : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<SladyKreatora>("Diagnostyka", [](ClassBuilder<SladyKreatora>& c) {
            c.classMethod("trace", [](const ClassInfo&, Args& a) { lines().push_back(arg(a, 0).toText()); });
        });
    }
    KAD_LATER_VIEW(SladyKreatora)
    static std::vector<std::string>& lines() {
        static std::vector<std::string> l;
        return l;
    }
};

class KreatorTest : public GuiFixture {
protected:
    KreatorTest() : previousClock(setCurrentClock(clock)) {
        // The frame's sizes are pinned at 96 dpi, whatever scale a test before left.
        screenAt(96);
        clock->set(Date::fromYmd(2026, 3, 2), 12 * 360000);
    }
    ~KreatorTest() override { setCurrentClock(previousClock); }

    // A wizard window; its step keeps the history when asked.
    std::shared_ptr<Kreator> kreator(bool keepHistory = false, Value size = pairOf(560, 300)) {
        auto k = std::make_shared<Kreator>();
        Args a{Value("Kreator testowy"), size, Value(), Value("Kreator nowej firmy")};
        k->init(a);
        if (keepHistory) {
            auto step = std::make_shared<Krok>();
            Args s{Value(k), Value(true)};
            step->init(s);
            k->oKrok = Value(step);
        }
        win = k;
        return k;
    }
    std::shared_ptr<Krok> krok() const { return std::dynamic_pointer_cast<Krok>(win->oKrok.asObject()); }
    Value button(int n) const { return win->aPrzycisk.asArray()->get(static_cast<std::size_t>(n)); }
    static std::shared_ptr<XbpWindow> part(const Value& v) { return std::dynamic_pointer_cast<XbpWindow>(v.asObject()); }
    double H() const { return krok()->Wielkosc(); }
    static double x(const Value& p) { return send(p, "currentPos").asArray()->get(1).toNumber(0); }
    static double y(const Value& p) { return send(p, "currentPos").asArray()->get(2).toNumber(0); }
    static double width(const Value& p) { return send(p, "currentSize").asArray()->get(1).toNumber(0); }
    static double height(const Value& p) { return send(p, "currentSize").asArray()->get(2).toNumber(0); }
    static bool checked(const Value& box) { return send(box, "getData").toLogical(false); }
    static bool enabled(const Value& p) { return send(p, "isEnabled").toLogical(false); }
    static std::string caption(const Value& p) { return get(p, "caption").toText(); }

    // The modal windows of zero size on the desktop: the rebuild's placeholders.
    static int placeholders() {
        int n = 0;
        for (const auto& w : Desktop::instance()->children()) {
            const Value v(w);
            if (classOf(v)->name() == "OknoModalne" && w->status() == 1) ++n;
        }
        return n;
    }

    // Step `id`: a line with its letter, the yes/no pair, ustawObecny with
    // this very building, and Next to the step the rule names for the value
    // left (no Next on the steps of noNext).
    void build(const std::string& id) {
        auto k = krok();
        ++built[id];
        k->ustawID(Value(id));
        k->dodajLinie(Value("Krok " + id));
        k->dodajTakNie();
        k->ustawObecny(block([this, id](Args&) { build(id); }));
        if (rule && !noNext.count(id))
            k->ustawDalej(Value(makeBlock([this, id](Args& a) {
                values.push_back(arg(a, 0));
                build(rule(id, arg(a, 0)));
                return Value();
            })));
        k->ustawGdyOtwarty(block([this, id](Args&) { ++opened[id]; }));
        if (extra) extra(*k, id);
        k->utworz();
    }
    // Lets the keys that move between steps act.
    // past the double-click time too, so two clicks on one button stay two presses.
    void settle() { clock->advance(60); }
    void next() {
        settle();
        gui.click(part(button(2)));
    }
    void back() {
        settle();
        gui.click(part(button(1)));
    }
    // The identifiers and values of the history, as "A:T B:F".
    std::string history() const {
        std::string out;
        for (const Value& e : krok()->aHistoria.asArray()->items()) {
            const ArrayRef r = e.asArray();
            if (!out.empty()) out += " ";
            out += r->get(1).toText() + ":" + (r->get(3).toLogical(false) ? "T" : "F");
        }
        return out;
    }

    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<Clock> previousClock;
    std::shared_ptr<Kreator> win;
    std::function<std::string(const std::string&, const Value& v)> rule;
    std::set<std::string> noNext;
    std::function<void(Krok&, const std::string&)> extra;
    std::map<std::string, int> built;
    std::map<std::string, int> opened;
    std::vector<Value> values;
};

}  // namespace kad
