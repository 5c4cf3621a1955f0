// Doubles of the composite fields that own segment fields, standing under the
// real names while a SegmentOwners lives: a date field (2, 2 and 4 digits with
// "." labels between), a postal-code field (2 and 3 digits with a "-" label)
// and a date cell editor whose segments follow one another without labels.
// Each is made with new(parent, position) and offers `Pole`, its segments in
// order; the segments are the window tree's, the owner refers to them weakly.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/XbpWindow.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/ScopedClass.h"
#include "tests/support/LaterClasses.h"

namespace kad::test {

class SegmentOwner : public virtual Object {
public:
    Value segments() const {
        auto out = makeArray();
        for (const auto& s : segments_) out->add(Value(s.lock()));
        return Value(out);
    }

protected:
    // Segments of these digit counts from `pos` rightwards, `separator` labels between them (none when empty).
    void build(const Value& parent, const Value& pos, const std::vector<int>& digits, const std::string& separator) {
        double x = pos.asArray()->get(1).toNumber();
        const Value y = pos.asArray()->get(2);
        const Value me(self());
        for (std::size_t i = 0; i < digits.size(); ++i) {
            const int n = digits[i];
            const double width = 12.0 * n + 8;
            const Value s = send(ClassObject("PolePojedyncze"), "new", parent, xy(x, y), xy(width, Value(22)));
            send(s, "Ustaw", Value(n), Value(0), Value(false), Value(n));
            send(s, "create");
            set(s, "nNumer", Value(static_cast<double>(i + 1)));
            set(s, "nMax", Value(static_cast<double>(digits.size())));
            set(s, "oPole", me);
            segments_.push_back(windowOf(s));
            x += width + 2;
            if (separator.empty() || i + 1 == digits.size()) continue;
            send(ClassObject("Napis"), "new", parent, xy(x, y), Value(separator));
            x += 10;
        }
    }

private:
    static Value xy(double x, const Value& y) { return Value(makeArray({Value(x), y})); }
    std::vector<std::weak_ptr<XbpWindow>> segments_;
};

template <class T>
void describeOwner(ClassBuilder<T>& c) {
    c.computed("Pole", [](T& o) { return o.segments(); }).method("init", [](T& o, Args& a) {
        o.make(arg(a, 0), arg(a, 1));
        return Value(o.self());
    });
}

class DateOwner : public SegmentOwner {
public:
    static const ClassInfo& later() { return later::standIn<DateOwner>("PoleDaty", &describeOwner<DateOwner>); }
    KAD_LATER_VIEW(DateOwner)
    void make(const Value& parent, const Value& pos) { build(parent, pos, {2, 2, 4}, "."); }
};

class PostalOwner : public SegmentOwner {
public:
    static const ClassInfo& later() { return later::standIn<PostalOwner>("PoleKodu", &describeOwner<PostalOwner>); }
    KAD_LATER_VIEW(PostalOwner)
    void make(const Value& parent, const Value& pos) { build(parent, pos, {2, 3}, "-"); }
};

class CellOwner : public SegmentOwner {
public:
    static const ClassInfo& later() { return later::standIn<CellOwner>("KomorkaDaty", &describeOwner<CellOwner>); }
    KAD_LATER_VIEW(CellOwner)
    void make(const Value& parent, const Value& pos) { build(parent, pos, {2, 2, 4}, ""); }
};

// The three doubles stand for their names while this lives.
class SegmentOwners {
private:
    ScopedClass date_{DateOwner::later()};
    ScopedClass postal_{PostalOwner::later()};
    ScopedClass cell_{CellOwner::later()};
};

}  // namespace kad::test
