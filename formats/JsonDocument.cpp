// JsonDocument: loading (the text or the file's bytes, UTF-8 decoded unless told
// otherwise, CR LF pairs and tabs removed for the lenient reader), the queries
// handed to the root, and saving: converted to Windows-1250 or UTF-8 and
// written through a temporary file, so a failed write keeps the old file.
#include "formats/JsonDocument.h"

#include "formats/JsonLenientReader.h"
#include "formats/JsonObject.h"
#include "formats/JsonStrictReader.h"
#include "formats/JsonWriter.h"
#include "outside/sibling/Messages.h"
#include "platform/os/Files.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/StdText.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"
#include "xml/XMLDocument.h"

namespace kad {

namespace {

// Holds one JSON tree under oRoot, fills it from a text or a file, and turns it back into text.
// Loading picks the strict or the lenient reader, and the helper here prepares the text for the
// lenient one. Both readers fill a root made by newRoot, which then replaces oRoot. Saving and the
// queries work on whatever root init or load set last.
std::string withoutCrLfAndTabs(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\t') continue;
        // Only the pair goes; a lone CR or LF is kept. The extra step skips the LF, so "a", CR,
        // LF, "b", tab, "c" comes out as "abc".
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            continue;
        }
        out += c;
    }
    return out;
}

}  // namespace

// Both init and load take their root from here, so it carries the same cName either way.
std::shared_ptr<JsonObject> JsonDocument::newRoot() {
    auto root = std::make_shared<JsonObject>();
    root->cName = "JsonDocument";
    return root;
}

std::string JsonDocument::saveFailureText() { return "Wystąpił problem w trakcie zapisu dokumentu Json do pliku."_cp; }

std::string JsonDocument::EscapeCharacters(std::string_view text) { return StrTran(text, "\"", "/\""); }
std::string JsonDocument::UnEscapeCharacters(std::string_view text) { return StrTran(text, "/\"", "\""); }

// Drops the current tree for an empty root, so that a query or save has a node to work on before
// any load.
void JsonDocument::init() { oRoot = newRoot(); }

void JsonDocument::load(const Value& fileName, const Value& text, const Value& utf8, const Value& strict) {
    // The caller's text is read where it stands; only a file's is kept here.
    std::string fromFile;
    // A text argument wins over the file name, even when it is empty; the file is then not read.
    if (!text.isText()) fromFile = MemoRead(fileName.toText());
    const std::string_view raw = text.isText() ? std::string_view(text.asText()) : std::string_view(fromFile);
    // Nil counts as UTF-8, so a caller has to pass a false value to turn decoding off.
    const bool isUtf8 = utf8.isNil() || utf8.toLogical(true);
    // The new tree is built aside and assigned after the reader returns, so an exception from the
    // reader leaves the old oRoot in place.
    auto root = newRoot();
    if (strict.toLogical(false)) {
        // The strict reader gets the raw text with its tabs and line breaks, and the encoding as a
        // flag.
        json::readStrict(raw, isUtf8, root);
        oRoot = root;
        return;
    }
    // Tabs and CR LF pairs go everywhere, inside quoted strings too.
    json::readLenient(withoutCrLfAndTabs(isUtf8 ? XMLDocument::UTFtoOEM(raw) : raw), root);
    oRoot = root;
}

std::string JsonDocument::save(const Value& node, const Value& fileName, const Value& encoding,
                               const Value& references) {
    // A node given as an object is only turned into text: no file is written, and the other
    // arguments are ignored. An object that yields no JSON node gives an empty text.
    if (node.isObject()) {
        auto n = jsonNodeOf(node);
        return n ? json::write(n, false) : std::string();
    }
    // The match is exact: "windows-1250" or nil leads to UTF-8. The references argument has an
    // effect in the UTF-8 branch alone.
    const bool ansi = encoding.isText() && encoding.asText() == "Windows-1250";
    const std::string out = ansi ? ConvToAnsiCP(json::write(oRoot, true))
                                 : json::writeUtf8(oRoot, true, references.toLogical(false));
    // Without a text as file name nothing is written and the caller just gets the result.
    if (fileName.isText() && !atomicWrite(fileName.asText(), out)) Niepowodzenie(saveFailureText());
    return out;
}

ArrayRef JsonDocument::select(const std::string& path) { return oRoot->select(path); }
Value JsonDocument::selectSingleNode(const std::string& path) { return oRoot->selectSingleNode(path); }
Value JsonDocument::findSingleNode(const std::string& name) { return oRoot->findSingleNode(name); }

KAD_REGISTER(JsonDocument, "JsonDocument") {
    using J = JsonDocument;
    c.computed("oRoot", [](J& j) { return Value(j.getRootElement()); }, Vis::Hidden)
        .classMethod("EscapeCharacters",
                     [](const ClassInfo&, Args& a) { return J::EscapeCharacters(arg(a, 0).toText()); })
        .classMethod("UnEscapeCharacters",
                     [](const ClassInfo&, Args& a) { return J::UnEscapeCharacters(arg(a, 0).toText()); })
        .method("init",
                [](J& j, Args&) {
                    j.init();
                    // Answering with the object itself lets a caller chain init and load.
                    return j.self();
                })
        .method("load",
                [](J& j, Args& a) {
                    j.load(arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3));
                    return j.self();
                })
        .method("save", [](J& j, Args& a) { return j.save(arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3)); })
        .method("getRootElement", [](J& j, Args&) { return Value(j.getRootElement()); })
        .method("select", [](J& j, Args& a) { return j.select(arg(a, 0).toText()); })
        .method("selectSingleNode", [](J& j, Args& a) { return j.selectSingleNode(arg(a, 0).toText()); })
        .method("findSingleNode", [](J& j, Args& a) { return j.findSingleNode(arg(a, 0).toText()); });
}

}  // namespace kad
