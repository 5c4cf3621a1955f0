// Stand-ins for the classes of later subsystems that the basic controls reach
// by name: the record list window with its name, the rights check, and the
// theme colours.
// Each answers only what the controls rely on. A test holds a LaterClasses
// for its duration; the stand-ins stand for their names only meanwhile, so no
// test depends on whether the real class exists.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/gui/Colors.h"
#include "platform/gui/XbpDialog.h"
#include "platform/gui/XbpStatic.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/ScopedClass.h"

namespace kad::later {

// The by-name class of a stand-in C++ type, built once and never published.
template <class T, class... Parents>
const ClassInfo& standIn(const char* name, void (*describe)(ClassBuilder<T>&) = nullptr) {
    static const ClassInfo* info = [&] {
        auto* ci = new ClassInfo(name, [] { return std::static_pointer_cast<Object>(std::make_shared<T>()); });
        ClassBuilder<T> b(*ci);
        b.template parents<Parents...>();
        if (describe) describe(b);
        return ci;
    }();
    return *info;
}

#define KAD_LATER_VIEW(T)                                                                        \
    static ::kad::ClassInfo& staticClass() { return const_cast<::kad::ClassInfo&>(T::later()); } \
    ::kad::SelfView kadView() override { return {&T::later(), static_cast<void*>(this)}; }

// Plan: a record list window; nazwaOkna gives cNazwaOkna.
class Plan : public XbpDialog {
public:
    static const ClassInfo& later() {
        return standIn<Plan, XbpDialog>("Plan", [](ClassBuilder<Plan>& c) {
            c.member("cNazwaOkna", &Plan::cNazwaOkna).method("nazwaOkna", [](Plan& p, Args&) { return p.cNazwaOkna; });
        });
    }
    KAD_LATER_VIEW(Plan)
    Value cNazwaOkna = Value("");
};

// KontrolaUzytkownikow:dostep: every right asked is kept; the refused ones answer false.
class KontrolaUzytkownikow : public virtual Object {
public:
    static const ClassInfo& later() {
        return standIn<KontrolaUzytkownikow>("KontrolaUzytkownikow", [](ClassBuilder<KontrolaUzytkownikow>& c) {
            c.classMethod("dostep", [](const ClassInfo&, Args& a) {
                const std::string right = arg(a, 0).toText();
                asked().push_back(right);
                return refused().count(right) == 0;
            });
        });
    }
    KAD_LATER_VIEW(KontrolaUzytkownikow)
    static std::vector<std::string>& asked() {
        static std::vector<std::string> a;
        return a;
    }
    static std::set<std::string>& refused() {
        static std::set<std::string> r;
        return r;
    }
};

// Kolory: Podstawowy is set by the class initialisation.
class Kolory : public virtual Object {
public:
    static const ClassInfo& later() {
        return standIn<Kolory>("Kolory", [](ClassBuilder<Kolory>& c) {
            c.classVar("Podstawowy").initClass([](const ClassInfo& k) {
                k.classVar("Podstawowy") = Value(GraMakeRGBColor(144, 158, 194));
            });
        });
    }
    KAD_LATER_VIEW(Kolory)
};

// All three stand in for their names while this lives.
class LaterClasses {
public:
    LaterClasses() {
        KontrolaUzytkownikow::asked().clear();
        KontrolaUzytkownikow::refused().clear();
    }

private:
    ScopedClass plan_{Plan::later()};
    ScopedClass rights_{KontrolaUzytkownikow::later()};
    ScopedClass kolory_{Kolory::later()};
};

}  // namespace kad::later
