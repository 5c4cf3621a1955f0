// PolePrzegladarki's construction and geometry: callers see the logical size
// without the 20-pixel button strip, so a window lays the field out as any
// other and the button sits right of that size. The inner editor and the
// required mark follow the field.
#include <memory>

#include "lists/PolePrzegladarki.h"
#include "lists/PolePrzegladarkiWspolne.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Pair.h"
#include "scaling/XbpSleScalable.h"

namespace kad {

using namespace przegladarki;

namespace {

// Keeps two widths for one field: the window itself is wider by kPasek than the size callers pass
// in and read back. init and the two sizing methods add the strip and currentSize takes it off, so
// a size read from currentSize can go straight back to setSize. Both sizing methods then fit the
// inner editor and move PrzyciskAktywuj. PrzeskalujProporcjonalnie works on the pop-up's columns
// instead and does nothing until Przegladarka exists.
constexpr double kStarOffset = 12;
constexpr double kInnerX = 1;
constexpr double kInnerNarrower = 4;
constexpr double kInnerHeight = 15;
constexpr double kInnerLower = 4;
constexpr double kControlHeight = 20;

}  // namespace

Value PolePrzegladarki::init(Args& a) {
    nWorkSpace = Value(0);
    Przycisk = Value(makeArray());
    Ostatni = Value("");
    xOstatni = Value("");
    aOstatniRekord = Value(makeArray());
    WymuszajSlownik = Value(false);
    WymuszajWybor = Value(false);
    PozycjaPowrotu = Value(1);
    lPozwalajZawszeSzukacPoWszystkichZnakach = false;
    oInner = Value();
    // The caller's height is not used: with the 20-pixel strip, a requested 100 by 30 becomes 120
    // by 20, and currentSize then reports 100 by 20.
    Args base{arg(a, 0), Value(), arg(a, 1), pairOf(first(arg(a, 2)) + kPasek, kControlHeight), Value()};
    PoleNieedytowane::init(base);
    tabStop = true;
    clipChildren = true;
    if (arg(a, 3).isNumber()) bufferLength = static_cast<int>(arg(a, 3).asNumber());
    return me();
}

Value PolePrzegladarki::currentSize() const {
    const Value size = PoleNieedytowane::currentSize();
    return pairOf(first(size) - kPasek, second(size));
}

Value PolePrzegladarki::inner(const Value& on) {
    // Only a logical value switches the editor; true while one exists, or false without one,
    // changes nothing.
    if (!on.isLogical()) return innerRead();
    if (oInner.isObject() && !on.asLogical()) {
        send(oInner, "destroy");
        oInner = Value();
        tabStop = true;
    } else if (!oInner.isObject() && on.asLogical()) {
        oInner = send(ClassObject("PolePrzegladarkiInner"), "new", me(), pairOf(kInnerX, 0),
                      pairOf(first(currentSize()) - kInnerNarrower, kInnerHeight), Value(bufferLength));
        set(oInner, "border", Value(false));
        // The editor's blocks hold the field weakly: the field holds the editor, and a strong
        // pointer back would keep both alive.
        std::weak_ptr<Object> weak = self();
        set(oInner, "setInputFocus", Value(makeBlock([weak](Args&) {
                // The base method is named outright, because the field's own setInputFocus would
                // pass the focus back to this editor.
                if (const auto f = std::dynamic_pointer_cast<PolePrzegladarki>(weak.lock()))
                    f->PoleNieedytowane::setInputFocus();
                return Value();
            })));
        set(oInner, "killInputFocus", Value(makeBlock([weak](Args&) {
                if (const auto f = std::dynamic_pointer_cast<PolePrzegladarki>(weak.lock()))
                    f->PoleNieedytowane::killInputFocus();
                return Value();
            })));
        tabStop = false;
        // Switched on after the field exists: the editor is made at once, as
        // create would have made it.
        if (status() == 1) send(oInner, "create");
    }
    return innerRead();
}

Value PolePrzegladarki::setSize(const Value& size, const Value& lPaint) {
    const Value s = size.isArray() ? size : currentSize();
    const double w = first(s);
    const double h = second(s);
    XbpSleScalable::setSize(pairOf(w + kPasek, h), lPaint);
    if (oInner.isObject()) send(oInner, "setSize", pairOf(w, h - kInnerLower));
    // The field must be resized first, as currentSize gives the button its place: a size of 100 by
    // 20 makes the field 120 wide, the editor 100 by 16 and the button's x 100.
    if (PrzyciskAktywuj.isObject()) send(PrzyciskAktywuj, "setPos", pairOf(first(currentSize()), 0), lPaint);
    return me();
}

Value PolePrzegladarki::setPos(const Value& pos, const Value& lPaint) {
    PoleNieedytowane::setPos(pos, lPaint);
    return me();
}

Value PolePrzegladarki::setPosAndSize(const Value& pos, const Value& size, const Value& lPaint) {
    const Value s = size.isArray() ? size : currentSize();
    const double w = first(s);
    const double h = second(s);
    XbpSleScalable::setPosAndSize(pos, pairOf(w + kPasek, h), lPaint);
    if (oInner.isObject()) send(oInner, "setSize", pairOf(w, h - kInnerLower));
    if (PrzyciskAktywuj.isObject()) send(PrzyciskAktywuj, "setPos", pairOf(first(currentSize()), 0), lPaint);
    return me();
}

Value PolePrzegladarki::Wymagane() {
    const Value at = currentPos();
    // The mark is a sibling of the field and shares its coordinates: a field at x 100 gets its
    // star at 88.
    const Value star = send(ClassObject("Napis"), "new", send(me(), "setParent"),
                            pairOf(first(at) - kStarOffset, second(at)), Value("*"), Value(true));
    send(star, "show");
    return me();
}

Value PolePrzegladarki::PrzeskalujProporcjonalnie(const Value& nColumn, const Value& lKeepWider) {
    if (!Przegladarka.isObject()) return me();
    const Value n = nColumn.isNil() ? Value(1) : nColumn;
    bool keepWider = lKeepWider.toLogical(true);
    const int count = static_cast<int>(send(Przegladarka, "colCount").toNumber(0));
    if (count == 0) return me();
    auto column = [&](int i) { return send(Przegladarka, "getColumn", Value(i)); };
    auto width = [&](int i) { return first(send(column(i), "currentSize")); };
    auto resize = [&](int i, double w) {
        const Value c = column(i);
        send(c, "setSize", pairOf(w, second(send(c, "currentSize"))));
    };
    double total = 0;
    for (int i = 1; i <= count; ++i) total += width(i);
    // The horizontal scroll bar spans the width the columns have.
    const Value children = send(Przegladarka, "childList");
    const Value bar = children.isArray() ? children.asArray()->get(2) : Value();
    const double available = bar.isObject() ? first(send(bar, "currentSize")) : first(send(Przegladarka, "currentSize"));
    // A lone column is fitted even when it is too wide for the space.
    if (count == 1) keepWider = false;
    if (keepWider && total > available) return me();
    const double k = n.toNumber(0);
    // Column 1 cannot be singled out: 1 is also the default and means all columns.
    if (n.isNumber() && k > 1 && k <= count) {
        const int c = static_cast<int>(k);
        // One column absorbs the whole difference: with 250 used of 300, a column of 80 becomes
        // 130.
        resize(c, width(c) - total + available);
    } else if (total != 0) {
        // total was summed before any resizing, so the shares follow the old widths: 100 and 150
        // in a space of 300 become 120 and 180.
        for (int i = 1; i <= count; ++i) resize(i, width(i) * available / total);
    } else {
        // With no widths to scale from, equal shares avoid a division by zero.
        for (int i = 1; i <= count; ++i) resize(i, available / count);
    }
    return me();
}

}  // namespace kad
