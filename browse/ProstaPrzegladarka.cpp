// ProstaPrzegladarka: opening, the registry of live table browses, change
// notifications, the work-area property, the refresh (with the SQL search and
// the paged re-query) and type-to-search, and the class's registration.
// Columns and headings are in ProstaPrzegladarkaColumns.cpp, the cell tools
// and context menus in ProstaPrzegladarkaMenus.cpp, paging, keys and the row
// walkers in ProstaPrzegladarkaPaging.cpp, the bar in ProstaPrzegladarkaBar.cpp.
#include "browse/ProstaPrzegladarka.h"

#include <algorithm>
#include <cmath>

#include "platform/table/SelectedArea.h"
#include "browse/Pager.h"
#include "browse/ProstaPrzegladarkaHelpers.h"
#include "outside/sibling/FileFunctions.h"
#include "outside/sibling/SqlStatement.h"
#include "outside/sibling/SqlTokenizer.h"
#include "outside/sibling/TableOpen.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/Colors.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

using tablebrowse::classIfAny;
using tablebrowse::heightOf;
using tablebrowse::manager;
using tablebrowse::pair;
using tablebrowse::replaceAll;
using areas::inUse;
using tablebrowse::trimmed;

std::string fileNameOf(WorkArea& area) { return NormalizeFileName(area.info(1).toText()); }

// The SQL statement of the selected area in the code page the manager's tags are in.
Value statementOfSelected() { return Value(ConvToOemCP(inUse().info(1).toText())); }

}  // namespace

ArrayRef ProstaPrzegladarka::registry() {
    Value& v = staticClass().classVar("aPrzegladarki");
    if (!v.isArray()) v = Value(makeArray());
    return v.asArray();
}

Value ProstaPrzegladarka::sortPicture(int n) {
    const Value pictures = staticClass().classVar("oSortowanie");
    return pictures.isArray() ? pictures.asArray()->get(static_cast<std::size_t>(n)) : Value();
}

std::string ProstaPrzegladarka::openingText(const std::string& query, bool isSql, const std::string& beginTag,
                                            const std::string& endTag) {
    const bool groups = query.find("GROUP BY") != std::string::npos;
    const std::string top = beginTag + "TOP 1" + endTag;
    if (query.rfind("SELECT ", 0) == 0 && !groups) {
        // The limit goes after DISTINCT or ALL, and a query with its own TOP keeps it.
        const std::vector<SqlToken> t = SqlTokenizer::tokenize(query);
        std::size_t i = SqlTokenizer::next(t, SqlTokenizer::next(t, static_cast<std::size_t>(-1)));
        if (i < t.size() && (t[i].isWord("DISTINCT") || t[i].isWord("ALL"))) i = SqlTokenizer::next(t, i);
        if (i < t.size() && t[i].isWord("TOP")) return query;
        const std::vector<SqlToken> head(t.begin(), t.begin() + static_cast<long>(std::min(i, t.size())));
        const std::vector<SqlToken> rest(t.begin() + static_cast<long>(std::min(i, t.size())), t.end());
        return SqlTokenizer::join(head) + top + " " + SqlTokenizer::join(rest);
    }
    if (isSql && !groups) return "SELECT " + top + " * FROM " + query;
    return query;
}

Value ProstaPrzegladarka::init(Args& a) {
    lRefresh = true;
    lSupressRefresh = false;
    lSkoczNaKoniec = false;
    lZezwalajNaMinimalnaLiczbeZnakowWyszukiwania = false;
    const Value table = arg(a, 4);
    std::string name;
    if (table.isText()) name = table.asText();
    else if (table.isArray()) name = table.asArray()->get(1).toText();
    lPozwalajZawszeSzukacPoWszystkichZnakach = false;
    lIsSQLTable = callFunction("XdlIsSqlTable", Value(name)).toLogical(false);
    std::string query = name;
    if (table.isArray() && lIsSQLTable) query = table.asArray()->get(2).toText();
    lPaging = lIsSQLTable && send(manager(), "isPaging", Value(query)).toLogical(false);
    if (lIsSQLTable || query.rfind("SELECT ", 0) == 0) {
        const Value m = manager();
        const bool limited = query.find("GROUP BY") == std::string::npos;
        if (limited && m.isObject())
            query = openingText(query, lIsSQLTable, send(m, "BeginTag", Value("TOP")).toText(),
                                send(m, "EndTag", Value("TOP")).toText());
    }

    // A failed open would leave an unused area as the browse's, so every later
    // step would act on nothing: the caller hears of it instead.
    const int area = OtworzZbior(Value(query), Value(), Value(), arg(a, 5));
    if (area < 0) {
        const std::string why = lastOpenFailure();
        raiseError(EG_OPEN, why.empty() ? "Nie można otworzyć tabeli "_cp + name : why, "ProstaPrzegladarka");
    }
    setWorkspace(Value(area));
    cNazwaPliku = inUse().info(1);
    cPlik = Value(name);
    lOdswiez = true;
    Wiersze = 1;
    aPrzyciskIndeksowania = makeArray();

    Args base{arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3)};
    if (lPaging && base[3].isArray()) {
        const ArrayRef size = base[3].asArray();
        base[3] = pair(size->get(1).toNumber(0), size->get(2).toNumber(0) - 35);
    }
    const Value przegladarka = classIfAny("Przegladarka");
    base.push_back(przegladarka.isObject() ? get(przegladarka, "aPresParam") : Value());
    XbpCustomBrowse::init(base);
    WorkSpace = Value(area);
    zarejestrujPrzegladarke();
    tabStop = true;
    CursorMode = 3;
    clipChildren = true;

    std::weak_ptr<Object> weak = self();
    ItemRbDownSlot = Value(makeBlock([weak](Args& b) -> Value {
        if (auto me = weak.lock()) return send(Value(me), "KolumnaRbDown", arg(b, 0), arg(b, 1));
        return {};
    }));
    registry()->add(Value(self()));

    if (lPaging) {
        const Value pos = arg(a, 2), size = arg(a, 3);
        Value stripPos, stripSize;
        if (size.isArray()) stripSize = pair(size.asArray()->get(1).toNumber(0), 25);
        if (pos.isArray() && size.isArray())
            stripPos = pair(pos.asArray()->get(1).toNumber(0),
                            pos.asArray()->get(2).toNumber(0) + size.asArray()->get(2).toNumber(0) - 25);
        oPager = send(ClassObject("Pager"), "new", arg(a, 0), arg(a, 1), stripPos, stripSize);
        set(oPager, "oPrzegladarka", Value(self()));
        send(oPager, "create");
    }

    const Value planClass = classIfAny("Plan");
    const Value oPlan = planClass.isObject() ? XbpClosest(Value(self()), planClass) : Value();
    const Value marking = classIfAny("PlanZaznaczanie");
    if (oPlan.isObject() && marking.isObject() && isDerivedFrom(oPlan, marking)) {
        const double blue = GraMakeRGBColor(51, 122, 183);
        std::weak_ptr<Object> plan = oPlan.asObject();
        setColorBlock(Value(makeBlock([plan, blue](Args&) -> Value {
            auto p = plan.lock();
            if (p && send(Value(p), "zaznaczony").toLogical(false)) return Value(makeArray({Value(), Value(blue)}));
            return {};
        })));
    }
    return Value(self());
}

// Work area ----------------------------------------------------------------------

Value ProstaPrzegladarka::setWorkspace(const Value& n) {
    if (!n.isNumber()) return WorkSpace;
    const Value old = WorkSpace;
    WorkSpace = n;
    lOdswiez = true;
    const auto parent = parentPart();
    const auto holder = parent ? parent->parentPart() : nullptr;
    if (holder) {
        const Value h(std::static_pointer_cast<Object>(holder));
        if (IsMemberVar(h, "WORKSPACE") && get(h, "WORKSPACE") == old) set(h, "WORKSPACE", n);
    }
    return WorkSpace;
}

Value ProstaPrzegladarka::Odswiez() {
    lOdswiez = true;
    send(Value(self()), "RefreshAll");
    return {};
}

Value ProstaPrzegladarka::zarejestrujPrzegladarke() {
    areas::select(WorkSpace);
    const std::string file = fileNameOf(inUse());
    std::vector<int> same;
    for (int n : areas::all().inUse())
        if (WorkArea* a = areas::all().area(n); a && fileNameOf(*a) == file) same.push_back(n);
    for (int area : same) registerWorkArea(area);
    areas::select(WorkSpace);
    return {};
}

void ProstaPrzegladarka::zarejestrujWorkSpace() {
    const int area = areas::all().selectedNumber();
    const std::string file = fileNameOf(inUse());
    const WorkAreaSet::Selection keep(area);
    const ArrayRef browsers = registry();
    for (const Value& v : browsers->items()) {
        auto b = std::dynamic_pointer_cast<ProstaPrzegladarka>(v.asObject());
        if (!b || NormalizeFileName(b->cNazwaPliku.toText()) != file) continue;
        b->registerWorkArea(area);
        b->lOdswiez = true;
    }
}

Value ProstaPrzegladarka::notify(const Value& nEvent, const Value& nMessage) {
    if (!(nEvent == Value(static_cast<double>(kChangeEvent)))) return {};
    const int msg = static_cast<int>(nMessage.toNumber(0));
    if (msg >= 5 && msg <= 7) lOdswiez = true;
    XbpCustomBrowse::notify(nEvent, nMessage);
    return {};
}

Value ProstaPrzegladarka::destroy() {
    const ArrayRef list = registry();
    auto& items = list->items();
    const auto me = self();
    const auto it = std::find_if(items.begin(), items.end(),
                                 [&](const Value& v) { return v.isObject() && v.asObject() == me; });
    if (it != items.end()) items.erase(it);
    XbpPartHandler::destroy();
    // The page strip names its browse and the browse its strip: the strip
    // lets go when the browse goes, so both are freed.
    if (oPager.isObject()) set(oPager, "oPrzegladarka", Value());
    return Value(me);
}

// Refresh and search ----------------------------------------------------------------

Value ProstaPrzegladarka::tag(const char* message, const Value& text, const char* name) {
    return send(manager(), message, text, Value(name));
}

std::string ProstaPrzegladarka::tagged(const char* name, const std::string& contents) {
    const Value m = manager();
    return send(m, "BeginTag", Value(name)).toText() + contents + send(m, "EndTag", Value(name)).toText();
}

void ProstaPrzegladarka::sendIfAnswered(const char* message) {
    const Value me(self());
    if (IsMethod(me, message)) send(me, message);
}

std::string ProstaPrzegladarka::pattern() const {
    // Every quote doubled keeps the typed text inside its literal; % and _ keep
    // their LIKE meaning.
    std::string p = replaceAll(cScan.toText(), "'", "''");
    if (p.find('%') == std::string::npos) {
        const Value opcje = Publics::get("Opcje");
        const bool fromStart = opcje.isObject() && get(opcje, "szukajPoZnakachPoczatkowych").toLogical(false);
        p = fromStart && !lPozwalajZawszeSzukacPoWszystkichZnakach ? p + "%" : "%" + p + "%";
    }
    return "'" + p + "'";
}

namespace {

std::string cutTrailingAnd(std::string w) {
    w = trimmed(w);
    if (w.size() >= 4 && w.compare(w.size() - 4, 4, " AND") == 0) w = trimmed(w.substr(0, w.size() - 4));
    return w;
}

}  // namespace

Value ProstaPrzegladarka::PageSize() {
    if (!lPaging || ColCount == 0) return Value(0);
    const Value area = get(send(Value(self()), "GetColumn", Value(1)), "DataArea");
    const Value cell = send(area, "cellRect", Value(1));
    const double row = cell.isArray() ? cell.asArray()->get(4).toNumber(0) - cell.asArray()->get(2).toNumber(0) : 0;
    if (row <= 0) return Value(0);
    return Value(std::floor(heightOf(area) / row));
}

Value ProstaPrzegladarka::RefreshAll(const Value& whereArg, const Value& orderArg, const Value& flagArg,
                                     const Value& forceArg) {
    const Value me(self());
    if (!lRefresh) return me;
    bool forced = forceArg.toLogical(false);
    Value flag = flagArg.isNil() ? Value(true) : flagArg;
    bool placeholder = false;
    const bool shown = isVisible();
    if (!shown && !forced && lIsSQLTable) {
        areas::select(WorkSpace);
        const Value oem = statementOfSelected();
        if (!oem.isEmpty() && !(tag("removeTag", oem, "TOP") == oem)) forced = placeholder = true;
    }
    if (!shown && !forced) {
        if (lIsSQLTable) odswiezMinimalnaLiczbeZnakow();
        return me;
    }
    Value orderBy = orderArg.isNil() ? cOrderBy : orderArg;
    Value where = whereArg.isText() ? whereArg : Value();
    if (!orderBy.isText()) orderBy = Value();
    if (!flag.isLogical()) flag = Value();
    areas::select(WorkSpace);

    if (send(me, "IsSql").toLogical(false)) {
        if (cWhere.isNil()) cWhere = Value("");
        const bool searching = tag("isTag", cWhere, "SCAN").toLogical(false);
        // With the text gone, no WHERE given counts as an empty one: the
        // refresh of a closing search window ends the search too.
        const bool emptyWhere = where.isText() ? where.asText().empty() : cScan.isEmpty();
        if (where.isNil() || !(where == cWhere) || (emptyWhere && searching) || !cScan.isEmpty()) {
            if (emptyWhere && searching) {
                cWhere = tag("removeTag", cWhere, "SCAN");
                where = cWhere;
            }
            const Value minSeek = get(manager(), "nMinSeek");
            if (lZezwalajNaMinimalnaLiczbeZnakowWyszukiwania && !minSeek.isEmpty()) {
                odswiezMinimalnaLiczbeZnakow();
                const std::string typed = cScan.isText() ? cScan.asText() : std::string();
                if (typed.empty() || static_cast<double>(typed.size()) < minSeek.toNumber(0)) {
                    if (where.isNil()) where = cWhere;
                    if (tag("isTag", where, "PHANTOM").toLogical(false)) return me;
                    const std::string w = where.toText();
                    where = Value(w + tagged("PHANTOM", w.empty() ? "ID=0" : " AND ID=0"));
                } else if (!where.isEmpty() && tag("isTag", where, "PHANTOM").toLogical(false)) {
                    where = tag("removeTag", where, "PHANTOM");
                }
            }
            if (!cScan.isEmpty()) {
                if (where.isNil()) where = cWhere;
                if (!where.isEmpty() && tag("isTag", where, "SCAN").toLogical(false)) where = tag("removeTag", where, "SCAN");
                std::string w = cutTrailingAnd(where.toText());
                if (!w.empty()) w += " AND ";
                w += tagged("SCAN", indeks().toText() + " LIKE " + pattern());
                where = Value(w);
                sendFrom(ProstaPrzegladarka::staticClass(), Value(self()), "przedluzOknoWyszukiwania");
            }
            if (where.isText() && !where.asText().empty()) where = Value(cutTrailingAnd(where.asText()));
            cWhere = where;
            Value page, size;
            if (lPaging && oPager.isObject()) {
                page = get(oPager, "nStrona");
                size = PageSize();
            }
            cOrderBy = orderBy;
            auto requery = [&](const Value& onPage) {
                Args q{where, orderBy, flag, onPage, size, Value(0)};
                setWorkspace(send(manager(), "Requery", q));
                return q[5];
            };
            const Value count = requery(page);
            if (lPaging && oPager.isObject()) {
                auto strip = std::dynamic_pointer_cast<Pager>(oPager.asObject());
                strip->MaxStrona(Value(Pager::pagesOf(count.toNumber(0), size.toNumber(0))));
                // A page that no longer exists was read: the page the strip moved to is read instead.
                if (!(strip->nStrona == page)) requery(strip->nStrona);
            }
        }
    }
    if (lSkoczNaKoniec) {
        sendIfAnswered("skoczNaKoniec");
        lSkoczNaKoniec = false;
    }
    if (!bDbLocate.isEmpty()) {
        WorkArea& area = inUse();
        if (!area.locate(bDbLocate)) area.goTop();
        bDbLocate = Value();
    }
    lOdswiez = false;
    if (!lSupressRefresh) XbpBrowse::RefreshAll();
    if (placeholder) lOdswiez = true;
    return me;
}

Value ProstaPrzegladarka::scan() {
    const Value me(self());
    areas::select(WorkSpace);
    if (!lIsSQLTable) {
        // No text, no seek: Esc or Backspace with no search running keep the record.
        if (cScan.isEmpty()) return {};
        WorkArea& area = inUse();
        const uint32_t before = area.recNo();
        if (area.seek(cScan, false, false)) {
            if (area.recNo() != before) {
                RefreshAll();
                if (ItemMarkedSlot.isBlock()) Eval(ItemMarkedSlot);
            }
        } else {
            area.goTo(before);
        }
        return {};
    }
    Value text = tag("removeTag", statementOfSelected(), "TOP");
    if (tag("isTag", text, "SELECT").toLogical(false)) text = tag("cutTag", text, "SELECT");
    text = tag("removeTag", text, "SCAN");
    // The clauses at the top level: the search goes into the WHERE before any
    // GROUP BY or HAVING, which the re-query keeps from the statement.
    const SqlStatement statement = SqlStatement::parse(text.toText());
    Value orderBy = cOrderBy;
    if (!statement.orderBy.empty()) orderBy = Value(" ORDER BY " + statement.orderBy);
    // The SQL manager keeps no tag markers in the statement it runs, so after a
    // re-query the tagged parts are known only from cWhere; the statement's
    // own condition counts until the first re-query with a condition.
    const std::string condition =
        cWhere.isText() ? cutTrailingAnd(tag("removeTag", cWhere, "SCAN").toText()) : statement.where;
    std::vector<std::pair<std::string, std::string>> pairs;
    if (!condition.empty()) pairs.emplace_back("", condition);
    if (!cScan.isEmpty())
        pairs.emplace_back(" " + send(manager(), "BeginTag", Value("SCAN")).toText(),
                           indeks().toText() + " LIKE " + pattern() + send(manager(), "EndTag", Value("SCAN")).toText());
    Value where;
    if (!pairs.empty()) {
        std::string w;
        for (std::size_t i = 0; i < pairs.size(); ++i) w += pairs[i].first + (i ? " AND " : "") + pairs[i].second;
        where = Value(w);
    }
    const std::string filter = inUse().filterText();
    RefreshAll(where, orderBy, Value(false));
    if (!filter.empty()) inUse().setFilter(Value(), filter);
    XbpBrowse::RefreshAll();
    if (ItemMarkedSlot.isBlock()) Eval(ItemMarkedSlot);
    return {};
}

KAD_REGISTER(ProstaPrzegladarka, "ProstaPrzegladarka") {
    using P = ProstaPrzegladarka;
    c.parents<XbpCustomBrowse>()
        .member("nPozycjaPoczatkowa", &P::nPozycjaPoczatkowa, Vis::Hidden)
        .member("lPozwalajZawszeSzukacPoWszystkichZnakach", &P::lPozwalajZawszeSzukacPoWszystkichZnakach, Vis::Hidden)
        .member("lPaging", &P::lPaging)
        .member("lZezwalajNaMinimalnaLiczbeZnakowWyszukiwania", &P::lZezwalajNaMinimalnaLiczbeZnakowWyszukiwania)
        .member("oStatic", &P::oStatic)
        .member("lSupressRefresh", &P::lSupressRefresh)
        .member("lRefresh", &P::lRefresh)
        .member("lIsSQLTable", &P::lIsSQLTable)
        .member("lSkoczNaKoniec", &P::lSkoczNaKoniec)
        .member("bDbLocate", &P::bDbLocate, Vis::Hidden)
        .member("cPlik", &P::cPlik, Vis::Hidden)
        .member("cWhere", &P::cWhere, Vis::Hidden)
        .member("cOrderBy", &P::cOrderBy, Vis::Hidden)
        .classVar("oSortowanie", Value(), ClassVarScope::Shared, Vis::Hidden)
        .member("oPager", &P::oPager)
        .classVar("aPrzegladarki", Value(makeArray()))
        .member("cNazwaPliku", &P::cNazwaPliku)
        .member("aImportujNadpisujacWgKlucza", &P::aImportujNadpisujacWgKlucza)
        .member("aPrzyciskIndeksowania", &P::aPrzyciskIndeksowania)
        .member("Wiersze", &P::Wiersze)
        .member("Plik", &P::Plik)
        .member("lOdswiez", &P::lOdswiez)
        .member("bOnReIndex", &P::bOnReIndex)
        .initClass([](const ClassInfo& cls) {
            cls.classVar("aPrzegladarki") = Value(makeArray());
            cls.classVar("oSortowanie") = Value(makeArray({send(ClassObject("XbpSortowanie"), "new", Value(42)),
                                                          send(ClassObject("XbpSortowanie"), "new", Value(41))}));
        })
        .method("init", &P::init)
        .method("AddColumn", &P::AddColumn)
        .method("DelColumn", &P::DelColumn)
        .access("IsSql", [](P& p, Args&) { return Value(p.lIsSQLTable); })
        // A read gives the base's WorkSpace; an assignment goes through the setter.
        .access("Workspace", [](P& p, Args&) { return p.workspace(); })
        .assign("Workspace", [](P& p, Args& a) { return p.setWorkspace(arg(a, 0)); })
        .method("Odswiez", &P::Odswiez)
        .method("zarejestrujPrzegladarke", &P::zarejestrujPrzegladarke)
        .classMethod("zarejestrujWorkSpace", [](const ClassInfo&, Args&) {
            P::zarejestrujWorkSpace();
            return Value();
        })
        .method("notify", &P::notify)
        .access("nazwaPliku", [](P& p, Args&) { return p.cNazwaPliku; })
        .method("destroy", &P::destroy)
        .method("RefreshAll", &P::RefreshAll)
        .method("scan", &P::scan)
        .access("Pager", [](P& p, Args&) { return p.oPager; })
        .access("PageSize", [](P& p, Args&) { return p.PageSize(); })
        .method("ResizeColumns", &P::ResizeColumns)
        .method("SetLeftFrozen", &P::SetLeftFrozen)
        .method("Indeksuj", &P::Indeksuj)
        .method("ustawNaglowek", &P::ustawNaglowek)
        .method("zmienSzerokoscKolumny", &P::zmienSzerokoscKolumny)
        .method("przeskalujProporcjonalnie", &P::przeskalujProporcjonalnie)
        // Cell and column tools, context menus.
        .method("ImportujNadpisujacWgKlucza", &P::ImportujNadpisujacWgKlucza)
        .method("pokazAutora", &P::pokazAutora)
        .method("kopiuj", &P::kopiuj)
        .method("sumuj", &P::sumuj)
        .method("NaglowekRbDown", &P::NaglowekRbDown)
        .method("MenuItemSelected", &P::MenuItemSelected)
        .method("MenuOdkryj", &P::MenuOdkryj)
        .method("KolumnaRbDown", &P::KolumnaRbDown)
        // Paging, positions, the keyboard and row walking.
        .method("MaintainPosition", &P::MaintainPosition)
        .method("goToRowPos", [](P& p, Args& a) { return p.goToRowPos(static_cast<int>(arg(a, 0).toNumber(0))); },
                Vis::Protected)
        .method("wlaczPaging", &P::wlaczPaging)
        .method("wylaczPaging", &P::wylaczPaging)
        .access("Page", [](P& p, Args&) { return p.page(); })
        .assign("Page", [](P& p, Args& a) { return p.setPage(arg(a, 0)); })
        .method("keyboard", [](P& p, Args& a) { return p.keyboardKey(arg(a, 0), arg(a, 1)); })
        .method("iterateRows", &P::iterateRows)
        .method("przeliczIloscPozycji", &P::przeliczIloscPozycji)
        .method("skoczNaKoniec", &P::skoczNaKoniec)
        .method("skoczNaPoczatek", &P::skoczNaPoczatek)
        .method("koniec", &P::koniec)
        .method("nastepnyWiersz", &P::nastepnyWiersz)
        .method("iloscWierszy", &P::iloscWierszy)
        .method("numerWiersza", &P::numerWiersza)
        .method("idzDo", &P::idzDo)
        .method("pozycja", &P::pozycja)
        .method("idzDoPozycji", &P::idzDoPozycji)
        .method("pozycjaPoczatkowa", &P::pozycjaPoczatkowa)
        // Geometry, focus and the search bar.
        .method("odswiezMinimalnaLiczbeZnakow", &P::odswiezMinimalnaLiczbeZnakow, Vis::Hidden)
        .method("setPos", &P::setWholePos)
        .method("setSize", &P::setWholeSize)
        .method("currentSize", &P::wholeSize)
        .access("zezwalajNaMinimalnaLiczbeZnakowWyszukiwania",
                [](P& p, Args&) { return Value(p.lZezwalajNaMinimalnaLiczbeZnakowWyszukiwania); })
        .assign("zezwalajNaMinimalnaLiczbeZnakowWyszukiwania", [](P& p, Args& a) { return p.setSearchBar(arg(a, 0)); })
        .access("IsBar", [](P& p, Args&) { return Value(p.IsBar()); })
        .method("pozwalajZawszeSzukacPoWszystkichZnakach", &P::pozwalajZawszeSzukacPoWszystkichZnakach)
        .method("handleSzukaj", &P::handleSzukaj, Vis::Protected);
}

}  // namespace kad
