// SlownikWiersz: the words stay a C++ vector, the dictionary's searches read
// them directly; by name they read as an array of texts.
#include "access/SlownikWiersz.h"

#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/StdText.h"

namespace kad {

// Both texts are trimmed here because Slownik compares a trimmed search key with cKlucz by plain
// equality. The words are taken as given and not checked against the value. Columns that are not
// an array become an empty array, so a row made this way can be walked without a test for NIL.
SlownikWiersz::SlownikWiersz(const std::string& key, const std::string& value, std::vector<std::string> words,
                             Value columns)
    : cKlucz(AllTrim(key)),
      cWartosc(AllTrim(value)),
      aWartosci(std::move(words)),
      aKolumna(columns.isArray() ? std::move(columns) : Value(makeArray())) {}

namespace {

// Builds a new array at each read by name, so adding to that array does not change the row; only
// an assignment to aWartosci does.
Value wordsOf(const std::vector<std::string>& words) {
    ArrayRef list = makeArray();
    for (const std::string& w : words) list->add(Value(w));
    return Value(list);
}

// A value that is not an array gives no words, so assigning NIL by name empties the list.
std::vector<std::string> wordsFrom(const Value& list) {
    std::vector<std::string> out;
    if (list.isArray())
        for (const Value& v : list.asArray()->items()) out.push_back(v.toText());
    return out;
}

}  // namespace

// Built like every class, but never published: no class function by name.
static void describe(ClassBuilder<SlownikWiersz>& c);

// The class is described once, at the first call, and kept for the life of the program. No
// registration publishes it, so this function is the way to reach it.
ClassInfo& SlownikWiersz::staticClass() {
    static ClassInfo* info = [] {
        auto* ci = new ClassInfo("SlownikWiersz", factoryFor<SlownikWiersz>());
        ClassBuilder<SlownikWiersz> b(*ci);
        describe(b);
        return ci;
    }();
    return *info;
}

static void describe(ClassBuilder<SlownikWiersz>& c) {
    using W = SlownikWiersz;
    c.member("cKlucz", &W::cKlucz)
        .member("cWartosc", &W::cWartosc)
        .access("aWartosci", [](W& w, Args&) { return wordsOf(w.aWartosci); })
        .assign("aWartosci", [](W& w, Args& a) { w.aWartosci = wordsFrom(arg(a, 0)); })
        .member("aKolumna", &W::aKolumna)
        .method("init", [](W& w, Args& a) {
            // Sets the fields by the same rules as the C++ constructor, so a row made by name and
            // one made by Slownik hold the same kinds of values.
            w.cKlucz = AllTrim(arg(a, 0).toText());
            w.cWartosc = AllTrim(arg(a, 1).toText());
            w.aWartosci = wordsFrom(arg(a, 2));
            w.aKolumna = arg(a, 3).isArray() ? arg(a, 3) : Value(makeArray());
            return w.self();
        })
        .classMethod("initClass", [](const ClassInfo& ci, Args&) { return ci.classObject(); }, Vis::Hidden);
}

}  // namespace kad
