// Hidden notices, as rows of the shared store.
#include "outside/sibling/DontShowMeThisDialogAgain.h"

#include <mutex>

#include "outside/sibling/PytaniaIPowiadomienia.h"
#include "platform/runtime/ClassBuilder.h"

namespace kad {

namespace {

// Remembers which notices the user hid, as rows of the PytaniaIPowiadomienia store with the text
// first and the show flag second. Both get and set load the rows and look for the first one with
// an equal text, passing over entries that are empty or no arrays. The found row is a bare
// pointer, usable only while the loaded rows live. A change is loaded, made and saved under the
// store's lock.
Array* rowOf(const ArrayRef& rows, const std::string& text) {
    for (Value& r : rows->items()) {
        if (!r.isArray() || r.asArray()->empty()) continue;
        const Value& t = r.asArray()->at(1);
        if (t.isText() && t.asText() == text) return r.asArray().get();
    }
    return nullptr;
}

}  // namespace

bool DontShowMeThisDialogAgain::get(const std::string& text) {
    const ArrayRef rows = PytaniaIPowiadomienia::wczytaj();
    const Array* row = rowOf(rows, text);
    if (!row) return false;
    const Value show = row->get(2);
    // Only a logical false hides; a flag of another type leaves the notice showing.
    return show.isLogical() && !show.asLogical();
}

bool DontShowMeThisDialogAgain::set(const std::string& text, bool hide) {
    std::lock_guard lk(PytaniaIPowiadomienia::lock());
    const ArrayRef rows = PytaniaIPowiadomienia::wczytaj();
    Array* row = rowOf(rows, text);
    if (!row) {
        rows->add(Value(makeArray({Value(text), Value(!hide), Value()})));
        return PytaniaIPowiadomienia::zapisz(rows);
    }
    // A row holding just its text has no second element to assign yet.
    if (row->size() < 2) row->items().resize(2);
    row->at(2) = Value(!hide);
    return PytaniaIPowiadomienia::zapisz(rows);
}

KAD_REGISTER(DontShowMeThisDialogAgain, "DontShowMeThisDialogAgain") {
    c.method("get", [](DontShowMeThisDialogAgain&, Args& a) { return DontShowMeThisDialogAgain::get(arg(a, 0).toText()); });
    c.classMethod("get", [](const ClassInfo&, Args& a) { return DontShowMeThisDialogAgain::get(arg(a, 0).toText()); });
}

}  // namespace kad
