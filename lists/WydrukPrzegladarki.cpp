// The browse printout: settings from the host's print parameters, one table
// column per visible browse column, all rows collected first (a paging browse
// switched to all its rows for the walk), then the pages. The browse's current
// row is back afterwards; a paging browse finds it again by its identifier,
// since record numbers of a page do not survive the full re-read.
#include "lists/WydrukPrzegladarki.h"

#include <string>
#include <vector>

#include "platform/table/SelectedArea.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Var2Char.h"

namespace kad {

namespace {

// Width out of a size pair; anything but an array counts as 0, which makes the column hidden for
// the printout.
double first(const Value& pair) { return pair.isArray() ? pair.asArray()->get(1).toNumber(0) : 0; }
Value nth(const Value& list, std::size_t n) { return list.isArray() ? list.asArray()->get(n) : Value(); }

// Identity decides, not content: the value must be the very object the public variable holds. The
// value is dereferenced unchecked, so call this only after isObject(), as cellText does.
bool samePicture(const Value& v, const char* name) {
    const Value p = Publics::get(name);
    return p.isObject() && v.asObject().get() == p.asObject().get();
}

// The text a cell is printed with; a number also goes as itself.
std::string cellText(const Value& v) {
    if (v.isText()) return v.asText();
    if (v.isLogical()) return v.asLogical() ? "Tak" : "Nie";
    if (v.isNil()) return {};
    if (v.isDate()) return callFunction("DToC", v).toText();
    if (v.isObject()) {
        if (samePicture(v, "XbpBitmapYes")) return "Tak";
        if (samePicture(v, "XbpBitmapNo") || samePicture(v, "XbpBitmapCross")) return "Nie";
    }
    // Numbers end here, and so do objects that are none of the three known pictures.
    return Var2Char(v);
}

}  // namespace

Value WydrukPrzegladarki::init(Args& a) {
    const Value browse = arg(a, 0);
    const Value prepare = arg(a, 2).isLogical() ? arg(a, 2) : Value(false);
    const Value key = arg(a, 3);
    const bool company = arg(a, 4).isLogical() ? arg(a, 4).asLogical() : true;
    const int columns = static_cast<int>(send(browse, "colCount").toNumber(0));
    // Column n has slot n - 1. A hidden column's slot stays Nil, and the row walk skips columns by
    // that mark, so headings and cells stay in step.
    std::vector<Value> handles(static_cast<std::size_t>(columns));

    Value title;
    if (const Value window = XbpClosest(browse, ClassObject("XbpDialog")); window.isObject())
        title = get(window, "title");
    if (arg(a, 1).isText() && !arg(a, 1).asText().empty()) title = arg(a, 1);

    const Value job = send(ClassObject("Wydruk"), "new", title);
    const Value params = ClassObject("ParametryWydruku");
    const Value orientation = send(params, "WezOrientacja", key, Value(1));
    const bool portrait = orientation.toNumber(0) == 1;
    // Only orientation 1 is portrait; any other value swaps the sides and gives a page 2960 wide
    // and 2110 high.
    const double pageW = portrait ? kPionSzer : kPionWys, pageH = portrait ? kPionWys : kPionSzer;
    const double font = send(params, "WezWysokoscCzcionki", key, Value(45)).toNumber(45);
    const bool manyLines = send(params, "WezWartosciWWieluLiniach", key, Value(false)).toLogical(false);
    send(job, "Rozpocznij", orientation, Value(pageW), Value(pageH), Value(false));
    const Value table = send(ClassObject("DrukarkaTabela"), "new");

    const Value built = get(browse, "aOryginalnaSzerokosc");
    auto column = [&](int n) { return send(browse, "getColumn", Value(n)); };
    auto visible = [&](int n) { return first(send(column(n), "currentSize")) != 0; };
    // Hidden columns stay out of the sum, so the visible ones fill the whole page width between
    // them.
    double sum = 0;
    for (int n = 1; n <= columns; ++n)
        if (visible(n)) sum += nth(built, n).toNumber(0);

    const bool arrayBrowse = isDerivedFrom(browse, Value("Przegladarka"));
    const bool paging = IsMethod(browse, "IsPaging") && send(browse, "IsPaging").toLogical(false);
    Value saved, id;
    if (arrayBrowse) {
        saved = send(browse, "numerWiersza");
        send(browse, "skoczNaPoczatek");
    } else {
        // recNo, goTop, eof, skip and goTo below name no area, so the browse's own area has to be
        // selected first.
        areas::select(get(browse, "WorkSpace"));
        saved = areas::recNo();
        // The identifier has to be read while the browse still stands on the user's row, before
        // paging goes off and the walk moves.
        if (paging) id = send(Publics::get("oSqlManager"), "getCurrentID");
    }
    // Paging off before the first row: the walk must see every row, from the
    // first row of the re-read data.
    if (paging) send(browse, "wylaczPaging");
    if (!arrayBrowse) areas::inUse().goTop();
    auto hasRow = [&] {
        // The fallback true ends the walk when the browse gives no usable answer, instead of
        // looping on.
        return arrayBrowse ? !send(browse, "koniec").toLogical(true) : !areas::eof();
    };

    for (int n = 1; n <= columns; ++n) {
        if (!visible(n)) continue;
        // Kind 1 is for numbers, 2 for logicals and dates; the rest keeps 3 or 0 by the many-lines
        // setting. With no rows there is no value to look at, so the setting alone decides.
        int kind = manyLines ? 3 : 0;
        if (hasRow()) {
            std::string type = nth(get(browse, "colType"), n).toText();
            // A declared type that is empty or only spaces is replaced by the type of the first
            // row's value.
            if (type.find_first_not_of(' ') == std::string::npos)
                type = std::string(1, Eval(get(column(n), "dataLink")).typeLetter());
            if (type[0] == 'N') kind = 1;
            if (type[0] == 'L' || type[0] == 'D') kind = 2;
        }
        // Built widths 100 and 300 with a hidden 200 give a sum of 400; on a portrait page the two
        // columns get 527.5 and 1582.5 of 2110.
        handles[n - 1] = send(table, "NaglowekDodaj", Value(1), nth(get(browse, "aNaglowek"), n),
                              Value(nth(built, n).toNumber(0) / sum * pageW), Value(), Value(), Value(kind));
    }
    send(table, "Przygotuj", Value(pageW), prepare);

    while (hasRow()) {
        send(table, "NastepnyWiersz");
        for (int n = 1; n <= columns; ++n) {
            if (handles[n - 1].isNil()) continue;
            const Value v = Eval(get(column(n), "dataLink"));
            if (v.isNumber())
                send(table, "Dodaj", handles[n - 1], Value(cellText(v)), v);
            else
                send(table, "Dodaj", handles[n - 1], Value(cellText(v)));
        }
        if (arrayBrowse)
            send(browse, "nastepnyWiersz");
        else
            areas::inUse().skip(1);
    }
    // A paging browse is left alone here: finish puts it back, once paging is on again.
    if (arrayBrowse)
        send(browse, "IdzDo", saved);
    else if (!paging)
        areas::goTo(saved);

    // Each way out after the walk has to call this, or a paging browse would stay switched to all
    // its rows. Paging goes on before the identifier is looked up.
    auto finish = [&] {
        if (!paging) return;
        send(browse, "wlaczPaging");
        send(browse, "MaintainPosition", id);
    };
    // Each pass prints the collected table again from row 1, for as long as the job reports itself
    // active; the browse is not read again.
    while (get(job, "Aktywny").toLogical(false)) {
        if (!send(job, "Poczatek").toLogical(false)) {
            finish();
            return {};
        }
        const Value rows = nth(get(table, "aTabela"), 1);
        const double count = rows.isArray() ? static_cast<double>(rows.asArray()->size()) : 0;
        double row = 1;
        bool firstPage = true, firstPass = true;
        // The firstPass flag gives an empty table one page with its headings.
        while (row <= count || firstPass) {
            firstPass = false;
            send(job, "NastepnaStrona");
            if (!company) send(job, "UstawNieDrukujFirmy");
            double y = send(job, "Naglowek", title, Value(font * 2)).toNumber(0);
            y -= font * 2.2;
            y = send(table, "DrukujNaglowek", Value(0), Value(y), Value(font), Value(), Value(firstPage)).toNumber(0);
            y -= 10;
            bool firstRow = true;
            // Positions fall towards the bottom margin of 110. The firstRow flag prints one row
            // even when the headings leave y at, say, 105; without it row would never advance and
            // pages would follow without end.
            while ((y > kDolnyMargines || firstRow) && row <= count) {
                firstRow = false;
                y = send(table, "DrukujWiersz", Value(row), Value(0), Value(y), Value(font)).toNumber(0);
                row += 1;
            }
            firstPage = false;
        }
        send(job, "Koniec");
    }
    finish();
    return {};
}

KAD_REGISTER(WydrukPrzegladarki, "WydrukPrzegladarki") {
    using W = WydrukPrzegladarki;
    c.method("init", &W::init).classMethod("INITCLASS", [](const ClassInfo&, Args&) {});
}

}  // namespace kad
