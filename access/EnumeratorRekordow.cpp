// EnumeratorRekordow step by step. Every fragment open is checked: a piece
// that cannot be opened raises an Error and leaves the enumerator with nothing
// open, so it never reads or closes the caller's table in its place nor pops a
// saved context that is not its own. A seek needs an order; without one the
// pass refuses to start. The built SQL query escapes the LIKE wildcards of a
// text seek, so that it returns exactly the rows a DBF prefix seek would.
#include "access/EnumeratorRekordow.h"

#include <cstdio>
#include <utility>

#include "access/KontekstZbioru.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/TableOpen.h"
#include "outside/sibling/TextFunctions.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Var2Char.h"
#include "platform/table/WorkArea.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/Literal.h"
#include "platform/thread/Signal.h"

namespace kad {
namespace {

// Reads a table as a chain of fragments, each opened in its own work area and closed before the
// next one opens. Otworz remembers the caller's area, startPass resets the pass, and
// OtworzNastepnyFragment finds the first piece worth reading; Nastepny then steps through it and
// rolls over to the next piece. The pass lives in n, the position in the list of years, in
// nWorkSpace, the open fragment, and in bPierwszy. Postep runs the same pass just to count, so
// Otworz has to follow it before records can be read. Zamknij ends the work and selects the
// caller's area again.
constexpr double kSecondsPerDay = 24 * 60 * 60;
constexpr double kCancelLookSeconds = 2;
constexpr char kLikeEscape = '\\';

// Seconds from the earlier reading to the later one, across midnight too.
double secondsSince(double earlier, double now) {
    double d = now - earlier;
    // Seconds() restarts at midnight: from 86390 to 5 the difference is -86385, and adding 86400
    // gives the true 15 seconds.
    if (d < 0) d += kSecondsPerDay;
    return d;
}

// Quotes are doubled for the SQL literal, while wildcards and the escape character itself get a
// backslash: a'b_5% becomes a''b\_5\%. The closing % that makes it a prefix search is added by the
// caller, after escaping.
std::string likePattern(const std::string& seek) {
    std::string out;
    for (char c : seek) {
        if (c == '\'') {
            out += "''";
            continue;
        }
        if (c == '%' || c == '_' || c == '[' || c == kLikeEscape) out.push_back(kLikeEscape);
        out.push_back(c);
    }
    return out;
}

// A seek value as SQL text: numbers in the runtime's shortest form, dates as
// an ISO literal; other types have no agreed form.
std::string sqlCondition(const Value& seek) {
    // Each form starts with a space because it is appended straight to the index expression. The
    // text AB gives LIKE 'AB%' with its ESCAPE clause, which must name the same character
    // likePattern used.
    if (seek.isText())
        return " LIKE '" + likePattern(seek.asText()) + "%' ESCAPE '" + std::string(1, kLikeEscape) + "'";
    if (seek.isNumber()) return " = " + numberText(seek.asNumber());
    if (seek.isDate()) {
        const Date d = seek.asDate();
        char buf[16];
        // Month and day are padded to two digits, so month 3 and day 5 come out as 03-05. Ten
        // characters and the terminator fit in the buffer.
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year(), d.month(), d.day());
        return " = '" + std::string(buf) + "'";
    }
    raiseError(EG_ARG, "Nieobsługiwany typ klucza wyszukiwania"_cp, "EnumeratorRekordow:Otworz");
}

WorkAreaSet& areas() { return WorkAreaSet::current(); }

// Null stands for no fragment: a nil number gives it without asking the set.
WorkArea* areaOf(const Value& number) {
    return number.isNumber() ? areas().area(static_cast<int>(number.asNumber())) : nullptr;
}

// The value must already be known to be a number; callers test it or pass one they have just read.
void selectNumber(const Value& number) { areas().select(static_cast<int>(number.asNumber())); }

}  // namespace

void EnumeratorRekordow::Init(const Value& nazwa, const Value& indeks, const Value& kierunek, const Value& katalog) {
    // A direction other than -1 or 1 falls back to forward, and a missing index to order 1. An
    // index of -1 is kept, as it chooses a different way to open and close the table.
    nKierunek = kierunek.isNumber() && (kierunek.asNumber() == -1 || kierunek.asNumber() == 1) ? kierunek.asNumber() : 1;
    nIndeks = indeks.isNumber() ? indeks.asNumber() : 1;
    cNazwa = nazwa.toText();
    cKatalogDanych = katalog.isText() ? katalog.asText() : std::string();
    lIsSQLTable = callFunction("XdlIsSqlTable", cNazwa).toLogical(false);
    aLata = get(evaluate("DaneRoczne()"), "DostepneLata");
    // An empty array stands in for a missing list, so yearCount and the lookups by n can use it
    // without a test.
    if (!aLata.isArray()) aLata = Value(makeArray());
    lQuiet = false;
    nLastWaitSeconds = 0;
    // The folder is used for DBF paths alone; a query is never built from it.
    if (lIsSQLTable && !Value(cKatalogDanych).isEmpty())
        BladKrytyczny("Wczytywanie z katalogu nie jest obsługiwane dla tabel SQL."_cp);
}

// SQL counts only for an SQL table; on a DBF table it is ignored. The answer is worked out afresh
// on each call, so SQL must not change while a fragment is open, or closeFragment would pick the
// wrong way to close it.
bool EnumeratorRekordow::customQuery() const { return lIsSQLTable && !SQL.isEmpty(); }

std::size_t EnumeratorRekordow::yearCount() const { return aLata.asArray()->size(); }

std::string EnumeratorRekordow::folder() const {
    std::string f = Value(cKatalogDanych).isEmpty() ? Publics::get("KatalogKorzenia").toText() : cKatalogDanych;
    // Paths are joined by plain concatenation, so D:\Dane gains a trailing backslash here; a
    // folder already ending in either slash is left as it is.
    if (!f.empty() && f.back() != '\\' && f.back() != '/') f += "\\";
    return f;
}

void EnumeratorRekordow::startPass() {
    // A custom query is exempt, since Seek is not applied to it.
    if (!Seek.isEmpty() && !customQuery() && nIndeks <= 0)
        raiseError(EG_ARG, "Wyszukiwanie klucza wymaga podania indeksu"_cp, "EnumeratorRekordow:Otworz");
    // The position starts one step outside the list, because openNextPiece moves before it looks.
    // With three years a forward pass starts at 0 and lands on 1; a backward pass starts at 4 and
    // lands on 3.
    n = nKierunek == 1 ? 0 : static_cast<double>(yearCount()) + 1;
    sqlPassOpened_ = false;
    cancelled_ = false;
    filter_ = Filtr.isEmpty() ? nullptr : compileBlock(Filtr.toText());
}

bool EnumeratorRekordow::Otworz() {
    // This must be read before a fragment opens, since opening changes the selection. Zamknij and
    // the failure paths return to this area.
    nOuterWorkSpace = Value(areas().selectedNumber());
    bPierwszy = true;
    startPass();
    return OtworzNastepnyFragment();
}

// Fragments that hold nothing in range are passed over here, in a loop, so a
// long run of empty years costs no stack.
bool EnumeratorRekordow::OtworzNastepnyFragment() {
    for (;;) {
        // On the first call there is usually nothing to close. Later this also drops a piece that
        // positionFragment has just rejected.
        closeFragment();
        if (!openNextPiece()) return false;
        // The openers leave the new area selected, and its number is what later calls use to find
        // the fragment again.
        nWorkSpace = Value(areas().selectedNumber());
        bPierwszy = true;
        if (positionFragment(areas().selectedInUse())) return true;
    }
}

bool EnumeratorRekordow::openNextPiece() {
    const std::size_t count = yearCount();
    if (lIsSQLTable) {
        // A query covers the whole table in one piece, so the second request in a pass ends it.
        if (sqlPassOpened_) return false;
        sqlPassOpened_ = true;
        // Past the list of years: Rok gives the last year for an SQL result
        // without a "ROK" field, the first for a custom query read backward.
        n = customQuery() && nKierunek == -1 ? 0 : static_cast<double>(count) + 1;
        openSqlQuery();
        return true;
    }
    if (callFunction("XdlIsSingleTable", cNazwa).toLogical(false)) {
        // A single table is also one piece. n equals its starting value just once: with three
        // years, a backward pass moves it from 4 to 3, and the next call stops here.
        const double start = nKierunek == 1 ? 0 : static_cast<double>(count) + 1;
        if (n != start) return false;
        n += nKierunek;
        openDbf(folder() + "Tabele\\" + cNazwa);
        return true;
    }
    for (;;) {
        n += nKierunek;
        // Running off either end of the list finishes the pass. The list counts from 1, so n is
        // used directly as the index.
        if (n > static_cast<double>(count) || n < 1) return false;
        const Value year = aLata.asArray()->get(static_cast<std::size_t>(n));
        // Years outside the range are stepped over instead of ending the loop, so the result does
        // not depend on the list being sorted. An empty limit leaves that side open.
        if (!OdRoku.isEmpty() && year.toNumber() < OdRoku.toNumber()) continue;
        if (!DoRoku.isEmpty() && year.toNumber() > DoRoku.toNumber()) continue;
        openDbf(folder() + StrTrim(year) + "\\" + cNazwa);
        return true;
    }
}

void EnumeratorRekordow::openSqlQuery() {
    // Stands in for nOuterWorkSpace when the counting pass runs before Otworz has recorded one.
    const Value before(areas().selectedNumber());
    if (customQuery()) {
        callFunction("Xql", "#" + SQL.toText());
        // The count is known as soon as a custom query opens, so IloscRekordow has a value even
        // without Postep.
        nIloscRekordow = Value(static_cast<double>(areas().selectedInUse().lastRec()));
        return;
    }
    // Without a positive index there is no expression, and the query is sent without ORDER BY.
    // Otherwise the direction goes into the SQL itself, which is why a built query is later read
    // downward in both directions.
    const std::string expression = nIndeks > 0 ? callFunction("XdlIndex", cNazwa, nIndeks).toText() : std::string();
    const std::string sortWord = nKierunek == 1 ? "ASC" : "DESC";
    std::string query = "SELECT * FROM " + cNazwa;
    if (!Seek.isEmpty()) {
        // startPass has checked the index number; this catches a number for which the table has no
        // expression.
        if (expression.empty())
            raiseError(EG_ARG, "Wyszukiwanie klucza wymaga podania indeksu"_cp, "EnumeratorRekordow:Otworz");
        query += " WHERE " + expression + sqlCondition(Seek);
    }
    if (!expression.empty()) query += " ORDER BY " + expression + " " + sortWord;
    // The -1 default makes an answer that is not a number count as a failed open.
    if (callFunction("OtworzZbior", query).toNumber(-1) < 0) {
        selectNumber(nOuterWorkSpace.isNumber() ? nOuterWorkSpace : before);
        raiseError(EG_OPEN, "Nie można otworzyć zapytania "_cp + query, "EnumeratorRekordow:Otworz");
    }
}

void EnumeratorRekordow::openDbf(const std::string& path) {
    const Value before(areas().selectedNumber());
    // Index -1 opens the table directly, and other values go through KontekstZbioru. closeFragment
    // makes the same choice, and the two must stay paired.
    const bool opened = nIndeks == -1 ? callFunction("OtworzZbior", path, 0).toNumber(-1) >= 0
                                      : KontekstZbioru::otworz(Value(path), Value(nIndeks));
    if (opened) return;
    // The selection is put back before raising. nWorkSpace is still nil from closeFragment, so a
    // later Zamknij finds no fragment to close.
    selectNumber(nOuterWorkSpace.isNumber() ? nOuterWorkSpace : before);
    raiseError(EG_OPEN, "Nie można otworzyć tabeli "_cp + path, "EnumeratorRekordow:Otworz");
}

bool EnumeratorRekordow::positionFragment(WorkArea& area) {
    // A built query already has its rows in descending order for a backward pass, so it must start
    // from the top.
    const bool backward = nKierunek == -1 && !(lIsSQLTable && !customQuery());
    if (filter_) {
        // The filter goes on before the move, so goTop or goBottom lands on a record that passes
        // it.
        area.setFilter(Value(filter_), Filtr.toText());
        if (backward) area.goBottom();
        else area.goTop();
    }
    if (!lIsSQLTable) {
        if (!Seek.isEmpty()) {
            area.seek(Seek, true, backward);
            // Wherever the seek stopped, the record counts only if its key matches; otherwise the
            // whole fragment is passed over.
            if (!keyInRange(area)) return false;
        } else if (backward) {
            area.goBottom();
        }
    }
    // This rejects a table without records. In a DBF fragment whose filter lets nothing through,
    // it is the eof test in outOfRange that moves the pass on.
    return area.lastRec() != 0;
}

// Text matches by prefix: seeking AB accepts ABC and AB but rejects A and AC. Numbers and dates
// have to be equal. At eof there is no record whose key could be read.
bool EnumeratorRekordow::keyInRange(WorkArea& area) {
    if (area.eof()) return false;
    const Value key = area.orderKeyVal();
    if (Seek.isText()) {
        const std::string& want = Seek.asText();
        return key.isText() && key.asText().size() >= want.size() && key.asText().compare(0, want.size(), want) == 0;
    }
    return key == Seek;
}

bool EnumeratorRekordow::outOfRange(WorkArea& area) {
    if (area.eof()) return true;
    // Skipping back from the first record sets bof but leaves the pointer on that record, so
    // without this test it would be returned twice.
    if (nKierunek == -1 && area.bof()) return true;
    return !Seek.isNil() && !Seek.isEmpty() && !keyInRange(area);
}

bool EnumeratorRekordow::cancelled() {
    // Once seen, a cancellation holds until startPass clears it, and the signal is not asked
    // again.
    if (cancelled_) return true;
    if (!oAnuluj.isObject()) return false;
    const double now = Seconds();
    // The signal is asked only after more than two seconds: with a last look at 100, a call at 102
    // returns at once and one at 102.5 asks. This keeps the wait out of the cost of most records.
    if (secondsSince(nLastWaitSeconds, now) <= kCancelLookSeconds) return false;
    nLastWaitSeconds = now;
    cancelled_ = send(oAnuluj, "wait", Value(1)).toLogical(false);
    return cancelled_;
}

// Called once a record: the work areas are looked up once, and the
// fragment's area, which the caller has mostly left selected while reading
// the record, is found by the selection's own memory instead of a search.
bool EnumeratorRekordow::Nastepny() {
    // The number is nil before Otworz, after Zamknij and once the pieces have run out, so further
    // calls simply answer false.
    if (!nWorkSpace.isNumber()) return false;
    WorkAreaSet& set = areas();
    const int number = static_cast<int>(nWorkSpace.asNumber());
    if (customQuery()) {
        if (!set.area(number) || cancelled()) return false;
        return callFunction("XqlNext").toLogical(false);
    }
    // Nothing is selected when the fragment is gone or the user cancelled.
    const int before = set.selectedNumber();
    set.select(number);
    if (!set.selected() || ((cancelled_ || oAnuluj.isObject()) && cancelled())) {
        set.select(before);
        return false;
    }
    WorkArea* area = set.selected();
    const bool builtQuery = lIsSQLTable;
    // positionFragment has already placed a new fragment on its first record, and skipping then
    // would lose it. A built query moves down even for a descending pass, because its rows come
    // sorted that way.
    if (!bPierwszy) area->skip(builtQuery ? 1 : static_cast<long>(nKierunek));
    if (builtQuery) {
        if (area->eof()) return false;
    } else {
        // A newly opened fragment is tested as well, since its filter may leave no record. The
        // area pointer has to be taken again each time, because the previous fragment is closed.
        while (outOfRange(*area)) {
            if (!OtworzNastepnyFragment()) return false;
            area = &set.selectedInUse();
        }
    }
    // Cleared after the loop, since opening a fragment sets it to true again.
    bPierwszy = false;
    if (oPostep.isObject()) send(oPostep, "Zrob");
    return true;
}

void EnumeratorRekordow::closeFragment() {
    if (WorkArea* area = areaOf(nWorkSpace)) {
        // The closing calls take no area and act on the selected one, so the fragment is selected
        // first. If its area no longer exists, nothing is closed and the caller's table is left
        // alone.
        areas().select(area->number());
        if (customQuery()) callFunction("XqlClose");
        else if (lIsSQLTable || nIndeks == -1) ZamknijZbior(false);
        else KontekstZbioru::zamknij();
    }
    // Forgetting the number prevents a second close of an area that may since have been reused.
    nWorkSpace = Value();
}

void EnumeratorRekordow::Zamknij(const Value& lKoniec) {
    // Called without an argument, this is the final close. With false, the progress window stays,
    // and the previous selection returns if that area still exists.
    const bool koniec = lKoniec.toLogical(true);
    const int selectedBefore = areas().selectedNumber();
    closeFragment();
    if (!koniec) {
        if (areas().area(selectedBefore)) areas().select(selectedBefore);
        return;
    }
    if (oPostep.isObject()) {
        // The member is emptied before destroy is sent, so code run by that message finds no
        // window to destroy again.
        const Value window = std::exchange(oPostep, Value());
        send(window, "destroy");
    }
    if (nOuterWorkSpace.isNumber()) selectNumber(nOuterWorkSpace);
}

void EnumeratorRekordow::Postep(const Value& cTekst, const Value& lAnuluj) {
    bPierwszy = true;
    // The signal has to exist before the window is made, because the window receives it and
    // cancelled polls the same object.
    if (lAnuluj.toLogical(false)) oAnuluj = Value(std::make_shared<Signal>());
    const WorkAreaSet::Selection keep(areas().selectedNumber());
    startPass();
    double total = 0;
    while (OtworzNastepnyFragment()) total += static_cast<double>(areas().selectedInUse().lastRec());
    // Whole fragments are counted, whatever the filter and key: pieces of 100 and 50 records give
    // 150, so fewer steps may follow than announced.
    nIloscRekordow = Value(total);
    closeFragment();
    // Without the progress window class the count is all there is to show.
    const Value window = ClassObject("OknoPostepu");
    if (!lQuiet && !window.isNil()) oPostep = send(window, "new", nIloscRekordow, cTekst, Value(), Value(), oAnuluj);
}

bool EnumeratorRekordow::setQuiet(const Value& v) {
    // A value that is not logical changes nothing, and the answer is the setting now in force.
    if (v.isLogical()) lQuiet = v.asLogical();
    return lQuiet;
}

Value EnumeratorRekordow::Rok() {
    if (lIsSQLTable) {
        // The caller's selection is kept around the lookup, so asking for the year does not
        // disturb it.
        const int remembered = areas().selectedNumber();
        if (WorkArea* area = areaOf(nWorkSpace)) {
            const int pos = area->fieldPos("ROK");
            if (pos > 0) {
                const Value year = area->fieldGet(pos);
                areas().select(remembered);
                return year;
            }
        }
        areas().select(remembered);
    }
    const std::size_t count = yearCount();
    if (count == 0) return {};
    // n may stand one step outside the list, so it is clamped: with three years, 0 gives the first
    // and 4 the last.
    if (n < 1) return aLata.asArray()->get(1);
    if (n > static_cast<double>(count)) return aLata.asArray()->get(count);
    return aLata.asArray()->get(static_cast<std::size_t>(n));
}

// Returns the object itself, so the call can be chained. A cancellation already seen in this pass
// stays in force.
Value EnumeratorRekordow::ustawAnuluj(const Value& signal) {
    oAnuluj = signal;
    return Value(self());
}

KAD_REGISTER(EnumeratorRekordow, "EnumeratorRekordow") {
    using E = EnumeratorRekordow;
    // The working state is hidden, while Filtr, Seek, OdRoku, DoRoku and SQL stay open to callers,
    // who set them by name before Otworz.
    c.member("nOuterWorkSpace", &E::nOuterWorkSpace, Vis::Hidden)
        .member("nWorkSpace", &E::nWorkSpace, Vis::Hidden)
        .member("cNazwa", &E::cNazwa, Vis::Hidden)
        .member("cKatalogDanych", &E::cKatalogDanych, Vis::Hidden)
        .member("nIndeks", &E::nIndeks, Vis::Hidden)
        .member("aLata", &E::aLata, Vis::Hidden)
        .member("n", &E::n, Vis::Hidden)
        .member("bPierwszy", &E::bPierwszy, Vis::Hidden)
        .member("nIloscRekordow", &E::nIloscRekordow, Vis::Hidden)
        .member("nKierunek", &E::nKierunek, Vis::Hidden)
        .member("oPostep", &E::oPostep, Vis::Hidden)
        .member("lIsSQLTable", &E::lIsSQLTable, Vis::Hidden)
        .member("lQuiet", &E::lQuiet, Vis::Hidden)
        .member("oAnuluj", &E::oAnuluj, Vis::Hidden)
        .member("nLastWaitSeconds", &E::nLastWaitSeconds, Vis::Hidden)
        .member("Filtr", &E::Filtr)
        .member("Seek", &E::Seek)
        .member("OdRoku", &E::OdRoku)
        .member("DoRoku", &E::DoRoku)
        .member("SQL", &E::SQL)
        .method("init",
                [](E& e, Args& a) {
                    e.Init(arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3));
                    return e.self();
                })
        .method("Otworz", [](E& e, Args&) { return e.Otworz(); })
        .method("Nastepny", [](E& e, Args&) { return e.Nastepny(); })
        .method("Zamknij", [](E& e, Args& a) { e.Zamknij(arg(a, 0)); })
        .method("Postep", [](E& e, Args& a) { e.Postep(arg(a, 0), arg(a, 1)); })
        .access("Quiet", [](E& e, Args&) { return e.Quiet(); })
        .assign("Quiet", [](E& e, Args& a) { return e.setQuiet(arg(a, 0)); })
        .access("IloscRekordow", [](E& e, Args&) { return e.IloscRekordow(); })
        .access("Rok", [](E& e, Args&) { return e.Rok(); })
        .method("ustawAnuluj", [](E& e, Args& a) { return e.ustawAnuluj(arg(a, 0)); })
        .classMethod("initClass", [](const ClassInfo& ci, Args&) { return ci.classObject(); }, Vis::Hidden);
}

}  // namespace kad
