// Text editing: selection replacement, the length limit and undo. Consecutive
// typed characters form one undo step, as in the platform's edit controls.
#include "platform/gui/TextEditModel.h"

#include <algorithm>

#include "platform/gui/Keys.h"
#include "platform/gui/XbpClipboard.h"

namespace kad {

namespace {
// Each step holds a full copy of the text, so this count is what bounds the memory undo can take.
constexpr std::size_t kUndoDepth = 100;
}

// The old snapshots belong to text that is gone, so they are dropped with it. Clearing typing_
// makes the next typed character take a fresh snapshot instead of joining a run from before the
// call.
void TextEditModel::setText(std::string t) {
    text_ = std::move(t);
    caret_ = anchor_ = 0;
    undo_.clear();
    typing_ = false;
}

std::pair<std::size_t, std::size_t> TextEditModel::selection() const {
    return {std::min(caret_, anchor_), std::max(caret_, anchor_)};
}

std::string TextEditModel::selectedText() const {
    auto [s, e] = selection();
    return text_.substr(s, e - s);
}

// Positions out of range are pulled in, not refused. With "hello", {2, 4} gives anchor 1 and caret
// 3 and selects "el", while {0, 99} selects all five bytes. A start beyond the end is kept as
// given, with the caret ahead of the anchor; marked() still answers in ascending order.
void TextEditModel::setMarked(long start, long end) {
    const long len = static_cast<long>(text_.size());
    auto clamp = [len](long p) { return static_cast<std::size_t>(std::clamp(p, 1L, len + 1) - 1); };
    anchor_ = clamp(start);
    caret_ = clamp(end);
    typing_ = false;
}

std::pair<long, long> TextEditModel::marked() const {
    auto [s, e] = selection();
    return {static_cast<long>(s) + 1, static_cast<long>(e) + 1};
}

// The caret and selection moves in this class that keys trigger end here, so the clamp to the text
// and the end of a typing run are settled in one place. With extend the anchor stays put, and the
// span between it and the caret is the selection.
void TextEditModel::moveTo(std::size_t pos, bool extend) {
    caret_ = std::min(pos, text_.size());
    if (!extend) anchor_ = caret_;
    typing_ = false;
}

void TextEditModel::moveLeft(bool extend) {
    // Without Shift, an arrow collapses a selection to the edge on its side and does not step any
    // further.
    if (hasSelection() && !extend) {
        moveTo(selection().first, false);
        return;
    }
    moveTo(caret_ > 0 ? caret_ - 1 : 0, extend);
}

void TextEditModel::moveRight(bool extend) {
    if (hasSelection() && !extend) {
        moveTo(selection().second, false);
        return;
    }
    // No bounds test is needed here, because moveTo clamps a position past the end.
    moveTo(caret_ + 1, extend);
}

// Must run before the text is touched, as the snapshot is the state undo returns to. Typing "abc"
// into an empty text stores one snapshot, the empty text: "a" stores it and sets typing_, then "b"
// and "c" return at the first line.
void TextEditModel::remember(bool typing) {
    if (typing && typing_) return;
    undo_.push_back({text_, caret_, anchor_});
    if (undo_.size() > kUndoDepth) undo_.erase(undo_.begin());
    typing_ = typing;
}

// Takes no snapshot itself, so callers call remember first. The caret ends behind the new text
// with nothing selected; an empty s makes this a plain deletion.
void TextEditModel::replaceSelection(std::string_view s) {
    auto [start, end] = selection();
    text_.replace(start, end - start, s);
    caret_ = anchor_ = start + s.size();
}

bool TextEditModel::insert(std::string_view s) {
    auto [start, end] = selection();
    // The selected bytes are about to go, so they do not count against the limit. With limit 5 and
    // "abcd" with "bc" selected, kept is 2 and up to 3 bytes fit.
    const std::size_t kept = text_.size() - (end - start);
    // Text set from code may already exceed the limit. This test comes first because limit - kept
    // is unsigned and would wrap around to a huge length.
    if (limit && kept >= limit) s = {};
    else if (limit) s = s.substr(0, limit - kept);
    if (s.empty() && start == end) return false;
    // Only a single byte put in without a selection counts as typing. Typing over a selection is a
    // step of its own, so one undo brings the selected text back.
    remember(s.size() == 1 && start == end);
    replaceSelection(s);
    return true;
}

bool TextEditModel::backspace() {
    if (hasSelection()) return deleteSelection();
    if (caret_ == 0) return false;
    remember(false);
    text_.erase(caret_ - 1, 1);
    // Both ends move together; an anchor left behind would turn into a one-byte selection.
    anchor_ = --caret_;
    return true;
}

bool TextEditModel::del() {
    if (hasSelection()) return deleteSelection();
    if (caret_ >= text_.size()) return false;
    remember(false);
    text_.erase(caret_, 1);
    return true;
}

bool TextEditModel::deleteSelection() {
    if (!hasSelection()) return false;
    remember(false);
    replaceSelection({});
    return true;
}

bool TextEditModel::undo() {
    if (undo_.empty()) return false;
    const Snapshot s = std::move(undo_.back());
    undo_.pop_back();
    text_ = s.text;
    caret_ = std::min(s.caret, text_.size());
    anchor_ = std::min(s.anchor, text_.size());
    // Typing after an undo has to store its own snapshot, or it could not be undone separately.
    typing_ = false;
    return true;
}

long TextEditModel::copyToClipboard() const {
    if (masked || !hasSelection()) return 0;
    XbpClipboard::setText(selectedText());
    return static_cast<long>(selection().second - selection().first);
}

long TextEditModel::cutToClipboard() {
    const long n = copyToClipboard();
    // The copy decides whether anything is deleted: masked text or an empty selection gives 0, and
    // the text stays as it is.
    if (n) deleteSelection();
    return n;
}

long TextEditModel::pasteFromClipboard() {
    auto t = XbpClipboard::text();
    if (!t || t->empty()) return 0;
    // The length without the selection, taken before insert changes it. The difference afterwards
    // is what really went in, which the limit may have cut short: with 4 bytes kept and a limit of
    // 6, pasting "XYZ" answers 2.
    const std::size_t before = text_.size() - (selection().second - selection().first);
    if (!insert(*t)) return 0;
    return static_cast<long>(text_.size() - before);
}

TextEditModel::KeyOutcome TextEditModel::applyKey(int64_t k, bool editable) {
    auto edit = [&](bool changed) { return KeyOutcome{true, changed}; };
    // A key is consumed even when the text is read-only; only changed stays false. The same holds
    // for the editing keys below, while moving, selecting and copying work regardless of editable.
    if (k >= 32 && k <= 255) return edit(editable && insert(std::string(1, static_cast<char>(k))));
    switch (k) {
        case key::Backspace: return edit(editable && backspace());
        case key::Del: return edit(editable && del());
        case key::Left: moveLeft(false); return edit(false);
        case key::Right: moveRight(false); return edit(false);
        case key::Home: moveTo(0, false); return edit(false);
        case key::End: moveTo(text_.size(), false); return edit(false);
        case key::shift(key::Left): moveLeft(true); return edit(false);
        case key::shift(key::Right): moveRight(true); return edit(false);
        case key::shift(key::Home): moveTo(0, true); return edit(false);
        case key::shift(key::End): moveTo(text_.size(), true); return edit(false);
        case key::ctrl('C'):
        case key::CtrlIns: copyToClipboard(); return edit(false);
        case key::ctrl('V'):
        case key::ShiftIns: return edit(editable && pasteFromClipboard() > 0);
        case key::ctrl('X'):
        case key::ShiftDel: return edit(editable && cutToClipboard() > 0);
        case key::ctrl('Z'): return edit(editable && undo());
        default: return {};
    }
}

// For "ab\r\ncd", lineStart(5) is 4 and lineEnd(0) is 2, so the line end bytes belong to neither
// line's content. Both functions clamp pos first, which keeps the indexing inside the text.
std::size_t TextEditModel::lineStart(std::size_t pos) const {
    pos = std::min(pos, text_.size());
    while (pos > 0 && text_[pos - 1] != '\n') --pos;
    return pos;
}

std::size_t TextEditModel::lineEnd(std::size_t pos) const {
    pos = std::min(pos, text_.size());
    while (pos < text_.size() && text_[pos] != '\n' && text_[pos] != '\r') ++pos;
    return pos;
}

}  // namespace kad
