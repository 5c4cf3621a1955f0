// Small stand-ins for the window, field and browse classes of later
// subsystems that the layout memory, the automation snapshot and the trace
// window reach by name. Each answers only the protocol those callers rely on.
// A fixture holds LaterClasses: every fake stands in under the real class name
// while the fixture lives, whether or not the real class is registered.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/XbpDialog.h"
#include "platform/gui/XbpIWindow.h"
#include "platform/gui/XbpStatic.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/ScopedClass.h"

namespace kad::fakes {

// The by-name class of a fake C++ type, built once and not registered.
template <class T, class... Parents>
const ClassInfo& fakeClass(const char* name, void (*describe)(ClassBuilder<T>&) = nullptr) {
    // There is one static for each T and Parents list, so the name and describe of the first call
    // stay in force and later calls return the same object. The ClassInfo is never deleted, so a
    // pointer or reference taken from it stays valid for the whole run.
    static const ClassInfo* info = [&] {
        // The factory makes the C++ fake itself, so an object created through this class is a real
        // T whose fields a test can read directly.
        auto* ci = new ClassInfo(name, [] { return std::static_pointer_cast<Object>(std::make_shared<T>()); });
        ClassBuilder<T> b(*ci);
        // Parents are declared before describe adds the fake's own entries. A name that describe
        // does not add has to come from these parents, so a fake passes its C++ base class here.
        b.template parents<Parents...>();
        if (describe) describe(b);
        return ci;
    }();
    return *info;
}

// Ties the C++ type to its by-name class: kadView() pairs T::fake() with `this` taken as a T*, so
// handlers written for T& get a pointer of the right type. Each derived fake has to repeat the
// macro, or it would report the class and pointer type of its base. The const_cast is there
// because staticClass() must return a non-const reference while fake() gives a const one.
#define KAD_FAKE_VIEW(T)                                                                     \
    static ::kad::ClassInfo& staticClass() { return const_cast<::kad::ClassInfo&>(T::fake()); } \
    ::kad::SelfView kadView() override { return {&T::fake(), static_cast<void*>(this)}; }

// ---- windows

class FakeGlowneOkno : public XbpDialog {
public:
    static const ClassInfo& fake() {
        return fakeClass<FakeGlowneOkno, XbpDialog>("GlowneOkno", [](ClassBuilder<FakeGlowneOkno>& c) {
            // Answers with the size of the drawing area, not with the outer size() of the dialog.
            c.method("drawingAreaCurrentSize", [](FakeGlowneOkno& w, Args&) { return w.area()->currentSize(); });
        });
    }
    KAD_FAKE_VIEW(FakeGlowneOkno)
};

// Keeps the order of the geometry calls it gets.
class FakeOknoModalne : public XbpDialog {
public:
    static const ClassInfo& fake() {
        return fakeClass<FakeOknoModalne, XbpDialog>("OknoModalne", [](ClassBuilder<FakeOknoModalne>& c) {
            using W = FakeOknoModalne;
            c.method("drawingAreaCurrentSize", [](W& w, Args&) { return w.area()->currentSize(); })
                .method("setSize",
                        [](W& w, Args& a) {
                            // The name is logged before the call is passed on, so the entry is
                            // there even if the dialog raises an error. The qualified XbpDialog::
                            // call then does the real work, so the window does change and its
                            // geometry can be checked along with the log.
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
                            // A combined move and resize leaves this one entry, so a test can tell
                            // it from a setPos followed by a setSize.
                            w.calls.push_back("setPosAndSize");
                            return w.XbpDialog::setPosAndSize(pointOf(arg(a, 0), w.pos()), sizeOf(arg(a, 1), w.size()));
                        })
                .method("setFrameState", [](W& w, Args& a) {
                    w.calls.push_back("setFrameState");
                    return w.XbpDialog::setFrameState(arg(a, 0));
                });
        });
    }
    KAD_FAKE_VIEW(FakeOknoModalne)
    std::vector<std::string> calls;
};

class FakeOknoNormalne : public XbpDialog {
public:
    static const ClassInfo& fake() {
        return fakeClass<FakeOknoNormalne, XbpDialog>("OknoNormalne", [](ClassBuilder<FakeOknoNormalne>& c) {
            // The focus answer comes from the `focused` field and not from the real input focus,
            // so a test decides it by setting the field.
            c.method("drawingAreaCurrentSize", [](FakeOknoNormalne& w, Args&) { return w.area()->currentSize(); })
                .method("hasDisplayFocus", [](FakeOknoNormalne& w, Args&) { return w.focused; });
        });
    }
    KAD_FAKE_VIEW(FakeOknoNormalne)
    bool focused = false;
};

// ---- labels and fields

class FakeNapis : public XbpStatic {
public:
    static const ClassInfo& fake() { return fakeClass<FakeNapis, XbpStatic>("Napis"); }
    KAD_FAKE_VIEW(FakeNapis)
};

// Any field of the field protocol: `pobierzDana` gives `wartosc`.
class FakePole : public XbpStatic {
public:
    static const ClassInfo& fake() {
        return fakeClass<FakePole, XbpStatic>("TestowePole", [](ClassBuilder<FakePole>& c) {
            c.member("unReadable", &FakePole::unReadable).method("pobierzDana", [](FakePole& p, Args&) {
                // Counts each read by name, so a test can prove that a field was read once, or not
                // at all.
                ++p.reads;
                return p.wartosc;
            });
        });
    }
    KAD_FAKE_VIEW(FakePole)
    Value wartosc;
    // Only a mark for callers: pobierzDana does not look at it and still answers with wartosc.
    // Whether a caller respected the mark shows in `reads` staying at 0.
    bool unReadable = false;
    int reads = 0;
};

// A drop-down field: `pobierzZawartosc` gives the shown text.
class FakePoleZwijane : public XbpStatic {
public:
    static const ClassInfo& fake() {
        return fakeClass<FakePoleZwijane, XbpStatic>("TestowePoleZwijane", [](ClassBuilder<FakePoleZwijane>& c) {
            // The two methods give different answers on purpose: a caller that asks pobierzDana
            // gets the text "nie to" in place of zawartosc, so a test sees at once that the wrong
            // method was used.
            c.method("pobierzZawartosc", [](FakePoleZwijane& p, Args&) { return p.zawartosc; })
                .method("pobierzDana", [](FakePoleZwijane&, Args&) { return Value("nie to"); });
        });
    }
    KAD_FAKE_VIEW(FakePoleZwijane)
    Value zawartosc;
};

class FakePoleZaznaczenia : public XbpStatic {
public:
    static const ClassInfo& fake() {
        return fakeClass<FakePoleZaznaczenia, XbpStatic>("PoleZaznaczenia", [](ClassBuilder<FakePoleZaznaczenia>& c) {
            c.method("pobierzDana", [](FakePoleZaznaczenia& p, Args&) { return Value(p.zaznaczone); });
        });
    }
    KAD_FAKE_VIEW(FakePoleZaznaczenia)
    bool zaznaczone = false;
};

// ---- browses: the grid, the browse base, the table browse and the array browse

class FakeXbpBrowse : public XbpStatic {
public:
    static const ClassInfo& fake() { return fakeClass<FakeXbpBrowse, XbpStatic>("XbpBrowse", &describe); }
    KAD_FAKE_VIEW(FakeXbpBrowse)

    // Columns by number (the order they were added); `shown` maps navigation
    // positions to column numbers.
    std::vector<std::shared_ptr<XbpStatic>> columns;
    // Both sides count from 1: shown[0] holds the column number at position 1. With shown = {2, 1}
    // the second added column stands first on the screen.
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
    // Makes indeksuj raise an error when it is asked to refresh; a call without refresh still
    // succeeds.
    bool failRefreshingSort = false;
    // Filled by the by-name addColumn and not by addColumnOf, so it can be shorter than `columns`
    // when a test uses both.
    std::vector<Value> cells;  // the blocks given to addColumn

    // Adds a column of that heading and width.
    void addColumnOf(const std::string& heading, int width) {
        auto col = std::make_shared<XbpStatic>();
        // Only the size argument is filled: the heading is kept in aNaglowek, and the width is
        // found again through the size of the column object.
        Args a{Value(), Value(), Value(), sizeValue({width, 20})};
        // The column is initialised but never created, as it serves only as a holder of its size.
        col->init(a);
        columns.push_back(col);
        // After the push_back the size is the number of the new column, so it goes to the last
        // position: the third column added appends 3.
        shown.push_back(static_cast<int>(columns.size()));
        // The heading array is made with the first column. A value that is not an array is
        // replaced, while an array set earlier by the test is extended.
        if (!aNaglowek.isArray()) aNaglowek = Value(makeArray());
        aNaglowek.asArray()->add(Value(heading));
    }

private:
    static void describe(ClassBuilder<FakeXbpBrowse>& c);
};

// Defined outside the class in a header, so `inline` is needed to let several test files include
// it without a duplicate definition.
inline void FakeXbpBrowse::describe(ClassBuilder<FakeXbpBrowse>& c) {
    using B = FakeXbpBrowse;
    c.computed("ColCount", [](B& b) { return static_cast<double>(b.columns.size()); })
        .method("GetColumn",
                [](B& b, Args& a) -> Value {
                    // A missing number becomes 0 and fails the range check below, so the answer is
                    // an empty Value and not an error.
                    const int n = static_cast<int>(arg(a, 0).toNumber(0));
                    const bool byNumber = arg(a, 1).toLogical(true);
                    if (n < 1 || n > static_cast<int>(b.columns.size())) return {};
                    // By number the index is n itself; otherwise n is a position and goes through
                    // `shown`. With shown = {2, 1}, GetColumn(1) gives columns[0] and GetColumn(1,
                    // .F.) gives columns[1]. The range check uses columns.size(), so `shown` must
                    // have at least as many entries as `columns`.
                    return Value(b.columns[static_cast<std::size_t>(byNumber ? n : b.shown[n - 1]) - 1]);
                })
        .method("GetData", [](B& b, Args&) { return b.data; })
        .method("SetLeftFrozen",
                [](B& b, Args&) {
                    // A new array is built on each call, so a caller that changes the result does
                    // not change `frozen`.
                    auto out = makeArray();
                    for (int n : b.frozen) out->add(Value(n));
                    return out;
                })
        .method("Rearrange", [](B& b, Args&) { b.calls.push_back("Rearrange"); })
        .method("addColumn",
                [](B& b, Args& a) {
                    // The by-name order is block, width, heading, while addColumnOf takes the
                    // heading first. The block is kept in `cells` and is not evaluated.
                    b.addColumnOf(arg(a, 2).toText(), static_cast<int>(arg(a, 1).toNumber(0)));
                    b.cells.push_back(arg(a, 0));
                })
        .method("goBottom",
                [](B& b, Args&) {
                    // The last position equals the number of rows: 5 rows give nPos 5 and an empty
                    // array gives 0. Without an array nPos keeps its value, but the call is logged
                    // all the same.
                    if (b.aArray.isArray()) b.nPos = Value(static_cast<double>(b.aArray.asArray()->size()));
                    b.calls.push_back("goBottom");
                })
        .method("refreshAll", [](B& b, Args&) { b.calls.push_back("refreshAll"); })
        .method("indeksuj",
                [](B& b, Args& a) {
                    // Left out, the second argument means that a refresh is wanted.
                    const bool refresh = arg(a, 1).toLogical(true);
                    // Writes the call in a fixed text form that tests can compare, such as
                    // "indeksuj(2,.T.)", or "indeksuj(NIL,.F.)" when no column is given. The
                    // number is cast to int so that no decimals appear in the text.
                    b.calls.push_back("indeksuj(" + (arg(a, 0).isNil() ? std::string("NIL") : std::to_string(static_cast<int>(arg(a, 0).asNumber()))) +
                                      "," + (refresh ? ".T." : ".F.") + ")");
                    // The error comes after the log entry, so `calls` shows the failed attempt as
                    // well as a later one made without refresh.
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
    // Adds nothing of its own: the grid's methods and members are reached through the parent
    // class, and only the class name differs.
    static const ClassInfo& fake() { return fakeClass<FakeCustomBrowse, FakeXbpBrowse>("XbpCustomBrowse"); }
    KAD_FAKE_VIEW(FakeCustomBrowse)
};

class FakeProstaPrzegladarka : public FakeCustomBrowse {
public:
    static const ClassInfo& fake() {
        return fakeClass<FakeProstaPrzegladarka, FakeCustomBrowse>("ProstaPrzegladarka");
    }
    KAD_FAKE_VIEW(FakeProstaPrzegladarka)
};

class FakePrzegladarka : public FakeCustomBrowse {
public:
    static const ClassInfo& fake() {
        return fakeClass<FakePrzegladarka, FakeCustomBrowse>("Przegladarka", [](ClassBuilder<FakePrzegladarka>& c) {
            // The field belongs to the C++ grid, but it is offered by name only from this class,
            // so the other browse fakes do not answer to aNaglowekOryginalny.
            c.member("aNaglowekOryginalny", &FakePrzegladarka::aNaglowekOryginalny);
        });
    }
    KAD_FAKE_VIEW(FakePrzegladarka)
};

// Every fake class standing in under its name while the object lives.
class LaterClasses {
public:
    LaterClasses() {
        // A new fake has to be added to this list to stand in under its name; defining its class
        // alone registers nothing. Keeping the addresses is sound because fakeClass never frees
        // its infos.
        for (const ClassInfo* c :
             {&FakeGlowneOkno::fake(), &FakeOknoModalne::fake(), &FakeOknoNormalne::fake(), &FakeNapis::fake(),
              &FakePole::fake(), &FakePoleZwijane::fake(), &FakePoleZaznaczenia::fake(), &FakeXbpBrowse::fake(),
              &FakeCustomBrowse::fake(), &FakeProstaPrzegladarka::fake(), &FakePrzegladarka::fake()})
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
    // Any parent that is not an XbpDialog is used as it stands.
    if (auto d = std::dynamic_pointer_cast<XbpDialog>(parent)) into = d->area();
    auto p = std::make_shared<T>();
    Args a{objectValue(into), Value(), pointValue(pos), sizeValue(size)};
    p->init(a);
    // Runs between init and create, so fields set by the test are in place when create() reads
    // them. An empty function is skipped.
    if (setup) setup(*p);
    p->create();
    return p;
}

// A dialog of class T on the desktop, as GuiFixture makes them.
template <class T>
std::shared_ptr<T> dialogOf(Size size = {416, 339}, Point pos = {100, 100}, const std::function<void(T&)>& setup = {}) {
    auto d = std::make_shared<T>();
    // Set before setup runs, so a test can still choose another border there.
    d->border = 9;
    Args a{Value(), Value(), pointValue(pos), sizeValue(size)};
    d->init(a);
    if (setup) setup(*d);
    d->create();
    return d;
}

}  // namespace kad::fakes
