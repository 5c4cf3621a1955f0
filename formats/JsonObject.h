// JsonObject, one node of a JSON tree: a name ("Object" unless given), a value
// (text, logical, number or list of texts) and ordered children; the parent
// link is a back reference that never owns. Path and name queries walk the
// tree with a stack of their own, so any depth is safe, and so is dropping it.
// A node the strict reader made keeps its children as records until someone
// asks for them: then they become nodes, once, and stay.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Array.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace kad {

namespace json {
class JsonRecords;
}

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
    const std::vector<Value>* children() const {
        if (records_) makeChildren();
        return aChild ? &aChild->items() : nullptr;
    }
    bool hasChildren() const { return records_ || (aChild && !aChild->empty()); }

    // For the strict reader: the node's children are records first..first+count-1
    // (count > 0) of `records`, made into nodes when first asked for.
    void childrenAsRecords(std::shared_ptr<const json::JsonRecords> records, std::size_t first, std::size_t count);
    // For the writer: the records standing for the children, or null once
    // they are nodes (then `aChild` holds them).
    const json::JsonRecords* childRecords(std::size_t& first, std::size_t& count) const {
        first = first_;
        count = count_;
        return records_.get();
    }

    std::weak_ptr<JsonObject> oParent;
    // Read through children() or getChildList(): a node read by the strict
    // reader makes its list on the first such call.
    mutable ArrayRef aChild;
    std::string cName = "Object";
    Value cValue = Value(std::string());

private:
    void makeChildren() const;

    mutable std::shared_ptr<const json::JsonRecords> records_;
    std::size_t first_ = 0;
    std::size_t count_ = 0;
};

std::shared_ptr<JsonObject> jsonNodeOf(const Value& v);

}  // namespace kad
