// The editing state that the single-line and multi-line edits (and later the
// spin and combo entries) share: the text, the caret and the selection anchor,
// the length limit, masking and undo. Positions are 0-based byte offsets into
// code page 852 text; the controls translate to the 1-based {start, end} form.
// User edits never grow the text past the limit; setText may (code decides).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kad {

class TextEditModel {
public:
    const std::string& text() const { return text_; }
    // Replaces the text from code: caret at the start, no selection, no undo.
    void setText(std::string t);

    std::size_t caret() const { return caret_; }
    std::size_t anchor() const { return anchor_; }
    // [start, end) of the selection, ordered; start == end when nothing is selected.
    std::pair<std::size_t, std::size_t> selection() const;
    bool hasSelection() const { return caret_ != anchor_; }
    std::string selectedText() const;
    // 1-based {start, end}: end is one past the last marked character.
    void setMarked(long start, long end);
    std::pair<long, long> marked() const;

    void moveTo(std::size_t pos, bool extend);
    void moveLeft(bool extend);
    void moveRight(bool extend);

    // Edits; each answers whether the text changed.
    bool insert(std::string_view s);
    bool backspace();
    bool del();
    bool deleteSelection();
    bool undo();

    // The keys every edit control handles: characters, Backspace, Del, the
    // arrows with and without Shift, Home, End, the clipboard keys and Ctrl+Z.
    struct KeyOutcome {
        bool consumed = false;
        bool changed = false;
    };
    KeyOutcome applyKey(int64_t key, bool editable);

    // Clipboard steps; each answers how many characters moved. Masked text never
    // reaches the clipboard.
    long copyToClipboard() const;
    long cutToClipboard();
    long pasteFromClipboard();

    std::size_t lineStart(std::size_t pos) const;
    std::size_t lineEnd(std::size_t pos) const;

    std::size_t limit = 0;  // 0: no limit
    bool masked = false;

private:
    struct Snapshot {
        std::string text;
        std::size_t caret;
        std::size_t anchor;
    };
    void remember(bool typing);
    void replaceSelection(std::string_view s);

    std::string text_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;
    std::vector<Snapshot> undo_;
    bool typing_ = false;  // the last step was typing, which the next keystroke joins
};

}  // namespace kad
