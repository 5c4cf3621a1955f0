// The writer: containers open with "[" for a node named "array", with "{"
// unless their first child is named "array" (a key holding an array writes no
// braces), children carry their names unless empty or "array", and leaves
// write their value. A value it cannot write gives the critical notice and
// nothing, and writing goes on. Children the strict reader left as records
// are written from the records, without making their nodes.
#include "formats/JsonWriter.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <cstdint>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "formats/JsonObject.h"
#include "formats/JsonRecords.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/TextFunctions.h"
#include "xml/OemToUtf.h"

namespace kad::json {

namespace {

constexpr std::string_view kArray = "array";

// The notices wait until the walk is over: a notice may run the caller's
// code, and the walk holds plain pointers into the tree.
thread_local int tUnsupported = 0;
void unsupported() { ++tUnsupported; }
void giveNotices(int outer) {
    for (int n = std::exchange(tUnsupported, outer); n > 0; --n) BladKrytyczny("Unsupported Json serialization type");
}

// The forms bytes are written in: a byte is written as itself unless the
// table marks it, then as its form. Names and list texts are only converted;
// text values also get a slash before each double quotation mark.
struct Forms {
    OemForm form[256];
    bool marked[256];
};

Forms formsOf(const OemForms* converted, bool slashQuotes) {
    Forms f{};
    for (int c = 0; c < 256; ++c) {
        f.form[c] = {{static_cast<char>(c)}, 1};
        if (converted && c >= 0x80) {
            f.form[c] = (*converted)[c];
            f.marked[c] = true;
        }
    }
    if (slashQuotes) {
        constexpr auto quote = static_cast<unsigned char>('"');
        f.form[quote] = {{'/', '"'}, 2};
        f.marked[quote] = true;
    }
    return f;
}

// The writer's two tables for one output form: names and texts.
struct Output {
    const Forms& names;
    const Forms& texts;
};

const Output& outputOf(const OemForms* converted) {
    if (!converted) {
        static const Forms names = formsOf(nullptr, false), texts = formsOf(nullptr, true);
        static const Output out{names, texts};
        return out;
    }
    static const Forms utfNames = formsOf(&oemToUtfForms(false), false);
    static const Forms utfTexts = formsOf(&oemToUtfForms(false), true);
    static const Forms refNames = formsOf(&oemToUtfForms(true), false);
    static const Forms refTexts = formsOf(&oemToUtfForms(true), true);
    static const Output utf{utfNames, utfTexts}, refs{refNames, refTexts};
    return converted == &oemToUtfForms(true) ? refs : utf;
}

// One growing output buffer written through a pointer; the text gets its
// size when the writing is over.
class Buffer {
public:
    explicit Buffer(std::string& s) : s_(s) {
        s_.resize(16 * 1024);
        p_ = s_.data();
        end_ = p_ + s_.size();
    }
    ~Buffer() { s_.resize(static_cast<std::size_t>(p_ - s_.data())); }
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

    void put(char c) {
        room(1);
        *p_++ = c;
    }
    void put(std::string_view s) {
        std::memcpy(room(s.size()), s.data(), s.size());
        p_ += s.size();
    }
    // A name part: the name between double quotation marks, and a colon.
    void putName(std::string_view name, const Forms& f) {
        if (name.size() > kShort) {
            put('"');
            put(name, f);
            put(std::string_view("\":"));
            return;
        }
        char* p = room(kShort * sizeof(OemForm::bytes) + 3);
        *p++ = '"';
        for (const char c : name) p = putByte(p, c, f);
        p[0] = '"';
        p[1] = ':';
        p_ = p + 2;
    }
    // A text through a table of forms, a piece at a time, each piece with
    // room for its longest forms.
    void put(std::string_view s, const Forms& f) {
        constexpr std::size_t kPiece = 4096;
        const char* in = s.data();
        const char* const last = in + s.size();
        while (in < last) {
            const char* const stop = in + std::min<std::size_t>(static_cast<std::size_t>(last - in), kPiece);
            char* p = room(static_cast<std::size_t>(stop - in) * sizeof(OemForm::bytes));
            if (stop - in <= static_cast<std::ptrdiff_t>(kShort)) {
                while (in < stop) p = putByte(p, *in++, f);
            } else {
                while (in < stop) {
                    const char* const run = in;
                    while (in < stop && !f.marked[static_cast<unsigned char>(*in)]) ++in;
                    std::memcpy(p, run, static_cast<std::size_t>(in - run));
                    p += in - run;
                    if (in < stop) p = putByte(p, *in++, f);
                }
            }
            p_ = p;
        }
    }

private:
    static constexpr std::size_t kShort = 16;

    static char* putByte(char* p, char c, const Forms& f) {
        const auto b = static_cast<unsigned char>(c);
        if (!f.marked[b]) {
            *p = c;
            return p + 1;
        }
        std::memcpy(p, f.form[b].bytes, sizeof f.form[b].bytes);
        return p + f.form[b].length;
    }
    // Where the next n bytes go.
    char* room(std::size_t n) {
        if (static_cast<std::size_t>(end_ - p_) < n) grow(n);
        return p_;
    }
    void grow(std::size_t n) {
        const std::size_t used = static_cast<std::size_t>(p_ - s_.data());
        s_.resize(std::max(s_.size() * 2, used + n));
        p_ = s_.data() + used;
        end_ = s_.data() + s_.size();
    }

    std::string& s_;
    char* p_;
    char* end_;
};

void writeList(Buffer& out, const Output& o, const ArrayRef& list) {
    out.put('[');
    bool first = true;
    for (const Value& e : list->items()) {
        if (!e.isText() && !e.isNumber() && !e.isLogical()) {
            unsupported();
            continue;
        }
        if (!first) out.put(',');
        first = false;
        if (e.isText()) {
            // A list's texts are written as they stand, without the slashes.
            out.put('\'');
            out.put(e.asText(), o.names);
            out.put('\'');
        } else if (e.isNumber()) {
            out.put(StrTrim(e), o.names);
        } else {
            out.put(std::string_view(e.asLogical() ? "true" : "false"));
        }
    }
    out.put(']');
}

void writeText(Buffer& out, const Output& o, std::string_view text) {
    out.put('\'');
    out.put(text, o.texts);
    out.put('\'');
}

void writeLeaf(Buffer& out, const Output& o, const Value& v) {
    if (v.isText()) {
        writeText(out, o, v.asText());
    } else if (v.isNumber()) {
        out.put(StrTrim(v), o.names);
    } else if (v.isLogical()) {
        out.put(std::string_view(v.asLogical() ? "true" : "false"));
    } else if (v.isArray()) {
        writeList(out, o, v.asArray());
    } else {
        unsupported();
    }
}

void writeLeaf(Buffer& out, const Output& o, const JsonRecord& r) {
    if (r.isLogical())
        out.put(r.textView());
    else
        writeText(out, o, r.textView());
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
// A node whose class is JsonObject itself is found from its most derived
// object, which costs one look into its class's table; only a class derived
// from it needs the full cast.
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

// A child as the walk meets it: a node, the record of a child not yet made
// into a node, or neither (a child that is no node writes nothing).
struct Child {
    const JsonObject* node = nullptr;
    const JsonRecord* rec = nullptr;
    bool any() const { return node || rec; }
    std::string_view name() const { return node ? std::string_view(node->cName) : rec->nameView(); }
};

// An open container: the children still to write, as nodes or as records,
// and its closing mark ('\0': none).
struct Frame {
    const Value* next;
    const Value* end;
    const JsonRecords* records;
    std::size_t at;
    std::size_t stop;
    char close;
    bool over() const { return records ? at == stop : next == end; }
};

class Walk {
public:
    Walk(Buffer& out, const Output& o) : out_(out), o_(o), base_(baseOffset()) { stack_.reserve(64); }

    // Opening looks at the first child, which is written next: each child is
    // looked up once. A node's children come from its list or, while they
    // are not nodes yet, straight from the records.
    bool open(const JsonObject& n, Child& first) {
        if (const ArrayRef& list = n.aChild; list && !list->empty()) {
            const Value* at = list->items().data();
            first = {nodeOf(*at, base_), nullptr};
            push(n.cName, first, {at + 1, at + list->size(), nullptr, 0, 0, '\0'});
            return true;
        }
        std::size_t from = 0, count = 0;
        if (const JsonRecords* records = n.childRecords(from, count)) {
            open(n.cName, *records, from, count, first);
            return true;
        }
        return false;
    }
    void open(std::string_view name, const JsonRecords& records, std::size_t from, std::size_t count, Child& first) {
        first = {nullptr, &records[from]};
        push(name, first, {nullptr, nullptr, &records, from + 1, from + count, '\0'});
    }

    void run(Child child) {
        for (;;) {
            if (child.any()) {
                const std::string_view name = child.name();
                if (!name.empty() && name != kArray) out_.putName(name, o_.names);
                if (child.node) {
                    if (open(*child.node, child)) continue;
                    writeLeaf(out_, o_, child.node->cValue);
                } else if (const JsonRecord& r = *child.rec; r.count) {
                    // A record's children stand in the records its frame walks.
                    open(name, *stack_.back().records, r.first, r.count, child);
                    continue;
                } else {
                    writeLeaf(out_, o_, r);
                }
            }
            Frame* top = &stack_.back();
            while (top->over()) {
                if (top->close) out_.put(top->close);
                stack_.pop_back();
                if (stack_.empty()) return;
                top = &stack_.back();
            }
            out_.put(',');
            child = top->records ? Child{nullptr, &(*top->records)[top->at++]} : Child{nodeOf(*top->next++, base_), nullptr};
        }
    }

private:
    // The marks around a container, by its name and its first child's.
    void push(std::string_view name, const Child& first, Frame f) {
        char opener = '{';
        f.close = '}';
        if (name == kArray) {
            opener = '[';
            f.close = ']';
        } else if (first.any() && first.name() == kArray) {
            opener = f.close = '\0';
        }
        if (opener) out_.put(opener);
        stack_.push_back(f);
    }

    Buffer& out_;
    const Output& o_;
    std::ptrdiff_t base_;
    std::vector<Frame> stack_;
};

void writeNode(Buffer& out, const Output& o, const JsonObject& start) {
    Walk walk(out, o);
    Child first;
    if (walk.open(start, first))
        walk.run(first);
    else
        writeLeaf(out, o, start.cValue);
}

void writeNode(Buffer& out, const Output& o, const JsonRecords& records, std::size_t at) {
    const JsonRecord& r = records[at];
    if (!r.count) return writeLeaf(out, o, r);
    Walk walk(out, o);
    Child first;
    walk.open(r.nameView(), records, r.first, r.count, first);
    walk.run(first);
}

void writeTree(std::string& text, const OemForms* converted, const JsonObject& node, bool whole) {
    const int outer = std::exchange(tUnsupported, 0);
    {
        Buffer out(text);
        const Output& o = outputOf(converted);
        std::size_t from = 0, count = 0;
        if (!whole || !node.hasChildren()) {
            writeNode(out, o, node);
        } else if (const JsonRecords* records = node.childRecords(from, count)) {
            for (std::size_t i = from; i < from + count; ++i) {
                if (i > from) out.put(',');
                writeNode(out, o, *records, i);
            }
        } else {
            bool first = true;
            for (const Value& c : node.aChild->items()) {
                const JsonObject* child = nodeOf(c, baseOffset());
                if (!child) continue;
                if (!first) out.put(',');
                first = false;
                writeNode(out, o, *child);
            }
        }
    }
    giveNotices(outer);
}

}  // namespace

std::string write(const std::shared_ptr<JsonObject>& node, bool whole) {
    std::string text;
    writeTree(text, nullptr, *node, whole);
    return text;
}

std::string writeUtf8(const std::shared_ptr<JsonObject>& node, bool whole, bool charRefs) {
    std::string text;
    writeTree(text, &oemToUtfForms(charRefs), *node, whole);
    return text;
}

}  // namespace kad::json
