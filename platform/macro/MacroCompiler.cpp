// The compile cache and the entry points. The cache is keyed by (options, text)
// without building a key string on a hit; a miss compiles outside the lock, so a
// slow compile never stalls other threads' hits.
#include "platform/macro/MacroCompiler.h"

#include <functional>
#include <list>
#include <mutex>
#include <unordered_map>

#include "platform/macro/Compiler.h"
#include "platform/macro/Parser.h"
#include "platform/macro/SourceText.h"
#include "platform/runtime/Block.h"

namespace kad {

namespace {

struct KeyView {
    std::string_view options;
    std::string_view text;
    bool operator==(const KeyView&) const = default;
};

struct KeyHash {
    std::size_t operator()(const KeyView& k) const noexcept {
        const std::hash<std::string_view> h;
        return h(k.text) ^ (h(k.options) * 1099511628211ull);
    }
};

struct Entry {
    std::string options;
    std::string text;
    std::shared_ptr<const Compiled> code;
};

std::shared_ptr<const Compiled> build(std::string_view text, const CompileOptions& options) {
    auto src = std::make_shared<const SourceText>(std::string(text));
    AstPtr root = Parser(*src).parse();
    return Compiler(src, options).compile(*root);
}

}  // namespace

struct MacroCompiler::Cache {
    mutable std::mutex lock;
    std::list<Entry> lru;  // most recently used first; nodes never move, so views into them stay valid
    std::unordered_map<KeyView, std::list<Entry>::iterator, KeyHash> index;
    std::size_t capacity = kDefaultCapacity;
};

MacroCompiler::MacroCompiler() : cache_(std::make_unique<Cache>()) {}

MacroCompiler& MacroCompiler::instance() {
    static MacroCompiler* m = new MacroCompiler;
    return *m;
}

std::shared_ptr<const Compiled> MacroCompiler::compile(std::string_view text, const CompileOptions& options) {
    const std::string optionsKey = options.key();
    Cache& c = *cache_;
    {
        std::lock_guard lk(c.lock);
        auto it = c.index.find(KeyView{optionsKey, text});
        if (it != c.index.end()) {
            c.lru.splice(c.lru.begin(), c.lru, it->second);
            return it->second->code;
        }
    }
    std::shared_ptr<const Compiled> code = build(text, options);
    std::lock_guard lk(c.lock);
    // Another thread may have compiled the same text meanwhile; keep one object.
    if (auto it = c.index.find(KeyView{optionsKey, text}); it != c.index.end()) return it->second->code;
    c.lru.push_front(Entry{optionsKey, std::string(text), code});
    c.index.emplace(KeyView{c.lru.front().options, c.lru.front().text}, c.lru.begin());
    while (c.lru.size() > c.capacity) {
        c.index.erase(KeyView{c.lru.back().options, c.lru.back().text});
        c.lru.pop_back();
    }
    return code;
}

std::size_t MacroCompiler::size() const {
    std::lock_guard lk(cache_->lock);
    return cache_->lru.size();
}

void MacroCompiler::clear() {
    std::lock_guard lk(cache_->lock);
    cache_->index.clear();
    cache_->lru.clear();
}

std::shared_ptr<const Compiled> compile(std::string_view text, const CompileOptions& options) {
    return MacroCompiler::instance().compile(text, options);
}

Value evaluate(std::string_view text, const CompileOptions& options) { return compile(text, options)->evaluate(); }

BlockRef compileBlock(std::string_view text, const CompileOptions& options) {
    std::shared_ptr<const Compiled> code = compile(text, options);
    if (code->isBlockLiteral()) return code->evaluate().asBlock();
    return makeDataBlock([code](Args&) { return code->evaluate(); }, std::string(text));
}

void assign(std::string_view text, const Value& v, const CompileOptions& options) { compile(text, options)->assign(v); }

std::string quoteLiteral(std::string_view bytes) {
    // Each piece is quoted with the one quote kind it does not hold; a piece ends
    // where the next byte would bring in the other kind as well.
    if (bytes.empty()) return "\"\"";
    std::string out;
    std::size_t start = 0;
    while (start < bytes.size()) {
        bool dq = false, sq = false;
        std::size_t end = start;
        for (; end < bytes.size(); ++end) {
            const bool isDq = bytes[end] == '"', isSq = bytes[end] == '\'';
            if ((isDq && sq) || (isSq && dq)) break;
            dq = dq || isDq;
            sq = sq || isSq;
        }
        const char quote = dq ? '\'' : '"';
        if (!out.empty()) out += '+';
        out += quote;
        out.append(bytes.substr(start, end - start));
        out += quote;
        start = end;
    }
    return out;
}

}  // namespace kad
