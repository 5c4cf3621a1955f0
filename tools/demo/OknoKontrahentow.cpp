// The contractor register: the browse and its columns, the buttons and the
// record list's actions behind them.
#include "tools/demo/OknoKontrahentow.h"

#include <memory>
#include <string>

#include "fields/PoleLiczby.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/Pair.h"
#include "platform/text/Literal.h"
#include "scaling/DpiScale.h"
#include "tools/demo/OknoKontrahenta.h"

namespace kad {

namespace {

double nth(const Value& v, std::size_t i) { return v.isArray() ? v.asArray()->get(i).toNumber(0) : 0; }

// Field n of the current record, as a column shows it.
Value fieldBlock(int n) {
    return Value(makeBlock([n](Args&) -> Value { return callFunction("FieldGet", Value(n)); }));
}

void addColumn(const Value& browse, const Value& block, double width, const std::string& caption, const char* type,
               const Value& sortKey = {}) {
    send(browse, "AddColumn", block, Value(width), Value(caption), Value(type), Value(), sortKey);
}

}  // namespace

Value OknoKontrahentow::init(Args& a) {
    Args base{arg(a, 0), arg(a, 1), Value("Kontrahenci")};
    if (!Plan::init(base).toLogical(false)) return Value(false);
    const Value in = drawingArea();
    // The buttons' blocks hold the window weakly: the window holds its buttons.
    std::weak_ptr<Object> me = self();
    auto action = [me](const char* name) {
        return Value(makeBlock([me, name](Args&) -> Value {
            auto w = me.lock();
            return w ? send(Value(w), name) : Value();
        }));
    };
    Ramka = send(ClassObject("RamkaPrzyciskow"), "new", in);
    send(Ramka, "dodaj", Value("Nowy"), Value(), Value(), action("Nowy"));
    send(Ramka, "dodaj", Value("Edytuj"), Value(), Value(), action("Edytuj"));
    if (isDerivedFrom(Value(self()), Value("PlanZaznaczanie"))) {
        // A list that marks records deletes the marked ones after one
        // question, and its button counts them; with none marked the record
        // under the cursor goes after the record list's own question.
        const Value pytanie(makeBlock([](Args&) -> Value {
            return callFunction("Pytanie", Value("Czy jesteś pewien, że chcesz usunąć zaznaczone rekordy?"_cp));
        }));
        const Value usun(makeBlock([me](Args&) -> Value {
            auto w = me.lock();
            if (!w) return {};
            const Value marks = get(Value(w), "aZaznaczenie");
            if (marks.isArray() && !marks.asArray()->empty()) return callFunction("UsunRekord");
            return send(Value(w), "Usun");
        }));
        const Value odswiez(makeBlock([me](Args&) -> Value {
            auto w = me.lock();
            return w ? send(get(Value(w), "Przegladarka"), "RefreshAll") : Value();
        }));
        send(Ramka, "dodajDlaZaznaczonych", Value("Usuń"_cp), Value(), Value(),
             Value(makeArray({pytanie, Value(), usun, odswiez})), Value(true));
    } else {
        send(Ramka, "dodaj", Value("Usuń"_cp), Value(), Value(), action("Usun"));
    }
    send(Ramka, "rozmiesc");

    // The browse sits above the button frame; the record list lays both out on every resize.
    const Value room = DpiScale::Descale(send(in, "currentSize"));
    const double y = nth(send(Ramka, "currentSize"), 2) + 10;
    Przegladarka = send(ClassObject("PrzegladarkaKontrahentow"), "new", in, Value(), pairOf(5, y),
                        pairOf(nth(room, 1) - 10, nth(room, 2) - y - 5), Value("KLIENT"));
    send(Przegladarka, "create");
    addColumn(Przegladarka, fieldBlock(1), 42, "Nazwa kontrahenta", "C", Value(1));
    addColumn(Przegladarka, fieldBlock(2), 16, "NIP", "C", Value(2));
    addColumn(Przegladarka, fieldBlock(3), 25, "Miasto", "C");
    addColumn(Przegladarka, Value(makeBlock([](Args&) -> Value {
                  return Value(PoleLiczby::tekstLiczby(callFunction("FieldGet", Value(4)).toNumber(0), 2));
              })),
              14, "Saldo", "N");
    addColumn(Przegladarka, Value(makeBlock([](Args&) -> Value {
                  return Value(callFunction("FieldGet", Value(5)).toLogical(false) ? "Tak" : "Nie");
              })),
              6, "VAT", "C");
    WorkSpace = get(Przegladarka, "WorkSpace");
    oOknoEdycji = ClassObject("OknoKontrahenta");
    // Enter (or a double click) opens the record; the block gets the browse as its third argument.
    set(Przegladarka, "ItemSelected", Value(makeBlock([](Args& b) -> Value {
            OknoKontrahenta::edytuj(arg(b, 2));
            return {};
        })));

    return Value(true);
}

KAD_REGISTER(OknoKontrahentow, "OknoKontrahentow") {
    c.parents<Plan>().method("init", &OknoKontrahentow::init);
}

}  // namespace kad
