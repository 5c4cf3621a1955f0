// Replikator: the form file holds one serialised value, {dat list, bin list},
// rewritten whole (and atomically) on every store. The serialisation carries
// no code: a recorded argument that is an object or a block made in C++ cannot
// be stored. A replayed text "&(" expression ")" is compiled and run at replay
// time. Only a block compiled from text is recorded in that form: a recorded
// text is data (often typed by a user), so one that reads "&(...)" is stored as
// an expression of a quoted literal, and replay gives back the same text.
#include "core/Replikator.h"

#include "core/Plik.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/os/Files.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Serialize.h"
#include "platform/runtime/StdNumber.h"
#include "platform/runtime/Var2Char.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

constexpr std::size_t kDat = 1;
constexpr std::size_t kBin = 2;

std::size_t element(const Value& type) {
    const std::string t = type.isNil() ? "dat" : Var2Char(type);
    if (t == "dat") return kDat;
    if (t == "bin") return kBin;
    RaiseError("Nieprawidłowy typ "_cp + t);
}

ArrayRef emptyForm() { return makeArray({Value(makeArray()), Value(makeArray())}); }

// The form file's value; a file that is not a form raises rather than being
// overwritten, so a store never destroys what it cannot read.
ArrayRef formOf(const std::string& bytes, const std::string& path) {
    const Value v = Bin2Var(bytes);
    if (v.isArray() && v.asArray()->size() == 2 && v.asArray()->at(kDat).isArray() && v.asArray()->at(kBin).isArray())
        return v.asArray();
    RaiseError("Nieprawidłowa zawartość pliku "_cp + path);
}

std::pair<std::string, std::size_t> page(const std::string& name) {
    const auto [part, n] = Replikator::strona(name);
    if (n < 1) RaiseError("Nieprawidłowa nazwa strony "_cp + name);
    return {part, static_cast<std::size_t>(n)};
}

bool readsAsExpression(const std::string& t) { return t.size() >= 3 && t.starts_with("&(") && t.ends_with(")"); }

// The form a recorded argument is kept in, the one the form file holds.
Value argumentAsRecorded(const Value& v) {
    if (v.isText()) return readsAsExpression(v.asText()) ? Value("&(" + quoteLiteral(v.asText()) + ")") : v;
    if (!v.isBlock() || v.asBlock()->source().empty()) return v;
    const std::string& source = v.asBlock()->source();
    if (compile(source)->isBlockLiteral()) return Value("&(" + source + ":eval())");
    return Value("&(" + source + ")");
}

Value argumentAtReplay(const Value& v) {
    if (!v.isText() || !readsAsExpression(v.asText())) return v;
    const std::string& t = v.asText();
    return evaluate(std::string_view(t).substr(2, t.size() - 3));
}

// Every recorded call is {name, up to twelve arguments}; the list is checked
// whole before anything runs, so a broken list replays nothing.
void checkCalls(const ArrayRef& calls) {
    for (const Value& call : calls->items()) {
        if (!call.isArray() || call.asArray()->empty() || !call.asArray()->at(1).isText())
            RaiseError("Nieprawidłowe wywołanie na liście"_cp);
        if (call.asArray()->size() - 1 > Replikator::kSlots)
            RaiseError("Zbyt wiele argumentów wywołania "_cp + call.asArray()->at(1).asText());
    }
}

void replay(const Value& target, const ArrayRef& calls) {
    for (const Value& call : calls->items()) {
        const auto& items = call.asArray()->items();
        const std::string& name = items[0].asText();
        if (!IsMethod(target, name)) continue;
        Args slots(Replikator::kSlots);
        for (std::size_t i = 1; i < items.size(); ++i) slots[i - 1] = argumentAtReplay(items[i]);
        send(target, name, slots);
    }
}

}  // namespace

std::pair<std::string, long> Replikator::strona(const std::string& name) {
    const std::size_t hyphen = name.rfind('-');
    if (hyphen == std::string::npos) return {name, 0};
    const double n = Val(std::string_view(name).substr(hyphen + 1));
    return {name.substr(0, hyphen), n >= 1 && n < 1e9 ? static_cast<long>(n) : 0};
}

std::string Replikator::plikFormularza(const std::string& filePart) {
    return memVarGet("KatalogKadmoria").toText() + "Formularze\\" + filePart + ".bin";
}

void Replikator::ZapiszZmienna(const std::string& name, const Value& value, const Value& type) {
    const std::size_t which = element(type);
    const auto [part, n] = page(name);
    const std::string bytes = Var2Bin(value);  // a block or object fails here, before the file is touched
    MakeDir(memVarGet("KatalogKadmoria").toText() + "Formularze");
    const std::string path = plikFormularza(part);
    ArrayRef form = emptyForm();
    if (FExists(path)) {
        const Value old = Plik::wczytaj(path);
        if (old.isNil()) RaiseError("Nie można wczytać pliku "_cp + path);
        if (!old.asText().empty()) form = formOf(old.asText(), path);
    }
    const ArrayRef list = form->at(which).asArray();
    if (list->size() < n) list->items().resize(n);
    list->at(n) = Bin2Var(bytes);
    Plik::zapiszPlik(path, Var2Bin(Value(form)));
}

Value Replikator::WczytajZmienna(const std::string& name, const Value& type) {
    const std::size_t which = element(type);
    const auto [part, n] = page(name);
    const std::string path = plikFormularza(part);
    const Value bytes = Plik::wczytaj(path);
    if (bytes.isNil() || bytes.asText().empty()) RaiseError("Nie można wczytać pliku "_cp + path);
    const ArrayRef form = formOf(bytes.asText(), path);
    const ArrayRef list = form->at(which).asArray();
    if (n > list->size()) RaiseError("Brak strony "_cp + std::to_string(n) + " w pliku " + path);
    return list->at(n);
}

void Replikator::init(const std::string& name) {
    cPlik = name;
    aMetody = makeArray();
}

Value Replikator::NoMethod(Args& a) {
    if (!aMetody) aMetody = makeArray();
    Args call;
    call.reserve(a.size());
    for (const Value& v : a) call.push_back(call.empty() ? v : argumentAsRecorded(v));
    aMetody->add(Value(makeArray(std::move(call))));
    return {};
}

void Replikator::Zapisz(const Value& name) {
    ZapiszZmienna(name.isNil() ? cPlik : Var2Char(name), Value(aMetody ? aMetody : makeArray()), "bin");
}

void Replikator::Wczytaj(const Value& target, const Value& name) {
    const Value loaded = WczytajZmienna(name.isNil() ? cPlik : Var2Char(name), "bin");
    if (!loaded.isNil() && !loaded.isArray()) RaiseError("Nieprawidłowa lista wywołań"_cp);
    const ArrayRef calls = loaded.isArray() ? loaded.asArray() : makeArray();
    checkCalls(calls);
    aMetody = calls;
    replay(target, calls);
}

KAD_REGISTER(Replikator, "Replikator") {
    using R = Replikator;
    const auto text = [](const Value& v) { return v.isText() ? v.asText() : Var2Char(v); };
    c.method("init",
             [text](R& r, Args& a) {
                 r.init(text(arg(a, 0)));
                 return r.self();
             })
        .method("Wczytaj", [](R& r, Args& a) { r.Wczytaj(arg(a, 0), arg(a, 1)); })
        .method("Zapisz", [](R& r, Args& a) { r.Zapisz(arg(a, 0)); })
        .method("NoMethod", [](R& r, Args& a) { return r.NoMethod(a); })
        .classMethod("ZapiszZmienna",
                     [text](const ClassInfo&, Args& a) { R::ZapiszZmienna(text(arg(a, 0)), arg(a, 1), arg(a, 2)); })
        .classMethod("WczytajZmienna",
                     [text](const ClassInfo&, Args& a) { return R::WczytajZmienna(text(arg(a, 0)), arg(a, 1)); })
        .classMethod(
            "strona",
            [text](const ClassInfo&, Args& a) {
                const auto [part, n] = R::strona(text(arg(a, 0)));
                return makeArray({Value(part), Value(static_cast<double>(n))});
            },
            Vis::Hidden);
}

}  // namespace kad
