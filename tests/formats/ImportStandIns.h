// Stand-ins for the controls of later subsystems that the import's dialogs
// reach by name: the drop-down list field, the array browse of the preview
// and the wait window. Each answers only what the
// import relies on and keeps what a test asks about; a test holds an
// ImportStandIns for its duration, so no test depends on whether the real
// class exists yet.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Block.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/runtime/StdText.h"
#include "scaling/ScalableControls.h"
#include "tests/support/LaterClasses.h"

namespace kad::importtest {

// (parent, position, size) in 96-dpi units, as the system's controls take them.
inline Args placed(const Args& a) { return Args{arg(a, 0), Value(), arg(a, 1), arg(a, 2)}; }

// PoleZwijane: a drop-down list without free text; items chosen by text or
// position, `itemSelected` evaluated on a change with (value, NIL, field).
class PoleZwijane : public XbpComboBoxScalable {
public:
    static const ClassInfo& later() {
        return later::standIn<PoleZwijane, XbpComboBoxScalable>("PoleZwijane", [](ClassBuilder<PoleZwijane>& c) {
            c.member("cargo", &PoleZwijane::cargo)
                .member("itemSelected", &PoleZwijane::bItemSelected)
                .method("init",
                        [](PoleZwijane& p, Args& a) {
                            Args base = placed(a);
                            p.XbpComboBoxScalable::init(base);
                            p.type = 3;
                            made().push_back(std::dynamic_pointer_cast<PoleZwijane>(p.self()));
                            return Value(p.self());
                        })
                .method("ustawDana", [](PoleZwijane& p, Args& a) { return p.ustawDana(arg(a, 0), arg(a, 1)); })
                .method("pobierzDana", [](PoleZwijane& p, Args&) { return Value(p.chosen()); })
                .method("pobierzZawartosc", [](PoleZwijane& p, Args&) { return Value(p.text()); });
        });
    }
    KAD_LATER_VIEW(PoleZwijane)

    Value ustawDana(const Value& v, const Value& evaluate) {
        int n = 0;
        if (v.isText()) {
            for (int i = 1; i <= numItems() && n == 0; ++i)
                if (AllTrim(getItem(Value(i)).toText()) == AllTrim(v.asText())) n = i;
        } else {
            n = static_cast<int>(v.toNumber());
        }
        if (n < 1 || n > numItems() || n == chosen()) return Value(self());
        setData(Value(n));
        if (!(evaluate.isLogical() && !evaluate.asLogical())) Eval(bItemSelected, Value(n), Value(), Value(self()));
        return Value(self());
    }
    std::string text() const { return chosen() >= 1 ? getItem(Value(chosen())).toText() : std::string(); }
    std::vector<std::string> items() const {
        std::vector<std::string> out;
        for (int i = 1; i <= numItems(); ++i) out.push_back(getItem(Value(i)).toText());
        return out;
    }

    Value cargo;
    Value bItemSelected;

    // Every list made while the stand-in lives, in the order made.
    static std::vector<std::shared_ptr<PoleZwijane>>& made() {
        static std::vector<std::shared_ptr<PoleZwijane>> m;
        return m;
    }
};

// Przegladarka: the browse of the preview, over `aArray` with its row pointer
// on the first row; columns are kept as added.
class Przegladarka : public XbpStaticScalable {
public:
    struct Column {
        Value block;
        double width;
        std::string heading;
    };
    static const ClassInfo& later() {
        return later::standIn<Przegladarka, XbpStaticScalable>("Przegladarka", [](ClassBuilder<Przegladarka>& c) {
            c.member("aArray", &Przegladarka::aArray)
                .member("nWiersze", &Przegladarka::nWiersze)
                .method("init",
                        [](Przegladarka& p, Args& a) {
                            Args base = placed(a);
                            p.XbpStaticScalable::init(base);
                            last() = std::dynamic_pointer_cast<Przegladarka>(p.self());
                            return Value(p.self());
                        })
                .method("addColumn",
                        [](Przegladarka& p, Args& a) {
                            p.columns.push_back({arg(a, 0), arg(a, 1).toNumber(), arg(a, 2).toText()});
                            return Value(p.self());
                        })
                .access("wiersz",
                        [](Przegladarka& p, Args&) {
                            return p.aArray.isArray() ? p.aArray.asArray()->get(1) : Value();
                        })
                .method("refreshAll", [](Przegladarka& p, Args&) {
                    ++p.refreshed;
                    return Value(p.self());
                });
        });
    }
    KAD_LATER_VIEW(Przegladarka)
    Value aArray;
    Value nWiersze = Value(1);
    std::vector<Column> columns;
    int refreshed = 0;
    static std::shared_ptr<Przegladarka>& last() {
        static std::shared_ptr<Przegladarka> p;
        return p;
    }
};

// OknoOczekiwania: counts the wait windows opened and closed.
class OknoOczekiwania : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<OknoOczekiwania>("OknoOczekiwania", [](ClassBuilder<OknoOczekiwania>& c) {
            c.method("init",
                      [](OknoOczekiwania& w, Args&) {
                          ++opened();
                          return Value(w.self());
                      })
                .method("destroy", [](OknoOczekiwania&, Args&) { ++closed(); });
        });
    }
    KAD_LATER_VIEW(OknoOczekiwania)
    static int& opened() {
        static int n = 0;
        return n;
    }
    static int& closed() {
        static int n = 0;
        return n;
    }
};

class ImportStandIns {
public:
    ImportStandIns() {
        PoleZwijane::made().clear();
        Przegladarka::last() = nullptr;
        OknoOczekiwania::opened() = OknoOczekiwania::closed() = 0;
    }
    ~ImportStandIns() {
        PoleZwijane::made().clear();
        Przegladarka::last() = nullptr;
    }

private:
    ScopedClass lists_{PoleZwijane::later()};
    ScopedClass browse_{Przegladarka::later()};
    ScopedClass wait_{OknoOczekiwania::later()};
};

}  // namespace kad::importtest
