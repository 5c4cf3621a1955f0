// The delimited-text splitters. Quoting follows RFC 4180: a field is quoted when
// its first character is a quotation mark; inside it a doubled mark is one mark
// and the field ends at a mark followed by the separator or by the end of the
// row; `""` as a whole field is empty; line breaks inside quotes stay in the
// value. A field that starts with `""` and goes on is not quoted, and anywhere
// outside quotes a doubled mark reads as one, as the format always had it.
#include "formats/DsvSplit.h"

#include <array>
#include <cstdint>

#include "platform/text/CodePage.h"

namespace kad::dsv {

namespace {

constexpr char kQuote = '"';
constexpr std::string_view kPlaceholder = "#quot#";

bool isBreak(char c) { return c == '\r' || c == '\n'; }

// The position after the blanks that follow `pos` when they may stand between a
// closing mark and what ends the field; `pos` itself otherwise.
std::size_t afterBlanks(std::string_view text, std::size_t pos, bool blanksAfterQuote) {
    if (!blanksAfterQuote) return pos;
    std::size_t q = pos;
    while (q < text.size() && (text[q] == ' ' || text[q] == '\t')) ++q;
    return q;
}

inline bool at(std::string_view text, std::size_t pos, std::string_view what) {
    if (what.size() == 1) return pos < text.size() && text[pos] == what[0];
    return !what.empty() && text.substr(pos, what.size()) == what;
}

// Only CR and LF follow `pos`: the row ends there.
bool rowEndsAt(std::string_view text, std::size_t pos) {
    for (; pos < text.size(); ++pos)
        if (!isBreak(text[pos])) return false;
    return true;
}

std::string_view orDefault(std::string_view given, std::string_view fallback) {
    return given.empty() ? fallback : given;
}

// Appends text with every doubled quotation mark made single (and line breaks
// dropped when asked).
void appendUnquoted(std::string& out, std::string_view text, bool dropBreaks) {
    const bool plain = text.find(kQuote) == std::string_view::npos &&
                       (!dropBreaks || text.find_first_of("\r\n") == std::string_view::npos);
    if (plain) {
        out.append(text);
        return;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (dropBreaks && isBreak(c)) continue;
        out += c;
        if (c == kQuote && i + 1 < text.size() && text[i + 1] == kQuote) ++i;
    }
}

void trimSpaces(std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) {
        s.clear();
        return;
    }
    s.erase(s.find_last_not_of(' ') + 1);
    s.erase(0, first);
}

void push(std::vector<Value>& out, std::string&& cell, const FieldOptions& o) {
    if (o.trim) trimSpaces(cell);
    out.emplace_back(std::move(cell));
}

enum class Start { Quoted, Empty, Unquoted };

// How the field at `pos` begins; `skip` is how many characters the start takes.
Start fieldStart(std::string_view line, std::size_t pos, std::string_view sep, std::size_t& skip) {
    skip = 0;
    if (line[pos] != kQuote) return Start::Unquoted;
    const bool doubled = pos + 1 < line.size() && line[pos + 1] == kQuote;
    if (!doubled || (pos + 2 < line.size() && line[pos + 2] == kQuote)) {
        skip = 1;
        return Start::Quoted;
    }
    if (at(line, pos + 2, sep) || rowEndsAt(line, pos + 2)) {
        skip = 2;
        return Start::Empty;
    }
    return Start::Unquoted;
}

// Reads a quoted value from `pos` (after the opening mark); returns the position
// after the field's end. An unclosed field takes the rest of the line.
std::size_t readQuoted(std::string_view line, std::size_t pos, std::string_view sep, std::string& value,
                       bool& endedBySep, bool blanksAfterQuote) {
    endedBySep = false;
    while (true) {
        const std::size_t mark = line.find(kQuote, pos);
        if (mark == std::string_view::npos) {
            value.append(line.substr(pos));
            return line.size();
        }
        value.append(line.substr(pos, mark - pos));
        if (mark + 1 < line.size() && line[mark + 1] == kQuote) {
            value += kQuote;
            pos = mark + 2;
            continue;
        }
        const std::size_t end = afterBlanks(line, mark + 1, blanksAfterQuote);
        if (at(line, end, sep)) {
            endedBySep = true;
            return end + sep.size();
        }
        if (rowEndsAt(line, end)) return line.size();
        value += kQuote;  // a lone mark inside the value
        pos = mark + 1;
    }
}

}  // namespace

bool isBlank(std::string_view text) {
    for (char c : text)
        if (c != ' ' && c != '\t' && !isBreak(c)) return false;
    return true;
}

std::vector<std::string_view> splitLines(std::string_view text, std::string_view rowSep, std::string_view fieldSep,
                                         const LineOptions& options) {
    if (options.unclosed) *options.unclosed = false;
    rowSep = orDefault(rowSep, "\n");
    fieldSep = orDefault(fieldSep, "|");
    std::vector<std::string_view> lines;
    std::size_t lineStart = 0;
    std::size_t pos = 0;
    bool atFieldStart = true;
    const std::size_t n = text.size();
    // Inside a field only the first characters of the two separators matter.
    std::array<bool, 256> stops{};
    stops[static_cast<std::uint8_t>(fieldSep[0])] = true;
    stops[static_cast<std::uint8_t>(rowSep[0])] = true;
    while (pos < n) {
        if (atFieldStart && text[pos] == kQuote) {
            std::size_t skip = 0;
            const Start s = fieldStart(text, pos, fieldSep, skip);
            atFieldStart = false;
            if (s != Start::Quoted) {
                pos += s == Start::Empty ? 2 : 1;
                continue;
            }
            // Inside quotes only a mark can end the field; row separators do not cut.
            pos += skip;
            while (pos < n) {
                const std::size_t mark = text.find(kQuote, pos);
                if (mark == std::string_view::npos) {
                    pos = n;  // unclosed: the rest of the text is one line
                    if (options.unclosed) *options.unclosed = true;
                    break;
                }
                if (mark + 1 < n && text[mark + 1] == kQuote) {
                    pos = mark + 2;
                    continue;
                }
                pos = mark + 1;
                const std::size_t end = afterBlanks(text, pos, options.blanksAfterQuote);
                if (end >= n || at(text, end, fieldSep) || at(text, end, rowSep) || isBreak(text[end])) {
                    pos = end;
                    break;
                }
            }
            continue;
        }
        if (atFieldStart && isBreak(text[pos]) && !at(text, pos, rowSep)) {
            ++pos;  // the rest of a CR LF row separator
            continue;
        }
        atFieldStart = false;
        if (!stops[static_cast<std::uint8_t>(text[pos])]) {
            while (++pos < n && !stops[static_cast<std::uint8_t>(text[pos])]) {
            }
            continue;
        }
        if (at(text, pos, rowSep)) {
            lines.push_back(text.substr(lineStart, pos - lineStart));
            lineStart = pos + 1;
            pos = lineStart;
            atFieldStart = true;
            continue;
        }
        if (at(text, pos, fieldSep)) {
            pos += fieldSep.size();
            atFieldStart = true;
            continue;
        }
        ++pos;
    }
    lines.push_back(text.substr(std::min(lineStart, n)));
    return lines;
}

void splitLine(std::string_view line, std::string_view sep, const FieldOptions& o, std::vector<Value>& out) {
    sep = orDefault(sep, "|");
    std::size_t pos = 0;
    bool lastEndedBySep = false;
    const std::size_t n = line.size();
    while (pos < n) {
        if (o.dropBreaks) {
            while (pos < n && isBreak(line[pos])) ++pos;
            if (pos >= n) {
                if (lastEndedBySep) break;  // the empty last field is added below
                return;
            }
        }
        std::size_t skip = 0;
        const Start s = fieldStart(line, pos, sep, skip);
        std::string value;
        if (s == Start::Empty) {
            pos += skip;
            lastEndedBySep = at(line, pos, sep);
            pos = lastEndedBySep ? pos + sep.size() : n;
        } else if (s == Start::Quoted) {
            pos = readQuoted(line, pos + skip, sep, value, lastEndedBySep, o.blanksAfterQuote);
        } else {
            std::size_t end = sep.size() == 1 ? line.find(sep[0], pos) : line.find(sep, pos);
            if (end == std::string_view::npos) end = n;
            appendUnquoted(value, line.substr(pos, end - pos), o.dropBreaks);
            lastEndedBySep = end < n;
            pos = lastEndedBySep ? end + sep.size() : n;
        }
        push(out, std::move(value), o);
    }
    if (lastEndedBySep && pos >= n) out.emplace_back(std::string());
}

void splitPlain(std::string_view line, std::string_view sep, const FieldOptions& o, std::vector<Value>& out) {
    auto add = [&](std::string_view piece) {
        std::string cell;
        if (o.dropBreaks) {
            cell.reserve(piece.size());
            for (char c : piece)
                if (!isBreak(c)) cell += c;
        } else {
            cell.assign(piece);
        }
        push(out, std::move(cell), o);
    };
    if (sep.empty()) return add(line);
    std::size_t start = 0;
    for (auto pos = line.find(sep); pos != std::string_view::npos; pos = line.find(sep, start)) {
        add(line.substr(start, pos - start));
        start = pos + sep.size();
    }
    add(line.substr(start));
}

std::vector<std::string_view> splitPlainLines(std::string_view text, std::string_view rowSep) {
    std::vector<std::string_view> lines;
    if (rowSep.empty()) return {text};
    std::size_t start = 0;
    for (auto pos = text.find(rowSep); pos != std::string_view::npos; pos = text.find(rowSep, start)) {
        lines.push_back(text.substr(start, pos - start));
        start = pos + rowSep.size();
    }
    lines.push_back(text.substr(start));
    return lines;
}

namespace {

std::string replaceAll(std::string_view text, std::string_view search, std::string_view replace) {
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (auto pos = text.find(search); pos != std::string_view::npos; pos = text.find(search, start)) {
        out.append(text.substr(start, pos - start));
        out.append(replace);
        start = pos + search.size();
    }
    out.append(text.substr(start));
    return out;
}

}  // namespace

std::string handleQuotes(std::string_view text, const std::function<std::string(std::string_view)>& convert) {
    std::string t = replaceAll(text, "\"", kPlaceholder);
    if (convert) t = convert(t);
    t = replaceAll(t, "\"", "\"\"");
    return replaceAll(t, kPlaceholder, "\"");
}

std::string handleQuotesBytewise(std::string_view text, bool fromAnsi) {
    static const std::array<char, 256> kFromAnsi = [] {
        std::array<char, 256> t{};
        for (int b = 0; b < 256; ++b) t[b] = static_cast<char>(oemFromAnsi(static_cast<std::uint8_t>(b)));
        return t;
    }();
    auto convert = [&](char ch) { return fromAnsi ? kFromAnsi[static_cast<std::uint8_t>(ch)] : ch; };
    if (text.find('#') == std::string_view::npos) {
        // Without a "#" in the text every placeholder is one of the file's own
        // marks, so the file's marks can stay as they are: one pass, exact.
        std::size_t size = text.size();
        for (char ch : text)
            if (ch != kQuote && convert(ch) == kQuote) ++size;
        std::string out(size, '\0');
        char* w = out.data();
        for (char ch : text) {
            if (ch == kQuote) {
                *w++ = kQuote;
                continue;
            }
            const char c = convert(ch);
            *w++ = c;
            if (c == kQuote) *w++ = kQuote;
        }
        return out;
    }
    // Steps one to three in one pass; the placeholders go in a second, exactly as
    // the step-by-step form replaces them (a "#quot#" of the file's own included).
    std::string marked;
    marked.reserve(text.size() + text.size() / 8);
    for (char ch : text) {
        if (ch == kQuote) {
            marked.append(kPlaceholder);
            continue;
        }
        const char c = convert(ch);
        marked += c;
        if (c == kQuote) marked += kQuote;
    }
    return replaceAll(marked, kPlaceholder, "\"");
}

}  // namespace kad::dsv
