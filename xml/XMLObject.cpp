// The XML element: structure, attributes, the unescaped text forms and the path
// queries. Every walk over a whole subtree (destruction, destroy, setPrefix,
// outer, count, findSingleNode) keeps its own stack instead of recursing: a
// document with many unclosed tags nests as deep as it is long, and must not
// exhaust the call stack. The walks skip child list entries that are not
// elements; only a caller putting other values into the list makes them.
#include "xml/XMLObject.h"

#include <algorithm>
#include <vector>

#include "outside/sibling/Messages.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/StdNumber.h"
#include "platform/runtime/StdText.h"
#include "platform/runtime/Var2Char.h"
#include "platform/text/Literal.h"

namespace kad {
namespace {

XMLObject* asElement(const Value& v) { return v.isObject() ? dynamic_cast<XMLObject*>(v.asObject().get()) : nullptr; }

std::shared_ptr<XMLObject> elementRef(const Value& v) {
    return v.isObject() ? std::dynamic_pointer_cast<XMLObject>(v.asObject()) : nullptr;
}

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

void XMLObject::init(const Value& parent, const Value& name, const Value& value) {
    setParent(parent);
    cName = name.isNil() ? std::string("Object") : fromValue<std::string>(name);
    aChild = nullptr;
    cValue = value.isNil() ? Value("") : value;
    lIgnoreNamespace = Value();
}

void XMLObject::destroy() {
    std::vector<Value> pending;
    oParent.reset();
    pending.assign(childItems().rbegin(), childItems().rend());
    aChild = nullptr;
    while (!pending.empty()) {
        const Value v = std::move(pending.back());
        pending.pop_back();
        XMLObject* e = asElement(v);
        if (!e) {
            if (v.isObject() && IsMethod(v, "destroy")) send(v, "destroy");
            continue;
        }
        e->oParent.reset();
        pending.insert(pending.end(), e->childItems().rbegin(), e->childItems().rend());
        e->aChild = nullptr;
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
    if (!aChild) {
        aChild = makeArray();
        aChild->items().reserve(4);
    }
    aChild->add(Value(std::move(child)));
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
    if (!src) {
        aAtributes = nullptr;
        return;
    }
    auto copy = makeArray();
    for (const Value& v : src->items()) copy->add(v.isArray() ? Value(makeArray(v.asArray()->items())) : v);
    aAtributes = std::move(copy);
}

Value XMLObject::getAtribute(std::string_view name) const {
    if (aAtributes)
        for (const Value& v : aAtributes->items())
            if (pairNamed(v, name)) return v.asArray()->at(2);
    return Value("");
}

ArrayRef XMLObject::getAtributes() const {
    auto copy = makeArray();
    if (aAtributes)
        for (const Value& v : aAtributes->items()) copy->add(v.isArray() ? Value(makeArray(v.asArray()->items())) : v);
    return copy;
}

bool XMLObject::removeAtribute(std::string_view name) {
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

}  // namespace

void XMLObject::appendOuter(std::string& out, bool indent, long level) const {
    // outer(L) = [4L spaces] <name attrs> [CRLF] value outer(child, L + 2)... [4L spaces] </name> [CRLF]
    const auto open = [&](const XMLObject& e, long l) {
        if (indent) appendSpaces(out, 4 * l);
        out += '<';
        out += e.cName;
        if (e.aAtributes) {
            for (const Value& v : e.aAtributes->items()) {
                const Array* p = pairOf(v);
                if (!p) continue;
                out += ' ';
                appendText(out, p->at(1));
                out += "=\"";
                appendText(out, p->at(2));
                out += '"';
            }
        }
        out += '>';
        if (indent && !e.childItems().empty()) out += "\r\n";
        appendText(out, e.cValue);
    };
    const auto close = [&](const XMLObject& e, long l) {
        if (indent && !e.childItems().empty()) appendSpaces(out, 4 * l);
        out += "</";
        out += e.cName;
        out += '>';
        if (indent) out += "\r\n";
    };
    struct Frame {
        const XMLObject* e;
        std::size_t next;
        long level;
    };
    std::vector<Frame> stack{{this, 0, level}};
    open(*this, level);
    while (!stack.empty()) {
        Frame& f = stack.back();
        const auto& kids = f.e->childItems();
        const XMLObject* child = nullptr;
        while (f.next < kids.size() && !(child = asElement(kids[f.next]))) ++f.next;
        if (!child) {
            close(*f.e, f.level);
            stack.pop_back();
            continue;
        }
        ++f.next;
        const long l = f.level + 2;
        open(*child, l);
        stack.push_back({child, 0, l});
    }
}

void XMLObject::appendInner(std::string& out, bool indent, long level) const {
    const bool kids = !childItems().empty();
    if (indent && kids) out += "\r\n";
    appendText(out, cValue);
    for (const Value& v : childItems())
        if (XMLObject* c = asElement(v)) c->appendOuter(out, indent, level + 1);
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

namespace {

// The name an element counts with in a path: without its prefix when the switch is on.
std::string_view stepName(const XMLObject& e, bool ignoreNs) {
    std::string_view n = e.getName();
    if (!ignoreNs) return n;
    const std::size_t colon = n.find(':');
    return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

bool attributePathIs(const std::string& path, const std::string& elementPath, const Value& name) {
    if (!name.isText()) return false;
    const std::string& n = name.asText();
    return path.size() == elementPath.size() + 2 + n.size() && path.compare(0, elementPath.size(), elementPath) == 0 &&
           path.compare(elementPath.size(), 2, "/@") == 0 && path.compare(elementPath.size() + 2, n.size(), n) == 0;
}

// The detached element an attribute match gives: a new one for every query.
Value attributeElement(const std::shared_ptr<XMLObject>& holder, const Array& pair) {
    return Value(XMLObject::make(holder, pair.at(1).isText() ? pair.at(1).asText() : Var2Char(pair.at(1)), pair.at(2)));
}

Value singleNode(const std::string& path, const std::shared_ptr<XMLObject>& start, const std::string& startPath,
                 bool ignoreNs) {
    for (const Value& v : start->getChildList()->items()) {
        auto child = elementRef(v);
        if (!child) continue;
        const std::string childPath = startPath + "/" + std::string(stepName(*child, ignoreNs));
        if (path == childPath) return v;
        if (path.starts_with(childPath)) {
            Value r = singleNode(path, child, childPath, ignoreNs);
            if (!r.isEmpty()) return r;
        }
    }
    if (path.find('@') != std::string::npos && start->atributeList())
        for (const Value& v : start->atributeList()->items())
            if (const Array* p = pairOf(v); p && attributePathIs(path, startPath, p->at(1)))
                return attributeElement(start, *p);
    return {};
}

void selectInto(const std::string& path, const std::shared_ptr<XMLObject>& start, const std::string& startPath,
                bool ignoreNs, Array& out) {
    const std::size_t before = out.size();
    for (const Value& v : start->getChildList()->items()) {
        auto child = elementRef(v);
        if (!child) continue;
        const std::string childPath = startPath + "/" + std::string(stepName(*child, ignoreNs));
        if (path == childPath) out.add(v);
        else if (path.starts_with(childPath)) selectInto(path, child, childPath, ignoreNs, out);
    }
    if (out.size() != before || path.find('@') == std::string::npos || !start->atributeList()) return;
    for (const Value& v : start->atributeList()->items())
        if (const Array* p = pairOf(v); p && attributePathIs(path, startPath, p->at(1)))
            out.add(attributeElement(start, *p));
}

Value parsujDate(const Value& text) {
    // The sibling library's date parser, reached by name as the system calls it.
    if (!FunctionRegistry::find("ParsujDate")) return Value(Date());
    return callFunction("ParsujDate", text);
}

}  // namespace

void XMLObject::resolveStart(std::shared_ptr<XMLObject>& start, const Value& ignoreNs, bool& sw, std::string& path) {
    if (!start) {
        start = selfAs<XMLObject>();
        path.clear();
    }
    sw = ignoreNs.isNil() ? start->ignoreNamespace() : ignoreNs.toLogical(false);
}

Value XMLObject::selectSingleNode(const std::string& path, const std::shared_ptr<XMLObject>& start,
                                  const std::string& startPath, const Value& ignoreNs) {
    auto s = start;
    std::string sp = startPath;
    bool sw = false;
    resolveStart(s, ignoreNs, sw, sp);
    return singleNode(path, s, sp, sw);
}

ArrayRef XMLObject::select(const std::string& path, const std::shared_ptr<XMLObject>& start,
                           const std::string& startPath, const Value& ignoreNs) {
    auto s = start;
    std::string sp = startPath;
    bool sw = false;
    resolveStart(s, ignoreNs, sw, sp);
    auto out = makeArray();
    selectInto(path, s, sp, sw, *out);
    return out;
}

long XMLObject::count(const std::string& path, const std::shared_ptr<XMLObject>& start,
                      const std::string& startPath, const Value& ignoreNs) {
    const XMLObject* s = start ? start.get() : this;
    std::string buffer = start ? startPath : std::string();
    const bool sw = ignoreNs.toLogical(false);
    long total = 0;
    struct Frame {
        const XMLObject* e;
        std::size_t next;
        std::size_t pathLength;
    };
    std::vector<Frame> stack{{s, 0, buffer.size()}};
    while (!stack.empty()) {
        Frame& f = stack.back();
        const auto& kids = f.e->childItems();
        buffer.resize(f.pathLength);
        if (f.next < kids.size()) {
            const XMLObject* child = asElement(kids[f.next++]);
            if (!child) continue;
            buffer += '/';
            buffer += stepName(*child, sw);
            if (buffer == path) ++total;
            stack.push_back({child, 0, buffer.size()});
            continue;
        }
        if (f.e->aAtributes)
            for (const Value& v : f.e->aAtributes->items())
                if (const Array* p = pairOf(v); p && attributePathIs(path, buffer, p->at(1))) ++total;
        stack.pop_back();
    }
    return total;
}

Value XMLObject::selectValue(const std::string& path, const std::shared_ptr<XMLObject>& start,
                             const std::string& startPath, const Value& ignoreNs) {
    const Value node = selectSingleNode(path, start, startPath, ignoreNs);
    if (node.isEmpty()) return {};
    return valueOf(node);
}

Value XMLObject::selectTextValue(const std::string& path, const std::shared_ptr<XMLObject>& start,
                                 const std::string& startPath, const Value& ignoreNs) {
    const Value node = selectSingleNode(path, start, startPath, ignoreNs);
    if (node.isEmpty()) return Value("");
    return valueOf(node);
}

Value XMLObject::selectDateValue(const std::string& path, const std::shared_ptr<XMLObject>& start,
                                 const std::string& startPath, const Value& ignoreNs) {
    return parsujDate(selectTextValue(path, start, startPath, ignoreNs));
}

Value XMLObject::findSingleNode(std::string_view name) {
    if (cName == name) return Value(self());
    std::vector<const Value*> pending;
    for (auto it = childItems().rbegin(); it != childItems().rend(); ++it) pending.push_back(&*it);
    while (!pending.empty()) {
        const Value* v = pending.back();
        pending.pop_back();
        XMLObject* e = asElement(*v);
        if (!e) continue;
        if (e->cName == name) return *v;
        for (auto it = e->childItems().rbegin(); it != e->childItems().rend(); ++it) pending.push_back(&*it);
    }
    return {};
}

// ---- registration -----------------------------------------------------------

namespace {

// The start element, its path and the switch, as the queries take them by name.
struct QueryArgs {
    std::string path;
    std::shared_ptr<XMLObject> start;
    std::string startPath;
    Value ignoreNs;
    explicit QueryArgs(const Args& a)
        : path(fromValue<std::string>(arg(a, 0))),
          start(fromValue<std::shared_ptr<XMLObject>>(arg(a, 1))),
          startPath(fromValue<std::string>(arg(a, 2))),
          ignoreNs(arg(a, 3)) {}
};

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
        .member("aAtributes", &X::aAtributes, Vis::Hidden)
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
        .method("count",
                [](X& x, Args& a) {
                    QueryArgs q(a);
                    return x.count(q.path, q.start, q.startPath, q.ignoreNs);
                })
        .method("select",
                [](X& x, Args& a) {
                    QueryArgs q(a);
                    return x.select(q.path, q.start, q.startPath, q.ignoreNs);
                })
        .method("selectSingleNode",
                [](X& x, Args& a) {
                    QueryArgs q(a);
                    return x.selectSingleNode(q.path, q.start, q.startPath, q.ignoreNs);
                })
        .method("selectValue",
                [](X& x, Args& a) {
                    QueryArgs q(a);
                    return x.selectValue(q.path, q.start, q.startPath, q.ignoreNs);
                })
        .method("selectTextValue",
                [](X& x, Args& a) {
                    QueryArgs q(a);
                    return x.selectTextValue(q.path, q.start, q.startPath, q.ignoreNs);
                })
        .method("selectDateValue",
                [](X& x, Args& a) {
                    QueryArgs q(a);
                    return x.selectDateValue(q.path, q.start, q.startPath, q.ignoreNs);
                })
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
