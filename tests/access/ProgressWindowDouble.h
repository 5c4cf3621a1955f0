// A thin double of the progress window (OknoPostepu) for the enumerator tests,
// standing in under that name while a test holds a ScopedClass of it:
// new(count, text, icon, title, cancel signal) keeps its arguments, Zrob counts
// the steps and destroy marks it closed. Every window made is kept for the
// test to look at.
#pragma once

#include <memory>
#include <vector>

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/ScopedClass.h"
#include "tests/support/LaterClasses.h"

namespace kad::accesstest {

class ProgressWindowDouble : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<ProgressWindowDouble>("OknoPostepu", [](ClassBuilder<ProgressWindowDouble>& c) {
            using W = ProgressWindowDouble;
            c.method("init",
                     [](W& w, Args& a) {
                         w.count = arg(a, 0);
                         w.text = arg(a, 1);
                         w.icon = arg(a, 2);
                         w.title = arg(a, 3);
                         w.signal = arg(a, 4);
                         made().push_back(std::dynamic_pointer_cast<W>(w.self()));
                         return w.self();
                     })
                .access("Zrob", [](W& w, Args&) { return Value(++w.steps); })
                .method("destroy", [](W& w, Args&) { w.destroyed = true; });
        });
    }
    KAD_LATER_VIEW(ProgressWindowDouble)

    static std::vector<std::shared_ptr<ProgressWindowDouble>>& made() {
        static std::vector<std::shared_ptr<ProgressWindowDouble>> list;
        return list;
    }

    Value count, text, icon, title, signal;
    double steps = 0;
    bool destroyed = false;
};

}  // namespace kad::accesstest
