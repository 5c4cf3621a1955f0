// PolePrzegladarki's search: the source narrowed to the rows that match a
// text. An SQL source is re-run through the SQL manager for one page, with the
// text inside a quoted literal (apostrophes doubled, so it never changes the
// query); a DBF source gets a filter expression whose literal has passed
// BezpiecznyString. Search mode serves the pop-up and matches every shown
// column; exact mode serves setting a value and compares the return column.
#include <cmath>
#include <string>
#include <vector>

#include "platform/table/SelectedArea.h"
#include "lists/PolePrzegladarki.h"
#include "lists/PolePrzegladarkiBrowse.h"
#include "lists/PolePrzegladarkiWspolne.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/TextFunctions.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/StdText.h"
#include "platform/text/Literal.h"

namespace kad {

using namespace przegladarki;

namespace {

// Used when no page size is known: in exact mode, for an unpaged source, or while the browse has
// no columns.
constexpr int kRowLimit = 25;

// Equal to the text, beginning with it, or containing it anywhere.
enum class Forma { Rownosc, Poczatek, Dowolnie };

std::string doubledQuotes(const std::string& s) {
    std::string out;
    for (const char c : s) {
        out += c;
        if (c == '\'') out += c;
    }
    return out;
}

// Applied to the typed text for the one column whose SQL expression has its dashes removed as
// well; both sides must lose them to match.
std::string withoutDashes(std::string s) {
    std::erase(s, '-');
    return s;
}

// The kind of value the column gives in the current row: 'C' for text and
// memo, 'N' for numbers, 0 for anything the search leaves out.
char rodzaj(const std::string& expr) {
    // The expression is evaluated in the current row of the selected area, so the source must be
    // selected first. An expression that fails gives 0, which drops that column instead of ending
    // the search.
    Value v;
    if (guarded([&] { v = evaluate(expr); })) return 0;
    if (v.isText()) return 'C';
    if (v.isNumber()) return 'N';
    return 0;
}

// Without an Opcje object the answer is false, and the search matches anywhere in the column.
bool fromStart() {
    const Value opcje = Publics::get("Opcje");
    return opcje.isObject() && get(opcje, "szukajPoZnakachPoczatkowych").toLogical(false);
}

// Each term carries its own leading OR, so terms can simply be joined and the first OR cut off
// afterwards. Numbers are cast to text so that LIKE can match part of them. For NAZWA and "abc",
// Poczatek gives " OR (NAZWA LIKE 'abc%')". The text must arrive with its apostrophes already
// doubled.
std::string sqlTerm(Forma forma, char kind, const std::string& column, const std::string& text) {
    const std::string c = kind == 'N' ? "CAST(" + column + " AS VARCHAR)" : column;
    switch (forma) {
        case Forma::Rownosc: return " OR (" + c + " = '" + text + "')";
        case Forma::Poczatek: return " OR (" + c + " LIKE '" + text + "%')";
        case Forma::Dowolnie: break;
    }
    return " OR (" + c + " LIKE '%" + text + "%')";
}

// Text columns are lowered because the typed text is already in lower case. The prefix form cuts
// the column to the length of the text: "abc" compares Left(..., 3) with "abc". The $ operator
// tests whether the left string occurs in the right one.
std::string dbfTerm(Forma forma, char kind, const std::string& c, const std::string& text) {
    const std::string t = "\"" + text + "\"";
    const std::string n = StrTrim(Value(static_cast<double>(text.size())));
    switch (forma) {
        case Forma::Rownosc:
            return kind == 'N' ? ".OR.(" + t + " == StrTrim(" + c + "))" : ".OR.(" + t + " == AllTrim(Lower(" + c + ")))";
        case Forma::Poczatek:
            return kind == 'N' ? ".OR.(Left(StrTrim(" + c + ")," + n + ") == " + t + ")"
                               : ".OR.(Left(AllTrim(Lower(" + c + "))," + n + ") == " + t + ")";
        case Forma::Dowolnie: break;
    }
    return kind == 'N' ? ".OR.(" + t + " $ StrTrim(" + c + "))" : ".OR.(" + t + " $ Lower(" + c + "))";
}

std::string dropLead(std::string s, const std::string& lead) {
    if (s.compare(0, lead.size(), lead) == 0) s.erase(0, lead.size());
    return s;
}

}  // namespace

// Positions count from 1, as in Pola, and a missing PozycjaPowrotu means the first column. The
// return column must pass the same two tests as the others: marked in aBrowsable and with a
// non-empty description.
std::vector<std::size_t> PolePrzegladarki::kolumnySzukania(bool search) const {
    std::vector<std::size_t> out;
    if (!Pola.isArray()) return out;
    const std::size_t n = Pola.asArray()->size();
    const double powrot = PozycjaPowrotu.toNumber(1);
    for (std::size_t i = 1; i <= n; ++i) {
        if (!search && static_cast<double>(i) != powrot) continue;
        if (!aBrowsable.isArray() || !aBrowsable.asArray()->get(i).toLogical(false)) continue;
        if (!Opis.isArray() || Opis.asArray()->get(i).toText().empty()) continue;
        out.push_back(i);
    }
    return out;
}

Value PolePrzegladarki::UstawFiltr(const Value& cText, const Value& lSearch) {
    const bool search = lSearch.toLogical(true);
    // The pop-up's search needs the window and its browse; setting a value needs only the source,
    // so no window is built for it.
    if (search)
        sendFrom(staticClass(), me(), "EnsureOpen");
    else
        sendFrom(staticClass(), me(), "ensureWorkspace");
    if (Empty(Workspace())) return {};
    areas::select(Workspace());

    // The prefix option yields to lPozwalajZawszeSzukacPoWszystkichZnakach, and exact mode ignores
    // both.
    const Forma forma = !search ? Forma::Rownosc
                        : fromStart() && !lPozwalajZawszeSzukacPoWszystkichZnakach ? Forma::Poczatek
                                                                                     : Forma::Dowolnie;
    // A value that is not text counts as an empty search, which adds no condition of its own.
    const std::string typed = cText.isText() ? Lower(AllTrim(cText.asText())) : std::string();
    std::vector<std::pair<std::string, char>> columns;
    for (const std::size_t i : kolumnySzukania(search)) {
        const std::string expr = Pola.asArray()->get(i).toText();
        const char kind = rodzaj(expr);
        if (kind) columns.emplace_back(expr, kind);
    }

    if (IsSql()) {
        const std::string text = doubledQuotes(typed);
        std::string where;
        if (!text.empty())
            for (const auto& [expr, kind] : columns) {
                // Each column works on its own copy of the text, so removing dashes for one does
                // not affect the next.
                std::string column = expr, own = text;
                if (expr == "INDEX") column = "[INDEX]";
                if (expr == "NIP_KOD+NIP") {
                    // Dashes are ignored on both sides: typing 123-45-67 looks for 1234567. For a
                    // prefix search LTRIM also drops leading spaces, which would otherwise stand
                    // before the first digit when NIP_KOD is blank.
                    column = "REPLACE(NIP_KOD+NIP,'-','')";
                    if (fromStart()) column = "LTRIM(" + column + ")";
                    own = withoutDashes(text);
                }
                where += sqlTerm(forma, kind, column, own);
            }
        where = dropLead(where, " OR ");

        const bool paged = lPaging.toLogical(false);
        Value page, rows;
        if (search && paged) {
            page = oPager.isObject() ? get(oPager, "nStrona") : Value();
            if (send(Przegladarka, "colCount").toNumber(0) > 0) rows = send(Przegladarka, "PageSize");
        }
        // Stays nil when the browse gave a page size; a set limit later tells that the result may
        // have been cut.
        Value limit;
        if (Empty(rows)) {
            limit = Value(kRowLimit);
            rows = Value(kRowLimit);
        }

        std::string rest = Filtr.isText() ? Filtr.asText() : std::string();
        // In an SQL source Filtr has three forms. After a # the rest replaces the typed condition
        // entirely, TOWAR is added to it, and other text is set as a filter on the fetched rows.
        if (!rest.empty() && rest[0] == '#') {
            where = rest.substr(1);
            rest.clear();
        }
        if (rest == "TOWAR") {
            where = where.empty() ? "TOWAR=1" : "(" + where + ") AND TOWAR=1";
            rest.clear();
        }
        // Comes after the # form, so the year condition also joins a replaced condition. The
        // brackets keep AND from binding to only the last of the OR terms.
        if (Plik.toText() == "KONTA") {
            const std::string rok = "ROK=" + StrTrim(Publics::get("RokKsiegowy"));
            where = where.empty() ? rok : "(" + where + ") AND " + rok;
        }

        // The sixth element is a result slot: it goes in as 0 and is read back below as the number
        // of matching rows.
        Args q{Value(where), Value(), Value(true), page, rows, Value(0)};
        // The manager answers with the area that holds the rows, so the field must take it over
        // before selecting its Workspace again.
        setWorkspace(send(Publics::get("oSqlManager"), "Requery", q));
        const double count = q[5].toNumber(0);
        areas::select(Workspace());
        WorkArea* found = areas::all().selected();
        // A result of exactly 25 rows is taken as cut short and brings up the hint.
        if (search && !limit.isNil() && (found ? found->lastRec() : 0) == limit.toNumber(0))
            ShowHelp(Przegladarka, "Ograniczono liczbę wyników do pierwszych "_cp + StrTrim(limit) +
                                       ". Zawęź kryterium wyszukiwania."_cp);
        if (search && paged && oPager.isObject()) {
            const double size = rows.toNumber(0);
            // Rounded up so that a partly filled last page counts: 41 rows at 20 a page give 3. No
            // rows still give one page.
            const double pages = count == 0 || size == 0 ? 1 : std::ceil(count / size);
            send(oPager, "MaxStrona", Value(pages));
        }
        if (!rest.empty())
            areas::inUse().setFilter(Value(), rest);
        else
            areas::inUse().clearFilter();
    } else {
        const std::string text = BezpiecznyString(typed);
        std::string filter;
        if (!text.empty())
            for (const auto& [expr, kind] : columns) filter += dbfTerm(forma, kind, expr, text);
        filter = dropLead(filter, ".OR.");
        // The owner's filter is bracketed: "a.OR.b" must narrow the search, not widen it.
        if (Filtr.isText() && !Filtr.asText().empty())
            filter = filter.empty() ? Filtr.asText() : "(" + filter + ").AND.(" + Filtr.asText() + ")";
        areas::select(Workspace());
        // With no condition left the filter is cleared, or the rows of the previous search would
        // stay hidden.
        if (!filter.empty())
            areas::inUse().setFilter(Value(), filter);
        else
            areas::inUse().clearFilter();
    }

    // Setting a filter does not move the row pointer, which may stand on a row that no longer
    // matches.
    areas::inUse().goTop();
    if (search) {
        // Called on the base class on purpose: the browse's own RefreshAll could send a second
        // query for a paged source.
        if (auto b = std::dynamic_pointer_cast<PolePrzegladarkiBrowse>(Przegladarka.asObject()))
            b->XbpBrowse::RefreshAll();
    }
    return {};
}

}  // namespace kad
