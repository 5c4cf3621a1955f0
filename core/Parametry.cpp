// Parametry: the scan of the command line against the declarations, kept as the
// system does it: after a value is skipped the remaining declarations are compared
// with the item that now stands at the position, so a parameter may read the next
// declared name as its value.
#include "core/Parametry.h"

#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/StdNumber.h"

namespace kad {

namespace {

bool itemIs(const Value& item, const std::string& name) { return item.isText() && item.asText() == name; }

}  // namespace

void Parametry::init(const Value& items) {
    aDostepneParametry.clear();
    aParametry.clear();
    if (items.isArray()) aParametry = items.asArray()->items();
}

void Parametry::znanyParametr(const std::string& name, int values, const std::string& type) {
    aDostepneParametry.push_back({name, values < 0 ? 0 : values, values <= 0 ? std::string("L") : type});
}

Value Parametry::valueOf(const Declared& d, const std::string& item) const {
    if (d.type == "N") return Value(Val(item));
    if (d.type == "L") return Value(item == "tak");
    return Value(item);
}

Value Parametry::fallback(const std::string& name) const {
    for (const Declared& d : aDostepneParametry) {
        if (d.name != name) continue;
        if (d.values == 0) return Value(false);
        if (d.values >= 2) return {};
        if (d.type == "N") return Value(0);
        if (d.type == "L") return Value(false);
        return Value("");
    }
    return {};
}

Value Parametry::wartosc(const std::string& name) const {
    const std::size_t count = aParametry.size();
    for (std::size_t pos = 0; pos < count; ++pos) {
        for (const Declared& d : aDostepneParametry) {
            if (pos >= count) break;
            if (!itemIs(aParametry[pos], d.name)) continue;
            if (d.name == name) {
                if (d.values == 0) return Value(true);
                if (d.values == 1 && pos + 1 < count) return valueOf(d, aParametry[pos + 1].toText());
            }
            pos += static_cast<std::size_t>(d.values);
        }
    }
    return fallback(name);
}

KAD_REGISTER(Parametry, "Parametry") {
    using P = Parametry;
    c.computed(
         "aDostepneParametry",
         [](P& p) {
             auto out = makeArray();
             for (const auto& d : p.aDostepneParametry)
                 out->add(Value(makeArray({Value(d.name), Value(d.values), Value(d.type)})));
             return out;
         },
         Vis::Hidden)
        .computed("aParametry", [](P& p) { return makeArray(p.aParametry); }, Vis::Hidden)
        .method("init",
                [](P& p, Args& a) {
                    p.init(arg(a, 0));
                    return p.self();
                })
        .method("znanyParametr",
                [](P& p, Args& a) {
                    const Value& type = arg(a, 2);
                    p.znanyParametr(arg(a, 0).isNil() ? std::string() : fromValue<std::string>(arg(a, 0)),
                                    static_cast<int>(arg(a, 1).toNumber(0)), type.isText() ? type.asText() : "C");
                    return p.self();
                })
        .method("wartosc", [](P& p, Args& a) { return p.wartosc(arg(a, 0).toText()); });
}

}  // namespace kad
