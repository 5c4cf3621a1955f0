// The multi-line edit's own keys and look.
#include "platform/gui/XbpMLE.h"

#include "platform/gui/GuiLock.h"
#include "platform/gui/Keys.h"
#include "platform/gui/Look.h"
#include "platform/gui/Screen.h"
#include "platform/runtime/ClassBuilder.h"

namespace kad {

// Refreshes the model's limit from bufferLength on each call, because bufferLength is a public
// member that can change at any time without a setter running. A negative length becomes 0 instead
// of wrapping into a huge size_t. Code that changes the text has to reach the model through here.
TextEditModel& XbpMLE::edit() {
    model_.limit = bufferLength > 0 ? static_cast<std::size_t>(bufferLength) : 0;
    return model_;
}

// Position 1 is offset 0, and anything below 1 is raised to 1 before the cast, since a negative
// double has no valid size_t value. A position that is not a number leaves the caret where it is.
// The control is marked dirty even when the model refuses the text, as the caret may have moved.
Value XbpMLE::insert(const Value& pos, const Value& text) {
    requireGuiLock();
    if (!text.isText()) return Value(false);
    TextEditModel& m = edit();
    if (pos.isNumber()) m.moveTo(static_cast<std::size_t>(std::max(1.0, pos.asNumber()) - 1), false);
    const bool done = m.insert(text.asText());
    markDirty();
    return Value(done);
}

// Keeps the byte column, cut to the length of the target line. In "abcd", CR LF, "xy" with the
// caret at 3, Down finds end 4, steps to the LF at 5, takes 6 as the next start and lands on min(6
// + 3, 8) = 8. The column is worked out anew on each move, so it is not restored after passing a
// short line.
void XbpMLE::moveLine(bool down, bool extend) {
    TextEditModel& m = edit();
    const std::string& t = m.text();
    const std::size_t start = m.lineStart(m.caret());
    const std::size_t column = m.caret() - start;
    if (!down) {
        if (start == 0) return m.moveTo(0, extend);
        // start - 1 is the LF that ends the line above. When a CR stands before it, one more step
        // back reaches the end of that line's text. The start >= 2 test keeps t[start - 2] inside
        // the string.
        const std::size_t prevStart = m.lineStart(start - 1 - (start >= 2 && t[start - 2] == '\r' ? 1 : 0));
        return m.moveTo(std::min(prevStart + column, m.lineEnd(prevStart)), extend);
    }
    std::size_t end = m.lineEnd(m.caret());
    if (end >= t.size()) return m.moveTo(t.size(), extend);
    if (t[end] == '\r' && end + 1 < t.size() && t[end + 1] == '\n') ++end;
    const std::size_t nextStart = end + 1;
    m.moveTo(std::min(nextStart + column, m.lineEnd(nextStart)), extend);
}

// Home and End work on the caret's line here. A key that types into a control that is not editable
// inserts nothing but still counts as handled; only an ignored Tab and keys refused by
// applyEditKey go back to the caller.
bool XbpMLE::handleKey(int64_t k) {
    TextEditModel& m = edit();
    switch (k) {
        case key::CtrlEnter: edited(editable && m.insert("\r\n")); return true;
        case key::Tab:
            if (ignoreTab) return false;
            edited(editable && m.insert("\t"));
            return true;
        case key::Up: moveLine(false, false); return true;
        case key::Down: moveLine(true, false); return true;
        case key::shift(key::Up): moveLine(false, true); return true;
        case key::shift(key::Down): moveLine(true, true); return true;
        case key::Home: m.moveTo(m.lineStart(m.caret()), false); return true;
        case key::End: m.moveTo(m.lineEnd(m.caret()), false); return true;
        default: return applyEditKey(k);
    }
}

void XbpMLE::drawLook(XbpPresSpace& ps) {
    const Rect r = bounds();
    drawEntryBox(ps, r, border);
    const int pad = look::scaled(4);
    const int lineHeight = font().heightAt(Screen::dpi()) + look::scaled(3);
    const std::string& t = model_.text();
    int top = r.top - pad;
    // The <= lets an empty text, or one ending in a line break, still get its last empty row. Rows
    // run downwards from the top edge and stop once they pass the bottom.
    for (std::size_t at = 0; at <= t.size() && top > 0; top -= lineHeight) {
        const std::size_t end = model_.lineEnd(at);
        look::text(ps, {pad, top - lineHeight, r.right - pad, top}, t.substr(at, end - at), font(), textInk(), look::kMiddle);
        if (end >= t.size()) break;
        // Steps over CR LF as two bytes and over a lone line break as one. The break above
        // guarantees that t[end] exists.
        at = end + (t[end] == '\r' && end + 1 < t.size() && t[end + 1] == '\n' ? 2 : 1);
    }
}

KAD_REGISTER(XbpMLE, "XbpMLE") {
    c.parents<XbpWindow>()
        .member("bufferLength", &XbpMLE::bufferLength)
        .member("border", &XbpMLE::border)
        .member("horizScroll", &XbpMLE::horizScroll)
        .member("vertScroll", &XbpMLE::vertScroll)
        .member("ignoreTab", &XbpMLE::ignoreTab)
        .member("wordWrap", &XbpMLE::wordWrap)
        .method("insert", &XbpMLE::insert);
    describeTextEdit(c);
}

}  // namespace kad
