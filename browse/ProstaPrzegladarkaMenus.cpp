// ProstaPrzegladarka: the cell and column tools (copy a cell, sum a column,
// show who made and changed the record, import keyed by a field) and the
// context menus of the headings and of the cells.
#include <algorithm>
#include <optional>

#include "platform/table/SelectedArea.h"
#include "browse/NarzedziaPrzegladarki.h"
#include "browse/ProstaPrzegladarka.h"
#include "browse/ProstaPrzegladarkaHelpers.h"
#include "core/Diagnostyka.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/NumberFunctions.h"
#include "outside/sibling/TextFunctions.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/Colors.h"
#include "platform/gui/XbpClipboard.h"
#include "platform/gui/XbpMenu.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/Var2Char.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

using tablebrowse::addItem;
using tablebrowse::addSeparator;
using tablebrowse::classIfAny;
using tablebrowse::ColumnSummary;
using tablebrowse::isSummaryRow;
using tablebrowse::popupMenu;
using tablebrowse::summedValue;
using areas::fieldValue;
using areas::hasField;
using tablebrowse::heightOf;
using tablebrowse::isTextStatic;
using tablebrowse::kActivate;
using tablebrowse::pair;
using areas::eof;
using areas::InArea;
using areas::inUse;
using tablebrowse::trimmed;
using tablebrowse::widthOf;

// Fixes the class that menuAction works for, so the lambdas below can take a ProstaPrzegladarka&
// directly. The menu entry holds the browse only through the weak reference and so does not keep
// it alive.
template <class F>
Value action(const std::weak_ptr<Object>& weak, F body) {
    return tablebrowse::menuAction<ProstaPrzegladarka>(weak, body);
}

}  // namespace

// Builds the list of key fields one call at a time: the first call creates the array and later
// calls append, with duplicates kept. Both menus hand the list to ImportPrzegladarki. It returns
// the browse, so calls can be chained.
Value ProstaPrzegladarka::ImportujNadpisujacWgKlucza(const Value& cField) {
    if (!aImportujNadpisujacWgKlucza.isArray()) aImportujNadpisujacWgKlucza = Value(makeArray());
    aImportujNadpisujacWgKlucza.asArray()->add(cField);
    return Value(self());
}

// Reads the four stamp fields of the table's current record and leaves WorkSpace selected. All
// four fields must exist; if one is missing, or both dates are empty, the user gets the "no
// information" text instead.
Value ProstaPrzegladarka::pokazAutora() {
    areas::select(WorkSpace);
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
        // The change line appears only when it adds something. A record made and last changed on
        // the same day by the same user gives one line; another day or another user gives two.
        if (!changedOn.isEmpty() && (!(changedOn == madeOn) || changedBy.toText() != madeBy.toText())) {
            if (!text.empty()) text += "\r\n";
            text += line("Ostatnio modyfikowany ", changedOn, changedBy);
        }
    }
    if (text.empty()) text = "Brak informacji o autorze";
    Powiadomienie(text);
    return {};
}

// Copies the value of one cell, given by column number and screen row. The column's dataLink reads
// from the current record, so the table has to be moved to the wanted row for the reading and back
// again afterwards.
Value ProstaPrzegladarka::kopiuj(const Value& nColumn, const Value& nRow) {
    // Without a row the current one is meant: row 0 would be the record above the top row.
    const int row = nRow.isNumber() ? static_cast<int>(nRow.asNumber()) : RowPos;
    const Value col = send(Value(self()), "getColumn", nColumn);
    if (!col.isObject()) return {};
    areas::select(WorkSpace);
    const uint32_t record = inUse().recNo();
    // The screen row becomes a move relative to the current row: with RowPos 4 and a wanted row 6
    // the table skips 2 records forward, with row 1 it skips 3 back.
    inUse().skip(row - RowPos);
    Value value;
    // The error is caught here and raised again only after goTo, so a failing dataLink does not
    // leave the table on another record than the one the browse stands on.
    const auto failure = guarded([&] { value = Eval(get(col, "dataLink")); });
    inUse().goTo(record);
    if (failure) raise(*failure);
    tablebrowse::copyToClipboard(value);
    return {};
}

// Runs through the whole table from the first record, adds up the column's values in a
// ColumnSummary and shows the result under the column's caption. The record number is kept
// beforehand because the loop ends at the end of the table.
Value ProstaPrzegladarka::sumuj(const Value& nColumn) {
    const Value me(self());
    const Value col = send(me, "getColumn", nColumn);
    const InArea in(WorkSpace);
    const uint32_t record = inUse().recNo();
    ColumnSummary summary;
    const auto failure = guarded([&] {
        // The column's own ColorBlock comes first and the browse's is the fallback. The block
        // matters here because its result for the current record tells whether the row is a
        // summary row.
        Value colours = get(col, "ColorBlock");
        if (colours.isEmpty()) colours = send(me, "ColorBlock");
        for (inUse().goTop(); !eof(); inUse().skip(1)) {
            const Value value = Eval(get(col, "dataLink"));
            // Summary rows are left out, or their amounts would count twice: rows of 10 and 20
            // followed by a summary row of 30 give 30, not 60.
            if (colours.isBlock() && isSummaryRow(Eval(colours))) continue;
            summary.add(summedValue(value));
        }
    });
    // Unlike in kopiuj, an error ends here: it is reported, the user is told, and the method goes
    // on to put the record back.
    if (failure) {
        Diagnostyka::raportujBlad(Value(std::static_pointer_cast<Object>(std::make_shared<Error>(*failure))));
        Niepowodzenie(tablebrowse::summaryFailure());
    } else {
        const std::string caption = aNaglowek->get(static_cast<std::size_t>(nColumn.toNumber(0))).toText();
        InfoBox(summary.text(caption));
    }
    // A message has been shown since the loop, and goTo acts on the selected area, so the browse's
    // table is selected again before its record is restored.
    areas::select(WorkSpace);
    inUse().goTo(record);
    return {};
}

// Builds the menu of a column heading. Each entry sends its number to MenuItemSelected together
// with the heading, except the hidden columns' entries, which go to MenuOdkryj. With one column or
// none there is no menu.
Value ProstaPrzegladarka::NaglowekRbDown(const Value& aPos, const Value& oHeading) {
    if (ColCount <= 1) return {};
    const Value me(self());
    const std::weak_ptr<Object> weak = self();
    const std::weak_ptr<Object> heading = oHeading.isObject() ? oHeading.asObject() : nullptr;
    auto menu = popupMenu();
    // The number given here must equal the entry's position in the menu, because disableItem and
    // enableItem below use the same numbers. Submenus and separators take up positions too, so 6,
    // 8, 11 and 15 are skipped. Adding an entry in the middle means renumbering here and in
    // MenuItemSelected.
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
        // A hidden column is one of width 0; it stays in the browse and keeps its column number.
        if (widthOf(send(me, "getColumn", Value(i))) != 0) {
            ++shown;
            continue;
        }
        // The number counts hidden columns only. If columns 2 and 5 are hidden, they get 1 and 2,
        // and MenuOdkryj counts the same way to find them again.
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
    // Sorting works through the column's index button, so the entry is enabled only where such a
    // button exists.
    if (clicked > 0 && aPrzyciskIndeksowania->get(static_cast<std::size_t>(clicked)).isObject()) menu->enableItem(Value(4));
    else menu->disableItem(Value(4));
    // The last column shown cannot be hidden.
    if (shown > 1) menu->enableItem(Value(5));
    else menu->disableItem(Value(5));
    // The click comes within the heading and the menu pops up over the
    // browse: taken as it stands it would open a heading's height above the
    // browse's bottom edge, far from the pointer.
    menu->popUp(me, inBrowse(aPos, oHeading));
    menu->destroy();
    return me;
}

// Turns a point within a part into a point within the browse by way of the screen. With the part
// at 300,500, the browse at 100,200 and a click at 10,5, the result is 210,305. A part that is no
// window, or a position that is no array, returns the position unchanged.
Value ProstaPrzegladarka::inBrowse(const Value& aPos, const Value& oPart) {
    auto part = oPart.isObject() ? std::dynamic_pointer_cast<XbpWindow>(oPart.asObject()) : nullptr;
    if (!part || !aPos.isArray()) return aPos;
    const Point from = part->screenOrigin(), to = screenOrigin();
    return pair(aPos.asArray()->get(1).toNumber(0) + from.x - to.x, aPos.asArray()->get(2).toNumber(0) + from.y - to.y);
}

// Finds the column by the identity of its heading object, not by its caption, so equal captions do
// no harm. Columns count from 1, and 0 means the heading belongs to none of them.
int ProstaPrzegladarka::columnOfHeading(const Value& oHeading) {
    if (!oHeading.isObject()) return 0;
    for (int i = 1; i <= ColCount; ++i)
        if (heading(i).isObject() && heading(i).asObject() == oHeading.asObject()) return i;
    return 0;
}

// Carries out an entry of the heading menu, using the numbers NaglowekRbDown gave. The column is
// looked up from the heading at this point, so a column moved in the meantime is still the right
// one. An unknown heading stops the entries for the whole table as well.
Value ProstaPrzegladarka::MenuItemSelected(const Value& nItem, const Value& oHeading) {
    const Value me(self());
    const int i = columnOfHeading(oHeading);
    if (i == 0) return me;
    const Value n(i);
    switch (static_cast<int>(nItem.toNumber(0))) {
        case 1: send(me, "PrzywrocKolumne", n); break;
        // By name with the class's rights, so a host's override of the hook answers.
        case 2: sendFrom(ProstaPrzegladarka::staticClass(), me, "moveColumn", n, Value(-1)); break;
        case 3: sendFrom(ProstaPrzegladarka::staticClass(), me, "moveColumn", n, Value(1)); break;
        case 4: {
            const Value button = aPrzyciskIndeksowania->get(static_cast<std::size_t>(i));
            const Value click = button.isObject() ? get(button, "lbClick") : Value();
            // Sorting runs the same block as a left click on the index button, with the button
            // passed as the third argument.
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
            // Scrollable gets a new array with the saved items, so later moves of columns do not
            // change the saved starting order.
            if (aPoczatkowaKolejnosc.isArray()) Scrollable = makeArray(aPoczatkowaKolejnosc.asArray()->items());
            // The size stays the same; the call is made so that the browse goes through its
            // setSize handling with the new widths and order.
            send(me, "setSize", send(me, "currentSize"));
            break;
        }
        case 10: send(me, "przeskalujProporcjonalnie"); break;
        case 12: send(me, "przeliczIloscPozycji"); break;
        case 13: send(me, "sumuj", n); break;
        case 14: {
            // The browse's own table goes to its first record, whatever the caller had selected.
            lOdswiez = true;
            const InArea in(WorkSpace);
            inUse().goTop();
            send(me, "RefreshAll");
            break;
        }
        case 16: send(ClassObject("EksportPrzegladarki"), "new", me); break;
        case 17: send(ClassObject("ImportPrzegladarki"), "new", me, aImportujNadpisujacWgKlucza); break;
        case 18: send(ClassObject("WydrukPrzegladarki"), "new", me, Value(), Value(true)); break;
        default: break;
    }
    return me;
}

// Shows the n-th hidden column again, counted from the left. It returns NIL when it has shown one
// and the browse itself when there is no such column.
Value ProstaPrzegladarka::MenuOdkryj(const Value& nWhich) {
    const Value me(self());
    int n = static_cast<int>(nWhich.toNumber(0));
    for (int i = 1; i <= ColCount; ++i) {
        const Value col = send(me, "getColumn", Value(i));
        // The counter goes down only at hidden columns, as the width is tested first. With widths
        // 80, 0, 60, 0 and a choice of 2, column 2 brings it to 1 and column 4 to 0, so column 4
        // is shown.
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

// Builds the menu of a cell, where aCell holds the row and the column. Which groups appear depends
// on the owner, the table's fields and the classes present. The entries hold weak references and
// copied values, since the locals here are gone once the method returns.
Value ProstaPrzegladarka::KolumnaRbDown(const Value& aPos, const Value& aCell) {
    const Value me(self());
    const std::weak_ptr<Object> weak = self();
    // The fields tested and read are the browse's table's, whatever the caller had selected.
    const InArea in(WorkSpace);
    const ArrayRef cell = aCell.isArray() ? aCell.asArray() : makeArray();
    const Value row = cell->get(1), column = cell->get(2);
    auto menu = popupMenu();

    addItem(*menu, "~Kopiuj", action(weak, [row, column](ProstaPrzegladarka& b) { send(Value(b.self()), "kopiuj", column, row); }));
    auto moving = popupMenu(Value(menu), "~Poruszanie się"_cp);
    // The step is a plain function pointer, so the lambdas passed in must not capture anything.
    // The table is selected when the entry runs, because another area may be selected by then.
    auto move = [&](const std::string& caption, void (*step)(WorkArea&)) {
        addItem(*moving, caption, action(weak, [step](ProstaPrzegladarka& b) {
                    areas::select(b.WorkSpace);
                    step(inUse());
                    send(Value(b.self()), "RefreshAll");
                }));
    };
    move("~Pierwszy rekord", [](WorkArea& a) { a.goTop(); });
    move("Pop~rzedni rekord", [](WorkArea& a) { a.skip(-1); });
    move("~Następny rekord"_cp, [](WorkArea& a) {
        a.skip(1);
        // Skipping from the last record runs past the end, so the table is brought back to its
        // last record.
        if (a.eof()) a.goBottom();
    });
    move("~Ostatni rekord", [](WorkArea& a) { a.goBottom(); });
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
                        // The owner and its buttons are read again when the entry is picked, as
                        // they may have changed since the menu was built. The entry remembers only
                        // the position n, so a list grown shorter is checked before use.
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
            // The reading has a guard of its own so that XqlClose runs even when it fails. The
            // error then goes on to the outer guard, which reports it, and the menu opens without
            // the e-mail entry.
            const auto read = guarded([&] { email = trimmed(fieldValue("EMAIL").toText()); });
            callFunction("XqlClose");
            if (read) raise(*read);
        });
        if (failure) Diagnostyka::raportujBlad(Value(std::static_pointer_cast<Object>(std::make_shared<Error>(*failure))));
        // The query reads its fields from the selected area, so the browse's table has to be
        // selected again before the tests for MAGAZYN and INDEX below.
        areas::select(WorkSpace);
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
            const InArea in(b.WorkSpace);
            return std::pair<Value, Value>{fieldValue("MAGAZYN"), fieldValue("INDEX")};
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

    // The position is passed on unconverted, so it must already be relative to the browse, unlike
    // the one NaglowekRbDown receives.
    menu->popUp(me, aPos);
    menu->destroy();
    return me;
}
}  // namespace kad
