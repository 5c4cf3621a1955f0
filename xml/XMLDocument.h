// XMLDocument, the program's XML document: a tree of XMLObject elements under a
// pseudo-root named "XMLDocument", loaded from a file or a text in UTF-8,
// Windows-1250 or code page 852 and saved back in the chosen encoding; the
// system's converters UTFtoOEM, OEMtoUTF, AmpToSign and SignToAmp; and the path
// queries, handed to the root element.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/Array.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace kad {

template <class T>
class ClassBuilder;
class XMLObject;
class XmlOutput;

class XMLDocument : public virtual Object {
    KAD_CLASS(XMLDocument)
public:
    XMLDocument();

    // The class methods, usable without a document.
    static std::string UTFtoOEM(std::string_view utf8);
    static std::string OEMtoUTF(std::string_view oem852, bool charRefs = true);
    static std::string AmpToSign(std::string_view text);
    // Escapes a value of any kind for XML text; trims it when `trim` is set.
    std::string SignToAmp(const Value& value, bool quotes = true) const;

    void init();
    void destroy();
    // Parses a text (cText a text) or the file cFile into a new tree; never fails.
    void load(const Value& cFile, const Value& cText = {}, const Value& lConvert = {},
              const Value& lCheckSignature = {});
    // The XML text of the document (or of oElement's children); written to cFile
    // when given, replacing the file only when the whole text was written.
    std::string save(const Value& oElement = {}, const Value& cFile = {}, const Value& cEncoding = {},
                     const Value& lCharRefs = {}, const Value& nLevel = {});

    const std::shared_ptr<XMLObject>& getRootElement() const { return oRoot; }
    void setNoEndObjects(const Value& names);

    Value selectSingleNode(Args& a);
    Value select(Args& a);
    Value selectValue(Args& a);
    Value selectTextValue(Args& a);
    Value selectDateValue(Args& a);
    Value count(const Value& path);
    Value findSingleNode(const Value& name);

    Value header;
    bool trim = false;
    bool indent = false;
    bool declaration = true;

    static void describe(ClassBuilder<XMLDocument>& c);

private:
    // The children of top, nLevel `level`, as save writes them.
    void write(XmlOutput& out, const XMLObject& top, long level) const;

    std::shared_ptr<XMLObject> oRoot;
    ArrayRef aNoEndObjects;
};

}  // namespace kad
