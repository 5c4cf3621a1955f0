// PoleWspolnika: WSPOLNIK is read in record order, without an index, and
// closed again at once; the caller's selected work area comes back after every
// walk, so a host that asks between two steps of its own finds its table
// still selected.
#include "fields/identifiers/PoleWspolnika.h"

#include <cstdio>

#include "outside/sibling/TableOpen.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/StdText.h"
#include "platform/table/WorkArea.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

// Reads a missing pair or an element that is no number as 0, so init can calculate without checks.
double at(const Value& pair, std::size_t i) { return pair.isArray() ? pair.asArray()->get(i).toNumber(0) : 0; }

// A field the table lacks gives NIL instead of an error; anyNonZero then counts it as zero.
Value field(WorkArea& area, const char* name) {
    const int pos = area.fieldPos(name);
    return pos > 0 ? area.fieldGet(pos) : Value();
}

// The pattern receives the month in two digits, so "NAUDZ%02dE" reads NAUDZ01E to NAUDZ12E. One
// non-zero month is enough.
bool anyNonZero(WorkArea& area, const char* pattern) {
    for (int m = 1; m <= 12; ++m) {
        char name[16];
        std::snprintf(name, sizeof name, pattern, m);
        if (field(area, name).toNumber(0) != 0) return true;
    }
    return false;
}

// Walks WSPOLNIK from its first record until `stop` holds; gives that record number or 0.
template <class F>
double walk(F&& visit) {
    // Brings the caller's work area back when the function is left, by whatever way, so it must be
    // declared before the table is opened.
    const WorkAreaSet::Selection keep;
    WorkAreaSet& areas = WorkAreaSet::current();
    double found = 0;
    if (OtworzZbior(Value("WSPOLNIK"), Value(0), Value(), Value()) > 0) {
        WorkArea& area = areas.selectedInUse();
        // The visitor works on the selected work area, which is WSPOLNIK during the loop. A
        // visitor that returns false throughout sees every record.
        for (area.goTop(); !area.eof(); area.skip(1))
            if (visit(area)) {
                found = area.recNo();
                break;
            }
        ZamknijZbior(false);
    }
    return found;
}

}  // namespace

// Judges the current record of the selected work area and moves nothing, so the caller must have
// WSPOLNIK selected and placed; without a selected area the answer is false. The NAUDZ fields
// count only for "PIT-5": a partner with just NAUDZ03 filled takes part there and in no other
// type.
bool PoleWspolnika::uwzgledniajW(const std::string& cTyp) {
    WorkArea* area = WorkAreaSet::current().selected();
    if (!area) return false;
    if (anyNonZero(*area, "UDZIAL%02d")) return true;
    return cTyp == "PIT-5" && (anyNonZero(*area, "NAUDZ%02d") || anyNonZero(*area, "NAUDZ%02dE"));
}

bool PoleWspolnika::jakikolwiek(const std::string& cTyp) {
    return walk([&cTyp](WorkArea&) { return uwzgledniajW(cTyp); }) != 0;
}

// Record numbers start at 1, so 0 can stand for no partner found; jakikolwiek tests for just that.
double PoleWspolnika::pierwszy(const std::string& cTyp) {
    return walk([&cTyp](WorkArea&) { return uwzgledniajW(cTyp); });
}

Value PoleWspolnika::init(Args& a) {
    const Value& cTyp = arg(a, 3);
    const Value& pos = arg(a, 1);
    const Value& size = arg(a, 2);
    // The list gets 180 more in height and the position drops by as much: 400 and 24 become 220
    // and 204.
    Args base{arg(a, 0), pairOf(at(pos, 1), at(pos, 2) - 180), pairOf(at(size, 1), at(size, 2) + 180)};
    PoleZwijane::init(base);
    typ = cTyp.isText() ? cTyp : Value("PIT-5");
    return Value(self());
}

Value PoleWspolnika::create(Args& a) {
    const Value& cHelp = arg(a, 0);
    Args help{cHelp.isNil() ? Value("Wybierz wspólnika"_cp) : cHelp};
    PoleZwijane::create(help);
    const ArrayRef rows = makeArray();
    // aData and rows refer to the same array, so the rows added during the walk are seen by FP_PIT
    // later.
    aData = Value(rows);
    const std::string cTyp = typ.toText();
    walk([this, &rows, &cTyp](WorkArea& area) {
        if (!uwzgledniajW(cTyp)) return false;
        const double rec = area.recNo();
        addItem(Value(AllTrim(field(area, "NAZWISKO").toText()) + " " + AllTrim(field(area, "IMIE").toText())),
                Value(rec));
        // The flag is copied now because the table is closed after the walk; FP_PIT answers from
        // this copy and does not see later changes in the table.
        rows->add(Value(makeArray({Value(rec), field(area, "FP_PIT")})));
        // False keeps the walk going, so all partners are collected, not just the first.
        return false;
    });
    ustawDana(Value(1));
    return Value(self());
}

// Looks up the chosen record number in the rows kept by create. Before create, or when no row
// matches, the answer is false.
Value PoleWspolnika::FP_PIT() const {
    if (!aData.isArray()) return Value(false);
    const Value chosen = const_cast<PoleWspolnika*>(this)->pobierzDana();
    for (const Value& row : aData.asArray()->items())
        if (row.asArray()->get(1) == chosen) return Value(row.asArray()->get(2).toLogical(false));
    return Value(false);
}

KAD_REGISTER(PoleWspolnika, "PoleWspolnika") {
    using P = PoleWspolnika;
    // A host may call the class methods without a type or with a value that is no text; both mean
    // "PIT-5".
    auto typ = [](Args& a) { return arg(a, 0).isText() ? arg(a, 0).asText() : std::string("PIT-5"); };
    c.parents<PoleZwijane>()
        .member("aData", &P::aData, Vis::Hidden)
        .member("typ", &P::typ)
        .method("init", &P::init)
        .method("create", &P::create)
        .classMethod("jakikolwiek", [typ](const ClassInfo&, Args& a) { return Value(P::jakikolwiek(typ(a))); })
        .classMethod("pierwszy", [typ](const ClassInfo&, Args& a) { return Value(P::pierwszy(typ(a))); })
        .classMethod("uwzgledniajW", [typ](const ClassInfo&, Args& a) { return Value(P::uwzgledniajW(typ(a))); })
        .access("FP_PIT", &P::FP_PIT);
}

}  // namespace kad
