// PoleRejestru: the list fields find a kind again by its item text, so the
// names here are the very texts the lists show, abbreviations and cut endings
// included. The name chosen follows the open company's exempt sales as they
// stand at each call: the host may open another company between two calls.
#include "fields/identifiers/PoleRejestru.h"

#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "outside/sibling/ArrayFunctions.h"
#include "outside/sibling/TextFunctions.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

// nazwa and opis give this text for a key that has no row. It is no row's name itself, so
// keyOfText finds nothing for it.
const char* const kNieznany = "<Nieznany>";

// Key, name with exempt sales, name otherwise, description with exempt sales, otherwise.
const std::vector<Value>& rows() {
    // Built on the first call and shared by every later one. Columns count from 1: the key, the
    // two names, then the two descriptions, which is why other code reads columns 2 to 5 by
    // number.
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
        // A kind that exists only because of exempt sales has its bare number as the second name.
        // Lists for years before 2019 offer such kinds even without exempt sales, and then "3" is
        // the item's text, so it has to stay in the table for keyOfText to find.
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
        // The only row whose key is an array. Its name is the text of the filter item, while the
        // kinds that item stands for are worked out by filterGroup.
        row(Value(makeArray({Value(2), Value(3), Value(4), Value(5), Value(6), Value(7)})), group, group, group,
            group);
        return t;
    }();
    return table;
}

// With no company object, or a member that is not logical, the answer is false and the shorter
// names and lists apply.
bool exemptSales() {
    const Value firm = Publics::get("oFirma");
    if (!firm.isObject()) return false;
    const Value v = get(firm, "sprzedazZwolniona");
    return v.isLogical() && v.asLogical();
}

// withExempt is the column used with exempt sales; the text used otherwise must stand right after
// it. For kind 5 without exempt sales nazwa passes 2, column 3 is read, and the result is "5 -
// Nabycie towarów i usług".
std::string column(const Value& xRejestr, std::size_t withExempt) {
    const Value row = PoleRejestru::rejestr(xRejestr);
    if (!row.isArray()) return kNieznany;
    return row.asArray()->get(exemptSales() ? withExempt : withExempt + 1).toText();
}

// A nil kind means the REJESTR field of the current record in the selected work area, so a caller
// that passes nothing must have the right table selected. A value that is not a number, such as a
// group of kinds, matches nothing.
bool isOneOf(const Value& nRejestr, std::initializer_list<int> kinds) {
    const Value kind = nRejestr.isNil() ? callFunction("FieldGet", callFunction("FieldPos", Value("REJESTR"))) : nRejestr;
    if (!kind.isNumber()) return false;
    for (int k : kinds)
        if (kind.asNumber() == k) return true;
    return false;
}

// Neither this prompt nor the text below is a name in the table, so pobierzDana answers 0 while
// one of them is the chosen item.
std::string konto() { return "<Wybierz odpowiednie konto księgowe>"_cp; }
const char* const kNiePodlega = "<Nie podlega VAT>";

// A block the host has not set gives nil, so callers need no check of their own before an optional
// callback.
Value evalBlock(const Value& b) {
    if (!b.isBlock()) return {};
    Args none;
    return b.asBlock()->call(none);
}

bool isTrue(const Value& v) { return v.isLogical() && v.asLogical(); }

bool vatPayer() {
    const Value firm = Publics::get("oFirma");
    return firm.isObject() && isTrue(send(firm, "CzyWVAT"));
}

bool keepsRegisters() { return vatPayer() || isTrue(Publics::get("RejestryNVat")); }

int year() { return static_cast<int>(Publics::get("RokKsiegowy").toNumber(0)); }

// The document kind as its three-character code, matched whole against a "|" list.
bool listed(std::string symbol, std::string_view list) {
    // Padding lets a two-letter symbol match its entry: "FA" becomes "FA ". Each entry takes four
    // places, three characters and the separator, so a new one must be padded to three as well or
    // all entries after it are missed.
    symbol.resize(3, ' ');
    for (std::size_t from = 0; from < list.size(); from += 4)
        if (list.substr(from, 3) == symbol) return true;
    return false;
}

std::vector<int> range(int from, int to) {
    std::vector<int> r;
    for (int k = from; k <= to; ++k) r.push_back(k);
    return r;
}

// Turns the type from typRejestru into the kinds to list. Kinds 8 to 13, the imports, are offered
// only for years before 2019; from 2019 the kinds split by exempt sales appear only when there are
// such sales. Type 2 in 2020 gives 0, 2, 5 without them and 0, 2 to 7 with them.
std::vector<int> offer(int type) {
    const bool before = year() < 2019, exempt = exemptSales();
    switch (type) {
        case 1: return {0, 1};
        case 2: {
            std::vector<int> k = before ? range(2, 13) : exempt ? range(2, 7) : std::vector<int>{2, 5};
            // Kind 0 has to come first in every offer: odswiez looks only at the front element
            // when it takes 0 out.
            k.insert(k.begin(), 0);
            return k;
        }
        case 3: return before ? range(0, 13) : exempt ? range(0, 7) : std::vector<int>{0, 1, 2, 5};
        case 4: {
            std::vector<int> k = before ? range(5, 13) : exempt ? range(5, 7) : std::vector<int>{5};
            k.insert(k.begin(), 0);
            return k;
        }
        default: return {0};
    }
}

// The same purchase kinds as offer gives for type 2, without the 0. A change to the kinds or the
// year limit in one belongs in the other too.
Value filterGroup() {
    const std::vector<int> k = year() < 2019 ? range(2, 13) : exemptSales() ? range(2, 7) : std::vector<int>{2, 5};
    std::vector<Value> v(k.begin(), k.end());
    return Value(makeArray(std::move(v)));
}

// The key of a list text: the first row whose name, either one, is the text exactly.
Value keyOfText(const std::string& text) {
    // Both names are compared, whatever the exempt sales are now, so an item filled in under the
    // other setting still leads back to its key.
    for (const Value& row : rows()) {
        const ArrayRef& r = row.asArray();
        if (r->get(2).toText() == text || r->get(3).toText() == text) return r->get(1);
    }
    return {};
}

}  // namespace

// This and the next four ask the host's block afresh at each call. Without a block the answers are
// no car, an empty symbol, book 0, and both changes allowed.
bool PoleRejestru::lSamochod() { return bSamochod.isBlock() ? isTrue(evalBlock(bSamochod)) : false; }
std::string PoleRejestru::cSymbol() { return bSymbol.isBlock() ? evalBlock(bSymbol).toText() : std::string(); }
Value PoleRejestru::nKsiega() { return bKsiega.isBlock() ? evalBlock(bKsiega) : Value(0); }
bool PoleRejestru::lMoznaZmienicRodzajRejestru() {
    return bMoznaZmienicRodzajRejestru.isBlock() ? isTrue(evalBlock(bMoznaZmienicRodzajRejestru)) : true;
}
bool PoleRejestru::lMoznaZmienicTypRejestru() {
    return bMoznaZmienicTypRejestru.isBlock() ? isTrue(evalBlock(bMoznaZmienicTypRejestru)) : true;
}

// The result is a code for offer, and the order of the tests decides it: no registers kept gives 0
// before anything else, and lWszystkieRejestry then overrides book, symbol and car.
int PoleRejestru::typRejestru() {
    if (!vatPayer() && !isTrue(Publics::get("RejestryNVat"))) return 0;
    if (isTrue(lWszystkieRejestry)) return 3;
    const Value book = nKsiega();
    if (!book.isNumber()) return 0;
    const double n = book.asNumber();
    // The host's options may lack the member: then entering a document does not change its register.
    const Value opcje = Publics::get("Opcje");
    const char* option = "KsiegowoscWprowadzanieDokumentowZmieniajRejestrVAT";
    const bool changes = opcje.isObject() && IsMemberVar(opcje, option) && isTrue(get(opcje, option));
    // When entering documents must not change the register, a document held at kind 0 gets type 5,
    // for which offer lists kind 0 alone.
    if (!changes && bRejestr.isBlock()) {
        const Value held = evalBlock(bRejestr);
        if (held.isNumber() && held.asNumber() == 0) return 5;
    }
    const bool ryczalt = isTrue(Publics::get("Ryczalt"));
    const std::string symbol = cSymbol();
    // A known symbol settles the type here and never reaches the rules by book below. "FA" in book
    // 7 gives 1, in book 16 gives 3, and in book 5 without Ryczalt falls through to 5.
    if (!symbol.empty()) {
        if (lSamochod()) return 5;
        if (listed(symbol, "WZ |KWZ|FA |KFA|FZ |KFZ")) {
            if (n == 0 || n == 7 || n == 8 || ryczalt) return 1;
            if (n == 16) return 3;
        }
        if (listed(symbol, "PZ |KPZ|RR |KRR") && (n == 0 || n == 5 || (n >= 10 && n <= 16))) return 4;
        if (listed(symbol, "FW |KFW") && (n == 0 || n == 5 || n == 7 || n == 8 || (n >= 10 && n <= 16))) return 3;
        return 5;
    }
    // Without a symbol, Ryczalt is decided first, so the car is not asked about in that case.
    if (ryczalt) return n == 5 ? 3 : 1;
    const bool car = lSamochod();
    if (!car && (n == 7 || n == 8)) return 1;
    if (!car && n == 0) return 3;
    // A car gives the purchase list in any book, because the two tests above let only non-cars
    // through. Without a car, books 10 to 15 and 17 come here.
    if (car || (n >= 10 && n <= 15) || n == 17) return 2;
    if (n == 16) return 3;
    return 5;
}

Value PoleRejestru::init(Args& a) {
    // init clears both flags, so a host that wants all registers or the filter item has to set
    // them after it.
    lWszystkieRejestry = Value(false);
    lFiltr = Value(false);
    PoleZwijane::init(a);
    return Value(self());
}

Value PoleRejestru::create(Args& a) {
    Args help{arg(a, 0)};
    PoleZwijane::create(help);
    PoleZwijane::addItem(Value(konto()));
    PoleZwijane::ustawDana(Value(1));
    // The field owns this block, so a strong pointer to itself inside it would form a cycle and
    // the field would never be freed.
    itemSelectedSlot = Value(makeBlock([w = std::weak_ptr<Object>(self())](Args&) {
        if (auto o = w.lock()) send(Value(o), "zmienionoRodzajRejestru");
        return Value();
    }));
    return {};
}

Value PoleRejestru::pobierzDana() {
    // The filter item is recognised by position, not text: its kinds vary with the year and the
    // exempt sales, while the table's group row is fixed at 2 to 7.
    if (nFiltr > 0 && PoleZwijane::pobierzDana().toNumber(0) == nFiltr) return aFiltr;
    const Value key = keyOfText(pobierzZawartosc().toText());
    return key.isNil() ? Value(0) : key;
}

// The list is refreshed first unless lOdswiez is false; odswiez passes false, as otherwise the two
// would call each other. A kind not on the list selects the first item.
Value PoleRejestru::ustawDana(const Value& xRejestr, const Value& lOdswiez) {
    const bool refresh = lOdswiez.toLogical(true);
    if (refresh) odswiez();
    for (int n = 1; n <= numItems(); ++n) {
        const Value key = n == nFiltr ? aFiltr : keyOfText(getItem(Value(n)).toText());
        if (!key.isNil() && IsEqual(key, xRejestr)) {
            PoleZwijane::ustawDana(Value(n), Value(refresh));
            return Value(self());
        }
    }
    PoleZwijane::ustawDana(Value(1), Value(refresh));
    return Value(self());
}

Value PoleRejestru::zmienionoRodzajRejestru() {
    evalBlock(zmianaRodzajuRejestru);
    return {};
}

Value PoleRejestru::odswiez() {
    // The choice has to be read before clear, since it comes from the chosen item's text and the
    // filter position, both of which are lost below.
    const Value held = pobierzDana();
    const bool mayMove = lMoznaZmienicTypRejestru();
    if (nObecnyTypRejestru.isNil()) nObecnyTypRejestru = Value(-1);
    if (lObecnyMoznaZmienicTypRejestru.isNil()) lObecnyMoznaZmienicTypRejestru = Value(false);
    const int type = typRejestru();
    // A refill happens only when the type or the permission differs from the last fill.
    // typRejestru never gives -1, so the first call always fills the list.
    if (nObecnyTypRejestru.toNumber() == type && isTrue(lObecnyMoznaZmienicTypRejestru) == mayMove)
        return Value(self());
    // Holds back drawing while the list is emptied and refilled; invalidateRect at the end then
    // repaints it once.
    lockUpdate(Value(true));
    clear();
    nFiltr = 0;
    aFiltr = Value();
    if (lMoznaZmienicRodzajRejestru() && keepsRegisters()) {
        std::vector<int> kinds;
        // Registers are kept in this branch, so type 0 can only mean that the book is not a
        // number.
        if (type == 0) PoleZwijane::addItem(Value(konto()));
        else kinds = offer(type);
        // Without permission to change type, a document may not cross between kind 0 and the rest.
        // From 0, 1, 2, 5 a held 2 leaves 1, 2, 5, and a held 0 leaves only 0.
        if (!mayMove) {
            // A group held counts as a kind other than 0.
            const bool heldZero = held.isNumber() && held.asNumber() == 0;
            if (!heldZero) {
                if (!kinds.empty() && kinds.front() == 0) kinds.erase(kinds.begin());
            } else {
                kinds = {0};
            }
        }
        for (int k : kinds) PoleZwijane::addItem(Value(nazwa(Value(k))));
        if (isTrue(lFiltr)) {
            aFiltr = filterGroup();
            PoleZwijane::addItem(Value(nazwa(aFiltr)));
            // The group was added last, so the item count is its position.
            nFiltr = numItems();
        }
    } else {
        PoleZwijane::addItem(Value(kNiePodlega));
    }
    nObecnyTypRejestru = Value(type);
    lObecnyMoznaZmienicTypRejestru = Value(mayMove);
    ustawDana(held, Value(false));
    lockUpdate(Value(false));
    invalidateRect();
    return Value(self());
}

Value PoleRejestru::rejestr(const Value& xRejestr) {
    for (const Value& row : rows())
        if (IsEqual(row.asArray()->get(1), xRejestr)) return row;
    return {};
}

std::string PoleRejestru::nazwa(const Value& xRejestr) { return column(xRejestr, 2); }

std::string PoleRejestru::opis(const Value& xRejestr) { return column(xRejestr, 4); }

// A single number is treated as a group of one. Kinds 2 and 5 give "([REJESTR]=2 OR [REJESTR]=5)"
// for SQL, and 5 alone gives "(FIELD->REJESTR==5)" otherwise. A value that is neither number nor
// array selects every record.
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
    // The brackets keep the OR terms together when a caller joins the condition to others with
    // AND.
    return "(" + terms + ")";
}

bool PoleRejestru::dostawaTowarowIUslug(const Value& n) { return isOneOf(n, {1}); }
// From kind 2 on the numbers run in threes: taxed sales only, both, exempt only. These three
// predicates therefore each step by 3.
bool PoleRejestru::nabycieZwiazaneZCzynnosciamiOpodatkowanymi(const Value& n) { return isOneOf(n, {2, 5, 8, 11}); }
bool PoleRejestru::nabycieZwiazaneZCzynnosciamiOpodatkowanymiIZwolnionymi(const Value& n) {
    return isOneOf(n, {3, 6, 9, 12});
}
bool PoleRejestru::nabycieZwiazaneZCzynnosciamiZwolnionymi(const Value& n) { return isOneOf(n, {4, 7, 10, 13}); }
// Counts only kinds 2 to 4; imported services for fixed assets, 11 to 13, are not included.
bool PoleRejestru::nabycieSrodkowTrwalych(const Value& n) { return isOneOf(n, {2, 3, 4}); }
bool PoleRejestru::nabycieTowarowIUslugPozostalych(const Value& n) { return isOneOf(n, {5, 6, 7}); }

KAD_REGISTER(PoleRejestru, "PoleRejestru") {
    using P = PoleRejestru;
    // The function pointer is captured by value because the inner lambda outlives this
    // registration; c is used only while it runs.
    auto predicate = [&c](const char* name, bool (*f)(const Value&)) {
        c.classMethod(name, [f](const ClassInfo&, Args& a) { return f(arg(a, 0)); });
    };
    c.parents<PoleZwijane>()
        .member("nObecnyTypRejestru", &P::nObecnyTypRejestru, Vis::Hidden)
        .member("lObecnyMoznaZmienicTypRejestru", &P::lObecnyMoznaZmienicTypRejestru, Vis::Hidden)
        .member("bSamochod", &P::bSamochod)
        .member("bSymbol", &P::bSymbol)
        .member("bKsiega", &P::bKsiega)
        .member("bRejestr", &P::bRejestr)
        .member("bMoznaZmienicRodzajRejestru", &P::bMoznaZmienicRodzajRejestru)
        .member("bMoznaZmienicTypRejestru", &P::bMoznaZmienicTypRejestru)
        .member("lWszystkieRejestry", &P::lWszystkieRejestry)
        .member("lFiltr", &P::lFiltr)
        .member("zmianaRodzajuRejestru", &P::zmianaRodzajuRejestru)
        .method("typRejestru", [](P& p, Args&) { return p.typRejestru(); }, Vis::Hidden)
        .access("lSamochod", [](P& p, Args&) { return p.lSamochod(); }, Vis::Hidden)
        .access("cSymbol", [](P& p, Args&) { return p.cSymbol(); }, Vis::Hidden)
        .access("nKsiega", [](P& p, Args&) { return p.nKsiega(); }, Vis::Hidden)
        .access("lMoznaZmienicRodzajRejestru", [](P& p, Args&) { return p.lMoznaZmienicRodzajRejestru(); }, Vis::Hidden)
        .access("lMoznaZmienicTypRejestru", [](P& p, Args&) { return p.lMoznaZmienicTypRejestru(); }, Vis::Hidden)
        .classMethod("rejestr", [](const ClassInfo&, Args& a) { return P::rejestr(arg(a, 0)); }, Vis::Hidden)
        .method("init", &P::init)
        .method("create", &P::create)
        .access("pobierzDana", &P::pobierzDana)
        .assign("ustawDana", [](P& p, Args& a) { return p.ustawDana(arg(a, 0), arg(a, 1)); })
        .method("zmienionoRodzajRejestru", [](P& p, Args&) { return p.zmienionoRodzajRejestru(); })
        .method("odswiez", [](P& p, Args&) { return p.odswiez(); })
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
        // A missing or non-logical second argument selects the table engine's syntax, not SQL.
        const Value& sql = arg(a, 1);
        return P::filtr(arg(a, 0), sql.isLogical() && sql.asLogical());
    });
}

}  // namespace kad
