// PoleTypuTransakcji: the field finds the item of a code and the code of an
// item by their texts, so these texts are the ones the lists show, compared
// exactly. A warehouse document kind is matched as a whole three-character
// code: a part of a code ("", "P", "W") is no document kind and keeps its rate.
#include "fields/identifiers/PoleTypuTransakcji.h"

#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "outside/sibling/ArrayFunctions.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

struct Typ {
    int code;
    std::string text;
};

// In the order the text-to-code rule compares: the general, sales and purchase
// texts of 1 and of 3 follow their code's place.
const std::vector<Typ>& types() {
    // typTransakcji finds the first row of code 1 or 3 and steps 0, 1 or 2 rows on from it. The
    // three rows of each of these codes must therefore stay together and in this order; a row put
    // between them would give a wrong text.
    static const std::vector<Typ> t = {
        {-1, "nieokreślona"_cp},
        {0, "krajowa"},
        {1, "wewnątrzwspólnotowa"_cp},
        {1, "wewnątrzwspólnotowa dostawa towarów"_cp},
        {1, "wewnątrzwspólnotowe nabycie towarów"_cp},
        {2, "podatn. nabywca art.17 ust.1 p.7/8 (odwrotne obciążenie)"_cp},
        {3, "eksport/import"},
        {3, "eksport towarów"_cp},
        {3, "import towarów"_cp},
        {4, "poza terytorium kraju (odwrotne obciążenie)"_cp},
        {5, "wewnątrzwspólnotowe nabycie środka transportu"_cp},
        {6, "poza terytorium kraju art.100 (odwrotne obciążenie)"_cp},
        {7, "import usług art.28b"_cp},
        {8, "podatn. nabywca art.17 ust.1 p.5"},
        {9, "podatn. nabywca art.17 ust.1 p.8 (usługi) (odwrotne obciążenie)"_cp},
        {10, "wewnątrzwspólnotowe nabycie paliw silnikowych"_cp},
        {11, "krajowa dostawa towarów. 0% art.129"_cp},
        {12, "podatek należny spis z natury art.14 ust.5"_cp},
        {13, "zwrot odliczonej kwoty za zakup kasy art.111 ust.6"},
        {14, "korekta podatku naliczonego od nabycia śr. trwałych"_cp},
        {15, "korekta podatku naliczonego od pozostałych nabyć"_cp},
        {16, "import towarów art.33a"_cp},
        {17, "korekta podatku naliczonego art.89b ust.1"},
        {18, "korekta podatku naliczonego art.89b ust.4"},
        {19, "import usług"_cp},
        {20, "mechanizm podzielonej płatności"_cp},
    };
    return t;
}

// The document kind as its three-character code, padded or cut.
std::string documentKind(const Value& cDokument) {
    // A value that is no text counts as three blanks, which match no list below. "WZ" becomes "WZ
    // " and a longer code loses all after its third character, so the codes in the lists are
    // written with their trailing blank.
    std::string kind = cDokument.isText() ? cDokument.asText() : std::string("   ");
    kind.resize(3, ' ');
    return kind;
}

// Compares the kind with each whole piece between bars, so "W" does not match "WZ ".
bool listed(const std::string& kind, std::string_view list) {
    std::size_t from = 0;
    while (from <= list.size()) {
        // When no bar is left, find gives npos and min turns it into the end of the list, so the
        // last piece is compared too. For "FW |KFW" the pieces are 0 to 3 and 4 to 7; then from is
        // 8, past the size of 7, and the loop ends.
        const std::size_t bar = std::min(list.find('|', from), list.size());
        if (list.substr(from, bar - from) == kind) return true;
        from = bar + 1;
    }
    return false;
}

const char* const kFunkcjeMagazynu = "oFunkcjeMagazynu";

std::string text(int code, int kind = 0) { return PoleTypuTransakcji::typTransakcji(Value(code), Value(kind)); }

// Without a company object in oFirma, or with an answer that is not logical, the company counts as
// no VAT payer, which makes offered give more rows for kind 0.
bool vatPayer() {
    const Value firm = Publics::get("oFirma");
    if (!firm.isObject()) return false;
    const Value v = send(firm, "CzyWVAT");
    return v.isLogical() && v.asLogical();
}

// The texts offered for register kind k. Every kind leaves some row to the
// company (rows 5 and 6 outside the domestic purchases, 13 to 15 outside supply),
// so it is asked once per build.
std::vector<std::string> offered(int k, bool magazyn) {
    // The ranges decide most rows. Kind 1 outside the warehouse gives codes 0, 11, 20, 1, 3, 2, 9,
    // 4, 6, 12, 13; kind 2 gives 0, 20, 1, 5, 10, 3, 16, 19, 7, 2, 8, 14, 17, 18; kind 8, with
    // imports but no purchase, gives 0, 20, 1, 3, 19, 7, 2.
    const bool purchase = k >= 2 && k <= 7;
    const bool imports = k >= 2 && k <= 13;
    const bool w = vatPayer();
    auto notPayer = [w] { return !w; };
    std::vector<std::string> t;
    // The kind is passed on only for codes 1 and 3, the ones whose text depends on it. The order
    // of the calls is the order of the list.
    auto add = [&t](bool when, int code, int kind = 0) {
        if (when) t.push_back(text(code, kind));
    };
    // Code 0 is offered first for every kind, and odswiezPozycje counts on that when it falls back
    // to item 1.
    add(true, 0);
    add(k == 1, 11);
    add(true, 20);
    add(true, 1, k);
    add(purchase || (k == 0 && notPayer()), 5);
    add(purchase || (k == 0 && notPayer()), 10);
    add(true, 3, k);
    add(purchase, 16);
    add(imports, 19);
    add(imports, 7);
    add(true, 2);
    add(purchase, 8);
    // For kind 0 these rows depend on the company: they appear only when it is no VAT payer, as do
    // codes 5 and 10 above.
    const bool abroad = k == 1 || (k == 0 && notPayer());
    add(abroad, 9);
    add(abroad, 4);
    add(abroad, 6);
    // The warehouse switch removes codes 12 to 15, 17 and 18 whatever the kind; wszystkie leaves
    // out the same six.
    add(!magazyn && k == 1, 12);
    add(!magazyn && k == 1, 13);
    add(!magazyn && k >= 2 && k <= 4, 14);
    add(!magazyn && k >= 5 && k <= 7, 15);
    add(!magazyn && purchase, 17);
    add(!magazyn && purchase, 18);
    return t;
}

// Shifts the second number of a pair in a new array, so that the caller's own pair keeps its
// values. Anything that is no array passes through as it came.
Value moved(const Value& pair, double by) {
    if (!pair.isArray()) return pair;
    const ArrayRef copy = makeArray(pair.asArray()->items());
    if (copy->size() >= 2 && copy->at(2).isNumber()) copy->at(2) = Value(copy->at(2).asNumber() + by);
    return Value(copy);
}

}  // namespace

std::string PoleTypuTransakcji::typTransakcji(const Value& nTyp, const Value& nRodzajRejestru) {
    if (!nTyp.isNumber()) return "";
    const double code = nTyp.asNumber();
    const double kind = nRodzajRejestru.isNumber() && nRodzajRejestru.asNumber() > 0 ? nRodzajRejestru.asNumber() : 0;
    // Codes 1 and 3: the general text without VAT records, the sales text for supply, else the purchase text.
    const int variant = kind == 0 ? 0 : kind == 1 ? 1 : 2;
    const auto& t = types();
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i].code != code) continue;
        // With code 3 and kind 5 the variant is 2, so the row two below "eksport/import" gives
        // "import towarów". The other codes have one row and ignore the kind.
        return (code == 1 || code == 3) ? t[i + static_cast<std::size_t>(variant)].text : t[i].text;
    }
    return "";
}

// Every text of codes 1 and 3 leads back to its code, so the register kind is not needed here.
// Since 0 is also the code of "krajowa", a result of 0 does not tell whether the text was known.
int PoleTypuTransakcji::kodTypu(std::string_view text) {
    for (const Typ& t : types())
        if (t.text == text) return t.code;
    return 0;
}

Value PoleTypuTransakcji::stawkaVAT(const Value& nStawka, const Value& nTyp, const Value& cDokument) {
    const Value rate = nStawka.isNil() ? callFunction("FieldGet", callFunction("FieldPos", Value("STAWKA_VAT"))) : nStawka;
    const Value type = nTyp.isNil() ? Value(0) : nTyp;
    const std::string kind = documentKind(cDokument);
    // The host's warehouse functions, looked up once and kept for the run.
    const Value self = Value(staticClass().classObject());
    Value host = sendFrom(staticClass(), self, kFunkcjeMagazynu);
    if (host.isNil()) {
        host = ClassObject("FunkcjeMagazynu");
        sendFrom(staticClass(), self, kFunkcjeMagazynu, host);
    }
    // The order of the tests sets what wins. Internal kinds give -1 whatever the rate and type,
    // and FW or KFW keep the rate even under type 1. With rate 23 and type 1, "WZ" gives 0, "FW"
    // gives 23 and "PW" gives -1.
    if (listed(kind, "PW |RW |BO |MM+|MM-")) return Value(-1);
    if (listed(kind, "FW |KFW")) return rate;
    if (listed(kind, "WZ |WZ+|KWZ|FA |KFA|ZO |FP ")) {
        // Types 1 and 3 are settled before the host is asked, so its answer on reverse charge
        // matters only for the other types.
        if (type.isNumber() && (type.asNumber() == 1 || type.asNumber() == 3)) return Value(0);
        const Value reverse = send(host, "OdwrotneObciazenie", type);
        if (reverse.isLogical() && reverse.asLogical()) return Value(-2);
    }
    return rate;
}

Value PoleTypuTransakcji::init(Args& a) {
    // The second number of the position drops by kLista and that of the size grows by it, so their
    // sum stays the same: 500 and 24 become 200 and 324.
    Args base{arg(a, 0), moved(arg(a, 1), -kLista), moved(arg(a, 2), kLista)};
    nRodzajRejestru = Value(0);
    lMagazyn = Value(false);
    return PoleZwijane::init(base);
}

Value PoleTypuTransakcji::create(Args& a) {
    Args help{arg(a, 0)};
    PoleZwijane::create(help);
    // With kind 0 the list stays empty here; ustawRodzajRejestru or wszystkie then fills it.
    if (nRodzajRejestru.toNumber(0) != 0) odswiezPozycje(Value(false));
    return Value(self());
}

Value PoleTypuTransakcji::odswiezPozycje(const Value& lNotify) {
    // The text has to be read before clear, as it decides after the refill whether the old choice
    // can stay.
    const Value shown = pobierzZawartosc();
    std::vector<Value> before, after;
    for (int n = 1; n <= numItems(); ++n) before.push_back(getItem(Value(n)));
    const int kind = static_cast<int>(nRodzajRejestru.toNumber(0));
    for (const std::string& t : offered(kind, lMagazyn.toLogical(false))) after.push_back(Value(t));
    // When the new rows equal the present ones, the method ends without touching list or
    // selection, so no notification goes out either.
    if (ACompare(Value(makeArray(before)), Value(makeArray(after)))) return Value(self());
    // Drawing is held while the list is emptied and refilled. Both branches below must release it
    // again.
    lockUpdate(Value(true));
    clear();
    for (const Value& t : after) PoleZwijane::addItem(t);
    if (naLiscie(shown)) {
        ustawZawartosc(shown, lNotify);
        lockUpdate(Value(false));
    } else {
        // The base method is named on purpose: it takes an item number, while the ustawDana this
        // class registers takes a transaction code. Item 1 is "krajowa".
        PoleZwijane::ustawDana(Value(1), lNotify);
        lockUpdate(Value(false));
        invalidateRect();
    }
    return Value(self());
}

// nazwaUsl is a companion field that the host may leave unset. It is disabled along with this one,
// and emptied only on request.
Value PoleTypuTransakcji::disable(const Value& lWyczysc) {
    if (nazwaUsl.isObject()) {
        send(nazwaUsl, "disable");
        if (lWyczysc.toLogical(false)) send(nazwaUsl, "ustawDana", Value(""));
    }
    return XbpWindow::disable();
}

Value PoleTypuTransakcji::ustawTypTransakcji(const Value& nTyp, const Value& lNotify) {
    if (!nTyp.isNumber()) return {};
    const double code = nTyp.asNumber();
    std::vector<std::string> tries;
    // Which of the three texts the list holds depends on how it was filled: by register kind, or
    // with the general text by wszystkie. So all three are sent in turn. A number that is no code
    // leaves nothing to send and the field as it was.
    if (code == 1) tries = {text(1, 0), text(1, 1), text(1, 2)};
    else if (code == 3) tries = {text(3, 1), text(3, 2), text(3, 0)};
    else if (const std::string t = typTransakcji(nTyp); !t.empty()) tries = {t};
    for (const std::string& t : tries) ustawZawartosc(Value(t), lNotify);
    return {};
}

// The code is not stored anywhere but worked out from the shown text, so an empty field reads as
// 0.
Value PoleTypuTransakcji::pobierzTypTransakcji() const { return Value(kodTypu(pobierzZawartosc().toText())); }

Value PoleTypuTransakcji::ustawRodzajRejestru(const Value& nRodzaj, const Value& lNotify) {
    nRodzajRejestru = nRodzaj;
    // Before the field is created the kind is only stored, and create builds the list from it;
    // afterwards a new kind rebuilds the list at once.
    if (status() == 1) odswiezPozycje(lNotify);
    return {};
}

// Only stores the switch. The list follows at its next build, so set it before the register kind.
Value PoleTypuTransakcji::ustawMagazyn(const Value& flag) {
    lMagazyn = flag;
    return {};
}

// Adds to the list without clearing it, so it is meant for an empty one. Together the two code
// lists cover 0 to 20 once each; -1 can be offered only through this method.
Value PoleTypuTransakcji::wszystkie(const Value& lNieokreslona) {
    std::vector<int> codes;
    if (lNieokreslona.toLogical(false)) codes.push_back(-1);
    for (int c : {0, 11, 20, 1, 2, 8, 9, 3, 19, 7, 16, 4, 6, 5, 10}) codes.push_back(c);
    if (!lMagazyn.toLogical(false))
        for (int c : {12, 13, 14, 15, 17, 18}) codes.push_back(c);
    // No kind is passed, so codes 1 and 3 appear with their general texts, whatever
    // nRodzajRejestru holds.
    for (int c : codes) PoleZwijane::addItem(Value(text(c)));
    ustawTypTransakcji(Value(0), Value(false));
    return Value(self());
}

// Shows the companion field for codes 4 and 6 only. For any other code it is also emptied, so that
// a text typed earlier does not stay behind in a hidden field.
Value PoleTypuTransakcji::zmianaTypuTransakcji() {
    if (!nazwaUsl.isObject()) return Value(self());
    const double code = pobierzTypTransakcji().asNumber();
    if (code == 4 || code == 6) {
        // The companion is enabled only while this field is, so a disabled form can show the text
        // but not open it for typing.
        if (isEnabled()) send(nazwaUsl, "enable");
        send(nazwaUsl, "show");
    } else {
        send(nazwaUsl, "disable");
        send(nazwaUsl, "ustawDana", Value(""));
        send(nazwaUsl, "hide");
    }
    return Value(self());
}

KAD_REGISTER(PoleTypuTransakcji, "PoleTypuTransakcji") {
    using P = PoleTypuTransakcji;
    // ustawDana and pobierzDana are registered with the code methods, so code that handles fields
    // by these names exchanges transaction codes, not item numbers.
    c.parents<PoleZwijane>()
        .member("nRodzajRejestru", &P::nRodzajRejestru, Vis::Hidden)
        .member("lMagazyn", &P::lMagazyn, Vis::Hidden)
        .member("nazwaUsl", &P::nazwaUsl)
        .classVar(kFunkcjeMagazynu, Value(), ClassVarScope::Shared, Vis::Hidden)
        .method("odswiezPozycje", [](P& p, Args& a) { return p.odswiezPozycje(arg(a, 0)); }, Vis::Hidden)
        .method("init", &P::init)
        .method("create", &P::create)
        .method("disable", [](P& p, Args& a) { return p.disable(arg(a, 0)); })
        .assign("ustawDana", [](P& p, Args& a) { return p.ustawTypTransakcji(arg(a, 0), arg(a, 1)); })
        .access("pobierzDana", [](P& p, Args&) { return p.pobierzTypTransakcji(); })
        .method("ustawTypTransakcji", [](P& p, Args& a) { return p.ustawTypTransakcji(arg(a, 0), arg(a, 1)); })
        .method("pobierzTypTransakcji", [](P& p, Args&) { return p.pobierzTypTransakcji(); })
        .method("ustawRodzajRejestru", [](P& p, Args& a) { return p.ustawRodzajRejestru(arg(a, 0), arg(a, 1)); })
        .method("ustawMagazyn", [](P& p, Args& a) { return p.ustawMagazyn(arg(a, 0)); })
        .method("wszystkie", [](P& p, Args& a) { return p.wszystkie(arg(a, 0)); })
        .classMethod("typTransakcji",
                     [](const ClassInfo&, Args& a) { return P::typTransakcji(arg(a, 0), arg(a, 1)); })
        .classMethod("stawkaVAT",
                     [](const ClassInfo&, Args& a) { return P::stawkaVAT(arg(a, 0), arg(a, 1), arg(a, 2)); })
        .method("zmianaTypuTransakcji", [](P& p, Args&) { return p.zmianaTypuTransakcji(); });
    for (auto [name, code] : std::array<std::pair<const char*, int>, 5>{{
             {"korektaPodatkuNaliczonegoArt89bUst1", P::korektaPodatkuNaliczonegoArt89bUst1},
             {"korektaPodatkuNaliczonegoArt89bUst4", P::korektaPodatkuNaliczonegoArt89bUst4},
             {"korektaPodatkuNaliczonegoSrodkiTrwale", P::korektaPodatkuNaliczonegoSrodkiTrwale},
             {"korektaPodatkuNaliczonegoOdPozostalychNabyc", P::korektaPodatkuNaliczonegoOdPozostalychNabyc},
             {"mechanizmPodzielonejPlatnosci", P::mechanizmPodzielonejPlatnosci},
         }})
        c.classMethod(name, [code = code](const ClassInfo&, Args&) { return code; });
}

}  // namespace kad
