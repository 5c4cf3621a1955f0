// XMLObject, the element of every XML tree in the system: a name (namespace
// prefix included), one value, attributes as ordered name-value pairs, children
// in document order, a link to the parent and a namespace switch that passes
// down the tree; its own unescaped text forms and the "/" path queries. An
// element read from a document stands for a node of its compact tree, whose
// children and attributes become objects and arrays only when asked for.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Array.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"
#include "xml/XmlTree.h"

namespace kad {

template <class T>
class ClassBuilder;

class XMLObject : public virtual Object {
    KAD_CLASS(XMLObject)
public:
    XMLObject() = default;
    // An element as `XMLObject():new(parent, name, value)` makes it; it is not
    // put into the parent's child list.
    static std::shared_ptr<XMLObject> make(const ObjectRef& parent, std::string name, Value value);
    // The element of a node of a compact tree.
    static std::shared_ptr<XMLObject> of(std::shared_ptr<const XmlTree> tree, XmlTree::Index node,
                                         const ObjectRef& parent);
    // The element that turns any value into: an XMLObject (a subclass too), or null.
    static XMLObject* cast(const Value& v);

    void init(const Value& parent, const Value& name, const Value& value);
    void destroy();

    const std::string& getName() const { return cName; }
    const Value& getValue() const { return cValue; }
    void setValue(Value v) { cValue = std::move(v); }
    Value getParent() const;
    void setParent(const Value& parent);
    // The element's own list, not a copy.
    const ArrayRef& getChildList() const;
    // The children for a walk that changes nothing; creates no list, but
    // makes the objects of children still in the tree.
    const std::vector<Value>& childItems() const;
    Value getObject(std::string_view name) const;
    Value getChild(std::string_view name) const { return getObject(name); }

    // An element object, or a name and a value; anything else raises
    // "Nie można dodać elementu XML".
    Value addChild(const Value& child, const Value& value = {});
    Value addChildIfNotEmpty(const Value& child, const Value& value = {});
    Value addChildIfNotNull(const Value& child, const Value& value = {});
    Value insChildByName(const Value& child, const Value& value, const Value& order);
    void removeChild(const Value& child);
    void remove();
    void clearChildrens();
    // Appends an element built here; the parser's and builders' fast path.
    void appendChild(std::shared_ptr<XMLObject> child);

    void setAtribute(const Value& name, Value value);
    void setAtributes(const Value& pairs);
    // The value of the first pair of that name, "" when there is none.
    Value getAtribute(std::string_view name) const;
    ArrayRef getAtributes() const;
    bool removeAtribute(std::string_view name);
    Value getAtributeAsNumber(std::string_view name, const Value& fallback) const;
    // The attribute list itself (null when none was set), for readers that copy nothing.
    const ArrayRef& atributeList() const;

    // What the walks read without making objects: the tree this element was
    // read from (null for one built in code), its node there, and whether its
    // children and attributes are still only there.
    const XmlTree* tree() const { return tree_.get(); }
    XmlTree::Index treeNode() const { return node_; }
    bool childrenInTree() const { return childrenInTree_; }
    bool atributesInTree() const { return atributesInTree_; }
    // The element object of a node below this element: chain holds the nodes
    // from this element's child in the tree down to it. Makes the child lists
    // on the way, so the object stays the same for as long as the tree lives.
    Value objectOf(const std::vector<XmlTree::Index>& chain);

    void setPrefix(const Value& prefix);
    void sort(const Value& block, const Value& filter);
    // The effective switch: the own one, else the parent's, else false.
    bool ignoreNamespace() const;
    void setIgnoreNamespace(const Value& v);

    std::string outer(bool indent = false, long level = 0) const;
    std::string inner(bool indent = false, long level = 0) const;

    // Path queries; a null start means the receiver with the start path "".
    // A NIL switch means the start element's ignoreNamespace (false for count).
    Value selectSingleNode(const std::string& path, const std::shared_ptr<XMLObject>& start = nullptr,
                           const std::string& startPath = {}, const Value& ignoreNs = {});
    ArrayRef select(const std::string& path, const std::shared_ptr<XMLObject>& start = nullptr,
                    const std::string& startPath = {}, const Value& ignoreNs = {});
    long count(const std::string& path, const std::shared_ptr<XMLObject>& start = nullptr,
               const std::string& startPath = {}, const Value& ignoreNs = {});
    Value selectValue(const std::string& path, const std::shared_ptr<XMLObject>& start = nullptr,
                      const std::string& startPath = {}, const Value& ignoreNs = {});
    Value selectTextValue(const std::string& path, const std::shared_ptr<XMLObject>& start = nullptr,
                          const std::string& startPath = {}, const Value& ignoreNs = {});
    Value selectDateValue(const std::string& path, const std::shared_ptr<XMLObject>& start = nullptr,
                          const std::string& startPath = {}, const Value& ignoreNs = {});
    Value findSingleNode(std::string_view name);

private:
    std::shared_ptr<XMLObject> childFrom(const Value& child, const Value& value);
    Value addChecked(const Value& child, const Value& value, bool skipEmptyValue);
    void appendOuter(std::string& out, bool indent, long level) const;
    void appendInner(std::string& out, bool indent, long level) const;
    static const std::vector<Value>& noChildren();
    // The start element of a query (the receiver when none is given, with the
    // start path ""), and the namespace switch it works with.
    XMLObject& queryStart(const std::shared_ptr<XMLObject>& start, const Value& ignoreNs, bool& sw,
                          std::string_view& startPath);
    bool matchedValue(const std::string& path, const std::shared_ptr<XMLObject>& start, const std::string& startPath,
                      const Value& ignoreNs, Value& value);
    void childrenFromTree() const;
    void atributesFromTree() const;
    void releaseTree() const;

    // The parent is held weakly: it owns its children through aChild, and a
    // strong link back would keep every tree alive for ever.
    std::weak_ptr<Object> oParent;
    mutable ArrayRef aChild;  // made on first use: most elements never have children
    std::string cName = "Object";
    Value cValue = "";
    mutable ArrayRef aAtributes;  // null until the first attribute is set
    Value lIgnoreNamespace;       // NIL: follow the parent
    // The compact tree, held while children or attributes are still only there.
    mutable std::shared_ptr<const XmlTree> tree_;
    XmlTree::Index node_ = XmlTree::kNone;
    mutable bool childrenInTree_ = false;
    mutable bool atributesInTree_ = false;

public:
    ~XMLObject() override;
    // The by-name member table; the registration at the end of the .cpp runs it.
    static void describe(ClassBuilder<XMLObject>& c);
};

}  // namespace kad
