// A thin double of the wait window (OknoOczekiwania) for the network section
// tests, standing in under that name while a test holds a ScopedClass of it:
// new(text, title, icon, cancel signal, cancel block, always show) builds a
// dialog in the calling thread with the text and, only when a signal or a
// block is given, an "Anuluj" button that signals (or evaluates) it; destroy
// closes it. Every window made is kept weakly for the test to find.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "platform/gui/XbpDialog.h"
#include "platform/gui/XbpPushButton.h"
#include "platform/gui/XbpStatic.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/thread/Signal.h"
#include "platform/text/Literal.h"
#include "tests/support/LaterClasses.h"

namespace kad::accesstest {

class WaitWindowDouble : public XbpDialog {
public:
    static const ClassInfo& later() {
        return later::standIn<WaitWindowDouble, XbpDialog>("OknoOczekiwania", [](ClassBuilder<WaitWindowDouble>& c) {
            c.method("init", [](WaitWindowDouble& w, Args& a) {
                w.build(a);
                return w.self();
            });
        });
    }
    KAD_LATER_VIEW(WaitWindowDouble)

    static std::vector<std::weak_ptr<WaitWindowDouble>>& made() {
        static std::vector<std::weak_ptr<WaitWindowDouble>> list;
        return list;
    }
    static std::mutex& madeLock() {
        static std::mutex m;
        return m;
    }
    // The last window made that is still up, or null.
    static std::shared_ptr<WaitWindowDouble> shown() {
        std::lock_guard lk(madeLock());
        for (auto it = made().rbegin(); it != made().rend(); ++it)
            if (auto w = it->lock(); w && w->alive()) return w;
        return nullptr;
    }

    std::string text;
    std::shared_ptr<XbpPushButton> anuluj;

private:
    void build(Args& a) {
        text = arg(a, 0).toText("Trwa przetwarzanie danych");
        const std::string title = arg(a, 1).toText("Proszę poczekać"_cp);
        Args d{Value(), Value(), pointValue({200, 200}), sizeValue({400, 160})};
        init(d);
        set(Value(self()), "title", Value(title));
        create();
        later::partIn<XbpStatic>(std::dynamic_pointer_cast<XbpWindow>(self()), {10, 60}, {370, 40},
                                 [&](XbpStatic& s) { s.setCaption(Value(text)); });
        const Value signal = arg(a, 3), block = arg(a, 4);
        if (signal.isObject() || block.isBlock())
            anuluj = later::partIn<XbpPushButton>(std::dynamic_pointer_cast<XbpWindow>(self()), {150, 10}, {100, 30},
                                                  [&](XbpPushButton& b) {
                                                      b.setCaption(Value("Anuluj"));
                                                      b.activateSlot = Value(makeBlock([signal, block](Args&) {
                                                          if (auto s = std::dynamic_pointer_cast<Signal>(
                                                                  signal.isObject() ? signal.asObject() : nullptr))
                                                              s->signal();
                                                          else if (block.isBlock()) (*block.asBlock())();
                                                          return Value();
                                                      }));
                                                  });
        std::lock_guard lk(madeLock());
        made().push_back(std::dynamic_pointer_cast<WaitWindowDouble>(self()));
    }
};

}  // namespace kad::accesstest
