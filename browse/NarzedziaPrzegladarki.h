// What the table browse and the array browse share of their cell and column
// tools: the column summary (which rows count, how a cell reads as a number,
// the figures and their text), the copy of a value to the clipboard, and the
// pop-up menus built anew at each right click.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "browse/ProstaPrzegladarkaHelpers.h"
#include "outside/sibling/NumberFunctions.h"
#include "outside/sibling/TextFunctions.h"
#include "platform/gui/Colors.h"
#include "platform/gui/XbpClipboard.h"
#include "platform/gui/XbpMenu.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/Var2Char.h"
#include "platform/text/Literal.h"

namespace kad::tablebrowse {

// Rows a colour block paints in the footer colour are summary rows: no sum counts them.
inline bool isSummaryRow(const Value& colours) {
    if (!colours.isArray() || colours.asArray()->size() < 2) return false;
    return colours.asArray()->get(2) == Value(GraMakeRGBColor(91, 192, 222));
}

// A text counts as the number it shows: a decimal comma, blanks between thousands.
inline double summedValue(const Value& v) {
    if (v.isNumber()) return v.asNumber();
    if (!v.isText()) return 0;
    std::string t;
    for (char ch : v.asText()) {
        if (ch == ',') t += '.';
        else if (ch != ' ') t += ch;
    }
    return callFunction("Val", Value(t)).toNumber(0);
}

// The five figures of a column summary and the text the message box shows.
struct ColumnSummary {
    double sum = 0, count = 0;
    std::optional<double> lowest, highest;

    void add(double n) {
        if (!lowest) lowest = highest = n;
        sum += n;
        highest = std::max(*highest, n);
        lowest = std::min(*lowest, n);
        ++count;
    }
    std::string text(const std::string& caption) const {
        const double low = lowest.value_or(0), high = highest.value_or(0);
        const int d = MinimalnaIloscMiejscPoPrzecinku({sum, low, high});
        auto shown = [d](double n) { return StrTrim(Value(n), 18, d); };
        return "Podsumowanie kolumny \""_cp + caption + "\"\r\n\r\n" + "Suma wartości:\t\t"_cp + shown(sum) + "\r\n" +
               "Liczba pozycji:\t\t"_cp + StrTrim(Value(count)) + "\r\n" + "Średnia wartość:\t\t"_cp +
               shown(sum / (count == 0 ? 1 : count)) + "\r\n" + "Minimalna wartość:\t\t"_cp + shown(low) + "\r\n" +
               "Maksymalna wartość:\t"_cp + shown(high);
    }
};

inline const std::string& summaryFailure() {
    static const std::string s = "Nie można dokonać operacji na wybranej kolumnie"_cp;
    return s;
}

// The value as text, trimmed, onto the clipboard; a clipboard that does not
// open takes nothing and nothing is said.
inline void copyToClipboard(const Value& value) {
    auto clipboard = std::make_shared<XbpClipboard>();
    clipboard->create();
    if (clipboard->open()) {
        clipboard->clear();
        clipboard->setBuffer(Value(trimmed(Var2Char(value))), Value(1));
        clipboard->close();
    }
    clipboard->destroy();
}

inline std::shared_ptr<XbpMenu> popupMenu(const Value& parent = {}, const std::string& title = {}) {
    auto menu = std::make_shared<XbpMenu>();
    Args a{parent};
    menu->init(a);
    if (!title.empty()) menu->title = Value(title);
    menu->create();
    return menu;
}

// A menu item's block that runs `body` on the browse while it lives: the
// menus hold their actions only while they are shown and reach the browse
// weakly, so a menu never keeps it alive. `body` takes the browse as a T, or
// as a Value when it is written for sends; a browse of another class is skipped.
template <class T = Object, class F>
Value menuAction(const std::weak_ptr<Object>& weak, F body) {
    return Value(makeBlock([weak, body](Args&) -> Value {
        if (auto me = std::dynamic_pointer_cast<T>(weak.lock())) {
            if constexpr (std::is_invocable_v<F, const Value&>)
                body(Value(std::static_pointer_cast<Object>(me)));
            else
                body(*me);
        }
        return {};
    }));
}

inline void addItem(XbpMenu& menu, const std::string& caption, const Value& action) {
    menu.addItem(Value(makeArray({Value(caption), action})));
}
inline void addSeparator(XbpMenu& menu) {
    menu.addItem(Value(makeArray({Value(), Value(), Value(XbpMenuBar::kStyleSeparator), Value(0)})));
}

}  // namespace kad::tablebrowse
