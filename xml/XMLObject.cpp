// The XML element: structure, attributes, the unescaped text forms and the path
// queries. Every walk over a whole subtree (destruction, destroy, setPrefix,
// outer, count, the queries) keeps its own stack instead of recursing: a
// document with many unclosed tags nests as deep as it is long, and must not
// exhaust the call stack. The walks skip child list entries that are not
// elements; only a caller putting other values into the list makes them.
// An element read from a document keeps its children and attributes in the
// compact tree until something asks for the list or changes it; read-only
// walks go through XmlElementRef and make no objects. The children's objects
// are made all at once, in the list, so the object of a node stays one.
#include "xml/XMLObject.h"

#include <algorithm>
#include <vector>

#include "outside/sibling/Messages.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/StdNumber.h"
#include "platform/runtime/StdText.h"
#include "platform/runtime/Var2Char.h"
#include "platform/text/Literal.h"
#include "xml/XmlElementRef.h"

namespace kad {
namespace {

XMLObject* asElement(const Value& v) { return XMLObject::cast(v); }

// A pair of the attribute list: an array whose first two entries are name and value.
const Array* pairOf(const Value& v) { return v.isArray() && v.asArray()->size() >= 2 ? v.asArray().get() : nullptr; }

bool pairNamed(const Value& v, std::string_view name) {
    const Array* p = pairOf(v);
    return p && p->at(1).isText() && p->at(1).asText() == name;
}

void appendText(std::string& out, const Value& v) {
    if (v.isText()) out += v.asText();
    else out += Var2Char(v);
}

void appendText(std::string& out, const XmlText& t) {
    if (t.value) appendText(out, *t.value);
    else out += t.text;
}

// The value and child count of any child object: elements directly, other
// objects through their methods.
Value valueOf(const Value& child) {
    if (XMLObject* e = asElement(child)) return e->getValue();
    return send(child, "getValue");
}

std::size_t childCountOf(const Value& child) {
    if (XMLObject* e = asElement(child)) return e->getChildList()->size();
    const Value list = send(child, "getChildList");
    return list.isArray() ? list.asArray()->size() : 0;
}

// The sibling library's AInsOrAdd: insert at a 1-based position, append past the end.
void insertAt(Array& list, std::size_t pos, Value v) {
    auto& items = list.items();
    if (pos >= 1 && pos <= items.size()) items.insert(items.begin() + static_cast<long>(pos - 1), std::move(v));
    else items.push_back(std::move(v));
}

[[noreturn]] void cannotAdd() { RaiseError("Nie można dodać elementu XML"_cp); }

// A list about to go, when nothing else holds it: its elements are released
// one by one, each handing its own list on first, so releasing a deep tree
// never recurses and never gathers a whole level in one buffer.
bool releasable(const ArrayRef& list) { return list && list.use_count() == 1 && !list->empty(); }

}  // namespace

const std::vector<Value>& XMLObject::noChildren() {
    static const std::vector<Value> none;
    return none;
}

XMLObject* XMLObject::cast(const Value& v) {
    if (!v.isObject()) return nullptr;
    Object* o = v.asObject().get();
    // The exact class answers without a cast; subclasses go through dynamic_cast.
    static const ClassInfo* const own = &staticClass();
    const SelfView view = o->kadView();
    if (view.cls == own) return static_cast<XMLObject*>(view.self);
    return dynamic_cast<XMLObject*>(o);
}

XMLObject::~XMLObject() {
    if (!releasable(aChild)) return;
    std::vector<ArrayRef> lists;
    lists.push_back(std::move(aChild));
    while (!lists.empty()) {
        auto& items = lists.back()->items();
        if (items.empty()) {
            lists.pop_back();
            continue;
        }
        Value v = std::move(items.back());
        items.pop_back();
        if (v.isObject() && v.asObject().use_count() == 1)
            if (XMLObject* e = asElement(v); e && releasable(e->aChild)) lists.push_back(std::move(e->aChild));
    }
}

std::shared_ptr<XMLObject> XMLObject::make(const ObjectRef& parent, std::string name, Value value) {
    auto e = std::make_shared<XMLObject>();
    e->oParent = parent;
    e->cName = std::move(name);
    e->cValue = std::move(value);
    return e;
}

std::shared_ptr<XMLObject> XMLObject::of(std::shared_ptr<const XmlTree> tree, XmlTree::Index node,
                                         const ObjectRef& parent) {
    const XmlTree::Node& n = tree->node(node);
    auto e = make(parent, std::string(tree->name(node)), Value(tree->value(node)));
    e->node_ = node;
    e->childrenInTree_ = n.firstChild != XmlTree::kNone;
    e->atributesInTree_ = n.attributeCount != 0;
    if (e->childrenInTree_ || e->atributesInTree_) e->tree_ = std::move(tree);
    return e;
}

void XMLObject::releaseTree() const {
    if (!childrenInTree_ && !atributesInTree_) tree_ = nullptr;
}

void XMLObject::childrenFromTree() const {
    if (!childrenInTree_) return;
    childrenInTree_ = false;
    const ObjectRef me = const_cast<XMLObject*>(this)->self();
    std::vector<Value> items;
    for (XmlTree::Index c = tree_->node(node_).firstChild; c != XmlTree::kNone; c = tree_->node(c).nextSibling)
        items.emplace_back(of(tree_, c, me));
    aChild = makeArray(std::move(items));
    releaseTree();
}

void XMLObject::atributesFromTree() const {
    if (!atributesInTree_) return;
    atributesInTree_ = false;
    const XmlTree::Node& n = tree_->node(node_);
    const XmlTree::Attribute* a = tree_->attributes(node_);
    std::vector<Value> pairs;
    pairs.reserve(n.attributeCount);
    for (XmlTree::Index i = 0; i < n.attributeCount; ++i)
        pairs.emplace_back(makeArray({Value(tree_->text(a[i].name)), Value(tree_->text(a[i].value))}));
    aAtributes = makeArray(std::move(pairs));
    releaseTree();
}

const ArrayRef& XMLObject::getChildList() const {
    childrenFromTree();
    if (!aChild) aChild = makeArray();
    return aChild;
}

const std::vector<Value>& XMLObject::childItems() const {
    childrenFromTree();
    return aChild ? aChild->items() : noChildren();
}

const ArrayRef& XMLObject::atributeList() const {
    atributesFromTree();
    return aAtributes;
}

Value XMLObject::objectOf(const std::vector<XmlTree::Index>& chain) {
    XMLObject* at = this;
    Value found;
    const auto nodeOf = [](const Value& v) {
        const XMLObject* e = asElement(v);
        return e ? e->node_ : XmlTree::kNone;
    };
    for (XmlTree::Index node : chain) {
        // A list made from the tree holds the nodes' objects in the tree's
        // order, which is the order of their numbers; a list changed since is
        // searched through.
        const auto& items = at->childItems();
        auto it = std::lower_bound(items.begin(), items.end(), node,
                                   [&](const Value& v, XmlTree::Index n) { return nodeOf(v) < n; });
        if (it == items.end() || nodeOf(*it) != node)
            it = std::find_if(items.begin(), items.end(), [&](const Value& v) { return nodeOf(v) == node; });
        if (it == items.end()) return {};
        found = *it;
        at = asElement(found);
    }
    return found;
}

void XMLObject::init(const Value& parent, const Value& name, const Value& value) {
    setParent(parent);
    cName = name.isNil() ? std::string("Object") : fromValue<std::string>(name);
    aChild = nullptr;
    childrenInTree_ = false;
    releaseTree();
    cValue = value.isNil() ? Value("") : value;
    lIgnoreNamespace = Value();
}

void XMLObject::destroy() {
    // Children still in the tree have no objects: there is nothing to unlink.
    std::vector<Value> pending;
    oParent.reset();
    if (!childrenInTree_) pending.assign(childItems().rbegin(), childItems().rend());
    clearChildrens();
    while (!pending.empty()) {
        const Value v = std::move(pending.back());
        pending.pop_back();
        XMLObject* e = asElement(v);
        if (!e) {
            if (v.isObject() && IsMethod(v, "destroy")) send(v, "destroy");
            continue;
        }
        e->oParent.reset();
        if (!e->childrenInTree_) pending.insert(pending.end(), e->childItems().rbegin(), e->childItems().rend());
        e->clearChildrens();
    }
}

Value XMLObject::getParent() const {
    ObjectRef p = oParent.lock();
    return p ? Value(std::move(p)) : Value();
}

void XMLObject::setParent(const Value& parent) { oParent = fromValue<ObjectRef>(parent); }

Value XMLObject::getObject(std::string_view name) const {
    for (const Value& v : childItems())
        if (XMLObject* e = asElement(v); e && e->cName == name) return v;
    return {};
}

void XMLObject::appendChild(std::shared_ptr<XMLObject> child) {
    childrenFromTree();
    if (!aChild) {
        aChild = makeArray();
        aChild->items().reserve(4);
    }
    aChild->add(Value(std::move(child)));
}

void XMLObject::clearChildrens() {
    aChild = nullptr;
    childrenInTree_ = false;
    releaseTree();
}

Value XMLObject::addChild(const Value& child, const Value& value) {
    if (child.isObject()) {
        getChildList()->add(child);
        return child;
    }
    if (!child.isText()) cannotAdd();
    if (value.isText()) {
        for (char bad : {'\xD0', '\x14', '\xCF'}) {
            if (value.asText().find(bad) == std::string::npos) continue;
            Niepowodzenie("Ciąg znaków \""_cp + AllTrim(value.asText()) + "\" może zawierać nieprawidłowy znak \""_cp +
                          std::string(1, bad) + "\".");
        }
    }
    Value e(make(self(), child.asText(), value.isNil() ? Value("") : value));
    getChildList()->add(e);
    return e;
}

std::shared_ptr<XMLObject> XMLObject::childFrom(const Value& child, const Value& value) {
    if (!child.isText()) cannotAdd();
    return make(self(), child.asText(), value.isNil() ? Value("") : value);
}

Value XMLObject::addChecked(const Value& child, const Value& value, bool skipEmptyValue) {
    if (!child.isObject() && !child.isText()) cannotAdd();
    if (skipEmptyValue && child.isText() && value.isEmpty()) return {};
    const Value e = child.isObject() ? child : Value(childFrom(child, value));
    if (valueOf(e).isEmpty() && childCountOf(e) == 0) return {};
    return addChild(e);
}

Value XMLObject::addChildIfNotEmpty(const Value& child, const Value& value) { return addChecked(child, value, true); }

Value XMLObject::addChildIfNotNull(const Value& child, const Value& value) { return addChecked(child, value, false); }

Value XMLObject::insChildByName(const Value& child, const Value& value, const Value& order) {
    const Value e = child.isObject() ? child : Value(childFrom(child, value));
    XMLObject* ne = asElement(e);
    Array& list = *getChildList();
    const auto nameAt = [&](std::size_t k) -> const std::string* {
        XMLObject* c = asElement(list.at(k));
        return c ? &c->cName : nullptr;
    };
    if (ne) {
        for (std::size_t k = list.size(); k >= 1; --k) {
            if (const std::string* n = nameAt(k); n && *n == ne->cName) {
                insertAt(list, k + 1, e);
                return e;
            }
        }
    }
    if (order.isArray()) {
        const auto entries = order.asArray()->items();  // a copy: the block-free loop must not see changes
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            for (std::size_t k = list.size(); k >= 1; --k) {
                if (k == 1 && it->isEmpty()) {
                    insertAt(list, 1, e);
                    return e;
                }
                if (const std::string* n = nameAt(k); n && it->isText() && *n == it->asText()) {
                    insertAt(list, k + 1, e);
                    return e;
                }
            }
        }
    }
    list.add(e);
    return e;
}

void XMLObject::removeChild(const Value& child) {
    if (!child.isObject()) return;
    auto& items = getChildList()->items();
    auto it = std::find_if(items.begin(), items.end(),
                           [&](const Value& v) { return v.isObject() && v.asObject() == child.asObject(); });
    if (it != items.end()) items.erase(it);
}

void XMLObject::remove() {
    const Value parent = getParent();
    if (parent.isEmpty()) return;
    if (XMLObject* p = asElement(parent)) p->removeChild(Value(self()));
    else send(parent, "removeChild", self());
}

void XMLObject::setAtribute(const Value& name, Value value) {
    const std::string n = fromValue<std::string>(name);
    atributesFromTree();
    if (!aAtributes) aAtributes = makeArray();
    for (Value& v : aAtributes->items()) {
        if (!pairNamed(v, n)) continue;
        v.asArray()->at(2) = std::move(value);
        return;
    }
    aAtributes->add(Value(makeArray({Value(n), std::move(value)})));
}

void XMLObject::setAtributes(const Value& pairs) {
    const ArrayRef src = fromValue<ArrayRef>(pairs);
    atributesInTree_ = false;
    releaseTree();
    if (!src) {
        aAtributes = nullptr;
        return;
    }
    auto copy = makeArray();
    for (const Value& v : src->items()) copy->add(v.isArray() ? Value(makeArray(v.asArray()->items())) : v);
    aAtributes = std::move(copy);
}

Value XMLObject::getAtribute(std::string_view name) const {
    if (atributesInTree_) {
        const XmlTree::Attribute* a = tree_->attributes(node_);
        for (XmlTree::Index i = 0, n = tree_->node(node_).attributeCount; i < n; ++i)
            if (tree_->text(a[i].name) == name) return Value(tree_->text(a[i].value));
        return Value("");
    }
    if (aAtributes)
        for (const Value& v : aAtributes->items())
            if (pairNamed(v, name)) return v.asArray()->at(2);
    return Value("");
}

ArrayRef XMLObject::getAtributes() const {
    atributesFromTree();
    auto copy = makeArray();
    if (aAtributes)
        for (const Value& v : aAtributes->items()) copy->add(v.isArray() ? Value(makeArray(v.asArray()->items())) : v);
    return copy;
}

bool XMLObject::removeAtribute(std::string_view name) {
    atributesFromTree();
    if (!aAtributes) return false;
    auto& items = aAtributes->items();
    auto it = std::find_if(items.begin(), items.end(), [&](const Value& v) { return pairNamed(v, name); });
    if (it == items.end()) return false;
    items.erase(it);
    return true;
}

Value XMLObject::getAtributeAsNumber(std::string_view name, const Value& fallback) const {
    const Value v = getAtribute(name);
    if (v.isEmpty()) return fallback;
    if (v.isText()) return Value(Val(v.asText()));
    return v.isNumber() ? v : Value(0);
}

void XMLObject::setPrefix(const Value& prefix) {
    const std::string p = fromValue<std::string>(prefix);
    std::vector<XMLObject*> pending{this};
    while (!pending.empty()) {
        XMLObject* e = pending.back();
        pending.pop_back();
        if (!p.empty() && e->cName.find(':') == std::string::npos) e->cName = p + ":" + e->cName;
        for (auto it = e->childItems().rbegin(); it != e->childItems().rend(); ++it)
            if (XMLObject* c = asElement(*it)) pending.push_back(c);
    }
}

void XMLObject::sort(const Value& block, const Value& filter) {
    const ArrayRef list = getChildList();  // the block may replace aChild; this list stays alive
    const bool filtered = !filter.isEmpty();
    const auto passes = [&](std::size_t i) {
        if (!filtered) return true;
        XMLObject* e = asElement(list->items()[i]);
        return e && filter.isText() && e->cName == filter.asText();
    };
    for (std::size_t i = 0; i < list->size(); ++i) {
        if (!passes(i)) continue;
        for (std::size_t j = i + 1; j < list->size(); ++j) {
            if (!passes(j)) continue;
            const Value r = Eval(block, list->items()[i], list->items()[j]);
            if (r.isLogical() && !r.asLogical() && i < list->size() && j < list->size())
                std::swap(list->items()[i], list->items()[j]);
        }
    }
}

bool XMLObject::ignoreNamespace() const {
    // A parent chain that loops back on itself answers false instead of hanging.
    constexpr int kMaxHops = 1 << 20;
    const XMLObject* e = this;
    ObjectRef hold;
    for (int hop = 0; hop < kMaxHops; ++hop) {
        if (e->lIgnoreNamespace.isLogical()) return e->lIgnoreNamespace.asLogical();
        ObjectRef parent = e->oParent.lock();
        if (!parent) return false;
        const auto* next = dynamic_cast<const XMLObject*>(parent.get());
        if (!next) return send(Value(parent), "ignoreNamespace").toLogical(false);
        hold = std::move(parent);
        e = next;
    }
    return false;
}

void XMLObject::setIgnoreNamespace(const Value& v) {
    if (v.isLogical()) lIgnoreNamespace = v;
}

// ---- text forms -------------------------------------------------------------

namespace {

void appendSpaces(std::string& out, long n) {
    if (n > 0) out.append(static_cast<std::size_t>(n), ' ');
}

// outer(L) = [4L spaces] <name attrs> [CRLF] value outer(child, L + 2)... [4L spaces] </name> [CRLF]
void appendOuter(std::string& out, const XmlElementRef& top, bool indent, long level) {
    const auto open = [&](const XmlElementRef& e, long l) {
        if (indent) appendSpaces(out, 4 * l);
        out += '<';
        out += e.name();
        XmlText name, value;
        for (std::size_t i = 0, n = e.atributeCount(); i < n; ++i) {
            if (!e.atribute(i, name, value)) continue;
            out += ' ';
            appendText(out, name);
            out += "=\"";
            appendText(out, value);
            out += '"';
        }
        out += '>';
        if (indent && e.hasEntries()) out += "\r\n";
        appendText(out, e.value());
    };
    const auto close = [&](const XmlElementRef& e, long l) {
        if (indent && e.hasEntries()) appendSpaces(out, 4 * l);
        out += "</";
        out += e.name();
        out += '>';
        if (indent) out += "\r\n";
    };
    struct Frame {
        XmlElementRef e;
        XmlElementRef::Children children;
        long level;
    };
    std::vector<Frame> stack{{top, XmlElementRef::Children(top), level}};
    open(top, level);
    while (!stack.empty()) {
        Frame& f = stack.back();
        XmlElementRef child;
        if (!f.children.next(child)) {
            close(f.e, f.level);
            stack.pop_back();
            continue;
        }
        const long l = f.level + 2;
        open(child, l);
        stack.push_back({child, XmlElementRef::Children(child), l});
    }
}

}  // namespace

void XMLObject::appendOuter(std::string& out, bool indent, long level) const {
    kad::appendOuter(out, XmlElementRef(*this), indent, level);
}

void XMLObject::appendInner(std::string& out, bool indent, long level) const {
    const XmlElementRef me(*this);
    const bool kids = me.hasEntries();
    if (indent && kids) out += "\r\n";
    appendText(out, cValue);
    XmlElementRef child;
    for (XmlElementRef::Children c(me); c.next(child);) kad::appendOuter(out, child, indent, level + 1);
    if (indent && kids) appendSpaces(out, 4 * (level - 1));
}

std::string XMLObject::outer(bool indent, long level) const {
    std::string out;
    appendOuter(out, indent, level);
    return out;
}

std::string XMLObject::inner(bool indent, long level) const {
    std::string out;
    appendInner(out, indent, level);
    return out;
}

// ---- path queries -----------------------------------------------------------
//
// An element's path is its parent's path, "/" and its name, so only elements
// whose path begins the query path can match or hold a match: the walks go down
// those alone and compare the query text in place, step by step. `off` is where
// the rest of the query begins after an element's path.

namespace {

constexpr std::size_t kNoStep = std::string_view::npos;

// The name an element counts with in a path: without its prefix when the switch is on.
[[gnu::always_inline]] inline std::string_view stepName(std::string_view n, bool ignoreNs) {
    if (!ignoreNs) return n;
    const std::size_t colon = n.find(':');
    return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

// Where the query goes on after a child's step, when the child's path begins it.
// Sibling names tend to share their beginnings, so the last byte is tried first.
[[gnu::always_inline]] inline std::size_t stepEnd(std::string_view path, std::size_t off, std::string_view name) {
    const std::size_t n = name.size();
    if (off >= path.size() || path[off] != '/' || path.size() - off - 1 < n) return kNoStep;
    const char* p = path.data() + off + 1;
    if (n > 0 && p[n - 1] != name[n - 1]) return kNoStep;
    for (std::size_t k = 0; k + 1 < n; ++k)
        if (p[k] != name[k]) return kNoStep;
    return off + 1 + n;
}

// The query is the element's path (up to off), "/@" and the attribute's name.
bool atributeStepIs(std::string_view path, std::size_t off, const XmlText& name) {
    if (!name.isText()) return false;
    const std::string_view n = name.asText();
    return path.size() == off + 2 + n.size() && path.compare(off, 2, "/@") == 0 && path.compare(off + 2, n.size(), n) == 0;
}

// One level of a walk: the element, its children still to see, where the query
// goes on below it, and its own value in the child list that holds it (null for
// a node of a tree, and for the start).
struct Frame {
    XmlElementRef e;
    XmlElementRef::Children children;
    std::size_t off;
    const Value* entry;
};

// The walk's stack: the first levels in place, deeper ones on the heap, so a
// query allocates nothing for a path of ordinary depth.
class FrameStack {
public:
    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    Frame& back() { return (*this)[size_ - 1]; }
    Frame& operator[](std::size_t k) { return k < kInPlace ? near_[k] : far_[k - kInPlace]; }
    const Frame& operator[](std::size_t k) const { return k < kInPlace ? near_[k] : far_[k - kInPlace]; }
    void push_back(const Frame& f) {
        if (size_ < kInPlace) near_[size_] = f;
        else far_.push_back(f);
        ++size_;
    }
    void pop_back() {
        if (--size_ >= kInPlace) far_.pop_back();
    }

private:
    static constexpr std::size_t kInPlace = 12;
    Frame near_[kInPlace];
    std::vector<Frame> far_;
    std::size_t size_ = 0;
};

// The object of the element of frame k; made, with the child lists above it,
// when the element is still a node of a tree.
Value frameObject(const FrameStack& frames, std::size_t k, const Value& start) {
    if (frames[k].entry) return *frames[k].entry;
    std::size_t anchor = k;
    while (anchor > 0 && !frames[anchor].e.object()) --anchor;
    if (anchor == k) return k == 0 ? start : Value();
    std::vector<XmlTree::Index> chain;
    for (std::size_t j = anchor + 1; j <= k; ++j) chain.push_back(frames[j].e.node());
    const Value holder = anchor == 0 ? start : *frames[anchor].entry;
    return XMLObject::cast(holder)->objectOf(chain);
}

// The object of a child met in the walk below the last frame.
Value childObject(FrameStack& frames, const XmlElementRef& child, const Value* entry, const Value& start) {
    if (entry) return *entry;
    frames.push_back({child, XmlElementRef::Children(child), 0, nullptr});
    Value v = frameObject(frames, frames.size() - 1, start);
    frames.pop_back();
    return v;
}

// The detached element an attribute match gives: a new one for every query.
Value atributeElement(const Value& holder, const XmlText& name, const XmlText& value) {
    const ObjectRef parent = holder.isObject() ? holder.asObject() : nullptr;
    return Value(XMLObject::make(parent, name.value ? Var2Char(*name.value) : std::string(name.text), value.toValue()));
}

// The first match in document order: an element (child set, entry its list
// value when it has one) or an attribute of the element of the last frame.
struct Match {
    bool found = false;
    XmlElementRef child;
    const Value* entry = nullptr;
    XmlText name, value;  // of an attribute
    bool atribute = false;
};

Match firstMatch(FrameStack& frames, std::string_view path, bool ignoreNs) {
    const bool atributes = path.find('@') != std::string_view::npos;
    Match m;
    while (!frames.empty()) {
        Frame& f = frames.back();
        XmlElementRef child;
        const Value* entry = nullptr;
        if (f.children.next(child, nullptr, &entry)) {
            const std::size_t end = stepEnd(path, f.off, stepName(child.name(), ignoreNs));
            if (end == kNoStep) continue;
            if (end == path.size()) {
                m.found = true;
                m.child = child;
                m.entry = entry;
                return m;
            }
            frames.push_back({child, XmlElementRef::Children(child), end, entry});
            continue;
        }
        for (std::size_t i = 0, n = atributes ? f.e.atributeCount() : 0; i < n; ++i) {
            if (!f.e.atribute(i, m.name, m.value) || !atributeStepIs(path, f.off, m.name)) continue;
            m.found = m.atribute = true;
            return m;
        }
        frames.pop_back();
    }
    return m;
}

FrameStack startFrames(const XMLObject& start, std::string_view path, std::string_view startPath) {
    FrameStack frames;
    if (!path.starts_with(startPath)) return frames;  // no path below the start can begin the query
    const XmlElementRef s(start);
    frames.push_back({s, XmlElementRef::Children(s), startPath.size(), nullptr});
    return frames;
}

Value parsujDate(const Value& text) {
    // The sibling library's date parser, reached by name as the system calls it.
    if (!FunctionRegistry::find("ParsujDate")) return Value(Date());
    return callFunction("ParsujDate", text);
}

}  // namespace

XMLObject& XMLObject::queryStart(const std::shared_ptr<XMLObject>& start, const Value& ignoreNs, bool& sw,
                                 std::string_view& startPath) {
    XMLObject& s = start ? *start : *this;
    if (!start) startPath = {};
    sw = ignoreNs.isNil() ? s.ignoreNamespace() : ignoreNs.toLogical(false);
    return s;
}

Value XMLObject::selectSingleNode(const std::string& path, const std::shared_ptr<XMLObject>& start,
                                  const std::string& startPath, const Value& ignoreNs) {
    std::string_view sp = startPath;
    bool sw = false;
    XMLObject& s = queryStart(start, ignoreNs, sw, sp);
    FrameStack frames = startFrames(s, path, sp);
    const Match m = firstMatch(frames, path, sw);
    if (!m.found) return {};
    const Value startValue(s.self());
    if (m.atribute) return atributeElement(frameObject(frames, frames.size() - 1, startValue), m.name, m.value);
    return childObject(frames, m.child, m.entry, startValue);
}

ArrayRef XMLObject::select(const std::string& path, const std::shared_ptr<XMLObject>& start,
                           const std::string& startPath, const Value& ignoreNs) {
    std::string_view sp = startPath;
    bool sw = false;
    XMLObject& s = queryStart(start, ignoreNs, sw, sp);
    auto out = makeArray();
    const Value startValue(s.self());
    const bool atributes = path.find('@') != std::string::npos;
    // How many results the list held when each frame was entered: attributes
    // count only at an element below which nothing was found.
    std::vector<std::size_t> before;
    FrameStack frames = startFrames(s, path, sp);
    if (!frames.empty()) before.push_back(0);
    while (!frames.empty()) {
        Frame& f = frames.back();
        XmlElementRef child;
        const Value* entry = nullptr;
        if (f.children.next(child, nullptr, &entry)) {
            const std::size_t end = stepEnd(path, f.off, stepName(child.name(), sw));
            if (end == kNoStep) continue;
            if (end == path.size()) {
                out->add(childObject(frames, child, entry, startValue));
                continue;
            }
            frames.push_back({child, XmlElementRef::Children(child), end, entry});
            before.push_back(out->size());
            continue;
        }
        if (atributes && out->size() == before.back()) {
            XmlText name, value;
            Value holder;
            for (std::size_t i = 0, n = f.e.atributeCount(); i < n; ++i) {
                if (!f.e.atribute(i, name, value) || !atributeStepIs(path, f.off, name)) continue;
                if (holder.isNil()) holder = frameObject(frames, frames.size() - 1, startValue);
                out->add(atributeElement(holder, name, value));
            }
        }
        frames.pop_back();
        before.pop_back();
    }
    return out;
}

long XMLObject::count(const std::string& path, const std::shared_ptr<XMLObject>& start,
                      const std::string& startPath, const Value& ignoreNs) {
    const XMLObject& s = start ? *start : *this;
    const bool sw = ignoreNs.toLogical(false);
    long total = 0;
    FrameStack frames = startFrames(s, path, start ? std::string_view(startPath) : std::string_view());
    while (!frames.empty()) {
        Frame& f = frames.back();
        XmlElementRef child;
        if (f.children.next(child)) {
            const std::size_t end = stepEnd(path, f.off, stepName(child.name(), sw));
            if (end == kNoStep) continue;
            if (end == path.size()) ++total;
            else frames.push_back({child, XmlElementRef::Children(child), end, nullptr});
            continue;
        }
        XmlText name, value;
        for (std::size_t i = 0, n = f.e.atributeCount(); i < n; ++i)
            if (f.e.atribute(i, name, value) && atributeStepIs(path, f.off, name)) ++total;
        frames.pop_back();
    }
    return total;
}

bool XMLObject::matchedValue(const std::string& path, const std::shared_ptr<XMLObject>& start,
                             const std::string& startPath, const Value& ignoreNs, Value& value) {
    // The value of what selectSingleNode would give, read without making it.
    std::string_view sp = startPath;
    bool sw = false;
    FrameStack frames = startFrames(queryStart(start, ignoreNs, sw, sp), path, sp);
    const Match m = firstMatch(frames, path, sw);
    if (!m.found) return false;
    value = m.atribute ? m.value.toValue() : m.child.value().toValue();
    return true;
}

Value XMLObject::selectValue(const std::string& path, const std::shared_ptr<XMLObject>& start,
                             const std::string& startPath, const Value& ignoreNs) {
    Value v;
    matchedValue(path, start, startPath, ignoreNs, v);
    return v;
}

Value XMLObject::selectTextValue(const std::string& path, const std::shared_ptr<XMLObject>& start,
                                 const std::string& startPath, const Value& ignoreNs) {
    Value v;
    if (!matchedValue(path, start, startPath, ignoreNs, v)) return Value("");
    return v;
}

Value XMLObject::selectDateValue(const std::string& path, const std::shared_ptr<XMLObject>& start,
                                 const std::string& startPath, const Value& ignoreNs) {
    return parsujDate(selectTextValue(path, start, startPath, ignoreNs));
}

Value XMLObject::findSingleNode(std::string_view name) {
    if (cName == name) return Value(self());
    const Value me(self());
    const XmlElementRef top(*this);
    FrameStack frames;
    frames.push_back({top, XmlElementRef::Children(top), 0, nullptr});
    while (!frames.empty()) {
        XmlElementRef child;
        const Value* entry = nullptr;
        if (!frames.back().children.next(child, nullptr, &entry)) {
            frames.pop_back();
            continue;
        }
        if (child.name() == name) return childObject(frames, child, entry, me);
        frames.push_back({child, XmlElementRef::Children(child), 0, entry});
    }
    return {};
}

// ---- registration -----------------------------------------------------------

namespace {

// A path query by name: (cPath, oStart, cStartPath, lIgnoreNamespace), each
// query member taking them in that order.
template <class R>
auto query(R (XMLObject::*member)(const std::string&, const std::shared_ptr<XMLObject>&, const std::string&,
                                  const Value&)) {
    return [member](XMLObject& x, Args& a) {
        return (x.*member)(fromValue<std::string>(arg(a, 0)), fromValue<std::shared_ptr<XMLObject>>(arg(a, 1)),
                           fromValue<std::string>(arg(a, 2)), arg(a, 3));
    };
}

std::string nameArg(const Args& a) { return fromValue<std::string>(arg(a, 0)); }
bool indentArg(const Args& a) { return arg(a, 0).toLogical(false); }
long levelArg(const Args& a) { return static_cast<long>(arg(a, 1).toNumber(0)); }

}  // namespace

void XMLObject::describe(ClassBuilder<XMLObject>& c) {
    using X = XMLObject;
    c.computed("oParent", [](X& x) { return x.getParent(); }, Vis::Hidden)
        .computed("aChild", [](X& x) { return x.getChildList(); }, Vis::Hidden)
        .member("cName", &X::cName, Vis::Hidden)
        .member("cValue", &X::cValue, Vis::Hidden)
        .computed("aAtributes", [](X& x) { return x.atributeList(); }, Vis::Hidden)
        .member("lIgnoreNamespace", &X::lIgnoreNamespace, Vis::Hidden)
        .access("inner", [](X& x, Args& a) { return x.inner(indentArg(a), levelArg(a)); })
        .access("outer", [](X& x, Args& a) { return x.outer(indentArg(a), levelArg(a)); })
        .method("init", [](X& x, Args& a) { x.init(arg(a, 0), arg(a, 1), arg(a, 2)); return x.self(); })
        .method("destroy", [](X& x, Args&) { x.destroy(); })
        .method("getChildList", [](X& x, Args&) { return x.getChildList(); })
        .method("getChild", [](X& x, Args& a) { return x.getChild(nameArg(a)); })
        .method("addChild", [](X& x, Args& a) { return x.addChild(arg(a, 0), arg(a, 1)); })
        .method("addChildIfNotEmpty", [](X& x, Args& a) { return x.addChildIfNotEmpty(arg(a, 0), arg(a, 1)); })
        .method("addChildIfNotNull", [](X& x, Args& a) { return x.addChildIfNotNull(arg(a, 0), arg(a, 1)); })
        .method("remove", [](X& x, Args&) { x.remove(); return x.self(); })
        .method("removeChild", [](X& x, Args& a) { x.removeChild(arg(a, 0)); return x.self(); })
        .method("clearChildrens", [](X& x, Args&) { x.clearChildrens(); return x.self(); })
        .method("insChildByName", [](X& x, Args& a) { return x.insChildByName(arg(a, 0), arg(a, 1), arg(a, 2)); })
        .method("getParent", [](X& x, Args&) { return x.getParent(); })
        .method("setParent", [](X& x, Args& a) { x.setParent(arg(a, 0)); return arg(a, 0); })
        .method("getName", [](X& x, Args&) { return x.getName(); })
        .method("setValue", [](X& x, Args& a) { x.setValue(arg(a, 0)); return arg(a, 0); })
        .method("getValue", [](X& x, Args&) { return x.getValue(); })
        .method("getObject", [](X& x, Args& a) { return x.getObject(nameArg(a)); })
        .method("setAtribute", [](X& x, Args& a) { x.setAtribute(arg(a, 0), arg(a, 1)); return x.self(); })
        .method("setAtributes", [](X& x, Args& a) { x.setAtributes(arg(a, 0)); return x.self(); })
        .method("getAtribute", [](X& x, Args& a) { return x.getAtribute(nameArg(a)); })
        .method("getAtributes", [](X& x, Args&) { return x.getAtributes(); })
        .method("removeAtribute", [](X& x, Args& a) { return x.removeAtribute(nameArg(a)); })
        .method("getAtributeAsNumber",
                [](X& x, Args& a) { return x.getAtributeAsNumber(nameArg(a), arg(a, 1)); })
        .method("count", query(&X::count))
        .method("select", query(&X::select))
        .method("selectSingleNode", query(&X::selectSingleNode))
        .method("selectValue", query(&X::selectValue))
        .method("selectTextValue", query(&X::selectTextValue))
        .method("selectDateValue", query(&X::selectDateValue))
        .method("findSingleNode", [](X& x, Args& a) { return x.findSingleNode(nameArg(a)); })
        .method("setPrefix", [](X& x, Args& a) { x.setPrefix(arg(a, 0)); return x.self(); })
        .method("sort", [](X& x, Args& a) { x.sort(arg(a, 0), arg(a, 1)); })
        .access("ignoreNamespace", [](X& x, Args&) { return x.ignoreNamespace(); })
        .assign("ignoreNamespace",
                [](X& x, Args& a) {
                    x.setIgnoreNamespace(arg(a, 0));
                    return x.ignoreNamespace();
                })
        .classMethod("INITCLASS", [](const ClassInfo& cls, Args&) { return cls.classObject(); });
}

KAD_REGISTER(XMLObject, "XMLObject") { XMLObject::describe(c); }

}  // namespace kad
