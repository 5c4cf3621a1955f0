// PoleRejestru: the list fields find a kind again by its item text, so the
// names here are the very texts the lists show, abbreviations and cut endings
// included. The name chosen follows the open company's exempt sales as they
// stand at each call: the host may open another company between two calls.
#include "fields/identifiers/PoleRejestru.h"

#include <initializer_list>
#include <vector>

#include "outside/sibling/ArrayFunctions.h"
#include "outside/sibling/TextFunctions.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

const char* const kNieznany = "<Nieznany>";

// Key, name with exempt sales, name otherwise, description with exempt sales, otherwise.
const std::vector<Value>& rows() {
    static const std::vector<Value> table = [] {
        std::vector<Value> t;
        auto row = [&t](Value key, std::string n1, std::string n2, std::string d1, std::string d2) {
            t.push_back(Value(makeArray({key, Value(n1), Value(n2), Value(d1), Value(d2)})));
        };
        auto same = [&row](int key, const std::string& text) { row(Value(key), text, text, text, text); };
        same(0, "0 - bez ewidencji VAT"_cp);
        same(1, "1 - Dostawa towarów i usług"_cp);
        row(Value(2), "2 - Nabycie śr.trw.zw.tylko ze sprzedażą opodatk."_cp, "2 - Nabycie środków trwałych"_cp,
            "2 - Opodatkowane nabycie środków trwałych związane tylko ze sprzedażą opodatkowaną"_cp,
            "2 - Opodatkowane nabycie środków trwałych"_cp);
        row(Value(3), "3 - Nabycie śr.trw.zw.ze sprzedażą opodatk. i zwolnioną"_cp, "3",
            "3 - Opodatkowane nabycie środków trwałych związane ze sprzedażą opodatkowaną i zwolnioną"_cp, "3");
        row(Value(4), "4 - Nabycie śr.trw.zw.tylko ze sprzedażą zwolnioną"_cp, "4",
            "4 - Opodatkowane nabycie środków trwałych związane tylko ze sprzedażą zwolnioną"_cp, "4");
        row(Value(5), "5 - Nabycie tow.i usług zw.tylko ze sprzedażą opodatk."_cp, "5 - Nabycie towarów i usług"_cp,
            "5 - Opodatkowane nabycie towarów i usług pozostałych związane tylko ze sprzedażą opodatkowaną"_cp,
            "5 - Opodatkowane nabycie towarów i usług pozostałych"_cp);
        row(Value(6), "6 - Nabycie tow.i usług zw.ze sprzedażą opodatk. i zw"_cp, "6",
            "6 - Opodatkowane nabycie towarów i usług pozostałych związane ze sprzedażą opodatkowaną i zwolnioną"_cp,
            "6");
        row(Value(7), "7 - Nabycie tow.i usług zw.tylko ze sprzedażą zwolnioną"_cp, "7",
            "7 - Opodatkowane nabycie towarów i usług pozostałych związane tylko ze sprzedażą zwolnioną"_cp, "7");
        row(Value(8), "8 - Import usług zw.tylko ze sprzedażą opodatkowaną"_cp, "8 - Import usług"_cp,
            "8 - Import usług związany tylko ze sprzedażą opodatkowaną"_cp, "8 - Import usług"_cp);
        row(Value(9), "9 - Import usług zw.ze sprzedażą opodatkowaną i zwolnioną"_cp, "9",
            "9 - Import usług związany ze sprzedażą opodatkowaną i zwolnioną"_cp, "9");
        row(Value(10), "10 - Import usług zw.tylko ze sprzedażą zwolnioną"_cp, "10",
            "10 - Import usług związany tylko ze sprzedażą zwolnioną"_cp, "10");
        row(Value(11), "11 - Import usług śr.trw.zw.tylko ze sprzedażą opodatkowaną"_cp,
            "11 - Import usług środków trwałych"_cp,
            "11 - Import usług środków trwałych związany tylko ze sprzedażą opodatkowaną"_cp,
            "11 - Import usług środków trwałych"_cp);
        row(Value(12), "12 - Import usług śr.trw.zw.ze sprzedażą opodatk. i zw"_cp, "12",
            "12 - Import usług środków trwałych związany ze sprzedażą opodatkowaną i zwolnioną"_cp, "12");
        row(Value(13), "13 - Import usług śr.trw.zw.tylko ze sprzedażą zwolnioną"_cp, "13",
            "13 - Import usług środków trwałych związany tylko ze sprzedażą zwolnioną"_cp, "13");
        const std::string group = "Opodatkowane nabycia";
        row(Value(makeArray({Value(2), Value(3), Value(4), Value(5), Value(6), Value(7)})), group, group, group,
            group);
        return t;
    }();
    return table;
}

bool exemptSales() {
    const Value firm = Publics::get("oFirma");
    if (!firm.isObject()) return false;
    const Value v = get(firm, "sprzedazZwolniona");
    return v.isLogical() && v.asLogical();
}

std::string column(const Value& xRejestr, std::size_t withExempt) {
    const Value row = PoleRejestru::rejestr(xRejestr);
    if (!row.isArray()) return kNieznany;
    return row.asArray()->get(exemptSales() ? withExempt : withExempt + 1).toText();
}

bool isOneOf(const Value& nRejestr, std::initializer_list<int> kinds) {
    const Value kind = nRejestr.isNil() ? callFunction("FieldGet", callFunction("FieldPos", Value("REJESTR"))) : nRejestr;
    if (!kind.isNumber()) return false;
    for (int k : kinds)
        if (kind.asNumber() == k) return true;
    return false;
}

}  // namespace

Value PoleRejestru::rejestr(const Value& xRejestr) {
    for (const Value& row : rows())
        if (IsEqual(row.asArray()->get(1), xRejestr)) return row;
    return {};
}

std::string PoleRejestru::nazwa(const Value& xRejestr) { return column(xRejestr, 2); }

std::string PoleRejestru::opis(const Value& xRejestr) { return column(xRejestr, 4); }

std::string PoleRejestru::filtr(const Value& xRejestr, bool lSql) {
    if (xRejestr.isNumber()) return filtr(Value(makeArray({xRejestr})), lSql);
    if (!xRejestr.isArray()) return lSql ? "1=1" : ".T.";
    std::string terms;
    for (const Value& kind : xRejestr.asArray()->items()) {
        // Only numbers go into the condition: the text is handed to the table engine or the server.
        if (!kind.isNumber()) continue;
        if (!terms.empty()) terms += lSql ? " OR " : " .OR. ";
        terms += (lSql ? "[REJESTR]=" : "FIELD->REJESTR==") + StrTrim(kind);
    }
    // No kinds select nothing: "()" is a condition in neither syntax.
    if (terms.empty()) return lSql ? "1=0" : ".F.";
    return "(" + terms + ")";
}

bool PoleRejestru::dostawaTowarowIUslug(const Value& n) { return isOneOf(n, {1}); }
bool PoleRejestru::nabycieZwiazaneZCzynnosciamiOpodatkowanymi(const Value& n) { return isOneOf(n, {2, 5, 8, 11}); }
bool PoleRejestru::nabycieZwiazaneZCzynnosciamiOpodatkowanymiIZwolnionymi(const Value& n) {
    return isOneOf(n, {3, 6, 9, 12});
}
bool PoleRejestru::nabycieZwiazaneZCzynnosciamiZwolnionymi(const Value& n) { return isOneOf(n, {4, 7, 10, 13}); }
bool PoleRejestru::nabycieSrodkowTrwalych(const Value& n) { return isOneOf(n, {2, 3, 4}); }
bool PoleRejestru::nabycieTowarowIUslugPozostalych(const Value& n) { return isOneOf(n, {5, 6, 7}); }

KAD_REGISTER(PoleRejestru, "PoleRejestru") {
    using P = PoleRejestru;
    auto predicate = [&c](const char* name, bool (*f)(const Value&)) {
        c.classMethod(name, [f](const ClassInfo&, Args& a) { return f(arg(a, 0)); });
    };
    c.parents<PoleZwijane>()
        .classMethod("rejestr", [](const ClassInfo&, Args& a) { return P::rejestr(arg(a, 0)); }, Vis::Hidden)
        .classMethod("nazwa", [](const ClassInfo&, Args& a) { return P::nazwa(arg(a, 0)); })
        .classMethod("opis", [](const ClassInfo&, Args& a) { return P::opis(arg(a, 0)); })
        .classMethod("liczbaRejestrow", [](const ClassInfo&, Args&) { return P::liczbaRejestrow; });
    predicate("dostawaTowarowIUslug", &P::dostawaTowarowIUslug);
    predicate("nabycieZwiazaneZCzynnosciamiOpodatkowanymi", &P::nabycieZwiazaneZCzynnosciamiOpodatkowanymi);
    predicate("nabycieZwiazaneZCzynnosciamiOpodatkowanymiIZwolnionymi",
              &P::nabycieZwiazaneZCzynnosciamiOpodatkowanymiIZwolnionymi);
    predicate("nabycieZwiazaneZCzynnosciamiZwolnionymi", &P::nabycieZwiazaneZCzynnosciamiZwolnionymi);
    predicate("nabycieSrodkowTrwalych", &P::nabycieSrodkowTrwalych);
    predicate("nabycieTowarowIUslugPozostalych", &P::nabycieTowarowIUslugPozostalych);
    c.classMethod("filtr", [](const ClassInfo&, Args& a) {
        const Value& sql = arg(a, 1);
        return P::filtr(arg(a, 0), sql.isLogical() && sql.asLogical());
    });
}

}  // namespace kad
