// ZamienZmienne: each pair works on the text as the earlier pairs left it, so a
// value holding a later token has it replaced too. A block runs only when its
// token occurs, and the caller's selected work area is put back after it.
#include "integration/ZamienZmienne.h"

#include "outside/sibling/TextFunctions.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/StdText.h"
#include "platform/table/WorkAreaSet.h"

namespace kad {

namespace {

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    for (std::size_t hit; (hit = text.find(from, pos)) != std::string::npos; pos = hit + from.size()) {
        out.append(text, pos, hit - pos);
        out += to;
    }
    out.append(text, pos, std::string::npos);
    text = std::move(out);
}

// CR LF -> CR, LF -> CR, CR -> CR LF, in one pass.
std::string normaliseLineEnds(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += "\r\n";
        } else if (ch == '\n') {
            out += "\r\n";
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace

Value ZamienZmienne::Zmieniaj(const std::string& token, const Value& value) {
    for (auto& [t, v] : aZmieniaj) {
        if (t == token) {
            v = value;
            return {};
        }
    }
    aZmieniaj.emplace_back(token, value);
    return Value(self());
}

std::string ZamienZmienne::ZmienTekst(std::string text) const {
    text = normaliseLineEnds(text);
    for (const auto& [token, registered] : aZmieniaj) {
        if (token.empty() || text.find(token) == std::string::npos) continue;
        Value value = registered;
        if (value.isBlock()) {
            // The block may move to an area of its own; the caller's comes back.
            const WorkAreaSet::Selection keep;
            value = Eval(registered);
            if (token == "%funduszPromocji%" && Empty(value)) text.clear();
        }
        if (value.isNumber()) value = Value(StrTrim(value));
        if (value.isText()) replaceAll(text, token, value.asText());
    }
    return text;
}

KAD_REGISTER(ZamienZmienne, "ZamienZmienne") {
    c.computed("aZmieniaj",
               [](ZamienZmienne& z) {
                   auto pairs = makeArray({});
                   for (const auto& [t, v] : z.aZmieniaj) pairs->add(Value(makeArray({Value(t), v})));
                   return Value(pairs);
               },
               Vis::Hidden)
        .method("init", [](ZamienZmienne& z, Args&) {
            z.aZmieniaj.clear();
            return z.self();
        })
        .method("Zmieniaj", [](ZamienZmienne& z, Args& a) { return z.Zmieniaj(arg(a, 0).toText(), arg(a, 1)); })
        .method("ZmienTekst", [](ZamienZmienne& z, Args& a) { return z.ZmienTekst(arg(a, 0).toText()); });
}

}  // namespace kad
