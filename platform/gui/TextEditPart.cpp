// The shared edit-control methods.
#include "platform/gui/TextEditPart.h"

#include "platform/gui/Colors.h"
#include "platform/gui/GuiLock.h"
#include "platform/runtime/Array.h"

namespace kad {

// Only ever raises the flag; setData and onConfigure are what lower it. The repaint comes even
// without a text change, since a key may have moved just the caret or the selection.
void TextEditPart::edited(bool textChanged) {
    if (textChanged) changed = true;
    markDirty();
}

Value TextEditPart::setData(const Value& text) {
    requireGuiLock();
    edit().setText(text.toText());
    // Text set by code is the new starting point, so it does not count as a change by the user.
    changed = false;
    markDirty();
    return Value(true);
}

Value TextEditPart::getData() const {
    requireGuiLock();
    return Value(model_.text());
}

Value TextEditPart::queryMarked() const {
    requireGuiLock();
    auto [s, e] = model_.marked();
    return Value(makeArray({s, e}));
}

Value TextEditPart::setMarked(const Value& marks) {
    requireGuiLock();
    if (!marks.isArray()) return Value(false);
    const Array& a = *marks.asArray();
    const long start = static_cast<long>(a.get(1).toNumber(1));
    // The numbers go through unchecked because the model clamps both to the text.
    edit().setMarked(start, static_cast<long>(a.get(2).toNumber(static_cast<double>(start))));
    markDirty();
    return Value(true);
}

bool TextEditPart::undo() {
    requireGuiLock();
    // The order matters: on a read-only control the undo step is not taken off the stack.
    const bool done = editable && edit().undo();
    edited(done);
    return done;
}

long TextEditPart::cutMarked() {
    requireGuiLock();
    if (!editable) return 0;
    const long n = edit().cutToClipboard();
    edited(n > 0);
    return n;
}

long TextEditPart::copyMarked() {
    requireGuiLock();
    // Goes through edit(), not model_, so that a control's masking is in force before the copy.
    // Read-only text may be copied, hence no test of editable.
    return edit().copyToClipboard();
}

long TextEditPart::pasteMarked() {
    requireGuiLock();
    if (!editable) return 0;
    const long n = edit().pasteFromClipboard();
    edited(n > 0);
    return n;
}

long TextEditPart::deleteMarked() {
    requireGuiLock();
    if (!editable) return 0;
    // Read before the deletion, which collapses the selection and would leave nothing to count.
    auto [s, e] = model_.selection();
    const bool done = edit().deleteSelection();
    edited(done);
    return done ? static_cast<long>(e - s) : 0;
}

Value TextEditPart::clear() {
    requireGuiLock();
    edit().setText({});
    markDirty();
    return Value(true);
}

void TextEditPart::onConfigure() {
    edit().setText({});
    changed = false;
    XbpWindow::onConfigure();
}

bool TextEditPart::applyEditKey(int64_t key) {
    auto outcome = edit().applyKey(key, editable);
    // An unconsumed key leaves the control untouched and is reported back, so the caller can still
    // give it another meaning.
    if (!outcome.consumed) return false;
    edited(outcome.changed);
    return true;
}

Value TextEditPart::defaultColorBG() const { return Value(clr::SysWindow); }

}  // namespace kad
