// ProstaPrzegladarka: the columns and their headings (multi-line captions,
// per-column rights, the sort buttons), the sort order picked by a heading,
// and the fitting of the column widths to the browse.
#include <algorithm>
#include <cmath>
#include <vector>

#include "browse/ProstaPrzegladarka.h"
#include "browse/ProstaPrzegladarkaHelpers.h"
#include "browse/XbpCustomColumn.h"
#include "outside/sibling/ArrayFunctions.h"
#include "outside/sibling/TextFunctions.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/XbpCellGroup.h"
#include "platform/gui/XbpStatic.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/table/SelectedArea.h"
#include "platform/text/Literal.h"
#include "scaling/Pomoc.h"

namespace kad {

namespace {

using tablebrowse::classIfAny;
using tablebrowse::heightOf;
using tablebrowse::isTextStatic;
using tablebrowse::kTextStatic;
using tablebrowse::pair;
using tablebrowse::replaceAll;
using tablebrowse::scaled;
using tablebrowse::trimmed;
using tablebrowse::widthOf;

constexpr int kPictureStatic = 5;

constexpr int kStretchPicture = 64;

std::string sortHelp() { return "Naciśnij, aby posortować elementy według wybranej kategorii."_cp; }

// The caption label stands 5 pixels above the heading's bottom edge when it
// fits there; in a heading lower than that (one line of the column font with
// the cell group's own padding) it is centred, so that the heading's top edge
// never cuts its letters.
void placeCaption(const Value& label, double headingHeight) {
    const Value at = send(label, "currentPos");
    const double labelHeight = heightOf(label);
    if (5 + labelHeight <= headingHeight) return;
    send(label, "setPos", pair(at.asArray()->get(1).toNumber(0), std::floor((headingHeight - labelHeight) / 2)));
}

}  // namespace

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

// A block for a heading's event that runs `body` on the browse while it lives.
Value ProstaPrzegladarka::headingBlock(std::function<Value(const Value& me, Args&)> body) {
    std::weak_ptr<Object> weak = self();
    return Value(makeBlock([weak, body = std::move(body)](Args& b) -> Value {
        auto me = weak.lock();
        return me ? body(Value(me), b) : Value();
    }));
}

// In the network version a column inside a record list is shown only to a
// user with the right to its value.
bool ProstaPrzegladarka::mayShowColumn(const Value& caption) {
    const Value planClass = classIfAny("Plan");
    const Value oPlan = planClass.isObject() ? XbpClosest(Value(self()), planClass) : Value();
    if (!send(ClassObject("Siec"), "wersjaSieciowa").toLogical(false) || !oPlan.isObject()) return true;
    const std::string shown = trimmed(replaceAll(caption.isText() ? caption.asText() : "", "\r", " "));
    const std::string right = "Wywołanie w oknie \""_cp + send(oPlan, "nazwaOkna").toText() + "\" funkcji \"" +
                              "Wartość "_cp + shown + "\"";
    return send(ClassObject("KontrolaUzytkownikow"), "dostep", Value(right)).toLogical(false);
}

Value ProstaPrzegladarka::newColumn(const Value& block, const Value& kind, int align, const Value& at) {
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
    return col;
}

// The caption's label; a right click on it is the heading's right click at
// the same place.
Value ProstaPrzegladarka::addCaption(const Value& head, const std::string& text) {
    const Value label = send(ClassObject("XbpStatic"), "new", head, Value(), pair(2, 5));
    set(label, "type", Value(kTextStatic));
    set(label, "autoSize", Value(true));
    set(label, "options", Value(17));
    set(label, "caption", Value(text));
    set(label, "clipSiblings", Value(true));
    set(label, "rbDown", headingBlock([label = std::weak_ptr<Object>(label.asObject())](const Value& me, Args& b) -> Value {
            auto l = label.lock();
            if (!l) return {};
            const Value pos = send(Value(l), "currentPos");
            const Value click = arg(b, 0);
            const Value at = pair(pos.asArray()->get(1).toNumber(0) + click.asArray()->get(1).toNumber(0),
                                  pos.asArray()->get(2).toNumber(0) + click.asArray()->get(2).toNumber(0));
            return send(me, "NaglowekRbDown", at, send(Value(l), "setOwner"));
        }));
    send(label, "create");
    return label;
}

// Seven pixels a character, at least 30, and never narrower than a caption
// line with its margins; no width given: the column's own.
double ProstaPrzegladarka::columnWidth(const Value& width, const Value& head) {
    if (width.isEmpty()) return 0;
    double w = scaled(std::max(7 * width.toNumber(0), 30.0));
    auto cells = std::dynamic_pointer_cast<XbpPartHandler>(head.asObject());
    for (const auto& child : cells->children())
        if (isTextStatic(child)) w = std::max(w, widthOf(Value(std::static_pointer_cast<Object>(child))) + 15);
    return w;
}

void ProstaPrzegladarka::hookHeading(const Value& head) {
    set(head, "resize", headingBlock([h = std::weak_ptr<Object>(head.asObject())](const Value& me, Args&) -> Value {
            auto hp = h.lock();
            return hp ? send(me, "zmienSzerokoscKolumny", Value(hp)) : Value();
        }));
    set(head, "rbDown", headingBlock([h = std::weak_ptr<Object>(head.asObject())](const Value& me, Args& b) -> Value {
            auto hp = h.lock();
            return hp ? send(me, "NaglowekRbDown", arg(b, 0), Value(hp)) : Value();
        }));
    if (Wiersze != 1) send(head, "setSize", pair(widthOf(head), scaled(18.0 * (Wiersze + 1) - 12)));
}

void ProstaPrzegladarka::keepColumn(const Value& at, double width, const std::string& caption, const Value& sortKey,
                                    const Value& typeLetter) {
    AInsOrAdd(aOryginalnaSzerokosc, at, Value(width));
    AInsOrAdd(aNaglowek, at, Value(caption));
    AInsOrAdd(aIndeks, at, sortKey);
    AInsOrAdd(colType, at, typeLetter);
    AInsOrAdd(aKolumnaSumowana, at, Value(false));
    AInsOrAdd(aKolumnaSumowanaNazwa, at, Value());
    AInsOrAdd(aKolumnaWyliczeniowa, at, Value());
    // The sort column moves with its column when one is inserted before it.
    if (nIndeks > 0 && at.isNumber() && at.toNumber(0) <= nIndeks) ++nIndeks;
}

// A column with a sort key gets the sort mark at the heading's left, and a
// click anywhere on the heading sorts by it; the first such column of a
// browse not sorted yet becomes its sort column.
void ProstaPrzegladarka::addSortMark(const Value& head, const Value& at, const Value& sortKey) {
    if (sortKey.isEmpty()) {
        AInsOrAdd(aPrzyciskIndeksowania, at, Value());
        return;
    }
    auto cells = std::dynamic_pointer_cast<XbpPartHandler>(head.asObject());
    const double h = heightOf(head);
    const bool becomesSortColumn = sortKey.isNumber() && nIndeks == 0;
    // The mark is never taller than its heading and lies inside it: a
    // heading of a font made at a smaller scale is lower than the scaled
    // mark, and its picture is stretched to the mark's size.
    const double markLeft = 5, markSize = std::min(scaled(14), h);
    const double markY = std::clamp(std::max(h - 3 - scaled(15), (h - scaled(15)) / 2), 0.0, h - markSize);
    const Value button = send(ClassObject("XbpStatic"), "new", head, Value(), pair(markLeft, markY),
                              pair(markSize, markSize));
    set(button, "type", Value(kPictureStatic));
    set(button, "options", Value(kStretchPicture));
    set(button, "caption", sortPicture(becomesSortColumn ? 2 : 1));
    set(button, "helpLink", Value(std::static_pointer_cast<Object>(std::make_shared<Pomoc>(Value(sortHelp())))));
    const Value click = headingBlock([h = std::weak_ptr<Object>(head.asObject())](const Value& me, Args&) -> Value {
        auto hp = h.lock();
        return hp ? send(me, "Indeksuj", Value(hp), Value(true)) : Value();
    });
    set(button, "lbClick", click);
    send(button, "create");
    // The caption stands beside the mark rather than under it; the heading keeps its size.
    const double captionLeft = markLeft + markSize + scaled(3);
    for (const auto& child : cells->children()) {
        if (!isTextStatic(child)) continue;
        const Value c(std::static_pointer_cast<Object>(child));
        const Value pos = send(c, "currentPos");
        if (pos.asArray()->get(1).toNumber(0) < captionLeft)
            send(c, "setPos", pair(captionLeft, pos.asArray()->get(2).toNumber(0)));
    }
    set(head, "lbClick", click);
    for (const auto& child : cells->children()) set(Value(std::static_pointer_cast<Object>(child)), "lbClick", click);
    AInsOrAdd(aPrzyciskIndeksowania, at, button);
    if (becomesSortColumn) Indeksuj(head, Value(false));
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

    if (!mayShowColumn(caption)) {
        lLastColumnAdded = false;
        return me;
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

    const Value col = newColumn(block, kind, align, at);
    const Value head = get(col, "Heading");
    const Value label = addCaption(head, text);
    const double w = columnWidth(width, head);
    send(col, "SetSize", pair(w, heightOf(col)));
    hookHeading(head);
    placeCaption(label, heightOf(head));
    if (picture.toLogical(false)) set(col, "Type", Value(2));
    if (sortKey.isNumber() && lIsSQLTable) sortKey = callFunction("XdlIndex", cPlik, sortKey);

    lLastColumnAdded = true;
    keepColumn(at, std::max(widthOf(col), w), oneLine, sortKey, typeLetter);
    addSortMark(head, at, sortKey);
    // A press on a caption or the mark starts the heading's drag, as on the heading.
    const Value drag = get(head, "lbDown");
    for (const auto& child : std::dynamic_pointer_cast<XbpPartHandler>(head.asObject())->children())
        set(Value(std::static_pointer_cast<Object>(child)), "lbDown", drag);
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

// Sort order and widths -------------------------------------------------------------

Value ProstaPrzegladarka::Indeksuj(const Value& what, const Value& lRefresh, const Value& third) {
    const Value me(self());
    const Value target = what.isNil() ? Value(nIndeks) : what;
    bool refresh = lRefresh.isLogical() ? lRefresh.asLogical() : isVisible();
    const Value thirdArg = third.isNil() ? Value(true) : third;
    areas::select(WorkSpace);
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
                areas::inUse().setOrderFocus(static_cast<int>(key.asNumber()));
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
    if (ColCount >= 3 && nKolumnWypelniajacych_ != 0 && nKolumnWypelniajacych_ != ColCount) zrobMiejsce();
    nKolumnWypelniajacych_ = wypelniaja() ? ColCount : 0;
    return {};
}

std::vector<double> ProstaPrzegladarka::szerokosci() {
    std::vector<double> widths;
    for (int i = 1; i <= ColCount; ++i) widths.push_back(widthOf(send(Value(self()), "GetColumn", Value(i))));
    return widths;
}

// The horizontal scroll bar spans the scrolling columns in screen pixels; a
// column that scales counts its width in logical units, so the bar's width
// is brought to the columns' units.
double ProstaPrzegladarka::dostepnaSzerokosc(const std::vector<double>& widths) {
    const auto kids = children();
    double available = kids.size() >= 2 ? widthOf(Value(std::static_pointer_cast<Object>(kids[1]))) : 0;
    const Value first = ColCount > 0 ? send(Value(self()), "GetColumn", Value(1)) : Value();
    const double factor = first.isObject() ? get(first, "nScale").toNumber(1) : 1;
    if (factor > 0) available /= factor;
    for (const Value& n : LeftFrozen->items()) {
        const int i = static_cast<int>(n.toNumber(0));
        if (i >= 1 && i <= static_cast<int>(widths.size())) available += widths[static_cast<std::size_t>(i - 1)];
    }
    return available;
}

// A scaling column's logical width comes back from whole screen pixels, so a
// filled width may differ by up to a pixel a column.
bool ProstaPrzegladarka::wypelniaja() {
    const auto widths = szerokosci();
    if (widths.empty()) return false;
    double sum = 0;
    for (double w : widths) sum += w;
    return std::abs(sum - dostepnaSzerokosc(widths)) <= static_cast<double>(widths.size());
}

// A column added to (or taken from) columns that filled the width, such as
// the marking's check column, would push the last columns out of view (or
// leave a gap): the widest column gives way (or takes the gap), so the
// columns fill the width again. A column too narrow to give way is left.
void ProstaPrzegladarka::zrobMiejsce() {
    auto widths = szerokosci();
    double sum = 0;
    std::size_t widest = 0;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        sum += widths[i];
        if (widths[i] > widths[widest]) widest = i;
    }
    const double width = widths[widest] + dostepnaSzerokosc(widths) - sum;
    if (width < kNajwezszaKolumna) return;
    const Value col = send(Value(self()), "GetColumn", Value(static_cast<int>(widest) + 1));
    send(col, "SetSize", pair(width, heightOf(col)), Value(false));
    // Laid out again in place: a size set by name may be a subclass's, whose
    // resize would come back here.
    XbpBrowse::Rearrange(Value(true), true);
    XbpBrowse::RefreshAll();
}

Value ProstaPrzegladarka::przeskalujProporcjonalnie(const Value& nColumn, const Value& lOnlyWhenFits) {
    const Value me(self());
    const bool onlyWhenFits = lOnlyWhenFits.toLogical(false);
    std::vector<Value> cols;
    for (int i = 1; i <= ColCount; ++i) cols.push_back(send(me, "GetColumn", Value(i)));
    std::vector<double> widths = szerokosci();
    double sum = 0;
    for (double w : widths) sum += w;
    const double available = dostepnaSzerokosc(widths);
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
    nKolumnWypelniajacych_ = ColCount;
    return me;
}

}  // namespace kad
