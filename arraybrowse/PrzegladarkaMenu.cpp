// Przegladarka: the context menus of the cells and of the headings, their
// handlers, and the three actions only the menus start: the copy of one
// cell, the export and the printing. The menus are built at each right click
// and reach the browse weakly, so a menu never keeps it alive.
#include <memory>

#include "arraybrowse/Przegladarka.h"
#include "browse/NarzedziaPrzegladarki.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"

namespace kad {

namespace {

using tablebrowse::addItem;
using tablebrowse::addSeparator;
using tablebrowse::menuAction;
using tablebrowse::pair;
using tablebrowse::popupMenu;
using tablebrowse::widthOf;

}  // namespace

// Finds the 1-based place of a column by object identity, given either the column itself or its
// heading. It answers 0 for a value that is not an object and for one no longer among the columns,
// so callers test for 0 before using it as an index.
int Przegladarka::columnNumber(const Value& oColumn) {
    if (!oColumn.isObject()) return 0;
    for (int i = 1; i <= ColCount; ++i) {
        const Value col = columnAt(i), head = heading(i);
        if (col.isObject() && col.asObject() == oColumn.asObject()) return i;
        if (head.isObject() && head.asObject() == oColumn.asObject()) return i;
    }
    return 0;
}

Value Przegladarka::columnRbDown(const Value& aPos, const Value& aRowCol) {
    const Value me(self());
    const std::weak_ptr<Object> weak = self();
    const ArrayRef cell = aRowCol.isArray() ? aRowCol.asArray() : makeArray();
    const Value row = cell->get(1), column = cell->get(2);
    auto menu = popupMenu();
    // The cell comes in as row, then column, while kopiuj takes the column first. Both are
    // captured by value, so the action does not lean on this call's locals.
    addItem(*menu, "~Kopiuj", menuAction(weak, [row, column](const Value& b) { send(b, "kopiuj", column, row); }));
    addItem(*menu, "Prze~licz liczbę pozycji"_cp, menuAction(weak, [](const Value& b) { send(b, "przeliczIloscPozycji"); }));
    addItem(*menu, "S~umuj według kolumny"_cp, menuAction(weak, [column](const Value& b) { send(b, "sumuj", column); }));
    addItem(*menu, "~Odśwież"_cp, menuAction(weak, [](const Value& b) { send(b, "odswiez"); }));
    addSeparator(*menu);
    addItem(*menu, "~Eksport zawartości tabeli"_cp, menuAction(weak, [](const Value& b) { send(b, "eksportuj"); }));
    addItem(*menu, "~Drukuj zawartości tabeli"_cp, menuAction(weak, [](const Value& b) { send(b, "drukuj"); }));
    menu->popUp(me, aPos);
    menu->destroy();
    return {};
}

Value Przegladarka::headerRbDown(const Value& aPos, const Value& oColumnIn) {
    if (ColCount <= 1) return {};
    const Value me(self());
    const std::weak_ptr<Object> weak = self();
    // The click may arrive as an array with the clicked part first, or as the part alone. The part
    // can lie inside a column, so the enclosing XbpColumn is looked for, and the part itself
    // serves when there is none.
    Value part = oColumnIn.isArray() ? oColumnIn.asArray()->get(1) : oColumnIn;
    const Value closest = XbpClosest(part, Value("XbpColumn"));
    const Value oColumn = closest.isObject() ? closest : part;
    const int n = columnNumber(oColumn);
    const Value column = n > 0 ? columnAt(n) : oColumn;
    const std::weak_ptr<Object> columnWeak = column.isObject() ? column.asObject() : nullptr;

    auto menu = popupMenu();
    // The number k is both the code headerItemSelected switches on and the item's position in the
    // menu, separators and the submenu counted: the submenu is 4, the separators 6, 9 and 13. An
    // item put in between shifts the later positions, so the codes, the switch and the enableItem
    // and disableItem calls below must move together.
    auto add = [&](int k, const std::string& caption) {
        addItem(*menu, caption, menuAction(weak, [k, columnWeak](const Value& b) {
                    send(b, "headerItemSelected", Value(k), Value(columnWeak.lock()));
                }));
    };
    add(1, "~Przywróć domyślną szerokość"_cp);
    add(2, "~Sortuj");
    add(3, "~Ukryj");
    auto hidden = popupMenu(Value(menu), "~Odkryj");
    int shown = 0;
    for (int i = 1; i <= ColCount; ++i) {
        if (widthOf(columnAt(i)) != 0) {
            ++shown;
            continue;
        }
        // Counts hidden columns only, not all columns. With widths 80, 0, 60, 0 the submenu's item
        // 1 is column 2 and item 2 is column 4; MenuOdkryj counts the same way to find the column
        // again.
        const int k = hidden->numItems() + 1;
        addItem(*hidden, aNaglowek->get(static_cast<std::size_t>(i)).toText(),
                menuAction(weak, [k](const Value& b) { send(b, "MenuOdkryj", Value(k)); }));
    }
    menu->addItem(Value(std::static_pointer_cast<Object>(hidden)));
    add(5, "Dop~asuj kolumnę do szerokości okna"_cp);
    addSeparator(*menu);
    add(7, "P~rzywróć domyślne ustawienia tabeli"_cp);
    add(8, "Dopasu~j tabelę do szerokości okna"_cp);
    addSeparator(*menu);
    add(10, "Prze~licz liczbę pozycji"_cp);
    add(11, "S~umuj według kolumny"_cp);
    add(12, "~Odśwież zawartość tabeli"_cp);
    addSeparator(*menu);
    add(14, "~Eksport zawartości tabeli"_cp);
    add(15, "~Drukuj zawartość tabeli"_cp);

    if (hidden->numItems() == 0) menu->disableItem(Value(4));
    else menu->enableItem(Value(4));
    // Sorting is offered only for a column that has an index button.
    if (n > 0 && aPrzyciskIndeksowania->get(static_cast<std::size_t>(n)).isObject()) menu->enableItem(Value(2));
    else menu->disableItem(Value(2));
    // The last column still shown cannot be hidden from here.
    if (shown > 1) menu->enableItem(Value(3));
    else menu->disableItem(Value(3));
    // A click within a heading pops the menu up over the browse; the grid
    // reports a click for the column itself in the browse's coordinates.
    Value at = aPos;
    const bool withinHeading = !(part.isObject() && column.isObject() && part.asObject() == column.asObject());
    auto clicked = withinHeading && part.isObject() ? std::dynamic_pointer_cast<XbpWindow>(part.asObject()) : nullptr;
    if (clicked && aPos.isArray()) {
        // Moves the point from the clicked part's origin to the browse's by way of the screen.
        // With the part at x 300, the browse at x 200 and a click at x 5, the menu opens at x 105.
        const Point from = clicked->screenOrigin(), to = screenOrigin();
        at = pair(aPos.asArray()->get(1).toNumber(0) + from.x - to.x, aPos.asArray()->get(2).toNumber(0) + from.y - to.y);
    }
    menu->popUp(me, at);
    menu->destroy();
    return me;
}

Value Przegladarka::headerItemSelected(const Value& nItem, const Value& oColumn) {
    const Value me(self());
    if (oColumn.isEmpty()) return me;
    // The number is looked up at the moment of choice, so a column moved since the menu was built
    // is still found, and one removed gives 0 and nothing happens.
    const int i = columnNumber(oColumn);
    if (i == 0) return me;
    const Value n(i);
    switch (static_cast<int>(nItem.toNumber(0))) {
        case 1: send(me, "PrzywrocKolumne", n); break;
        case 2: send(me, "indeksuj", heading(i), Value(true)); break;
        case 3: send(me, "ukryjKolumne", n); break;
        // With a column number only that column is fitted; code 8 sends the same message without
        // one for the whole table.
        case 5: send(me, "przeskalujProporcjonalnie", n, Value(true)); break;
        case 7: send(me, "przywrocOryginalnaSzerokosc"); break;
        case 8: send(me, "przeskalujProporcjonalnie"); break;
        case 10: send(me, "przeliczIloscPozycji"); break;
        case 11: send(me, "sumuj", n); break;
        case 12: send(me, "odswiez"); break;
        case 14: send(me, "eksportuj"); break;
        case 15: send(me, "drukuj"); break;
        default: break;
    }
    return me;
}

// The grid does not show a column again once it has a width: it is shown here.
Value Przegladarka::MenuOdkryj(const Value& nItem) {
    const Value me(self());
    int k = static_cast<int>(nItem.toNumber(0));
    for (int i = 1; i <= ColCount; ++i) {
        const Value col = columnAt(i);
        // The count drops only at a zero-width column, because the width test comes first. For k =
        // 2 and widths 80, 0, 60, 0, column 2 brings it to 1 and column 4 to 0. A k below 1 never
        // reaches 0, so nothing is shown.
        if (widthOf(col) != 0 || --k != 0) continue;
        // The present width is zero, so the width comes from the stored originals; the height
        // stays as it is.
        send(col, "SetSize", pair(aOryginalnaSzerokosc->get(static_cast<std::size_t>(i)).toNumber(0), tablebrowse::heightOf(col)),
             Value(false));
        send(col, "show");
        send(me, "setSize", send(me, "currentSize"));
        break;
    }
    return me;
}

// The row shown on visible row nWiersz; a row outside the list, or a column
// without a data callback, has nothing to copy.
Value Przegladarka::kopiuj(const Value& nKolumna, const Value& nWiersz) {
    // RowPos is the visible row on which nPos stands. With nPos 25 and RowPos 5, visible row 3 is
    // row 23 of the list.
    const double target = nPos.toNumber(0) - RowPos + (nWiersz.isNumber() ? nWiersz.asNumber() : 0);
    const Value col = send(Value(self()), "getColumn", nKolumna);
    const Value data = col.isObject() ? get(col, "dataLink") : Value();
    if (!data.isBlock() || target < 1 || target > static_cast<double>(length())) return {};
    const Value before = nPos;
    // The data callback takes no row argument and reads the current one, so nPos is moved for the
    // call. The guard catches an error so that nPos is put back before it is raised again, and the
    // clipboard is written only after a successful read.
    nPos = Value(target);
    Value value;
    const auto failure = guarded([&] { value = Eval(data); });
    nPos = before;
    if (failure) raise(*failure);
    tablebrowse::copyToClipboard(value);
    return {};
}

Value Przegladarka::eksportuj() {
    // The class is reached by its name at run time, and the object made is not kept here.
    send(ClassObject("EksportPrzegladarki"), "new", Value(self()));
    return {};
}

Value Przegladarka::drukuj() {
    send(ClassObject("WydrukPrzegladarki"), "new", Value(self()), Value(), Value(true));
    return {};
}

}  // namespace kad
