// DsvImport: the configuration calls, each returning the object so that calls
// chain. A default entry is {field, candidate columns, fixed value}; one field
// has at most one entry, kept at the place its name was first added.
#include "formats/DsvImport.h"

#include "outside/sibling/ArrayFunctions.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Functions.h"

namespace kad {

void DsvImport::init() {
    aDefaults = makeArray();
    aIgnore = makeArray();
    aBeforeAppend = makeArray();
    aAfterAppend = makeArray();
    aOverwriteOnSame = makeArray();
    nWorkspace = Value();
    aStruct = Value();
    nCount = 0;
    cTable.clear();
    for (const char* audit : {"WST_UZYTK", "WST_DATA", "ZMI_UZYTK", "ZMI_DATA"}) addIgnore(Value(audit));
}

void DsvImport::toTable(const std::string& table) { cTable = table; }

void DsvImport::toWorkspace(const Value& workspace) {
    nWorkspace = workspace;
    callFunction("DbSelectArea", workspace);
    aStruct = callFunction("DbStruct");
}

void DsvImport::addDefault(const std::string& column, const ArrayRef& candidates, const Value& value) {
    const ArrayRef given = candidates ? candidates : makeArray();
    for (Value& entry : aDefaults->items()) {
        const ArrayRef& e = entry.asArray();
        if (e->get(1).toText() != column) continue;
        if (!e->get(2).isArray()) e->at(2) = Value(makeArray());
        AConcat(e->at(2).asArray(), given);
        e->at(3) = value;
        return;
    }
    aDefaults->add(Value(makeArray({Value(column), Value(given), value})));
}

void DsvImport::addStructDefaults() {
    if (!aStruct.isArray()) return;
    for (const Value& row : aStruct.asArray()->items()) {
        const Value name = row.isArray() ? row.asArray()->get(1) : Value();
        if (name.isText()) addDefault(name.asText(), makeArray({name}), Value());
    }
}

void DsvImport::addIgnore(const Value& entry) { aIgnore->add(entry); }
void DsvImport::beforeAppend(const Value& block) { aBeforeAppend->add(block); }
void DsvImport::afterAppend(const Value& block) { aAfterAppend->add(block); }
void DsvImport::overwriteOnSame(const std::string& field) { aOverwriteOnSame->add(Value(field)); }

namespace {

// Registers a configuration call that answers the object itself.
template <class F>
auto chained(F f) {
    return [f](DsvImport& d, Args& a) {
        f(d, a);
        return d.self();
    };
}

}  // namespace

KAD_REGISTER(DsvImport, "DsvImport") {
    using D = DsvImport;
    c.member("aDefaults", &D::aDefaults, Vis::Hidden)
        .member("aIgnore", &D::aIgnore, Vis::Hidden)
        .member("aBeforeAppend", &D::aBeforeAppend, Vis::Hidden)
        .member("aAfterAppend", &D::aAfterAppend, Vis::Hidden)
        .member("aOverwriteOnSame", &D::aOverwriteOnSame, Vis::Hidden)
        .member("nWorkspace", &D::nWorkspace, Vis::Hidden)
        .member("aStruct", &D::aStruct, Vis::Hidden)
        .member("nCount", &D::nCount, Vis::Hidden)
        .member("cTable", &D::cTable, Vis::Hidden)
        .method("init", chained([](D& d, Args&) { d.init(); }))
        .method("toTable", chained([](D& d, Args& a) { d.toTable(fromValue<std::string>(arg(a, 0))); }))
        .method("toWorkspace", chained([](D& d, Args& a) { d.toWorkspace(arg(a, 0)); }))
        .method("addDefault", chained([](D& d, Args& a) {
                    d.addDefault(fromValue<std::string>(arg(a, 0)), fromValue<ArrayRef>(arg(a, 1)), arg(a, 2));
                }))
        .method("addStructDefaults", chained([](D& d, Args&) { d.addStructDefaults(); }))
        .method("addIgnore", chained([](D& d, Args& a) { d.addIgnore(arg(a, 0)); }))
        .method("beforeAppend", chained([](D& d, Args& a) { d.beforeAppend(arg(a, 0)); }))
        .method("afterAppend", chained([](D& d, Args& a) { d.afterAppend(arg(a, 0)); }))
        .method("overwriteOnSame", chained([](D& d, Args& a) { d.overwriteOnSame(fromValue<std::string>(arg(a, 0))); }))
        .computed("count", [](D& d) { return d.count(); });
}

}  // namespace kad
