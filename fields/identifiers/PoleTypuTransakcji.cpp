// PoleTypuTransakcji: the field finds the item of a code and the code of an
// item by their texts, so these texts are the ones the lists show, compared
// exactly. A warehouse document kind is matched as a whole three-character
// code: a part of a code ("", "P", "W") is no document kind and keeps its rate.
#include "fields/identifiers/PoleTypuTransakcji.h"

#include <array>
#include <cmath>
#include <utility>

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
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
    std::string kind = cDokument.isText() ? cDokument.asText() : std::string("   ");
    kind.resize(3, ' ');
    return kind;
}

bool listed(const std::string& kind, std::string_view list) {
    std::size_t from = 0;
    while (from <= list.size()) {
        const std::size_t bar = std::min(list.find('|', from), list.size());
        if (list.substr(from, bar - from) == kind) return true;
        from = bar + 1;
    }
    return false;
}

const char* const kFunkcjeMagazynu = "oFunkcjeMagazynu";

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
        return (code == 1 || code == 3) ? t[i + static_cast<std::size_t>(variant)].text : t[i].text;
    }
    return "";
}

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
    if (listed(kind, "PW |RW |BO |MM+|MM-")) return Value(-1);
    if (listed(kind, "FW |KFW")) return rate;
    if (listed(kind, "WZ |WZ+|KWZ|FA |KFA|ZO |FP ")) {
        if (type.isNumber() && (type.asNumber() == 1 || type.asNumber() == 3)) return Value(0);
        const Value reverse = send(host, "OdwrotneObciazenie", type);
        if (reverse.isLogical() && reverse.asLogical()) return Value(-2);
    }
    return rate;
}

KAD_REGISTER(PoleTypuTransakcji, "PoleTypuTransakcji") {
    using P = PoleTypuTransakcji;
    c.parents<PoleZwijane>()
        .classVar(kFunkcjeMagazynu, Value(), ClassVarScope::Shared, Vis::Hidden)
        .classMethod("typTransakcji",
                     [](const ClassInfo&, Args& a) { return P::typTransakcji(arg(a, 0), arg(a, 1)); })
        .classMethod("stawkaVAT",
                     [](const ClassInfo&, Args& a) { return P::stawkaVAT(arg(a, 0), arg(a, 1), arg(a, 2)); });
    for (auto [name, code] : std::array<std::pair<const char*, int>, 5>{{
             {"korektaPodatkuNaliczonegoSrodkiTrwale", P::korektaPodatkuNaliczonegoSrodkiTrwale},
             {"korektaPodatkuNaliczonegoOdPozostalychNabyc", P::korektaPodatkuNaliczonegoOdPozostalychNabyc},
             {"korektaPodatkuNaliczonegoArt89bUst1", P::korektaPodatkuNaliczonegoArt89bUst1},
             {"korektaPodatkuNaliczonegoArt89bUst4", P::korektaPodatkuNaliczonegoArt89bUst4},
             {"mechanizmPodzielonejPlatnosci", P::mechanizmPodzielonejPlatnosci},
         }})
        c.classMethod(name, [code = code](const ClassInfo&, Args&) { return code; });
}

}  // namespace kad
