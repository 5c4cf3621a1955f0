// The network contractor list and the menu action that opens it.
#include "tools/demo/KartotekaKontrahentow.h"

#include <algorithm>
#include <memory>

#include "platform/gui/XbpWindow.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "scaling/DpiScale.h"
#include "windows/GlowneOkno.h"

namespace kad {

namespace {

// Positions count from 1, so 1 is the width and 2 the height of a size pair. Anything but an array
// gives 0.
double nth(const Value& v, std::size_t i) { return v.isArray() ? v.asArray()->get(i).toNumber(0) : 0; }

}  // namespace

// A refusal by the base list is passed on before Przegladarka is touched.
Value KartotekaKontrahentow::init(Args& a) {
    if (!OknoKontrahentow::init(a).toLogical(false)) return Value(false);
    // The class object is stored here, not a window.
    oOknoEdycji = ClassObject("KartaKontrahenta");
    // Enter (or a double click) edits the row through the record list, which
    // refreshes the browse after OK.
    std::weak_ptr<Object> me = self();
    set(Przegladarka, "ItemSelected", Value(makeBlock([me](Args&) -> Value {
            // The browse belongs to this window, so its block refers back weakly.
            auto w = me.lock();
            return w ? send(Value(w), "Edytuj") : Value();
        })));
    return Value(true);
}

// With marked rows the export sees those alone, through a temporary filter; with none it takes the
// list as currently filtered.
Value KartotekaKontrahentow::EksportujZaznaczone() {
    const Value me(self());
    const Value area = get(Przegladarka, "WorkSpace");
    callFunction("DbSelectArea", area);
    // The user's filter must be read before DbSetFilter replaces it. Only its text is kept, so it
    // is compiled anew afterwards.
    const std::string own = callFunction("DbFilter").toText();
    const bool marks = przynajmniejJedenZaznaczony();
    if (marks) {
        std::weak_ptr<Object> weak = self();
        callFunction("DbSetFilter", Value(makeBlock([weak](Args&) -> Value {
                         auto w = std::dynamic_pointer_cast<KartotekaKontrahentow>(weak.lock());
                         return Value(w && w->Zaznaczony());
                     })),
                     Value("Zaznaczony()"));
    }
    // An error is held back until the filter has been restored, then raised again below; raised at
    // once, it would leave the list showing only the marked rows.
    const auto failure = guarded([&] { send(ClassObject("EksportPrzegladarki"), "new", Przegladarka); });
    if (marks) {
        // The export may have left another work area selected.
        callFunction("DbSelectArea", area);
        callFunction("DbClearFilter");
        // A filter text such as KRAJ = "PL" becomes the block {||KRAJ = "PL"}. If it cannot be set
        // again, that error is dropped and the list stays unfiltered.
        if (!own.empty()) (void)guarded([&] { callFunction("DbSetFilter", Value(compileBlock("{||" + own + "}")), Value(own)); });
        send(Przegladarka, "RefreshAll");
    }
    if (failure) raise(*failure);
    return me;
}

// Answers the open list, a new one, or an empty value when none could be opened.
Value KartotekaKontrahentow::otworz() {
    const Value main = Publics::get("GOkno");
    auto glowne = std::dynamic_pointer_cast<GlowneOkno>(main.asObject());
    if (glowne)
        for (const Value& w : glowne->childWindows())
            if (isDerivedFrom(w, Value("KartotekaKontrahentow"))) {
                // One list per main window: choosing the item again only brings it forward.
                glowne->aktywujOkno(w);
                return w;
            }
    // The windows are given logical sizes and scale them: the room is measured in them too.
    const Value room = glowne ? DpiScale::Descale(send(send(main, "drawingArea"), "currentSize")) : Value();
    // A room of 1000 by 700 gives 860 by 640; one 800 wide gives 760. Without a main window it is
    // 860 by 560.
    const double w0 = glowne ? std::min(860.0, nth(room, 1) - 40) : 860;
    const double h0 = glowne ? nth(room, 2) - 60 : 560;
    const Value w = send(ClassObject("KartotekaKontrahentow"), "new", main, pairOf(w0, h0));
    auto part = windowOf(w);
    // A list that was not created is neither shown nor given the focus.
    if (!part || part->status() != 1) return {};
    send(w, "show");
    const Value browse = get(w, "Przegladarka");
    send(browse, "RefreshAll");
    callFunction("SetAppFocus", browse);
    return w;
}

KAD_REGISTER(KartotekaKontrahentow, "KartotekaKontrahentow") {
    c.parents<OknoKontrahentow, PlanZaznaczanie>()
        .method("init", &KartotekaKontrahentow::init)
        .method("EksportujZaznaczone", [](KartotekaKontrahentow& w, Args&) { return w.EksportujZaznaczone(); });
}

}  // namespace kad

// The side menu's "Kontrahenci" item names this function in the menu file.
KAD_FUNCTION(OtworzKontrahentow) { return ::kad::KartotekaKontrahentow::otworz(); }
