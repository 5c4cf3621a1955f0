// The XML document: loading (comments, CDATA, encoding, then the tag parse),
// the writer, the settings the writer and SignToAmp follow, and the forwarders
// of the path queries. The writer keeps its own stack, as every whole-tree walk
// of the library does, so that a deep tree cannot exhaust the call stack; it
// reads elements and tree nodes alike and converts to the target encoding as
// it writes. A file is saved through an atomic replace: the old file stays
// whole unless the new text was written in full.
#include "xml/XMLDocument.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "outside/sibling/Messages.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/os/Files.h"
#include "platform/runtime/StdText.h"
#include "platform/runtime/Var2Char.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"
#include "xml/OemToUtf.h"
#include "xml/UtfToOem.h"
#include "xml/XMLObject.h"
#include "xml/XmlElementRef.h"
#include "xml/XmlOutput.h"
#include "xml/XmlEscape.h"
#include "xml/XmlParser.h"
#include "xml/XmlSigning.h"
#include "xml/XmlValidation.h"

namespace kad {
namespace {

std::shared_ptr<XMLObject> newRoot() { return XMLObject::make(nullptr, "XMLDocument", Value("")); }

// The document's trim takes blanks only, from both ends: a value's leading TAB
// or line end is its content (AllTrim would take those as well).
std::string trimBlanks(std::string_view s) {
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

// Shows the call stack in diagnostic mode; the diagnostic class lives in the
// core subsystem and is reached by name.
void reportCallStack() {
    const Value diagnostics = ClassObject("Diagnostyka");
    if (!diagnostics.isNil()) send(diagnostics, "raportujStosWywolan");
}

}  // namespace

XMLDocument::XMLDocument() : oRoot(newRoot()) {}

std::string XMLDocument::UTFtoOEM(std::string_view utf8) { return utfToOem(utf8); }

std::string XMLDocument::OEMtoUTF(std::string_view oem852, bool charRefs) { return oemToUtf(oem852, charRefs); }

std::string XMLDocument::AmpToSign(std::string_view text) { return unescapeXml(text); }

std::string XMLDocument::SignToAmp(const Value& value, bool quotes) const {
    std::string text = value.isText() ? value.asText() : Var2Char(value);
    if (trim) text = trimBlanks(text);
    return escapeXml(text, quotes);
}

void XMLDocument::init() {
    oRoot = newRoot();
    trim = false;
    indent = false;
    declaration = true;
}

void XMLDocument::destroy() {
    if (oRoot) oRoot->destroy();
    oRoot = nullptr;
}

void XMLDocument::setNoEndObjects(const Value& names) {
    const ArrayRef list = fromValue<ArrayRef>(names);
    if (list)
        for (Value& v : list->items())
            if (v.isText()) v = Value(Lower(v.asText()));
    aNoEndObjects = list;
}

void XMLDocument::load(const Value& cFile, const Value& cText, const Value& lConvert, const Value& lCheckSignature) {
    // The caller's text is read in place; a copy is made only by the passes that change it.
    std::string owned;
    FileBytes read;  // the file's bytes, or the text without its comments
    std::string_view text;
    if (cText.isText()) {
        text = cText.asText();
    } else if (cFile.isText()) {
        if (lCheckSignature.toLogical(false)) {
            const Value signature = ClassObject("FileSignature");
            if (!signature.isNil()) send(signature, "validateSignature", cFile);
        }
        read = MemoReadBytes(cFile.asText());
        text = read.view();
    }
    // Both markers hold a "!": a text without one, as most are, is scanned
    // once for both, in the same pass that looks for the declared encoding.
    const bool convert = lConvert.toLogical(true);
    bool marked = false;
    XmlParser::Survey survey;
    XmlSource source = XmlParser::declaredSource(text, &marked, &survey);
    if (marked && XmlParser::holdsMarker(text, "<!--")) {
        if (read.data && text.data() == read.data.get()) {
            // The file's own buffer: the comments go in place, nothing is copied.
            read.size = XmlParser::withoutComments(read.data.get(), read.size, read.data.get());
        } else {
            read.data.reset(new char[std::max<std::size_t>(1, text.size())]);
            read.size = XmlParser::withoutComments(text.data(), text.size(), read.data.get());
        }
        text = read.view();
    }
    if (marked && XmlParser::holdsMarker(text, "<![CDATA[")) {
        std::string changed = XmlParser::withCdataEscaped(text, trim);
        owned = std::move(changed);
        text = owned;
    }
    // The passes may have taken declarations out (or joined one): the text is asked again.
    if (marked) source = XmlParser::declaredSource(text);
    if (!convert) source = XmlSource::Oem852;

    std::vector<std::string> noEnd;
    if (aNoEndObjects)
        for (const Value& v : aNoEndObjects->items())
            if (v.isText()) noEnd.push_back(v.asText());
    oRoot = XMLObject::of(XmlParser(source, std::move(noEnd)).parse(text, marked ? nullptr : &survey), XmlTree::kRoot, nullptr);
}

void XMLDocument::write(XmlOutput& o, const XMLObject& top, long level) const {
    const auto spaces = [&](long l) {
        if (indent && l > 0) o.spaces(static_cast<std::size_t>(4 * l));
    };
    const auto text = [&](const XmlText& t) {
        if (!t.isText()) return o.text(Var2Char(*t.value));
        o.text(t.asText());
    };
    const auto value = [&](const XmlText& v, bool quotes) {
        if (!trim && v.isText()) return o.escaped(v.asText(), quotes);
        const std::string s = v.isText() ? std::string(v.asText()) : Var2Char(*v.value);
        o.escaped(trim ? trimBlanks(s) : s, quotes);
    };
    const auto closeTag = [&](const XmlElementRef& e, bool last) {
        o.markup("</");
        o.text(e.name());
        o.markup('>');
        if (indent && !last) o.markup("\r\n");
    };
    struct Frame {
        XmlElementRef e;
        XmlElementRef::Children children;
        long level;
        bool last;
    };
    const XmlElementRef start(top);
    std::vector<Frame> stack{{start, XmlElementRef::Children(start), level, true}};
    XmlText name, v;
    while (!stack.empty()) {
        Frame& f = stack.back();
        XmlElementRef c;
        bool last = false;
        if (!f.children.next(c, &last)) {
            const Frame done = f;
            stack.pop_back();
            if (stack.empty()) break;
            if (indent) o.markup("\r\n");
            spaces(stack.back().level);
            closeTag(done.e, done.last);
            continue;
        }
        const long l = f.level;
        spaces(l);
        o.markup('<');
        o.text(c.name());
        for (std::size_t i = 0, n = c.atributeCount(); i < n; ++i) {
            if (!c.atribute(i, name, v)) continue;
            o.markup(' ');
            text(name);
            o.markup("=\"");
            value(v, true);
            o.markup('"');
        }
        o.markup('>');
        value(c.value(), false);
        if (!c.hasEntries()) {
            closeTag(c, last);
            continue;
        }
        if (indent) o.markup("\r\n");
        stack.push_back({c, XmlElementRef::Children(c), l + 1, last});
    }
}

std::string XMLDocument::save(const Value& oElement, const Value& cFile, const Value& cEncoding,
                              const Value& lCharRefs, const Value& nLevel) {
    const bool outermost = oElement.isNil();
    const auto level = static_cast<long>(nLevel.toNumber(0));
    std::string encoding = "UTF-8";
    if (cEncoding.isText()) encoding = cEncoding.asText();
    else if (cEncoding.isLogical()) encoding = cEncoding.asLogical() ? "UTF-8" : "";

    // Only the outermost call converts; the element's children come back in 852.
    std::string out;
    const OemForms* forms = outermost ? XmlOutput::formsNamed(encoding, lCharRefs.toLogical(false)) : XmlOutput::none();
    // A document read from a text is written back at about that text's size:
    // in UTF-8 about the size it was read at, or a quarter more than its 852
    // form, so that the output is not copied once it outgrows the string.
    if (outermost && oRoot && oRoot->tree()) {
        const XmlTree& tree = *oRoot->tree();
        const bool utf8 = forms != XmlOutput::formsNamed("Windows-1250", false) && forms != XmlOutput::none();
        const std::size_t text = utf8 ? std::max(tree.sourceSize(), tree.textSize() + tree.textSize() / 4) : tree.textSize();
        out.reserve(text + tree.size() * 16);
    }
    {
        XmlOutput o(out, forms);
        const XMLObject* top = outermost ? oRoot.get() : fromValue<std::shared_ptr<XMLObject>>(oElement).get();
        if (outermost) {
            if (declaration) {
                o.markup("<?xml version=\"1.0\"");
                if (!encoding.empty()) {
                    o.markup(" encoding=\"");
                    o.text(encoding);
                    o.markup('"');
                }
                o.markup("?>");
                if (indent) o.markup("\r\n");
            }
            if (!header.isEmpty()) o.text(header.isText() ? header.asText() : Var2Char(header));
        }
        if (top) write(o, *top, level);
    }
    if (!outermost) return out;

    if (cFile.isText() && !atomicWrite(cFile.asText(), out)) {
        Niepowodzenie("Wystąpił problem w trakcie zapisu dokumentu XML do pliku "_cp + ConvToOemCP(cFile.asText()) + ".");
        reportCallStack();
    }
    return out;
}

Value XMLDocument::selectSingleNode(Args& a) { return send(Value(oRoot), "selectSingleNode", a); }
Value XMLDocument::select(Args& a) { return send(Value(oRoot), "select", a); }
Value XMLDocument::selectValue(Args& a) { return send(Value(oRoot), "selectValue", a); }
Value XMLDocument::selectTextValue(Args& a) { return send(Value(oRoot), "selectTextValue", a); }
Value XMLDocument::selectDateValue(Args& a) { return send(Value(oRoot), "selectDateValue", a); }
Value XMLDocument::count(const Value& path) { return send(Value(oRoot), "count", path); }
Value XMLDocument::findSingleNode(const Value& name) { return send(Value(oRoot), "findSingleNode", name); }

void XMLDocument::describe(ClassBuilder<XMLDocument>& c) {
    using D = XMLDocument;
    const auto text = [](const Args& a, std::size_t i) { return fromValue<std::string>(arg(a, i)); };
    c.member("oRoot", &D::oRoot, Vis::Hidden)
        .member("aNoEndObjects", &D::aNoEndObjects, Vis::Hidden)
        .member("header", &D::header)
        .member("trim", &D::trim)
        .member("indent", &D::indent)
        .member("declaration", &D::declaration)
        .classMethod("UTFtoOEM", [text](const ClassInfo&, Args& a) { return UTFtoOEM(text(a, 0)); })
        .classMethod("OEMtoUTF",
                     [text](const ClassInfo&, Args& a) { return OEMtoUTF(text(a, 0), arg(a, 1).toLogical(true)); })
        .classMethod("AmpToSign", [text](const ClassInfo&, Args& a) { return AmpToSign(text(a, 0)); })
        .method("SignToAmp", [](D& d, Args& a) { return d.SignToAmp(arg(a, 0), arg(a, 1).toLogical(true)); })
        .method("init", [](D& d, Args&) { d.init(); return d.self(); })
        .method("destroy", [](D& d, Args&) { d.destroy(); })
        .method("load", [](D& d, Args& a) { d.load(arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3)); })
        .method("save", [](D& d, Args& a) { return d.save(arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3), arg(a, 4)); })
        .method("getRootElement", [](D& d, Args&) { return d.getRootElement(); })
        .method("setNoEndObjects", [](D& d, Args& a) { d.setNoEndObjects(arg(a, 0)); })
        .method("count", [](D& d, Args& a) { return d.count(arg(a, 0)); })
        .method("select", [](D& d, Args& a) { return d.select(a); })
        .method("selectSingleNode", [](D& d, Args& a) { return d.selectSingleNode(a); })
        .method("selectValue", [](D& d, Args& a) { return d.selectValue(a); })
        .method("selectTextValue", [](D& d, Args& a) { return d.selectTextValue(a); })
        .method("selectDateValue", [](D& d, Args& a) { return d.selectDateValue(a); })
        .method("findSingleNode", [](D& d, Args& a) { return d.findSingleNode(arg(a, 0)); })
        .classMethod("getInfoFromCertificate",
                     [](const ClassInfo&, Args& a) { return xmlsign::getInfoFromCertificate(arg(a, 0)); })
        .classMethod("calculateHashForB64",
                     [](const ClassInfo&, Args& a) { return Value(xmlsign::calculateHashForB64(arg(a, 0))); })
        .classMethod("ignoreNamespace", [](const ClassInfo&, Args& a) { return xmlvalid::ignoreNamespace(arg(a, 0)); })
        .classMethod("parseXmlValidationError",
                     [](const ClassInfo&, Args& a) { return xmlvalid::parseXmlValidationError(arg(a, 0)); })
        .method("parseXmlValidationError",
                [](D&, Args& a) { return xmlvalid::parseXmlValidationError(arg(a, 0)); })
        .classMethod("SignSubPath", [](const ClassInfo&, Args&) { return Value(xmlsign::SignSubPath()); }, Vis::Hidden)
        .method("signWithXades",
                [](D& d, Args& a) { return xmlsign::signWithXades(d, arg(a, 0), arg(a, 1), arg(a, 2)); })
        .method("schemaValidate", [](D& d, Args& a) { return Value(xmlvalid::schemaValidate(d, arg(a, 0))); })
        .classMethod("INITCLASS", [](const ClassInfo& cls, Args&) { return cls.classObject(); });
}

KAD_REGISTER(XMLDocument, "XMLDocument") { XMLDocument::describe(c); }

}  // namespace kad
