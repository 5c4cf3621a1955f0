// The fixture of the field tests: the basic-control fixture (a scalable dialog,
// `Opcje`, a chosen dpi), fields made by name as windows make them, focus moved
// as the user moves it, and a recording dependent that notes every message.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "fields/Kalkulator.h"
#include "fields/PoleLiczby.h"
#include "fields/PoleNieedytowane.h"
#include "fields/PoleObrotowe.h"
#include "fields/PoleOpisu.h"
#include "fields/PoleTekstowe.h"
#include "fields/PoleZaznaczenia.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Keys.h"
#include "platform/gui/TextEditPart.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Settings.h"
#include "platform/runtime/StdText.h"
#include "tests/controls/ControlsFixture.h"
#include "tests/support/Caret.h"

namespace kad {

// A dependent that records what it is sent: "enable", "disable()", "disable(.T.)",
// "ustawDana()", "ustawDana(.F.)"; `log` may be shared to see an order.
class Rejestrator : public virtual Object {
    KAD_CLASS(Rejestrator)
public:
    Rejestrator() = default;
    Value enable() {
        note("enable");
        return {};
    }
    Value disable(Args& a) {
        note(a.empty() ? "disable()" : "disable(" + show(a[0]) + ")");
        return {};
    }
    Value ustawDana(Args& a) {
        note(a.empty() ? "ustawDana()" : "ustawDana(" + show(a[0]) + ")");
        return {};
    }
    void note(const std::string& s) { log->push_back(name + s); }
    static std::string show(const Value& v) {
        if (v.isNil()) return "NIL";
        if (v.isLogical()) return v.asLogical() ? ".T." : ".F.";
        return v.isText() ? v.asText() : "?";
    }

    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::string name;
};

inline constexpr int64_t kHighlight = 16777216 + 250 + 256 * 250 + 65536 * 150;
inline constexpr int64_t kGrey = 16777216 + 180 + 256 * 180 + 65536 * 180;

class FieldsTest : public ControlsTest {
protected:
    FieldsTest() {
        option("podswietlaniePol", true);
        separators(",", " ");
    }

    Value text(double x = 20, double y = 200, Value length = {}) {
        const Value f = send(ClassObject("PoleTekstowe"), "new", area, pair(x, y), pair(150, 22), length);
        send(f, "create");
        return f;
    }
    Value box(double x = 20, double y = 160, const std::string& caption = "Aktywny") {
        const Value f = send(ClassObject("PoleZaznaczenia"), "new", area, pair(x, y), Value(caption));
        send(f, "create");
        return f;
    }
    Value spin(double x = 20, double y = 120) {
        const Value f = send(ClassObject("PoleObrotowe"), "new", area, pair(x, y), pair(80, 22));
        send(f, "create");
        send(f, "Ustaw", Value(0), Value(100));
        return f;
    }
    Value memo(double x = 200, double y = 100, Value enterNewLine = {}) {
        const Value f = send(ClassObject("PoleOpisu"), "new", area, pair(x, y), pair(180, 80), Value(), Value(),
                             enterNewLine);
        send(f, "create");
        return f;
    }
    std::shared_ptr<Rejestrator> recorder(const std::string& name = "",
                                          std::shared_ptr<std::vector<std::string>> log = {}) {
        auto r = std::make_shared<Rejestrator>();
        r->name = name;
        if (log) r->log = std::move(log);
        return r;
    }
    static std::shared_ptr<XbpWindow> win(const Value& v) { return windowOf(v); }
    static std::shared_ptr<TextEditPart> edit(const Value& v) { return std::dynamic_pointer_cast<TextEditPart>(windowOf(v)); }
    void focus(const Value& v) {
        FocusManager::setFocus(win(v));
        gui.runUntilIdle();
    }
    // Focus to a field that is never typed into, so the previous one loses it.
    void away() {
        if (!other_.isObject()) other_ = text(20, 20);
        focus(other_);
    }
    // A number field of that width, created; `Ustaw` arguments follow when given.
    Value number(double x = 20, double y = 200, double width = 150, const char* cls = "PoleLiczby") {
        const Value f = send(ClassObject(cls), "new", area, pair(x, y), pair(width, 22));
        send(f, "create");
        return f;
    }
    // The locale's separators as the runtime reports them, read again by the number field.
    static void separators(const std::string& decimal, const std::string& thousands) {
        Settings::setSeparators(decimal, thousands);
        send(ClassObject("PoleLiczby"), "initClass");
    }
    static std::string shown(const Value& f) { return edit(f)->getData().toText(); }
    // The edit control's text and selection in the caret notation, and back.
    static std::string state(const Value& f) {
        const Value m = edit(f)->queryMarked();
        return test::marked(shown(f), static_cast<long>(m.asArray()->get(1).toNumber()),
                            static_cast<long>(m.asArray()->get(2).toNumber()));
    }
    static void put(const Value& f, const std::string& marked) {
        const test::Caret c = test::caret(marked);
        edit(f)->setData(Value(c.text));
        edit(f)->setMarked(pair(static_cast<double>(c.start), static_cast<double>(c.end)));
    }
    // The calculator laid over a number field, if one is open.
    static std::shared_ptr<Kalkulator> calculatorOf(const Value& f) {
        for (const auto& child : win(f)->children())
            if (auto k = std::dynamic_pointer_cast<Kalkulator>(child); k && k->status() == 1) return k;
        return nullptr;
    }
    // Keys the parent's keyboard handling receives.
    std::shared_ptr<std::vector<int64_t>> parentKeys() {
        auto keys = std::make_shared<std::vector<int64_t>>();
        set(area, "keyboard", block([keys](Args& a) { keys->push_back(static_cast<int64_t>(arg(a, 0).toNumber())); }));
        return keys;
    }
    static Value bg(const Value& f) { return win(f)->colorBG(); }
    static Value fg(const Value& f) { return win(f)->colorFG(); }

    Value other_;
};

}  // namespace kad
