// PoleKodu: the parts' focus blocks hold the field weakly, since the field
// owns its parts. The value on entry is taken only when the focus comes from
// outside, so moving between the two parts is not a leave; the town is filled
// only on a leave with a changed code, never by UstawDana.
#include "fields/identifiers/PoleKodu.h"

#include <vector>

#include "platform/gui/FocusManager.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/StdNumber.h"
#include "platform/runtime/StdText.h"
#include "scaling/XbpStaticScalable.h"

namespace kad {

namespace {

const char* const kPusty = "00-000";

Value weakBlock(const std::shared_ptr<Object>& me, Value (PoleKodu::*f)()) {
    std::weak_ptr<Object> weak = me;
    return Value(makeBlock([weak, f](Args&) {
        if (auto p = std::dynamic_pointer_cast<PoleKodu>(weak.lock())) return ((*p).*f)();
        return Value();
    }));
}

// The value of entry n (from 0) of a dictionary row ({field, value} pairs);
// a reference into the row, as the lookup walks every row at each leave.
const Value* entry(const Value& row, std::size_t n) {
    if (!row.isArray()) return nullptr;
    const std::vector<Value>& entries = row.asArray()->items();
    if (entries.size() <= n || !entries[n].isArray()) return nullptr;
    const std::vector<Value>& pair = entries[n].asArray()->items();
    return pair.size() >= 2 ? &pair[1] : nullptr;
}

// A part's text as it shows outside the focus: a part being edited shows a zero
// as nothing, and the value must not change with the focus, or leaving with
// the code of the entry would count as a change.
std::string shown(const Value& part, std::size_t digits) {
    std::string text = AllTrim(send(part, "editBuffer").toText());
    if (text.empty()) text = "0";
    return text.size() < digits ? std::string(digits - text.size(), '0') + text : text;
}

}  // namespace

bool PoleKodu::miejscowoscDla(const Value& rows, const std::string& code, Value& town) {
    if (!rows.isArray()) return false;
    const std::string viaX = code.size() == 6 ? code.substr(0, 5) + "X" : std::string();
    for (const Value& row : rows.asArray()->items()) {
        const Value* c = entry(row, 0);
        if (!c || !c->isText()) continue;
        const std::string& s = c->asText();
        if (s == code || (!viaX.empty() && s == viaX)) {
            const Value* t = entry(row, 1);
            town = t ? *t : Value();
            return true;
        }
    }
    return false;
}

Value PoleKodu::init(Args& a) {
    lHasInputFocus = Value(false);
    Args base{arg(a, 0), Value(), arg(a, 1), pairOf(60, 20)};
    XbpStaticScalable::init(base);
    Args none;
    XbpStaticScalable::create(none);
    const Value opcje = Publics::get("Opcje");
    const bool standard = !opcje.isObject() || get(opcje, "standardowyKod").toLogical(true);
    const Value me(self());
    const ArrayRef parts = makeArray();
    if (standard) {
        const struct {
            double x, width;
            int digits;
        } segments[] = {{0, 20, 2}, {30, 30, 3}};
        for (int i = 0; i < 2; ++i) {
            const Value s = send(ClassObject("PolePojedyncze"), "new", me, pairOf(segments[i].x, 0),
                                 pairOf(segments[i].width, 20));
            send(s, "Ustaw", Value(segments[i].digits), Value(0), Value(false), Value(segments[i].digits));
            set(s, "nNumer", Value(i + 1));
            set(s, "nMax", Value(2));
            set(s, "oPole", me);
            set(s, "align", Value(3));
            parts->add(s);
        }
    } else {
        parts->add(send(ClassObject("PoleTekstowe"), "new", me, pairOf(0, 0), pairOf(60, 20), Value(10)));
    }
    for (const Value& s : parts->items()) {
        set(s, "setInputFocus", weakBlock(self(), &PoleKodu::innerSetInputFocus));
        set(s, "killInputFocus", weakBlock(self(), &PoleKodu::innerKillInputFocus));
    }
    Pole = Value(parts);
    lStandardowyKod = Value(standard);
    return me;
}

Value PoleKodu::create(Args&) {
    const ArrayRef parts = Pole.asArray();
    send(parts->get(1), "create");
    if (!lStandardowyKod.toLogical(true)) return Value(self());
    send(ClassObject("Napis"), "new", Value(self()), pairOf(23, 3), Value("-"));
    send(parts->get(2), "create");
    UstawDana(Value(kPusty));
    return Value(self());
}

// Each number part points back at the field (`oPole`) while the field holds
// its parts: the links go with the field, or neither would ever be freed.
Value PoleKodu::destroy() {
    const Value done = XbpStaticScalable::destroy();
    if (Pole.isArray())
        for (const Value& s : Pole.asArray()->items())
            if (lStandardowyKod.toLogical(true) && s.isObject()) set(s, "oPole", Value());
    oMiejscowosc = Value();
    return done;
}

Value PoleKodu::PobierzDana() const {
    const ArrayRef parts = Pole.asArray();
    if (!lStandardowyKod.toLogical(true)) return send(parts->get(1), "pobierzDana");
    const std::string code = shown(parts->get(1), 2) + "-" + shown(parts->get(2), 3);
    return Value(code == kPusty ? std::string() : code);
}

Value PoleKodu::UstawDana(const Value& cKod) {
    const std::string code = cKod.isText() ? cKod.asText() : std::string();
    const ArrayRef parts = Pole.asArray();
    if (!lStandardowyKod.toLogical(true)) {
        send(parts->get(1), "ustawDana", Value(code));
        return cKod;
    }
    send(parts->get(1), "UstawDana", Value(Val(code.substr(0, 2))));
    send(parts->get(2), "UstawDana", Value(Val(code.size() > 3 ? code.substr(3) : std::string())));
    return cKod;
}

Value PoleKodu::UstawMiejscowosc(const Value& oPole) {
    oMiejscowosc = oPole;
    return oPole;
}

Value PoleKodu::enable() {
    Value last;
    for (const Value& s : Pole.asArray()->items()) last = send(s, "enable");
    return last;
}

Value PoleKodu::disable() {
    Value last;
    for (const Value& s : Pole.asArray()->items()) last = send(s, "disable");
    return last;
}

void PoleKodu::setInputFocus(const Value&, const Value&) {
    FocusManager::setFocus(windowOf(Pole.asArray()->get(1)));
}

Value PoleKodu::innerSetInputFocus() {
    if (lStandardowyKod.toLogical(true) && lHasInputFocus.toLogical(false)) return {};
    cPoprzedniKod = PobierzDana();
    lHasInputFocus = Value(true);
    return {};
}

Value PoleKodu::innerKillInputFocus() {
    for (const Value& s : Pole.asArray()->items())
        if (send(s, "hasInputFocus").toLogical(false)) return {};
    if (PobierzDana().toText() != cPoprzedniKod.toText()) aktualizujMiejscowosc();
    lHasInputFocus = Value(false);
    return {};
}

Value PoleKodu::aktualizujMiejscowosc() {
    if (!oMiejscowosc.isObject()) return {};
    const std::string code = AllTrim(PobierzDana().toText());
    Value town;
    if (miejscowoscDla(callFunction("XdlData", Value("KODP")), code, town)) send(oMiejscowosc, "ustawDana", town);
    return {};
}

KAD_REGISTER(PoleKodu, "PoleKodu") {
    using P = PoleKodu;
    c.parents<XbpStaticScalable>()
        .member("lStandardowyKod", &P::lStandardowyKod, Vis::Hidden)
        .member("cPoprzedniKod", &P::cPoprzedniKod, Vis::Hidden)
        .member("lHasInputFocus", &P::lHasInputFocus, Vis::Hidden)
        .member("oMiejscowosc", &P::oMiejscowosc, Vis::Hidden)
        .member("Pole", &P::Pole)
        .method("Init", &P::init)
        .method("Create", &P::create)
        .method("destroy", [](P& p, Args&) { return p.destroy(); })
        .access("PobierzDana", &P::PobierzDana)
        .assign("UstawDana", &P::UstawDana)
        .assign("UstawMiejscowosc", &P::UstawMiejscowosc)
        .method("enable", [](P& p, Args&) { return p.enable(); })
        .method("disable", [](P& p, Args&) { return p.disable(); })
        .method("SetInputFocus", [](P& p, Args&) {
            p.setInputFocus();
            return Value();
        })
        .method("innerSetInputFocus", [](P& p, Args&) { return p.innerSetInputFocus(); })
        .method("innerKillInputFocus", [](P& p, Args&) { return p.innerKillInputFocus(); })
        .method("aktualizujMiejscowosc", [](P& p, Args&) { return p.aktualizujMiejscowosc(); });
}

}  // namespace kad
