// ZplPrinter: the placeholders are replaced in a fixed order, each over the
// text the previous one left, so a value holding a later placeholder has it
// replaced too. Every inserted value has its "^" and "~" turned into blanks:
// they begin ZPL commands, and an article's name or index must not be able
// to change what the printer does, its stored settings included; zero bytes
// are removed. Once a copy
// has failed no further copy is sent, since the bridge has already told the
// user.
#include "integration/ZplPrinter.h"

#include <algorithm>
#include <array>
#include <memory>

#include "outside/sibling/TextFunctions.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/StdText.h"
#include "platform/table/WorkArea.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

constexpr const char* kTestScript = "^XA^LL300^PW570^^LH0,0^FO50,50^BY6^BEN,200,Y,N^FD$EAN13$^FS^XZ";
constexpr int kOkIcon = 9, kCancelIcon = 24;

struct Placeholder {
    const char* token;
    const char* field;   // of the work area
    const char* member;  // of an object context
    const char* test;    // the test value; null for the price
};

constexpr std::array<Placeholder, 6> kPlaceholders{{
    {"$MAGAZYN$", "MAGAZYN", "magazyn", "001"},
    {"$INDEKS$", "INDEX", "index", "INDEKS"},
    {"$NAZWA$", "NAZWA", "nazwa", "NAZWA"},
    {"$JM$", "JM", "jm", "JM"},
    {"$CENA$", "CENA", "cena", nullptr},
    {"$EAN13$", "EAN13", "ean13", "1234567890128"},
}};
constexpr double kTestPrice = 2;

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    std::string out;
    std::size_t pos = 0;
    for (std::size_t hit; (hit = text.find(from, pos)) != std::string::npos; pos = hit + from.size()) {
        out.append(text, pos, hit - pos);
        out += to;
    }
    out.append(text, pos, std::string::npos);
    text = std::move(out);
}

std::string price(const Value& v) {
    const Value decimals = Publics::get("MagazynIMPP");
    if (!decimals.isNumber()) return StrTrim(v);
    return StrTrim(v, std::nullopt, static_cast<int>(decimals.asNumber()));
}

// What goes into the script for one placeholder: trimmed, and with nothing
// in it that the printer would take for a command.
std::string inserted(const Placeholder& p, const Value& v) {
    std::string text = p.test ? AllTrim(v.isText() ? v.asText() : StrTrim(v)) : price(v);
    std::replace(text.begin(), text.end(), '^', ' ');
    std::replace(text.begin(), text.end(), '~', ' ');
    // A zero byte (pasted with a name from another program) ends a text for
    // many a printer driver: the label would be cut after it.
    std::erase(text, '\0');
    return text;
}

Value fieldOf(const char* name) {
    WorkArea& area = WorkAreaSet::current().selectedInUse();
    return area.fieldGet(area.fieldPos(name));
}

bool emptyValue(const Value& v) {
    if (v.isNil()) return true;
    if (v.isNumber()) return v.asNumber() == 0;
    if (v.isLogical()) return !v.asLogical();
    return v.isArray() && v.asArray()->size() == 0;
}

enum class Source { None, Selected, Test, Object, Area };

Source sourceOf(const Value& v) {
    if (v.isText() && v.asText().empty()) return Source::None;
    if (emptyValue(v)) return Source::Selected;
    if (v.isText() && v.asText() == "test") return Source::Test;
    if (v.isObject()) return Source::Object;
    if (v.isNumber()) return Source::Area;
    return Source::None;
}

}  // namespace

void ZplPrinter::init(const Value& printerName) {
    if (printerName.isText() && !printerName.asText().empty()) {
        cPrinterName = printerName.asText();
        return;
    }
    const Value saved = send(ClassObject("ZplPrinterUstawienia"), "odczytaj");
    cPrinterName = saved.isArray() ? saved.asArray()->get(1).toText() : std::string();
}

std::string ZplPrinter::fill(const std::string& script) const {
    Value source = context;
    if (source.isBlock()) source = Eval(source);
    if (source.isObject() && isDerivedFrom(source, Value("Plan"))) source = get(source, "WorkSpace");

    const Source kind = sourceOf(source);
    if (kind == Source::None) return script;
    std::array<Value, kPlaceholders.size()> values;
    for (std::size_t i = 0; i < kPlaceholders.size(); ++i) {
        const Placeholder& p = kPlaceholders[i];
        switch (kind) {
        case Source::Selected: values[i] = fieldOf(p.field); break;
        case Source::Test: values[i] = p.test ? Value(p.test) : Value(kTestPrice); break;
        case Source::Object: values[i] = get(source, p.member); break;
        case Source::Area: {
            const WorkAreaSet::Selection keep(static_cast<int>(source.asNumber()));
            values[i] = fieldOf(p.field);
            break;
        }
        case Source::None: break;
        }
    }
    std::string out = script;
    for (std::size_t i = 0; i < kPlaceholders.size(); ++i)
        replaceAll(out, kPlaceholders[i].token, inserted(kPlaceholders[i], values[i]));
    return out;
}

bool ZplPrinter::print(const std::string& script, const Value& copies) {
    const double count = copies.isNumber() ? copies.asNumber() : 1;
    if (count < 1) return true;
    const std::string filled = fill(script);
    const Value bridge = ClassObject("Quorvane");
    bool ok = true;
    for (double copy = 1; copy <= count && ok; ++copy)
        ok = send(bridge, "ZplPrint", Value(cPrinterName), Value(filled)).toLogical(false);
    return ok;
}

Value ZplPrinter::printWithDialog(const std::string& script) {
    const Value window = send(ClassObject("OknoModalne"), "new", pairOf(260, 75), Value("Drukowanie kodów kreskowych"_cp));
    send(window, "create");
    const Value area = get(window, "drawingArea");
    send(ClassObject("Napis"), "new", area, pairOf(10, 45), Value("Liczba kopii"));
    const Value copies = send(ClassObject("PoleObrotowe"), "new", area, pairOf(150, 45), pairOf(100, 20));
    send(copies, "Ustaw", Value(1), Value(999));
    send(copies, "create");
    send(copies, "UstawDana", Value(1));

    // The buttons keep the printer and the script; the window and the spin
    // field only weakly, so the closed window is freed with its parts.
    const std::weak_ptr<Object> weakWindow = window.asObject(), weakCopies = copies.asObject();
    const auto close = [weakWindow] {
        if (const ObjectRef w = weakWindow.lock()) send(Value(w), "destroy");
    };
    const auto me = std::dynamic_pointer_cast<ZplPrinter>(self());
    const Value ok = send(ClassObject("PrzyciskZIkona"), "new", area, pairOf(10, 10), pairOf(100, 25), Value("OK"),
                          Value(kOkIcon));
    set(ok, "activate", Value(makeBlock([me, script, weakCopies, close](Args&) {
            const ObjectRef spin = weakCopies.lock();
            const Value count = spin ? send(Value(spin), "pobierzDana") : Value(1);
            me->print(script, count);
            close();
            return Value();
        })));
    const Value cancel = send(ClassObject("PrzyciskZIkona"), "new", area, pairOf(120, 10), pairOf(100, 25),
                              Value("Anuluj"), Value(kCancelIcon));
    set(cancel, "activate", Value(makeBlock([close](Args&) {
            close();
            return Value();
        })));
    send(window, "show");
    callFunction("SetAppFocus", copies);
    return Value(true);
}

bool ZplPrinter::test() {
    context = Value("test");
    return print(kTestScript);
}

Value ZplPrinter::ustawienia() { return send(ClassObject("ZplPrinterUstawienia"), "new"); }

bool ZplPrinter::czySkonfigurowana() {
    const Value saved = send(ClassObject("ZplPrinterUstawienia"), "odczytaj");
    return saved.isArray() && !Empty(saved.asArray()->get(1));
}

KAD_REGISTER(ZplPrinter, "ZplPrinter") {
    using Z = ZplPrinter;
    c.member("cPrinterName", &Z::cPrinterName, Vis::Hidden)
        .member("context", &Z::context)
        .classVar("skonfigurowana", Value(false))
        .method("init",
                [](Z& z, Args& a) {
                    z.init(arg(a, 0));
                    return z.self();
                })
        .method("print", [](Z& z, Args& a) { return z.print(arg(a, 0).toText(), arg(a, 1)); })
        .method("printWithDialog", [](Z& z, Args& a) { return z.printWithDialog(arg(a, 0).toText()); })
        .method("test", [](Z& z, Args&) { return z.test(); })
        .classMethod("ustawienia", [](const ClassInfo&, Args&) { return ZplPrinter::ustawienia(); })
        .classMethod("czySkonfigurowana", [](const ClassInfo&, Args&) { return ZplPrinter::czySkonfigurowana(); });
}

}  // namespace kad
