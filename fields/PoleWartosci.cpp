// PoleWartosci: the text is written and read with the separators the number
// field holds, so what it shows and what it answers always agree. An amount
// longer than the picture's fifteen integer places is shown in full, grouped,
// never as asterisks that would read back as 0.
#include "fields/PoleWartosci.h"

#include "fields/PoleLiczby.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/Events.h"
#include "platform/gui/Keys.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/StdNumber.h"
#include "platform/runtime/StdText.h"

namespace kad {

namespace {
constexpr int kAlignRight = 2;
constexpr int kDecimals = 2;
constexpr const char* kPicture = "999,999,999,999,999.99";
}  // namespace

// The caller passes (parent, position, size), while the base takes four arguments with the
// position third, so the second slot is filled with an empty value. The base create runs here as
// well, after the tab stop, editing and alignment are set.
Value PoleWartosci::init(Args& a) {
    Args base{arg(a, 0), Value(), arg(a, 1), arg(a, 2)};
    PoleNieedytowane::init(base);
    tabStop = false;
    editable = false;
    align = kAlignRight;
    Args none;
    PoleNieedytowane::create(none);
    return Value(self());
}

void PoleWartosci::setInputFocus(const Value& mp1, const Value& mp2) {
    // Marks are caret positions counted from 1, so the end is one past the last character: "12.50"
    // has five characters and is marked {1, 6}.
    const double end = static_cast<double>(editBuffer().toText().size()) + 1;
    setMarked(Value(makeArray({Value(1), Value(end)})));
    PoleNieedytowane::setInputFocus(mp1, mp2);
}

void PoleWartosci::keyboard(const Value& key, const Value& mp2) {
    // Enter goes back to this field through the event queue as Tab, and the base never sees the
    // Enter itself.
    if (key.isNumber() && key.asNumber() == key::Enter) {
        PostAppEvent(ev::Keyboard, Value(key::Tab), Value(), Value(self()));
        return;
    }
    PoleNieedytowane::keyboard(key, mp2);
}

Value PoleWartosci::ustawDana(Args& a) {
    const double n = arg(a, 0).toNumber(0);
    const std::string picture = Transform(Value(n), kPicture);
    std::string shown;
    // Transform answers asterisks when the number does not fit the picture; the text is then built
    // without a picture.
    if (picture.find('*') != std::string::npos) {
        shown = PoleLiczby::tekstLiczby(n, kDecimals);
    } else {
        const std::string group = PoleLiczby::tysiac();
        const std::string sep = PoleLiczby::przecinek();
        // Both separators are swapped in one pass over the characters. Two replacements in a row
        // would clash where the group is "." and the decimal separator ",": 1234.5 gives
        // "1,234.50" and must end as "1.234,50".
        for (const char c : AllTrim(picture)) shown += c == ',' ? group : c == '.' ? sep : std::string(1, c);
    }
    PoleNieedytowane::setData(Value(shown));
    return Value(self());
}

Value PoleWartosci::pobierzDana() {
    std::string t = editBuffer().toText();
    const std::string group = PoleLiczby::tysiac();
    const std::string sep = PoleLiczby::przecinek();
    // Groups go first, while the decimal separator still differs from them. With "." as group and
    // "," as separator, "1.234,50" becomes "1234,50", then "1234.50"; in the other order the new
    // decimal point would be removed too.
    if (!group.empty()) t = StrTran(t, group);
    if (!sep.empty()) t = StrTran(t, sep, ".");
    return Value(Val(t));
}

KAD_REGISTER(PoleWartosci, "PoleWartosci") {
    c.parents<PoleNieedytowane>()
        .method("init", &PoleWartosci::init)
        .method("SetInputFocus", [](PoleWartosci& f, Args& a) {
            f.setInputFocus(arg(a, 0), arg(a, 1));
            return Value(f.self());
        })
        .method("Keyboard", [](PoleWartosci& f, Args& a) {
            f.keyboard(arg(a, 0), arg(a, 1));
            return Value(f.self());
        })
        .assign("UstawDana", &PoleWartosci::ustawDana)
        .access("PobierzDana", &PoleWartosci::pobierzDana);
}

}  // namespace kad
