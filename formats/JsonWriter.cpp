// The writer: containers open with "[" for a node named "array", with "{"
// unless their first child is named "array" (a key holding an array writes no
// braces), children carry their names unless empty or "array", and leaves
// write their value. A value it cannot write gives the critical notice and
// nothing, and writing goes on.
#include "formats/JsonWriter.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "formats/JsonObject.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/TextFunctions.h"
#include "xml/OemToUtf.h"

namespace kad::json {

namespace {

const std::string kArray = "array";

// The notices wait until the walk is over: a notice may run the caller's
// code, and the walk holds plain pointers into the tree.
thread_local int tUnsupported = 0;
void unsupported() { ++tUnsupported; }
void giveNotices(int outer) {
    for (int n = std::exchange(tUnsupported, outer); n > 0; --n) BladKrytyczny("Unsupported Json serialization type");
}

// Where the text goes: into a string as it stands, or converted from 852
// to UTF-8 on the way (byte for byte, so piece by piece gives what
// converting the whole text afterwards gives).
struct Plain {
    std::string& out;
    void operator+=(char c) { out += c; }
    void operator+=(std::string_view s) { out.append(s); }
};
struct Converted {
    std::string& out;
    const OemForms& forms;
    // ASCII goes through the conversion unchanged.
    void operator+=(char c) {
        if (static_cast<unsigned char>(c) < 0x80) out += c;
        else appendOemForms(out, std::string_view(&c, 1), forms);
    }
    // Names and punctuation are mostly ASCII: appended without the call.
    void operator+=(std::string_view s) {
        for (char c : s)
            if (static_cast<unsigned char>(c) >= 0x80) return appendOemForms(out, s, forms);
        out.append(s);
    }
};

template <class Out>
void writeList(Out& out, const ArrayRef& list) {
    out += '[';
    bool first = true;
    for (const Value& e : list->items()) {
        if (!e.isText() && !e.isNumber() && !e.isLogical()) {
            unsupported();
            continue;
        }
        if (!first) out += ',';
        first = false;
        if (e.isText()) {
            // A list's texts are written as they stand, without the slashes.
            out += '\'';
            out += std::string_view(e.asText());
            out += '\'';
        } else if (e.isNumber()) {
            out += std::string_view(StrTrim(e));
        } else {
            out += std::string_view(e.asLogical() ? "true" : "false");
        }
    }
    out += ']';
}

template <class Out>
void writeLeaf(Out& out, const Value& v) {
    if (v.isText()) {
        out += '\'';
        // Each double quotation mark gets a slash before it.
        std::string_view t = v.asText();
        for (std::size_t q; (q = t.find('"')) != std::string_view::npos; t.remove_prefix(q + 1)) {
            out += t.substr(0, q);
            out += std::string_view("/\"");
        }
        out += t;
        out += '\'';
    } else if (v.isNumber()) {
        out += std::string_view(StrTrim(v));
    } else if (v.isLogical()) {
        out += std::string_view(v.asLogical() ? "true" : "false");
    } else if (v.isArray()) {
        writeList(out, v.asArray());
    } else {
        unsupported();
    }
}

// Where the common base lies in a node of exactly that class.
std::ptrdiff_t baseOffset() {
    static const std::ptrdiff_t offset = [] {
        const JsonObject probe;
        return reinterpret_cast<const char*>(static_cast<const Object*>(&probe)) -
               reinterpret_cast<const char*>(&probe);
    }();
    return offset;
}

// The tree stays alive for the whole write: frames and children are plain
// pointers into it, so the walk takes no reference counts.
// A node whose class is JsonObject itself, as every node the readers make,
// is found from its most derived object, which costs one look into its
// class's table; only a class derived from it needs the full cast.
const JsonObject* nodeOf(const Value& v, std::ptrdiff_t base) {
    if (!v.isObject()) return nullptr;
    const Object* o = v.asObject().get();
    if (!o) return nullptr;
    // The name and the list are asked for while the class is looked up, on
    // the guess that the node is a plain one; a prefetch of any address is
    // harmless, and the guess is checked before the node is read.
    const std::uintptr_t guess = reinterpret_cast<std::uintptr_t>(o) - static_cast<std::uintptr_t>(base);
    __builtin_prefetch(reinterpret_cast<const void*>(guess));
    __builtin_prefetch(reinterpret_cast<const void*>(guess + 64));
    if (typeid(*o) == typeid(JsonObject)) return static_cast<const JsonObject*>(dynamic_cast<const void*>(o));
    return dynamic_cast<const JsonObject*>(o);
}

// The marks around a container ('\0': none), by its name and its first child's.
std::pair<char, char> marksOf(const JsonObject& n, const JsonObject* first) {
    if (n.cName == kArray) return {'[', ']'};
    if (first && first->cName == kArray) return {'\0', '\0'};
    return {'{', '}'};
}

// The children of a container, or null for a leaf.
const std::vector<Value>* kidsOf(const JsonObject& n) {
    const std::vector<Value>* kids = n.children();
    return kids && !kids->empty() ? kids : nullptr;
}

// An open container: the children still to write and its closing mark.
struct Frame {
    const Value* next;
    const Value* end;
    char close;
};

template <class Out>
void writeNode(Out& out, const JsonObject& start) {
    const std::vector<Value>* kids = kidsOf(start);
    if (!kids) return writeLeaf(out, start.cValue);
    std::vector<Frame> stack;
    stack.reserve(64);
    const std::ptrdiff_t base = baseOffset();
    // Opening looks at the first child, which is written next: each child is
    // looked up once, and each container's list is read once.
    const auto open = [&](const JsonObject& n, const std::vector<Value>& list) {
        const Value* at = list.data();
        const JsonObject* first = nodeOf(*at, base);
        const auto [opener, close] = marksOf(n, first);
        if (opener) out += opener;
        stack.push_back({at + 1, at + list.size(), close});
        return first;
    };
    const JsonObject* child = open(start, *kids);
    for (;;) {
        if (child) {
            const std::string& name = child->cName;
            if (!name.empty() && name != kArray) {
                out += '"';
                out += std::string_view(name);
                out += std::string_view("\":");
            }
            if (const std::vector<Value>* below = kidsOf(*child)) {
                child = open(*child, *below);
                continue;
            }
            writeLeaf(out, child->cValue);
        }
        Frame* top = &stack.back();
        while (top->next == top->end) {
            if (top->close) out += top->close;
            stack.pop_back();
            if (stack.empty()) return;
            top = &stack.back();
        }
        out += ',';
        child = nodeOf(*top->next++, base);
    }
}

template <class Out>
void writeTree(Out& out, const JsonObject& node, bool whole) {
    const int outer = std::exchange(tUnsupported, 0);
    if (!whole || !node.hasChildren()) {
        writeNode(out, node);
    } else {
        bool first = true;
        for (const Value& c : *node.children()) {
            const JsonObject* child = nodeOf(c, baseOffset());
            if (!child) continue;
            if (!first) out += ',';
            first = false;
            writeNode(out, *child);
        }
    }
    giveNotices(outer);
}

}  // namespace

std::string write(const std::shared_ptr<JsonObject>& node, bool whole) {
    std::string text;
    Plain out{text};
    writeTree(out, *node, whole);
    return text;
}

std::string writeUtf8(const std::shared_ptr<JsonObject>& node, bool whole, bool charRefs) {
    std::string text;
    Converted out{text, oemToUtfForms(charRefs)};
    writeTree(out, *node, whole);
    return text;
}

}  // namespace kad::json
