// Clause splitting works on depth-0 tokens: a subquery in parentheses or a
// keyword inside a literal never starts a clause.
#include "outside/sibling/SqlStatement.h"

#include <vector>

#include "outside/sibling/SqlTokenizer.h"
#include "platform/text/CaseMap.h"

namespace kad {
namespace {

// The order must match the parts array in parse(), which is indexed by these values. kClauses is
// the count, and clauseAt answers -1 for no clause.
enum Clause { kSelect, kFrom, kWhere, kGroup, kHaving, kOrder, kClauses };

// The clause a top-level keyword at i starts, and how many tokens it spans.
int clauseAt(const std::vector<SqlToken>& t, std::size_t i, std::size_t& span) {
    span = 1;
    if (t[i].depth != 0 || t[i].kind != SqlToken::Word) return -1;
    if (t[i].isWord("FROM")) return kFrom;
    if (t[i].isWord("WHERE")) return kWhere;
    if (t[i].isWord("HAVING")) return kHaving;
    if (t[i].isWord("GROUP") || t[i].isWord("ORDER")) {
        // GROUP or ORDER alone is taken as an ordinary word. With one blank token before BY, n is
        // i + 2 and the span is 3, which lets parse() skip both words.
        const std::size_t n = SqlTokenizer::next(t, i);
        if (n >= t.size() || !t[n].isWord("BY")) return -1;
        span = n - i + 1;
        return t[i].isWord("GROUP") ? kGroup : kOrder;
    }
    return -1;
}

// Joins tokens from `from` up to but not including `to`, with their original text. A start past
// the end gives an empty string, so callers may pass e + 1 after the last token.
std::string joinRange(const std::vector<SqlToken>& t, std::size_t from, std::size_t to) {
    std::string s;
    for (std::size_t i = from; i < to && i < t.size(); ++i) s += t[i].text;
    return s;
}

bool isMarker(const SqlToken& t) {
    return t.kind == SqlToken::Comment && t.text.size() > 6 && t.text.compare(0, 3, "/*<") == 0 &&
           t.text.compare(t.text.size() - 3, 3, ">*/") == 0;
}

bool sameMarker(const SqlToken& t, const std::string& marker) {
    return t.kind == SqlToken::Comment && Upper852(t.text) == Upper852(marker);
}

// Token positions of the first begin marker and the end marker after it.
bool findTag(const std::vector<SqlToken>& t, std::string_view name, std::size_t& begin, std::size_t& end) {
    const std::string open = SqlStatement::beginTag(name), close = SqlStatement::endTag(name);
    // Without a begin marker both positions run to t.size() and the result is false. An end marker
    // standing before the begin marker is not considered.
    for (begin = 0; begin < t.size() && !sameMarker(t[begin], open); ++begin) {}
    for (end = begin; end < t.size() && !sameMarker(t[end], close); ++end) {}
    return end < t.size();
}

}  // namespace

// The text with each run of blanks left by a removal made one blank, so the
// statement reads as if the part had never been there.
static std::string collapseBlanks(const std::vector<SqlToken>& t) {
    std::string s;
    bool blank = false;
    for (const SqlToken& x : t) {
        if (x.text.empty()) continue;
        if (x.kind == SqlToken::Blank) {
            // The first blank token of a run stands for the whole run. Spaces alone shrink to one;
            // a token that also holds a tab or line break is kept whole.
            if (!blank) s += x.text.find_first_not_of(' ') == std::string::npos ? std::string(" ") : x.text;
            blank = true;
            continue;
        }
        blank = false;
        s += x.text;
    }
    return s;
}

std::string trimBlanks(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return std::string(s);
}

// Splits a statement into its clause texts without their keywords, except that select keeps its
// SELECT. "SELECT ID FROM T WHERE A=1 ORDER BY ID" gives "SELECT ID", "T", "A=1" and "ID".
SqlStatement SqlStatement::parse(std::string_view text) {
    const std::vector<SqlToken> t = SqlTokenizer::tokenize(text);
    std::size_t start[kClauses], span[kClauses];
    // A start equal to t.size() means that the clause is absent.
    for (int c = 0; c < kClauses; ++c) start[c] = t.size(), span[c] = 0;
    start[kSelect] = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        std::size_t n = 1;
        const int c = clauseAt(t, i, n);
        // The first top-level keyword of a kind wins; a later one stays as text inside the clause
        // around it.
        if (c < 0 || start[c] != t.size()) continue;
        start[c] = i;
        span[c] = n;
        i += n - 1;
    }
    SqlStatement s;
    std::string* parts[kClauses] = {&s.select, &s.from, &s.where, &s.groupBy, &s.having, &s.orderBy};
    for (int c = 0; c < kClauses; ++c) {
        if (start[c] == t.size()) continue;
        std::size_t end = t.size();
        // A clause ends at the nearest clause start after it, so the clauses need not come in the
        // enum's order.
        for (int d = 0; d < kClauses; ++d)
            if (start[d] > start[c] && start[d] < end) end = start[d];
        *parts[c] = trimBlanks(joinRange(t, start[c] + span[c], end));
    }
    s.select = trimBlanks(joinRange(t, 0, std::min(start[kFrom], t.size())));
    return s;
}

// Writes the clauses in standard order and leaves out empty ones, so clearing a member removes its
// keyword too.
std::string SqlStatement::text() const {
    std::string s = select;
    if (!from.empty()) s += " FROM " + from;
    if (!where.empty()) s += " WHERE " + where;
    if (!groupBy.empty()) s += " GROUP BY " + groupBy;
    if (!having.empty()) s += " HAVING " + having;
    if (!orderBy.empty()) s += " ORDER BY " + orderBy;
    return s;
}

std::string SqlStatement::firstTable() const {
    const std::vector<SqlToken> t = SqlTokenizer::tokenize(from);
    // The largest size_t wraps to 0 when one is added, so the search begins at the first token.
    const std::size_t i = SqlTokenizer::next(t, static_cast<std::size_t>(-1));
    if (i >= t.size()) return {};
    if (t[i].kind == SqlToken::Word) return Upper852(t[i].text);
    // The delimiters are cut off, so [Klient] and Klient both give "KLIENT". Anything else at the
    // start, such as a parenthesis, gives an empty name.
    if (t[i].kind == SqlToken::Bracketed || t[i].kind == SqlToken::Quoted)
        return Upper852(t[i].text.substr(1, t[i].text.size() - 2));
    return {};
}

std::string SqlStatement::beginTag(std::string_view name) { return "/*<" + std::string(name) + ">*/"; }
std::string SqlStatement::endTag(std::string_view name) { return "/*</" + std::string(name) + ">*/"; }

bool SqlStatement::isTag(std::string_view text, std::string_view name) {
    std::size_t b = 0, e = 0;
    return findTag(SqlTokenizer::tokenize(text), name, b, e);
}

std::string SqlStatement::removeTag(std::string_view text, std::string_view name) {
    const std::vector<SqlToken> t = SqlTokenizer::tokenize(text);
    std::size_t b = 0, e = 0;
    if (!findTag(t, name, b, e)) return std::string(text);
    return joinRange(t, 0, b) + joinRange(t, e + 1, t.size());
}

std::string SqlStatement::cutTag(std::string_view text, std::string_view name) {
    const std::vector<SqlToken> t = SqlTokenizer::tokenize(text);
    std::size_t b = 0, e = 0;
    if (!findTag(t, name, b, e)) return std::string(text);
    return joinRange(t, e + 1, t.size());
}

// Removes the markers of every tag but keeps the text between them; ordinary comments stay.
std::string SqlStatement::stripMarkers(std::string_view text) {
    std::string s;
    for (const SqlToken& t : SqlTokenizer::tokenize(text))
        if (!isMarker(t)) s += t.text;
    return s;
}

std::string SqlStatement::withoutTop(std::string_view text) {
    // A tagged TOP goes first, whatever it contains; the steps below then look for an untagged one
    // after SELECT and an optional DISTINCT or ALL.
    std::vector<SqlToken> t = SqlTokenizer::tokenize(removeTag(text, "TOP"));
    std::size_t i = SqlTokenizer::next(t, static_cast<std::size_t>(-1));
    if (i >= t.size() || !t[i].isWord("SELECT")) return collapseBlanks(t);
    i = SqlTokenizer::next(t, i);
    if (i < t.size() && (t[i].isWord("DISTINCT") || t[i].isWord("ALL"))) i = SqlTokenizer::next(t, i);
    if (i >= t.size() || !t[i].isWord("TOP")) return collapseBlanks(t);
    std::size_t n = SqlTokenizer::next(t, i);
    // The number is required, so a column that happens to be called TOP is left alone. In "SELECT
    // TOP 10 ID" tokens 2 to 4 are erased, and collapseBlanks merges the two blanks left over into
    // "SELECT ID".
    if (n < t.size() && t[n].kind == SqlToken::Number) {
        t.erase(t.begin() + static_cast<long>(i), t.begin() + static_cast<long>(n) + 1);
    }
    return collapseBlanks(t);
}

// Lets a condition written to be appended stand on its own: "AND A=1" becomes "A=1". Only one
// connective is removed, and only as a whole word.
std::string SqlStatement::withoutLeadingConnective(std::string_view condition) {
    const std::vector<SqlToken> t = SqlTokenizer::tokenize(condition);
    const std::size_t i = SqlTokenizer::next(t, static_cast<std::size_t>(-1));
    if (i < t.size() && (t[i].isWord("AND") || t[i].isWord("OR"))) return trimBlanks(joinRange(t, i + 1, t.size()));
    return trimBlanks(condition);
}

}  // namespace kad
