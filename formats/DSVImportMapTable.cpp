// DSVImportMapTable: lookups by exact text in both directions, and Update,
// which treats the source as the key of a pair. The class is described like
// any other but never published by name.
#include "formats/DSVImportMapTable.h"

#include "platform/runtime/ClassBuilder.h"

namespace kad {

namespace {

constexpr std::size_t kField = 1;
constexpr std::size_t kSource = 2;

std::string part(const Value& pair, std::size_t i) {
    return pair.isArray() ? pair.asArray()->get(i).toText() : std::string();
}

// The first pair whose element `key` is exactly `text`; null when none.
Value* findPair(const ArrayRef& map, std::size_t key, const std::string& text) {
    if (!map) return nullptr;
    for (Value& pair : map->items())
        if (pair.isArray() && pair.asArray()->get(key).isText() && part(pair, key) == text) return &pair;
    return nullptr;
}

}  // namespace

void DSVImportMapTable::Init() {
    cTable.clear();
    aMap = makeArray();
}

std::string DSVImportMapTable::GetMapTo(const std::string& source) const {
    const Value* pair = findPair(aMap, kSource, source);
    return pair ? part(*pair, kField) : std::string();
}

std::string DSVImportMapTable::GetMapFrom(const std::string& field) const {
    const Value* pair = findPair(aMap, kField, field);
    return pair ? part(*pair, kSource) : std::string();
}

void DSVImportMapTable::Update(const std::string& source, const std::string& field) {
    if (Value* pair = findPair(aMap, kSource, source)) {
        pair->asArray()->at(kField) = Value(field);
        return;
    }
    if (!aMap) aMap = makeArray();
    aMap->add(Value(makeArray({Value(field), Value(source)})));
}

static void describe(ClassBuilder<DSVImportMapTable>& c) {
    using T = DSVImportMapTable;
    const auto text = [](const Args& a, std::size_t i) { return fromValue<std::string>(arg(a, i)); };
    c.member("cTable", &T::cTable)
        .member("aMap", &T::aMap)
        .method("Init",
                [](T& t, Args&) {
                    t.Init();
                    return t.self();
                })
        .method("GetMapTo", [text](T& t, Args& a) { return t.GetMapTo(text(a, 0)); })
        .method("GetMapFrom", [text](T& t, Args& a) { return t.GetMapFrom(text(a, 0)); })
        .method("Update", [text](T& t, Args& a) {
            t.Update(text(a, 0), text(a, 1));
            return t.self();
        });
}

// As KAD_REGISTER, but without publishing the name: callers get these maps
// only from DSVImportMap.
ClassInfo& DSVImportMapTable::staticClass() {
    static ClassInfo* info = [] {
        auto* ci = new ClassInfo("DSVImportMapTable", factoryFor<DSVImportMapTable>());
        ClassBuilder<DSVImportMapTable> b(*ci);
        describe(b);
        return ci;
    }();
    return *info;
}

}  // namespace kad
