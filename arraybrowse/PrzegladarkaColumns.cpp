// Przegladarka: the columns (headings of several lines, their labels and sort
// buttons, the per-column arrays kept in step), the column widths fitted to
// the window and given back, and sorting the rows by a column.
#include <algorithm>
#include <cmath>

#include "arraybrowse/Przegladarka.h"
#include "browse/ProstaPrzegladarkaHelpers.h"
#include "outside/sibling/ArrayFunctions.h"
#include "outside/sibling/TextFunctions.h"
#include "platform/gui/XbpCellGroup.h"
#include "platform/gui/XbpScrollBar.h"
#include "platform/gui/XbpStatic.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/StdArray.h"
#include "platform/text/Collation.h"
#include "platform/text/Literal.h"
#include "scaling/Pomoc.h"

namespace kad {

namespace {

using tablebrowse::heightOf;
using tablebrowse::isTextStatic;
using tablebrowse::kTextStatic;
using tablebrowse::pair;
using tablebrowse::replaceAll;
using tablebrowse::scaled;
using tablebrowse::widthOf;

constexpr int kPictureStatic = 5;
// The distance between two heading lines. makeLabel's positions and the heading height in
// sizeColumn both derive from it and must stay in agreement.
constexpr double kLineHeight = 18;

std::string sortHelp() { return "Naciśnij, aby posortować elementy według wybranej kategorii."_cp; }

// Answers a new list, so a caller can loop over it while the part's own children change; anything
// that is not a part handler gives an empty list.
std::vector<Value> childrenOf(const Value& part) {
    std::vector<Value> out;
    auto handler = part.isObject() ? std::dynamic_pointer_cast<XbpPartHandler>(part.asObject()) : nullptr;
    if (!handler) return out;
    for (const auto& child : handler->children()) out.emplace_back(std::static_pointer_cast<Object>(child));
    return out;
}

bool textStatic(const Value& v) {
    return v.isObject() && isTextStatic(std::dynamic_pointer_cast<XbpPartHandler>(v.asObject()));
}

// Without a CR find answers npos, and substr then takes the whole text.
std::string firstLine(const std::string& t) { return t.substr(0, t.find('\r')); }

// Mixed key types sort in a fixed rank; one rank compares with the runtime's order.
int keyRank(const Value& v) {
    // Arrays, objects, blocks and other kinds share the last rank, so Nil keys come first and
    // these last.
    switch (v.kind()) {
        case ValueKind::Nil: return 0;
        case ValueKind::Logical: return 1;
        case ValueKind::Number: return 2;
        case ValueKind::Date: return 3;
        case ValueKind::Text: return 4;
        default: return 5;
    }
}

bool keyBefore(const Value& a, const Value& b) {
    const int ra = keyRank(a), rb = keyRank(b);
    if (ra != rb) return ra < rb;
    // Two Nil keys, or two keys of the last rank, count as equal, so the stable sort leaves their
    // rows in the order they had. Answering true for equals would break the strict ordering
    // std::stable_sort requires.
    if (ra == 0 || ra == 5) return false;
    return compareForSort(a, b) < 0;
}

}  // namespace

Value Przegladarka::columnAt(int n) {
    // Numbers outside 1 to ColCount answer Nil, so callers can pass an unchecked number and test
    // the result with isObject.
    if (n < 1 || n > ColCount) return {};
    return GetColumn(n);
}

Value Przegladarka::heading(int n) {
    const Value col = columnAt(n);
    return col.isObject() ? get(col, "Heading") : Value();
}

// nWiersze can be set from outside; a value that is not a number counts as one line.
int Przegladarka::lines() const { return static_cast<int>(nWiersze.toNumber(1)); }

std::string Przegladarka::oneLineName(const Value& cNaglowek) {
    if (!cNaglowek.isText()) return {};
    // The "-" CR pairs must go before the single CRs: "Na-\rzwa" becomes "Nazwa", while the other
    // order would leave "Na- zwa". A CR without the hyphen gives a blank, as in "Data zakupu".
    std::string name = replaceAll(cNaglowek.asText(), "-\r", "");
    std::replace(name.begin(), name.end(), '\r', ' ');
    std::erase(name, '#');
    return name;
}

std::string Przegladarka::splitHeading(std::string text, int n) {
    // Measured once: a blank is swapped for a CR, so the length never changes.
    const auto len = static_cast<long>(text.size());
    // Positions count from 1 here, hence the - 1 at each access to the text.
    auto spaceAt = [&](long pos) { return pos >= 1 && pos <= len && text[static_cast<std::size_t>(pos - 1)] == ' '; };
    long p = 0;
    // CRs already in the heading count as lines, so a heading that has n lines or more comes back
    // unchanged.
    while (static_cast<long>(CountIn(text, "\r")) + 1 < n) {
        long found = 0;
        // The ideal break is the end of the next of n equal parts. "Data zakupu towaru" has 18
        // characters, so with n = 2 the target is 9.
        const long t = (len / n) * (p + 1);
        for (long i = 1; i <= t - 1 && found == 0; ++i) {
            // Looks at the target, then ever further out on both sides, the left side first on
            // equal distance. From 9 in that example the blank at 12 is met before the one at 5,
            // giving "Data zakupu" and "towaru".
            if (spaceAt(t)) found = t;
            else if (t - i > 0 && spaceAt(t - i)) found = t - i;
            else if (t + i < len && spaceAt(t + i)) found = t + i;
        }
        // With no blank in reach the heading keeps fewer lines than asked for; without this exit
        // the loop would write outside the text.
        if (found == 0) break;
        text[static_cast<std::size_t>(found - 1)] = '\r';
        if (++p > n) break;
    }
    return text;
}

void Przegladarka::placeSortButton(const Value& button, const Value& head) {
    // The greater of two heights: 3 below the top edge, or centred in a heading too low for that.
    // With s = 15 a heading of 60 gives 42, one of 18 gives 1.5 instead of 0.
    const double h = heightOf(head), s = scaled(15);
    send(button, "setPos", pair(5, std::max(h - 3 - s, (h - s) / 2)), Value(false));
}

Value Przegladarka::makeLabel(const Value& head, double y, const std::string& caption) {
    // Positions count from the heading's lower left corner, so a negative y puts the label out of
    // sight. It is still a child of the heading, and sizeColumn still measures it.
    const Value label = send(ClassObject("XbpStatic"), "new", head, Value(), pair(y < 0 ? 0 : 2, y));
    set(label, "type", Value(kTextStatic));
    set(label, "options", Value(1));
    set(label, "autoSize", Value(true));
    set(label, "caption", Value(caption));
    // The label stores this block, so a strong hold on the label would be a cycle; the browse is
    // held weakly for the same reason.
    std::weak_ptr<Object> weak = self();
    std::weak_ptr<Object> own = label.asObject();
    set(label, "rbDown", Value(makeBlock([weak, own](Args& b) -> Value {
            auto me = weak.lock();
            auto l = own.lock();
            if (!me || !l || !IsMethod(Value(me), "headerRbDown")) return {};
            const Value pos = send(Value(l), "currentPos");
            const Value click = arg(b, 0);
            // The click is relative to the label and the handler expects it relative to the
            // heading: a click at (5, 4) in a label at (2, 23) is reported as (7, 27).
            const Value at = pair(pos.asArray()->get(1).toNumber(0) + click.asArray()->get(1).toNumber(0),
                                  pos.asArray()->get(2).toNumber(0) + click.asArray()->get(2).toNumber(0));
            // setOwner without an argument answers the label's owner, which is passed where the
            // heading's own right click passes the heading.
            return send(Value(me), "headerRbDown", at, send(Value(l), "setOwner"));
        })));
    return label;
}

// The width from the length and the measured heading lines; a taller heading
// for several lines. Answers the width the column then reports.
double Przegladarka::sizeColumn(int n, bool scaleMinimum) {
    const Value col = columnAt(n);
    const Value head = get(col, "Heading");
    // Seven per character of the declared length, but at least 30: length 10 gives 70, length 3
    // gives 30.
    const double minimum = std::max(7 * aDlugosc->get(static_cast<std::size_t>(n)).toNumber(0), 30.0);
    // create asks for the plain minimum, a column added to a living grid for the scaled one.
    double w = scaleMinimum ? scaled(minimum) : minimum;
    // The widest text line plus 10 can raise the width above the minimum. Labels size themselves
    // when created, so they must exist by now.
    for (const Value& child : childrenOf(head))
        if (textStatic(child)) w = std::max(w, widthOf(child) + 10);
    send(col, "SetSize", pair(w, heightOf(col)), Value(false));
    // For 3 lines this is 18 * 4 - 12 = 60 before scaling. One-line headings keep the height they
    // have.
    if (lines() != 1) send(head, "setSize", pair(w, scaled(kLineHeight * (lines() + 1) - 12)), Value(false));
    return widthOf(col);
}

// Columns ------------------------------------------------------------------------

Value Przegladarka::addColumn(Args& a) {
    const Value me(self());
    // The arguments are the data block, length, heading, type, sort key and type letter; the
    // fourth one (index 3) is not read here.
    const Value bDane = arg(a, 0);
    const Value nDlugosc = arg(a, 1);
    const Value cNaglowek = arg(a, 2);
    const Value nTyp = arg(a, 4).isNil() ? Value(4) : arg(a, 4);
    const Value xIndeks = arg(a, 5).isNil() ? Value(0) : arg(a, 5);
    const Value cTyp = arg(a, 6).isNil() ? Value("C") : arg(a, 6);
    const int n = lines();

    const std::string name = oneLineName(cNaglowek);
    lLastColumnAdded = true;
    // Each per-column array gets exactly one entry per column, even an empty one. Leaving one out
    // would shift every later column's entry, and delColumn removes by the same number.
    aNaglowek->add(Value(name));
    aNaglowekOryginalny->add(Value(name));
    aDlugosc->add(nDlugosc);
    aKolumnaSumowana->add(Value(false));
    aKolumnaSumowanaNazwa->add(Value());
    aKolumnaWyliczeniowa->add(Value(false));

    // A heading that starts with "#" shows no text and gets no labels, but its name without the
    // "#" is still kept in the name lists.
    const bool labelled = cNaglowek.isText() && !StartsWith(cNaglowek.asText(), "#");
    std::string text = " ";
    if (labelled) {
        text = TrimIn(cNaglowek.asText());
        // The split comes before the padding below, because leading CRs would already count as
        // lines and stop it early.
        if (autoSplitHeader && n > 1) text = splitHeading(text, n);
        // Leading CRs move a short heading towards the middle. With n = 3 a single line gets (3 -
        // 0) / 2 = 1 CR and stands on the second line; with n = 1 nothing is added.
        const long prefix = (n - static_cast<long>(CountIn(text, "\r"))) / 2;
        if (prefix > 0) text = std::string(static_cast<std::size_t>(prefix), '\r') + text;
    }
    // After padding the first line is empty, so the column's own caption is empty too and the
    // labels carry the text.
    const std::string caption = labelled ? firstLine(text) : " ";

    // Column type 2 decides first and gives 1; otherwise the letter "N" gives 2, "D" gives 1 and
    // any other keeps 0. The result is added to 4 in the parameter below.
    int align = 0;
    if (nTyp == Value(2)) align = 1;
    else if (cTyp == Value("N")) align = 2;
    else if (cTyp == Value("D")) align = 1;
    colType->add(cTyp);

    const Value pp(makeArray({pair(123, 0), pair(116, 7), pair(110, align + 4)}));
    // pair is used here with numbers, so the text replaces the 0 of the first entry afterwards; at
    // counts from 1.
    pp.asArray()->at(1).asArray()->at(2) = Value(caption);
    const Value col = send(ClassObject("XbpCustomColumn"), "new", Value(), Value(), Value(), Value(), pp);
    if (bDane.isBlock()) set(col, "dataLink", bDane);
    set(col, "type", nTyp);
    Args add{col};
    // The column joins the grid before anything below looks for it: indeksuj finds its heading by
    // number, and sizeColumn is given ColCount.
    XbpCustomBrowse::addColumn(add);
    const Value head = get(col, "Heading");

    const ArrayRef labels = makeArray();
    if (labelled) {
        // The column's caption already shows the first line; this label lies out of sight so that
        // the line's width is measured along with the others.
        labels->add(makeLabel(head, -100, caption));
        std::string rest = text;
        int r = 1;
        for (std::size_t cr = rest.find('\r'); cr != std::string::npos; cr = rest.find('\r')) {
            rest = rest.substr(cr + 1);
            const std::string line = firstLine(rest);
            // An empty line takes no label and does not advance r, so the CRs put in front do not
            // push the text down twice.
            if (line.empty()) continue;
            ++r;
            // Rows are counted from the top and y from the bottom: with n = 3 the second line
            // stands at 23 and the third at 5.
            labels->add(makeLabel(head, (n - r) * kLineHeight + 5, line));
        }
    }

    // The heading stores these blocks, so both it and the browse are held weakly; once either is
    // gone a block answers Nil.
    std::weak_ptr<Object> weak = self();
    std::weak_ptr<Object> headWeak = head.asObject();
    auto onHeading = [weak, headWeak](auto body) {
        return Value(makeBlock([weak, headWeak, body](Args& b) -> Value {
            auto me = weak.lock();
            auto h = headWeak.lock();
            return me && h ? body(Value(me), Value(h), b) : Value();
        }));
    };
    set(head, "resize", onHeading([](const Value& me, const Value& h, Args&) {
            return send(me, "zmienSzerokoscKolumny", h);
        }));
    set(head, "rbDown", onHeading([](const Value& me, const Value& h, Args& b) -> Value {
            return IsMethod(me, "headerRbDown") ? send(me, "headerRbDown", arg(b, 0), h) : Value();
        }));

    // Must come before indeksuj below, which reads the key of the new column from this list.
    aIndeks->add(xIndeks);
    Value button;
    // An empty key, including the default 0, means the column cannot be sorted and gets no button.
    if (!xIndeks.isEmpty()) {
        const double h = heightOf(head), s = scaled(15);
        button = send(ClassObject("XbpStatic"), "new", head, Value(), pair(5, std::max(h - 3 - s, (h - s) / 2)),
                      pair(scaled(14), scaled(14)));
        set(button, "type", Value(kPictureStatic));
        set(button, "caption", sortPicture(1));
        set(button, "helpLink", Value(std::static_pointer_cast<Object>(std::make_shared<Pomoc>(Value(sortHelp())))));
        const Value click = onHeading([](const Value& me, const Value& h, Args&) {
            return send(me, "indeksuj", h, Value(true));
        });
        set(button, "lbClick", click);
        set(head, "lbClick", click);
        // The button is listed before indeksuj runs, because that method goes through this list to
        // find the chosen column.
        aPrzyciskIndeksowania->add(button);
        // The first sortable column becomes the sort column, without a repaint while the grid is
        // still being put together.
        if (nIndeks == 0) indeksuj(head, Value(false));
    } else {
        // The Nil entry keeps the list in step with the column numbers.
        aPrzyciskIndeksowania->add(Value());
    }

    // The grid already exists, so the steps create takes for its columns are done here for this
    // one: labels first, then the width measured from them, then the button placed by the
    // heading's final height.
    if (status() == 1) {
        for (const Value& label : labels->items()) send(label, "create");
        aOryginalnaSzerokosc->add(Value(sizeColumn(ColCount, true)));
        if (button.isObject()) {
            placeSortButton(button, head);
            send(button, "create");
            // The labels cover parts of the heading, so they get its click handler too; otherwise
            // a click on the text would not sort.
            const Value click = get(button, "lbClick");
            for (const Value& child : childrenOf(head)) set(child, "lbClick", click);
        }
    }
    aTekst->add(Value(labels));
    // Likewise a press on a label or on the button is handled as a press on the heading itself.
    const Value drag = get(head, "lbDown");
    for (const Value& child : childrenOf(head)) set(child, "lbDown", drag);
    // A copy, not the array itself, so later changes to Scrollable leave the remembered order
    // intact for przywrocOryginalnaSzerokosc.
    aPoczatkowaKolejnosc = Value(makeArray(Scrollable->items()));
    return me;
}

Value Przegladarka::delColumn(const Value& nKolumna) {
    const long at = static_cast<long>(nKolumna.toNumber(0));
    // Each list is checked against its own size, because they can differ: the remembered widths
    // are filled only once the grid has been created.
    for (const ArrayRef& list : {aNaglowek, aNaglowekOryginalny, aOryginalnaSzerokosc, aDlugosc, aTekst, aIndeks,
                                 aPrzyciskIndeksowania, colType, aKolumnaSumowana, aKolumnaSumowanaNazwa,
                                 aKolumnaWyliczeniowa})
        if (at >= 1 && at <= static_cast<long>(list->size())) AErase(list, at);
    // The sort column keeps naming its own column, or none once it is gone.
    if (at == nIndeks) nIndeks = 0;
    else if (at >= 1 && at < nIndeks) --nIndeks;
    const Value removed = XbpBrowse::DelColumn(static_cast<int>(at));
    // The remembered order is taken again, since the old one still counts the removed column.
    aPoczatkowaKolejnosc = Value(makeArray(Scrollable->items()));
    return removed;
}

Value Przegladarka::lastColumn() { return columnAt(ColCount); }

Value Przegladarka::ustawNaglowek(const Value& nKolumna, const Value& cNaglowek) {
    const Value me(self());
    const int n = static_cast<int>(nKolumna.toNumber(0));
    auto cells = std::dynamic_pointer_cast<XbpCellGroup>(heading(n).asObject());
    // An unchanged heading returns early, which spares the repaint.
    if (!cells || cells->GetCell(Value(1)) == cNaglowek) return me;
    cells->SetCell(Value(1), cNaglowek, Value(), Value(true));
    std::string shown = cNaglowek.toText();
    std::replace(shown.begin(), shown.end(), '\r', ' ');
    // The name list follows the new heading, while aNaglowekOryginalny keeps the name from
    // addColumn.
    if (n <= static_cast<int>(aNaglowek->size())) aNaglowek->at(static_cast<std::size_t>(n)) = Value(shown);
    return me;
}

Value Przegladarka::hideColumn(const Value& nKolumna) {
    const int n = static_cast<int>(nKolumna.toNumber(0));
    const Value col = columnAt(n);
    if (!col.isObject()) return Value(self());
    const double w = widthOf(col);
    // The width is remembered only while the column is visible; hiding it twice would otherwise
    // store 0 and leave showColumn nothing to restore.
    if (w != 0) {
        if (n <= static_cast<int>(aOryginalnaSzerokosc->size())) aOryginalnaSzerokosc->at(static_cast<std::size_t>(n)) = Value(w);
        // Hiding means width 0. The column stays in the grid and in the per-column lists, so the
        // other columns keep their numbers.
        send(col, "SetSize", pair(0, heightOf(col)), Value(false));
    }
    return Value(self());
}

Value Przegladarka::showColumn(const Value& nKolumna) {
    const int n = static_cast<int>(nKolumna.toNumber(0));
    const Value col = columnAt(n);
    // The limit at 0 keeps a negative number from turning into a huge unsigned index. The restored
    // width is the one hideColumn stored last, or the one from creation.
    const Value remembered = aOryginalnaSzerokosc->get(static_cast<std::size_t>(std::max(n, 0)));
    if (col.isObject() && remembered.isNumber() && widthOf(col) != remembered.asNumber())
        send(col, "SetSize", pair(remembered.asNumber(), heightOf(col)), Value(false));
    return Value(self());
}

// Widths ---------------------------------------------------------------------------

Value Przegladarka::przeskaluj(const Value& nKolumna, const Value& lTylkoPoszerz) {
    return fitWidths(nKolumna, lTylkoPoszerz, true);
}

Value Przegladarka::przeskalujProporcjonalnie(const Value& nKolumna, const Value& lTylkoPoszerz) {
    return fitWidths(nKolumna, lTylkoPoszerz, false);
}

// Stretched widths are whole pixels; what rounding leaves goes to the last
// visible scrollable column, so the widths fill the window exactly.
Value Przegladarka::fitWidths(const Value& nKolumna, const Value& lTylkoPoszerz, bool withFrozen) {
    const Value me(self());
    std::vector<Value> cols;
    std::vector<double> widths;
    double sum = 0;
    for (int i = 1; i <= ColCount; ++i) {
        cols.push_back(GetColumn(i));
        widths.push_back(widthOf(cols.back()));
        sum += widths.back();
    }
    // The horizontal scroll bar's width stands for the room of the scrollable columns; without a
    // bar the room counts as 0.
    double available = oHScroll ? widthOf(Value(std::static_pointer_cast<Object>(oHScroll))) : 0;
    if (withFrozen)
        for (std::size_t i = 0; i < LeftFrozen->size() && i < widths.size(); ++i) available += widths[i];
    // With lTylkoPoszerz set the widths may grow but not shrink, so columns that already exceed
    // the room are left as they are.
    if (lTylkoPoszerz.toLogical(false) && sum > available) return me;
    const int n = nKolumna.isNumber() ? static_cast<int>(nKolumna.asNumber()) : 0;
    // A column numbered above 1 takes the whole difference: 100 wide, with a sum of 300 and room
    // for 400, it becomes 200. It stops at 0 when the others alone exceed the room. Other numbers,
    // or none, scale the columns in proportion.
    if (n > 1 && n <= ColCount) {
        double& w = widths[static_cast<std::size_t>(n - 1)];
        w = std::max(0.0, w - sum + available);
    } else {
        // With all columns hidden there is no proportion to keep, and the division below would be
        // by zero.
        if (sum == 0) return me;
        double given = 0;
        for (double& w : widths) {
            // Three columns of 100 in a room of 400 become 133 each, 399 together; the missing 1
            // goes to a column below. A hidden column stays at 0.
            w = std::floor(w * available / sum);
            given += w;
        }
        for (auto it = Scrollable->items().rbegin(); it != Scrollable->items().rend(); ++it) {
            const int c = static_cast<int>(it->toNumber(0));
            // Hidden columns are passed over, since giving them the remainder would bring them
            // back as a thin stripe.
            if (c < 1 || c > ColCount || widths[static_cast<std::size_t>(c - 1)] == 0) continue;
            widths[static_cast<std::size_t>(c - 1)] += available - given;
            break;
        }
    }
    for (std::size_t i = 0; i < cols.size(); ++i)
        send(cols[i], "SetSize", pair(widths[i], heightOf(cols[i])), Value(false));
    // Setting the present size again makes the grid lay out its new widths. Both sends go by name,
    // so both count the page strip's room and the area does not shrink.
    send(me, "setSize", send(me, "currentSize"));
    return me;
}

Value Przegladarka::przywrocOryginalnaSzerokosc() {
    const Value me(self());
    for (int i = 1; i <= ColCount; ++i) {
        const Value col = GetColumn(i);
        const Value w = aOryginalnaSzerokosc->get(static_cast<std::size_t>(i));
        // A column without a remembered width keeps the one it has.
        if (!w.isNumber()) continue;
        send(col, "SetSize", pair(w.asNumber(), heightOf(col)), Value(false));
        if (w.asNumber() > 0) send(col, "show");
    }
    // Again a copy, so moving columns afterwards does not alter the remembered order.
    if (aPoczatkowaKolejnosc.isArray()) Scrollable = makeArray(aPoczatkowaKolejnosc.asArray()->items());
    send(me, "setSize", send(me, "currentSize"));
    return me;
}

// Runs from the heading's resize block and refits the labels to the new width; the sort button is
// no text static and stays where it is.
Value Przegladarka::zmienSzerokoscKolumny(const Value& oNaglowek) {
    const double width = widthOf(oNaglowek);
    for (const Value& child : childrenOf(oNaglowek)) {
        if (!textStatic(child)) continue;
        const Value pos = send(child, "currentPos");
        // Two pixels are left free on each side: a heading of 120 gives labels of 116 starting at
        // 2. The height and the line's y stay.
        send(child, "setPos", pair(2, pos.asArray()->get(2).toNumber(0)), Value(false));
        send(child, "setSize", pair(width - 4, heightOf(child)), Value(false));
    }
    send(oNaglowek, "invalidateRect");
    return {};
}

// Sorting ----------------------------------------------------------------------------

// A stable sort that stays within the array whatever a goes-before callback
// answers; a key is read once a row, never once a comparison.
void Przegladarka::sortRows(const Value& key) {
    if (!aArray.isArray()) return;
    auto& items = aArray.asArray()->items();
    if (key.isBlock()) {
        // A block key is the comparison itself, so the rows go to ASort with it and no keys are
        // collected.
        ASort(aArray.asArray(), {}, key);
        return;
    }
    // A number names a cell by index, a text names a member; any other key leaves the rows in
    // their order.
    if (!key.isNumber() && !key.isText()) return;
    std::vector<std::pair<Value, Value>> keyed;
    keyed.reserve(items.size());
    const auto index = key.isNumber() ? static_cast<std::size_t>(std::max(0.0, key.asNumber())) : 0;
    for (Value& row : items) {
        Value k;
        // A row that is no array gives a Nil key and so sorts to the front.
        if (key.isNumber()) k = row.isArray() ? row.asArray()->get(index) : Value();
        else k = MemberValue(row, key.asText());
        // The rows are moved out of the array here, so every branch below has to write all of them
        // back.
        keyed.emplace_back(std::move(k), std::move(row));
    }
    // Texts alone (the usual key) compare by their weight strings, made once a row.
    const bool texts = std::all_of(keyed.begin(), keyed.end(), [](const auto& k) { return k.first.isText(); });
    // An empty list also counts as all texts and passes through without work.
    if (texts) {
        std::vector<std::pair<std::string, std::size_t>> weights;
        weights.reserve(keyed.size());
        for (std::size_t i = 0; i < keyed.size(); ++i) weights.emplace_back(collationKey(keyed[i].first.asText()), i);
        // Only the weights are compared, so rows with equal keys keep their order. The index
        // beside each weight says which row to fetch afterwards.
        std::stable_sort(weights.begin(), weights.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 0; i < items.size(); ++i) items[i] = std::move(keyed[weights[i].second].second);
        return;
    }
    // Numbers alone likewise by their values (NaN after every number, as the runtime orders them).
    const bool numbers = std::all_of(keyed.begin(), keyed.end(), [](const auto& k) { return k.first.isNumber(); });
    if (numbers) {
        std::vector<std::pair<double, std::size_t>> values;
        values.reserve(keyed.size());
        for (std::size_t i = 0; i < keyed.size(); ++i) values.emplace_back(keyed[i].first.asNumber(), i);
        std::stable_sort(values.begin(), values.end(), [](const auto& a, const auto& b) {
            // A plain < is false both ways for NaN and would make it equal to every number, which
            // is no valid ordering. Here 3, NaN, 1 sorts to 1, 3, NaN.
            if (std::isnan(a.first) || std::isnan(b.first)) return !std::isnan(a.first) && std::isnan(b.first);
            return a.first < b.first;
        });
        for (std::size_t i = 0; i < items.size(); ++i) items[i] = std::move(keyed[values[i].second].second);
        return;
    }
    // Keys of mixed kinds, dates and logicals end up here and compare through keyBefore.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return keyBefore(a.first, b.first); });
    for (std::size_t i = 0; i < items.size(); ++i) items[i] = std::move(keyed[i].second);
}

Value Przegladarka::indeksuj(const Value& xKolumna, const Value& lPrzerysuj) {
    // The column is given by its number or by its heading; anything else is refused with false.
    if (!xKolumna.isNumber() && !xKolumna.isObject()) return Value(false);
    // A missing argument means repaint; addColumn passes false while the columns are being set up.
    const bool redraw = lPrzerysuj.isNil() ? true : lPrzerysuj.toLogical(true);
    for (int i = 1; i <= ColCount; ++i) {
        const Value button = aPrzyciskIndeksowania->get(static_cast<std::size_t>(i));
        if (!button.isObject()) continue;
        // A heading is matched by identity, so two columns with the same text are not confused.
        const bool chosen = xKolumna.isObject() ? heading(i).asObject() == xKolumna.asObject()
                                                : static_cast<int>(xKolumna.asNumber()) == i;
        auto part = std::dynamic_pointer_cast<XbpStatic>(button.asObject());
        const auto picture = [&](int n) {
            // Once the button exists setCaption changes the picture on the screen; before that
            // only the member is set and create picks it up.
            if (part && part->status() == 1) part->setCaption(sortPicture(n));
            else set(button, "caption", sortPicture(n));
        };
        if (!chosen) {
            picture(1);
        } else {
            zniszczOknoWyszukiwania();
            picture(2);
            const Value key = aIndeks->get(static_cast<std::size_t>(i));
            // Set before the strip is told, so whatever it loads can go by the new sort column.
            nIndeks = i;
            // With a page strip the order is left to the strip's refresh, and the rows are not
            // sorted here. While lFiltering is set the rows also stay in their order, and only the
            // button and nIndeks change.
            if (lPaging && oPager.isObject()) send(oPager, "Odswiez");
            else if (!lFiltering) sortRows(key);
        }
        if (part && part->status() == 1) part->invalidateRect();
    }
    // Sent by name, it reaches this class's RefreshAll, which also drops the folded text kept for
    // the rows in their old order.
    if (redraw) send(Value(self()), "refreshAll");
    return Value(true);
}

Value Przegladarka::przesortuj(const Value& lPrzerysuj) {
    const Value active = sortPicture(2);
    for (int i = 1; i <= ColCount; ++i) {
        const Value button = aPrzyciskIndeksowania->get(static_cast<std::size_t>(i));
        if (!button.isObject() || !active.isObject()) continue;
        const Value shown = get(button, "caption");
        // The active column is recognised by showing the very same shared picture object. If no
        // button shows it, nothing is sorted.
        if (shown.isObject() && shown.asObject() == active.asObject()) {
            indeksuj(Value(i), lPrzerysuj);
            break;
        }
    }
    return Value(self());
}

}  // namespace kad
