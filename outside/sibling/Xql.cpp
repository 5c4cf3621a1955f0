// Each thread keeps a stack of the areas it opened with Xql and the area that
// was selected before each, so XqlClose can put the caller back where it was.
#include "outside/sibling/Xql.h"

#include "outside/sibling/DataDictionary.h"
#include "outside/sibling/SqlManager.h"
#include "outside/sibling/SqlSession.h"
#include "outside/sibling/SqlStatement.h"
#include "outside/sibling/SqlTokenizer.h"
#include "outside/sibling/SqlWorkArea.h"
#include "outside/sibling/TableOpen.h"
#include "outside/sibling/TablePool.h"
#include "outside/sibling/XqlWhere.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/table/WorkArea.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/CaseMap.h"
#include "platform/text/Literal.h"

namespace kad {
namespace {

struct Opened {
    int number;
    WorkArea* area;
    int previous;
    bool started = false;
};

thread_local std::vector<Opened> tOpened;

enum class Form { Plain, Cursor, Scalar };

// {n} -> ? with the n-th parameter appended, in the order the marks appear.
std::string bindPlaceholders(const std::string& text, const std::vector<Value>& given, std::vector<Value>& bound) {
    std::vector<SqlToken> t = SqlTokenizer::tokenize(text);
    std::string out;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i].is("{") && i + 2 < t.size() && t[i + 1].kind == SqlToken::Number && t[i + 2].is("}")) {
            const std::size_t n = XqlWhere::parameter(t[i + 1].text, given.size());
            bound.push_back(given[n - 1]);
            out += "?";
            i += 2;
            continue;
        }
        out += t[i].text;
    }
    return out;
}

void closeArea(int n) {
    TablePool::current()->forget(n);
    WorkAreaSet::current().close(n);
}

// Keeps the area open for XqlClose, or (a miss of the plain form) closes it.
Value settle(Form form, int n, int previous) {
    WorkAreaSet& set = WorkAreaSet::current();
    WorkArea* area = set.area(n);
    if (form == Form::Plain && area->eof()) {
        closeArea(n);
        set.select(previous);
        return Value(false);
    }
    tOpened.push_back({n, area, previous});
    return Value(!area->eof());
}

Value sqlQuery(SqlManager& manager, Form form, const std::string& query, const std::vector<Value>& given) {
    std::vector<Value> params;
    const std::string text = bindPlaceholders(query, given, params);
    if (form == Form::Scalar) {
        std::shared_ptr<SqlSession> session = manager.session();
        return session->scalar(session->dialect().translate(text), params);
    }
    WorkAreaSet& set = WorkAreaSet::current();
    const int previous = set.selectedNumber();
    int n = 0;
    if (auto failure = guarded([&] { n = manager.openArea(text, params, false); })) {
        set.select(previous);
        raise(*failure);
    }
    return settle(form, n, previous);
}

Value scalarOf(WorkArea& area, const SqlStatement& s) {
    const std::string list = Upper852(trimBlanks(s.select.substr(6)));
    if (list == "COUNT(*)") {
        double count = 0;
        for (area.goTop(); !area.eof(); area.skip(1)) ++count;
        return Value(count);
    }
    if (area.eof()) return Value();
    const int pos = area.fieldPos(list == "*" ? area.field(1).name : list);
    if (pos == 0) raiseError(EG_ARG, "Nieznane pole w zapytaniu: "_cp + list, "Xql");
    return area.fieldGet(pos);
}

Value dbfQuery(Form form, const SqlStatement& s, const std::vector<Value>& params) {
    const std::string table = s.firstTable();
    const std::string list = Upper852(trimBlanks(s.select.substr(std::min<std::size_t>(6, s.select.size()))));
    const bool plainList = list == "*" || (form == Form::Scalar && !list.empty());
    if (table.empty() || xdlTable(table).name.empty() || trimBlanks(s.from) != trimBlanks(s.from.substr(0, s.from.find_first_of(" ,"))) ||
        !plainList || !s.groupBy.empty() || !s.having.empty() || !s.orderBy.empty())
        raiseError(EG_ARG, "Zapytanie nieobsługiwane dla tabeli DBF: "_cp + s.text(), "Xql");
    WorkAreaSet& set = WorkAreaSet::current();
    const int previous = set.selectedNumber();
    const int n = OtworzZbior(Value(table), Value(), Value(), Value());
    if (n < 0) {
        set.select(previous);
        raiseError(EG_OPEN, lastOpenFailure(), "Xql");
    }
    std::optional<Error> failure = guarded([&] {
        WorkArea& area = *set.area(n);
        if (!s.where.empty()) area.setFilter(Value(XqlWhere::compile(s.where, area, params)), s.where);
        area.goTop();
    });
    if (failure) {
        closeArea(n);
        set.select(previous);
        raise(*failure);
    }
    if (form != Form::Scalar) return settle(form, n, previous);
    Value result;
    failure = guarded([&] { result = scalarOf(*set.area(n), s); });
    closeArea(n);
    set.select(previous);
    if (failure) raise(*failure);
    return result;
}

}  // namespace

Value Xql(const std::string& text, const std::vector<Value>& params) {
    std::string query = trimBlanks(text);
    Form form = Form::Plain;
    if (!query.empty() && (query[0] == '#' || query[0] == '@')) {
        form = query[0] == '#' ? Form::Cursor : Form::Scalar;
        query = trimBlanks(query.substr(1));
    }
    if (Upper852(query).rfind("FROM", 0) == 0) query = "SELECT * " + query;
    const SqlStatement s = SqlStatement::parse(query);
    if (Upper852(s.select).rfind("SELECT", 0) != 0 || s.from.empty())
        raiseError(EG_ARG, "Nieprawidłowe zapytanie: "_cp + text, "Xql");
    auto manager = SqlManager::inPublic();
    if (manager && manager->isSqlTable(s.firstTable())) return sqlQuery(*manager, form, query, params);
    return dbfQuery(form, s, params);
}

bool XqlNext() {
    if (tOpened.empty()) return false;
    Opened& top = tOpened.back();
    WorkAreaSet& set = WorkAreaSet::current();
    WorkArea* area = set.area(top.number);
    if (area != top.area) return false;
    set.select(top.number);
    if (!top.started) {
        top.started = true;
        return !area->eof();
    }
    area->skip(1);
    return !area->eof();
}

void XqlClose() {
    if (tOpened.empty()) return;
    const Opened top = tOpened.back();
    tOpened.pop_back();
    WorkAreaSet& set = WorkAreaSet::current();
    if (set.area(top.number) == top.area) closeArea(top.number);
    set.select(top.previous);
}

KAD_FUNCTION(Xql) {
    std::vector<Value> params(a.size() > 1 ? a.begin() + 1 : a.end(), a.end());
    return Xql(arg(a, 0).toText(), params);
}
KAD_FUNCTION(XqlNext) { return Value(XqlNext()); }
KAD_FUNCTION(XqlClose) {
    XqlClose();
    return Value();
}
KAD_FUNCTION(XqlRecNo) {
    WorkArea* area = WorkAreaSet::current().selected();
    if (auto* sql = dynamic_cast<SqlWorkArea*>(area)) return sql->currentId();
    return Value(static_cast<double>(area ? area->recNo() : 0));
}
KAD_FUNCTION(XqlDbGoTo) {
    WorkAreaSet::current().selectedInUse().goTo(static_cast<uint32_t>(std::max(0.0, arg(a, 0).toNumber())));
    return Value();
}

}  // namespace kad
