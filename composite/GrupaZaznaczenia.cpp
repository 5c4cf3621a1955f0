// GrupaZaznaczenia: values and help ids are matched to the fields by position
// and cut to the shorter of the two arrays; a value the field does not take
// (not a logical) leaves that field as it was, which the field decides itself.
#include "composite/GrupaZaznaczenia.h"

#include <algorithm>
#include <vector>

#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Pair.h"

namespace kad {

namespace {
constexpr double kRowStep = 30;

// Before init, Pole is no array and the list is empty, so every method built on it simply does
// nothing. The static gives the returned reference something lasting to point to.
const std::vector<Value>& fieldsOf(const Value& pole) {
    static const std::vector<Value> none;
    return pole.isArray() ? pole.asArray()->items() : none;
}
}  // namespace

// Only makes the fields; their windows come with create. Captions that are no array give a group
// without fields, and a missing position counts as 0, 0.
Value GrupaZaznaczenia::init(Args& a) {
    const Value parent = arg(a, 0);
    const Value pos = arg(a, 1);
    const Value captions = arg(a, 2);
    auto fields = makeArray();
    const std::size_t n = captions.isArray() ? captions.asArray()->size() : 0;
    const double x = pos.isArray() ? pos.asArray()->get(1).toNumber() : 0;
    const double y = pos.isArray() ? pos.asArray()->get(2).toNumber() : 0;
    const Value cls = ClassObject("PoleZaznaczenia");
    for (std::size_t i = 1; i <= n; ++i) {
        // y grows upwards, so the first caption gets the largest y. With three captions and y =
        // 100 the fields stand at 160, 130 and 100.
        const Value at = pairOf(x, y + static_cast<double>(n - i) * kRowStep);
        fields->add(send(cls, "new", parent, at, captions.asArray()->get(i)));
    }
    Pole = Value(fields);
    return Value(self());
}

Value GrupaZaznaczenia::create(const Value& ids) {
    const std::size_t given = ids.isArray() ? ids.asArray()->size() : 0;
    const auto& fields = fieldsOf(Pole);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // A field beyond the given ids is created with no argument at all rather than with nil.
        if (i < given) send(fields[i], "create", ids.asArray()->get(i + 1));
        else send(fields[i], "create");
    }
    return Value(self());
}

// Destroys the windows but leaves Pole filled, so the group still refers to its fields afterwards.
Value GrupaZaznaczenia::destroy() {
    for (const Value& field : fieldsOf(Pole)) send(field, "destroy");
    return Value(self());
}

// Asks each field anew, so the array is a snapshot with one entry per field.
Value GrupaZaznaczenia::pobierzDana() const {
    auto out = makeArray();
    for (const Value& field : fieldsOf(Pole)) out->add(send(field, "pobierzDana"));
    return Value(out);
}

Value GrupaZaznaczenia::ustawDana(const Value& values) {
    // Anything but an array leaves all fields untouched.
    if (!values.isArray()) return Value(self());
    const auto& fields = fieldsOf(Pole);
    // With three fields and two values the third field keeps its state; surplus values are
    // ignored.
    const std::size_t n = std::min(fields.size(), values.asArray()->size());
    for (std::size_t i = 0; i < n; ++i) send(fields[i], "ustawDana", values.asArray()->get(i + 1));
    return Value(self());
}

KAD_REGISTER(GrupaZaznaczenia, "GrupaZaznaczenia") {
    using G = GrupaZaznaczenia;
    // The data answers under two pairs of names, and both lead to the same two methods, so a
    // change there reaches both.
    c.member("Pole", &G::Pole, Vis::Hidden)
        .method("init", &G::init)
        .method("create", [](G& g, Args& a) { return g.create(arg(a, 0)); })
        .method("destroy", [](G& g, Args&) { return g.destroy(); })
        .access("pobierzDana", [](G& g, Args&) { return g.pobierzDana(); })
        .assign("ustawDana", [](G& g, Args& a) { return g.ustawDana(arg(a, 0)); })
        .access("getData", [](G& g, Args&) { return g.pobierzDana(); })
        .assign("setData", [](G& g, Args& a) { return g.ustawDana(arg(a, 0)); });
}

}  // namespace kad
