// The delimited-text splitters shared by the DSV reader, the decision tables and
// the EPP reader: the quote-aware line and field splits (RFC 4180 quoting), the
// plain split, and the quote handling that keeps a conversion's quotation marks
// from acting as qualifiers. All work on views and copy each cell once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Value.h"

namespace kad::dsv {

// Lines of `text` cut at `rowSep` wherever it stands outside a quoted field. A
// field is quoted when its first character is a quotation mark, so the field
// separator must be known; a quotation mark elsewhere is an ordinary character.
// A line after a cut begins after the separator's first character.
struct LineOptions {
    // Blanks between a closing quotation mark and the separator or the row's
    // end are passed over (the EPP files other programs write carry them).
    bool blanksAfterQuote = false;
    // Set when the text ends inside a quoted field (the last line holds it).
    bool* unclosed = nullptr;
};
std::vector<std::string_view> splitLines(std::string_view text, std::string_view rowSep, std::string_view fieldSep,
                                         const LineOptions& options = {});
// The same lines handed to `each` one by one as they are cut, before any text
// after the line is read: `each` may rewrite its line's bytes in place (never
// those past it), and stops the split by answering false. True when every line
// was handed on.
bool forEachLine(std::string_view text, std::string_view rowSep, std::string_view fieldSep, const LineOptions& options,
                 const std::function<bool(std::string_view)>& each);

struct FieldOptions {
    bool trim = false;        // leading and trailing spaces go, after unquoting
    bool dropBreaks = false;  // CR and LF outside quoted fields go (the reader's own rows)
    bool blanksAfterQuote = false;  // as in LineOptions
};

// Fields of one row, appended to `out` as texts.
void splitLine(std::string_view line, std::string_view sep, const FieldOptions& options, std::vector<Value>& out);

// A field's place in its row: the first character's offset and the length.
struct Span {
    std::uint32_t begin;
    std::uint32_t size;
};
// The same fields without a text made for each: every field is written back
// over its own place in the row (unquoted, trimmed by its place), as `splitLine`
// would give it, and its place appended to `out`; a field with nothing to
// unquote is not moved, and what lies outside the places is of no meaning.
// `splitPlainInPlace` takes the pieces between occurrences of `sep` as they
// stand, empty ones included (CR and LF dropped from each when `dropBreaks` is
// set). The row must be shorter than 4 GiB.
void splitLineInPlace(char* line, std::size_t size, std::string_view sep, const FieldOptions& options,
                      std::vector<Span>& out);
void splitPlainInPlace(char* line, std::size_t size, std::string_view sep, const FieldOptions& options,
                       std::vector<Span>& out);

// The lines of `text` as `forEachLine` cuts them, each cut into its fields in
// place as `splitLineInPlace` would cut it, with `options` as the reader's own
// rows take them. `each` gets the line's offset and length and where its places
// begin in `out`; it answers false to stop. A line longer than 4 GiB is handed
// on with no places. With rows cut at "\n" and a one-character field separator
// a row of plain and simply quoted fields is cut in the one pass that finds its
// end; any other row, and every row under other separators or options, the
// two-pass way.
bool forEachRowInPlace(char* text, std::size_t size, std::string_view rowSep, std::string_view fieldSep,
                       const FieldOptions& options, std::vector<Span>& out,
                       const std::function<bool(std::size_t, std::size_t, std::size_t)>& each);

std::vector<std::string_view> splitPlainLines(std::string_view text, std::string_view rowSep);

// The file's own quotation marks (and "#quot#") come out as quotation marks,
// each mark the conversion made is doubled. `convert` may be empty (no change).
std::string handleQuotes(std::string_view text, const std::function<std::string(std::string_view)>& convert);
// The same for the conversion from Windows-1250 (`fromAnsi` true) or for none,
// in one pass over the text.
std::string handleQuotesBytewise(std::string_view text, bool fromAnsi);

// A text the reader owns and cuts in place. It stays readable for kSlack bytes
// past its size (the bytes there are no part of it), so that a short cell cut
// from it is copied into a value with one move of fixed size.
inline constexpr std::size_t kSlack = Value::kTextSlack;
struct Buffer {
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
    std::string_view view() const { return {data.get(), size}; }
};
// handleQuotesBytewise's result in a buffer of its own, made without a zero fill.
Buffer handleQuotesToBuffer(std::string_view text, bool fromAnsi);
// A copy of `text` in a buffer.
Buffer bufferOf(std::string_view text);

// Empty or made only of spaces, tabs, CR and LF.
bool isBlank(std::string_view text);

}  // namespace kad::dsv
