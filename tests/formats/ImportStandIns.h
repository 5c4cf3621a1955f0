// Stand-ins for the controls of later subsystems that the import's dialogs
// reach by name: the array browse of the preview and the wait window; and the
// dialogs' real drop-down list fields as the tests find them. Each answers only what the
// import relies on and keeps what a test asks about; a test holds an
// ImportStandIns for its duration, so no test depends on whether the real
// class exists yet.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "fields/PoleZwijane.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/FocusManager.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/runtime/StdText.h"
#include "scaling/ScalableControls.h"
#include "tests/support/ArrayBrowseDouble.h"
#include "tests/support/LaterClasses.h"

namespace kad::importtest {

// The drop-down list fields (the real PoleZwijane) of the dialog in front, in
// the order the dialog made them.
inline std::vector<std::shared_ptr<PoleZwijane>> lists() {
    std::vector<std::shared_ptr<PoleZwijane>> out;
    const Value top = FocusManager::appWindow();
    if (!top.isObject()) return out;
    const ArrayRef found = XbpFind(top, Value("PoleZwijane"));
    for (const Value& v : found->items()) out.push_back(std::dynamic_pointer_cast<PoleZwijane>(v.asObject()));
    return out;
}

// The text a list shows.
inline std::string text(PoleZwijane& list) { return list.pobierzZawartosc().toText(); }

// Przegladarka: the browse of the preview, the array browse's stand-in; the
// last one made.
using later::Przegladarka;
inline std::shared_ptr<Przegladarka> lastBrowse() {
    return Przegladarka::made().empty() ? nullptr : Przegladarka::made().back();
}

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
    ImportStandIns() { OknoOczekiwania::opened() = OknoOczekiwania::closed() = 0; }

private:
    later::ArrayBrowseDouble browse_;
    ScopedClass wait_{OknoOczekiwania::later()};
};

}  // namespace kad::importtest
