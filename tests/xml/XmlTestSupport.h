// Shared helpers of the XML tests: documents and elements made by name, as the
// system makes them, and a recorder of the failure messages the library shows.
#pragma once

#include <string>
#include <vector>

#include "outside/sibling/Messages.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Value.h"

namespace kad::test {

inline Value newDocument() { return send(ClassObject("XMLDocument"), "new"); }

inline Value newElement(const Value& parent = {}, const Value& name = {}, const Value& value = {}) {
    return send(ClassObject("XMLObject"), "new", parent, name, value);
}

inline Value loadText(const std::string& text, const Value& convert = {}) {
    Value doc = newDocument();
    send(doc, "load", Value(), Value(text), convert);
    return doc;
}

// The document element: the first child of the pseudo-root.
inline Value topElement(const Value& doc) {
    const Value root = send(doc, "getRootElement");
    return send(root, "getChildList").asArray()->get(1);
}

inline std::string nameOf(const Value& element) { return send(element, "getName").asText(); }

inline std::vector<std::string> childNames(const Value& element) {
    std::vector<std::string> names;
    const Value children = send(element, "getChildList");
    for (const Value& c : children.asArray()->items()) names.push_back(nameOf(c));
    return names;
}

// Records every message shown while it lives.
class MessageRecorder {
public:
    MessageRecorder() {
        setMessageHook([this](MessageKind, const std::string& text) {
            texts.push_back(text);
            return Value(false);
        });
    }
    ~MessageRecorder() { setMessageHook(nullptr); }
    std::vector<std::string> texts;
};

}  // namespace kad::test
