// XmlElementRef, one element as the library's read-only walks (the writer, the
// text forms, the path queries) see it: an XMLObject, or a node of a compact
// tree that no object stands for yet. Reading through it makes no object and
// copies nothing; names and values are read where they are.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/runtime/Array.h"
#include "platform/runtime/Value.h"
#include "xml/XMLObject.h"
#include "xml/XmlTree.h"

namespace kad {

// A name or a value: a runtime value of an element object, or text of a tree.
struct XmlText {
    const Value* value = nullptr;
    std::string_view text;

    bool isText() const { return !value || value->isText(); }
    std::string_view asText() const { return value ? std::string_view(value->asText()) : text; }
    Value toValue() const { return value ? *value : Value(text); }
};

class XmlElementRef {
public:
    XmlElementRef() = default;
    explicit XmlElementRef(const XMLObject& e) : object_(&e), tree_(e.tree()), node_(e.treeNode()) {}
    XmlElementRef(const XmlTree& t, XmlTree::Index n) : tree_(&t), node_(n) {}

    explicit operator bool() const { return object_ || tree_; }
    const XMLObject* object() const { return object_; }
    XmlTree::Index node() const { return node_; }

    std::string_view name() const { return object_ ? std::string_view(object_->getName()) : tree_->name(node_); }
    XmlText value() const { return object_ ? XmlText{&object_->getValue(), {}} : XmlText{nullptr, tree_->value(node_)}; }
    // Whether the child list holds any entry, elements or not.
    bool hasEntries() const {
        return childrenInTree() ? tree_->node(node_).firstChild != XmlTree::kNone : !object_->childItems().empty();
    }

    // The attribute pairs in order; an entry of an element's list that is not
    // a pair gives false.
    std::size_t atributeCount() const {
        if (atributesInTree()) return tree_->node(node_).attributeCount;
        const ArrayRef& list = object_->atributeList();
        return list ? list->size() : 0;
    }
    bool atribute(std::size_t i, XmlText& name, XmlText& value) const {
        if (atributesInTree()) {
            const XmlTree::Attribute& a = tree_->attributes(node_)[i];
            name = {nullptr, tree_->text(a.name)};
            value = {nullptr, tree_->text(a.value)};
            return true;
        }
        const Value& v = object_->atributeList()->items()[i];
        if (!v.isArray() || v.asArray()->size() < 2) return false;
        name = {&v.asArray()->at(1), {}};
        value = {&v.asArray()->at(2), {}};
        return true;
    }

    // The child elements in order; entries that are not elements are passed over.
    class Children {
    public:
        Children() = default;
        explicit Children(const XmlElementRef& parent) {
            if (parent.childrenInTree()) {
                tree_ = parent.tree_;
                next_ = tree_->node(parent.node_).firstChild;
            } else {
                items_ = &parent.object_->childItems();
            }
        }
        // False at the end. last: the child was the list's last entry; entry:
        // the list's own value of an element object (null for a tree node).
        bool next(XmlElementRef& child, bool* last = nullptr, const Value** entry = nullptr) {
            if (tree_) {
                if (next_ == XmlTree::kNone) return false;
                child = XmlElementRef(*tree_, next_);
                next_ = tree_->node(next_).nextSibling;
                if (last) *last = next_ == XmlTree::kNone;
                if (entry) *entry = nullptr;
                return true;
            }
            while (i_ < items_->size()) {
                const Value& v = (*items_)[i_++];
                const XMLObject* e = XMLObject::cast(v);
                if (!e) continue;
                child = XmlElementRef(*e);
                if (last) *last = i_ == items_->size();
                if (entry) *entry = &v;
                return true;
            }
            return false;
        }

    private:
        const XmlTree* tree_ = nullptr;
        XmlTree::Index next_ = XmlTree::kNone;
        const std::vector<Value>* items_ = nullptr;
        std::size_t i_ = 0;
    };

private:
    bool childrenInTree() const { return !object_ || object_->childrenInTree(); }
    bool atributesInTree() const { return !object_ || object_->atributesInTree(); }

    const XMLObject* object_ = nullptr;
    const XmlTree* tree_ = nullptr;
    XmlTree::Index node_ = XmlTree::kNone;
};

}  // namespace kad
