// PoleTekstowe: the field declares the base's previous value and change block
// by name again (the same slots), runs the window's block once, from here, and
// the base's detection after it only re-evaluates the dependents. A value set by code, or text inserted, on a
// field showing its watermark first takes the watermark away, so the hint
// never becomes part of a value and a value is never drawn in the hint's grey.
#include "fields/PoleTekstowe.h"

#include "platform/gui/AppEvents.h"
#include "platform/gui/Events.h"
#include "platform/gui/Keys.h"
#include "platform/gui/Colors.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/StdText.h"

namespace kad {

namespace {
// Keeps a one-line text of fixed width and shows a grey hint while it is empty. The hint sits in
// the same edit buffer as the value, so `watermarkShown_` and `nColorFG` record that it is drawn
// and which colour it replaced, and the readers filter it out. Focus gain removes the hint and
// records the value; focus loss runs the change block, brings the hint back if the field is still
// empty and then hands over to the base. Code that sets or inserts text ends in `ustawDana`, which
// keeps text and colour in step.
constexpr int kDefaultLength = 15;
}  // namespace

Value PoleTekstowe::init(Args& a) {
    // The arguments are reordered for the base: the owner slot stays empty, the length at index 3
    // is kept back for `bufferLength`, and the presentation parameters at index 4 move up behind
    // the size.
    Args base{arg(a, 0), Value(), arg(a, 1), arg(a, 2), arg(a, 4)};
    PoleNieedytowane::init(base);
    tabStop = true;
    bufferLength = static_cast<int>(arg(a, 3).toNumber(kDefaultLength));
    // Starting from text rather than NIL gives the comparison in `killInputFocus` a text to work
    // with even before the first focus gain.
    cPoprzedniaDana = Value("");
    return Value(self());
}

Value PoleTekstowe::create(Args& a) {
    PoleNieedytowane::create(a);
    // The hint needs the finished control, so it is set after the base's `create`.
    SetWatermark();
    return Value(self());
}

// A hint made of spaces alone counts as no hint.
bool PoleTekstowe::hasWatermark() const { return WaterMark.isText() && !AllTrim(WaterMark.asText()).empty(); }

Value PoleTekstowe::SetWatermark() {
    if (!hasWatermark()) return {};
    // Called without a colour, `setColorFG` only reports the current one.
    const std::optional<Colour> currentGot = setColorFG();
    const Value current = currentGot ? Value(currentGot->number) : Value();
    // The old colour is recorded only when the field is not grey yet. A second call would
    // otherwise store the grey itself, and the value would later be drawn in it.
    if (!current.isNumber() || current.asNumber() != kSzary) {
        const std::optional<Colour> replacedGot = setColorFG(Colour{kSzary});
        const Value replaced = replacedGot ? Value(replacedGot->number) : Value();
        nColorFG = replaced.isNumber() ? replaced : Value(-56);
    }
    watermarkShown_ = true;
    PoleNieedytowane::setData(Value(AllTrim(WaterMark.asText())));
    return {};
}

Value PoleTekstowe::RemoveWatermark() {
    // `BrakWartosci` reads the hint as empty, so this passes for a shown hint or an empty field,
    // and text the user entered is left alone.
    if (!hasWatermark() || !BrakWartosci()) return {};
    PoleNieedytowane::setData(Value(""));
    dropWatermark();
    return {};
}

void PoleTekstowe::dropWatermark() {
    // The flag makes a repeated call do nothing, so callers need not check whether the hint is up.
    if (!watermarkShown_) return;
    watermarkShown_ = false;
    if (nColorFG.isNil()) return;
    setColorFG(Colour{static_cast<int64_t>(nColorFG.asNumber())});
}

Value PoleTekstowe::pobierzDana() {
    const std::string typed = AllTrim(editBuffer().toText());
    // The hint is recognised by its text, not by the flag, and reads as a full width of spaces.
    if (hasWatermark() && typed == AllTrim(WaterMark.asText())) return Value(Space(bufferLength));
    // The result is exactly `bufferLength` long: with 5, "abc" becomes "abc" and two spaces, and
    // longer text is cut.
    return Value(PadR(typed, bufferLength));
}

bool PoleTekstowe::BrakWartosci() { return pusta(pobierzDana()); }

Value PoleTekstowe::ustawDana(Args& a) {
    const Value& given = arg(a, 0);
    const std::string text = given.isText() ? AllTrim(given.asText()) : std::string();
    // The colour is restored before the value is written. Empty or non-text input skips this and
    // brings up the hint below.
    if (!text.empty()) dropWatermark();
    PoleNieedytowane::setData(Value(text));
    if (text.empty() && hasWatermark()) SetWatermark();
    return Value(self());
}

Value PoleTekstowe::wstawDana(const Value& text) {
    const Value marked = queryMarked();
    const long start = static_cast<long>(marked.asArray()->get(1).toNumber(1));
    const long end = static_cast<long>(marked.asArray()->get(2).toNumber(static_cast<double>(start)));
    // A shown hint counts as empty text, so the insertion starts from nothing and not from inside
    // the hint.
    const std::string old = watermarkShown_ ? std::string() : editBuffer().toText();
    const std::string insert = text.isText() ? text.asText() : std::string();
    // Start and end are kept within 1 and one past the text. With "abcdef", the mark (3, 5) and
    // "X", `from` is 3 and `count` is 2, which gives "ab" + "X" + "ef" = "abXef".
    const long from = std::max(1L, std::min(start, static_cast<long>(old.size()) + 1));
    const long count = std::max(0L, std::min(end, static_cast<long>(old.size()) + 1) - from);
    std::string result = Left(old, from - 1) + insert + SubStr(old, from + count);
    result = Left(result, bufferLength);
    Args value{Value(result)};
    // Going through `ustawDana` drops the hint's grey and trims outer blanks from the joined text.
    return ustawDana(value);
}

void PoleTekstowe::setInputFocus(const Value& mp1, const Value& mp2) {
    // The hint goes first; otherwise the mark set below would cover the hint's text.
    RemoveWatermark();
    cPoprzedniaDana = pobierzDana();
    setMarked(Value(makeArray({Value(1), Value(static_cast<double>(Len(editBuffer())) + 1)})));
    PoleNieedytowane::setInputFocus(mp1, mp2);
}

void PoleTekstowe::killInputFocus(const Value& mp1, const Value& mp2) {
    const Value now = pobierzDana();
    // Both sides are padded to the same width, so added trailing blanks are no change. The block
    // gets the old value, the new value and the field.
    if (!(cPoprzedniaDana.isText() && cPoprzedniaDana.asText() == now.asText()) && bZmiana.isBlock())
        Eval(bZmiana, cPoprzedniaDana, pobierzDana(), Value(self()));
    // This follows the block, so a value the block puts into an empty field is seen and no hint is
    // drawn over it.
    if (BrakWartosci()) SetWatermark();
    leaveFocus(mp1, mp2, false);
}

void PoleTekstowe::keyboard(const Value& key, const Value& mp2) {
    // A keyboard block of the caller's takes Enter itself (a prompt's OK).
    if (key.isNumber() && key.asNumber() == key::Enter && !keyboardSlot.isBlock()) {
        // Enter is replaced by a queued Tab, which returns through this method and passes to the
        // base.
        PostAppEvent(ev::Keyboard, Value(key::Tab), Value(), Value(self()));
        return;
    }
    PoleNieedytowane::keyboard(key, mp2);
}

KAD_REGISTER(PoleTekstowe, "PoleTekstowe") {
    c.parents<PoleNieedytowane>()
        .member("cPoprzedniaDana", &PoleTekstowe::cPoprzedniaDana, Vis::Hidden)
        .member("nColorFG", &PoleTekstowe::nColorFG, Vis::Hidden)
        .member("bZmiana", &PoleTekstowe::bZmiana)
        .member("WaterMark", &PoleTekstowe::WaterMark)
        .method("SetWatermark", &PoleTekstowe::SetWatermark, Vis::Hidden)
        .method("RemoveWatermark", &PoleTekstowe::RemoveWatermark, Vis::Hidden)
        .method("Init", &PoleTekstowe::init)
        .method("SetInputFocus", &PoleTekstowe::setInputFocus)
        .method("KillInputFocus", &PoleTekstowe::killInputFocus)
        .method("Keyboard", [](PoleTekstowe& f, Args& a) {
            f.keyboard(arg(a, 0), arg(a, 1));
            return Value(f.self());
        })
        .assign("UstawDana", &PoleTekstowe::ustawDana)
        .access("PobierzDana", &PoleTekstowe::pobierzDana)
        .access("BrakWartosci", &PoleTekstowe::BrakWartosci)
        .assign("wstawDana", &PoleTekstowe::wstawDana);
}

}  // namespace kad
