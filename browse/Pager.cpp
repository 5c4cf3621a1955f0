// Pager: the strip's seven controls and the page arithmetic.
#include "browse/Pager.h"

#include <cmath>

#include "controls/Napis.h"
#include "controls/ProstyPrzycisk.h"
#include "fields/PoleLiczby.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Pair.h"
#include "platform/text/Literal.h"
#include "scaling/Pomoc.h"
#include "scaling/XbpStaticScalable.h"

namespace kad {

Value Pager::init(Args& a) {
    nStrona = Value(1);
    nMaxStrona = Value(1);
    XbpStaticScalable::init(a);
    aPrzycisk = makeArrayOfSize(4);
    aPole = makeArrayOfSize(2);
    return Value(self());
}

Value Pager::create(Args& a) {
    XbpStaticScalable::create(a);
    const Value me(self());
    std::weak_ptr<Object> weak = self();
    auto action = [weak](const char* name) {
        return Value(makeBlock([weak, name](Args&) -> Value {
            auto p = weak.lock();
            return p ? send(Value(p), name) : Value();
        }));
    };
    auto button = [&](int slot, double x, int picture, const char* name, const std::string& tip) {
        const Value b = send(ClassObject("ProstyPrzycisk"), "new", me, pairOf(x, 0), pairOf(25, 25), Value(picture));
        set(b, "tabStop", Value(false));
        set(b, "activate", action(name));
        set(b, "helpLink", Value(std::static_pointer_cast<Object>(std::make_shared<Pomoc>(Value(tip)))));
        aPrzycisk->at(static_cast<std::size_t>(slot)) = b;
    };
    auto field = [&](int slot, double x) {
        const Value f = send(ClassObject("PoleLiczby"), "new", me, pairOf(x, 2), pairOf(30, 20));
        send(f, "Ustaw", Value(3), Value(0), Value(false));
        set(f, "align", Value(3));
        send(f, "create");
        send(f, "UstawDana", Value(1));
        aPole->at(static_cast<std::size_t>(slot)) = f;
        return f;
    };
    button(1, 0, 32, "PierwszaStrona", "Naciśnij jeśli chcesz przejść do pierwszej strony"_cp);
    button(2, 25, 30, "PoprzedniaStrona", "Naciśnij jeśli chcesz przejść do poprzedniej strony"_cp);
    const Value page = field(1, 50);
    set(page, "bZmiana", action("IdzDoStrony"));
    send(ClassObject("Napis"), "new", me, pairOf(85, 4), Value("z"));
    const Value count = field(2, 95);
    send(count, "disable");
    button(3, 125, 29, "NastepnaStrona", "Naciśnij jeśli chcesz przejść do następnej strony"_cp);
    button(4, 150, 31, "OstatniaStrona", "Naciśnij jeśli chcesz przejść do ostatniej strony"_cp);
    return {};
}

void Pager::showField(int field, const Value& n) {
    const Value f = aPole->get(static_cast<std::size_t>(field));
    if (f.isObject()) send(f, "UstawDana", n);
}

Value Pager::pageSize() { return oPrzegladarka.isObject() ? send(oPrzegladarka, "PageSize") : Value(0); }

Value Pager::PierwszaStrona() {
    if (nStrona.toNumber(1) > 1) {
        nStrona = Value(1);
        Odswiez();
    }
    return {};
}

Value Pager::PoprzedniaStrona() {
    if (nStrona.toNumber(1) > 1) {
        nStrona = Value(nStrona.toNumber(1) - 1);
        Odswiez();
    }
    return {};
}

Value Pager::NastepnaStrona() {
    if (nStrona.toNumber(1) < nMaxStrona.toNumber(1)) {
        nStrona = Value(nStrona.toNumber(1) + 1);
        Odswiez();
    }
    return {};
}

Value Pager::OstatniaStrona() {
    if (nStrona.toNumber(1) < nMaxStrona.toNumber(1)) {
        nStrona = nMaxStrona;
        Odswiez();
    }
    return {};
}

Value Pager::Odswiez() {
    showField(1, nStrona);
    if (bRefresh.isBlock()) {
        const Value size = pageSize();
        przeliczMaxStrona(Eval(bRefresh, nStrona, size), size);
    }
    if (oPrzegladarka.isObject()) {
        send(oPrzegladarka, "RefreshAll");
        send(oPrzegladarka, "SetInputFocus");
    }
    return {};
}

Value Pager::MaxStrona(const Value& n) {
    nMaxStrona = n;
    if (nStrona.toNumber(1) > nMaxStrona.toNumber(1)) {
        nStrona = Value(1);
        showField(1, nStrona);
        // The rows loaded were those of a page that no longer exists: page 1
        // is loaded instead, so the strip never labels an empty page as 1.
        if (bRefresh.isBlock()) {
            const Value size = pageSize();
            przeliczMaxStrona(Eval(bRefresh, nStrona, size), size);
        }
    }
    showField(2, nMaxStrona);
    return {};
}

Value Pager::IdzDoStrony(const Value& n, const Value& lNoClamp) {
    UstawStrone(n, lNoClamp);
    Odswiez();
    return {};
}

Value Pager::UstawStrone(const Value& n, const Value& lNoClamp) {
    const Value field = aPole->get(1);
    Value page = n;
    if (page.isNil()) page = field.isObject() ? send(field, "PobierzDana") : nStrona;
    nStrona = page;
    if (!lNoClamp.toLogical(false)) {
        if (nStrona.toNumber(1) > nMaxStrona.toNumber(1)) nStrona = nMaxStrona;
        if (nStrona.toNumber(1) < 1) nStrona = Value(1);
    }
    showField(1, nStrona);
    return {};
}

int Pager::pagesOf(double rows, double size) {
    if (rows == 0 || size == 0) return 1;
    const double q = rows / size;
    return std::fmod(rows, size) == 0 ? static_cast<int>(q) : static_cast<int>(std::floor(q)) + 1;
}

Value Pager::przeliczMaxStrona(const Value& nRows, const Value& nSize) {
    const Value size = nSize.isNil() ? pageSize() : nSize;
    MaxStrona(Value(pagesOf(nRows.toNumber(0), size.toNumber(0))));
    return {};
}

KAD_REGISTER(Pager, "Pager") {
    using P = Pager;
    c.parents<XbpStaticScalable>()
        .member("aPrzycisk", &P::aPrzycisk, Vis::Hidden)
        .member("aPole", &P::aPole, Vis::Hidden)
        .member("nStrona", &P::nStrona)
        .member("nMaxStrona", &P::nMaxStrona)
        .member("oPrzegladarka", &P::oPrzegladarka)
        .member("bRefresh", &P::bRefresh)
        .method("Init", &P::init)
        .method("Create", &P::create)
        .method("PierwszaStrona", &P::PierwszaStrona)
        .method("PoprzedniaStrona", &P::PoprzedniaStrona)
        .method("NastepnaStrona", &P::NastepnaStrona)
        .method("OstatniaStrona", &P::OstatniaStrona)
        .method("Odswiez", &P::Odswiez)
        .method("MaxStrona", &P::MaxStrona)
        .method("IdzDoStrony", &P::IdzDoStrony)
        .method("UstawStrone", &P::UstawStrone)
        .method("przeliczMaxStrona", &P::przeliczMaxStrona);
}

}  // namespace kad
