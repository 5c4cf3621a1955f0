// Token rewriting. TOP moves to a LIMIT at the end of its own SELECT: the end
// is the closing parenthesis at the SELECT's depth, a UNION/EXCEPT/INTERSECT
// at that depth, or the end of the text.
#include "outside/sibling/SqlDialect.h"

#include <vector>

#include "outside/sibling/SqlTokenizer.h"
#include "platform/runtime/Error.h"
#include "platform/text/CaseMap.h"
#include "platform/text/Literal.h"

namespace kad {
namespace {

using Tokens = std::vector<SqlToken>;

// Rewrites T-SQL token by token, without building a syntax tree. translate cuts the text into
// tokens, refuses a semicolon, settles which plus signs join texts, then edits token texts in
// place and collects LIMIT clauses in a list kept by position. Tokens are emptied and not erased,
// so indexes and depths stay valid until the pieces are joined at the end. The helpers before it
// pair parentheses by depth and tell whether a call yields text.
bool isTextFunction(const SqlToken& t) {
    static const char* const names[] = {"REPLACE", "LTRIM", "RTRIM", "UPPER", "LOWER", "SUBSTRING", "LEFT", "RIGHT"};
    for (const char* n : names)
        if (t.isWord(n)) return true;
    return false;
}

// A semicolon token is refused even at the very end with nothing after it. translate calls this
// before its SQL Server shortcut, so that dialect refuses it too.
void refuseSecondStatement(const Tokens& t) {
    for (const SqlToken& tok : t)
        if (tok.is(";")) raiseError(EG_ARG, "Zapytanie SQL może zawierać tylko jedno polecenie"_cp, "SqlDialect");
}

// The '(' that the ')' at i closes.
std::size_t openingOf(const Tokens& t, std::size_t close) {
    // Relies on both parentheses of a pair carrying the same depth. The loop tests i before
    // lowering it, so index 0 is reached without wrapping; t.size() means no match.
    for (std::size_t i = close; i-- > 0;)
        if (t[i].is("(") && t[i].depth == t[close].depth) return i;
    return t.size();
}

// The ')' that closes the '(' at i.
std::size_t closingOf(const Tokens& t, std::size_t open) {
    for (std::size_t i = open + 1; i < t.size(); ++i)
        if (t[i].is(")") && t[i].depth == t[open].depth) return i;
    return t.size();
}

bool castToText(const Tokens& t, std::size_t open, std::size_t close) {
    for (std::size_t i = open; i < close; ++i)
        if (t[i].isWord("AS")) {
            // The word after AS decides: CAST(NR AS VARCHAR(10)) is text, CAST(NR AS INT) is not.
            const std::size_t n = SqlTokenizer::next(t, i);
            return n < close && (t[n].isWord("VARCHAR") || t[n].isWord("CHAR") || t[n].isWord("NVARCHAR"));
        }
    return false;
}

// Whether the call (name at i, '(' next) yields text.
bool textCall(const Tokens& t, std::size_t name) {
    const std::size_t open = SqlTokenizer::next(t, name);
    if (open >= t.size() || !t[open].is("(")) return false;
    if (isTextFunction(t[name])) return true;
    return t[name].isWord("CAST") && castToText(t, open, closingOf(t, open));
}

}  // namespace

SqlDialect SqlDialect::fromDbmsName(std::string_view dbms) {
    const std::string name = Upper852(dbms);
    if (name.find("SQLITE") != std::string::npos) return SqlDialect(Sqlite);
    if (name.find("POSTGRES") != std::string::npos) return SqlDialect(Postgres);
    return SqlDialect(SqlServer);
}

std::string SqlDialect::page(long limit, long offset) const {
    // SQL Server accepts OFFSET ... FETCH only after an ORDER BY, so the statement this is
    // appended to must have one. In the other dialects page(50, 100) gives LIMIT 50 OFFSET 100,
    // and a zero offset is left out.
    if (kind_ == SqlServer) return " OFFSET " + std::to_string(offset) + " ROWS FETCH NEXT " + std::to_string(limit) + " ROWS ONLY";
    std::string s = " LIMIT " + std::to_string(limit);
    if (offset > 0) s += " OFFSET " + std::to_string(offset);
    return s;
}

std::string SqlDialect::translate(std::string_view tsql) const {
    Tokens t = SqlTokenizer::tokenize(tsql);
    refuseSecondStatement(t);
    if (kind_ == SqlServer) return std::string(tsql);

    // A left operand may end in a parenthesis: for LTRIM(A) + B the search goes from ')' back to
    // '(' and on to LTRIM. Bracketed names lose their brackets before the lookup, and an index
    // past the end means there is no neighbour.
    const auto isTextOperand = [&](std::size_t i) {
        if (i >= t.size()) return false;
        const SqlToken& x = t[i];
        if (x.kind == SqlToken::Literal) return true;
        if (x.kind == SqlToken::Word) return textColumns_.count(Upper852(x.text)) > 0 || textCall(t, i);
        if (x.kind == SqlToken::Bracketed) return textColumns_.count(Upper852(x.text.substr(1, x.text.size() - 2))) > 0;
        if (x.is(")")) {
            const std::size_t open = openingOf(t, i);
            const std::size_t name = SqlTokenizer::previous(t, open);
            return name < t.size() && t[name].kind == SqlToken::Word && textCall(t, name);
        }
        return false;
    };

    // Decide every + first: later rewrites change the tokens the test looks at.
    std::vector<bool> concat(t.size(), false);
    // One text side is enough: KOD + 'x' is joined as text, while 2 + 3 stays a sum.
    for (std::size_t i = 0; i < t.size(); ++i)
        if (t[i].is("+")) concat[i] = isTextOperand(SqlTokenizer::previous(t, i)) || isTextOperand(SqlTokenizer::next(t, i));

    std::vector<std::string> suffix(t.size() + 1);  // text to put before token i (i == size: at the end)
    for (std::size_t i = 0; i < t.size(); ++i) {
        SqlToken& x = t[i];
        if (concat[i]) x.text = "||";
        // The new kind is Quoted, so the keyword rewrites below pass over a column that was
        // written as [LEN] or [SELECT].
        if (x.kind == SqlToken::Bracketed && kind_ == Postgres)
            x = {SqlToken::Quoted, "\"" + Lower852(x.text.substr(1, x.text.size() - 2)) + "\"", x.depth};
        if (x.kind != SqlToken::Word) continue;
        const std::size_t n = SqlTokenizer::next(t, i);
        // A function name counts only with a parenthesis after it, so a plain column called LEN
        // keeps its name.
        const bool call = n < t.size() && t[n].is("(");
        if (call && x.isWord("LEN")) x.text = "LENGTH";
        if (call && x.isWord("ISNULL")) x.text = "COALESCE";
        if (call && x.isWord("GETDATE")) {
            const std::size_t close = closingOf(t, n);
            // Only empty parentheses match; they are blanked because CURRENT_TIMESTAMP takes none.
            if (close < t.size() && SqlTokenizer::next(t, n) == close) {
                x.text = "CURRENT_TIMESTAMP";
                for (std::size_t k = i + 1; k <= close; ++k) t[k].text.clear();
            }
        }
        if (kind_ == Postgres && x.isWord("LIKE")) x.text = "ILIKE";
        if (!x.isWord("SELECT")) continue;
        // SELECT [DISTINCT|ALL] TOP n [DISTINCT|ALL]: the TOP goes, a LIMIT comes at the end.
        std::string limit;
        for (std::size_t k = SqlTokenizer::next(t, i); k < t.size(); k = SqlTokenizer::next(t, k)) {
            if (t[k].isWord("DISTINCT") || t[k].isWord("ALL")) continue;
            if (!t[k].isWord("TOP")) break;
            const std::size_t v = SqlTokenizer::next(t, k);
            if (v >= t.size() || t[v].kind != SqlToken::Number) break;
            if (limit.empty()) limit = t[v].text;
            for (std::size_t c = k; c <= v; ++c) t[c].text.clear();
        }
        if (limit.empty()) continue;
        // In (SELECT TOP 5 A FROM T) X the inner SELECT has depth 1 and its closing parenthesis
        // depth 0, so the scan stops there and LIMIT 5 goes just before the parenthesis.
        std::size_t end = i + 1;
        while (end < t.size() && !(t[end].depth < x.depth) &&
               !(t[end].depth == x.depth && (t[end].isWord("UNION") || t[end].isWord("EXCEPT") || t[end].isWord("INTERSECT"))))
            ++end;
        suffix[end] += " LIMIT " + limit;
    }
    std::string out;
    for (std::size_t i = 0; i < t.size(); ++i) out += suffix[i] + t[i].text;
    return out + suffix[t.size()];
}

}  // namespace kad
