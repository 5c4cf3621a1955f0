// The default host's main window: its menus, built once while the window is
// still hidden, and the hooks the library sends it.
#include "outside/host/HostGlowneOkno.h"

#include <algorithm>

#include "outside/host/HostCalls.h"
#include "platform/gui/XbpIWindow.h"
#include "platform/gui/XbpWindow.h"
#include "platform/gui/XbpMenu.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

// A window command: the main window's operation of that name on itself.
Value command(const std::weak_ptr<Object>& main, const char* operation) {
    return Value(makeBlock([main, operation](Args&) -> Value {
        if (auto w = main.lock()) send(Value(w), operation);
        return {};
    }));
}

}  // namespace

void HostGlowneOkno::StworzMenu() {
    HostCalls::record("HostGlowneOkno", "StworzMenu", {});
    auto menu = std::make_shared<XbpMenu>();
    Args parent{MenuBar()};
    menu->create(parent);
    menu->title = Value("~Okno");
    const std::weak_ptr<Object> me = self();
    menu->addItem(Value(makeArray({Value("~Kaskada"), command(me, "Kaskaduj")})));
    menu->addItem(Value(makeArray({Value("~Obok siebie"), command(me, "UlozObokSiebie")})));
    menu->addItem(Value(makeArray({Value("~Minimalizuj wszystkie"), command(me, "MinimalizujOkna")})));
    menu->addItem(Value(makeArray({Value("~Zamknij wszystkie"), command(me, "ZamknijOkna")})));
    menu->addItem(Value(makeArray({Value(), Value(), Value(4), Value(0)})));
    for (int i = 1; i <= 4; ++i) menu->disableItem(Value(i));
    send(MenuBar(), "addItem", Value(menu));
    MenuOkno = Value(menu);
    initSplitBar();
    if (oMenu.isObject())
        if (auto e = guarded([&] { send(oMenu, "reload"); })) reportToDefaultSink(*e);
}

void HostGlowneOkno::ustawNotatki() { HostCalls::record("HostGlowneOkno", "ustawNotatki", {}); }

bool HostGlowneOkno::Przelacz(Args& a) {
    HostCalls::record("HostGlowneOkno", "Przelacz", a);
    return true;
}

void HostGlowneOkno::showMenu() { HostCalls::record("HostGlowneOkno", "showMenu", {}); }

void HostGlowneOkno::hideMenu() { HostCalls::record("HostGlowneOkno", "hideMenu", {}); }

void HostGlowneOkno::ustawWstazke(const Value& ribbon) {
    oWstazka = ribbon;
    sizeChanged(size());
}

void HostGlowneOkno::sizeChanged(Size old) {
    GlowneOkno::sizeChanged(old);
    auto ribbon = windowOf(oWstazka);
    auto area = XbpDialog::area();
    if (!ribbon || ribbon->status() != 1 || !area) return;
    const Point at = area->pos();
    const Size room = area->size();
    const int height = std::min(ribbon->size().h, std::max(0, room.h - 1));
    int left = at.x;
    for (const Value& beside : {oPanel, oSplitBar})
        if (auto w = windowOf(beside); w && w->status() == 1) {
            left = std::min(left, w->pos().x);
            w->setSize({w->size().w, w->size().h - height});
        }
    area->setSize({room.w, room.h - height});
    ribbon->setPosAndSize({left, at.y + room.h - height}, {at.x + room.w - left, height});
    // The strip fits its tabs to its new width.
    if (auto e = guarded([&] { send(oWstazka, "layout"); })) reportToDefaultSink(*e);
}

KAD_REGISTER(HostGlowneOkno, "HostGlowneOkno") {
    c.parents<GlowneOkno>()
        .method("ustawNotatki", &HostGlowneOkno::ustawNotatki)
        .method("Przelacz", [](HostGlowneOkno& w, Args& a) { return w.Przelacz(a); })
        .method("showMenu", &HostGlowneOkno::showMenu)
        .method("hideMenu", &HostGlowneOkno::hideMenu)
        .method("ustawWstazke", &HostGlowneOkno::ustawWstazke)
        .member("oWstazka", &HostGlowneOkno::oWstazka);
}

}  // namespace kad
