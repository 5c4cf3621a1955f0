// PoleKoduTytuluUbezpieczenia: the list buttons are not kept; they are the
// static's children and go with it. A part's value is the text field's own,
// trimmed and padded to its length, so the code always reads six characters.
#include "fields/identifiers/PoleKoduTytuluUbezpieczenia.h"

#include "outside/sibling/Messages.h"
#include "platform/gui/FocusManager.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/StdText.h"
#include "platform/text/Literal.h"
#include "scaling/XbpStaticScalable.h"

namespace kad {

namespace {

// A three-row table drives a group of text fields that together hold one fixed-width code. init
// makes the fields, create then brings them up with their list buttons, ustawDana cuts a code into
// them, and pobierzDana joins them again at the same offsets. The arrays of parts in these methods
// must keep the order of the table rows, since length, place and list are found by index.
struct Czesc {
    double x, width;
    int length;
    const char* lista;
    double button;
};

// Each button starts where its field ends: 0 + 60 = 60, 80 + 30 = 110, 130 + 30 = 160. The last
// one has the remaining 20 of the group's width of 180. The lengths 4, 1 and 1 are repeated as
// offsets in ustawDana and must change together with it.
const Czesc kCzesci[] = {
    {0, 60, 4, "Podmiot", 60},
    {80, 30, 1, "PrawoDoEmerytury", 110},
    {130, 30, 1, "StopienNiepelnosprawnosci", 160},
};

}  // namespace

Value PoleKoduTytuluUbezpieczenia::init(Args& a) {
    Args base{arg(a, 0), Value(), arg(a, 1), pairOf(180, 20)};
    XbpStaticScalable::init(base);
    // Pointers to the members, so that the loop fills the fields themselves and not copies.
    Value* parts[] = {&oPodmiot, &oPrawoDoEmerytury, &oStopienNiepelnosprawnosci};
    for (std::size_t i = 0; i < 3; ++i) {
        const Czesc& c = kCzesci[i];
        *parts[i] = send(ClassObject("PoleTekstowe"), "new", Value(self()), pairOf(c.x, 0), pairOf(c.width, 20),
                         Value(c.length));
    }
    return Value(self());
}

// The static is created before its children, and a part before the button that is tied to it by
// ustawPole.
Value PoleKoduTytuluUbezpieczenia::create(Args& a) {
    XbpStaticScalable::create(a);
    const Value parts[] = {oPodmiot, oPrawoDoEmerytury, oStopienNiepelnosprawnosci};
    for (std::size_t i = 0; i < 3; ++i) {
        send(parts[i], "create");
        const Value button = send(ClassObject("PrzyciskListy"), "new", Value(self()), pairOf(kCzesci[i].button, 0),
                                  Value(kCzesci[i].lista));
        send(button, "ustawPole", parts[i]);
    }
    return Value(self());
}

Value PoleKoduTytuluUbezpieczenia::ustawDana(const Value& cKod) {
    const std::string code = cKod.isText() ? cKod.asText() : std::string();
    // The test on from is needed because substr throws when the start lies beyond the end. "0511"
    // fills the first part and empties the other two; a value that is not text empties all three,
    // and characters after the sixth are ignored.
    auto part = [&code](std::size_t from, std::size_t n) {
        return Value(from < code.size() ? code.substr(from, n) : std::string());
    };
    send(oPodmiot, "ustawDana", part(0, 4));
    send(oPrawoDoEmerytury, "ustawDana", part(4, 1));
    send(oStopienNiepelnosprawnosci, "ustawDana", part(5, 1));
    return Value(self());
}

Value PoleKoduTytuluUbezpieczenia::pobierzDana() const {
    const Value parts[] = {oPodmiot, oPrawoDoEmerytury, oStopienNiepelnosprawnosci};
    std::string code;
    // Padding keeps the later parts at their offsets: "05", "" and "1" give "05", three blanks and
    // "1", which ustawDana splits back into the same parts. An empty field therefore reads as six
    // blanks, not as an empty text.
    for (std::size_t i = 0; i < 3; ++i) code += PadR(send(parts[i], "pobierzDana").toText(), kCzesci[i].length);
    return Value(code);
}

// The parts are checked from left to right, and the first incomplete one gets the message and the
// focus. "051" in the first part fails, as 3 is not 4.
Value PoleKoduTytuluUbezpieczenia::waliduj() {
    if (AllTrim(pobierzDana().toText()).empty()) return Value(true);
    const Value parts[] = {oPodmiot, oPrawoDoEmerytury, oStopienNiepelnosprawnosci};
    for (std::size_t i = 0; i < 3; ++i) {
        if (static_cast<int>(AllTrim(send(parts[i], "pobierzDana").toText()).size()) == kCzesci[i].length) continue;
        Niepowodzenie("Pole kodu tytułu ubezpieczenia jest wypełnione nieprawidłowo"_cp);
        FocusManager::setFocus(windowOf(parts[i]));
        return Value(false);
    }
    return Value(true);
}

KAD_REGISTER(PoleKoduTytuluUbezpieczenia, "PoleKoduTytuluUbezpieczenia") {
    using P = PoleKoduTytuluUbezpieczenia;
    c.parents<XbpStaticScalable>()
        .member("oPodmiot", &P::oPodmiot, Vis::Hidden)
        .member("oPrawoDoEmerytury", &P::oPrawoDoEmerytury, Vis::Hidden)
        .member("oStopienNiepelnosprawnosci", &P::oStopienNiepelnosprawnosci, Vis::Hidden)
        .method("init", &P::init)
        .method("create", &P::create)
        .method("ustawDana", [](P& p, Args& a) { return p.ustawDana(arg(a, 0)); })
        .access("pobierzDana", &P::pobierzDana)
        .method("waliduj", [](P& p, Args&) { return p.waliduj(); });
}

}  // namespace kad
