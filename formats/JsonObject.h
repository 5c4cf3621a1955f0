// JsonObject, one node of a JSON tree: a name ("Object" unless given), a value
// (text, logical, number or list of texts) and ordered children; the parent
// link is a back reference that never owns. Path and name queries walk the
// tree with a stack of their own, so any depth is safe, and so is dropping it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Array.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace kad {

class JsonObject : public virtual Object {
    KAD_CLASS(JsonObject)
public:
    JsonObject() = default;
    // For the readers: a node with its parent link, name and value at once.
    JsonObject(const std::shared_ptr<JsonObject>& parent, std::string name, Value value)
        : oParent(parent), cName(std::move(name)), cValue(std::move(value)) {}
    ~JsonObject() override;

    void init(const Value& parent, const Value& name, const Value& value);
    // The node's own list, made on first use.
    virtual ArrayRef getChildList();
    Value getChild(const std::string& name);
    Value addChild(const Value& node);
    Value getParent() const;
    Value setName(const Value& name);
    const std::string& getName() const { return cName; }
    Value setValue(const Value& value);
    const Value& getValue() const { return cValue; }
    Value getObject(const std::string& name) const;
    ArrayRef select(const std::string& path, const Value& start = {}, const std::string& prefix = {});
    Value selectSingleNode(const std::string& path, const Value& start = {}, const std::string& prefix = {});
    Value findSingleNode(const std::string& name);

    // For the reader and the writer: a new node under `parent`, appended to it.
    static std::shared_ptr<JsonObject> addNew(const std::shared_ptr<JsonObject>& parent, std::string name,
                                              Value value = Value(std::string()));
    // The children, or null when the node has none.
    const std::vector<Value>* children() const { return aChild ? &aChild->items() : nullptr; }
    bool hasChildren() const { return aChild && !aChild->empty(); }

    std::weak_ptr<JsonObject> oParent;
    ArrayRef aChild;
    std::string cName = "Object";
    Value cValue = Value(std::string());
};

std::shared_ptr<JsonObject> jsonNodeOf(const Value& v);

}  // namespace kad
