// JsonDocument, a JSON document: a root node named "JsonDocument" owning a tree
// of JsonObject nodes, read from a text or a file by the lenient reader (or, on
// request, the strict RFC 8259 one), queried by path and name, and written in
// the system's compact form in UTF-8 or Windows-1250.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/Array.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace kad {

class JsonObject;

class JsonDocument : public virtual Object {
    KAD_CLASS(JsonDocument)
public:
    JsonDocument() = default;

    static std::string EscapeCharacters(std::string_view text);
    static std::string UnEscapeCharacters(std::string_view text);
    void init();
    // Strict reading raises an Error and keeps the previous tree.
    void load(const Value& fileName, const Value& text = {}, const Value& utf8 = {}, const Value& strict = {});
    std::string save(const Value& node = {}, const Value& fileName = {}, const Value& encoding = {},
                     const Value& references = {});
    const std::shared_ptr<JsonObject>& getRootElement() const { return oRoot; }
    ArrayRef select(const std::string& path);
    Value selectSingleNode(const std::string& path);
    Value findSingleNode(const std::string& name);

    // "Wystąpił problem w trakcie zapisu dokumentu Json do pliku."
    static std::string saveFailureText();

private:
    static std::shared_ptr<JsonObject> newRoot();

    std::shared_ptr<JsonObject> oRoot = newRoot();
};

}  // namespace kad
