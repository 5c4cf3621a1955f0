// The normal window. Its owner is the main window: create and destroy ask it
// to rebuild the window list, and the focus asks it to move the check mark.
#include "windows/OknoNormalne.h"

#include "platform/gui/FocusManager.h"
#include "platform/gui/XbpIWindow.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MemVars.h"

namespace kad {

namespace {

constexpr int kFrameMaximised = 2;

// Shared by the whole class and returned as a reference, so every read or write here is done while
// holding `classVarLock`.
Value& defaultFrameState() { return OknoNormalne::staticClass().classVar("defaultFrameState"); }

// Answers false when `oApp` is no object or reading `tallivo` raises an error, so a host without
// that member can still open windows.
bool accountingOffice() {
    const Value app = Publics::get("oApp");
    if (!app.isObject()) return false;
    bool on = false;
    if (guarded([&] { on = get(app, "tallivo").toLogical(false); })) return false;
    return on;
}

Value ownerOf(OknoNormalne& w) {
    Args none;
    return w.setOwner(none);
}

}  // namespace

// Ignores a menu that is no object, so callers may pass whatever the owner's `MenuOkno` holds.
void OknoNormalne::switchItems(const Value& menu, bool on) {
    if (!menu.isObject()) return;
    for (int i = 1; i <= 4; ++i) send(menu, on ? "enableItem" : "disableItem", Value(i));
}

Value OknoNormalne::init(Args& a) {
    // The base takes at most the first six arguments; the seventh, the title, is kept here. The
    // minimum keeps the copy inside a shorter argument list.
    Args base(a.begin(), a.begin() + std::min<std::size_t>(a.size(), 6));
    OknoBazowe::init(base);
    const Value cTitle = arg(a, 6);
    title = cTitle.isText() ? cTitle.asText() : std::string();
    // The window holds this block itself, so a strong reference in it would keep the window alive
    // for good.
    std::weak_ptr<Object> weak = self();
    closeSlot = Value(makeBlock([weak](Args&) -> Value {
        if (auto me = weak.lock()) send(Value(me), "destroy");
        return {};
    }));
    if (accountingOffice()) {
        std::lock_guard lk(ClassInfo::classVarLock());
        defaultFrameState() = Value(kFrameMaximised);
    }
    return Value(self());
}

Value OknoNormalne::create(Args& a) {
    const Value owner = ownerOf(*this);
    OknoBazowe::create(a);
    // `destroy` runs the base's destroy only when this flag is set.
    lStworzony = true;
    if (auto area = XbpDialog::area()) area->clipChildren = true;
    const Value me(self());
    Value wanted;
    {
        // The value is copied and the lock released before anything is sent to the window. A class
        // variable that was never set is no number and leaves the frame as it is.
        std::lock_guard lk(ClassInfo::classVarLock());
        wanted = defaultFrameState();
    }
    if (wanted.isNumber() && send(me, "getFrameState").toNumber(0) != wanted.asNumber())
        send(me, "setFrameState", wanted);
    if (owner.isObject() && IsMethod(owner, "OdswiezMenu")) {
        send(owner, "OdswiezMenu");
        switchItems(get(owner, "MenuOkno"), true);
    }
    send(me, "poszerz");
    return me;
}

Value OknoNormalne::destroy() {
    // Read before the base destroy, because the menu work below still needs the owner afterwards.
    const Value owner = ownerOf(*this);
    const Value me(self());
    // A repeated destroy skips the base but still refreshes the menu. An error in the base is
    // swallowed for the same reason: the owner's list must be rebuilt either way.
    if (status() == 1 && lStworzony) guarded([&] { OknoBazowe::destroy(); });
    lStworzony = false;
    if (!owner.isObject() || !IsMemberVar(owner, "MenuOkno")) return me;
    const Value menu = get(owner, "MenuOkno");
    if (!menu.isObject()) return me;
    send(owner, "OdswiezMenu");
    // Asked after the rebuild; the items go off only when no window is left, for example not when
    // one of two closes.
    if (send(owner, "IloscOkien").toNumber(0) == 0) switchItems(menu, false);
    return me;
}

void OknoNormalne::setInputFocus(const Value& mp1, const Value& mp2) {
    const Value me(self());
    FocusManager::setAppWindow(me);
    OknoBazowe::setInputFocus(mp1, mp2);
    const Value main = Publics::get("GOkno");
    if (main.isObject() && IsMethod(main, "OdswiezZaznaczenia")) send(main, "OdswiezZaznaczenia", me);
}

KAD_REGISTER(OknoNormalne, "OknoNormalne") {
    using W = OknoNormalne;
    c.parents<OknoBazowe>()
        .member("lStworzony", &W::lStworzony, Vis::Hidden)
        .classVar("defaultFrameState")
        .method("init", &W::init)
        .method("setInputFocus", [](W& w, Args& a) {
            w.setInputFocus(arg(a, 0), arg(a, 1));
            return Value(w.self());
        });
}

}  // namespace kad
