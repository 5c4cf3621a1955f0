// The fixture of the main-window tests: the window fixture with a drive of
// the test's own for the layout file and the year folders, an application
// object with the two edition flags, message boxes answered by the script,
// and stand-ins (scoped classes) for the host's classes the main window
// reaches by name (`DaneRoczne`, `ZmienMiesiac`). The side menu `Menu` and the
// theme colours `Kolory` are the library's own, or stand-ins for the window
// tests that count what the menu was given. A host's main window class derives
// from GlowneOkno with a window menu built in StworzMenu.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/UstawieniaOkna.h"
#include "outside/sibling/Messages.h"
#include "platform/gui/XbpMenu.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/text/Literal.h"
#include "platform/text/WinPath.h"
#include "tests/support/LaterClasses.h"
#include "tests/support/TempFolder.h"
#include "tests/windows/WindowsFixture.h"
#include "windows/GlowneOkno.h"
#include "windows/OknoNormalne.h"

namespace kad {

// The host's main window: its menu bar holds the window menu, four commands,
// a separator, then the window list.
class GlowneOknoHosta : public GlowneOkno {
    KAD_CLASS(GlowneOknoHosta)
public:
    void StworzMenu() override {
        ++menusBuilt;
        hiddenWhileBuilt = !isVisible();
        if (!withMenu) return;
        auto menu = std::make_shared<XbpMenu>();
        Args a{MenuBar()};
        menu->create(a);
        menu->title = Value("Okno");
        for (const char* c : {"Kaskada", "Obok siebie", "Minimalizuj", "Zamknij wszystkie"})
            menu->addItem(Value(makeArray({Value(c), Value()})));
        menu->addItem(Value(makeArray({Value(), Value(), Value(4), Value(0)})));
        MenuOkno = Value(menu);
    }
    Value handleEvent(int64_t code, const Value& mp1, const Value& mp2) override {
        events.push_back(code);
        return GlowneOkno::handleEvent(code, mp1, mp2);
    }
    static inline bool withMenu = true;
    int menusBuilt = 0;
    bool hiddenWhileBuilt = false;
    std::vector<int64_t> events;
};

namespace mainwindow {

using later::Menu;

// The accounting years: whether the year in use is the newest, and the years made.
class DaneRoczne : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<DaneRoczne>("DaneRoczne", [](ClassBuilder<DaneRoczne>& c) {
            c.classMethod("ostatniRok", [](const ClassInfo&, Args&) { return Value(newest()); })
                .classMethod("dostepneLata", [](const ClassInfo&, Args&) {
                    auto out = makeArray();
                    for (int y : years()) out->add(Value(y));
                    return Value(out);
                });
        });
    }
    KAD_LATER_VIEW(DaneRoczne)
    static bool& newest() {
        static bool n = true;
        return n;
    }
    static std::vector<int>& years() {
        static std::vector<int> y;
        return y;
    }
};

// The month-change window: every new(year, month) is kept.
class ZmienMiesiac : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<ZmienMiesiac>("ZmienMiesiac", [](ClassBuilder<ZmienMiesiac>& c) {
            c.method("init", [](ZmienMiesiac& z, Args& a) {
                made().push_back({arg(a, 0).toNumber(0), arg(a, 1).toNumber(0)});
                return Value(z.self());
            });
        });
    }
    KAD_LATER_VIEW(ZmienMiesiac)
    static std::vector<std::pair<double, double>>& made() {
        static std::vector<std::pair<double, double>> m;
        return m;
    }
};

// The application object's edition flags.
class Aplikacja : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<Aplikacja>("AplikacjaTestowa", [](ClassBuilder<Aplikacja>& c) {
            c.member("tallivo", &Aplikacja::tallivo).member("fiscorra", &Aplikacja::fiscorra);
        });
    }
    KAD_LATER_VIEW(Aplikacja)
    bool tallivo = false;
    bool fiscorra = false;
};

}  // namespace mainwindow

class MainWindowFixture : public WindowsFixture {
protected:
    // Which `Menu` and `Kolory` the main window reaches: the library's own, or
    // stand-ins that keep what the menu was made in and the sizes it was given.
    enum class SideMenu { Library, StandIn };

    explicit MainWindowFixture(SideMenu menu = SideMenu::StandIn) {
        if (menu == SideMenu::StandIn) {
            menuClass_.emplace(mainwindow::Menu::later());
            kolory_.emplace(later::Kolory::later());
        }
        RootMap::process().map("C:", drive_.path());
        Publics::set("KatalogKadmoria", Value("C:\\Kadmor\\"));
        Publics::set("KatalogKorzenia", Value("C:\\Dane\\"));
        Publics::set("MiesiacKsiegowy", Value(Today().month()));
        std::filesystem::create_directories(drive_ / "Dane" / std::to_string(Today().year()));
        send(ClassObject("UstawieniaOkna"), "initClass");
        app = std::make_shared<mainwindow::Aplikacja>();
        Publics::set("oApp", Value(app));
        mainwindow::DaneRoczne::newest() = true;
        mainwindow::DaneRoczne::years() = {2024, 2025};
        mainwindow::ZmienMiesiac::made().clear();
        GlowneOknoHosta::withMenu = true;
        setMessageHandler(dialogMessageHandler);
    }
    ~MainWindowFixture() override {
        setMessageHandler(nullptr);
        set(ClassObject("Siec"), "wersjaSieciowa", Value(false));
        if (Value g = Publics::get("GOkno"); g.isObject()) send(g, "destroy");
        for (const char* v : {"oApp", "MiesiacKsiegowy", "KatalogKorzenia", "KatalogKadmoria"}) Publics::release(v);
        RootMap::process().unmap("C:");
        send(ClassObject("UstawieniaOkna"), "initClass");
    }

    // The host's main window, created (and shown unless told otherwise), in GOkno.
    std::shared_ptr<GlowneOknoHosta> mainWindow(bool show = true, const Value& size = {}) {
        const Value w = send(ClassObject("GlowneOknoHosta"), "new", size);
        Publics::set("GOkno", w);
        send(w, "create", Value(show));
        return std::dynamic_pointer_cast<GlowneOknoHosta>(w.asObject());
    }
    // A normal window in the main window's client area, created.
    static std::shared_ptr<OknoNormalne> normal(const std::shared_ptr<GlowneOkno>& main, const std::string& title,
                                                 const Value& pos = pair(10, 10), const Value& size = pair(300, 200)) {
        const Value w = send(ClassObject("OknoNormalne"), "new", main->drawingArea(), Value(main), pos, size, Value(),
                             Value(true), Value(title));
        send(w, "create");
        return std::dynamic_pointer_cast<OknoNormalne>(w.asObject());
    }
    static std::shared_ptr<XbpMenu> menuOf(const std::shared_ptr<GlowneOkno>& main) {
        return std::dynamic_pointer_cast<XbpMenu>(main->MenuOkno.asObject());
    }
    // The captions of the window list (after the separator).
    static std::vector<std::string> listed(const std::shared_ptr<GlowneOkno>& main) {
        std::vector<std::string> out;
        auto menu = menuOf(main);
        for (int i = main->OstatniaPozycjaMenuOkien(); menu && i <= menu->numItems(); ++i)
            out.push_back(menu->getItem(Value(i)).asArray()->get(1).toText());
        return out;
    }
    static bool checked(const std::shared_ptr<XbpMenu>& menu, int n) {
        return (static_cast<int>(menu->getItem(Value(n)).asArray()->get(4).toNumber(0)) & XbpMenuBar::kAttrChecked) != 0;
    }
    // A part's place counted from the main window's client region.
    static Point inClient(const std::shared_ptr<GlowneOkno>& main, const Value& part) {
        const Point p = windowOf(part)->pos();
        const Point o = main->clientOrigin();
        return {p.x - o.x, p.y - o.y};
    }
    void storeLayout(const char* key, const char* value) {
        send(UstawieniaOkna::oINI(), "update", Value("GlowneOknoProgramu"), Value(key), Value(value));
    }
    std::string stored(const std::string& key) {
        return send(UstawieniaOkna::oINI(), "get", Value("GlowneOknoProgramu"), Value(key)).toText();
    }
    void rememberPlacement(bool on) { option("zapamietujPolozenieIRozmiarGlownegoOkna", on); }

    test::TempFolder drive_{"kad_glowne"};
    std::optional<ScopedClass> menuClass_;
    std::optional<ScopedClass> kolory_;
    ScopedClass years_{mainwindow::DaneRoczne::later()};
    ScopedClass zmien_{mainwindow::ZmienMiesiac::later()};
    std::shared_ptr<mainwindow::Aplikacja> app;
};

}  // namespace kad
