// A recursive-descent parser over SqlTokenizer's tokens into a small tree of
// closures; field positions are resolved once, here, not at every record.
#include "outside/sibling/XqlWhere.h"

#include <charconv>
#include <functional>

#include "outside/sibling/SqlTokenizer.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Error.h"
#include "platform/table/WorkArea.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/CaseMap.h"
#include "platform/text/Literal.h"

namespace kad {
namespace {

using Pred = std::function<bool(WorkArea&)>;

std::string rtrim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

bool sameLetter(char a, char b) {
    return upper852(static_cast<unsigned char>(a)) == upper852(static_cast<unsigned char>(b));
}

// SQL LIKE with % and _, case-insensitive as SQL Server's default collation.
// Only the latest % is ever retried, one text position further each time, so a
// user's pattern costs at most text length times pattern length steps.
bool like(const std::string& text, const std::string& pattern) {
    std::size_t t = 0, p = 0;
    std::size_t star = std::string::npos, resume = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '%') {
            star = p++;
            resume = t;
        } else if (p < pattern.size() && (pattern[p] == '_' || sameLetter(pattern[p], text[t]))) {
            ++p;
            ++t;
        } else if (star != std::string::npos) {
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '%') ++p;
    return p == pattern.size();
}

// A number token as typed; "1.2.3" or a value beyond a double is refused, not cut short.
double number(const std::string& digits) {
    double d = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), d);
    if (ec != std::errc() || end != digits.data() + digits.size())
        raiseError(EG_ARG, "Nieprawidłowa liczba w warunku zapytania: "_cp + digits, "Xql");
    return d;
}

int compareValues(const Value& a, const Value& b) {
    if (a.isText() && b.isText()) {
        const std::string x = rtrim(a.asText()), y = rtrim(b.asText());
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (a.isNumber() && b.isNumber()) return a.asNumber() < b.asNumber() ? -1 : a.asNumber() > b.asNumber() ? 1 : 0;
    if (a.isDate() && b.isDate()) return a.asDate() < b.asDate() ? -1 : a.asDate() > b.asDate() ? 1 : 0;
    if (a.isLogical() && b.isLogical()) return static_cast<int>(a.asLogical()) - static_cast<int>(b.asLogical());
    raiseError(EG_DATATYPE, "Niezgodne typy w warunku zapytania"_cp, "Xql", b);
}

class Parser {
public:
    Parser(const std::string& text, WorkArea& area, const std::vector<Value>& params)
        : t_(SqlTokenizer::tokenize(text)), area_(area), params_(params) {
        std::erase_if(t_, [](const SqlToken& x) { return x.skippable(); });
    }

    Pred parse() {
        Pred p = orExpr();
        if (i_ < t_.size()) fail();
        return p;
    }

private:
    [[noreturn]] void fail() {
        raiseError(EG_SYNTAX, "Nieobsługiwany warunek zapytania dla tabeli DBF"_cp, "Xql",
                   Value(i_ < t_.size() ? t_[i_].text : std::string()));
    }
    bool at(std::string_view word) const { return i_ < t_.size() && (t_[i_].isWord(word) || t_[i_].is(word)); }

    Pred orExpr() {
        Pred left = andExpr();
        while (at("OR")) {
            ++i_;
            Pred right = andExpr();
            left = [l = std::move(left), r = std::move(right)](WorkArea& a) { return l(a) || r(a); };
        }
        return left;
    }

    Pred andExpr() {
        Pred left = notExpr();
        while (at("AND")) {
            ++i_;
            Pred right = notExpr();
            left = [l = std::move(left), r = std::move(right)](WorkArea& a) { return l(a) && r(a); };
        }
        return left;
    }

    // NOT and "(" nest by recursion: a hostile text must not reach the stack's end.
    Pred notExpr() {
        if (++depth_ > kMaxDepth) raiseError(EG_ARG, "Zbyt złożony warunek zapytania"_cp, "Xql");
        Pred p = nested();
        --depth_;
        return p;
    }

    Pred nested() {
        if (at("NOT")) {
            ++i_;
            Pred inner = notExpr();
            return [p = std::move(inner)](WorkArea& a) { return !p(a); };
        }
        if (at("(")) {
            ++i_;
            Pred inner = orExpr();
            if (!at(")")) fail();
            ++i_;
            return inner;
        }
        return comparison();
    }

    int column() {
        if (i_ >= t_.size()) fail();
        std::string name = t_[i_].text;
        if (t_[i_].kind == SqlToken::Bracketed || t_[i_].kind == SqlToken::Quoted) name = name.substr(1, name.size() - 2);
        else if (t_[i_].kind != SqlToken::Word) fail();
        const int pos = area_.fieldPos(name);
        if (pos == 0) raiseError(EG_ARG, "Nieznane pole w warunku zapytania: "_cp + name, "Xql");
        ++i_;
        return pos;
    }

    Value value() {
        if (i_ >= t_.size()) fail();
        const SqlToken& x = t_[i_];
        if (x.is("{")) {
            if (i_ + 2 >= t_.size() || t_[i_ + 1].kind != SqlToken::Number || !t_[i_ + 2].is("}")) fail();
            const std::size_t n = XqlWhere::parameter(t_[i_ + 1].text, params_.size());
            i_ += 3;
            return params_[n - 1];
        }
        ++i_;
        if (x.kind == SqlToken::Number) return Value(number(x.text));
        if (x.kind == SqlToken::Literal) {
            std::string s;
            for (std::size_t k = 1; k + 1 < x.text.size(); ++k) {
                s += x.text[k];
                if (x.text[k] == '\'') ++k;
            }
            return Value(s);
        }
        if (x.isWord("TRUE")) return Value(true);
        if (x.isWord("FALSE")) return Value(false);
        --i_;
        fail();
    }

    Pred comparison() {
        const int pos = column();
        if (i_ >= t_.size()) fail();
        const std::string op = Upper852(t_[i_].text);
        static const char* const ops[] = {"=", "!=", "<>", "<", "<=", ">", ">=", "LIKE"};
        bool known = false;
        for (const char* o : ops) known = known || op == o;
        if (!known) fail();
        ++i_;
        const Value v = value();
        if (op == "LIKE") {
            if (!v.isText()) fail();
            return [pos, v](WorkArea& a) {
                const Value f = a.fieldGet(pos);
                return f.isText() && like(rtrim(f.asText()), v.asText());
            };
        }
        return [pos, v, op](WorkArea& a) {
            const int c = compareValues(a.fieldGet(pos), v);
            if (op == "=") return c == 0;
            if (op == "!=" || op == "<>") return c != 0;
            if (op == "<") return c < 0;
            if (op == "<=") return c <= 0;
            if (op == ">") return c > 0;
            return c >= 0;
        };
    }

    static constexpr int kMaxDepth = 200;

    std::vector<SqlToken> t_;
    std::size_t i_ = 0;
    int depth_ = 0;
    WorkArea& area_;
    const std::vector<Value>& params_;
};

}  // namespace

std::size_t XqlWhere::parameter(const std::string& digits, std::size_t count) {
    std::size_t n = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (ec != std::errc() || end != digits.data() + digits.size() || n < 1 || n > count)
        raiseError(EG_ARG, "Brak parametru {"_cp + digits + "}", "Xql");
    return n;
}

BlockRef XqlWhere::compile(const std::string& condition, WorkArea& area, const std::vector<Value>& params) {
    Pred p = Parser(condition, area, params).parse();
    return makeBlock([p = std::move(p)](Args&) -> Value {
        WorkArea& a = WorkAreaSet::current().selectedInUse();
        return Value(p(a));
    });
}

}  // namespace kad
