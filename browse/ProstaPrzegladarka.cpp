// ProstaPrzegladarka: opening, the registry of live table browses, change
// notifications, the work-area property, columns and headings, the sort order
// and the fitting of the column widths.
#include "browse/ProstaPrzegladarka.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "browse/Pager.h"
#include "browse/XbpCustomColumn.h"
#include "core/Diagnostyka.h"
#include "outside/sibling/ArrayFunctions.h"
#include "outside/sibling/EventLoop.h"
#include "outside/sibling/FileFunctions.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/NumberFunctions.h"
#include "outside/sibling/SqlStatement.h"
#include "outside/sibling/SqlTokenizer.h"
#include "outside/sibling/TableOpen.h"
#include "outside/sibling/TextFunctions.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/Colors.h"
#include "platform/gui/Keys.h"
#include "platform/gui/XbpCellGroup.h"
#include "platform/gui/XbpClipboard.h"
#include "platform/gui/XbpMenu.h"
#include "platform/gui/XbpStatic.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Var2Char.h"
#include "platform/text/Literal.h"
#include "scaling/DpiScale.h"
#include "scaling/Pomoc.h"

namespace kad {

namespace {

constexpr int kPictureStatic = 5;
constexpr int kTextStatic = 1;

std::string sortHelp() { return "Naciśnij, aby posortować elementy według wybranej kategorii."_cp; }

double scaled(double v) { return DpiScale::Scale(Value(v)).toNumber(v); }

Value pair(double a, double b) { return Value(makeArray({Value(a), Value(b)})); }

Value manager() { return Publics::get("oSqlManager"); }

// The class by name when some part of the program has it.
Value classIfAny(const char* name) { return ClassInfo::find(name) ? ClassObject(name) : Value(); }

std::string fileNameOfSelected() { return NormalizeFileName(callFunction("DbInfo", Value(1)).toText()); }

int selectedArea() { return static_cast<int>(callFunction("Select").toNumber(0)); }

std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

bool isTextStatic(const std::shared_ptr<XbpPartHandler>& part) {
    auto s = std::dynamic_pointer_cast<XbpStatic>(part);
    return s && s->type == kTextStatic;
}

double widthOf(const Value& part) {
    const Value size = send(part, "currentSize");
    return size.isArray() ? size.asArray()->get(1).toNumber(0) : 0;
}
double heightOf(const Value& part) {
    const Value size = send(part, "currentSize");
    return size.isArray() ? size.asArray()->get(2).toNumber(0) : 0;
}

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
    cNazwaPliku = callFunction("DbInfo", Value(1));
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

WorkspaceProperty& WorkspaceProperty::operator=(const WorkspaceProperty& given) {
    if (browse) browse->setWorkspace(given.assigned);
    return *this;
}

Value ValueTraits<WorkspaceProperty>::to(const WorkspaceProperty& w) { return w.browse ? w.browse->workspace() : Value(); }

Value ProstaPrzegladarka::Odswiez() {
    lOdswiez = true;
    send(Value(self()), "RefreshAll");
    return {};
}

Value ProstaPrzegladarka::zarejestrujPrzegladarke() {
    callFunction("DbSelectArea", WorkSpace);
    const std::string file = fileNameOfSelected();
    std::vector<int> areas;
    callFunction("WorkSpaceEval", Value(makeBlock([&](Args&) -> Value {
                     if (fileNameOfSelected() == file) areas.push_back(selectedArea());
                     return {};
                 })));
    for (int area : areas) registerWorkArea(area);
    callFunction("DbSelectArea", WorkSpace);
    return {};
}

void ProstaPrzegladarka::zarejestrujWorkSpace() {
    const int area = selectedArea();
    const std::string file = fileNameOfSelected();
    for (const Value& v : registry()->items()) {
        auto b = std::dynamic_pointer_cast<ProstaPrzegladarka>(v.asObject());
        if (!b || NormalizeFileName(b->cNazwaPliku.toText()) != file) continue;
        b->registerWorkArea(area);
        b->lOdswiez = true;
    }
    callFunction("DbSelectArea", Value(area));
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

// Columns ------------------------------------------------------------------------

// The heading text with the leading carriage returns that centre its lines
// within Wiersze lines.
std::string ProstaPrzegladarka::headingLayout(const std::string& text) const {
    const std::string tidy = TrimIn(text);
    const long lines = (Wiersze - static_cast<long>(CountIn(tidy, "\r"))) / 2;
    return std::string(static_cast<std::size_t>(std::max(0L, lines)), '\r') + tidy;
}

Value ProstaPrzegladarka::heading(int n) {
    const Value col = send(Value(self()), "GetColumn", Value(n));
    return col.isObject() ? get(col, "Heading") : Value();
}

Value ProstaPrzegladarka::AddColumn(Args& a) {
    const Value me(self());
    const Value block = arg(a, 0);
    const Value width = arg(a, 1);
    Value caption = arg(a, 2);
    Value typeLetter = arg(a, 3);
    Value kind = arg(a, 4);
    Value sortKey = arg(a, 5);
    Value picture = arg(a, 6);
    const Value at = arg(a, 7);

    const Value planClass = classIfAny("Plan");
    const Value oPlan = planClass.isObject() ? XbpClosest(me, planClass) : Value();
    if (send(ClassObject("Siec"), "wersjaSieciowa").toLogical(false) && oPlan.isObject()) {
        const std::string shown = trimmed(replaceAll(caption.isText() ? caption.asText() : "", "\r", " "));
        const std::string right = "Wywołanie w oknie \""_cp + send(oPlan, "nazwaOkna").toText() + "\" funkcji \"" +
                                  "Wartość "_cp + shown + "\"";
        if (!send(ClassObject("KontrolaUzytkownikow"), "dostep", Value(right)).toLogical(false)) {
            lLastColumnAdded = false;
            return me;
        }
    }

    if (picture.isNil() && typeLetter == Value("L") && block.isBlock() && Eval(block).isNumber()) picture = Value(true);
    if (picture.isNil()) picture = Value(false);
    if (typeLetter.isNil()) typeLetter = Value("C");
    if (caption.isNil()) caption = Value("");
    if (picture.toLogical(false)) kind = Value(2);

    const std::string text = headingLayout(caption.toText());
    const std::string oneLine = trimmed(replaceAll(replaceAll(text, "/\r", "/"), "\r", " "));
    int align = typeLetter == Value("N") ? 2 : typeLetter == Value("D") ? 1 : 0;
    if (kind == Value(2)) align = 1;

    const Value pp(makeArray({Value(makeArray({Value(123), Value("")})), Value(makeArray({Value(130), Value("")})),
                              pair(129, 0), pair(116, 7), pair(110, align + 4)}));
    const Value col = send(ClassObject("XbpCustomColumn"), "new", Value(), Value(), Value(), Value(), pp);
    if (block.isBlock()) set(col, "DataLink", block);
    if (kind.isNumber()) set(col, "Type", kind);
    if (at.isNumber()) {
        Args ins{at, col};
        XbpCustomBrowse::insColumn(ins);
    } else {
        Args add{col};
        XbpCustomBrowse::addColumn(add);
    }
    const Value head = get(col, "Heading");
    std::weak_ptr<Object> weak = self();
    auto onHeading = [weak](auto body) {
        return Value(makeBlock([weak, body](Args& b) -> Value {
            auto me = weak.lock();
            return me ? body(Value(me), b) : Value();
        }));
    };

    const Value label = send(ClassObject("XbpStatic"), "new", head, Value(), pair(2, 5));
    set(label, "type", Value(kTextStatic));
    set(label, "autoSize", Value(true));
    set(label, "options", Value(17));
    set(label, "caption", Value(text));
    set(label, "clipSiblings", Value(true));
    const Value labelRb = onHeading([label = std::weak_ptr<Object>(label.asObject())](const Value& me, Args& b) -> Value {
        auto l = label.lock();
        if (!l) return {};
        const Value pos = send(Value(l), "currentPos");
        const Value click = arg(b, 0);
        const Value at = pair(pos.asArray()->get(1).toNumber(0) + click.asArray()->get(1).toNumber(0),
                              pos.asArray()->get(2).toNumber(0) + click.asArray()->get(2).toNumber(0));
        return send(me, "NaglowekRbDown", at, send(Value(l), "setOwner"));
    });
    set(label, "rbDown", labelRb);
    send(label, "create");

    double w = 0;
    if (!width.isEmpty()) {
        w = scaled(std::max(7 * width.toNumber(0), 30.0));
        auto cells = std::dynamic_pointer_cast<XbpPartHandler>(head.asObject());
        for (const auto& child : cells->children())
            if (isTextStatic(child)) w = std::max(w, widthOf(Value(std::static_pointer_cast<Object>(child))) + 15);
    }
    send(col, "SetSize", pair(w, heightOf(col)));

    set(head, "resize", onHeading([h = std::weak_ptr<Object>(head.asObject())](const Value& me, Args&) -> Value {
            auto hp = h.lock();
            return hp ? send(me, "zmienSzerokoscKolumny", Value(hp)) : Value();
        }));
    set(head, "rbDown", onHeading([h = std::weak_ptr<Object>(head.asObject())](const Value& me, Args& b) -> Value {
            auto hp = h.lock();
            return hp ? send(me, "NaglowekRbDown", arg(b, 0), Value(hp)) : Value();
        }));
    if (Wiersze != 1) send(head, "setSize", pair(widthOf(head), scaled(18.0 * (Wiersze + 1) - 12)));
    if (picture.toLogical(false)) set(col, "Type", Value(2));
    if (sortKey.isNumber() && lIsSQLTable) sortKey = callFunction("XdlIndex", cPlik, sortKey);

    lLastColumnAdded = true;
    AInsOrAdd(aOryginalnaSzerokosc, at, Value(std::max(widthOf(col), w)));
    AInsOrAdd(aNaglowek, at, Value(oneLine));
    AInsOrAdd(aIndeks, at, sortKey);
    AInsOrAdd(colType, at, typeLetter);
    AInsOrAdd(aKolumnaSumowana, at, Value(false));
    AInsOrAdd(aKolumnaSumowanaNazwa, at, Value());
    AInsOrAdd(aKolumnaWyliczeniowa, at, Value());
    // The sort column moves with its column when one is inserted before it.
    if (nIndeks > 0 && at.isNumber() && at.toNumber(0) <= nIndeks) ++nIndeks;

    auto cells = std::dynamic_pointer_cast<XbpPartHandler>(head.asObject());
    if (!sortKey.isEmpty()) {
        const double h = heightOf(head);
        const bool becomesSortColumn = sortKey.isNumber() && nIndeks == 0;
        const Value button = send(ClassObject("XbpStatic"), "new", head, Value(),
                                  pair(5, std::max(h - 3 - scaled(15), (h - scaled(15)) / 2)),
                                  pair(scaled(14), scaled(14)));
        set(button, "type", Value(kPictureStatic));
        set(button, "caption", sortPicture(becomesSortColumn ? 2 : 1));
        set(button, "helpLink", Value(std::static_pointer_cast<Object>(std::make_shared<Pomoc>(Value(sortHelp())))));
        const Value click = onHeading([h = std::weak_ptr<Object>(head.asObject())](const Value& me, Args&) -> Value {
            auto hp = h.lock();
            return hp ? send(me, "Indeksuj", Value(hp), Value(true)) : Value();
        });
        set(button, "lbClick", click);
        send(button, "create");
        set(head, "lbClick", click);
        for (const auto& child : cells->children()) set(Value(std::static_pointer_cast<Object>(child)), "lbClick", click);
        AInsOrAdd(aPrzyciskIndeksowania, at, button);
        if (becomesSortColumn) Indeksuj(head, Value(false));
    } else {
        AInsOrAdd(aPrzyciskIndeksowania, at, Value());
    }
    const Value drag = get(head, "lbDown");
    for (const auto& child : cells->children()) set(Value(std::static_pointer_cast<Object>(child)), "lbDown", drag);
    aPoczatkowaKolejnosc = Value(makeArray(Scrollable->items()));
    return me;
}

Value ProstaPrzegladarka::DelColumn(const Value& n) {
    const long at = static_cast<long>(n.toNumber(0));
    for (const ArrayRef& list : {aPrzyciskIndeksowania, aIndeks, aNaglowek, colType, aOryginalnaSzerokosc,
                                 aKolumnaSumowana, aKolumnaSumowanaNazwa, aKolumnaWyliczeniowa})
        AErase(list, at);
    // The sort column keeps pointing at its own column, or at none once it is gone.
    if (at == nIndeks) nIndeks = 0;
    else if (at >= 1 && at < nIndeks) --nIndeks;
    const Value removed = XbpBrowse::DelColumn(static_cast<int>(at));
    aPoczatkowaKolejnosc = Value(makeArray(Scrollable->items()));
    return removed;
}

Value ProstaPrzegladarka::SetLeftFrozen(const Value& aColumns) {
    const Value before = XbpBrowse::SetLeftFrozen(aColumns);
    if (!aColumns.isArray()) return before;
    for (const Value& v : aColumns.asArray()->items()) {
        const int n = static_cast<int>(v.toNumber(0));
        if (!v.isNumber() || n < 1 || n > ColCount) continue;
        if (auto col = std::dynamic_pointer_cast<XbpCustomColumn>(send(Value(self()), "GetColumn", Value(n)).asObject()))
            col->Frozen = true;
    }
    aPoczatkowaKolejnosc = Value(makeArray(Scrollable->items()));
    return before;
}

Value ProstaPrzegladarka::ustawNaglowek(const Value& nColumn, const Value& cText) {
    const Value me(self());
    const Value head = heading(static_cast<int>(nColumn.toNumber(0)));
    auto cells = std::dynamic_pointer_cast<XbpCellGroup>(head.asObject());
    if (!cells) return me;
    if (cells->GetCell(Value(1)) == cText) return me;
    for (const auto& child : cells->children())
        if (std::dynamic_pointer_cast<XbpStatic>(child) && child->status() == 1) child->destroy();
    std::string text = headingLayout(cText.toText());
    auto firstLine = [](const std::string& t) { return t.substr(0, t.find('\r')); };
    cells->SetCell(Value(1), Value(firstLine(text)), Value(), Value(true));
    int k = 1;
    const double width = widthOf(head);
    for (std::size_t cr = text.find('\r'); cr != std::string::npos; cr = text.find('\r')) {
        text = text.substr(cr + 1);
        const std::string line = firstLine(text);
        if (line.empty()) continue;
        ++k;
        const Value label = send(ClassObject("XbpStaticScalable"), "new", head, Value(),
                                 pair(2, scaled((Wiersze - k) * 20.0 + 5)), pair(width - 4, scaled(20)));
        set(label, "type", Value(kTextStatic));
        set(label, "options", Value(1));
        set(label, "caption", Value(line));
        std::weak_ptr<Object> weak = self();
        std::weak_ptr<Object> self_label = label.asObject();
        set(label, "rbDown", Value(makeBlock([weak, self_label](Args& b) -> Value {
                auto me = weak.lock();
                auto l = self_label.lock();
                if (!me || !l) return {};
                const Value pos = send(Value(l), "currentPos");
                const Value click = arg(b, 0);
                const Value at = pair(pos.asArray()->get(1).toNumber(0) + click.asArray()->get(1).toNumber(0),
                                      pos.asArray()->get(2).toNumber(0) + click.asArray()->get(2).toNumber(0));
                return send(Value(me), "NaglowekRbDown", at, send(Value(l), "setOwner"));
            })));
        send(label, "create");
    }
    send(head, "invalidateRect");
    return me;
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
        callFunction("DbSelectArea", WorkSpace);
        const Value statement = callFunction("DbInfo", Value(1));
        if (!statement.isEmpty()) {
            const Value oem = callFunction("ConvToOemCP", statement);
            if (!(tag("removeTag", oem, "TOP") == oem)) forced = placeholder = true;
        }
    }
    if (!shown && !forced) {
        if (lIsSQLTable) odswiezMinimalnaLiczbeZnakow();
        return me;
    }
    Value orderBy = orderArg.isNil() ? cOrderBy : orderArg;
    Value where = whereArg.isText() ? whereArg : Value();
    if (!orderBy.isText()) orderBy = Value();
    if (!flag.isLogical()) flag = Value();
    callFunction("DbSelectArea", WorkSpace);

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
                przedluzOknoWyszukiwania();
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
        if (!callFunction("DbLocate", bDbLocate).toLogical(false)) callFunction("DbGoTop");
        bDbLocate = Value();
    }
    lOdswiez = false;
    if (!lSupressRefresh) XbpBrowse::RefreshAll();
    if (placeholder) lOdswiez = true;
    return me;
}

Value ProstaPrzegladarka::scan() {
    const Value me(self());
    callFunction("DbSelectArea", WorkSpace);
    if (!lIsSQLTable) {
        // No text, no seek: Esc or Backspace with no search running keep the record.
        if (cScan.isEmpty()) return {};
        const Value before = callFunction("RecNo");
        if (callFunction("DbSeek", cScan).toLogical(false)) {
            if (!(callFunction("RecNo") == before)) {
                RefreshAll();
                if (ItemMarkedSlot.isBlock()) Eval(ItemMarkedSlot);
            }
        } else {
            callFunction("DbGoto", before);
        }
        return {};
    }
    Value text = tag("removeTag", callFunction("ConvToOemCP", callFunction("DbInfo", Value(1))), "TOP");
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
    const Value filter = callFunction("DbFilter");
    RefreshAll(where, orderBy, Value(false));
    if (!filter.isEmpty()) callFunction("DbSetFilter", Value(), filter);
    XbpBrowse::RefreshAll();
    if (ItemMarkedSlot.isBlock()) Eval(ItemMarkedSlot);
    return {};
}

// Sort order and widths -------------------------------------------------------------

Value ProstaPrzegladarka::Indeksuj(const Value& what, const Value& lRefresh, const Value& third) {
    const Value me(self());
    const Value target = what.isNil() ? Value(nIndeks) : what;
    bool refresh = lRefresh.isLogical() ? lRefresh.asLogical() : isVisible();
    const Value thirdArg = third.isNil() ? Value(true) : third;
    callFunction("DbSelectArea", WorkSpace);
    for (int i = 1; i <= ColCount; ++i) {
        const Value button = aPrzyciskIndeksowania->get(static_cast<std::size_t>(i));
        if (!button.isObject()) continue;
        auto part = std::dynamic_pointer_cast<XbpStatic>(button.asObject());
        // A button that ustawNaglowek destroyed takes no picture.
        const bool live = part && part->status() == 1;
        const bool asked = target.isObject() ? target.asObject() == heading(i).asObject()
                                             : static_cast<int>(target.toNumber(-1)) == i;
        if (!asked) {
            if (live) part->setCaption(sortPicture(1));
            continue;
        }
        send(me, "zniszczOknoWyszukiwania");
        if (live) part->setCaption(sortPicture(2));
        if (nIndeks != i) {
            const Value key = aIndeks->get(static_cast<std::size_t>(i));
            if (key.isNumber()) {
                callFunction("OrdSetFocus", key);
            } else if (key.isText()) {
                cOrderBy = Value("ORDER BY " + key.asText());
                if (refresh) send(me, "RefreshAll", Value(), cOrderBy, thirdArg);
                else lOdswiez = true;
                refresh = false;
            }
            nIndeks = i;
        } else {
            refresh = false;
        }
    }
    if (bOnReIndex.isBlock()) Eval(bOnReIndex);
    if (refresh) {
        if (lIsSQLTable) send(me, "RefreshAll");
        else XbpBrowse::RefreshAll();
    }
    return me;
}

Value ProstaPrzegladarka::zmienSzerokoscKolumny(const Value& head) {
    auto cells = std::dynamic_pointer_cast<XbpPartHandler>(head.asObject());
    if (cells) {
        const double width = widthOf(head);
        for (const auto& child : cells->children()) {
            if (!isTextStatic(child)) continue;
            const Value c(std::static_pointer_cast<Object>(child));
            const Value pos = send(c, "currentPos");
            send(c, "setPosAndSize", pair(2, pos.asArray()->get(2).toNumber(0)), pair(width - 4, heightOf(c)));
        }
    }
    ResizeColumns();
    invalidateRect();
    return Value(self());
}

Value ProstaPrzegladarka::ResizeColumns() {
    if (ColCount == 1) przeskalujProporcjonalnie(Value(1));
    if (ColCount == 2)
        przeskalujProporcjonalnie(Value(aOryginalnaSzerokosc->get(1).toNumber(0) > aOryginalnaSzerokosc->get(2).toNumber(0) ? 1 : 2));
    return {};
}

Value ProstaPrzegladarka::przeskalujProporcjonalnie(const Value& nColumn, const Value& lOnlyWhenFits) {
    const Value me(self());
    const bool onlyWhenFits = lOnlyWhenFits.toLogical(false);
    std::vector<Value> cols;
    std::vector<double> widths;
    double sum = 0;
    for (int i = 1; i <= ColCount; ++i) {
        cols.push_back(send(me, "GetColumn", Value(i)));
        widths.push_back(widthOf(cols.back()));
        sum += widths.back();
    }
    const auto kids = children();
    double available = kids.size() >= 2 ? widthOf(Value(std::static_pointer_cast<Object>(kids[1]))) : 0;
    for (const Value& n : LeftFrozen->items()) {
        const int i = static_cast<int>(n.toNumber(0));
        if (i >= 1 && i <= ColCount) available += widths[static_cast<std::size_t>(i - 1)];
    }
    if (onlyWhenFits && sum > available) return me;
    if (cols.empty()) return me;
    const int n = static_cast<int>(nColumn.toNumber(0));
    if (nColumn.isNumber() && n <= ColCount && n > 1) {
        // A browse narrower than its other columns leaves this one at 0, never below.
        auto& w = widths[static_cast<std::size_t>(n - 1)];
        w = std::max(0.0, w - sum + available);
    } else if (sum != 0) {
        for (double& w : widths) w = w * available / sum;
    } else {
        for (double& w : widths) w = available / ColCount;
    }
    for (std::size_t i = 0; i < cols.size(); ++i) send(cols[i], "SetSize", pair(widths[i], heightOf(cols[i])), Value(false));
    send(me, "setSize", send(me, "currentSize"));
    RefreshAll();
    return me;
}

// Cell and column tools, context menus ------------------------------------------------

namespace {

constexpr int64_t kActivate = 1048609;

bool hasField(const char* name) { return callFunction("FieldPos", Value(name)).toNumber(0) > 0; }
Value fieldValue(const char* name) { return callFunction("FieldGet", callFunction("FieldPos", Value(name))); }

// Rows a colour block paints in the footer colour are summary rows: no sum counts them.
bool isSummaryRow(const Value& colours) {
    if (!colours.isArray() || colours.asArray()->size() < 2) return false;
    return colours.asArray()->get(2) == Value(GraMakeRGBColor(91, 192, 222));
}

// A text counts as the number it shows: a decimal comma, blanks between thousands.
double summedValue(const Value& v) {
    if (v.isNumber()) return v.asNumber();
    if (!v.isText()) return 0;
    std::string t;
    for (char ch : v.asText()) {
        if (ch == ',') t += '.';
        else if (ch != ' ') t += ch;
    }
    return callFunction("Val", Value(t)).toNumber(0);
}

std::shared_ptr<XbpMenu> popupMenu(const Value& parent = {}, const std::string& title = {}) {
    auto menu = std::make_shared<XbpMenu>();
    Args a{parent};
    menu->init(a);
    if (!title.empty()) menu->title = Value(title);
    menu->create();
    return menu;
}

void addItem(XbpMenu& menu, const std::string& caption, const Value& action) {
    menu.addItem(Value(makeArray({Value(caption), action})));
}
void addSeparator(XbpMenu& menu) {
    menu.addItem(Value(makeArray({Value(), Value(), Value(XbpMenuBar::kStyleSeparator), Value(0)})));
}

// The menus hold their actions only while they are shown; the browse is
// reached weakly, so a menu never keeps it alive.
template <class F>
Value action(const std::weak_ptr<Object>& weak, F body) {
    return Value(makeBlock([weak, body](Args&) -> Value {
        auto me = std::dynamic_pointer_cast<ProstaPrzegladarka>(weak.lock());
        if (me) body(*me);
        return {};
    }));
}

}  // namespace

Value ProstaPrzegladarka::ImportujNadpisujacWgKlucza(const Value& cField) {
    if (!aImportujNadpisujacWgKlucza.isArray()) aImportujNadpisujacWgKlucza = Value(makeArray());
    aImportujNadpisujacWgKlucza.asArray()->add(cField);
    return Value(self());
}

Value ProstaPrzegladarka::pokazAutora() {
    callFunction("DbSelectArea", WorkSpace);
    std::string text;
    if (hasField("WST_UZYTK") && hasField("WST_DATA") && hasField("ZMI_UZYTK") && hasField("ZMI_DATA")) {
        const Value madeOn = fieldValue("WST_DATA"), madeBy = fieldValue("WST_UZYTK");
        const Value changedOn = fieldValue("ZMI_DATA"), changedBy = fieldValue("ZMI_UZYTK");
        auto line = [](const char* what, const Value& on, const Value& by) {
            std::string s = what + callFunction("DToC", on).toText();
            if (!by.isEmpty()) s += " przez " + trimmed(by.toText());
            return s;
        };
        if (!madeOn.isEmpty()) text = line("Utworzony ", madeOn, madeBy);
        if (!changedOn.isEmpty() && (!(changedOn == madeOn) || changedBy.toText() != madeBy.toText())) {
            if (!text.empty()) text += "\r\n";
            text += line("Ostatnio modyfikowany ", changedOn, changedBy);
        }
    }
    if (text.empty()) text = "Brak informacji o autorze";
    Powiadomienie(text);
    return {};
}

Value ProstaPrzegladarka::kopiuj(const Value& nColumn, const Value& nRow) {
    // Without a row the current one is meant: row 0 would be the record above the top row.
    const int row = nRow.isNumber() ? static_cast<int>(nRow.asNumber()) : RowPos;
    const Value col = send(Value(self()), "getColumn", nColumn);
    if (!col.isObject()) return {};
    callFunction("DbSelectArea", WorkSpace);
    const Value record = callFunction("RecNo");
    callFunction("DbSkip", Value(row - RowPos));
    Value value;
    const auto failure = guarded([&] { value = Eval(get(col, "dataLink")); });
    callFunction("DbGoto", record);
    if (failure) raise(*failure);
    auto clipboard = std::make_shared<XbpClipboard>();
    clipboard->create();
    if (clipboard->open()) {
        clipboard->clear();
        clipboard->setBuffer(Value(trimmed(Var2Char(value))), Value(1));
        clipboard->close();
    }
    clipboard->destroy();
    return {};
}

Value ProstaPrzegladarka::sumuj(const Value& nColumn) {
    const Value me(self());
    const int before = selectedArea();
    const Value col = send(me, "getColumn", nColumn);
    callFunction("DbSelectArea", WorkSpace);
    const Value record = callFunction("RecNo");
    double sum = 0, count = 0;
    std::optional<double> lowest, highest;
    const auto failure = guarded([&] {
        Value colours = get(col, "ColorBlock");
        if (colours.isEmpty()) colours = send(me, "ColorBlock");
        for (callFunction("DbGoTop"); !callFunction("Eof").toLogical(true); callFunction("DbSkip")) {
            const Value value = Eval(get(col, "dataLink"));
            if (colours.isBlock() && isSummaryRow(Eval(colours))) continue;
            const double n = summedValue(value);
            if (!lowest) lowest = highest = n;
            sum += n;
            highest = std::max(*highest, n);
            lowest = std::min(*lowest, n);
            ++count;
        }
    });
    if (failure) {
        Diagnostyka::raportujBlad(Value(std::static_pointer_cast<Object>(std::make_shared<Error>(*failure))));
        Niepowodzenie("Nie można dokonać operacji na wybranej kolumnie"_cp);
    } else {
        const double low = lowest.value_or(0), high = highest.value_or(0);
        const int d = MinimalnaIloscMiejscPoPrzecinku({sum, low, high});
        auto shown = [d](double n) { return StrTrim(Value(n), 18, d); };
        const std::string caption = aNaglowek->get(static_cast<std::size_t>(nColumn.toNumber(0))).toText();
        InfoBox("Podsumowanie kolumny \""_cp + caption + "\"\r\n\r\n" +
                "Suma wartości:\t\t"_cp + shown(sum) + "\r\n" +
                "Liczba pozycji:\t\t"_cp + StrTrim(Value(count)) + "\r\n" +
                "Średnia wartość:\t\t"_cp + shown(sum / (count == 0 ? 1 : count)) + "\r\n" +
                "Minimalna wartość:\t\t"_cp + shown(low) + "\r\n" +
                "Maksymalna wartość:\t"_cp + shown(high));
    }
    callFunction("DbSelectArea", WorkSpace);
    callFunction("DbGoto", record);
    callFunction("DbSelectArea", Value(before));
    return {};
}

Value ProstaPrzegladarka::NaglowekRbDown(const Value& aPos, const Value& oHeading) {
    if (ColCount <= 1) return {};
    const Value me(self());
    const std::weak_ptr<Object> weak = self();
    const std::weak_ptr<Object> heading = oHeading.isObject() ? oHeading.asObject() : nullptr;
    auto menu = popupMenu();
    auto add = [&](int n, const std::string& caption) {
        addItem(*menu, caption, action(weak, [n, heading](ProstaPrzegladarka& b) {
                    if (auto h = heading.lock()) send(Value(b.self()), "MenuItemSelected", Value(n), Value(h));
                }));
    };
    add(1, "~Przywróć domyślną szerokość"_cp);
    add(2, "Przesuń w lewo"_cp);
    add(3, "Przesuń w prawo"_cp);
    add(4, "~Sortuj");
    add(5, "~Ukryj");
    auto hidden = popupMenu(Value(menu), "~Odkryj");
    int shown = 0;
    for (int i = 1; i <= ColCount; ++i) {
        if (widthOf(send(me, "getColumn", Value(i))) != 0) {
            ++shown;
            continue;
        }
        const int k = hidden->numItems() + 1;
        addItem(*hidden, aNaglowek->get(static_cast<std::size_t>(i)).toText(),
                action(weak, [k](ProstaPrzegladarka& b) { send(Value(b.self()), "MenuOdkryj", Value(k)); }));
    }
    menu->addItem(Value(std::static_pointer_cast<Object>(hidden)));
    add(7, "Dop~asuj kolumnę do szerokości okna"_cp);
    addSeparator(*menu);
    add(9, "P~rzywróć domyślne ustawienia tabeli"_cp);
    add(10, "Dopasu~j tabelę do szerokości okna"_cp);
    addSeparator(*menu);
    add(12, "Prze~licz liczbę pozycji"_cp);
    add(13, "S~umuj według kolumny"_cp);
    add(14, "~Odśwież zawartość tabeli"_cp);
    addSeparator(*menu);
    add(16, "~Eksport zawartości tabeli"_cp);
    add(17, "~Import zawartości tabeli"_cp);
    add(18, "~Drukuj zawartości tabeli"_cp);

    if (hidden->numItems() == 0) menu->disableItem(Value(6));
    else menu->enableItem(Value(6));
    const int clicked = columnOfHeading(oHeading);
    if (clicked > 0 && aPrzyciskIndeksowania->get(static_cast<std::size_t>(clicked)).isObject()) menu->enableItem(Value(4));
    else menu->disableItem(Value(4));
    // The last column shown cannot be hidden.
    if (shown > 1) menu->enableItem(Value(5));
    else menu->disableItem(Value(5));
    menu->popUp(me, aPos);
    menu->destroy();
    return me;
}

int ProstaPrzegladarka::columnOfHeading(const Value& oHeading) {
    if (!oHeading.isObject()) return 0;
    for (int i = 1; i <= ColCount; ++i)
        if (heading(i).isObject() && heading(i).asObject() == oHeading.asObject()) return i;
    return 0;
}

Value ProstaPrzegladarka::MenuItemSelected(const Value& nItem, const Value& oHeading) {
    const Value me(self());
    const int i = columnOfHeading(oHeading);
    if (i == 0) return me;
    const Value n(i);
    switch (static_cast<int>(nItem.toNumber(0))) {
        case 1: send(me, "PrzywrocKolumne", n); break;
        // Protected, so not reachable by name: called as the class's own.
        case 2: moveColumn(n, Value(-1)); break;
        case 3: moveColumn(n, Value(1)); break;
        case 4: {
            const Value button = aPrzyciskIndeksowania->get(static_cast<std::size_t>(i));
            const Value click = button.isObject() ? get(button, "lbClick") : Value();
            if (click.isBlock()) Eval(click, Value(), Value(), button);
            break;
        }
        case 5: send(me, "ukryjKolumne", n); break;
        case 7: send(me, "przeskalujProporcjonalnie", n, Value(true)); break;
        case 9: {
            for (int k = 1; k <= ColCount; ++k) {
                const Value col = send(me, "getColumn", Value(k));
                send(col, "SetSize", pair(aOryginalnaSzerokosc->get(static_cast<std::size_t>(k)).toNumber(0), heightOf(col)));
                send(col, "show");
            }
            if (aPoczatkowaKolejnosc.isArray()) Scrollable = makeArray(aPoczatkowaKolejnosc.asArray()->items());
            send(me, "setSize", send(me, "currentSize"));
            break;
        }
        case 10: send(me, "przeskalujProporcjonalnie"); break;
        case 12: send(me, "przeliczIloscPozycji"); break;
        case 13: send(me, "sumuj", n); break;
        case 14: {
            // The browse's own table goes to its first record, whatever the caller had selected.
            const int before = selectedArea();
            lOdswiez = true;
            callFunction("DbSelectArea", WorkSpace);
            callFunction("DbGoTop");
            send(me, "RefreshAll");
            callFunction("DbSelectArea", Value(before));
            break;
        }
        case 16: send(ClassObject("EksportPrzegladarki"), "new", me); break;
        case 17: send(ClassObject("ImportPrzegladarki"), "new", me, aImportujNadpisujacWgKlucza); break;
        case 18: send(ClassObject("WydrukPrzegladarki"), "new", me, Value(), Value(true)); break;
        default: break;
    }
    return me;
}

Value ProstaPrzegladarka::MenuOdkryj(const Value& nWhich) {
    const Value me(self());
    int n = static_cast<int>(nWhich.toNumber(0));
    for (int i = 1; i <= ColCount; ++i) {
        const Value col = send(me, "getColumn", Value(i));
        if (widthOf(col) != 0 || --n != 0) continue;
        // Never narrower than its caption and 15 pixels.
        double width = aOryginalnaSzerokosc->get(static_cast<std::size_t>(i)).toNumber(0);
        if (auto cells = std::dynamic_pointer_cast<XbpPartHandler>(heading(i).asObject()))
            for (const auto& child : cells->children())
                if (isTextStatic(child)) width = std::max(width, widthOf(Value(std::static_pointer_cast<Object>(child))) + 15);
        send(col, "SetSize", pair(width, heightOf(col)), Value(false));
        send(col, "show");
        send(me, "setSize", send(me, "currentSize"));
        return {};
    }
    return me;
}

Value ProstaPrzegladarka::KolumnaRbDown(const Value& aPos, const Value& aCell) {
    const Value me(self());
    const std::weak_ptr<Object> weak = self();
    const int before = selectedArea();
    // The fields tested and read are the browse's table's, whatever the caller had selected.
    callFunction("DbSelectArea", WorkSpace);
    const ArrayRef cell = aCell.isArray() ? aCell.asArray() : makeArray();
    const Value row = cell->get(1), column = cell->get(2);
    auto menu = popupMenu();

    addItem(*menu, "~Kopiuj", action(weak, [row, column](ProstaPrzegladarka& b) { send(Value(b.self()), "kopiuj", column, row); }));
    auto moving = popupMenu(Value(menu), "~Poruszanie się"_cp);
    auto move = [&](const std::string& caption, void (*step)()) {
        addItem(*moving, caption, action(weak, [step](ProstaPrzegladarka& b) {
                    callFunction("DbSelectArea", b.WorkSpace);
                    step();
                    send(Value(b.self()), "RefreshAll");
                }));
    };
    move("~Pierwszy rekord", [] { callFunction("DbGoTop"); });
    move("Pop~rzedni rekord", [] { callFunction("DbSkip", Value(-1)); });
    move("~Następny rekord"_cp, [] {
        callFunction("DbSkip", Value(1));
        if (callFunction("Eof").toLogical(false)) callFunction("DbGoBottom");
    });
    move("~Ostatni rekord", [] { callFunction("DbGoBottom"); });
    menu->addItem(Value(std::static_pointer_cast<Object>(moving)));

    const Value owner = send(me, "setOwner");
    if (owner.isObject() && IsMemberVar(owner, "Ramka")) {
        auto operations = popupMenu(Value(menu), "~Operacje");
        const Value frame = get(owner, "Ramka");
        const Value buttons = frame.isObject() ? get(frame, "Przycisk") : Value();
        const std::weak_ptr<Object> weakOwner = owner.asObject();
        const std::size_t count = buttons.isArray() ? buttons.asArray()->size() : 0;
        for (std::size_t n = 1; n <= count; ++n) {
            const Value caption = get(buttons.asArray()->get(n), "caption");
            addItem(*operations,
                    caption.isText() ? trimmed(caption.asText()) : "Użyj przycisku "_cp + std::to_string(n),
                    action(weak, [weakOwner, n](ProstaPrzegladarka&) {
                        // A disabled button ignores the event, so it runs nothing.
                        auto o = weakOwner.lock();
                        if (!o || !IsMemberVar(Value(o), "Ramka")) return;
                        const Value frame = get(Value(o), "Ramka");
                        const Value list = frame.isObject() ? get(frame, "Przycisk") : Value();
                        if (list.isArray() && n <= list.asArray()->size())
                            PostAppEvent(kActivate, Value(), Value(), list.asArray()->get(n));
                    }));
        }
        menu->addItem(Value(std::static_pointer_cast<Object>(operations)));
    }

    if (hasField("NAZWA_SKR")) {
        const Value shortName = fieldValue("NAZWA_SKR");
        std::string email;
        // The short name is data: it goes to the query as a bound parameter.
        const auto failure = guarded([&] {
            if (!callFunction("Xql", Value("FROM KLIENT WHERE NAZWA_SKR={1}"), shortName).toLogical(false)) return;
            const auto read = guarded([&] { email = trimmed(fieldValue("EMAIL").toText()); });
            callFunction("XqlClose");
            if (read) raise(*read);
        });
        if (failure) Diagnostyka::raportujBlad(Value(std::static_pointer_cast<Object>(std::make_shared<Error>(*failure))));
        callFunction("DbSelectArea", WorkSpace);
        addSeparator(*menu);
        if (classIfAny("PlanKlientow").isObject())
            addItem(*menu, "Edycja ~kontrahenta", action(weak, [shortName](ProstaPrzegladarka&) {
                        send(ClassObject("PlanKlientow"), "EdytujKontrahenta", shortName);
                    }));
        if (!email.empty())
            addItem(*menu, "Wyślij ~E-mail do kontrahenta"_cp,
                    action(weak, [email](ProstaPrzegladarka&) { callFunction("StartEmail", Value(email)); }));
        if (classIfAny("RaportObrotowSkrocony").isObject())
            addItem(*menu, "Zestawienie ~obrotów kontrahenta"_cp, action(weak, [shortName](ProstaPrzegladarka&) {
                        send(ClassObject("RaportObrotowSkrocony"), "new", Value(), Value(), shortName);
                    }));
    }
    if (hasField("MAGAZYN") && hasField("INDEX")) {
        // The goods item is read when the item is picked, from the browse's table.
        auto goods = [](ProstaPrzegladarka& b) {
            const int caller = selectedArea();
            callFunction("DbSelectArea", b.WorkSpace);
            std::pair<Value, Value> key{fieldValue("MAGAZYN"), fieldValue("INDEX")};
            callFunction("DbSelectArea", Value(caller));
            return key;
        };
        if (classIfAny("PlanTowarow").isObject())
            addItem(*menu, "Edycja ~towaru", action(weak, [goods](ProstaPrzegladarka& b) {
                        const auto [store, index] = goods(b);
                        send(ClassObject("PlanTowarow"), "EdytujTowar", store, index);
                    }));
        if (classIfAny("RaportObrotowSkrocony").isObject())
            addItem(*menu, "Zestawienie ~obrotów towaru"_cp, action(weak, [goods](ProstaPrzegladarka& b) {
                        const auto [store, index] = goods(b);
                        send(ClassObject("RaportObrotowSkrocony"), "new", store, index);
                    }));
    }

    addSeparator(*menu);
    addItem(*menu, "Prze~licz liczbę pozycji"_cp,
            action(weak, [](ProstaPrzegladarka& b) { send(Value(b.self()), "przeliczIloscPozycji"); }));
    addItem(*menu, "S~umuj według kolumny"_cp, action(weak, [column](ProstaPrzegladarka& b) { send(Value(b.self()), "sumuj", column); }));
    addItem(*menu, "O~dśwież"_cp, action(weak, [](ProstaPrzegladarka& b) { send(Value(b.self()), "Odswiez"); }));
    addSeparator(*menu);
    addItem(*menu, "~Eksport zawartości tabeli"_cp, action(weak, [](ProstaPrzegladarka& b) {
                send(ClassObject("EksportPrzegladarki"), "new", Value(b.self()));
            }));
    addItem(*menu, "~Import zawartości tabeli"_cp, action(weak, [](ProstaPrzegladarka& b) {
                send(ClassObject("ImportPrzegladarki"), "new", Value(b.self()), b.aImportujNadpisujacWgKlucza);
            }));
    addItem(*menu, "~Drukuj zawartości tabeli"_cp, action(weak, [](ProstaPrzegladarka& b) {
                send(ClassObject("WydrukPrzegladarki"), "new", Value(b.self()), Value(), Value(true));
            }));
    addSeparator(*menu);
    if (Diagnostyka::wlaczona())
        addItem(*menu, "Pokaż ~rekord"_cp,
                action(weak, [](ProstaPrzegladarka& b) { Diagnostyka::raportujRekord(b.WorkSpace); }));
    addItem(*menu, "Pokaż ~autora"_cp, action(weak, [](ProstaPrzegladarka& b) { send(Value(b.self()), "pokazAutora"); }));

    menu->popUp(me, aPos);
    menu->destroy();
    callFunction("DbSelectArea", Value(before));
    return me;
}

// Paging, positions, the keyboard and row walking ---------------------------------------

namespace {

constexpr int64_t kKeyboardEvent = 1048580;
constexpr double kFullListing = 100000;
constexpr int kFrameNormal = 3;
constexpr int kPageBack = 3;  // the vertical scroll bar's one-page-up command

// Sets a flag back on every way out, so an error half-way never leaves it set.
class Restore {
public:
    explicit Restore(std::function<void()> undo) : undo_(std::move(undo)) {}
    ~Restore() { undo_(); }
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;

private:
    std::function<void()> undo_;
};

bool isSearchKey(int64_t code) {
    const bool character = code >= 0 && code < 255 && XbpCustomBrowse::inSearchSet(static_cast<char>(code));
    return character || code == key::Backspace || code == key::Esc || code == key::ctrl('V') ||
           code == key::ShiftIns;
}

Value fieldNamed(const char* name) { return hasField(name) ? fieldValue(name) : Value(); }

bool ctrlDown() { return AppKeyState(key::CtrlKey) == 1; }

}  // namespace

// A paged browse reads the record's place in the whole query, then the page
// that holds it, and puts the cursor on it.
Value ProstaPrzegladarka::MaintainPosition(const Value& id) {
    if (!lPaging) return {};
    // Both re-queries run on the browse's own statement.
    callFunction("DbSelectArea", WorkSpace);
    const Value wanted = id.isNil() ? send(manager(), "getCurrentID") : id;
    const double size = PageSize().toNumber(0);
    if (size == 0) return {};
    Args listing{cWhere, cOrderBy, Value(false), Value(1), Value(kFullListing), Value(-1)};
    setWorkspace(send(manager(), "Requery", listing));
    send(manager(), "goToID", wanted);
    // An empty listing gives row 0; page 0 would ask for a negative offset.
    const double page = std::max(1.0, std::ceil(fieldNamed("NUMBER").toNumber(0) / size));
    Args onPage{cWhere, cOrderBy, Value(true), Value(page), Value(size), Value(0)};
    setWorkspace(send(manager(), "Requery", onPage));
    showRowOfPage();
    send(oPager, "UstawStrone", Value(page));
    return {};
}

// The rows above the current one in the page: back by a page and forward again.
void ProstaPrzegladarka::showRowOfPage() {
    callFunction("DbSelectArea", WorkSpace);
    const double size = PageSize().toNumber(0);
    const int above = static_cast<int>(-callFunction("DbSkipper", Value(-size)).toNumber(0));
    callFunction("DbSkipper", Value(above));
    if (above != 0) goToRowPos(above);
}

Value ProstaPrzegladarka::goToRowPos(int n) {
    VScroll(Value(makeArray({Value(0), Value(kPageBack)})));
    StableEvents();
    nNewRowPos = n + 1;
    RowPos = 1;
    nCurrentRow = 1;
    lRedrawInvisible = true;
    RefreshRows(1, RowCount, true);
    invalidateRect();
    StableEvents();
    return Value(self());
}

Value ProstaPrzegladarka::wlaczPaging() {
    lPaging = true;
    return {};
}

Value ProstaPrzegladarka::wylaczPaging() {
    lPaging = false;
    send(Value(self()), "RefreshAll");
    return {};
}

Value ProstaPrzegladarka::page() const { return oPager.isObject() ? get(oPager, "nStrona") : Value(); }

Value ProstaPrzegladarka::setPage(const Value& n) {
    if (!n.isEmpty() && oPager.isObject()) set(oPager, "nStrona", n);
    return page();
}

// The window whose drawing area holds the browse: the parent of its parent.
Value ProstaPrzegladarka::holdingWindow() const {
    const auto parent = parentPart();
    const auto holder = parent ? parent->parentPart() : nullptr;
    return holder ? Value(std::static_pointer_cast<Object>(holder)) : Value();
}

// The key table, first match ends the key; the rest goes to the grid.
Value ProstaPrzegladarka::keyboardKey(const Value& keyValue, const Value& mp2) {
    if (status() != 1) return {};
    const Value me(self());
    przedluzOknoWyszukiwania();
    const auto code = static_cast<int64_t>(keyValue.toNumber(0));
    const bool textSorted = nIndeks >= 1 && colType->get(static_cast<std::size_t>(nIndeks)) == Value("C");
    if (isSearchKey(code)) {
        if (code == key::Space && cScan.isEmpty()) {
            const Value plan = classIfAny("Plan"), marking = classIfAny("PlanZaznaczanie");
            const Value window = holdingWindow();
            if (window.isObject() && plan.isObject() && marking.isObject() && isDerivedFrom(window, plan) &&
                isDerivedFrom(window, marking)) {
                send(window, "Zaznacz");
                return me;
            }
            return gridKeyboard(keyValue, mp2);
        }
        if (textSorted) send(me, "szukaj", keyValue);
    }
    if (code == key::Enter && lScanOnEnterOnly && textSorted) {
        send(me, "szukaj", Value(13));
        return me;
    }
    if (lPaging && oPager.isObject()) {
        const char* turn = code == key::PgUp ? "PoprzedniaStrona"
                           : code == key::PgDn ? "NastepnaStrona"
                           : code == key::Home ? "PierwszaStrona"
                           : code == key::End  ? "OstatniaStrona"
                                              : nullptr;
        if (turn) {
            send(oPager, turn);
            return me;
        }
    }
    if (code == key::ctrl('A') && ctrlDown() && pressButton(code)) return me;
    if (code == key::Ins || code == key::CtrlIns || code == key::Del) {
        pressButton(code);
        return me;
    }
    if (code == key::Enter &&
        send(ClassObject("SkrotyKlawiszowe"), "obsluz", Value(13), Value(), me).toLogical(false))
        return me;
    return gridKeyboard(keyValue, mp2);
}

void ProstaPrzegladarka::keyboard(const Value& key, const Value& mp2) { keyboardKey(key, mp2); }

// The grid's own key handling, with the grid's result.
Value ProstaPrzegladarka::gridKeyboard(const Value& key, const Value& mp2) {
    if (takeKey(static_cast<int64_t>(key.toNumber(0)))) return Value(self());
    XbpStatic::keyboard(key, mp2);
    return {};
}

// The first push button under the browse's parent whose trimmed caption the
// key asks for gets the activation event, as a click would post it; the GUI
// layer drops it for a button that is disabled or hidden.
bool ProstaPrzegladarka::pressButton(int64_t code) {
    const auto parent = parentPart();
    const Value buttonClass = classIfAny("ProstyPrzycisk");
    if (!parent || !buttonClass.isObject()) return false;
    const auto wanted = [code](const std::string& caption) {
        switch (code) {
            case key::ctrl('A'): return caption == "Z/O zmień"_cp;
            case key::Ins: return !ctrlDown() && (caption == "Nowy" || caption == "Dodaj");
            case key::CtrlIns: return ctrlDown() && caption == "Klonuj";
            case key::Del: return caption == "Usuń"_cp;
            default: return false;
        }
    };
    const ArrayRef buttons = XbpFind(Value(std::static_pointer_cast<Object>(parent)), buttonClass);
    for (const Value& button : buttons->items()) {
        const Value caption = get(button, "caption");
        if (!caption.isText() || !wanted(trimmed(caption.asText()))) continue;
        PostAppEvent(kActivate, Value(), Value(), button);
        return true;
    }
    return false;
}

// Row walkers: each leaves the browse's work area selected and redraws nothing.
Value ProstaPrzegladarka::iterateRows(const Value& block) {
    const int before = selectedArea();
    callFunction("DbSelectArea", WorkSpace);
    const Value record = callFunction("RecNo");
    for (callFunction("DbGoTop"); !callFunction("Eof").toLogical(true); callFunction("DbSkip")) Eval(block);
    callFunction("DbGoto", record);
    callFunction("DbSelectArea", Value(before));
    return {};
}

Value ProstaPrzegladarka::przeliczIloscPozycji() {
    const Value wait = send(ClassObject("OknoOczekiwania"), "new", Value("Trwa przeliczanie ilości pozycji w tabeli"_cp));
    const int before = selectedArea();
    callFunction("DbSelectArea", WorkSpace);
    const Value record = callFunction("RecNo");
    long count = 0;
    callFunction("DbEval", Value(makeBlock([&count](Args&) {
                     ++count;
                     return Value();
                 })));
    callFunction("DbGoto", record);
    callFunction("DbSelectArea", Value(before));
    Powiadomienie("W tabeli znajduje się "_cp + std::to_string(count) + " pozycji.");
    send(wait, "destroy");
    return {};
}

Value ProstaPrzegladarka::skoczNaPoczatek() {
    callFunction("DbSelectArea", WorkSpace);
    callFunction("DbGoTop");
    return {};
}

Value ProstaPrzegladarka::koniec() {
    callFunction("DbSelectArea", WorkSpace);
    return callFunction("Eof");
}

Value ProstaPrzegladarka::nastepnyWiersz() {
    callFunction("DbSelectArea", WorkSpace);
    callFunction("DbSkip", Value(1));
    return {};
}

Value ProstaPrzegladarka::iloscWierszy() {
    callFunction("DbSelectArea", WorkSpace);
    return callFunction("RecCount");
}

Value ProstaPrzegladarka::numerWiersza() {
    callFunction("DbSelectArea", WorkSpace);
    return callFunction("RecNo");
}

Value ProstaPrzegladarka::idzDo(const Value& n) {
    callFunction("DbSelectArea", WorkSpace);
    callFunction("DbGoto", n);
    return {};
}

// The browse still shows the one-row placeholder it opened with: its
// statement holds the tagged TOP part, as a real "SELECT TOP 100" does not.
bool ProstaPrzegladarka::holdsPlaceholder() {
    const int before = selectedArea();
    callFunction("DbSelectArea", WorkSpace);
    const Value statement = callFunction("DbInfo", Value(1));
    callFunction("DbSelectArea", Value(before));
    if (statement.isEmpty()) return false;
    const Value oem = callFunction("ConvToOemCP", statement);
    return !(tag("removeTag", oem, "TOP") == oem);
}

Value ProstaPrzegladarka::skoczNaKoniec() {
    const Value me(self());
    if (!lPaging) {
        if (lIsSQLTable && holdsPlaceholder()) {
            lSkoczNaKoniec = true;
            return {};
        }
        PostAppEvent(kKeyboardEvent, Value(static_cast<double>(key::ctrl(key::PgDn))), Value(), me);
        return {};
    }
    const Value plan = classIfAny("Plan");
    const Value window = holdingWindow();
    if (window.isObject() && plan.isObject() && isDerivedFrom(window, plan) &&
        send(window, "getFrameState").toNumber(0) == kFrameNormal) {
        set(window, "ignoreRefresh", Value(true));
        StableEvents();
        set(window, "ignoreRefresh", Value(false));
    }
    {
        const Value m = manager();
        set(m, "onlyGetCountOnRequery", Value(true));
        const Restore countOnlyOnce([m] { set(m, "onlyGetCountOnRequery", Value(false)); });
        send(me, "RefreshAll");
    }
    send(oPager, "OstatniaStrona");
    return {};
}

Value ProstaPrzegladarka::pozycja() {
    const int before = selectedArea();
    callFunction("DbSelectArea", WorkSpace);
    Value position;
    if (lIsSQLTable && lPaging) position = Value(makeArray({cScan, page(), fieldNamed("ID")}));
    else if (lIsSQLTable) position = fieldNamed("ID");
    else position = callFunction("RecNo");
    callFunction("DbSelectArea", Value(before));
    return position;
}

// The first record of that ID from the top, or the top; in a paged browse the
// cursor then goes to its row of the page.
void ProstaPrzegladarka::locateId(const Value& id) {
    const Value found = Value(makeBlock([id](Args&) { return Value(fieldNamed("ID") == id); }));
    if (!callFunction("DbLocate", found).toLogical(false)) callFunction("DbGoTop");
    if (lPaging) showRowOfPage();
}

Value ProstaPrzegladarka::idzDoPozycji(const Value& position) {
    const Value me(self());
    const int before = selectedArea();
    const bool stored = !position.isEmpty() && lIsSQLTable && lPaging && position.isArray();
    // Refreshes stay off while the page is set, and come back on every way out.
    std::optional<Restore> refreshBack;
    if (stored) {
        lRefresh = false;
        refreshBack.emplace([this] { lRefresh = true; });
        StableEvents();
    }
    callFunction("DbSelectArea", WorkSpace);
    if (!position.isEmpty()) {
        if (lIsSQLTable) {
            Value id = position;
            if (stored) {
                const ArrayRef p = position.asArray();
                send(me, "szukaj", p->get(1));
                send(oPager, "UstawStrone", p->get(2), Value(true));
                lRefresh = true;
                send(me, "RefreshAll", Value(), Value(), Value(), Value(true));
                id = p->get(3);
            }
            locateId(id);
        } else {
            callFunction("DbGoto", position);
        }
    }
    XbpBrowse::RefreshAll();
    if (ItemMarkedSlot.isBlock()) Eval(ItemMarkedSlot);
    callFunction("DbSelectArea", Value(before));
    return {};
}

// Meant for a browse just made: it works on the selected work area, which is then the browse's own.
Value ProstaPrzegladarka::pozycjaPoczatkowa(const Value& position) {
    if (position.isEmpty()) return {};
    const Value me(self());
    Value kept = position;
    if (lIsSQLTable && !lPaging && holdsPlaceholder()) {
        bDbLocate = Value(makeBlock([position](Args&) { return Value(fieldNamed("ID") == position); }));
        return {};
    }
    if (lIsSQLTable) {
        if (lPaging && position.isArray()) {
            const ArrayRef p = position.asArray();
            send(me, "szukaj", p->get(1));
            send(oPager, "IdzDoStrony", p->get(2), Value(true));
            send(me, "RefreshAll", Value(), Value(), Value(), Value(true));
            kept = p->get(3);
        }
        locateId(kept);
    } else {
        callFunction("DbGoto", position);
    }
    nPozycjaPoczatkowa = kept;
    if (isVisible()) XbpBrowse::RefreshAll();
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
        .member("Workspace", &P::WorkspaceSlot)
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
