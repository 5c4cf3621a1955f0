// The methods that answer the receiver itself, so that a caller can chain on
// the answer: one table over the fields, the windows and the objects whose
// documented answer is the object, each sent by name with its arguments.
#include <functional>
#include <vector>

#include "platform/gui/XbpPartHandler.h"
#include "tests/windows/WindowsFixture.h"
#include "windows/OknoBazowe.h"

namespace kad {
namespace {

class AnswersTheReceiverTest : public WindowsFixture {
protected:
    // new(args...) and create() of a class by name.
    static Value made(const char* cls, std::vector<Value> args) {
        Args a(args.begin(), args.end());
        Value o = send(ClassObject(cls), "new", a);
        send(o, "create");
        // Answers what new gave and drops the answer of create, so a create that answers something
        // else cannot disturb the test.
        return o;
    }
};

TEST_F(AnswersTheReceiverTest, EveryMethodDocumentedToAnswerTheObjectAnswersIt) {
    const Value pos = pair(20, 20), size = pair(150, 22), at = pair(5, 5);
    // A maker and not a finished field, because the table uses it for several rows and each row
    // needs a field of its own. The Kalkulator rows also call it for the field they work on.
    const auto numberField = [&] { return made("PoleLiczby", {area, pos, size}); };
    // Built in C++ and not through made(), as init takes its list of six arguments directly here
    // and create follows by hand.
    const auto baseWindow = [] {
        auto w = std::make_shared<OknoBazowe>();
        Args a{Value(), Value(), pair(50, 50), pair(416, 339), Value(), Value(false)};
        w->init(a);
        w->create();
        return Value(w);
    };
    struct Case {
        const char* cls;
        // Called only when the row's turn comes, so the receivers are not all alive in the dialog
        // at once and a row does not start with what an earlier one did to its control.
        std::function<Value()> make;
        const char* method;
        std::vector<Value> args;
    };
    const std::vector<Case> cases = {
        {"PoleTekstowe", [&] { return made("PoleTekstowe", {area, pos, size, Value(30)}); }, "Keyboard", {Value(65)}},
        {"PoleWartosci", [&] { return made("PoleWartosci", {area, pos, size}); }, "SetInputFocus", {}},
        {"PoleWartosci", [&] { return made("PoleWartosci", {area, pos, size}); }, "Keyboard", {Value(65)}},
        {"PoleZOpisem", [&] { return made("PoleZOpisem", {area, pos, size, Value(30)}); }, "Keyboard", {Value(65)}},
        {"PoleLiczby", numberField, "setInputFocus", {}},
        {"PoleLiczby", numberField, "killInputFocus", {}},
        {"PoleLiczby", numberField, "keyBoard", {Value(49)}},
        {"PoleLiczby", numberField, "keyBoard", {Value(65)}},
        {"PoleLiczby", numberField, "lbDown", {at}},
        {"PoleLiczby", numberField, "Rbdown", {at}},
        {"PoleWybiorcze", [&] { return made("PoleWybiorcze", {area, pos, size, Value(5), Value("0123456789")}); },
         "setInputFocus", {}},
        {"PoleWybiorcze", [&] { return made("PoleWybiorcze", {area, pos, size, Value(5), Value("0123456789")}); },
         "keyBoard", {Value(49)}},
        {"PoleWybiorcze", [&] { return made("PoleWybiorcze", {area, pos, size, Value(5), Value("0123456789")}); },
         "Rbdown", {at}},
        {"PoleZwijane", [&] { return made("PoleZwijane", {area, pos, pair(150, 200)}); }, "measureItem",
         {Value(1), pair(0, 0)}},
        {"PoleObrotowe", [&] { return made("PoleObrotowe", {area, pos, pair(80, 22)}); }, "keyboard", {Value(65)}},
        {"PoleZaznaczenia", [&] { return made("PoleZaznaczenia", {area, pos, Value("Aktywny")}); }, "keyboard",
         {Value(116)}},
        {"Kalkulator", [&] { return send(ClassObject("Kalkulator"), "new", numberField(), Value("+")); },
         "keyboard", {Value(120)}},
        {"Kalkulator", [&] { return send(ClassObject("Kalkulator"), "new", numberField(), Value("+")); },
         "setInputFocus", {}},
        {"PoleWyszukiwania", [&] { return send(ClassObject("PoleWyszukiwania"), "new", Value(dlg)); }, "keyboard",
         {Value(65)}},
        {"OknoBazowe", baseWindow, "setDisplayFocus", {}},
        {"OknoModalne", [] { return made("OknoModalne", {pair(300, 200), Value("Okno")}); }, "drawingAreaResize",
         {pair(300, 200), pair(300, 200)}},
        {"IniFile", [] { return send(ClassObject("IniFile"), "new"); }, "clear", {Value("Ustawienia")}},
    };
    // The rows do not depend on each other, so new ones can go anywhere in the table.
    for (const Case& c : cases) {
        const Value receiver = c.make();
        // A maker that gives no object stops the whole test, naming the class, since there would
        // be nothing to compare the answer with.
        ASSERT_TRUE(receiver.isObject()) << c.cls;
        Args a(c.args.begin(), c.args.end());
        const Value answer = send(receiver, c.method, a);
        // Compares the objects themselves, so an equal but separate object fails. isObject comes
        // first, so asObject is not asked of an answer that holds none. EXPECT lets the remaining
        // rows run after a failure.
        EXPECT_TRUE(answer.isObject() && answer.asObject() == receiver.asObject()) << c.cls << ":" << c.method;
        // Takes the receiver out of its parent before the next row builds another at the same
        // place. Receivers for which partOf gives nothing are simply released.
        if (auto part = partOf(receiver)) part->destroy();
    }
}

}  // namespace
}  // namespace kad
