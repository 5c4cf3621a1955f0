// OknoLogowania: the parts are made by name like every window of the system.
// Blocks stored on them refer to the window weakly, so a closed prompt is
// freed. Only an accepted OK changes the three entries, the recent lists and
// the options file; Anuluj and the close box leave everything as passed in.
#include "access/OknoLogowania.h"

#include "access/DialogParts.h"
#include "access/Logowanie.h"
#include "outside/sibling/EventLoop.h"
#include "outside/sibling/Messages.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/StdText.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"

namespace kad {
namespace {

using namespace dialog;

constexpr double kWidth = 470, kHeight = 190;
constexpr int kServerLength = 512;
constexpr int kPasswordLength = 60;
constexpr double kComboEditable = 2;

std::string textOf(const Value& v) { return v.isText() ? v.asText() : std::string(); }

std::vector<std::string> recentUsers() {
    std::vector<std::string> out;
    const std::string list = get(ClassObject("Logowanie"), "cUserRecent").toText();
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = list.find('|', from);
        out.push_back(list.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return out;
        from = at + 1;
    }
}

Value field(const Value& area, double y, int length) {
    return make("PoleTekstowe", {area, pairOf(90, y), pairOf(370, 20), Value(length)});
}

}  // namespace

void OknoLogowania::fillUsers(const Value& list, const Value& users) {
    std::string preselected = textOf(cUzytkownik);
    if (users.isArray()) {
        const auto recent = recentUsers();
        if (AllTrim(preselected).empty() && !recent.empty()) preselected = AllTrim(recent.front());
        bool offered = false;
        for (const Value& u : users.asArray()->items()) {
            const std::string name = u.isObject() ? AllTrim(get(u, "cUzytkownik").toText()) : std::string();
            if (name.empty()) continue;
            send(list, "addItem", Value(name));
            offered = offered || name == preselected;
        }
        if (!offered) preselected.clear();
    } else {
        if (!AllTrim(preselected).empty()) send(list, "addItem", Value(preselected));
        for (const std::string& r : recentUsers()) {
            const std::string name = AllTrim(convert(r, CodePage::Cp1250, CodePage::Cp852));
            if (name.empty() || plainEquals(Value(name), Value(preselected))) continue;
            send(list, "addItem", Value(name));
        }
    }
    send(list, "ustawDana", Value(1));
    if (!AllTrim(preselected).empty()) send(get(list, "XbpSLE"), "setData", Value(preselected));
}

Value OknoLogowania::init(Args& a) {
    aPole = Value(makeArrayOfSize(3));
    lSukces = false;
    cHost = arg(a, 0);
    cUzytkownik = arg(a, 1);
    cHaslo = arg(a, 2);
    const Value bLogowanie = arg(a, 3);

    Args base{pairOf(kWidth, kHeight), Value("Logowanie")};
    OknoModalne::init(base);
    const Value me(self());
    const WeakPart window(me);
    set(me, "alwaysOnTop", Value(true));
    create();
    set(me, "close", Value(action([window] { dialog::destroy(window); })));
    const Value area = get(me, "drawingArea");
    const Value size = send(me, "drawingAreaCurrentSize");
    const double w = size.asArray()->get(1).toNumber(), h = size.asArray()->get(2).toNumber();

    // The header stands above the fields, as in the start-up login dialog: a
    // strip 135 high from h - 135 would lie under the fields and put the
    // heading across the user row.
    banner(area, pairOf(0, 135), pairOf(w, h - 135), "Logowanie użytkownika"_cp);
    make("Napis", {area, pairOf(10, 105), Value("Serwer")});
    const Value server = field(area, 105, kServerLength);
    send(server, "create");
    if (!AllTrim(textOf(cHost)).empty()) {
        send(server, "ustawDana", cHost);
        send(server, "disable");
    }
    make("Napis", {area, pairOf(10, 75), Value("Użytkownik"_cp)});
    const Value users = make("PoleZwijane", {area, pairOf(90, -105), pairOf(370, 200)});
    set(users, "type", Value(kComboEditable));
    send(users, "create");
    fillUsers(users, arg(a, 4));
    make("Napis", {area, pairOf(10, 45), Value("Hasło"_cp)});
    const Value password = field(area, 45, kPasswordLength);
    set(password, "unReadable", Value(true));
    send(password, "create");
    aPole = Value(makeArray({server, users, password}));

    const BlockRef ok = action([window, bLogowanie] {
        const Value w = window.get();
        if (auto self = w.isObject() ? std::dynamic_pointer_cast<OknoLogowania>(w.asObject()) : nullptr)
            self->logowanie(bLogowanie);
    });
    const double left = (w - 210) / 2;
    button(area, pairOf(left, 10), pairOf(100, 25), "OK", 9, Value("Naciśnij jeśli chcesz się zalogować"_cp), ok);
    button(area, pairOf(left + 110, 10), pairOf(100, 25), "Anuluj", 24, Value("Naciśnij jeśli nie chcesz się zalogować"_cp),
           action([window] { dialog::destroy(window); }));
    enterPresses(password, ok);

    show();
    StableEvents();
    if (AllTrim(send(server, "pobierzDana").toText()).empty())
        focus(server);
    else if (send(users, "pobierzDana").isEmpty())
        focus(users);
    else
        focus(password);
    EventLoop(me);
    return me;
}

bool OknoLogowania::logowanie(const Value& bLogowanie) {
    const auto& fields = aPole.asArray();
    const Value server = fields->get(1), users = fields->get(2), password = fields->get(3);
    const Value host = send(server, "pobierzDana"), user = send(users, "pobierzZawartosc"),
                haslo = send(password, "pobierzDana");
    const auto missing = [](const Value& part, const Value& entry, const std::string& message) {
        if (!AllTrim(entry.toText()).empty()) return false;
        Niepowodzenie(message);
        focus(part);
        return true;
    };
    if (missing(server, host, "Proszę wypełnić pole nazwy serwera"_cp)) return false;
    if (missing(users, user, "Proszę wypełnić pole nazwy użytkownika"_cp)) return false;
    if (missing(password, haslo, "Proszę wypełnić hasło"_cp)) return false;
    if (bLogowanie.isBlock() && !Eval(bLogowanie, host, user, haslo).toLogical(false)) {
        Niepowodzenie("Nieprawidłowa nazwa użytkownika lub hasło"_cp);
        focus(password);
        return false;
    }
    lSukces = true;
    cHost = Value(AllTrim(host.toText()));
    cUzytkownik = Value(AllTrim(user.toText()));
    cHaslo = Value(AllTrim(haslo.toText()));
    destroy();
    Logowanie::aktualizuj(cHost, cUzytkownik);
    if (const Value opcje = Publics::get("Opcje"); opcje.isObject()) send(opcje, "zapisz");
    return true;
}

KAD_REGISTER(OknoLogowania, "OknoLogowania") {
    using W = OknoLogowania;
    c.parents<OknoModalne>()
        .member("aPole", &W::aPole, Vis::Hidden)
        .member("lSukces", &W::lSukces)
        .member("cHost", &W::cHost)
        .member("cUzytkownik", &W::cUzytkownik)
        .member("cHaslo", &W::cHaslo)
        .method("init", &W::init)
        .method("logowanie", [](W& w, Args& a) { return w.logowanie(arg(a, 0)); })
        .classMethod("initClass", [](const ClassInfo& ci, Args&) { return ci.classObject(); }, Vis::Hidden);
}

}  // namespace kad
