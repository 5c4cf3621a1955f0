// The strict reader: one pass by index over the text with a stack of open
// containers, leaving the tree as records (nodes are made from them when
// asked for); a container's children are kept aside until it closes, then
// written side by side. Texts are decoded (escapes, surrogate pairs, UTF-8 checked) and
// each character above 127 is converted as the UTF-8 decoder converts that one
// character, so "&#...;" inside a text stays as written.
#include "formats/JsonStrictReader.h"

#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "formats/JsonObject.h"
#include "formats/JsonRecords.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Error.h"
#include "platform/text/Literal.h"
#include "xml/XMLDocument.h"

namespace kad::json {

namespace {

bool isWs(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Expects a code point up to 0x10FFFF that is no surrogate; utf8Char() and the escape handling in
// string() refuse other values before they get here. U+0105 takes the two-byte branch: 0xC0 | 4
// gives C4, 0x80 | 5 gives 85.
std::string utf8Of(char32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

// The code page 852 form of one character, as the UTF-8 decoder gives it.
const std::string& oemOf(char32_t cp) {
    // One map per thread, so no lock is needed. The returned reference outlives later insertions,
    // because an unordered_map keeps its elements in place when it rehashes.
    thread_local std::unordered_map<char32_t, std::string> cache;
    auto it = cache.find(cp);
    if (it == cache.end()) it = cache.emplace(cp, XMLDocument::UTFtoOEM(utf8Of(cp))).first;
    return it->second;
}

// Holds the state of one reading. run() drives the rest: the token methods start at pos_ and leave
// it just after what they read, or end in fail(). Nothing resets the position or the records, so
// an object serves for a single run().
class StrictParser {
public:
    StrictParser(std::string_view text, bool utf8)
        : t_(text), utf8_(utf8), records_(std::make_shared<JsonRecords>()) {}

    void run(JsonObject& root);

private:
    // An open container, its record still being made; its children wait in
    // `kids_` from `first` on and are written side by side when it closes.
    struct Open {
        JsonRecord rec;
        bool object;
        bool underKey;  // a key's value: the key's one child
        // Tells the first turn from later ones: at first the closing mark or a child may stand,
        // afterwards a comma or the closing mark must.
        bool started = false;
        std::size_t first = 0;
    };

    [[noreturn]] void fail(const std::string& expected) const;
    std::string found() const;
    void skipWs() {
        while (pos_ < t_.size() && isWs(t_[pos_])) ++pos_;
    }
    // The '\0' given at the end matches nothing the grammar asks for, so callers compare without a
    // bounds check. A NUL byte in the text looks the same; atEnd() tells them apart.
    char peek() const { return pos_ < t_.size() ? t_[pos_] : '\0'; }
    bool atEnd() const { return pos_ >= t_.size(); }
    void expect(char c, const char* expected) {
        if (atEnd() || t_[pos_] != c) fail(expected);
        ++pos_;
    }

    // Stores the pointer without copying, so `name` must be a constant or come from keep(). With
    // count 0 and an empty text the record is already a valid leaf.
    static JsonRecord record(const char* name, std::size_t nameLen) { return {name, "", nameLen, 0, 0, 0}; }
    // Takes the present size of kids_ as the start of the children, so a key's record has to be
    // pushed before its container is opened.
    void open(const char* name, std::size_t nameLen, bool object, bool underKey) {
        open_.push_back({record(name, nameLen), object, underKey, false, kids_.size()});
    }
    void close();
    void scalar(JsonRecord& into);
    std::string_view string();
    std::string_view number();
    void literal(std::string_view word);
    char32_t hex4();
    char32_t utf8Char();
    void appendChar(std::string& out, char32_t cp) const;

    std::string_view t_;
    bool utf8_;
    std::size_t pos_ = 0;
    std::vector<Open> open_;
    std::vector<JsonRecord> kids_;
    std::string scratch_;  // a text with escapes or converted characters
    std::shared_ptr<JsonRecords> records_;
};

// Records may point at these constants directly, without keep(). The sizes taken from them
// subtract 1 for the terminating NUL.
constexpr char kObjectName[] = "Object";
constexpr char kArrayName[] = "array";
constexpr char kNull[] = "null";

std::string StrictParser::found() const {
    if (atEnd()) return "koniec tekstu";
    const unsigned char c = static_cast<unsigned char>(t_[pos_]);
    char buf[32];
    // Shown in hex, so that a control byte or a piece of a multi-byte character does not end up
    // raw in the message.
    if (c < 0x20 || c >= 0x7F) {
        std::snprintf(buf, sizeof buf, "bajt 0x%02X", c);
        return buf;
    }
    return std::string("'") + static_cast<char>(c) + "'";
}

void StrictParser::fail(const std::string& expected) const {
    std::size_t line = 1;
    std::size_t column = 1;
    // Line and column are worked out here, from the start of the text, so a successful reading
    // spends nothing on them.
    for (std::size_t i = 0; i < pos_ && i < t_.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(t_[i]);
        if (c == '\n') {
            ++line;
            column = 1;
        } else if (!utf8_ || (c & 0xC0) != 0x80) {
            // A UTF-8 continuation byte adds no column, so C4 85 counts as one character; in a
            // text that is not UTF-8 each byte counts.
            ++column;
        }
    }
    raiseError(EG_SYNTAX,
               "Nieprawidłowy dokument JSON: znaleziono "_cp + found() + ", oczekiwano " + expected + " (wiersz " +
                   std::to_string(line) + ", kolumna " + std::to_string(column) + ")",
               "JsonDocument:load");
}

// For {"a":{"b":1}} the inner "}" writes b as record 0, then the container of a as record 1, and
// points the waiting key a at it. The outer "}" writes key a as record 2 and leaves "Object" in
// kids_ with first 2, count 1. Children are thus written before their parent, which needs their
// index.
void StrictParser::close() {
    Open top = open_.back();
    open_.pop_back();
    if (const std::size_t n = kids_.size() - top.first) {
        top.rec.first = records_->size();
        top.rec.count = n;
        for (std::size_t i = top.first; i < kids_.size(); ++i) records_->add(kids_[i]);
        kids_.resize(top.first);
    }
    // An empty container stays a leaf with the empty text.
    if (top.underKey) {
        // With the container's own children cut off, the last waiting record is the key that was
        // pushed just before the container was opened.
        JsonRecord& key = kids_.back();
        key.first = records_->add(top.rec);
        key.count = 1;
    } else {
        kids_.push_back(top.rec);
    }
}

// Each turn of the loop takes one child or one closing mark of the innermost container. Nesting
// grows open_ instead of the call stack, so depth costs heap memory.
void StrictParser::run(JsonObject& root) {
    if (utf8_ && t_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
    skipWs();
    if (atEnd()) fail("wartości JSON"_cp);
    const char first = peek();
    if (first == '{' || first == '[') {
        ++pos_;
        if (first == '{')
            open(kObjectName, sizeof kObjectName - 1, true, false);
        else
            open(kArrayName, sizeof kArrayName - 1, false, false);
    } else {
        JsonRecord only = record("", 0);
        scalar(only);
        // A lone scalar becomes the root's own value and no child: open_ and kids_ stay empty, so
        // the loop and the last step are passed over.
        root.cValue = only.isLogical() ? Value(only.text == JsonRecord::kTrue) : Value(std::string(only.textView()));
    }
    while (!open_.empty()) {
        skipWs();
        // This reference is good until open() or close() changes the stack; each of those calls
        // ends the turn.
        Open& top = open_.back();
        const char close = top.object ? '}' : ']';
        if (!top.started) {
            top.started = true;
            if (peek() == close) {
                ++pos_;
                this->close();
                continue;
            }
        } else if (peek() == ',') {
            ++pos_;
            // A child must follow the comma. In [1,] the "]" reaches scalar() and fails there; in
            // {"a":1,} the "}" fails the name check.
            skipWs();
        } else if (peek() == close) {
            ++pos_;
            this->close();
            continue;
        } else {
            fail(top.object ? "',' lub '}'" : "',' lub ']'");
        }
        const char c = peek();
        const bool opens = c == '{' || c == '[';
        if (!top.object) {
            if (!opens) {
                kids_.push_back(record("", 0));
                scalar(kids_.back());
                continue;
            }
            ++pos_;
            if (c == '{')
                open("", 0, true, false);
            else
                open(kArrayName, sizeof kArrayName - 1, false, false);
            continue;
        }
        if (peek() != '"') fail("nazwy w cudzysłowie"_cp);
        const std::string_view nameText = string();
        // Copied before the value is read, since the view may lie in scratch_, which the next text
        // overwrites. The key and its object share this copy.
        const char* name = records_->keep(nameText);
        const std::size_t nameLen = nameText.size();
        skipWs();
        expect(':', "':'");
        skipWs();
        const char v = peek();
        // Pushed before its value is known: scalar() fills it in place, or close() finds it on top
        // and links the container to it.
        kids_.push_back(record(name, nameLen));
        if (v != '{' && v != '[') {
            scalar(kids_.back());
            continue;
        }
        ++pos_;
        // The key's container carries the key's name, an array "array".
        if (v == '{')
            open(name, nameLen, true, true);
        else
            open(kArrayName, sizeof kArrayName - 1, false, true);
    }
    skipWs();
    if (!atEnd()) fail("końca tekstu"_cp);
    // The outermost container is the one record still waiting; it is written last and becomes the
    // root's single child.
    if (!kids_.empty()) root.childrenAsRecords(records_, records_->add(kids_.front()), 1);
}

void StrictParser::scalar(JsonRecord& into) {
    const char c = peek();
    std::string_view text;
    if (c == '"') {
        text = string();
    } else if (c == '-' || isDigit(c)) {
        text = number();
    } else if (c == 't') {
        literal("true");
        // The address is the mark of a logical value: isLogical() compares pointers, so a quoted
        // "true", copied by keep(), stays text.
        into.text = JsonRecord::kTrue;
        into.textLen = sizeof JsonRecord::kTrue - 1;
        return;
    } else if (c == 'f') {
        literal("false");
        into.text = JsonRecord::kFalse;
        into.textLen = sizeof JsonRecord::kFalse - 1;
        return;
    } else if (c == 'n') {
        literal("null");
        // null has no kind of its own and reads as the same text as a quoted "null".
        into.text = kNull;
        into.textLen = sizeof kNull - 1;
        return;
    } else {
        fail("wartości JSON"_cp);
    }
    // The text may view the document or scratch_, while the records live on with the tree, hence
    // the copy.
    into.text = records_->keep(text);
    into.textLen = text.size();
}

void StrictParser::literal(std::string_view word) {
    for (char w : word) {
        // Checks the word's letters and not what follows: in "truex" the x is left for the caller,
        // which refuses it.
        if (peek() != w) fail("'" + std::string(word) + "'");
        ++pos_;
    }
}

std::string_view StrictParser::number() {
    const std::size_t start = pos_;
    if (peek() == '-') ++pos_;
    // A leading zero ends the integer part: "01" gives "0", and the caller then refuses the "1".
    if (peek() == '0') {
        ++pos_;
    } else {
        if (!isDigit(peek())) fail("cyfry");
        while (isDigit(peek())) ++pos_;
    }
    if (peek() == '.') {
        ++pos_;
        if (!isDigit(peek())) fail("cyfry");
        while (isDigit(peek())) ++pos_;
    }
    if (peek() == 'e' || peek() == 'E') {
        ++pos_;
        if (peek() == '+' || peek() == '-') ++pos_;
        if (!isDigit(peek())) fail("cyfry");
        while (isDigit(peek())) ++pos_;
    }
    // The number stays as written, so "1.50" keeps its last zero and no precision is lost.
    return t_.substr(start, pos_ - start);
}

char32_t StrictParser::hex4() {
    char32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = peek();
        int d = -1;
        if (isDigit(c)) d = c - '0';
        if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        if (d < 0) fail("cyfry szesnastkowej");
        // The digits "0105" take v through 0, 1, 16 and 261, which is U+0105.
        v = v * 16 + static_cast<char32_t>(d);
        ++pos_;
    }
    return v;
}

char32_t StrictParser::utf8Char() {
    const unsigned char lead = static_cast<unsigned char>(t_[pos_]);
    int extra = 0;
    char32_t cp = 0;
    // C0 and C1 could begin only overlong forms, F5 and above only values past 0x10FFFF, and 80 to
    // BF are continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        fail("poprawnego znaku UTF-8");
    }
    // pos_ stays on the lead byte until the whole character is accepted, so an error points at its
    // beginning.
    const std::size_t start = pos_;
    for (int i = 1; i <= extra; ++i) {
        if (start + i >= t_.size() || (static_cast<unsigned char>(t_[start + i]) & 0xC0) != 0x80)
            fail("poprawnego znaku UTF-8");
        cp = (cp << 6) | (static_cast<unsigned char>(t_[start + i]) & 0x3F);
    }
    // The smallest code point allowed for each number of extra bytes. E0 80 80 decodes to 0, below
    // 0x800, and is refused as overlong; ED A0 80 gives 0xD800, a surrogate.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) fail("poprawnego znaku UTF-8");
    pos_ += static_cast<std::size_t>(extra) + 1;
    return cp;
}

void StrictParser::appendChar(std::string& out, char32_t cp) const {
    if (cp < 0x80)
        out += static_cast<char>(cp);
    else
        out += oemOf(cp);
}

// A text as a view: into the document while it holds nothing to decode,
// else into the scratch text, valid until the next text is read.
std::string_view StrictParser::string() {
    ++pos_;  // the opening mark
    const std::size_t from = pos_;
    while (pos_ < t_.size()) {
        const unsigned char c = static_cast<unsigned char>(t_[pos_]);
        if (c == '"') return t_.substr(from, pos_++ - from);
        // Without UTF-8 reading, bytes from 0x80 up are taken as they stand and do not end the
        // quick path.
        if (c == '\\' || c < 0x20 || (utf8_ && c >= 0x80)) break;
        ++pos_;
    }
    std::string& out = scratch_;
    out.assign(t_.substr(from, pos_ - from));
    while (true) {
        std::size_t run = pos_;
        while (run < t_.size()) {
            const unsigned char c = static_cast<unsigned char>(t_[run]);
            if (c == '"' || c == '\\' || c < 0x20 || (utf8_ && c >= 0x80)) break;
            ++run;
        }
        out.append(t_.substr(pos_, run - pos_));
        pos_ = run;
        if (atEnd()) fail("'\"'");
        const unsigned char c = static_cast<unsigned char>(t_[pos_]);
        if (c == '"') {
            ++pos_;
            return out;
        }
        // A raw tab or line break inside a text is refused too; it has to be written as an escape.
        if (c < 0x20) fail("znaku tekstu");
        // Reached only in UTF-8 reading, since otherwise the run above passes over such bytes.
        if (c >= 0x80) {
            appendChar(out, utf8Char());
            continue;
        }
        ++pos_;  // a backslash
        const char e = peek();
        ++pos_;
        switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                char32_t cp = hex4();
                // A low half is refused here because it may stand only after a high one, where the
                // branch below consumes it.
                if (cp >= 0xDC00 && cp <= 0xDFFF) fail("pierwszej połowy pary zastępczej"_cp);
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    if (peek() != '\\' || pos_ + 1 >= t_.size() || t_[pos_ + 1] != 'u')
                        fail("drugiej połowy pary zastępczej"_cp);
                    pos_ += 2;
                    const char32_t low = hex4();
                    if (low < 0xDC00 || low > 0xDFFF) fail("drugiej połowy pary zastępczej"_cp);
                    // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
                    // 0x1F600.
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                }
                appendChar(out, cp);
                break;
            }
            default:
                // Steps back so that the message names the character after the backslash, or the
                // end of the text.
                --pos_;
                fail("sekwencji ucieczki");
        }
    }
}

}  // namespace

// The parser can be a temporary: the root shares ownership of the records, and `text` is needed
// only during the call.
void readStrict(std::string_view text, bool utf8, const std::shared_ptr<JsonObject>& root) {
    StrictParser(text, utf8).run(*root);
}

}  // namespace kad::json
