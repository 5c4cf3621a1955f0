// The record edit window under test: a small subclass over a DBF table of a
// key (KOD, 5 wide, indexed) and a name (NAZWA) that records every hook call
// in order, beside a network section stand-in that records every entry and
// exit and refuses the names it is told to; message boxes are answered by the
// script.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "editors/OknoEdycji.h"
#include "outside/sibling/Messages.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/table/WorkAreaSet.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/LaterClasses.h"
#include "tests/support/TempFolder.h"

namespace kad::test {

// What happened, in order: hooks by name, sections as "+name" and "-name".
inline std::vector<std::string>& dziennik() {
    static std::vector<std::string> d;
    return d;
}

// SekcjaSieciowa: wejdz and opusc recorded; a refused name answers false.
class Sekcje : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<Sekcje>("SekcjaSieciowa", [](ClassBuilder<Sekcje>& c) {
            c.classMethod("wejdz", [](const ClassInfo&, Args& a) {
                 const std::string name = arg(a, 0).toText();
                 if (refused().count(name)) {
                     dziennik().push_back("!" + name);
                     return Value(false);
                 }
                 dziennik().push_back("+" + name);
                 ++held()[name];
                 return Value(true);
             }).classMethod("opusc", [](const ClassInfo&, Args& a) {
                const std::string name = arg(a, 0).toText();
                dziennik().push_back("-" + name);
                --held()[name];
                return Value(true);
            });
        });
    }
    KAD_LATER_VIEW(Sekcje)
    static std::set<std::string>& refused() {
        static std::set<std::string> r;
        return r;
    }
    static std::map<std::string, int>& held() {
        static std::map<std::string, int> h;
        return h;
    }
    static int heldAll() {
        int n = 0;
        for (const auto& [name, count] : held()) n += count;
        return n;
    }
};

// How the next window is set up by its TworzPola, and what its hooks answer.
struct Ustawienia {
    std::function<void(OknoEdycji&)> tworz;
    bool wypelnione = true;
    std::vector<bool> zapisy;  // the answers of ZapiszZmiany, in turn; true once they run out
    bool lUkryj = false;
    bool delayDestroy = false;
    bool zniszczWTworzPola = false;
    std::function<Value(OknoEdycji&)> warunek;  // the SQL condition; the key field compared when not set
};
inline Ustawienia& ustawienia() {
    static Ustawienia u;
    return u;
}

// The test host's editor.
class TestoweOknoEdycji : public OknoEdycji {
    KAD_CLASS(TestoweOknoEdycji)
public:
    Value init(Args& a) {
        lUkryj = ustawienia().lUkryj;
        delayDestroy = ustawienia().delayDestroy;
        return OknoEdycji::init(a);
    }
    Value TworzPola() override {
        dziennik().push_back("TworzPola");
        oKod = send(ClassObject("PoleTekstowe"), "new", drawingArea(), pairOf(100, 80), pairOf(80, 22), Value(5));
        send(oKod, "create");
        oNazwa = send(ClassObject("PoleTekstowe"), "new", drawingArea(), pairOf(100, 50), pairOf(180, 22), Value(20));
        send(oNazwa, "create");
        Pole = Value(makeArray({oKod, oNazwa}));
        Rozmiar = pairOf(320, 140);
        if (ustawienia().tworz) ustawienia().tworz(*this);
        if (ustawienia().zniszczWTworzPola) destroy();
        return {};
    }
    Value WypelnijPola(const Value& kolejny) override {
        dziennik().push_back(kolejny.isLogical() && kolejny.asLogical() ? "WypelnijPola(true)" : "WypelnijPola");
        const bool pusty = (kolejny.isLogical() && kolejny.asLogical()) || isNumber0(Rekord);
        send(oKod, "ustawDana", Value(pusty ? std::string() : pole("KOD")));
        send(oNazwa, "ustawDana", Value(pusty ? std::string() : pole("NAZWA")));
        return {};
    }
    Value PolaWypelnione() override {
        dziennik().push_back("PolaWypelnione");
        return Value(ustawienia().wypelnione);
    }
    Value SaZmiany() override {
        dziennik().push_back("SaZmiany");
        return Value(kod() != pole("KOD") || nazwa() != pole("NAZWA"));
    }
    Value ZapiszZmiany() override {
        dziennik().push_back("ZapiszZmiany@" + std::to_string(static_cast<int>(callFunction("RecNo").toNumber(0))));
        auto& z = ustawienia().zapisy;
        if (!z.empty()) {
            const bool ok = z.front();
            z.erase(z.begin());
            if (!ok) return Value(false);
        }
        if (!callFunction("RecLock").toLogical(false)) return Value(false);
        callFunction("FieldPut", callFunction("FieldPos", Value("KOD")), Value(kod()));
        callFunction("FieldPut", callFunction("FieldPos", Value("NAZWA")), Value(nazwa()));
        callFunction("RecUnlock");
        return Value(true);
    }
    Value IstniejeKluczSql() override {
        if (ustawienia().warunek) return ustawienia().warunek(*this);
        std::string quoted;
        for (char ch : kod()) quoted += ch == '\'' ? std::string("''") : std::string(1, ch);
        return Value("KOD='" + quoted + "'");
    }
    void recAppend() override {
        dziennik().push_back("recAppend");
        OknoEdycji::recAppend();
    }

    std::string kod() { return trimmed(send(oKod, "pobierzDana").toText()); }
    std::string nazwa() { return trimmed(send(oNazwa, "pobierzDana").toText()); }
    static std::string pole(const char* name) {
        return trimmed(callFunction("FieldGet", callFunction("FieldPos", Value(name))).toText());
    }
    static std::string trimmed(const std::string& s) {
        const auto b = s.find_first_not_of(' ');
        return b == std::string::npos ? std::string() : s.substr(b, s.find_last_not_of(' ') - b + 1);
    }

    Value oKod, oNazwa;
};

class EditorFixture : public GuiFixture {
protected:
    EditorFixture() {
        dziennik().clear();
        Sekcje::refused().clear();
        Sekcje::held().clear();
        ustawienia() = Ustawienia{};
        opcje = send(ClassObject("OpcjeKadmoria"), "new");
        Publics::set("Opcje", opcje);
        setMessageHandler(dialogMessageHandler);
    }
    ~EditorFixture() override {
        setMessageHandler(nullptr);
        WorkAreaSet::current().closeAll();
        WorkAreaSet::current().select(1);
        Publics::release("Opcje");
    }

    // A table of records {KOD, NAZWA} in a new work area, its key order open; answers the area.
    int table(const std::vector<std::pair<std::string, std::string>>& rows, const std::string& name = "kontr") {
        const std::string file = (folder.path() / name).string();
        auto field = [](const char* n, const char* t, double len) {
            return Value(makeArray({Value(n), Value(t), Value(len), Value(0)}));
        };
        callFunction("DbCreate", Value(file), Value(makeArray({field("KOD", "C", 5), field("NAZWA", "C", 20)})));
        callFunction("DbUseArea", Value(true), Value(), Value(file), Value("KONTR"), Value(true));
        for (const auto& [kod, nazwa] : rows) {
            callFunction("DbAppend");
            callFunction("FieldPut", Value(1), Value(kod));
            callFunction("FieldPut", Value(2), Value(nazwa));
        }
        callFunction("DbCommit");
        callFunction("OrdCreate", Value(file + "_kod"), Value("KOD"));
        callFunction("DbGoTop");
        return static_cast<int>(callFunction("Select").toNumber());
    }

    // The editor, constructed by name as the record lists make it.
    // The opener stands on the record, as a list's browse does.
    std::shared_ptr<TestoweOknoEdycji> open(int area, double record, const Value& source = {}) {
        callFunction("DbSelectArea", Value(area));
        if (record > 0 && record <= callFunction("RecCount").toNumber(0)) callFunction("DbGoto", Value(record));
        const Value w = send(ClassObject("TestoweOknoEdycji"), "new", Value("Kontrahent"), Value(area), Value(record), source);
        return std::dynamic_pointer_cast<TestoweOknoEdycji>(w.asObject());
    }

    std::vector<std::string> messages() {
        std::vector<std::string> out;
        for (const auto& box : gui.script().messageBoxes()) out.push_back(box.text);
        return out;
    }
    // The record numbers of the records not deleted.
    static int liveRecords() {
        int n = 0;
        const double count = callFunction("RecCount").toNumber(0);
        for (double r = 1; r <= count; ++r) {
            callFunction("DbGoto", Value(r));
            if (!callFunction("Deleted").toLogical(false)) ++n;
        }
        return n;
    }

    TempFolder folder{"editor"};
    Value opcje;
    ScopedClass sections{Sekcje::later()};
};

}  // namespace kad::test
