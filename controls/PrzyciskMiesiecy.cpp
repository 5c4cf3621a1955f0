// PrzyciskMiesiecy: the text field, the pop-up and its check boxes belong to
// higher layers and are made by name. Blocks handed to the pop-up hold the
// control weakly, so a form that drops the control frees it.
//
// The pop-up closes on its close button and on the loss of its display focus,
// and destroying it loses the focus once more: zamknij runs only while the
// pop-up is open and forgets it before destroying it, so a second request
// reads no destroyed check box and the host's callback runs once.
#include "controls/PrzyciskMiesiecy.h"

#include "outside/sibling/ArrayFunctions.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/Desktop.h"
#include "platform/gui/FocusManager.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "platform/text/Literal.h"
#include "scaling/DpiScale.h"
#include "scaling/Pomoc.h"

namespace kad {

namespace {

constexpr int kCaption = 1;
constexpr int kClose = 26, kCheckAll = 101, kClearAll = 102;
constexpr int kMonthHelp = 1509, kCloseHelp = 1512, kCheckAllHelp = 1581, kClearAllHelp = 1580;
constexpr int kPopupBorder = 11;

// Builds a new array at each call, so the marks and the availability never share one.
Value twelve(const Value& v) { return Value(makeArray(std::vector<Value>(PrzyciskMiesiecy::kMonths, v))); }

Value help(const Value& id) { return Value(std::static_pointer_cast<Object>(std::make_shared<Pomoc>(id))); }

double at(const Value& pair, std::size_t i) { return pair.isArray() ? pair.asArray()->get(i).toNumber(0) : 0; }

// Months run from 1 to 12, as the array's elements do; without the public array the name is empty
// text.
std::string monthName(int month) {
    const Value names = Publics::get("MiesiacE");
    return names.isArray() ? names.asArray()->get(static_cast<std::size_t>(month)).toText() : std::string();
}

// A block that runs f on the control while it still exists.
Value weakBlock(const std::shared_ptr<Object>& me, std::function<void(PrzyciskMiesiecy&)> f) {
    // Once the control is gone the block does nothing and returns NIL.
    std::weak_ptr<Object> weak = me;
    return Value(makeBlock([weak, f = std::move(f)](Args&) {
        if (auto c = std::dynamic_pointer_cast<PrzyciskMiesiecy>(weak.lock())) f(*c);
        return Value();
    }));
}

}  // namespace

// Tells the stored mark alone; what is shown or returned also has to pass available.
bool PrzyciskMiesiecy::chosen(int month) const {
    return aMiesiac.isArray() && aMiesiac.asArray()->get(static_cast<std::size_t>(month)).toLogical(false);
}

bool PrzyciskMiesiecy::available(int month) const {
    return aDostepnosc.isArray() && aDostepnosc.asArray()->get(static_cast<std::size_t>(month)).toLogical(false);
}

// Joins neighbouring months into runs. With 1, 2, 3 and 6 chosen, first becomes 1, the run is
// written at i = 4 as the names of 1 and 3 with a dash, and month 6 is written alone at i = 7.
std::string PrzyciskMiesiecy::miesiace() const {
    std::string out;
    int first = 0;
    // The loop goes one step past December, so a run that reaches month 12 is closed by the same
    // code as the others.
    for (int i = 1; i <= kMonths + 1; ++i) {
        // The range test comes first and keeps month 13 from being looked up.
        const bool in = i <= kMonths && chosen(i) && available(i);
        if (in && first == 0) {
            first = i;
            continue;
        }
        // Nothing is written while no run is open or the open one still goes on.
        if (first == 0 || in) continue;
        if (!out.empty()) out += ", ";
        const int last = i - 1;
        out += monthName(first);
        if (last != first) out += "-" + monthName(last);
        first = 0;
    }
    return out;
}

// The given position is that of the text field, and the button stands right behind its 110 units:
// {50, 30} puts the button at {160, 30}.
Value PrzyciskMiesiecy::init(Args& a) {
    const Value parent = arg(a, 0);
    const Value pos = arg(a, 1);
    oPole = send(ClassObject("PoleTekstowe"), "new", parent, pos, pairOf(110, 20), Value(100));
    send(oPole, "create");
    // The user cannot type into the field; its text comes from aktualizuj.
    send(oPole, "disable");
    Args base{parent, pairOf(at(pos, 1) + 110, at(pos, 2)), pairOf(20, 20), Value(kCaption)};
    ProstyPrzycisk::init(base);
    set(Value(self()), "activate", weakBlock(self(), [](PrzyciskMiesiecy& c) { c.otworz(); }));
    helpLink = help(Value("Wybierz miesiące"_cp));
    // Set directly and not through ustawDana, so the starting state does not count as a change.
    aMiesiac = twelve(Value(false));
    aDostepnosc = twelve(Value(true));
    return Value(self());
}

Value PrzyciskMiesiecy::otworz() {
    // oOkno doubles as the sign that the pop-up is open, so another press of the button opens no
    // second one.
    if (!oOkno.isEmpty()) return {};
    const Value me(self());
    // The close block is made before the check boxes exist. It refers to this same array, which
    // the loop below fills, so it finds all twelve when it runs.
    const ArrayRef boxes = makeArray({});
    const Value aPole(boxes);
    const Value close = weakBlock(self(), [aPole](PrzyciskMiesiecy& c) { c.zamknij(aPole); });
    const Point origin = PrawdziwaPozycja(me);
    // Y counts upwards, so both offsets lead left and down from the button: at scale 1 an origin
    // of (500, 600) gives (323, 445).
    const Value pos = pairOf(origin.x + DpiScale::Scale(Value(-177)).toNumber(0),
                             origin.y - DpiScale::Scale(Value(155)).toNumber(0));
    const Value popup = send(ClassObject("XbpDialogCommon"), "new", Value(Desktop::instance()), Value(), pos,
                             pairOf(200, 175), Value(), Value(false));
    set(popup, "titleBar", Value(false));
    set(popup, "border", Value(kPopupBorder));
    set(popup, "killDisplayFocus", close);
    send(popup, "create");
    // Set only after create, so a loss of focus during creation still finds the pop-up closed and
    // zamknij returns at once.
    oOkno = popup;
    const Value area = get(popup, "drawingArea");
    // Two columns of six, filled from the top: month 8 has row 1 and stands at x = 100, y = 120.
    // The boxes are added in month order, on which zamknij relies when it reads them back.
    for (int i = 1; i <= kMonths; ++i) {
        const int row = (i - 1) % 6;
        const Value box = send(ClassObject("PoleZaznaczenia"), "new", area, pairOf(i <= 6 ? 10 : 100, 150 - 30 * row),
                               Value(monthName(i)));
        send(box, "create", Value(kMonthHelp));
        send(box, "ustawDana", Value(chosen(i)));
        boxes->add(box);
    }
    // An unavailable month is unchecked as well as disabled, so closing the pop-up stores it as
    // not chosen even if it was marked before.
    for (int i = 1; i <= kMonths; ++i) {
        if (available(i)) continue;
        const Value box = boxes->get(static_cast<std::size_t>(i));
        send(box, "disable");
        send(box, "ustawDana", Value(false));
    }
    const Value size = send(popup, "drawingAreaCurrentSize");
    const double w = at(size, 1), h = at(size, 2);
    // Only enabled boxes are changed, so check-all cannot mark an unavailable month.
    const auto mark = [aPole](bool on) {
        return Value(makeBlock([aPole, on](Args&) {
            for (const Value& box : aPole.asArray()->items())
                if (send(box, "isEnabled").toLogical(false)) send(box, "ustawDana", Value(on));
            return Value();
        }));
    };
    // The buttons go down the right edge in steps of 20; with h = 175 they stand at 155, 135 and
    // 115.
    const struct {
        double y;
        int picture;
        Value action;
        int helpId;
    } buttons[] = {{h - 20, kClose, close, kCloseHelp},
                   {h - 40, kCheckAll, mark(true), kCheckAllHelp},
                   {h - 60, kClearAll, mark(false), kClearAllHelp}};
    for (const auto& b : buttons) {
        const Value button =
            send(ClassObject("ProstyPrzycisk"), "new", area, pairOf(w - 20, b.y), pairOf(20, 20), Value(b.picture));
        set(button, "activate", b.action);
        set(button, "helpLink", help(Value(b.helpId)));
    }
    send(popup, "show");
    // The pop-up has to hold the focus first, since losing it is one of the ways it closes.
    FocusManager::setFocus(windowOf(popup));
    return {};
}

// Takes the marks over in a fixed order: read the boxes while they exist, store them, destroy the
// pop-up, then tell the host.
Value PrzyciskMiesiecy::zamknij(const Value& aPole) {
    const Value me(self());
    if (oOkno.isEmpty()) return me;
    std::vector<Value> marks;
    for (const Value& box : aPole.asArray()->items()) marks.push_back(Value(send(box, "pobierzDana").toLogical(false)));
    ustawDana(Value(makeArray(std::move(marks))));
    // The local value keeps the pop-up at hand for destroy after the member is cleared.
    const Value popup = oOkno;
    oOkno = Value();
    send(popup, "destroy");
    // By now oOkno is empty, so the host's callback may open the chooser again.
    PoZamknieciuOkna();
    return me;
}

Value PrzyciskMiesiecy::aktualizuj() {
    send(oPole, "ustawDana", Value(miesiace()));
    return {};
}

// The text field is a child of the form and not of the button, so it has to be hidden and shown
// along with it.
Value PrzyciskMiesiecy::hide() {
    send(oPole, "hide");
    return ProstyPrzycisk::hide();
}

Value PrzyciskMiesiecy::show() {
    send(oPole, "show");
    return ProstyPrzycisk::show();
}

// In a text only 'T' means chosen: "TTNNNNNNNNNN" marks the first two months. A text of any other
// length gives no months. The host is not called from here, only from PoZamknieciuOkna, so setting
// a value by program runs no callback.
Value PrzyciskMiesiecy::ustawDana(const Value& xDana) {
    // The flag tells about the latest call only, which is why zamknij reports right after its own
    // ustawDana.
    lZmienionoMiesiace = false;
    Value months;
    if (xDana.isArray()) {
        // The length of an array is not checked; callers pass twelve logicals.
        months = xDana;
    } else if (xDana.isText() && xDana.asText().size() == kMonths) {
        std::vector<Value> marks;
        for (char c : xDana.asText()) marks.push_back(Value(c == 'T'));
        months = Value(makeArray(std::move(marks)));
    } else if (xDana.isLogical()) {
        months = twelve(xDana);
    }
    // A value that gives no months changes none, so it is no change either.
    if (!months.isNil()) {
        // Compared before the old marks are replaced, or no change could be seen.
        if (!ACompare(aMiesiac, months)) lZmienionoMiesiace = true;
        aMiesiac = months;
    }
    aktualizuj();
    return {};
}

// Type "A", also the default, gives twelve logicals, "C" gives text and any other type NIL. With
// months 1 and 3 chosen "C" gives "TNTNNNNNNNNN", or "101000000000" when cTak is "1" and cNie is
// "0".
Value PrzyciskMiesiecy::pobierzDana(const Value& cTyp, const Value& cTak, const Value& cNie) const {
    const std::string kind = cTyp.isNil() ? "A" : cTyp.toText();
    if (kind == "A") {
        std::vector<Value> out;
        // The availability is applied on reading and the stored mark stays, so a month made
        // available again comes back as it was marked.
        for (int i = 1; i <= kMonths; ++i) out.push_back(Value(chosen(i) && available(i)));
        return Value(makeArray(std::move(out)));
    }
    if (kind != "C") return {};
    const std::string yes = cTak.isNil() ? "T" : cTak.toText();
    const std::string no = cNie.isNil() ? "N" : cNie.toText();
    std::string out;
    for (int i = 1; i <= kMonths; ++i) out += chosen(i) && available(i) ? yes : no;
    return Value(out);
}

Value PrzyciskMiesiecy::udostepnij(const Value& nMiesiac, const Value& lDostepny) {
    const auto month = static_cast<std::size_t>(nMiesiac.toNumber(0));
    // items() counts from 0, unlike get: month 3 is index 2. A month outside 1 to 12 changes
    // nothing. The summary is not rewritten here; it follows at the next aktualizuj or ustawDana.
    if (aDostepnosc.isArray() && month >= 1 && month <= kMonths) aDostepnosc.asArray()->items()[month - 1] = lDostepny;
    return lDostepny;
}

Value PrzyciskMiesiecy::ustawOdMiesiaca(const Value& lWartosc, const Value& nOdMiesiaca) {
    // Works on a copy, so that ustawDana can still compare the new marks with the old ones.
    std::vector<Value> copy = aMiesiac.asArray()->items();
    // Without a month the start is 13 and no mark changes; a start of 10 sets months 10, 11 and
    // 12.
    const double from = nOdMiesiaca.toNumber(kMonths + 1);
    for (std::size_t i = 0; i < copy.size(); ++i)
        if (static_cast<double>(i + 1) >= from) copy[i] = lWartosc;
    return ustawDana(Value(makeArray(std::move(copy))));
}

Value PrzyciskMiesiecy::PoZamknieciuOkna() {
    // The callback gets the control and the twelve logicals, with unavailable months already read
    // as not chosen.
    if (lZmienionoMiesiace && WybranoMiesiace.isBlock()) Eval(WybranoMiesiace, Value(self()), pobierzDana());
    return {};
}

KAD_REGISTER(PrzyciskMiesiecy, "PrzyciskMiesiecy") {
    using P = PrzyciskMiesiecy;
    c.parents<ProstyPrzycisk>()
        .member("aMiesiac", &P::aMiesiac, Vis::Hidden)
        .member("aDostepnosc", &P::aDostepnosc, Vis::Hidden)
        .member("oPole", &P::oPole, Vis::Hidden)
        .member("lZmienionoMiesiace", &P::lZmienionoMiesiace, Vis::Hidden)
        .member("oOkno", &P::oOkno, Vis::Hidden)
        .member("WybranoMiesiace", &P::WybranoMiesiace)
        .method("miesiace", &P::miesiace, Vis::Hidden)
        .method("init", &P::init)
        .method("otworz", &P::otworz)
        .method("zamknij", &P::zamknij)
        .method("aktualizuj", &P::aktualizuj)
        .method("hide", &P::hide)
        .method("show", &P::show)
        .method("ustawDana", &P::ustawDana)
        .method("pobierzDana", &P::pobierzDana)
        .method("udostepnij", &P::udostepnij)
        .method("ustawOdMiesiaca", &P::ustawOdMiesiaca)
        .method("PoZamknieciuOkna", &P::PoZamknieciuOkna);
}

}  // namespace kad
