// The object serializer. Two rules beyond the plain walk keep a file from
// steering the program: only classes that carry the serializable mark are
// created on the way back (a crafted file could otherwise build any class of
// the program or the host and set its members), and members are assigned by
// name, which reaches exported members only, and never class variables.
// Nesting is bounded, since the
// walk recurses and a cycle would otherwise overflow the stack.
#include "xml/XMLSerializator.h"

#include "outside/sibling/TextFunctions.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/DateFormat.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/StdNumber.h"
#include "platform/runtime/Trace.h"
#include "platform/text/Literal.h"

namespace kad {
namespace {

// Two steps are needed because "new" sets only the link to the parent, while addChild puts the
// element into the parent's child list.
Value newElement(const Value& parent, const char* name) {
    const Value e = send(ClassObject("XMLObject"), "new", parent, name);
    send(parent, "addChild", e);
    return e;
}

// Names of an entry list of classDescribe (3 or 4) with their attribute values.
bool hasMethod(const Value& obj, const char* name) {
    // Selector 4 lists methods and selector 3, used further down, lists members; in both, the
    // first field of an entry is the name. The comparison is exact, letter case included.
    const Value list = classDescribe(obj, 4);
    if (!list.isArray()) return false;
    for (const Value& m : list.asArray()->items())
        if (m.isArray() && m.asArray()->get(1).isText() && m.asArray()->get(1).asText() == name) return true;
    return false;
}

// The same list is handed down through the whole recursion, so a listed name is left out of nested
// objects too. Anything but an array excludes nothing.
bool excluded(const Value& exclude, const std::string& name) {
    if (!exclude.isArray()) return false;
    for (const Value& n : exclude.asArray()->items())
        if (n.isText() && n.asText() == name) return true;
    return false;
}

// The letter ends up in the "typ" attribute and picks the branch when reading. M is folded into C,
// so a memo comes back as plain text; "-" has no branch there and comes back as an empty value.
std::string letterOf(const Value& v) {
    switch (v.typeLetter()) {
        case 'C': case 'M': return "C";
        case 'D': return "D";
        case 'N': return "N";
        case 'L': return "L";
        case 'A': return "A";
        case 'O': return "O";
        default: return "-";
    }
}

// The version rule for the declaration classes of earlier accounting years.
std::string versionedClass(const std::string& name) {
    // With the year 2019, "EDeklaracjaPit4Rv10" becomes "EDeklaracjaPit4Rv8"; with 2020, or a year
    // that is not a number, the name stays as it is.
    const Value year = Publics::get("RokKsiegowy");
    const bool before2020 = year.isNumber() && year.asNumber() < 2020;
    if (before2020 && name == "EDeklaracjaPit4Rv10") return "EDeklaracjaPit4Rv8";
    if (before2020 && name == "EDeklaracjaNaglowekPit4Rv10") return "EDeklaracjaNaglowekPit4Rv8";
    return name;
}

}  // namespace

// The value goes under an "Obiekt" child of the root, the name Deserializuj looks up. The document
// also stays in oXMLDocument until another call replaces it.
Value XMLSerializator::Serializuj(const Value& value, const Value& exclude) {
    oXMLDocument = send(ClassObject("XMLDocument"), "new");
    const Value obiekt = newElement(send(oXMLDocument, "getRootElement"), "Obiekt");
    SerializujObiekt(value, obiekt, exclude);
    return oXMLDocument;
}

void XMLSerializator::SerializujObiekt(const Value& value, const Value& element, const Value& exclude, int depth) {
    // The outermost value has depth 0, so depth 256 is still written and 257 raises.
    if (depth > kMaxDepth) raise(Error("Zbyt głęboko zagnieżdżona wartość do serializacji"_cp, EG_ARG));
    const std::string letter = letterOf(value);
    if (letter == "C") send(element, "setValue", value.asText());
    else if (letter == "D") send(element, "setValue", DToC(value.asDate()));
    else if (letter == "N") send(element, "setValue", StrTrim(value));
    else if (letter == "L") send(element, "setValue", value.asLogical() ? "1" : "0");
    else if (letter == "A") {
        // An empty item gets its element too, which keeps positions: an array of 1, empty, 3 gives
        // three elements with typ N, - and N, and reads back as three items.
        for (const Value& item : value.asArray()->items())
            SerializujObiekt(item, newElement(element, "Element"), exclude, depth + 1);
    } else if (letter == "O") {
        send(element, "setAtribute", "klasa", classDescribe(value, 1));
        const bool before = hasMethod(value, "PrzygotujDoSerializacji");
        const bool after = hasMethod(value, "PoprawPoSerializacji");
        // Both hooks of one object get this same array, so what the first puts there the second
        // can use to restore the object.
        const Value store(makeArray());
        // Must run before the members are listed and read, so that the changes it makes are what
        // gets written.
        if (before) send(value, "PrzygotujDoSerializacji", store);
        const Value members = classDescribe(value, 3);
        for (const Value& entry : members.isArray() ? members.asArray()->items() : std::vector<Value>{}) {
            if (!entry.isArray()) continue;
            const std::string name = entry.asArray()->get(1).toText();
            const double attr = entry.asArray()->get(2).toNumber(0);
            if (attr == kAttrOwnClassVar || attr == kAttrSharedClassVar) continue;
            Value member;
            if (guarded([&] { member = get(value, name); })) continue;  // not readable by name
            // Zero, false and "" are written although empty, so that on reading they replace what
            // the new object starts with. Other empty values are left out, and the new object
            // keeps its own.
            if (member.isEmpty() && !member.isNumber() && !member.isLogical() && !member.isText()) continue;
            if (excluded(exclude, name)) continue;
            // The element name is the same for each member; the reader matches by "nazwa" alone.
            const Value pole = send(ClassObject("XMLObject"), "new", element, "Pole");
            send(pole, "setAtribute", "nazwa", name);
            send(element, "addChild", pole);
            // The member's typ, value or children go straight onto its Pole element, with no
            // further wrapper.
            SerializujObiekt(member, pole, exclude, depth + 1);
        }
        if (after) send(value, "PoprawPoSerializacji", store);
    }
    send(element, "setAtribute", "typ", letter);
}

Value XMLSerializator::DeserializujPlik(const Value& path) {
    oXMLDocument = send(ClassObject("XMLDocument"), "new");
    send(oXMLDocument, "load", path);
    return Deserializuj(Value());
}

Value XMLSerializator::DeserializujMemo(const Value& text) {
    oXMLDocument = send(ClassObject("XMLDocument"), "new");
    // The path argument stays empty and the text goes second.
    send(oXMLDocument, "load", Value(), text);
    return Deserializuj(Value());
}

Value XMLSerializator::Deserializuj(const Value& document) {
    // Without an XMLDocument argument the one held in oXMLDocument is read, which is how the two
    // loading methods pass theirs on.
    if (document.isObject() && isDerivedFrom(document, Value("XMLDocument"))) oXMLDocument = document;
    if (!oXMLDocument.isObject()) return {};
    const Value obiekt = send(send(oXMLDocument, "getRootElement"), "getChild", "Obiekt");
    return DeserializujObiekt(obiekt);
}

Value XMLSerializator::DeserializujObiekt(const Value& element, int depth) {
    if (!element.isObject()) return {};
    // Unlike writing, reading does not raise here: the branch becomes an empty value and the rest
    // of the document is still read.
    if (depth > kMaxDepth) {
        diag::trace("Zbyt głęboko zagnieżdżony obiekt w danych serializacji"_cp);
        return {};
    }
    const std::string typ = send(element, "getAtribute", "typ").toText();
    const Value text = send(element, "getValue");
    if (typ == "C") return Value(text.toText());
    if (typ == "D") return Value(CToD(text.toText()));
    if (typ == "N") return Value(Val(text.toText()));
    if (typ == "L") return Value(text.toText() == "1");
    const Value children = send(element, "getChildList");
    // The conditional yields a temporary, so kids is a copy kept alive by the reference, and
    // changes to the element's list do not disturb the loops.
    const auto& kids = children.isArray() ? children.asArray()->items() : std::vector<Value>{};
    if (typ == "A") {
        const ArrayRef out = makeArray();
        for (const Value& c : kids)
            if (send(c, "getName").toText() == "Element") out->add(DeserializujObiekt(c, depth + 1));
        return Value(out);
    }
    if (typ != "O") return {};

    const std::string name = versionedClass(send(element, "getAtribute", "klasa").toText());
    const ClassInfo* cls = ClassInfo::find(name);
    if (!cls) {
        diag::trace("Nie odnaleziono implementacji klasy "_cp + name);
        return {};
    }
    // Tested before create(), so nothing of a refused class is built. When nested, the empty
    // result is still assigned to the member or added to the array.
    if (!cls->serializable() || !cls->canCreate()) {
        diag::trace("Klasa nie jest dopuszczona do deserializacji "_cp + name);
        return {};
    }
    const Value obj(cls->create());
    // After a version substitution the element thus names the class really created; reading
    // changes the document.
    send(element, "setAtribute", "klasa", classDescribe(obj, 1));
    const bool hook = hasMethod(obj, "PoDeserializacji");
    // The new object's own description decides what may be set; a name it does not list is passed
    // over silently. If a name occurs twice in the document, the later element wins.
    const Value members = classDescribe(obj, 3);
    for (const Value& c : kids) {
        const std::string member = send(c, "getAtribute", "nazwa").toText();
        if (member.empty() || !members.isArray()) continue;
        for (const Value& entry : members.asArray()->items()) {
            if (!entry.isArray() || entry.asArray()->get(1).toText() != member) continue;
            // A class variable is shared by every object of the class: a file
            // sets none, as none is written.
            const double attr = entry.asArray()->get(2).toNumber(0);
            // Leaving before the recursion means the skipped element's subtree is never built.
            if (attr == kAttrOwnClassVar || attr == kAttrSharedClassVar) break;
            const Value v = DeserializujObiekt(c, depth + 1);
            // A failed assignment is only traced, and the remaining members are still set.
            if (auto e = guarded([&] { set(obj, member, v); })) diag::trace(e->description);
            break;
        }
    }
    // Runs once the members are set; a nested object's hook has already run by then.
    if (hook) send(obj, "PoDeserializacji");
    return obj;
}

KAD_REGISTER(XMLSerializator, "XMLSerializator") {
    c.member("oXMLDocument", &XMLSerializator::oXMLDocument);
    c.method("init", [](XMLSerializator& s, Args&) { return Value(s.self()); });
    c.method("Serializuj", [](XMLSerializator& s, Args& a) { return s.Serializuj(arg(a, 0), arg(a, 1)); });
    c.method("DeserializujPlik", [](XMLSerializator& s, Args& a) { return s.DeserializujPlik(arg(a, 0)); });
    c.method("DeserializujMemo", [](XMLSerializator& s, Args& a) { return s.DeserializujMemo(arg(a, 0)); });
    c.method("Deserializuj", [](XMLSerializator& s, Args& a) { return s.Deserializuj(arg(a, 0)); });
    // Called by name, the depth cannot be given and starts at 0.
    c.method("SerializujObiekt",
             [](XMLSerializator& s, Args& a) { s.SerializujObiekt(arg(a, 0), arg(a, 1), arg(a, 2)); return Value(); },
             Vis::Hidden);
    c.method("DeserializujObiekt", [](XMLSerializator& s, Args& a) { return s.DeserializujObiekt(arg(a, 0)); },
             Vis::Hidden);
}

}  // namespace kad
