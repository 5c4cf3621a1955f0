// Schema validation. One change from the documented order on purpose: a
// verdict of false with no message at all means the validator could not run (a
// schema that cannot be read, a library that cannot load), so it answers false
// with a trace line instead of passing the document as valid; the bridge has
// already shown its own failure. ignoreNamespace rewrites a copy of the text,
// so the caller's document keeps its "xmlns" attribute.
#include "xml/XmlValidation.h"

#include <mutex>

#include "outside/sibling/FileFunctions.h"
#include "outside/sibling/Messages.h"
#include "platform/os/Files.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Trace.h"
#include "platform/text/Literal.h"
#include "xml/XMLDocument.h"

namespace kad::xmlvalid {
namespace {

std::mutex prefixLock;
Prefixes& prefixSlot() {
    static Prefixes p = defaultPrefixes();
    return p;
}

void replaceAll(std::string& s, const std::string& from, const std::string& to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

// The prefix and `tail` characters after it go, first occurrence first, until
// none is left; a prefix near the end takes the rest with it.
void cutPrefix(std::string& s, const std::string& prefix, std::size_t tail) {
    if (prefix.empty()) return;
    for (std::size_t at = s.find(prefix); at != std::string::npos; at = s.find(prefix))
        s.erase(at, std::min(s.size() - at, prefix.size() + tail));
}

}  // namespace

const Prefixes& defaultPrefixes() {
    static const Prefixes p{
        {"http://www.zus.pl/", 5},
        {"http://crd.gov.pl/wzor/", 11},
        {"http://jpk.mf.gov.pl/wzor/", 11},
        {"http://crd.gov.pl/xml/schematy/", 11},
    };
    return p;
}

Prefixes prefixes() {
    std::lock_guard lk(prefixLock);
    return prefixSlot();
}

void setPrefixes(Prefixes p) {
    std::lock_guard lk(prefixLock);
    prefixSlot() = std::move(p);
}

Value parseXmlValidationError(const Value& message) {
    if (!message.isText() || message.asText().empty()) return message;
    std::string s = message.asText();
    diag::trace(s);
    for (const auto& [prefix, tail] : prefixes()) cutPrefix(s, prefix, tail);
    static const std::pair<std::string, std::string> steps[] = {
        {"'eD/", "'"},
        {"Błąd ograniczenia Enumeration"_cp, "Wartość z poza zakresu"_cp},
        {"Błąd ograniczenia elementu Pattern"_cp, "Wartość nieprawidłowa"_cp},
        {"Błąd ograniczenia MaxInclusive"_cp, "Wartość zbyt duża"_cp},
        {"Błąd ograniczenia MinInclusive"_cp, "Wartość zbyt mała"_cp},
        {"Rzeczywista długość jest mniejsza niż wartość MinLength"_cp, "Wartość zbyt krótka"_cp},
        {"..", "."},
        {"/:T", "/T"},
        {"/:P", "/P"},
        {"/'", "'"},
        {"/:", "/"},
    };
    for (const auto& [from, to] : steps) replaceAll(s, from, to);
    return Value(s);
}

bool schemaValidate(XMLDocument& document, const Value& schema) {
    const std::string file = GetTempFileName() + ".xml";
    send(document.self(), "save", Value(), file);
    diag::trace("XMLDocument:SchemaValidate(" + schema.toText() + ")");
    const Value quorvane = ClassObject("Quorvane");
    const bool verdict = !quorvane.isNil() && send(quorvane, "XmlValidate", file, schema).toLogical(false);
    FErase(file);
    if (verdict) return true;

    int count = 0;
    std::string collected;
    for (Value next = parseXmlValidationError(send(quorvane, "GetNextXmlValidationError"));
         next.isText() && !next.asText().empty();
         next = parseXmlValidationError(send(quorvane, "GetNextXmlValidationError"))) {
        ++count;
        if (!collected.empty()) collected += "\r\n\r\n";
        collected += next.asText();
    }
    if (!collected.empty()) Niepowodzenie(collected);
    if (count == 0) diag::trace("XMLDocument:SchemaValidate: walidator nie dał ani wyniku, ani komunikatu"_cp);
    return false;
}

namespace {

// The document's top-level elements, or null.
ArrayRef topElements(const Value& document) {
    const Value list = send(send(document, "getRootElement"), "getChildList");
    return list.isArray() && list.asArray()->size() > 0 ? list.asArray() : ArrayRef();
}

}  // namespace

Value ignoreNamespace(const Value& document) {
    if (!document.isObject() || !dynamic_cast<XMLDocument*>(document.asObject().get())) return {};
    const ArrayRef top = topElements(document);
    if (!top) return document;
    const std::string name = send(top->at(1), "getName").toText();
    const std::size_t colon = name.find(':');
    if (colon == std::string::npos) return document;
    const std::string prefix = name.substr(0, colon);

    // The rewrite works on a copy's text: the caller's document stays as it was.
    const Value copy = send(ClassObject("XMLDocument"), "new");
    send(copy, "load", Value(), send(document, "save"));
    if (const ArrayRef copyTop = topElements(copy)) send(copyTop->at(1), "removeAtribute", "xmlns");
    std::string text = send(copy, "save").toText();
    replaceAll(text, "<" + prefix + ":", "<");
    replaceAll(text, "</" + prefix + ":", "</");
    replaceAll(text, "xmlns:" + prefix, "xmlns");
    const Value out = send(ClassObject("XMLDocument"), "new");
    send(out, "load", Value(), text);
    return out;
}

}  // namespace kad::xmlvalid
