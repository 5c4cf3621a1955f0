// PolePojedyncze: when the focused segment is pasted into with less than its
// whole text selected, the pasted text is merged into the whole text and then
// replaces it once; pasting the merged text over the selection alone would
// repeat the digits around it. The clipboard carries each segment's part to
// the number field's own paste, so every part passes the number field's tests.
#include "fields/PolePojedyncze.h"

#include <algorithm>

#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Keys.h"
#include "platform/gui/XbpClipboard.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/StdText.h"

namespace kad {

namespace {

// Lets several short number fields behave like one entry line. Arrow keys at a segment's edge and
// a segment just filled move the focus through the owner's segment array, while a paste walks the
// sibling controls in creation order, segment, label, segment. Each segment takes its part from
// the clipboard and sends `pasteMarked` to the next one. Every call puts back the clipboard text
// it found, so the user's text returns when the outermost call ends.
constexpr int kTextFormat = 1;

// A mark may run backwards, so the ends are sorted: {5, 2} gives (2, 5). Without an array both
// ends are 1, and a missing second end equals the first.
std::pair<long, long> ordered(const Value& m) {
    const long a = m.isArray() ? static_cast<long>(m.asArray()->get(1).toNumber(1)) : 1;
    const long b = m.isArray() ? static_cast<long>(m.asArray()->get(2).toNumber(static_cast<double>(a))) : a;
    return {std::min(a, b), std::max(a, b)};
}

// Runs `use` with the clipboard open; closes and releases it afterwards.
template <class F>
auto withClipboard(F use) {
    const auto clipboard = std::make_shared<XbpClipboard>();
    clipboard->create();
    clipboard->open();
    // The result is kept in a variable, so `use` has to return something; a caller with nothing to
    // return gives true.
    auto result = use(*clipboard);
    clipboard->close();
    clipboard->destroy();
    return result;
}

void putOnClipboard(const Value& text) {
    withClipboard([&](XbpClipboard& c) {
        // Clearing comes first, so a value that is not text leaves the clipboard empty.
        c.clear();
        if (text.isText()) c.setBuffer(text, Value(kTextFormat));
        return true;
    });
}

void focus(const Value& control) {
    if (const auto w = windowOf(control)) FocusManager::setFocus(w);
}

}  // namespace

Value PolePojedyncze::segment(double n) const {
    const Value segments = oPole.isObject() ? get(oPole, "Pole") : Value();
    // Segments count from 1, as `nNumer` does. Without an owner or an array the result is NIL.
    return segments.isArray() ? segments.asArray()->get(static_cast<std::size_t>(n)) : Value();
}

void PolePojedyncze::keyboard(const Value& key, const Value& mp2) {
    const int64_t k = static_cast<int64_t>(key.toNumber());
    // Mark and length are taken before the base handles the key, since they describe where the
    // caret stood when it was pressed.
    const auto [s, e] = ordered(queryMarked());
    const long before = static_cast<long>(editBuffer().toText().size());
    const double last = nMax.toNumber(1);
    if (k == key::Left && s == 1 && numer() > 1) {
        focus(segment(numer() - 1));
        return;
    }
    // With "12" in the field the right edge is position 3. A fully marked segment touches both
    // edges, so either arrow leaves it at once.
    if (k == key::Right && e == before + 1 && numer() < last) {
        focus(segment(numer() + 1));
        return;
    }
    PoleLiczby::keyboard(key, mp2);
    // Handling the key may have ended the control, so its members are read again only if it is
    // still alive.
    if (!alive()) return;
    const bool moves = k != key::Left && k != key::Right && k != key::Tab && k != key::ShiftTab && k != key::Enter;
    const long after = static_cast<long>(editBuffer().toText().size());
    // Only a key that brings the length to `IMPrzed` moves on: with 2 places, "1" becoming "12"
    // advances, while overtyping a digit of "12" keeps the length and stays.
    if (moves && after == static_cast<long>(IMPrzed.toNumber(0)) && after != before && numer() < last)
        focus(segment(numer() + 1));
}

Value PolePojedyncze::pasteMarked(const Value&) {
    const auto [s, e] = ordered(queryMarked());
    const std::string buffer = editBuffer().toText();
    const Value original = withClipboard([](XbpClipboard& c) { return c.getBuffer(Value(kTextFormat)); });
    // A clipboard without text, or with blanks alone, ends the paste before the field or the
    // clipboard is changed.
    if (!original.isText() || AllTrim(original.asText()).empty()) return Value(false);
    std::string pasted = original.asText();
    if (hasInputFocus()) {
        // With "1234", the mark (2, 4) and "9" pasted, this gives "1" + "9" + "4" = "194". The
        // whole buffer is then marked so that the merged text replaces it.
        pasted = Left(buffer, s - 1) + pasted + SubStr(buffer, e);
        setMarked(Value(makeArray({Value(1), Value(static_cast<double>(buffer.size()) + 1)})));
    }
    // With a length of 2, "12-05" splits into "12" for this segment and "-05" for the rest.
    const std::string first = Left(pasted, bufferLength);
    std::string rest = SubStr(pasted, static_cast<long>(bufferLength) + 1);
    Value next = XbpNext(me());

    putOnClipboard(Value(first));
    bool result = PoleLiczby::pasteMarked().toLogical(false);
    if (!rest.empty() && next.isObject() && isDerivedFrom(next, Value("Napis"))) {
        const std::string caption = get(next, "caption").toText();
        // The rest must begin with the label's caption, which is cut off: "-05" past the label "-"
        // leaves "05". Otherwise the rest is not pasted.
        if (Left(rest, static_cast<long>(caption.size())) == caption) {
            rest = SubStr(rest, static_cast<long>(caption.size()) + 1);
            next = XbpNext(next);
            if (!rest.empty() && next.isObject() && isDerivedFrom(next, Value("PolePojedyncze")) && result) {
                putOnClipboard(Value(rest));
                // The next segment is emptied first, so its part does not mix with old digits. The
                // message then repeats the whole step from there, reading the clipboard and not
                // the argument.
                send(next, "setData", Value(""));
                result = send(next, "pasteMarked", Value(rest)).toLogical(false);
            }
        }
    }
    // This must follow the nested paste, which on its return puts back the remainder it found, not
    // the user's text.
    putOnClipboard(original);
    return Value(result);
}

KAD_REGISTER(PolePojedyncze, "PolePojedyncze") {
    c.parents<PoleLiczby>()
        .member("nMax", &PolePojedyncze::nMax)
        .member("nNumer", &PolePojedyncze::nNumer)
        .member("oPole", &PolePojedyncze::oPole)
        .method("keyboard", &PolePojedyncze::keyboard)
        .method("pasteMarked", &PolePojedyncze::pasteMarked)
        .initClass(PoleLiczby::initClass)
        .classMethod("INITCLASS", [](const ClassInfo& ci, Args&) { PoleLiczby::initClass(ci); });
}

}  // namespace kad
