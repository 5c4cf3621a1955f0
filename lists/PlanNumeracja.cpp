// Row numbering: one walk of the selected work area in its order and filter,
// each reached record's ordinal stored at its record number, with a progress
// window for large tables. The table is sized to the table file's records,
// so no record past a fixed bound is left without a number.
#include "lists/PlanNumeracja.h"

#include <algorithm>
#include <cstddef>

#include "platform/table/SelectedArea.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/table/WorkArea.h"
#include "platform/table/WorkAreaSet.h"

namespace kad {

void PlanNumeracja::ustawNumeracje(const Value& obj, const Value& nPierwszy, const Value& lPostep) {
    const Value rec = areas::recNo();
    double running = nPierwszy.isNumber() ? nPierwszy.asNumber() : 1;
    const bool progress = lPostep.isLogical() ? lPostep.asLogical() : true;
    WorkArea* walked = WorkAreaSet::current().selected();
    const auto records = static_cast<std::size_t>(walked ? walked->lastRec() : 0);

    // Room for every record of the table (an array already larger is kept):
    // a fixed bound would stop the walk and leave later rows unnumbered.
    Value numbers = get(obj, "Numeracja");
    const std::size_t wanted = std::max<std::size_t>(kNaTablice, records + 1);
    if (!numbers.isArray()) {
        numbers = Value(makeArray(std::vector<Value>(wanted, Value(0))));
        set(obj, "Numeracja", numbers);
    } else if (numbers.asArray()->size() < wanted) {
        numbers.asArray()->items().resize(wanted, Value(0));
    }
    auto& items = numbers.asArray()->items();

    WorkArea* area = WorkAreaSet::current().selected();
    if (!area) return;
    area->goTop();
    Value window;
    if (progress && records > kBezPostepu)
        window = send(ClassObject("OknoPostepu"), "new", Value(static_cast<double>(records)));
    for (; !area->eof(); area->skip(1)) {
        const std::size_t n = area->recNo();
        if (n >= 1 && n <= items.size()) items[n - 1] = Value(running);
        running += 1;
        if (window.isObject()) send(window, "Zrob");
    }
    if (window.isObject()) send(window, "destroy");
    areas::goTo(rec);
}

Value PlanNumeracja::UstawNumeracje(const Value& nPierwszy, const Value& lPostep) {
    callFunction("PLANNUMERACJAUSTAWNUMERACJE", Value(self()), nPierwszy, lPostep);
    return Value(self());
}

KAD_FUNCTION(PLANNUMERACJAUSTAWNUMERACJE) {
    PlanNumeracja::ustawNumeracje(arg(a, 0), arg(a, 1), arg(a, 2));
    return {};
}

KAD_REGISTER(PlanNumeracja, "PlanNumeracja") {
    using P = PlanNumeracja;
    c.member("Numeracja", &P::Numeracja)
        .method("UstawNumeracje", &P::UstawNumeracje)
        .method("init", [](P& p, Args&) { return Value(p.self()); });
}

}  // namespace kad
