// Stand-ins for the classes of later subsystems that tests reach by name: the
// record list windows (Plan, PlanZaznaczanie), the side menu, the rights check
// and the theme colours that the controls, browses and windows reach, and the
// window, field and browse classes that the layout memory, the automation
// snapshot and the trace window reach. Each answers only the protocol its
// callers rely on; when the real class arrives, the tests move to it here.
// The array browse's stand-in is tests/support/ArrayBrowseDouble.h.
// A stand-in's class is built once and never published: a test holds a
// LaterClasses or a LaterWindows (or a ScopedClass of one stand-in) for its
// duration, and the stand-in stands for its name only meanwhile, so no test
// depends on whether the real class exists.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/gui/Colors.h"
#include "platform/gui/XbpDialog.h"
#include "platform/gui/XbpIWindow.h"
#include "platform/gui/XbpStatic.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/ScopedClass.h"
#include "scaling/ScalableControls.h"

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

// PlanZaznaczanie: a record list window that marks records. `marked` holds the
// marked record numbers: zaznaczony answers whether the selected area's record
// is one of them, ZLiczbaZaznaczonych adds their count to a caption. Zaznacz
// is counted and every dlaKazdegoZaznaczonegoRekordu kept.
class PlanZaznaczanie : public Plan {
public:
    static const ClassInfo& later() {
        return standIn<PlanZaznaczanie, Plan>("PlanZaznaczanie", [](ClassBuilder<PlanZaznaczanie>& c) {
            using P = PlanZaznaczanie;
            c.member("WorkSpace", &P::WorkSpace)
                .method("zaznaczony",
                        [](P& p, Args&) {
                            return Value(p.marked.count(static_cast<int>(callFunction("RecNo").toNumber())) > 0);
                        })
                .method("Zaznacz",
                        [](P& p, Args&) {
                            ++p.toggled;
                            return Value();
                        })
                .method("ZLiczbaZaznaczonych",
                        [](P& p, Args& a) {
                            const std::string name = arg(a, 0).toText();
                            return p.marked.empty() ? Value(name)
                                                    : Value(name + " [" + std::to_string(p.marked.size()) + "]");
                        })
                .method("dlaKazdegoZaznaczonegoRekordu", [](P& p, Args& a) {
                    p.walks.push_back(a);
                    return Value(p.self());
                });
        });
    }
    KAD_LATER_VIEW(PlanZaznaczanie)
    Value WorkSpace;
    std::set<int> marked;
    int toggled = 0;
    std::vector<Args> walks;
};

// Menu: the main window's side menu. It keeps what it was made in and the sizes
// it was given, and holds the company section flag; Menu:TryOpenSearch asks
// `trySearch` (false while it is unset). A test that sets `trySearch` clears
// it again.
class Menu : public virtual Object {
public:
    static const ClassInfo& later() {
        return standIn<Menu>("Menu", [](ClassBuilder<Menu>& c) {
            c.member("ShowCompanySection", &Menu::ShowCompanySection)
                .method("init",
                        [](Menu& m, Args& a) {
                            m.parent = arg(a, 0);
                            return Value(m.self());
                        })
                .method("setSize",
                        [](Menu& m, Args& a) {
                            m.sizes.push_back(arg(a, 0));
                            return Value();
                        })
                .classMethod("TryOpenSearch",
                             [](const ClassInfo&, Args&) { return trySearch() ? trySearch()() : Value(false); });
        });
    }
    KAD_LATER_VIEW(Menu)
    static std::function<Value()>& trySearch() {
        static std::function<Value()> f;
        return f;
    }
    Value parent;
    std::vector<Value> sizes;
    bool ShowCompanySection = false;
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


// ---- windows

class FakeGlowneOkno : public XbpDialog {
public:
    static const ClassInfo& later() {
        return standIn<FakeGlowneOkno, XbpDialog>("GlowneOkno", [](ClassBuilder<FakeGlowneOkno>& c) {
            c.method("drawingAreaCurrentSize", [](FakeGlowneOkno& w, Args&) { return w.area()->currentSize(); });
        });
    }
    KAD_LATER_VIEW(FakeGlowneOkno)
};

// Keeps the order of the geometry calls it gets.
class FakeOknoModalne : public XbpDialog {
public:
    static const ClassInfo& later() {
        return standIn<FakeOknoModalne, XbpDialog>("OknoModalne", [](ClassBuilder<FakeOknoModalne>& c) {
            using W = FakeOknoModalne;
            c.method("drawingAreaCurrentSize", [](W& w, Args&) { return w.area()->currentSize(); })
                .method("setSize",
                        [](W& w, Args& a) {
                            w.calls.push_back("setSize");
                            return w.XbpDialog::setSize(sizeOf(arg(a, 0), w.size()));
                        })
                .method("setPos",
                        [](W& w, Args& a) {
                            w.calls.push_back("setPos");
                            return w.XbpDialog::setPos(pointOf(arg(a, 0), w.pos()));
                        })
                .method("setPosAndSize",
                        [](W& w, Args& a) {
                            w.calls.push_back("setPosAndSize");
                            return w.XbpDialog::setPosAndSize(pointOf(arg(a, 0), w.pos()), sizeOf(arg(a, 1), w.size()));
                        })
                .method("setFrameState", [](W& w, Args& a) {
                    w.calls.push_back("setFrameState");
                    return w.XbpDialog::setFrameState(arg(a, 0));
                });
        });
    }
    KAD_LATER_VIEW(FakeOknoModalne)
    std::vector<std::string> calls;
};

class FakeOknoNormalne : public XbpDialog {
public:
    static const ClassInfo& later() {
        return standIn<FakeOknoNormalne, XbpDialog>("OknoNormalne", [](ClassBuilder<FakeOknoNormalne>& c) {
            c.method("drawingAreaCurrentSize", [](FakeOknoNormalne& w, Args&) { return w.area()->currentSize(); })
                .method("hasDisplayFocus", [](FakeOknoNormalne& w, Args&) { return w.focused; });
        });
    }
    KAD_LATER_VIEW(FakeOknoNormalne)
    bool focused = false;
};

// ---- labels and fields

class FakeNapis : public XbpStatic {
public:
    static const ClassInfo& later() { return standIn<FakeNapis, XbpStatic>("Napis"); }
    KAD_LATER_VIEW(FakeNapis)
};

// Any field of the field protocol: `pobierzDana` gives `wartosc`.
class FakePole : public XbpStatic {
public:
    static const ClassInfo& later() {
        return standIn<FakePole, XbpStatic>("TestowePole", [](ClassBuilder<FakePole>& c) {
            c.member("unReadable", &FakePole::unReadable).method("pobierzDana", [](FakePole& p, Args&) {
                ++p.reads;
                return p.wartosc;
            });
        });
    }
    KAD_LATER_VIEW(FakePole)
    Value wartosc;
    bool unReadable = false;
    int reads = 0;
};

// A drop-down field: `pobierzZawartosc` gives the shown text.
class FakePoleZwijane : public XbpStatic {
public:
    static const ClassInfo& later() {
        return standIn<FakePoleZwijane, XbpStatic>("TestowePoleZwijane", [](ClassBuilder<FakePoleZwijane>& c) {
            c.method("pobierzZawartosc", [](FakePoleZwijane& p, Args&) { return p.zawartosc; })
                .method("pobierzDana", [](FakePoleZwijane&, Args&) { return Value("nie to"); });
        });
    }
    KAD_LATER_VIEW(FakePoleZwijane)
    Value zawartosc;
};

class FakePoleZaznaczenia : public XbpStatic {
public:
    static const ClassInfo& later() {
        return standIn<FakePoleZaznaczenia, XbpStatic>("PoleZaznaczenia", [](ClassBuilder<FakePoleZaznaczenia>& c) {
            c.method("pobierzDana", [](FakePoleZaznaczenia& p, Args&) { return Value(p.zaznaczone); });
        });
    }
    KAD_LATER_VIEW(FakePoleZaznaczenia)
    bool zaznaczone = false;
};

// ---- browses: the grid, the browse base, the table browse and the array browse

class FakeXbpBrowse : public XbpStatic {
public:
    static const ClassInfo& later() { return standIn<FakeXbpBrowse, XbpStatic>("XbpBrowse", &describe); }
    KAD_LATER_VIEW(FakeXbpBrowse)

    // Columns by number (the order they were added); `shown` maps navigation
    // positions to column numbers.
    std::vector<std::shared_ptr<XbpStatic>> columns;
    std::vector<int> shown;
    Value data;  // the current row, in navigation order
    Value aArray;
    Value aNaglowek;
    Value aNaglowekOryginalny;
    Value colType;
    Value Scrollable;
    Value aPoczatkowaKolejnosc;
    Value nIndeks;
    Value nPos = Value(1);
    bool trace = true;
    bool lOdswiez = false;
    std::vector<int> frozen;
    std::vector<std::string> calls;  // "indeksuj(2,.T.)", "Rearrange" ...
    bool failRefreshingSort = false;
    std::vector<Value> cells;  // the blocks given to addColumn

    // Adds a column of that heading and width.
    void addColumnOf(const std::string& heading, int width) {
        auto col = std::make_shared<XbpStatic>();
        Args a{Value(), Value(), Value(), sizeValue({width, 20})};
        col->init(a);
        columns.push_back(col);
        shown.push_back(static_cast<int>(columns.size()));
        if (!aNaglowek.isArray()) aNaglowek = Value(makeArray());
        aNaglowek.asArray()->add(Value(heading));
    }

private:
    static void describe(ClassBuilder<FakeXbpBrowse>& c);
};

inline void FakeXbpBrowse::describe(ClassBuilder<FakeXbpBrowse>& c) {
    using B = FakeXbpBrowse;
    c.computed("ColCount", [](B& b) { return static_cast<double>(b.columns.size()); })
        .method("GetColumn",
                [](B& b, Args& a) -> Value {
                    const int n = static_cast<int>(arg(a, 0).toNumber(0));
                    const bool byNumber = arg(a, 1).toLogical(true);
                    if (n < 1 || n > static_cast<int>(b.columns.size())) return {};
                    return Value(b.columns[static_cast<std::size_t>(byNumber ? n : b.shown[n - 1]) - 1]);
                })
        .method("GetData", [](B& b, Args&) { return b.data; })
        .method("SetLeftFrozen",
                [](B& b, Args&) {
                    auto out = makeArray();
                    for (int n : b.frozen) out->add(Value(n));
                    return out;
                })
        .method("Rearrange", [](B& b, Args&) { b.calls.push_back("Rearrange"); })
        .method("addColumn",
                [](B& b, Args& a) {
                    b.addColumnOf(arg(a, 2).toText(), static_cast<int>(arg(a, 1).toNumber(0)));
                    b.cells.push_back(arg(a, 0));
                })
        .method("goBottom",
                [](B& b, Args&) {
                    if (b.aArray.isArray()) b.nPos = Value(static_cast<double>(b.aArray.asArray()->size()));
                    b.calls.push_back("goBottom");
                })
        .method("refreshAll", [](B& b, Args&) { b.calls.push_back("refreshAll"); })
        .method("indeksuj",
                [](B& b, Args& a) {
                    const bool refresh = arg(a, 1).toLogical(true);
                    b.calls.push_back("indeksuj(" + (arg(a, 0).isNil() ? std::string("NIL") : std::to_string(static_cast<int>(arg(a, 0).asNumber()))) +
                                      "," + (refresh ? ".T." : ".F.") + ")");
                    if (refresh && b.failRefreshingSort) raiseError(EG_ARG, "odświeżenie się nie udało");
                    return true;
                })
        .member("aArray", &B::aArray)
        .member("aNaglowek", &B::aNaglowek)
        .member("colType", &B::colType)
        .member("Scrollable", &B::Scrollable)
        .member("aPoczatkowaKolejnosc", &B::aPoczatkowaKolejnosc)
        .member("nIndeks", &B::nIndeks)
        .member("nPos", &B::nPos)
        .member("trace", &B::trace)
        .member("lOdswiez", &B::lOdswiez);
}

class FakeCustomBrowse : public FakeXbpBrowse {
public:
    static const ClassInfo& later() { return standIn<FakeCustomBrowse, FakeXbpBrowse>("XbpCustomBrowse"); }
    KAD_LATER_VIEW(FakeCustomBrowse)
};

class FakeProstaPrzegladarka : public FakeCustomBrowse {
public:
    static const ClassInfo& later() {
        return standIn<FakeProstaPrzegladarka, FakeCustomBrowse>("ProstaPrzegladarka");
    }
    KAD_LATER_VIEW(FakeProstaPrzegladarka)
};

class FakePrzegladarka : public FakeCustomBrowse {
public:
    static const ClassInfo& later() {
        return standIn<FakePrzegladarka, FakeCustomBrowse>("Przegladarka", [](ClassBuilder<FakePrzegladarka>& c) {
            c.member("aNaglowekOryginalny", &FakePrzegladarka::aNaglowekOryginalny);
        });
    }
    KAD_LATER_VIEW(FakePrzegladarka)
};

// The window, field and browse stand-ins, all standing in for their names
// while this lives.
class LaterWindows {
public:
    LaterWindows() {
        for (const ClassInfo* c :
             {&FakeGlowneOkno::later(), &FakeOknoModalne::later(), &FakeOknoNormalne::later(), &FakeNapis::later(),
              &FakePole::later(), &FakePoleZwijane::later(), &FakePoleZaznaczenia::later(), &FakeXbpBrowse::later(),
              &FakeCustomBrowse::later(), &FakeProstaPrzegladarka::later(), &FakePrzegladarka::later()})
            scopes_.push_back(std::make_unique<ScopedClass>(*c));
    }

private:
    std::vector<std::unique_ptr<ScopedClass>> scopes_;
};

// A part of class T created in `parent` (a dialog means its drawing area).
template <class T>
std::shared_ptr<T> partIn(const std::shared_ptr<XbpWindow>& parent, Point pos = {10, 10}, Size size = {100, 20},
                          const std::function<void(T&)>& setup = {}) {
    std::shared_ptr<XbpWindow> into = parent;
    if (auto d = std::dynamic_pointer_cast<XbpDialog>(parent)) into = d->area();
    auto p = std::make_shared<T>();
    Args a{objectValue(into), Value(), pointValue(pos), sizeValue(size)};
    p->init(a);
    if (setup) setup(*p);
    p->create();
    return p;
}

// A dialog of class T on the desktop, as GuiFixture makes them.
template <class T>
std::shared_ptr<T> dialogOf(Size size = {416, 339}, Point pos = {100, 100}, const std::function<void(T&)>& setup = {}) {
    auto d = std::make_shared<T>();
    d->border = 9;
    Args a{Value(), Value(), pointValue(pos), sizeValue(size)};
    d->init(a);
    if (setup) setup(*d);
    d->create();
    return d;
}

}  // namespace kad::later
