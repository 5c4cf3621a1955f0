// The lenient reader: a tokenizer that scans by index, and the tree building as
// a loop over a stack of calls (an ordinary call reads a node's sequence, a
// value call one key's value). A bare token ends at the first ",", "}", "]",
// ":" or blank, and the blanks between tokens are the space, LF and CR.
// Scalar array elements become children of the empty name holding the value.
// The one text it refuses is a colon where a key's value should stand: a run
// of colons would otherwise nest a key in a key for every colon.
#include "formats/JsonLenientReader.h"

#include <string>
#include <vector>

#include "formats/JsonArena.h"
#include "formats/JsonObject.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Error.h"
#include "platform/text/Literal.h"

namespace kad::json {

namespace {

struct Token {
    enum Kind { None, Punct, Quoted, Bare } kind = None;
    char punct = 0;
    std::string text;  // a quoted token's value without its marks; a bare token as written
    std::size_t end = 0;
};

bool isBlank(char c) { return c == ' ' || c == '\n' || c == '\r'; }
bool isPunct(char c) { return c == '[' || c == ']' || c == '{' || c == '}' || c == ',' || c == ':'; }
bool endsBare(char c) { return c == ',' || c == '}' || c == ']' || c == ':' || isBlank(c); }

// A quoted token: up to the first mark not directly after a backslash; without
// one, up to the character after the last such mark, or the first two characters.
void quotedToken(std::string_view t, std::size_t pos, Token& tk) {
    const char q = t[pos];
    std::size_t escaped = std::string_view::npos;
    std::size_t close = std::string_view::npos;
    for (std::size_t i = pos + 1;;) {
        const std::size_t m = t.find(q, i);
        if (m == std::string_view::npos) break;
        if (t[m - 1] != '\\') {
            close = m;
            break;
        }
        escaped = m;
        i = m + 1;
    }
    std::size_t end = close != std::string_view::npos     ? close + 1
                      : escaped != std::string_view::npos ? escaped + 2
                                                          : pos + 2;
    if (end > t.size()) end = t.size();
    const std::string_view raw = t.substr(pos, end - pos);
    std::string token;
    token.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == q) continue;
        token += raw[i];
    }
    tk.kind = Token::Quoted;
    tk.text = token.size() >= 2 ? token.substr(1, token.size() - 2) : std::string();
    tk.end = end;
}

Token nextToken(std::string_view t, std::size_t pos) {
    Token tk;
    while (pos < t.size() && isBlank(t[pos])) ++pos;
    if (pos >= t.size()) return tk;
    const char c = t[pos];
    if (c == '"' || c == '\'') {
        quotedToken(t, pos, tk);
        return tk;
    }
    if (isPunct(c)) {
        tk.kind = Token::Punct;
        tk.punct = c;
        tk.end = pos + 1;
        return tk;
    }
    std::size_t end = pos;
    while (end < t.size() && !endsBare(t[end])) ++end;
    tk.kind = Token::Bare;
    tk.text = std::string(t.substr(pos, end - pos));
    tk.end = end;
    return tk;
}

Value scalar(Token& tk) {
    if (tk.kind == Token::Bare && tk.text == "true") return Value(true);
    if (tk.kind == Token::Bare && tk.text == "false") return Value(false);
    return Value(std::move(tk.text));
}

// A new node under `parent`, appended to it; node and list from the arena.
std::shared_ptr<JsonObject> addNode(JsonArena& arena, const std::shared_ptr<JsonObject>& parent, std::string name,
                                    Value value = Value(std::string())) {
    auto n = arena.make<JsonObject>(parent, std::move(name), std::move(value));
    if (!parent->aChild) parent->aChild = arena.make<Array>();
    parent->aChild->add(Value(n));
    return n;
}

struct Call {
    std::shared_ptr<JsonObject> node;
    bool valueCall = false;
    bool elements = false;  // the call that reads an array's elements
    bool hasPending = false;
    std::string pending;
};

}  // namespace

void readLenient(std::string_view text, const std::shared_ptr<JsonObject>& root) {
    std::vector<Call> calls{{root, false, false, false, {}}};
    std::size_t pos = 0;
    JsonArena arena;
    while (!calls.empty()) {
        Token tk = nextToken(text, pos);
        if (tk.kind == Token::None) return;
        Call& call = calls.back();
        pos = tk.end;
        if (tk.kind == Token::Punct) {
            switch (tk.punct) {
                case '{':
                case '[': {
                    const bool array = tk.punct == '[';
                    std::string name = array ? "array" : call.hasPending ? call.pending : "Object";
                    auto child = addNode(arena, call.node, std::move(name));
                    if (call.valueCall) calls.pop_back();  // a value call ends with its container
                    calls.push_back({child, false, array, true, {}});
                    continue;
                }
                case ',':
                    call.hasPending = true;
                    call.pending.clear();
                    continue;
                case ':': {
                    if (call.valueCall)
                        raiseError(EG_SYNTAX,
                                   "Nieprawidłowy dokument JSON: znaleziono ':', oczekiwano wartości (znak "_cp +
                                       std::to_string(pos) + ")",
                                   "JsonDocument:load");
                    auto key = addNode(arena, call.node, call.hasPending ? call.pending : "Object");
                    Call value{key, true, false, call.hasPending, call.pending};
                    calls.push_back(std::move(value));
                    continue;
                }
                default:  // "}" or "]" closes either kind
                    calls.pop_back();
                    continue;
            }
        }
        if (call.valueCall || (call.hasPending && !call.pending.empty())) {
            call.node->cValue = scalar(tk);
            calls.pop_back();
            continue;
        }
        if (call.elements) {
            const Token after = nextToken(text, tk.end);
            if (after.kind != Token::Punct || after.punct != ':') {
                addNode(arena, call.node, std::string(), scalar(tk));
                continue;
            }
        }
        call.hasPending = true;
        call.pending = std::move(tk.text);
    }
}

}  // namespace kad::json
