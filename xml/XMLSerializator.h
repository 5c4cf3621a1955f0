// XMLSerializator: any runtime value (text, date, number, logical, array,
// object, nested) as an XML element tree and back. Objects are walked through
// their class description; classes may take part through the hooks
// PrzygotujDoSerializacji, PoprawPoSerializacji and PoDeserializacji.
#pragma once

#include "platform/runtime/Object.h"

namespace kad {

class XMLSerializator : public virtual Object {
    KAD_CLASS(XMLSerializator)
public:
    // Nesting deeper than this is a cycle (or a crafted file): it is refused
    // instead of exhausting the stack.
    static constexpr int kMaxDepth = 256;

    Value Serializuj(const Value& value, const Value& exclude);
    Value DeserializujPlik(const Value& path);
    Value DeserializujMemo(const Value& text);
    Value Deserializuj(const Value& document);

    void SerializujObiekt(const Value& value, const Value& element, const Value& exclude, int depth = 0);
    Value DeserializujObiekt(const Value& element, int depth = 0);

    Value oXMLDocument;
};

}  // namespace kad
