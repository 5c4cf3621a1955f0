// ZarzadzaniePytaniamiIPowiadomieniami: the array browse is a later layer's
// class and is made by name; its cell blocks read the current row through
// it. A toggle forgets the remembered answer, because an answer given while
// the question was shown says nothing once the user changed his mind about
// showing it. Rows are written back as they are held, further elements kept.
#include "windows/ZarzadzaniePytaniamiIPowiadomieniami.h"

#include "outside/sibling/Messages.h"
#include "outside/sibling/PytaniaIPowiadomienia.h"
#include "platform/gui/FocusManager.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

constexpr int kChangeIcon = 8, kOkIcon = 9;
// Goes in as the last addColumn argument for the column whose block returns a bitmap; the text
// column passes 1 in that place and the answer column leaves it out.
constexpr int kPictureColumn = 2;

// Counts from 1, as Array::get does, so at(size, 1) is the width; anything but an array gives 0.
double at(const Value& pair, std::size_t i) { return pair.isArray() ? pair.asArray()->get(i).toNumber(0) : 0; }

// A cell block: what `shows` makes of the browse's current row.
Value cell(const Value& browse, std::function<Value(const Array&)> shows) {
    // The block is handed to this same browse, so a strong reference here could form a cycle that
    // keeps the browse alive.
    std::weak_ptr<Object> weak = browse.asObject();
    return Value(makeBlock([weak, shows = std::move(shows)](Args&) {
        const auto b = weak.lock();
        const Value row = b ? get(Value(b), "wiersz") : Value();
        return row.isArray() ? shows(*row.asArray()) : Value("");
    }));
}

}  // namespace

Value ZarzadzaniePytaniamiIPowiadomieniami::init(Args&) {
    const ArrayRef rows = PytaniaIPowiadomienia::wczytaj();
    // Leaves before the base init and create, so oPrzegladarka stays nil on this path.
    if (!rows || rows->size() == 0) {
        Powiadomienie("Brak powiadomień i pytań"_cp);
        return Value(self());
    }
    Args base{pairOf(700, 480), Value("Pytania i powiadomienia")};
    OknoModalne::init(base);
    create();
    const Value area = get(Value(self()), "drawingArea");
    const double w = at(drawingAreaCurrentSize(), 1);
    oPrzegladarka = send(ClassObject("Przegladarka"), "new", area, pairOf(10, 45), pairOf(w - 20, 420));
    send(oPrzegladarka, "create");
    set(oPrzegladarka, "aArray", Value(rows));
    set(oPrzegladarka, "nWiersze", Value(2));

    // The controls of this window receive these blocks, so they hold it weakly too; a block run
    // after the window is gone does nothing.
    std::weak_ptr<Object> weak = self();
    const auto mine = [weak](void (*f)(ZarzadzaniePytaniamiIPowiadomieniami&)) {
        return Value(makeBlock([weak, f](Args&) {
            if (auto me = std::dynamic_pointer_cast<ZarzadzaniePytaniamiIPowiadomieniami>(weak.lock())) f(*me);
            return Value();
        }));
    };
    const Value toggle = mine([](ZarzadzaniePytaniamiIPowiadomieniami& m) { m.zmienPokazuj(); });
    const Value close = mine([](ZarzadzaniePytaniamiIPowiadomieniami& m) { m.destroy(); });
    // Centres the two buttons as one strip of 100 + 10 + 100 = 210. With w = 690, x is 240: the
    // buttons cover 240 to 340 and 350 to 450, leaving 240 on the right.
    const double x = (w - 210) / 2;
    const Value change = send(ClassObject("PrzyciskZIkona"), "new", area, pairOf(x, 10), pairOf(100, 25),
                              Value("Zmień"_cp), Value(kChangeIcon));
    set(change, "activate", toggle);
    const Value ok = send(ClassObject("PrzyciskZIkona"), "new", area, pairOf(x + 110, 10), pairOf(100, 25),
                          Value("OK"), Value(kOkIcon));
    set(ok, "activate", close);
    set(oPrzegladarka, "itemSelected", toggle);
    // The OK button and closeSlot share one block, so both ways of closing end in destroy.
    closeSlot = close;
    show();

    send(oPrzegladarka, "addColumn", cell(oPrzegladarka, [](const Array& r) { return r.get(1); }), Value(55),
         Value("Treść"_cp), Value(), Value(), Value(1));
    send(oPrzegladarka, "addColumn", cell(oPrzegladarka, [](const Array& r) {
             return Publics::get(r.get(2).isEmpty() ? "XbpBitmapNo" : "XbpBitmapYes");
         }),
         Value(5), Value("Pokazuj"), Value(), Value(kPictureColumn));
    // The answer has three states: true gives "Tak", false gives "Nie", and a value that is not
    // logical, such as the nil left by zmienPokazuj, gives an empty cell.
    send(oPrzegladarka, "addColumn", cell(oPrzegladarka, [](const Array& r) {
             const Value& answer = r.get(3);
             if (!answer.isLogical()) return Value("");
             return Value(answer.asLogical() ? "Tak" : "Nie");
         }),
         Value(5), Value("Odpowiedź"_cp));
    send(oPrzegladarka, "indeksuj", Value(1));
    send(oPrzegladarka, "przeskalujProporcjonalnie", Value(1));
    FocusManager::setFocus(windowOf(oPrzegladarka));
    return Value(self());
}

void ZarzadzaniePytaniamiIPowiadomieniami::zmienPokazuj() {
    const Value row = get(oPrzegladarka, "wiersz");
    // items() is indexed from 0 and written directly below, so a row without a second element has
    // to be turned away first.
    if (!row.isArray() || row.asArray()->size() < 2) return;
    auto& items = row.asArray()->items();
    // A value that is not logical counts as false and becomes true. A row {text, true, false} ends
    // as {text, false, nil}.
    items[1] = Value(!items[1].toLogical(false));
    // Clears the third element only where it exists, so a row of two elements does not grow.
    if (items.size() >= 3 && !items[2].isNil()) items[2] = Value();
    send(oPrzegladarka, "refreshAll");
    const Value rows = get(oPrzegladarka, "aArray");
    // The edit was made in the row's own array, so saving aArray includes it only as long as the
    // browse's row is an element of that list and not a copy.
    if (rows.isArray()) PytaniaIPowiadomienia::zapisz(rows.asArray());
}

KAD_REGISTER(ZarzadzaniePytaniamiIPowiadomieniami, "ZarzadzaniePytaniamiIPowiadomieniami") {
    using Z = ZarzadzaniePytaniamiIPowiadomieniami;
    c.parents<OknoModalne>()
        .member("oPrzegladarka", &Z::oPrzegladarka)
        .method("init", &Z::init)
        .method("zmienPokazuj", &Z::zmienPokazuj);
}

}  // namespace kad
