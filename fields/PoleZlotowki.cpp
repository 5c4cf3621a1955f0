// PoleZlotowki: the symbol keeps what it was given, blanks included; only the
// label shows it trimmed, and an empty one as "zł". A field created without a
// symbol never gets a label later.
#include "fields/PoleZlotowki.h"

#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/StdText.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {
constexpr double kSymbolGap = 5;
constexpr int kIntegerPlaces = 10;
constexpr int kDecimals = 2;
}  // namespace

// The symbol is the fourth argument and is kept back from the number field, which takes three. The
// number format is set once the base is initialised.
Value PoleZlotowki::init(Args& a) {
    Args number{arg(a, 0), arg(a, 1), arg(a, 2)};
    PoleLiczby::init(number);
    cSymbol = arg(a, 3).isNil() ? Value("zł"_cp) : arg(a, 3);
    Args format{Value(kIntegerPlaces), Value(kDecimals), Value(false)};
    Ustaw(format);
    return Value(self());
}

// A field at x 100 and 80 wide puts the label at 100 + 80 + 5 = 185, on the field's own y.
Value PoleZlotowki::symbolPos() const {
    const Value at = currentPos();
    const Value size = currentSize();
    const double x = at.asArray()->get(1).toNumber() + size.asArray()->get(1).toNumber() + kSymbolGap;
    return Value(makeArray({Value(x), at.asArray()->get(2)}));
}

Value PoleZlotowki::create(Args& a) {
    PoleLiczby::create(a);
    // Empty also holds for a text of blanks, so such a symbol gets no label either.
    if (Empty(cSymbol)) return Value(self());
    oSymbol = send(ClassObject("Napis"), "new", send(Value(self()), "setParent"), symbolPos(), cSymbol);
    link(oSymbol);
    return Value(self());
}

// Called with nil it keeps the stored symbol and just refreshes the label. Without a label the new
// symbol is still stored.
Value PoleZlotowki::setSymbol(const Value& symbol) {
    const Value given = symbol.isNil() ? cSymbol : symbol;
    cSymbol = given;
    if (!oSymbol.isObject()) return Value(self());
    std::string shown = AllTrim(given.toText());
    if (shown.empty()) shown = "zł"_cp;
    send(oSymbol, "setCaption", Value(shown));
    // The caption is only a setting until configure applies it to the label that already exists.
    send(oSymbol, "configure");
    return Value(self());
}

Value PoleZlotowki::setPos(const Value& pos, const Value& lPaint) {
    // The base must move first, because symbolPos reads the field's current position. Before
    // create there is no label, and just the field moves.
    PoleLiczby::setPos(pos, lPaint);
    if (oSymbol.isObject()) send(oSymbol, "setPos", symbolPos());
    return Value(self());
}

KAD_REGISTER(PoleZlotowki, "PoleZlotowki") {
    c.parents<PoleLiczby>()
        .member("cSymbol", &PoleZlotowki::cSymbol, Vis::Hidden)
        .member("oSymbol", &PoleZlotowki::oSymbol, Vis::Hidden)
        .method("init", &PoleZlotowki::init)
        .method("create", &PoleZlotowki::create)
        .method("setSymbol", &PoleZlotowki::setSymbol)
        .method("setPos", &PoleZlotowki::setPos)
        .initClass(PoleLiczby::initClass)
        .classMethod("INITCLASS", [](const ClassInfo& ci, Args&) { PoleLiczby::initClass(ci); });
}

}  // namespace kad
