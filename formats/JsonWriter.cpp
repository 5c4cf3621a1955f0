// The writer: containers open with "[" for a node named "array", with "{"
// unless their first child is named "array" (a key holding an array writes no
// braces), children carry their names unless empty or "array", and leaves
// write their value. A value it cannot write gives the critical notice and
// nothing, and writing goes on.
#include "formats/JsonWriter.h"

#include <vector>

#include "formats/JsonObject.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/TextFunctions.h"

namespace kad::json {

namespace {

const std::string kArray = "array";

void unsupported() { BladKrytyczny("Unsupported Json serialization type"); }

void writeList(std::string& out, const ArrayRef& list) {
    out += '[';
    bool first = true;
    for (const Value& e : list->items()) {
        std::string piece;
        if (e.isText())
            piece = "'" + e.asText() + "'";
        else if (e.isNumber())
            piece = StrTrim(e);
        else if (e.isLogical())
            piece = e.asLogical() ? "true" : "false";
        else {
            unsupported();
            continue;
        }
        if (!first) out += ',';
        first = false;
        out += piece;
    }
    out += ']';
}

void writeLeaf(std::string& out, const Value& v) {
    if (v.isText()) {
        out += '\'';
        for (char c : v.asText()) {
            if (c == '"') out += '/';
            out += c;
        }
        out += '\'';
    } else if (v.isNumber()) {
        out += StrTrim(v);
    } else if (v.isLogical()) {
        out += v.asLogical() ? "true" : "false";
    } else if (v.isArray()) {
        writeList(out, v.asArray());
    } else {
        unsupported();
    }
}

struct Frame {
    std::shared_ptr<JsonObject> node;
    std::size_t next = 0;
    const char* close = "";
};

const char* openerOf(const JsonObject& n, const char*& close) {
    if (n.cName == kArray) {
        close = "]";
        return "[";
    }
    const auto first = jsonNodeOf(n.children()->front());
    if (first && first->cName == kArray) {
        close = "";
        return "";
    }
    close = "}";
    return "{";
}

void writeNode(std::string& out, const std::shared_ptr<JsonObject>& start) {
    if (!start->hasChildren()) return writeLeaf(out, start->cValue);
    std::vector<Frame> stack;
    auto open = [&](const std::shared_ptr<JsonObject>& n) {
        Frame f{n};
        out += openerOf(*n, f.close);
        stack.push_back(f);
    };
    open(start);
    while (!stack.empty()) {
        Frame& top = stack.back();
        const std::vector<Value>& kids = *top.node->children();
        if (top.next >= kids.size()) {
            out += top.close;
            stack.pop_back();
            continue;
        }
        if (top.next > 0) out += ',';
        auto child = jsonNodeOf(kids[top.next++]);
        if (!child) continue;
        if (!child->cName.empty() && child->cName != kArray) {
            out += '"';
            out += child->cName;
            out += "\":";
        }
        if (child->hasChildren())
            open(child);
        else
            writeLeaf(out, child->cValue);
    }
}

}  // namespace

std::string write(const std::shared_ptr<JsonObject>& node, bool whole) {
    std::string out;
    if (!whole || !node->hasChildren()) {
        writeNode(out, node);
        return out;
    }
    bool first = true;
    for (const Value& c : *node->children()) {
        auto child = jsonNodeOf(c);
        if (!child) continue;
        if (!first) out += ',';
        first = false;
        writeNode(out, child);
    }
    return out;
}

}  // namespace kad::json
