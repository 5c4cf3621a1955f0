// The marking mixin: toggling one mark, marking or clearing all, dropping
// marks the work area no longer reaches, the counts, the check column kept
// in step with the marks, and the run of an action over the marks. Every walk
// goes back to the record it started from.
#include "lists/PlanZaznaczanie.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "platform/table/SelectedArea.h"
#include "outside/sibling/TextFunctions.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/table/WorkArea.h"
#include "platform/table/WorkAreaSet.h"

namespace kad {

namespace {

WorkArea* selectedArea() { return WorkAreaSet::current().selected(); }
int recNo() {
    const WorkArea* area = selectedArea();
    return area ? static_cast<int>(area->recNo()) : 0;
}
void goTo(int recno) { areas::goTo(Value(recno)); }

// Every record the selected work area reaches, in its order and filter. The
// engine is asked directly: the count and the update walk whole tables.
void walk(const std::function<bool(int)>& each) {
    WorkArea* area = selectedArea();
    if (!area) return;
    for (area->goTop(); !area->eof(); area->skip(1))
        if (!each(static_cast<int>(area->recNo()))) return;
}

bool lRefreshOf(const Value& v) { return v.isLogical() ? v.asLogical() : true; }

// The frozen-column list without the entry the check column added (the last 1).
Value withoutCheckColumn(const Value& frozen) {
    if (!frozen.isArray()) return frozen;
    auto& items = frozen.asArray()->items();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->toNumber(0) == 1) {
            items.erase(std::next(it).base());
            break;
        }
    }
    return frozen;
}

}  // namespace

Value PlanZaznaczanie::aZaznaczenie() const {
    if (!list_) return {};
    auto out = makeArray();
    for (int n : *list_) out->add(Value(n));
    return Value(out);
}

void PlanZaznaczanie::ensureList() {
    if (list_) return;
    list_.emplace();
    nZaznaczenia = Value(0);
}

void PlanZaznaczanie::add(int recno) {
    list_->push_back(recno);
    set_.insert(recno);
}

void PlanZaznaczanie::clear() {
    list_->clear();
    set_.clear();
}

void PlanZaznaczanie::afterChange(bool state, const Value& lRefresh) {
    const Value me(self());
    if (IsMemberVar(me, "Przegladarka")) send(me, "PoZaznaczeniu", me, Value(state), Value(lRefreshOf(lRefresh)));
}

Value PlanZaznaczanie::Zaznacz(const Value& lRefresh) {
    const int rec = recNo();
    ensureList();
    bool state = true;
    if (auto it = std::find(list_->begin(), list_->end(), rec); it != list_->end()) {
        list_->erase(it);
        set_.erase(rec);
        state = false;
    } else {
        add(rec);
    }
    afterChange(state, lRefresh);
    return {};
}

Value PlanZaznaczanie::ZmienZaznaczenie(const Value& lRefresh) {
    const int rec = recNo();
    ensureList();
    const bool state = list_->empty();
    if (!state) {
        clear();
    } else {
        walk([this](int n) {
            add(n);
            return true;
        });
    }
    goTo(rec);
    afterChange(state, lRefresh);
    return {};
}

Value PlanZaznaczanie::UaktualnijZaznaczenie(const Value& lRefresh) {
    const int rec = recNo();
    ensureList();
    std::unordered_set<int> reached;
    walk([&](int n) {
        reached.insert(n);
        return true;
    });
    goTo(rec);
    std::erase_if(*list_, [&](int n) { return reached.count(n) == 0; });
    std::erase_if(set_, [&](int n) { return reached.count(n) == 0; });
    afterChange(!list_->empty(), lRefresh);
    return {};
}

Value PlanZaznaczanie::ZLiczbaZaznaczonych(const Value& cNazwa) {
    ensureList();
    if (list_->empty()) return cNazwa;
    return Value(cNazwa.toText() + " [" + StrTrim(Value(static_cast<double>(list_->size()))) + "]");
}

bool PlanZaznaczanie::Zaznaczony() const { return !set_.empty() && marked(recNo()); }

int PlanZaznaczanie::iloscZaznaczonych() const {
    if (set_.empty()) return 0;
    const int rec = recNo();
    int count = 0;
    walk([&](int n) {
        count += marked(n) ? 1 : 0;
        return true;
    });
    goTo(rec);
    return count;
}

bool PlanZaznaczanie::przynajmniejJedenZaznaczony() const {
    if (set_.empty()) return false;
    const int rec = recNo();
    bool found = false;
    walk([&](int n) {
        found = marked(n);
        return !found;
    });
    goTo(rec);
    return found;
}

Value PlanZaznaczanie::PoZaznaczeniu(const Value& window, const Value&, const Value& lRefresh) {
    const Value browse = get(window, "Przegladarka");
    if (!browse.isObject()) return {};
    if (lRefreshOf(lRefresh)) send(browse, "refreshCurrent");
    ensureList();
    const double shown = nZaznaczenia.toNumber(0);
    if (!list_->empty() && shown == 0) {
        std::weak_ptr<Object> weak = window.asObject();
        const Value tick(makeBlock([weak](Args&) -> Value {
            auto w = weak.lock();
            const bool on = w && send(Value(w), "Zaznaczony").toLogical(false);
            return Publics::get(on ? "XbpBitmapYes" : "XbpBitmapNo");
        }));
        send(browse, "addColumn", tick, Value(2), Value(""), Value("U"), Value(), Value(), Value(true), Value(1));
        send(browse, "ResizeColumns");
        Value frozen = send(browse, "setLeftFrozen");
        if (!frozen.isArray()) frozen = Value(makeArray());
        frozen.asArray()->add(Value(1));
        send(browse, "setLeftFrozen", frozen);
    } else if (list_->empty() && shown > 0) {
        send(browse, "delColumn", Value(1));
        send(browse, "ResizeColumns");
        send(browse, "invalidateRect");
        // The check column's frozen entry goes with it; left in, the first data
        // column would stay frozen and the next marking would add another.
        send(browse, "setLeftFrozen", withoutCheckColumn(send(browse, "setLeftFrozen")));
    }
    nZaznaczenia = Value(static_cast<double>(list_->size()));
    send(window, "bind");
    return {};
}

Value PlanZaznaczanie::dlaKazdegoZaznaczonegoRekordu(const Value& bWarunek, const Value& bPrzed, const Value& bAkcja,
                                                      const Value& bPo, const Value& lCzysc) {
    const Value me(self());
    const int rec = recNo();
    const bool clearAfter = lCzysc.isLogical() ? lCzysc.asLogical() : true;
    // Asked whenever marks exist, also when a filter hides them all: the action
    // runs over every mark, so it must never run unasked.
    if (!bWarunek.isEmpty() && list_ && !list_->empty() && !Eval(bWarunek).toLogical(false)) return me;
    if (!bPrzed.isEmpty()) Eval(bPrzed);
    ensureList();
    if (!list_->empty()) {
        const std::vector<int> marks = *list_;
        for (int n : marks) {
            goTo(n);
            const WorkArea* area = selectedArea();
            if (area && !area->bof() && !area->eof() && !area->deleted()) Eval(bAkcja);
        }
        goTo(rec);
        if (clearAfter) {
            clear();
            if (IsMemberVar(me, "Przegladarka")) send(me, "PoZaznaczeniu", me, Value(false), Value(true));
        }
    } else if (!areas::eof()) {
        // Nothing marked: the current record alone, but never a phantom one at end of file.
        Eval(bAkcja);
    }
    if (!bPo.isEmpty()) Eval(bPo);
    return me;
}

KAD_REGISTER(PlanZaznaczanie, "PlanZaznaczanie") {
    using P = PlanZaznaczanie;
    c.computed("aZaznaczenie", [](P& p) { return p.aZaznaczenie(); })
        .member("nZaznaczenia", &P::nZaznaczenia)
        .method("Zaznacz", &P::Zaznacz)
        .method("ZmienZaznaczenie", &P::ZmienZaznaczenie)
        .method("UaktualnijZaznaczenie", &P::UaktualnijZaznaczenie)
        .method("ZLiczbaZaznaczonych", &P::ZLiczbaZaznaczonych)
        .access("Zaznaczony", &P::Zaznaczony)
        .access("iloscZaznaczonych", &P::iloscZaznaczonych)
        .access("przynajmniejJedenZaznaczony", &P::przynajmniejJedenZaznaczony)
        .method("PoZaznaczeniu", &P::PoZaznaczeniu)
        .method("dlaKazdegoZaznaczonegoRekordu", &P::dlaKazdegoZaznaczonegoRekordu)
        .method("init", [](P& p, Args&) { return Value(p.self()); });
}

}  // namespace kad
