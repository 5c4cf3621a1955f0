// ArraySource: N records behind a grid's navigation blocks, the way an array
// browse installs them (positions are indexes, first 1, last N). Every block
// evaluation is counted, and the current record is `pos` (0 when N is 0).
#pragma once

#include <algorithm>
#include <memory>

#include "platform/runtime/Block.h"
#include "platform/runtime/Dispatch.h"

namespace kad {

class ArraySource : public std::enable_shared_from_this<ArraySource> {
public:
    static std::shared_ptr<ArraySource> make(long n) {
        auto s = std::make_shared<ArraySource>();
        s->n = n;
        s->pos = n > 0 ? 1 : 0;
        return s;
    }

    // Installs every navigation block on the grid; `withPos` false leaves the
    // position blocks out (PhyPosBlock stays).
    void install(const Value& grid, bool withPos = true) {
        std::weak_ptr<ArraySource> w = weak_from_this();
        const auto block = [w](auto f) {
            return Value(makeBlock([w, f](Args& a) {
                auto s = w.lock();
                return s ? f(*s, a) : Value();
            }));
        };
        set(grid, "SkipBlock", block([](ArraySource& s, Args& a) { return Value(s.skip(static_cast<long>(arg(a, 0).toNumber()))); }));
        set(grid, "GoTopBlock", block([](ArraySource& s, Args&) { ++s.goTops; s.pos = s.n > 0 ? 1 : 0; return Value(); }));
        set(grid, "GoBottomBlock", block([](ArraySource& s, Args&) { ++s.goBottoms; s.pos = s.n; return Value(); }));
        set(grid, "PhyPosBlock", block([](ArraySource& s, Args&) { ++s.phyReads; return Value(s.pos); }));
        if (!withPos) return;
        set(grid, "PosBlock", block([](ArraySource& s, Args&) { ++s.posReads; return Value(s.pos); }));
        set(grid, "FirstPosBlock", block([](ArraySource&, Args&) { return Value(1); }));
        set(grid, "LastPosBlock", block([](ArraySource& s, Args&) { return Value(s.n); }));
    }

    // The value a column shows for the current record.
    Value link() {
        std::weak_ptr<ArraySource> w = weak_from_this();
        return Value(makeBlock([w](Args&) {
            auto s = w.lock();
            return s && s->pos > 0 ? Value(s->pos) : Value();
        }));
    }

    long skip(long by) {
        ++skips;
        skipped += std::labs(by);
        lastSkip = by;
        if (n == 0) return 0;
        const long to = std::clamp(pos + by, 1L, n);
        const long moved = to - pos;
        pos = to;
        return moved;
    }

    long n = 0;
    long pos = 0;
    long skips = 0;    // SkipBlock evaluations
    long skipped = 0;  // rows asked for in all of them
    long lastSkip = 0;
    long goTops = 0, goBottoms = 0, phyReads = 0, posReads = 0;
};

}  // namespace kad
