// The wizard step: clearing and the building operations, the yes/no pair and
// the option boxes placed at once from the row counter, the drawing of the
// description, the lines and the buttons, the step's value and how values go
// into and out of its fields, and the class's registration. Blocks the step
// gives its boxes hold it weakly: the window owns the step, the step only
// borrows the window.
#include "arraybrowse/Krok.h"

#include <cmath>

#include "core/Diagnostyka.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Geometry.h"
#include "platform/gui/XbpWindow.h"
#include "platform/gui/XbpCheckBox.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Pair.h"
#include "platform/text/Literal.h"
#include "scaling/DpiScale.h"

namespace kad {

namespace {

constexpr double kLetterA = 97;
constexpr double kLetterZ = 122;

// A lower-case letter's code becomes the upper-case letter's.
Value upperKey(const Value& code) {
    // An empty or non-numeric key passes through unchanged, and handleEvent later skips it with
    // its isNumber tests.
    if (!code.isNumber()) return code;
    const double n = code.asNumber();
    // 116 ("t") gives 84 ("T"), while 84 stays 84. handleEvent folds the pressed key by the same
    // rule, so the two must stay in step.
    return n >= kLetterA && n <= kLetterZ ? Value(n - 32) : code;
}

// A value that is no array reads as an empty list. That list is a fresh one, so anything added to
// it is lost.
ArrayRef listOf(const Value& v) { return v.isArray() ? v.asArray() : makeArray(); }

bool checked(const Value& box) { return box.isObject() && send(box, "getData").toLogical(false); }

void check(const Value& box, bool on) {
    if (box.isObject()) send(box, "setData", Value(on));
}

void destroyControl(const Value& c) {
    if (!c.isObject()) return;
    // An error in destroy is reported and goes no further, so zniszcz still reaches the remaining
    // controls and its own resets.
    if (auto e = guarded([&] { send(c, "destroy"); })) reportToDefaultSink(*e);
}

// A block that runs `f` on the step while it lives.
Value onStep(const std::shared_ptr<Object>& step, std::function<void(Krok&)> f) {
    // The step holds its boxes and the boxes hold these blocks. A strong pointer here would close
    // a ring that keeps both alive until the boxes are cleared.
    std::weak_ptr<Object> weak = step;
    return Value(makeBlock([weak, f = std::move(f)](Args&) -> Value {
        if (auto k = std::dynamic_pointer_cast<Krok>(weak.lock())) f(*k);
        return {};
    }));
}

void setSelected(const Value& box, const Value& block) {
    if (!box.isObject()) return;
    if (auto c = std::dynamic_pointer_cast<XbpCheckBox>(box.asObject())) c->selectedSlot = block;
}

}  // namespace

// The window and its parts -------------------------------------------------------

Value Krok::okno() const {
    auto w = oOkno.lock();
    return w ? Value(w) : Value();
}

Value Krok::area() const { return send(okno(), "drawingArea"); }

Value Krok::button(int n) const {
    const Value buttons = get(okno(), "aPrzycisk");
    // The index counts from 1: utworz takes 1 as Back, 2 as Next and 3 as Cancel.
    return buttons.isArray() ? buttons.asArray()->get(static_cast<std::size_t>(n)) : Value();
}

double Krok::Wielkosc() const {
    const Value w = okno();
    // Without a window the height is 0, so rows measured down from it turn negative: row(1) is
    // then -80.
    if (!w.isObject()) return 0;
    const Value size = send(w, "drawingAreaCurrentSize");
    return size.isArray() ? size.asArray()->get(2).toNumber(0) : 0;
}

// Counts the text lines, unlike nLinia, which is the next free row and also moves by the rows of a
// description.
double Krok::ileLin() const { return aLinia.isArray() ? static_cast<double>(aLinia.asArray()->size()) : 0; }

bool Krok::guardedRun(const std::function<void()>& fn) {
    // The callback may drop the last other reference to the step; this one keeps it valid for the
    // resize below.
    const Value keep(self());
    const auto e = guarded(fn);
    if (!e) return true;
    // A building callback that failed would leave the application modal
    // behind the invisible placeholder; the window is brought back instead.
    Diagnostyka::raportujBlad(Value(std::static_pointer_cast<Object>(std::make_shared<Error>(*e))));
    // resize shows the window and destroys the placeholder that ustawID put up, which a successful
    // callback gets through utworz.
    resize();
    return false;
}

// Construction and clearing ------------------------------------------------------

Value Krok::init(Args& a) {
    if (arg(a, 0).isObject()) oOkno = arg(a, 0).asObject();
    // The history is set up here because zniszcz leaves it alone: it has to survive the clearing
    // between steps. nHistoriaKrok counts from 1 and is the position of the step now shown.
    aHistoria = Value(makeArray());
    nHistoriaKrok = 1;
    bZachowujHistorie = arg(a, 1).toLogical(false);
    zniszcz();
    return Value(self());
}

// Clears what one step built. cID, bObecny, bDalej, bPrzedDalej and the history keep their values,
// and dalej relies on this: it reads bDalej after calling here.
Value Krok::zniszcz() {
    const Value me(self());
    lKoniec = false;
    lBezPowrotu = false;
    lBezAnulacji = false;
    // A copy of the list is walked, so a destroy that leads back to dodajElement cannot invalidate
    // the loop.
    if (aElement.isArray())
        for (const Value& c : std::vector<Value>(aElement.asArray()->items())) destroyControl(c);
    aMakro = Value(makeArray());
    aLinia = Value(makeArray());
    aNapisLinia = Value(makeArray());
    aIkona = Value(makeArray());
    aElement = Value(makeArray());
    cOpis = Value();
    nOpis = 0;
    // checkBox does not enter its boxes in aElement, so the pair and the options are destroyed
    // separately.
    destroyControl(tak);
    destroyControl(nie);
    if (aOpcje.isArray())
        for (const Value& box : std::vector<Value>(aOpcje.asArray()->items())) destroyControl(box);
    tak = Value();
    nie = Value();
    // The fields in oPole and aPola are let go here, not destroyed. This method destroys a field
    // if it was also passed to dodajElement.
    oPole = Value();
    aPola = Value(makeArray());
    aOpcje = Value();
    nLinia = 1;
    // Cleared before it runs, so a callback that clears again is not run twice.
    const Value done = bZniszcz;
    bZniszcz = Value();
    bGdyOtwarty = Value();
    // The fields are already cleared, so the callback finds an empty step and cannot read the old
    // values from it.
    if (done.isBlock()) Eval(done);
    return me;
}

// Building -----------------------------------------------------------------------

Value Krok::dodajElement(const Value& oKontrolka) {
    if (!aElement.isArray()) aElement = Value(makeArray());
    // The next zniszcz destroys what is listed here, so a control the host wants to keep must not
    // be passed in.
    aElement.asArray()->add(oKontrolka);
    return Value(self());
}

Value Krok::dodajRozkaz(const Value& bRozkaz) {
    if (!aMakro.isArray()) aMakro = Value(makeArray());
    // The block waits until utworz, which runs the commands in the order added and passes each one
    // the step.
    aMakro.asArray()->add(bRozkaz);
    return Value(self());
}

Value Krok::dodajLinie(const Value& cTekst, const Value& nIkona) {
    if (!aLinia.isArray()) {
        aLinia = Value(makeArray());
        aIkona = Value(makeArray());
    }
    aLinia.asArray()->add(cTekst);
    // aIkona runs parallel to aLinia, item for item, so a line without a picture still needs an
    // entry; utworz reads 0 as no picture.
    aIkona.asArray()->add(nIkona.isNumber() ? nIkona : Value(0));
    nLinia += 1;
    return Value(self());
}

void Krok::dodajOpis(const Value& cOpisTekst, const Value& nOpisWierszy) {
    const double rows = nOpisWierszy.isNumber() ? nOpisWierszy.asNumber() : 15;
    // A second call replaces the first, so the old rows are taken back before the new ones count.
    // From nLinia 1, 15 rows give 16; a second call with 4 rows gives 16 - 15 + 4 = 5.
    if (nOpis != 0) nLinia -= nOpis;
    nLinia += rows;
    nOpis = rows;
    cOpis = cOpisTekst;
}

// The box is created at once and not in utworz, so its place depends on the rows counted so far:
// lines and description must be added before the boxes.
Value Krok::checkBox(double y, const Value& caption) {
    const Value box = send(ClassObject("PoleZaznaczenia"), "new", area(), pairOf(10, y), caption);
    send(box, "create");
    return box;
}

Value Krok::dodajTakNie(const Value& cTak, const Value& cNie, const Value& nTakKlawisz, const Value& nNieKlawisz) {
    const Value me(self());
    // The pair takes rows nLinia and nLinia + 1: a height of 400 and nLinia 3 give y 280 and 260.
    // The counter itself is not moved.
    tak = checkBox(row(nLinia), cTak.isText() ? cTak : Value("&Tak"));
    check(tak, true);
    nie = checkBox(row(nLinia + 1), cNie.isText() ? cNie : Value("&Nie"));
    check(nie, false);
    // The pair behaves as two radio buttons, whatever the clicked box's own state.
    setSelected(tak, onStep(self(), [](Krok& k) { k.ustawTak(); }));
    setSelected(nie, onStep(self(), [](Krok& k) { k.ustawNie(); }));
    // The defaults 84 and 78 are the codes of T and N, the marked letters of the default captions.
    // A host that passes its own captions should pass matching keys.
    nTakKeyCode = upperKey(nTakKlawisz.isNumber() ? nTakKlawisz : Value(84));
    nNieKeyCode = upperKey(nNieKlawisz.isNumber() ? nNieKlawisz : Value(78));
    return me;
}

Value Krok::dodajOpcje(const Value& aTeksty, const Value& aKlawisze, const Value& nWybrana) {
    const Value me(self());
    const ArrayRef texts = listOf(aTeksty);
    const std::size_t n = texts->size();
    // The array has its full size before the loop, because each box is stored by index and
    // UstalOpcje looks it up there.
    aOpcje = Value(makeArrayOfSize(n));
    const double h = Wielkosc();
    for (std::size_t i = 1; i <= n; ++i) {
        // This is the grid of row() written out: option i lands in row nLinia + i - 1. With h 400
        // and nLinia 3, option 1 is at 400 - 40 - 80 = 280, the same as row(3), and option 2 at
        // 260.
        const Value box = checkBox(h - 40 - 20 * (nLinia + static_cast<double>(i)), texts->get(i));
        check(box, i == 1);
        aOpcje.asArray()->at(i) = box;
        UstalOpcje(Value(static_cast<double>(i)));
    }
    // Overrides the first-box default of the loop: with three options and nWybrana 2, boxes 1 and
    // 3 end up off.
    WybierzOpcje(nWybrana.isNumber() ? nWybrana : Value(1));
    // Keys belong to options by position, so a list of another length is ignored.
    if (aKlawisze.isArray() && aKlawisze.asArray()->size() == n) {
        const ArrayRef keys = makeArray();
        for (const Value& k : aKlawisze.asArray()->items()) keys->add(upperKey(k));
        aOpcjeKeyCode = Value(keys);
    }
    return me;
}

Value Krok::UstalOpcje(const Value& n) {
    if (!aOpcje.isArray()) return Value(self());
    const double i = n.toNumber(0);
    // The number is copied into the block, so each box passes its own position to WybierzOpcje,
    // which unticks the others.
    setSelected(aOpcje.asArray()->get(static_cast<std::size_t>(i)),
                onStep(self(), [i](Krok& k) { k.WybierzOpcje(Value(i)); }));
    return Value(self());
}

Value Krok::WybierzOpcje(const Value& n) {
    if (!aOpcje.isArray()) return Value(self());
    // Options count from 1, so 0, used here for a value that is no number, matches no box and
    // unticks them all. A number past the last box does the same.
    const double chosen = n.isNumber() ? n.asNumber() : 0;
    const auto& boxes = aOpcje.asArray()->items();
    for (std::size_t i = 0; i < boxes.size(); ++i) check(boxes[i], static_cast<double>(i + 1) == chosen);
    return Value(self());
}

Value Krok::ustawTak() {
    // Both boxes are written, not just the other one, because a click may already have changed the
    // clicked box. handleEvent calls this for the key too.
    check(tak, true);
    check(nie, false);
    return Value(self());
}

Value Krok::ustawNie() {
    check(nie, true);
    check(tak, false);
    return Value(self());
}

Value Krok::dodajPole(const Value& pole) {
    oPole = pole;
    return Value(self());
}

Value Krok::dodajDoPol(const Value& xNazwa, const Value& pole) {
    if (!aPola.isArray()) aPola = Value(makeArray());
    // The order of adding matters: UzupelnijPola puts values back by position, Tab walks the
    // fields in this order and setInputFocus tries the first. The name serves dozor.
    aPola.asArray()->add(Value(makeArray({xNazwa, pole})));
    return Value(self());
}

Value Krok::ustawDalej(const Value& dalejBlock, const Value& przedDalej) {
    bDalej = dalejBlock;
    // Stored even when omitted: zniszcz does not clear the check of the previous step, so this
    // assignment is what removes it.
    bPrzedDalej = przedDalej;
    return Value(self());
}

Value Krok::ustawObecny(const Value& obecny) {
    // dalej records this block in the history and wstecz runs it to build the step again, so it
    // must be set before the user moves on.
    bObecny = obecny;
    return Value(self());
}

Value Krok::ustawGdyOtwarty(const Value& gdyOtwarty) {
    // Runs when a step is opened with a recorded value, after przywroc has written it. A first
    // visit does not run it, and zniszcz drops it.
    bGdyOtwarty = gdyOtwarty;
    return Value(self());
}

Value Krok::ustawKoniec() {
    // utworz reads this flag, so it must be set before the step is drawn. It also makes
    // handleEvent ignore Esc.
    lKoniec = true;
    return Value(self());
}

Value Krok::ustawBezPowrotu() {
    // Disabling Back in utworz covers the keyboard as well, since wstecz asks the button whether
    // it is enabled.
    lBezPowrotu = true;
    return Value(self());
}

Value Krok::ustawBezAnulacji() {
    lBezAnulacji = true;
    return Value(self());
}

Value Krok::ustawID(const Value& id) {
    const Value me(self());
    cID = id;
    // At most one placeholder is held: a second call before resize, as when wstecz sets the
    // identifier and the building callback sets it again, replaces the first.
    if (xOkno.isObject()) destroyControl(xOkno);
    xOkno = Value();
    const Value placeholder = send(ClassObject("OknoModalne"), "new", pairOf(0, 0), Value(""));
    set(placeholder, "lPokazPomoc", Value(false));
    send(placeholder, "create");
    // The placeholder is shown before the wizard window is hidden, so a modal window stays up
    // while the step is rebuilt.
    send(placeholder, "show");
    xOkno = placeholder;
    const Value w = okno();
    if (!w.isObject()) return me;
    send(w, "hide");
    if (IsMemberVar(w, "aOrginalSize")) send(w, "setSize", get(w, "aOrginalSize"));
    return me;
}

// Drawing ------------------------------------------------------------------------

Value Krok::utworz() {
    const Value me(self());
    // The commands run before the lines and the description are read, so they may still add some.
    // A copy is walked: a command added by a command does not run in this pass.
    if (aMakro.isArray())
        for (const Value& command : std::vector<Value>(aMakro.asArray()->items())) Eval(command, me);
    const double h = Wielkosc();
    if (cOpis.isText()) {
        // The bottom edge is that of row nOpis and the height reaches up over the rows above. With
        // h 400 and 3 rows, y is 280 and the height 50, so the top is at 330.
        const Value memo = send(ClassObject("PoleOpisu"), "new", area(), pairOf(10, h - 80 - 20 * (nOpis - 1)),
                                pairOf(530, 20 * nOpis - 10), Value(false), Value(true));
        set(memo, "editable", Value(false));
        set(memo, "border", Value(false));
        send(memo, "create");
        send(memo, "ustawDana", cOpis);
        dodajElement(memo);
    }
    if (aLinia.isArray()) {
        const ArrayRef lines = aLinia.asArray();
        const ArrayRef labels = makeArrayOfSize(lines->size());
        // Labels are kept by line number, so a host can reach the control of line i as item i of
        // aNapisLinia.
        aNapisLinia = Value(labels);
        for (std::size_t i = 1; i <= lines->size(); ++i) {
            const double y = row(static_cast<double>(i));
            const Value picture = listOf(aIkona)->get(i);
            double x = 10;
            if (picture.toNumber(0) != 0) {
                dodajElement(send(ClassObject("Rysunek"), "new", area(), pairOf(10, y), picture));
                x = 30;
            }
            const Value label = send(ClassObject("Napis"), "new", area(), pairOf(x, y), lines->get(i));
            labels->at(i) = label;
            dodajElement(label);
        }
    }
    // The buttons belong to the window and outlive the step, so their state is set both ways at
    // each drawing; otherwise a final step would leave its caption and disabled buttons behind.
    const Value back = button(1);
    const Value next = button(2);
    const Value cancel = button(3);
    const bool noHistory = listOf(aHistoria)->empty() || nHistoriaKrok == 1 || lBezPowrotu;
    if (back.isObject()) send(back, noHistory ? "disable" : "enable");
    if (next.isObject()) send(next, "setCaption", Value(lKoniec ? "Zakończ"_cp : std::string("Dalej >")));
    if (cancel.isObject()) send(cancel, lKoniec || lBezAnulacji ? "disable" : "enable");
    // Called after the controls exist, so the window reappears with the step complete.
    resize();
    // The focus is given once the window is shown again, since a hidden
    // window's button cannot take it.
    if (lKoniec && next.isObject())
        if (auto b = std::dynamic_pointer_cast<XbpWindow>(next.asObject())) FocusManager::setFocus(b);
    // handleEvent measures its waiting time for the Enter and Alt keys from this stamp.
    nKrokAktywowany = Value(Seconds());
    return me;
}

void Krok::resize() {
    const Value keep(self());
    const Value w = okno();
    if (w.isObject()) {
        // The window comes back before the placeholder below is destroyed, the reverse of the
        // order in ustawID.
        send(w, "show");
        const Value outer = DpiScale::Scale(send(w, "currentSize"));
        send(w, "setPos", pointValue(SrodekOkna(Value(), sizeOf(outer))));
    }
    if (xOkno.isObject()) destroyControl(xOkno);
    xOkno = Value();
}

// Values -------------------------------------------------------------------------

Value Krok::PobierzDanaZ(const Value& pole) {
    // This test comes first, so a PoleZwijane is read by its content even if it also has
    // pobierzDana.
    if (isDerivedFrom(pole, Value("PoleZwijane"))) return send(pole, "pobierzZawartosc");
    if (IsMethod(pole, "pobierzDana")) return send(pole, "pobierzDana");
    return pole.isObject() ? send(pole, "getData") : Value();
}

void Krok::UstawDanaW(const Value& pole, const Value& xWartosc) {
    // Narrower than the test in PobierzDanaZ: a PoleZwijane of another type is written through
    // ustawDana or setData.
    if (isDerivedFrom(pole, Value("PoleZwijane")) && get(pole, "type").toNumber(0) == 2) {
        send(pole, "ustawZawartosc", xWartosc);
        return;
    }
    if (IsMethod(pole, "ustawDana")) {
        send(pole, "ustawDana", xWartosc);
        return;
    }
    if (pole.isObject()) send(pole, "setData", xWartosc);
}

Value Krok::PrzeczytajPola() {
    const ArrayRef out = makeArray();
    const ArrayRef pola = listOf(aPola);
    for (const Value& pair : pola->items()) {
        const ArrayRef p = listOf(pair);
        // The result holds {name, value} pairs in the order of aPola, the shape that UzupelnijPola
        // and dozor read back.
        out->add(Value(makeArray({p->get(1), PobierzDanaZ(p->get(2))})));
    }
    return Value(out);
}

void Krok::UzupelnijPola(const Value& aDane) {
    const ArrayRef fields = listOf(aPola);
    const ArrayRef data = listOf(aDane);
    for (std::size_t i = 1; i <= fields->size(); ++i) {
        // Values go back by position and the names are not compared. With three fields and two
        // recorded pairs, the third field keeps what it was built with.
        if (i > data->size()) return;
        UstawDanaW(listOf(fields->get(i))->get(2), listOf(data->get(i))->get(2));
    }
}

Value Krok::wartosc() {
    // Later kinds override earlier ones: true for a step without fields, then oPole, the pair,
    // aPola and last the options. A step with a pair and options, the second one ticked, gives 2.
    Value v(true);
    if (oPole.isObject()) v = PobierzDanaZ(oPole);
    if (tak.isObject()) v = Value(checked(tak));
    if (!listOf(aPola)->empty()) v = PrzeczytajPola();
    if (aOpcje.isArray()) {
        // The answer is 1 when no box is ticked; if several are, the last one counts.
        v = Value(1);
        const auto& boxes = aOpcje.asArray()->items();
        for (std::size_t i = 0; i < boxes.size(); ++i)
            if (checked(boxes[i])) v = Value(static_cast<double>(i + 1));
    }
    return v;
}

void Krok::przywroc(const Value& v) {
    // A value of another kind (the option number of a step that has both a
    // yes/no pair and options) leaves the pair as it was built.
    if (tak.isObject() && v.isLogical()) {
        check(tak, v.asLogical());
        check(nie, !v.asLogical());
    }
    if (oPole.isObject()) UstawDanaW(oPole, v);
    if (aOpcje.isArray()) WybierzOpcje(v);
    if (!listOf(aPola)->empty()) UzupelnijPola(v);
}

// Registration -------------------------------------------------------------------

KAD_REGISTER(Krok, "Krok") {
    using K = Krok;
    // These strings are the names by which the class is reached at run time, so renaming a C++
    // member does not change them. oOkno goes through an accessor because the field is a weak
    // pointer and not a Value.
    c.member("xOkno", &K::xOkno, Vis::Hidden)
        .member("cID", &K::cID, Vis::Hidden)
        .access("oOkno", [](K& k, Args&) { return k.okno(); }, Vis::Hidden)
        .member("aElement", &K::aElement, Vis::Hidden)
        .member("aMakro", &K::aMakro, Vis::Hidden)
        .member("nLinia", &K::nLinia, Vis::Hidden)
        .member("aLinia", &K::aLinia, Vis::Hidden)
        .member("aIkona", &K::aIkona, Vis::Hidden)
        .member("bPrzedDalej", &K::bPrzedDalej, Vis::Hidden)
        .member("cOpis", &K::cOpis, Vis::Hidden)
        .member("nOpis", &K::nOpis, Vis::Hidden)
        .member("bDalej", &K::bDalej, Vis::Hidden)
        .member("bObecny", &K::bObecny, Vis::Hidden)
        .member("bGdyOtwarty", &K::bGdyOtwarty, Vis::Hidden)
        .member("lKoniec", &K::lKoniec, Vis::Hidden)
        .member("lBezPowrotu", &K::lBezPowrotu, Vis::Hidden)
        .member("lBezAnulacji", &K::lBezAnulacji, Vis::Hidden)
        .member("aHistoria", &K::aHistoria, Vis::Hidden)
        .member("nHistoriaKrok", &K::nHistoriaKrok, Vis::Hidden)
        .member("bZachowujHistorie", &K::bZachowujHistorie, Vis::Hidden)
        .member("nTakKeyCode", &K::nTakKeyCode, Vis::Hidden)
        .member("nNieKeyCode", &K::nNieKeyCode, Vis::Hidden)
        .member("aOpcjeKeyCode", &K::aOpcjeKeyCode, Vis::Hidden)
        .member("nKrokAktywowany", &K::nKrokAktywowany, Vis::Hidden)
        .member("bZniszcz", &K::bZniszcz)
        .member("aNapisLinia", &K::aNapisLinia)
        .member("tak", &K::tak, Vis::ReadOnly)
        .member("nie", &K::nie, Vis::ReadOnly)
        .member("oPole", &K::oPole, Vis::ReadOnly)
        .member("aPola", &K::aPola, Vis::ReadOnly)
        .member("aOpcje", &K::aOpcje, Vis::ReadOnly)
        .method("PrzeczytajPola", &K::PrzeczytajPola, Vis::Hidden)
        .method("UzupelnijPola", &K::UzupelnijPola, Vis::Hidden)
        .method("PobierzDanaZ", &K::PobierzDanaZ, Vis::Hidden)
        .method("UstawDanaW", &K::UstawDanaW, Vis::Hidden)
        .method("init", &K::init)
        .method("setInputFocus", &K::setInputFocus)
        .method("dodajElement", &K::dodajElement)
        .method("dodajRozkaz", &K::dodajRozkaz)
        .method("dodajLinie", &K::dodajLinie)
        .method("dodajOpis", &K::dodajOpis)
        .method("dodajOpcje", &K::dodajOpcje)
        .method("dodajTakNie", &K::dodajTakNie)
        .method("dodajPole", &K::dodajPole)
        .method("dodajDoPol", &K::dodajDoPol)
        .method("ustawDalej", &K::ustawDalej)
        .method("ustawObecny", &K::ustawObecny)
        .method("ustawKoniec", &K::ustawKoniec)
        .method("ustawBezPowrotu", &K::ustawBezPowrotu)
        .method("ustawBezAnulacji", &K::ustawBezAnulacji)
        .method("ustawID", &K::ustawID)
        .method("ustawGdyOtwarty", &K::ustawGdyOtwarty)
        .method("ustawNie", &K::ustawNie)
        .method("ustawTak", &K::ustawTak)
        .method("dozor", &K::dozor)
        .method("utworz", &K::utworz)
        .method("zniszcz", &K::zniszcz)
        .method("dalej", &K::dalej)
        .method("wstecz", &K::wstecz)
        .method("handleEvent", &K::handleEvent)
        .method("usunHistorie", &K::usunHistorie)
        .access("Wielkosc", [](K& k, Args&) { return Value(k.Wielkosc()); })
        .access("IleLinii", [](K& k, Args&) { return Value(k.IleLinii()); })
        .method("ileLin", &K::ileLin)
        .method("UstalOpcje", &K::UstalOpcje)
        .method("WybierzOpcje", &K::WybierzOpcje)
        .method("resize", &K::resize);
}

}  // namespace kad
