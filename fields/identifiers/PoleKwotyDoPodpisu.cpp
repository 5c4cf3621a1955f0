// PoleKwotyDoPodpisu: the kept amount changes only when USTAW took it. The
// record is locked before anything changes, and the settings object follows
// the table only after both fields are written, so a table that cannot be
// opened or locked keeps the old amount in both places and says so; the run
// never goes on with an amount that the next start would not find. Today is
// the runtime's clock, for date() and wymagaUzupelnienia alike.
#include "fields/identifiers/PoleKwotyDoPodpisu.h"

#include "outside/sibling/ArrayFunctions.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/TableOpen.h"
#include "outside/sibling/TextFunctions.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/StdNumber.h"
#include "platform/table/WorkArea.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"
#include "scaling/Pomoc.h"

namespace kad {

namespace {

// Handles the yearly income amount used for signing, which belongs to the year two before the
// current one. Amount and year are kept as a pair, EDEKPODK and EDEKPODR, both in the settings
// object and in the table USTAW, and the year tells whether the amount is still current. create
// shows a current amount or reports that a new one is due, and calculate can propose one from the
// program's data. Neither of them calls zapisz, so storing the amount is a separate step for the
// host. The class methods work without a field.
constexpr int kBitmapaInfo = 49, kBitmapaObliczenia = 20;
const char* const kUstawienia = "oUstawieniaFirmy";
const char* const kDwaWiersze = "\r\n\r\n";

// Reads position i, counted from 1, of a coordinate pair; anything but an array gives 0.
double at(const Value& pair, std::size_t i) { return pair.isArray() ? pair.asArray()->get(i).toNumber(0) : 0; }

Value help(const std::string& text) {
    return Value(std::static_pointer_cast<Object>(std::make_shared<Pomoc>(Value(text))));
}

// Asks whether the variable exists before reading it. The callers test the result with isObject,
// since it is empty when no settings are published.
Value ustawienia() { return Publics::exists(kUstawienia) ? Publics::get(kUstawienia) : Value(); }

// A kept year: empty (never stored) or the year as a number.
bool pustyRok(const Value& v) { return v.isEmpty(); }
// The year may be kept as text or as a number, and both must compare equal: "2023" and 2023 give
// 2023.
int rokZ(const Value& v) { return static_cast<int>(v.isText() ? Val(v.asText()) : v.toNumber(0)); }

// An answer that is not an array counts as no data for the year.
bool dostepny(int rok) {
    const Value lata = send(ClassObject("DaneRoczne"), "DostepneLata");
    return lata.isArray() && AContains(lata.asArray(), Value(rok));
}

std::string rokTekst(int rok) { return StrTrim(Value(rok)); }

// The click block holds the field weakly: the button does not keep the field alive, and a click
// after the field has gone does nothing.
Value button(const Value& owner, double x, double y, double w, int bitmap, const std::shared_ptr<Object>& me,
             Value (PoleKwotyDoPodpisu::*f)(), const std::string& tip) {
    const Value b = send(ClassObject("PrzyciskGraficzny"), "new", owner, pairOf(x, y), pairOf(w, 20), Value(bitmap));
    std::weak_ptr<Object> weak = me;
    set(b, "activate", Value(makeBlock([weak, f](Args&) {
            if (auto p = std::dynamic_pointer_cast<PoleKwotyDoPodpisu>(weak.lock())) ((*p).*f)();
            return Value();
        })));
    set(b, "helpLink", help(tip));
    return b;
}

}  // namespace

Date PoleKwotyDoPodpisu::date() { return Today(); }

// The separator stands between lines, not after the last one, and is added unconverted, while the
// lines go from UTF-8 to code page 852. A year without a table gives an empty text, so the
// messages built on it then end without a list.
std::string PoleKwotyDoPodpisu::ktoreKwoty(int nRok, const std::string& cSeparator) {
    static const char* const k2018[] = {"PIT-28 - pozycja 47",
                                        "PIT-36 - pozycja 94 lub jeśli figuruje jako małżonek 149",
                                        "PIT-36L - pozycja 13 lub 18",
                                        "PIT-37 - pozycja 62 lub jeśli figuruje jako małżonek 93",
                                        "PIT-38 - pozycja 23",
                                        "PIT-39 - pozycja 20",
                                        "PIT-40A - pozycja 38"};
    static const char* const k2019[] = {"PIT-28 - pozycja 46",
                                        "PIT-36 - pozycja 116 lub jeśli figuruje jako małżonek 173",
                                        "PIT-36L - pozycja 20 lub 25",
                                        "PIT-37 - pozycja 69 lub jeśli figuruje jako małżonek 102",
                                        "PIT-38 - pozycja 24",
                                        "PIT-39 - pozycja 20",
                                        "PIT-40A - pozycja 38"};
    if (nRok != 2018 && nRok != 2019) return {};
    std::string out;
    // Choosing between the tables inside the loop head compiles because both have seven lines.
    // With different lengths the expression would turn into a pointer, which a range loop cannot
    // walk.
    for (const char* line : nRok == 2018 ? k2018 : k2019) {
        if (!out.empty()) out += cSeparator;
        out += convert(line, CodePage::Utf8, CodePage::Cp852);
    }
    return out;
}

// A missing settings object counts as needing an update, but a year that was never stored does
// not. In 2025 a kept 2022 gives true and a kept 2023 gives false.
bool PoleKwotyDoPodpisu::wymagaUzupelnienia() {
    const Value u = ustawienia();
    if (!u.isObject()) return true;
    const Value kept = get(u, "EDEKPODR");
    return !pustyRok(kept) && rokZ(kept) != Today().year() - 2;
}

void PoleKwotyDoPodpisu::zapisz(const Value& nKwota) {
    WorkAreaSet& areas = WorkAreaSet::current();
    const int rok = date().year() - 2;
    const Value u = ustawienia();
    if (!u.isObject()) return;
    const Value keptAmount = get(u, "EDEKPODK"), keptYear = get(u, "EDEKPODR");
    // Nothing is written when both amount and year already match. The year has to be compared too:
    // the same amount entered again for a new year must still be stored, or the old year would go
    // on asking for an update.
    if (keptAmount.isNumber() && nKwota.isNumber() && keptAmount.asNumber() == nKwota.asNumber() &&
        !pustyRok(keptYear) && rokZ(keptYear) == rok)
        return;
    bool written = false;
    // keep is declared in the condition so that it lives until the whole if statement ends, after
    // the table has been closed.
    if (const WorkAreaSet::Selection keep; OtworzZbior(Value("USTAW"), Value(), Value(), Value()) > 0) {
        // An empty USTAW locks (its phantom record) but has no row to hold the amount.
        if (RecLock()) {
            WorkArea& area = areas.selectedInUse();
            if (!area.eof()) {
                // Amount and year are written under one lock, so that another user cannot change
                // the record between the two.
                area.fieldPut(area.fieldPos("EDEKPODK"), nKwota);
                area.fieldPut(area.fieldPos("EDEKPODR"), Value(rok));
                written = true;
            }
            // Reached for an empty table as well, as the lock was taken there too.
            RecUnlock();
        }
        // Closes the table even when the lock was refused.
        ZamknijZbior(true);
    }
    // A failed open, a refused lock and an empty table all end here, before the settings object is
    // touched.
    if (!written) {
        Niepowodzenie("Nie można zapisać kwoty przychodu w ustawieniach firmy."_cp);
        return;
    }
    set(u, "EDEKPODK", nKwota);
    set(u, "EDEKPODR", Value(rok));
}

Value PoleKwotyDoPodpisu::init(Args& a) {
    // The year is fixed when the field is made; the messages, the availability check and the
    // calculation use this one.
    nRok = Value(date().year() - 2);
    Args base{arg(a, 0), arg(a, 1), arg(a, 2)};
    return PoleZlotowki::init(base);
}

// The base is created first, as the buttons are placed from the field's current position. They go
// on the field's owner, not inside the field: the first takes x + 125 to x + 150, and the second
// starts right there.
Value PoleKwotyDoPodpisu::create(Args&) {
    Args none;
    PoleZlotowki::create(none);
    const Value me(self());
    const Value owner = send(me, "setOwner");
    const Value pos = send(me, "currentPos");
    const double x = at(pos, 1), y = at(pos, 2);
    oInfo = button(owner, x + 125, y, 25, kBitmapaInfo, self(), &PoleKwotyDoPodpisu::showInfo,
                   "Naciśnij jeśli chcesz dowiedzieć się w jaki sposób należy wprowadzić kwotę przychodu"_cp);
    const Value u = ustawienia();
    // Without settings there is no kept amount to show or judge, so the field stays with just the
    // information button.
    if (!u.isObject()) return me;
    const Value firma = Publics::get("oFirma");
    // Calculation is offered only outside Ryczalt and for a firm with exactly one partner.
    // Otherwise oCalculate stays unset, which the code below uses as its test.
    if (!Publics::get("Ryczalt").toLogical(false) && firma.isObject() &&
        get(firma, "IloscWspolnikow").toNumber(0) == 1)
        oCalculate = button(owner, x + 150, y, 30, kBitmapaObliczenia, self(), &PoleKwotyDoPodpisu::calculate,
                            "Naciśnij jeśli chcesz wyliczyć kwotę przychodu na podstawie informacji z programu. "
                            "Pamiętaj że kwota ta może nie być tą samą kwotą, która została wykazana i przesłana "
                            "w deklaracji rocznej"_cp);
    const Value kept = get(u, "EDEKPODR");
    // A year never stored is treated like the current one: the kept amount is shown and no message
    // appears.
    if (pustyRok(kept) || rokZ(kept) == rok()) {
        Args amount{get(u, "EDEKPODK")};
        ustawDana(amount);
        return me;
    }
    // In 2025 the message names 2025 as the year of use and 2023 as the year of the income.
    const std::string message = "Kwota przychodu wykorzystywana do podpisu deklaracji oraz plików JPK w roku "_cp +
                                rokTekst(date().year()) + " musi zostać zaktualizowana kwotą przychodu za rok "_cp +
                                rokTekst(rok()) + ".";
    const bool available = dostepny(rok());
    // The question appears only if calculating is allowed and the year has data; otherwise the
    // user just gets the message. On both ways the outdated amount is not put into the field, so
    // it cannot be taken for the new one.
    if (oCalculate.isObject() && available) {
        if (Pytanie(message + kDwaWiersze + "Czy chcesz wyliczyć kwotę automatycznie na podstawie danych programu?"_cp))
            calculate();
        return me;
    }
    Niepowodzenie(message);
    return me;
}

Value PoleKwotyDoPodpisu::showInfo() {
    Powiadomienie("Proszę podać kwotę przychodu z zeznania za rok "_cp + rokTekst(rok()) + ":" + kDwaWiersze +
                  ktoreKwoty(rok()));
    return Value(self());
}

// Checks the data again, because a click on the button comes here without the test made in create.
Value PoleKwotyDoPodpisu::calculate() {
    if (!dostepny(rok())) {
        Niepowodzenie("Nie można obliczyć kwoty przychodu za rok "_cp + rokTekst(rok()) + ". Brak wprowadzonych danych.");
        return Value(self());
    }
    const Value obliczenia = send(ClassObject("DochodRocznyObliczenia"), "new", nRok);
    // The income is read after przygotuj has been run on the calculation object.
    send(obliczenia, "przygotuj");
    Args amount{get(obliczenia, "nPrzychod")};
    // Replaces whatever the field held. The notice that follows asks the user to compare the
    // result with the filed return, as income from other sources is not included.
    ustawDana(amount);
    Powiadomienie("Kwota przychodu została obliczona tylko i wyłącznie w oparciu o dane z programu i może nie być "
                  "prawidłową kwotą."_cp +
                  kDwaWiersze +
                  "Wyliczona kwota przychodu nie zawiera przychodów z innych źródeł takich jak stosunek pracy, "
                  "emerytury czy umów zleceń."_cp +
                  kDwaWiersze +
                  "W razie problemów z podpisem pliku JPK proszę zweryfikować kwotę przychodu z złożoną deklarację "
                  "PIT za rok "_cp +
                  rokTekst(rok()) + kDwaWiersze + ktoreKwoty(rok()));
    return Value(self());
}

KAD_REGISTER(PoleKwotyDoPodpisu, "PoleKwotyDoPodpisu") {
    using P = PoleKwotyDoPodpisu;
    c.parents<PoleZlotowki>()
        .member("oInfo", &P::oInfo)
        .member("oCalculate", &P::oCalculate)
        .member("nRok", &P::nRok)
        .classMethod("date", [](const ClassInfo&, Args&) { return Value(P::date()); })
        .method("init", &P::init)
        .method("create", &P::create)
        .method("showInfo", [](P& p, Args&) { return p.showInfo(); })
        .method("calculate", [](P& p, Args&) { return p.calculate(); })
        .classMethod("zapisz", [](const ClassInfo&, Args& a) {
            P::zapisz(arg(a, 0));
            return Value();
        })
        .classMethod("ktoreKwoty", [](const ClassInfo&, Args& a) {
            const Value& sep = arg(a, 1);
            // A separator that is missing or not text becomes a line break, and a missing year
            // becomes 0, which gives an empty list.
            return Value(P::ktoreKwoty(static_cast<int>(arg(a, 0).toNumber(0)), sep.isText() ? sep.asText() : "\r\n"));
        })
        .classMethod("wymagaUzupelnienia", [](const ClassInfo&, Args&) { return Value(P::wymagaUzupelnienia()); });
}

}  // namespace kad
