// JsonObject: construction, children, the path query (a node's path is its
// parent's path, "/" and its name, with every "/Object/" then made "/"), the
// name search, and a teardown that unlinks deep trees without recursion.
#include "formats/JsonObject.h"

#include <utility>

#include "formats/JsonRecords.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/StdText.h"

namespace kad {

namespace {

std::string joinPath(const std::string& prefix, const std::string& name) {
    return StrTran(prefix + "/" + name, "/Object/", "/");
}

}  // namespace

std::shared_ptr<JsonObject> jsonNodeOf(const Value& v) {
    return v.isObject() ? std::dynamic_pointer_cast<JsonObject>(v.asObject()) : nullptr;
}

JsonObject::~JsonObject() {
    // Trees are freed by the ordinary nested destructors down to a bounded depth;
    // below it the children wait in the outermost destructor's list, so a deeply
    // nested tree never overflows the call stack.
    // (One thread-local record, so a node costs one look-up of it.)
    constexpr int kMaxDepth = 256;
    struct Teardown {
        int depth = 0;
        std::vector<Value>* waiting = nullptr;
    };
    if (!aChild || aChild.use_count() != 1) return;
    thread_local Teardown t;
    Teardown& td = t;
    if (td.depth >= kMaxDepth && td.waiting) {
        for (Value& c : aChild->items()) td.waiting->push_back(std::move(c));
        return;
    }
    std::vector<Value> local;
    const bool outermost = td.waiting == nullptr;
    if (outermost) td.waiting = &local;
    ++td.depth;
    aChild.reset();
    while (outermost && !local.empty()) {
        Value v = std::move(local.back());
        local.pop_back();
    }
    --td.depth;
    if (outermost) td.waiting = nullptr;
}

void JsonObject::init(const Value& parent, const Value& name, const Value& value) {
    oParent = jsonNodeOf(parent);
    cName = name.isText() ? name.asText() : "Object";
    cValue = value.isNil() ? Value(std::string()) : value;
    aChild = nullptr;
    records_.reset();
}

void JsonObject::childrenAsRecords(std::shared_ptr<const json::JsonRecords> records, std::size_t first,
                                   std::size_t count) {
    aChild = nullptr;
    records_ = std::move(records);
    first_ = first;
    count_ = count;
}

// The children's nodes, each one level at a time: a child that has children
// of its own keeps them as records. The last child takes this node's hold on
// the records instead of sharing it once more, so going down a chain counts
// nothing; nothing that can fail comes after that.
void JsonObject::makeChildren() const {
    const json::JsonRecords& all = *records_;
    json::JsonArena& arena = all.arena();
    // This node as its children's parent, without a cast.
    const std::shared_ptr<JsonObject> self(const_cast<JsonObject*>(this)->shared_from_this(),
                                           const_cast<JsonObject*>(this));
    ArrayRef list = arena.make<Array>();
    std::vector<Value>& kids = list->items();
    kids.reserve(count_);
    const std::size_t last = first_ + count_ - 1;
    for (std::size_t i = first_; i <= last; ++i) {
        const json::JsonRecord& r = all[i];
        Value value = r.isLogical() ? Value(r.text == json::JsonRecord::kTrue) : Value(std::string(r.textView()));
        auto child = arena.make<JsonObject>(self, std::string(r.nameView()), std::move(value));
        if (r.count) child->childrenAsRecords(i == last ? std::move(records_) : records_, r.first, r.count);
        kids.emplace_back(std::move(child));
    }
    aChild = std::move(list);
    records_.reset();
}

std::shared_ptr<JsonObject> JsonObject::addNew(const std::shared_ptr<JsonObject>& parent, std::string name,
                                               Value value) {
    auto node = std::make_shared<JsonObject>();
    node->oParent = parent;
    node->cName = std::move(name);
    node->cValue = std::move(value);
    if (parent) parent->getChildList()->add(Value(node));
    return node;
}

ArrayRef JsonObject::getChildList() {
    if (records_) makeChildren();
    if (!aChild) aChild = makeArray();
    return aChild;
}

Value JsonObject::getChild(const std::string& name) {
    const ArrayRef children = getChildList();
    for (const Value& c : children->items())
        if (auto node = jsonNodeOf(c); node && node->cName == name) return c;
    return {};
}

Value JsonObject::getObject(const std::string& name) const {
    const std::vector<Value>* kids = children();
    if (!kids) return {};
    for (const Value& c : *kids)
        if (auto node = jsonNodeOf(c); node && node->cName == name) return c;
    return {};
}

Value JsonObject::addChild(const Value& node) {
    getChildList()->add(node);
    return node;
}

Value JsonObject::getParent() const {
    auto parent = oParent.lock();
    return parent ? Value(parent) : Value();
}

Value JsonObject::setName(const Value& name) {
    cName = name.toText();
    return name;
}

Value JsonObject::setValue(const Value& value) {
    cValue = value;
    return value;
}

namespace {

// The path query by whole path texts, each node's path kept in its frame:
// the nodes below `from`, whose path is `fromPath`. Used only where a name
// or the caller's prefix holds a "/", which the segment walk cannot follow.
void selectByText(const std::shared_ptr<JsonObject>& from, const std::string& fromPath, const std::string& path,
                  const ArrayRef& out) {
    struct Frame {
        std::shared_ptr<JsonObject> node;
        std::string path;
        std::size_t next = 0;
    };
    std::vector<Frame> stack{{from, fromPath}};
    while (!stack.empty()) {
        Frame& top = stack.back();
        const std::vector<Value>* kids = top.node->children();
        if (!kids || top.next >= kids->size()) {
            stack.pop_back();
            continue;
        }
        auto child = jsonNodeOf((*kids)[top.next++]);
        if (!child) continue;
        std::string childPath = joinPath(top.path, child->getName());
        if (childPath == path) out->add(Value(child));
        stack.push_back({child, std::move(childPath)});
    }
}

std::vector<std::string> segmentsOf(std::string_view path) {
    std::vector<std::string> out;
    std::size_t from = 1;
    for (std::size_t slash; (slash = path.find('/', from)) != std::string_view::npos; from = slash + 1)
        out.emplace_back(path.substr(from, slash - from));
    out.emplace_back(path.substr(from));
    return out;
}

}  // namespace

// Below a start without a prefix, and while names hold no "/", a node's path
// is "/" and its names joined by "/", leaving out every "Object" that has a
// name after it (that is what the "/Object/" replacement does to such paths).
// So the walk compares the path with the wanted one name by name: a frame
// keeps how many of the wanted names its path has matched and whether it
// ends in an "Object" that the next name drops. A subtree whose matched names
// already differ can hold no match, and is not entered; a frame costs the
// same at any depth.
ArrayRef JsonObject::select(const std::string& path, const Value& start, const std::string& prefix) {
    auto out = makeArray();
    std::shared_ptr<JsonObject> from = start.isNil() ? selfAs<JsonObject>() : jsonNodeOf(start);
    if (!from) return out;
    if (!start.isNil() && !prefix.empty()) {
        selectByText(from, prefix, path, out);
        return out;
    }
    if (path.empty() || path[0] != '/') return out;  // every path below begins with "/"
    const std::vector<std::string> wanted = segmentsOf(path);
    struct Frame {
        std::shared_ptr<JsonObject> node;
        std::size_t matched = 0;  // names of the path matched, the pending "Object" not counted
        bool pendingObject = false;
        std::size_t next = 0;
    };
    // The path text of a frame, all of whose matched names are the wanted ones.
    const auto textOf = [&](const Frame& f) {
        std::string text;
        for (std::size_t i = 0; i < f.matched; ++i) text += "/" + wanted[i];
        return f.pendingObject ? text + "/Object" : text;
    };
    std::vector<Frame> stack{{from}};
    while (!stack.empty()) {
        Frame& top = stack.back();
        const std::vector<Value>* kids = top.node->children();
        if (!kids || top.next >= kids->size()) {
            stack.pop_back();
            continue;
        }
        auto child = jsonNodeOf((*kids)[top.next++]);
        if (!child) continue;
        const std::string& name = child->getName();
        if (name.find('/') != std::string::npos) {
            const std::string childPath = joinPath(textOf(top), name);
            if (childPath == path) out->add(Value(child));
            selectByText(child, childPath, path, out);
            continue;
        }
        if (name == "Object") {
            if (top.matched + 1 == wanted.size() && wanted[top.matched] == name) out->add(Value(child));
            stack.push_back({child, top.matched, true});
            continue;
        }
        if (top.matched >= wanted.size() || wanted[top.matched] != name) continue;
        if (top.matched + 1 == wanted.size()) out->add(Value(child));
        stack.push_back({child, top.matched + 1, false});
    }
    return out;
}

Value JsonObject::selectSingleNode(const std::string& path, const Value& start, const std::string& prefix) {
    return select(path, start, prefix)->get(1);
}

Value JsonObject::findSingleNode(const std::string& name) {
    std::vector<std::shared_ptr<JsonObject>> stack{selfAs<JsonObject>()};
    while (!stack.empty()) {
        auto node = std::move(stack.back());
        stack.pop_back();
        if (node->cName == name) return Value(node);
        if (const auto* kids = node->children())
            for (auto it = kids->rbegin(); it != kids->rend(); ++it)
                if (auto child = jsonNodeOf(*it)) stack.push_back(child);
    }
    return {};
}

KAD_REGISTER(JsonObject, "JsonObject") {
    using J = JsonObject;
    c.computed("oParent", [](J& j) { return j.getParent(); }, Vis::Hidden)
        .computed("aChild", [](J& j) { return j.getChildList(); }, Vis::Hidden)
        .member("cName", &J::cName, Vis::Hidden)
        .member("cValue", &J::cValue, Vis::Hidden)
        .method("init",
                [](J& j, Args& a) {
                    j.init(arg(a, 0), arg(a, 1), arg(a, 2));
                    return j.self();
                })
        .method("getChildList", [](J& j, Args&) { return j.getChildList(); })
        .method("getChild", [](J& j, Args& a) { return j.getChild(arg(a, 0).toText()); })
        .method("addChild", [](J& j, Args& a) { return j.addChild(arg(a, 0)); })
        .method("getParent", &J::getParent)
        .method("setName", [](J& j, Args& a) { return j.setName(arg(a, 0)); })
        .method("getName", [](J& j, Args&) { return Value(j.getName()); })
        .method("setValue", [](J& j, Args& a) { return j.setValue(arg(a, 0)); })
        .method("getValue", [](J& j, Args&) { return j.getValue(); })
        .method("getObject", [](J& j, Args& a) { return j.getObject(arg(a, 0).toText()); })
        .method("select", [](J& j, Args& a) { return j.select(arg(a, 0).toText(), arg(a, 1), arg(a, 2).toText()); })
        .method("selectSingleNode",
                [](J& j, Args& a) { return j.selectSingleNode(arg(a, 0).toText(), arg(a, 1), arg(a, 2).toText()); })
        .method("findSingleNode", [](J& j, Args& a) { return j.findSingleNode(arg(a, 0).toText()); });
}

}  // namespace kad
