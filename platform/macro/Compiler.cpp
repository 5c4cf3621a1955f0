// From syntax tree to closures. Closures borrow the SourceText (for messages) and
// are owned by a Compiled or by a block body, each of which holds the text alive.
// Calls reuse argument vectors from a per-thread pool, so a cached filter run per
// record does not allocate for its calls.
#include "platform/macro/Compiler.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/macro/FieldAccess.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/macro/Operators.h"
#include "platform/macro/SourceText.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/ErrorNumbers.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/NameMap.h"
#include "platform/runtime/StdText.h"
#include "platform/runtime/Var2Char.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

// Deeper nesting of code block calls than this is a runaway recursion in data.
constexpr int kMaxBlockDepth = 200;
// The highest work area number (n)->... may name.
constexpr double kMaxAreaNumber = 65535;

// Runs the argument closures from left to right. It appends and does not clear, so callers pass a
// freshly leased list.
void fill(Args& out, const std::vector<Code>& codes, const FrameRef& f) {
    for (const auto& c : codes) out.push_back(c(f));
}

// What a code block made from text runs: its parameters and body, shared by every
// block value the literal produces.
struct BlockBody {
    // The closures in body keep plain pointers to this text. A block value can outlive the
    // Compiled that made it, so the body must own a share of the text itself.
    std::shared_ptr<const SourceText> src;
    std::size_t params = 0;
    std::vector<Code> body;
    std::string text;

    // Binds the arguments to the parameters and runs the body. Parameters without an argument stay
    // NIL and surplus arguments are ignored: {|a, b| ...} called with one value sees NIL in b.
    Value run(const FrameRef& outer, Args& args) const {
        // One count per thread for all blocks together, so blocks that call each other in turn are
        // caught too. The guard counts up before the test, so 200 nested calls run and the next
        // one raises; its destructor then takes the count back.
        thread_local int depth = 0;
        struct Depth {
            int& d;
            explicit Depth(int& x) : d(++x) {}
            ~Depth() { --d; }
        } guard(depth);
        if (depth > kMaxBlockDepth) src->raise(EG_UNSUPPORTED, "Zbyt głęboka rekurencja bloku kodu"_cp, text, 1);
        FrameRef frame = outer;
        // A block without parameters gets no frame of its own and runs in the outer one.
        // Compiler::block skips the scope in the same case; if the two differed, the hop counts
        // from findLocal would lead to the wrong frame.
        if (params > 0) {
            frame = std::make_shared<LocalFrame>();
            frame->parent = outer;
            frame->slots.resize(params);
            for (std::size_t i = 0; i < params && i < args.size(); ++i) frame->slots[i] = args[i];
        }
        // An empty body leaves this as it is, so such a block gives NIL.
        Value last;
        for (const auto& c : body) last = c(frame);
        return last;
    }
};

// Walks up the parent links by the number of hops findLocal worked out at compile time. The
// top-level run passes a null frame, which is fine as long as no local is looked up there:
// coordinates exist only inside a block with parameters.
LocalFrame& frameAt(const FrameRef& f, int up) {
    LocalFrame* p = f.get();
    for (int i = 0; i < up; ++i) p = p->parent.get();
    assert(p);
    return *p;
}

const char* opText(Op op) {
    switch (op) {
        case Op::Add: return "+";
        case Op::Sub: return "-";
        case Op::Mul: return "*";
        case Op::Div: return "/";
        case Op::Mod: return "%";
        case Op::Pow: return "^";
        case Op::Eq: return "=";
        case Op::ExactEq: return "==";
        case Op::Ne: return "!=";
        case Op::Lt: return "<";
        case Op::Le: return "<=";
        case Op::Gt: return ">";
        case Op::Ge: return ">=";
        case Op::Contains: return "$";
        case Op::Neg: return "-";
        case Op::Not: return ".NOT.";
        case Op::None: break;
    }
    return "";
}

using BinaryFn = Value (*)(const Value&, const Value&, const Site&);

const char* compoundText(Op op) {
    switch (op) {
        case Op::Add: return "+=";
        case Op::Sub: return "-=";
        case Op::Mul: return "*=";
        case Op::Div: return "/=";
        case Op::Mod: return "%=";
        default: return ":=";
    }
}

// The comparison variant is picked while compiling, so the text mode is not tested again on each
// run. "==" and "$" have a single variant. Neg, Not and None give null, which callers rule out
// with an assert.
BinaryFn binaryFn(Op op, TextEq eq) {
    const bool on = eq == TextEq::ExactOn;
    switch (op) {
        case Op::Add: return &Operators::add;
        case Op::Sub: return &Operators::sub;
        case Op::Mul: return &Operators::mul;
        case Op::Div: return &Operators::div;
        case Op::Mod: return &Operators::mod;
        case Op::Pow: return &Operators::power;
        case Op::Eq: return on ? &Operators::equalExactOn : &Operators::equalPlain;
        case Op::Ne: return on ? &Operators::notEqualExactOn : &Operators::notEqualPlain;
        case Op::ExactEq: return &Operators::exactEqual;
        case Op::Lt: return on ? &Operators::lessExactOn : &Operators::lessPlain;
        case Op::Le: return on ? &Operators::lessEqualExactOn : &Operators::lessEqualPlain;
        case Op::Gt: return on ? &Operators::greaterExactOn : &Operators::greaterPlain;
        case Op::Ge: return on ? &Operators::greaterEqualExactOn : &Operators::greaterEqualPlain;
        case Op::Contains: return &Operators::contains;
        default: return nullptr;
    }
}

// The kinds store() can build a write for. Keep the two in step: store() takes whatever is left
// after its own cases for a member without parentheses. obj:name is a reference, obj:name() is
// not.
bool isReference(const AstNode& n) {
    return n.kind == AstKind::Name || n.kind == AstKind::Field || n.kind == AstKind::Index ||
           n.kind == AstKind::Macro || (n.kind == AstKind::Send && !n.hasArgs);
}

// The argument error of indexing what is no array, or by what is no number:
// xBase's "array access" (1068) on a read, "array assign" (1069) on a write.
[[noreturn]] void notIndexable(const Value& a, const Value& i, const SourceText* src, uint32_t pos, bool assign) {
    const std::string what = std::string(1, a.typeLetter()) + "[" + std::string(1, i.typeLetter()) + "]";
    src->raise(EG_ARG, "Niezgodność typów"_cp, what, pos, assign ? "array assign" : "array access", assign ? 1069 : 1068,
               Value(makeArray({a, i})));
}

// The element an assignment writes (or a compound one reads first): the
// runtime's array errors for a bad index.
Value& elementFor(const Value& a, const Value& i, const Site& site, bool assign) {
    // Returns a reference into the array itself, so the caller can write through it. It stays
    // valid only until the array is resized.
    if (!a.isArray() || !i.isNumber()) notIndexable(a, i, site.src, site.pos, assign);
    // The fraction is cut off before the bounds test: 2.9 means element 2, while 0.9 becomes 0 and
    // is out of range.
    const double k = std::trunc(i.asNumber());
    const ArrayRef& arr = a.asArray();
    if (!(k >= 1 && k <= static_cast<double>(arr->size()))) {
        // The runtime's own bound error, as an element read or write in C++ raises it.
        Error e("Przekroczenie zakresu tablicy"_cp, EG_BOUND, assign ? "array assign" : "array access");
        // The index is clamped first because converting a double too large for long long is
        // undefined. The message shows the index and the array size, as in "7 / 3".
        e.args = Value(std::to_string(static_cast<long long>(std::clamp(k, -1e15, 1e15))) + " / " +
                       std::to_string(arr->size()));
        e.subCode = assign ? 1133 : 1132;
        raise(std::move(e));
    }
    return arr->items()[static_cast<std::size_t>(k) - 1];
}

// Substituted macro text run inside another one's run deeper than this is a
// text that substitutes itself.
constexpr int kMaxMacroDepth = 64;

// Counts the substitutions running inside each other on this thread, for as long as the object
// lives. 64 levels may run; the 65th raises.
struct MacroDepth {
    static int& depth() {
        thread_local int d = 0;
        return d;
    }
    MacroDepth(const SourceText* src, uint32_t pos) {
        if (++depth() > kMaxMacroDepth) {
            // A constructor that throws never gets its destructor run, so the count has to be
            // taken back by hand before raising.
            --depth();
            src->raise(EG_UNSUPPORTED, "Zbyt głęboka rekurencja makra"_cp, {}, pos, "&");
        }
    }
    ~MacroDepth() { --depth(); }
    MacroDepth(const MacroDepth&) = delete;
    MacroDepth& operator=(const MacroDepth&) = delete;
};

// What "&" substitutes: the text a variable or expression gives, with the
// suffix after "&name." joined on, compiled under the same options as the text
// it stands in, so a restricted text stays restricted through it.
std::shared_ptr<const Compiled> substituted(const Value& v, const std::string& suffix, const CompileOptions& options,
                                            const SourceText* src, uint32_t pos) {
    // Only text can be substituted; a number or NIL raises here and is not converted.
    if (!v.isText()) {
        const std::string what = "&" + std::string(1, v.typeLetter());
        src->raise(EG_ARG, "Niezgodność typów"_cp, what, pos, "&", 1065, Value(makeArray({v})));
    }
    // With a variable holding "AB" and the suffix "1", the text compiled is "AB1". The caller
    // keeps the returned pointer, which holds the compiled expression alive while it runs.
    return kad::compile(suffix.empty() ? v.asText() : v.asText() + suffix, options);
}

}  // namespace

Compiler::Compiler(std::shared_ptr<const SourceText> src, CompileOptions options)
    : src_(std::move(src)), options_(std::move(options)) {}

// Builds the read closure first, so check() sees the root before any write closure is made. When
// the root is no reference, or assignment is forbidden, the store stays empty, and
// Compiled::assign raises on an empty store.
std::shared_ptr<const Compiled> Compiler::compile(const AstNode& root) {
    Code c = code(root);
    Store s = isReference(root) && !options_.noAssign ? store(root) : Store();
    return std::make_shared<const Compiled>(src_, std::move(c), std::move(s), root.kind == AstKind::Block);
}

// Raises a syntax error that points at the node. A node without a name is shown by up to 20 bytes
// of the text from its position; positions start at 1, hence the subtraction.
void Compiler::refuse(const AstNode& n, std::string_view why) const {
    std::string what = n.name;
    if (what.empty()) what = src_->text().substr(n.pos - 1, 20);
    src_->raise(EG_SYNTAX, why, what, n.pos);
}

// Tests one node against the options; its kids are tested when code() reaches them. It runs while
// closures are being built, so a refusal comes before any part of the text has run.
void Compiler::check(const AstNode& n) const {
    if (options_.arithmeticOnly) {
        const bool number = n.kind == AstKind::Literal && n.value.isNumber();
        const auto arithmetic = [](Op o) { return o == Op::Add || o == Op::Sub || o == Op::Mul || o == Op::Div; };
        // A chain passes only if each of its operators is one of the four: 2 + 3 * 4 is accepted,
        // 2 + 3 % 4 is refused because of the %. Parentheses around a single expression need no
        // case as long as they leave no node behind.
        const bool op = (n.kind == AstKind::Unary && n.op == Op::Neg) ||
                        (n.kind == AstKind::Binary &&
                         std::all_of(n.steps.begin(), n.steps.end(), [&](const AstStep& s) { return arithmetic(s.op); }));
        if (!number && !op) refuse(n, "Niedozwolony element wyrażenia"_cp);
    }
    // ++ and -- write to their operand, so they count as assignments.
    if (options_.noAssign && (n.kind == AstKind::Assign || n.kind == AstKind::Step))
        refuse(n, "Przypisanie niedozwolone"_cp);
    if (options_.noSends && n.kind == AstKind::Send) refuse(n, "Wysyłanie komunikatów niedozwolone"_cp);
    if (options_.allowedCalls && n.kind == AstKind::Call) {
        const auto& allowed = *options_.allowedCalls;
        // Names are compared with namesEqual, the comparison used for locals and aliases too, so
        // the list need not match the text's spelling byte for byte.
        const bool ok = std::any_of(allowed.begin(), allowed.end(),
                                    [&](const std::string& a) { return namesEqual(a, n.name); });
        if (!ok) refuse(n, "Niedozwolone wywołanie"_cp);
    }
}

Code Compiler::code(const AstNode& n) {
    // Must come before the switch, since the builders below assume that their node is allowed.
    // Code that calls a builder directly passes this test by and has to call check() itself, as
    // send() does.
    check(n);
    switch (n.kind) {
        case AstKind::Literal: return literal(n);
        case AstKind::Empty: return [](const FrameRef&) { return Value(); };
        case AstKind::Array: return array(n);
        case AstKind::Block: return block(n);
        case AstKind::Name: return name(n);
        case AstKind::Field: return field(n);
        case AstKind::Aliased: return aliased(n);
        case AstKind::Macro: return macro(n);
        case AstKind::Call: return call(n);
        case AstKind::IIf: return iif(n);
        case AstKind::Send: return send(n);
        case AstKind::Index: return index(n);
        case AstKind::Assign: return assignment(n);
        case AstKind::Step: return stepping(n);
        case AstKind::Unary: return unary(n);
        case AstKind::Binary: return binary(n);
        case AstKind::And:
        case AstKind::Or: return logic(n);
        case AstKind::List: return list(n);
    }
    // Each enumerator returns above, so this is reached only by a kind outside the enumeration.
    refuse(n, "Błąd składni w wyrażeniu"_cp);
}

// Compiles the kids in order, starting at from. send() starts at 1, because its kid 0 is the
// receiver and not an argument.
std::vector<Code> Compiler::codes(const AstNode& n, std::size_t from) {
    std::vector<Code> out;
    for (std::size_t i = from; i < n.kids.size(); ++i) out.push_back(code(*n.kids[i]));
    return out;
}

// The value is copied into the closure because the closure outlives the syntax tree.
Code Compiler::literal(const AstNode& n) {
    return [v = n.value](const FrameRef&) { return v; };
}

// Makes a new array on each run, so changing the result of one run leaves the next one untouched.
Code Compiler::array(const AstNode& n) {
    return [items = codes(n)](const FrameRef& f) {
        std::vector<Value> values;
        values.reserve(items.size());
        for (const auto& c : items) values.push_back(c(f));
        return Value(makeArray(std::move(values)));
    };
}

// The body is compiled once; running the literal only wraps it in a new block value.
Code Compiler::block(const AstNode& n) {
    auto body = std::make_shared<BlockBody>();
    body->src = src_;
    body->params = n.params.size();
    body->text = n.name;
    // scopes_ holds a pointer into the node, which is good only while the body is being compiled.
    // The push has to come before codes(n), or the body would not find its own parameters.
    if (!n.params.empty()) scopes_.push_back(&n.params);
    body->body = codes(n);
    if (!n.params.empty()) scopes_.pop_back();
    return [body = std::shared_ptr<const BlockBody>(std::move(body))](const FrameRef& f) {
        // The block value keeps the frame in which the literal ran. An inner block therefore still
        // reads and changes the outer block's locals after the outer one has returned.
        return Value(makeDataBlock([body, outer = f](Args& a) { return body->run(outer, a); }, body->text));
    };
}

// Turns a name into coordinates: how many frames to go up and which slot to take. In {|a, b| {|c|
// b}} there are two scopes; b is found in scope 0, so up is 2 - 1 - 0 = 1 and slot is 1.
bool Compiler::findLocal(std::string_view name, int& up, int& slot) const {
    // Goes from the innermost scope outwards, so an inner parameter hides an outer one of the same
    // name. The test comes before the decrement, which keeps the unsigned counter from wrapping at
    // zero.
    for (std::size_t s = scopes_.size(); s-- > 0;) {
        const auto& params = *scopes_[s];
        for (std::size_t i = 0; i < params.size(); ++i) {
            if (!namesEqual(params[i], name)) continue;
            up = static_cast<int>(scopes_.size() - 1 - s);
            slot = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

// Locals are settled at compile time and hide fields and variables. Other names are looked up on
// each run, because the selected area and the variables can change between runs of one compiled
// text.
Code Compiler::name(const AstNode& n) {
    int up = 0, slot = 0;
    if (findLocal(n.name, up, slot))
        return [up, slot](const FrameRef& f) { return frameAt(f, up).slots[static_cast<std::size_t>(slot)]; };
    // A field of the selected work area, then a private, then a public.
    return [name = n.name, src = src_.get(), pos = n.pos](const FrameRef&) {
        // Position 0 means that the area has no such field, and the search goes on to the
        // variables. It does so too when no field access is set up.
        if (FieldAccess* fa = FieldAccess::current())
            if (const int p = fa->fieldPos(FieldAccess::kSelected, name)) return fa->fieldGet(FieldAccess::kSelected, p);
        // The flag tells a missing variable from one that exists and holds NIL.
        bool found = false;
        Value v = memVarGet(name, &found);
        if (!found) src->raise(EG_NOVAR, "Nieznana zmienna"_cp, name, pos);
        return v;
    };
}

namespace {

// field() and store() ask this before they look for a work area, so M->X is a variable even if an
// area is open under the alias M.
bool isMemVarAlias(const AstNode& n) { return !n.byArea && (namesEqual(n.alias, "M") || namesEqual(n.alias, "MEMVAR")); }

// The work area an alias names; 0 when no area is open under it.
int aliasArea(std::string_view alias) {
    FieldAccess* fa = FieldAccess::current();
    return fa ? fa->aliasArea(alias) : 0;
}

// The work area a (expression)->... names: an area number, or an alias text.
int areaOf(const Value& v, const SourceText* src, uint32_t pos) {
    // A number has to be whole and from 1 to 65535, so 0 and 2.5 fall through to the error at the
    // end. Text is trimmed first: " CUST " finds CUST. Values of other types go straight to the
    // error.
    if (v.isNumber()) {
        const double n = v.asNumber();
        if (n >= 1 && n <= kMaxAreaNumber && n == std::trunc(n)) return static_cast<int>(n);
    } else if (v.isText()) {
        if (const int a = aliasArea(AllTrim(v.asText()))) return a;
    }
    src->raise(EG_NOALIAS, "Nieznany alias"_cp, Var2Char(v), pos);
}

int namedArea(const std::string& alias, const SourceText* src, uint32_t pos) {
    const int area = aliasArea(alias);
    if (area == 0) src->raise(EG_NOALIAS, "Nieznany alias"_cp, alias, pos);
    return area;
}

// The field position a FIELD->X, alias->X or (area)->X reference names.
int locateField(int area, std::string_view alias, const std::string& name, const SourceText* src, uint32_t pos) {
    // A missing field access counts as a missing field and raises. A position that comes back
    // therefore proves that FieldAccess::current() is set, and callers use it right away without a
    // null test.
    FieldAccess* fa = FieldAccess::current();
    const int p = fa ? fa->fieldPos(area, name) : 0;
    if (p == 0) src->raise(EG_NOVAR, "Nieznane pole"_cp, std::string(alias) + "->" + name, pos);
    return p;
}

Value memVarRead(const std::string& name, const SourceText* src, uint32_t pos) {
    bool found = false;
    Value v = memVarGet(name, &found);
    if (!found) src->raise(EG_NOVAR, "Nieznana zmienna"_cp, name, pos);
    return v;
}

// A text never creates variables: only a visible private or a declared public is assigned.
void memVarWrite(const std::string& name, const Value& v, const SourceText* src, uint32_t pos) {
    // A private hides a public of the same name, so it is tried first and written in place.
    if (Value* priv = findPrivate(name)) {
        *priv = v;
        return;
    }
    if (!Publics::exists(name)) src->raise(EG_NOVAR, "Nieznana zmienna"_cp, name, pos);
    Publics::set(name, v);
}

// Selects a work area for the run of an alias->( ... ) and selects the one
// before again however the run ends.
class AreaSelection {
public:
    // The access object is remembered, so the destructor restores the area in the same object that
    // was changed here. If there is none, the constructor raises before anything is selected and
    // there is nothing to undo.
    AreaSelection(int area, const SourceText* src, uint32_t pos) : fa_(FieldAccess::current()) {
        if (!fa_) src->raise(EG_NOALIAS, "Nieznany alias"_cp, std::to_string(area), pos);
        previous_ = fa_->select(area);
    }
    ~AreaSelection() {
        // Selecting is a plain assignment in every hook; an error here would
        // have nowhere to go but the end of the process.
        try {
            fa_->select(previous_);
        } catch (...) {
        }
    }
    AreaSelection(const AreaSelection&) = delete;
    AreaSelection& operator=(const AreaSelection&) = delete;

private:
    FieldAccess* fa_;
    int previous_ = 0;
};

}  // namespace

// Three forms end up here: a variable under M or MEMVAR, a field in a computed area, and a field
// under a written alias. What depends on open areas is resolved on each run.
Code Compiler::field(const AstNode& n) {
    const SourceText* src = src_.get();
    if (isMemVarAlias(n))
        return [name = n.name, src, pos = n.pos](const FrameRef&) { return memVarRead(name, src, pos); };
    if (n.byArea) {
        return [area = code(*n.kids[0]), name = n.name, src, pos = n.pos](const FrameRef& f) {
            const int a = areaOf(area(f), src, pos);
            // The area number stands in for the alias in the error text, as in "3->NAME".
            const int p = locateField(a, std::to_string(a), name, src, pos);
            return FieldAccess::current()->fieldGet(a, p);
        };
    }
    // FIELD is recognized once, while compiling. Other aliases are looked up on each run, since
    // the same alias may later belong to another area number.
    return [selected = namesEqual(n.alias, "FIELD"), alias = n.alias, name = n.name, src, pos = n.pos](const FrameRef&) {
        const int area = selected ? FieldAccess::kSelected : namedArea(alias, src, pos);
        const int p = locateField(area, alias, name, src, pos);
        return FieldAccess::current()->fieldGet(area, p);
    };
}

// Runs the body with another area selected. Plain names in the body look for fields at run time,
// so they find those of the area selected here.
Code Compiler::aliased(const AstNode& n) {
    const SourceText* src = src_.get();
    Code body = code(*n.kids.back());
    if (n.byArea) {
        return [area = code(*n.kids[0]), body = std::move(body), src, pos = n.pos](const FrameRef& f) {
            // The area expression is evaluated before the selection changes, so it still sees the
            // area selected outside. The body's result is built before the destructor selects the
            // old area again.
            AreaSelection selection(areaOf(area(f), src, pos), src, pos);
            return body(f);
        };
    }
    return [alias = n.alias, body = std::move(body), src, pos = n.pos](const FrameRef& f) {
        AreaSelection selection(namedArea(alias, src, pos), src, pos);
        return body(f);
    };
}

// Compiles and runs the text anew on each run, since the variable may hold something else each
// time. The text runs through evaluate() with no frame and no scopes: inside {|x| ...}, &x reads
// the local x to get its text, but a name x within that text means a field or a variable, not the
// local.
Code Compiler::macro(const AstNode& n) {
    Code source = macroSource(n);
    return [source = std::move(source), suffix = n.value.toText(), options = options_, src = src_.get(),
            pos = n.pos](const FrameRef& f) {
        const auto compiled = substituted(source(f), suffix, options, src, pos);
        MacroDepth depth(src, pos);
        return compiled->evaluate();
    };
}

// Gives the closure that yields the text to substitute: the expression of &(...), or the variable
// of &name.
Code Compiler::macroSource(const AstNode& n) {
    if (!n.kids.empty()) return code(*n.kids[0]);
    // A temporary Name node gives &name the same lookup as a plain name. It may live on the stack
    // because name() copies what its closure needs.
    AstNode variable;
    variable.kind = AstKind::Name;
    variable.pos = n.pos;
    variable.name = n.name;
    return name(variable);
}

// classFunction changes only the message for an unknown name: an unknown class instead of an
// unknown function.
Code Compiler::call(const AstNode& n, bool classFunction) {
    // The call site finds its function once and follows the registry's changes
    // of it: one registered or replaced after compiling is still the one called.
    return [fn = FunctionRef(n.name), args = codes(n), src = src_.get(), pos = n.pos, classFunction](const FrameRef& f) {
        // Looked up before the arguments run, so a call to an unknown function raises without any
        // side effect of its arguments.
        const FunctionMeaning* found = fn.resolve();
        const std::string& name = fn.name();
        if (!found) src->raise(EG_NOFUNC, classFunction ? "Nieznana klasa"_cp : "Nieznana funkcja"_cp, name, pos);
        // Each running call holds its own lease, so a call nested in the arguments fills a
        // different list.
        ArgsLease lease(args.size());
        fill(lease.args(), args, f);
        try {
            return (*found)(lease.args());
        } catch (Error& e) {
            // A typed read of an argument does not know the function it serves;
            // the call does, and names it as xBase does.
            if (e.genCode == EG_ARG && e.operation.empty()) {
                // Done only while the operation is empty, so the innermost call names the error
                // and the calls around it pass it on unchanged.
                e.operation = name;
                e.subCode = xbaseSubCode(EG_ARG, name);
                e.refresh();
            }
            throw;
        }
    };
}

// Only the chosen branch runs. Both are compiled, though, so a forbidden element is refused even
// in the branch that would not be taken.
Code Compiler::iif(const AstNode& n) {
    Site site{src_.get(), n.pos, "IIf"};
    return [c = code(*n.kids[0]), a = code(*n.kids[1]), b = code(*n.kids[2]), site](const FrameRef& f) {
        return Operators::truth(c(f), site) ? a(f) : b(f);
    };
}

Code Compiler::send(const AstNode& n) {
    // `Name():New()` is how a class is made: there the unknown name is a class's.
    const AstNode& target = *n.kids[0];
    // Holds only for a call with no arguments followed by :New. Person():New("x") qualifies,
    // Person(1):New() is compiled as an ordinary function call.
    const bool classFunction = target.kind == AstKind::Call && target.kids.empty() && namesEqual(n.name, "new");
    // This path goes to call() directly and not through code(), so the test against the allowed
    // calls has to be made here.
    if (classFunction) check(target);
    Code receiver = classFunction ? call(target, true) : code(target);
    const bool eval = namesEqual(n.name, "eval");
    return [receiver = std::move(receiver), args = codes(n, 1), msg = n.name, call = n.hasArgs, eval,
            src = src_.get(), pos = n.pos](const FrameRef& f) {
        // Kept in a local so that the receiver stays alive while the arguments and the method run.
        // It is evaluated before the arguments.
        const Value r = receiver(f);
        // A code block answers one message, eval, with its arguments.
        if (eval && r.isBlock()) {
            ArgsLease lease(args.size());
            fill(lease.args(), args, f);
            return r.asBlock()->call(lease.args());
        }
        // Raised before the arguments are evaluated. Only an object gets past here; eval on a
        // block was answered above.
        if (!r.isObject()) src->raise(EG_NOMETHOD, "Nieznany komunikat"_cp, msg, pos);
        // Without parentheses the message is a member read and takes no arguments.
        if (!call) return get(r, msg);
        ArgsLease lease(args.size());
        fill(lease.args(), args, f);
        return kad::send(r, msg, lease.args());
    };
}

Code Compiler::index(const AstNode& n) {
    return [target = code(*n.kids[0]), at = code(*n.kids[1]), src = src_.get(), pos = n.pos](const FrameRef& f) {
        // The array is held in a local, so it survives even if evaluating the index drops the last
        // other reference to it.
        const Value a = target(f);
        const Value i = at(f);
        if (!a.isArray() || !i.isNumber()) notIndexable(a, i, src, pos, false);
        const double k = std::trunc(i.asNumber());
        const ArrayRef& arr = a.asArray();
        if (!(k >= 1 && k <= static_cast<double>(arr->size())))
            src->raise(EG_BOUND, "Indeks poza zakresem tablicy"_cp, std::to_string(static_cast<long long>(k)), pos,
                       "array access", 1132, Value(makeArray({a, i})));
        // Indexes count from 1 and are cut to whole numbers: a[2.7] reads items()[1].
        return arr->items()[static_cast<std::size_t>(k) - 1];
    };
}

// Builds the write side of a reference. The expressions inside it, such as a receiver or an index,
// are run at each write and not while compiling. The node has to be of a kind isReference()
// accepts.
Store Compiler::store(const AstNode& n) {
    if (n.kind == AstKind::Name) {
        int up = 0, slot = 0;
        if (findLocal(n.name, up, slot))
            return [up, slot](const FrameRef& f, const Value& v) { frameAt(f, up).slots[static_cast<std::size_t>(slot)] = v; };
        return [name = n.name, src = src_.get(), pos = n.pos](const FrameRef&, const Value& v) {
            // The same order as in name(): a field of the selected area wins over a variable, so a
            // read and a write of one name reach the same place.
            if (FieldAccess* fa = FieldAccess::current())
                if (const int p = fa->fieldPos(FieldAccess::kSelected, name)) return fa->fieldPut(FieldAccess::kSelected, p, v);
            memVarWrite(name, v, src, pos);
        };
    }
    if (n.kind == AstKind::Field) {
        const SourceText* src = src_.get();
        if (isMemVarAlias(n))
            return [name = n.name, src, pos = n.pos](const FrameRef&, const Value& v) { memVarWrite(name, v, src, pos); };
        if (n.byArea) {
            return [area = code(*n.kids[0]), name = n.name, src, pos = n.pos](const FrameRef& f, const Value& v) {
                const int a = areaOf(area(f), src, pos);
                const int p = locateField(a, std::to_string(a), name, src, pos);
                FieldAccess::current()->fieldPut(a, p, v);
            };
        }
        return [selected = namesEqual(n.alias, "FIELD"), alias = n.alias, name = n.name, src,
                pos = n.pos](const FrameRef&, const Value& v) {
            const int area = selected ? FieldAccess::kSelected : namedArea(alias, src, pos);
            const int p = locateField(area, alias, name, src, pos);
            FieldAccess::current()->fieldPut(area, p, v);
        };
    }
    if (n.kind == AstKind::Index) {
        return [target = code(*n.kids[0]), at = code(*n.kids[1]), site = Site{src_.get(), n.pos, "[]"}](
                   const FrameRef& f, const Value& v) {
            const Value a = target(f);
            const Value i = at(f);
            // Passing true makes a bad index report "array assign" and not "array access".
            elementFor(a, i, site, true) = v;
        };
    }
    if (n.kind == AstKind::Macro) {
        // The substituted text has to be a reference itself. With v holding "total", &v := 1
        // assigns total; with v holding "1 + 2", Compiled::assign raises.
        return [source = macroSource(n), suffix = n.value.toText(), options = options_, src = src_.get(),
                pos = n.pos](const FrameRef& f, const Value& v) {
            const auto compiled = substituted(source(f), suffix, options, src, pos);
            MacroDepth depth(src, pos);
            compiled->assign(v);
        };
    }
    // The cases above have returned by now, so only a member without parentheses may arrive here.
    assert(n.kind == AstKind::Send && !n.hasArgs);
    return [receiver = code(*n.kids[0]), msg = n.name, src = src_.get(), pos = n.pos](const FrameRef& f, const Value& v) {
        const Value r = receiver(f);
        if (!r.isObject()) src->raise(EG_NOMETHOD, "Nieznany komunikat"_cp, msg, pos);
        set(r, msg, v);
    };
}

Code Compiler::assignment(const AstNode& n) {
    if (n.op == Op::None) {
        return [target = store(*n.kids[0]), value = code(*n.kids[1])](const FrameRef& f) {
            // The right side runs before the parts of the target: in a[i] := f(), f is called
            // first, then a and i are evaluated. The value is returned, so a := b := 3 sets both.
            Value v = value(f);
            target(f, v);
            return v;
        };
    }
    // A compound assignment takes its operator from the same table as a binary expression, so x +=
    // y adds just as x + y does.
    const BinaryFn fn = binaryFn(n.op, options_.textEq);
    assert(fn);
    return [place = update(*n.kids[0]), value = code(*n.kids[1]), fn,
            site = Site{src_.get(), n.pos, compoundText(n.op)}](const FrameRef& f) {
        // The right side is run inside the callback, after the target has been found and read.
        return place(f, [&](const Value& old) { return fn(old, value(f), site); });
    };
}

// Adds or subtracts 1 through update(). With x at 5, x++ and ++x both store 6, but the first gives
// 5 and the second 6.
Code Compiler::stepping(const AstNode& n) {
    const BinaryFn fn = n.op == Op::Add ? &Operators::add : &Operators::sub;
    return [place = update(*n.kids[0]), fn, prefix = n.prefix,
            site = Site{src_.get(), n.pos, n.op == Op::Add ? "++" : "--"}](const FrameRef& f) {
        Value before;
        Value after = place(f, [&](const Value& old) {
            // Copied because the old value may be a reference into an array element that the write
            // is about to replace.
            before = old;
            return fn(old, Value(1), site);
        });
        return prefix ? after : before;
    };
}

// Returns a closure that reads the place, passes the old value to the given change, stores the
// result and returns it. Compound assignments and ++ or -- share it and differ only in the change
// they pass.
Update Compiler::update(const AstNode& n) {
    // The parts of the reference (a receiver, an array and its index) run once;
    // the element or member is read, changed and written back.
    if (n.kind == AstKind::Index) {
        return [target = code(*n.kids[0]), at = code(*n.kids[1]), site = Site{src_.get(), n.pos, "[]"}](
                   const FrameRef& f, const Change& change) {
            const Value a = target(f);
            const Value i = at(f);
            Value v = change(elementFor(a, i, site, false));
            elementFor(a, i, site, true) = v;  // found again: the change may have resized the array
            return v;
        };
    }
    if (n.kind == AstKind::Macro) {
        // The substituted text is found and compiled once for its read and its write.
        return [source = macroSource(n), suffix = n.value.toText(), options = options_, src = src_.get(),
                pos = n.pos](const FrameRef& f, const Change& change) {
            const auto compiled = substituted(source(f), suffix, options, src, pos);
            // Held over both the read and the write, so each of them counts as running inside this
            // macro.
            MacroDepth depth(src, pos);
            Value v = change(compiled->evaluate());
            compiled->assign(v);
            return v;
        };
    }
    if (n.kind == AstKind::Send) {
        return [receiver = code(*n.kids[0]), msg = n.name, src = src_.get(), pos = n.pos](const FrameRef& f,
                                                                                          const Change& change) {
            const Value r = receiver(f);
            // Tested once before the read; the write below uses the same receiver.
            if (!r.isObject()) src->raise(EG_NOMETHOD, "Nieznany komunikat"_cp, msg, pos);
            Value v = change(get(r, msg));
            set(r, msg, v);
            return v;
        };
    }
    return [read = code(n), write = store(n)](const FrameRef& f, const Change& change) {
        // With x at 10 and x += 5, the read gives 10, the change makes 15, and 15 is both stored
        // and returned.
        Value v = change(read(f));
        write(f, v);
        return v;
    };
}

// Only Neg is told apart; any other operator here is taken as .NOT., so a new unary operator needs
// its own case.
Code Compiler::unary(const AstNode& n) {
    Site site{src_.get(), n.pos, opText(n.op)};
    Code operand = code(*n.kids[0]);
    if (n.op == Op::Neg) return [operand = std::move(operand), site](const FrameRef& f) { return Operators::neg(operand(f), site); };
    return [operand = std::move(operand), site](const FrameRef& f) { return Operators::logicalNot(operand(f), site); };
}

// Folds a chain from the left in a loop: 10 - 4 - 3 is (10 - 4) - 3 = 3. There must be one step
// fewer than operands.
Code Compiler::binary(const AstNode& n) {
    struct Step {
        BinaryFn fn;
        Site site;
    };
    std::vector<Step> steps;
    for (const AstStep& s : n.steps) {
        // Each operator keeps its own position, so an error in a long chain points at the operator
        // that failed.
        steps.push_back({binaryFn(s.op, options_.textEq), Site{src_.get(), s.pos, opText(s.op)}});
        assert(steps.back().fn);
    }
    return [operands = codes(n), steps = std::move(steps)](const FrameRef& f) {
        Value acc = operands[0](f);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            // An operand is run only after the operators before it have been applied, so an error
            // on the left comes before any side effect further right.
            const Value b = operands[i + 1](f);
            acc = steps[i].fn(acc, b, steps[i].site);
        }
        return acc;
    };
}

// One closure serves both operators, with isAnd as the value that lets the evaluation go on. .AND.
// stops at the first false and gives false; .OR. stops at the first true and gives true.
Code Compiler::logic(const AstNode& n) {
    const bool isAnd = n.kind == AstKind::And;
    std::vector<Site> sites;  // for each kid, the operator next to it on its left (the first: on its right)
    // For a .AND. b .AND. c the kids take steps 0, 0 and 1. The first kid has no operator on its
    // left and borrows the one on its right.
    for (std::size_t i = 0; i < n.kids.size(); ++i)
        sites.push_back(Site{src_.get(), n.steps[i == 0 ? 0 : i - 1].pos, isAnd ? ".AND." : ".OR."});
    return [operands = codes(n), sites = std::move(sites), isAnd](const FrameRef& f) {
        // Each next operand runs only while the ones before leave the answer open.
        const std::size_t last = operands.size() - 1;
        for (std::size_t i = 0; i < last; ++i)
            if (Operators::truth(operands[i](f), sites[i]) != isAnd) return Value(!isAnd);
        // The last operand is turned into a truth value as well, so the result is a logical value
        // and not the operand itself.
        return Value(Operators::truth(operands[last](f), sites[last]));
    };
}

// Runs the items for their effects and keeps the last value: (a := 1, b := 2, a + b) gives 3. With
// no items the result is NIL.
Code Compiler::list(const AstNode& n) {
    return [items = codes(n)](const FrameRef& f) {
        Value last;
        for (const auto& c : items) last = c(f);
        return last;
    };
}

}  // namespace kad
