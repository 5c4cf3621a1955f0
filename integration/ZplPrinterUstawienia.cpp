// ZplPrinterUstawienia: the printer list comes from the host under a guard, so
// a failing list leaves only "<Brak>" and OK then saves no printer, as the
// system does. Only OK and "Skrypty" write the setting; the test prints on the
// printer chosen on screen and saves nothing. Blocks on the parts refer to the
// window weakly, so the closed window is freed.
#include "integration/ZplPrinterUstawienia.h"

#include <memory>

#include "core/IniFile.h"
#include "core/Ustawienia.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/TableOpen.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/StdText.h"
#include "platform/table/WorkArea.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

// Stands as the first entry of the printer list and means "no printer". drukarka() turns it into
// an empty string, so this text does not reach the settings file or the test.
constexpr const char* kNone = "<Brak>";
constexpr const char* kSection = "ZPL";
constexpr const char* kKey = "Drukarka";
constexpr int kOkIcon = 9, kTestIcon = 168, kScriptsIcon = 118, kCancelIcon = 24;

Value make(const char* cls, Args args) { return send(ClassObject(cls), "new", args); }

// Gives the list, or nil both when the call throws an Error and when it answers with something
// other than an array, so the caller needs only the one isArray test.
Value installedPrinters() {
    try {
        const Value list = send(ClassObject("DrukarkaExt"), "ListPrinters");
        return list.isArray() ? list : Value();
    } catch (const Error&) {
        return {};
    }
}

// Whether the table ZPL holds a script: its record after opening has a name.
bool scriptsExist() {
    const WorkAreaSet::Selection keep;
    WorkAreaSet& areas = WorkAreaSet::current();
    bool exist = false;
    if (OtworzZbior(Value("ZPL"), Value(), Value(), Value()) > 0) {
        // An empty table stands at its end at once and counts as holding no script. ZamknijZbior
        // is called only after an open that returned more than zero.
        if (WorkArea* zpl = areas.selected(); zpl && !zpl->eof())
            exist = !Empty(zpl->fieldGet(zpl->fieldPos("NAZWA")));
        ZamknijZbior(false);
    }
    return exist;
}

}  // namespace

// The window is built, filled and shown here; the call's own arguments are not used. create()
// comes before the drawing area is read, because every part below is placed on that area.
Value ZplPrinterUstawienia::init(Args&) {
    Args base{pairOf(550, 75), Value("Ustawienia drukarki kodów kreskowych ZPL"_cp)};
    OknoModalne::init(base);
    create();
    const Value area = get(Value(self()), "drawingArea");
    make("Napis", {area, pairOf(10, 45), Value("Drukarka")});
    // The position -235 plus the height 300 ends at 65, inside the window's height of 75, so most
    // of the field's height lies outside the window.
    oDrukarka = make("PoleZwijane", {area, pairOf(100, -235), pairOf(440, 300)});
    send(oDrukarka, "create");

    const std::weak_ptr<Object> weak = self();
    // Takes a plain function pointer, so the handlers below cannot capture anything and get the
    // window as their argument. `me` holds a strong reference for the whole call, which keeps the
    // object alive while a handler such as ok() calls destroy() on it.
    const auto action = [weak](void (*f)(ZplPrinterUstawienia&)) {
        return Value(makeBlock([weak, f](Args&) {
            if (auto me = std::dynamic_pointer_cast<ZplPrinterUstawienia>(weak.lock())) f(*me);
            return Value();
        }));
    };
    // Buttons are 100 wide and start 110 apart (60, 170, 280, 390), leaving gaps of 10. The last
    // one ends at 490, so the row has 60 free on both sides of the 550 wide window.
    const auto button = [&](double x, const char* caption, int icon, const Value& activate) {
        const Value b = make("PrzyciskZIkona", {area, pairOf(x, 10), pairOf(100, 25), Value(caption), Value(icon)});
        set(b, "activate", activate);
        return b;
    };
    // Shared by "Anuluj" and the window's own close slot; neither way out writes the setting.
    const Value close = action([](ZplPrinterUstawienia& w) { w.destroy(); });
    oOK = button(60, "OK", kOkIcon, action([](ZplPrinterUstawienia& w) { w.ok(); }));
    oTest = button(170, "Test", kTestIcon, action([](ZplPrinterUstawienia& w) { w.test(); }));
    oSkrypty = button(280, "Skrypty", kScriptsIcon, action([](ZplPrinterUstawienia& w) { w.skrypty(); }));
    oAnuluj = button(390, "Anuluj", kCancelIcon, close);

    send(oDrukarka, "addItem", Value(kNone));
    if (const Value printers = installedPrinters(); printers.isArray())
        for (const Value& name : printers.asArray()->items()) send(oDrukarka, "addItem", name);
    // The first item, kNone, is chosen before the saved name is put in. odczytaj() returns an
    // array even when reading failed, so its element needs no check.
    send(oDrukarka, "ustawDana", Value(1));
    send(oDrukarka, "ustawZawartosc", odczytaj().asArray()->get(1));
    set(Value(self()), "close", close);
    show();
    return Value(self());
}

// Returns an array of one text. A failed read is shown to the user and gives an empty name, which
// ZplPrinter::czySkonfigurowana takes as no printer set.
Value ZplPrinterUstawienia::odczytaj() {
    std::string name;
    try {
        name = Ustawienia::ini("Ustawienia")->get(kSection, kKey);
    } catch (const Error&) {
        Niepowodzenie("Wystąpił problem w trakcie odczytywania ustawień drukarki ZPL"_cp);
        name.clear();
    }
    return Value(makeArray({Value(name)}));
}

bool ZplPrinterUstawienia::zapisz() {
    try {
        const auto ini = Ustawienia::ini("Ustawienia");
        // The key is changed in the settings object first and then saved; an Error from either
        // step ends in the same message.
        ini->upDate(kSection, kKey, drukarka());
        ini->save(Value());
    } catch (const Error&) {
        Niepowodzenie("Wystąpił problem w trakcie zapisywania ustawień drukarki ZPL"_cp);
    }
    // Runs after a failed save too, since the catch block does not leave the method.
    callFunction("WybierzTaFirme");
    return true;
}

void ZplPrinterUstawienia::ok() {
    // The tests run from left to right: the script table is opened only when a printer is chosen,
    // and the question is asked only when no script is found. skrypty() saves and closes by
    // itself, hence the return before the second zapisz() and destroy().
    if (!drukarka().empty() && !scriptsExist() &&
        Pytanie("Ustawiono drukarkę kodów kreskowych, ale nie określono żadnych skryptów."_cp + "\r\n\r\n" +
                "Czy chcesz przejść do okna skryptów teraz?"_cp)) {
        skrypty();
        return;
    }
    zapisz();
    destroy();
}

bool ZplPrinterUstawienia::test() {
    const std::string printer = drukarka();
    if (printer.empty()) {
        Niepowodzenie("Proszę wybrać drukarkę"_cp);
        return false;
    }
    const Value wait = make("OknoOczekiwania", {Value("Trwa testowanie drukarki ZPL " + printer), Value(), Value(kTestIcon)});
    // The name is not empty here, so ZplPrinter::init takes it as given and does not read the
    // saved setting.
    const Value zpl = make("ZplPrinter", {send(oDrukarka, "pobierzZawartosc")});
    const bool ok = send(zpl, "test").toLogical(false);
    // Success means only that the bridge accepted the label, so the user is asked to look at the
    // printout. The digits in the message are the EAN13 test value of ZplPrinter.
    if (ok)
        Powiadomienie("Zakończono test. Sprawdź czy został wydrukowany kod kreskowy 1 234567 890128"_cp);
    else
        Niepowodzenie("Test zakończony niepowodzeniem"_cp);
    send(wait, "destroy");
    return ok;
}

void ZplPrinterUstawienia::skrypty() {
    // Saving has to come before destroy(), because zapisz() reads the choice from the field on
    // this window.
    zapisz();
    destroy();
    send(ClassObject("PlanSkryptowZpl"), "new");
}

std::string ZplPrinterUstawienia::drukarka() const {
    const std::string chosen = send(oDrukarka, "pobierzZawartosc").toText();
    return chosen == kNone ? std::string() : chosen;
}

KAD_REGISTER(ZplPrinterUstawienia, "ZplPrinterUstawienia") {
    using Z = ZplPrinterUstawienia;
    // odczytaj is a class method because ZplPrinter reads the setting without opening this window.
    c.parents<OknoModalne>()
        .member("oDrukarka", &Z::oDrukarka, Vis::Hidden)
        .member("oOK", &Z::oOK, Vis::Hidden)
        .member("oTest", &Z::oTest, Vis::Hidden)
        .member("oSkrypty", &Z::oSkrypty, Vis::Hidden)
        .member("oAnuluj", &Z::oAnuluj, Vis::Hidden)
        .computed("drukarka", [](Z& z) { return Value(z.drukarka()); })
        .method("init", &Z::init)
        .classMethod("odczytaj", [](const ClassInfo&, Args&) { return ZplPrinterUstawienia::odczytaj(); })
        .method("zapisz", [](Z& z, Args&) { return z.zapisz(); })
        .method("ok", [](Z& z, Args&) { z.ok(); })
        .method("test", [](Z& z, Args&) { return z.test(); })
        .method("skrypty", [](Z& z, Args&) { z.skrypty(); });
}

}  // namespace kad
