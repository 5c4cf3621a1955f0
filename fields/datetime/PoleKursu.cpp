// PoleKursu: the service is reached afresh at every use. An answer that is not
// the rate, the table number and the table date keeps all three as they were
// and runs no change block, as indexing it would fail. The tip after a fetch
// shows the table number as it came back, the menu shows it trimmed.
#include "fields/datetime/PoleKursu.h"

#include "outside/sibling/DateFunctions.h"
#include "outside/sibling/Messages.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/FocusManager.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/DateFormat.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/StdText.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {

constexpr int kPicture = 34, kHelpText = 1635, kSeparator = 4;
constexpr int kOkIcon = 9, kCancelIcon = 24;
constexpr int64_t kHelpTip = 134217731;

// Positions count from 1, so 1 is x or width and 2 is y or height; a value that is not an array
// gives 0.
double at(const Value& pair, std::size_t i) { return pair.isArray() ? pair.asArray()->get(i).toNumber(0) : 0; }

// The service is found by evaluating the expression as a macro, so nothing here links to its class
// and no reference to it is kept between uses.
Value service() { return evaluate("Kursy()"); }

// Gives a date whatever the field is: an empty Date stands in when there is no field object or its
// answer is not a date. That lets callers use asDate() on the result without testing it.
Value dateOf(const Value& field) {
    if (!field.isObject()) return Value(Date());
    const Value d = get(field, "PobierzDana");
    return d.isDate() ? d : Value(Date());
}

using Action = Value (*)(PoleKursu&);

// The button's block is held by the field's own button, so a strong reference to the field would
// close a ring that keeps both alive. The block locks the weak reference when it runs and answers
// NIL if the field has gone. The action is a plain function pointer, so the lambdas passed in
// cannot capture and must take what they need from the field.
Value weakBlock(const std::shared_ptr<Object>& me, Action f) {
    std::weak_ptr<Object> weak = me;
    return Value(makeBlock([weak, f](Args&) {
        if (auto p = std::dynamic_pointer_cast<PoleKursu>(weak.lock())) return f(*p);
        return Value();
    }));
}

// A menu item is an array of caption and block. A separator has neither, but must keep both places
// as NIL so that its kind comes third.
Value item(const std::string& caption, const Value& block) { return Value(makeArray({Value(caption), block})); }
Value separator() { return Value(makeArray({Value(), Value(), Value(kSeparator)})); }

}  // namespace

// With 10 May in the first field and 7 May in the second this gives 7 May; on equal dates the
// first is kept. Both fields are read at each call, so a date changed on the form counts at the
// next fetch.
Value PoleKursu::data() const {
    const Value first = dateOf(oData);
    if (!oData2.isObject()) return first;
    const Value second = dateOf(oData2);
    return second.asDate() < first.asDate() ? second : first;
}

// The currency may be a plain value or a field object. A field is asked each time, so the fetch
// uses the currency it holds at that moment.
Value PoleKursu::waluta() const { return xWaluta.isObject() ? send(xWaluta, "pobierzDana") : xWaluta; }

// The button takes its 20 from the width the caller gave: at x 100 with width 120 the number part
// is 100 wide and the button starts at x 200. The button is made on the field's parent, not inside
// the field, which is why hide, show, enable and disable below must each pass the call on to it.
Value PoleKursu::init(Args& a) {
    xWaluta = arg(a, 3);
    oData = arg(a, 4);
    oData2 = arg(a, 5);
    cTabela = Value("");
    dTabela = Value(Date());
    const Value& pos = arg(a, 1);
    const Value& size = arg(a, 2);
    const double w = at(size, 1), h = at(size, 2);
    Args base{arg(a, 0), pos, pairOf(w - kPrzycisk, h)};
    PoleLiczby::init(base);
    Args format{Value(2), Value(4), Value(false)};
    // Two digits before the comma and four after; this has to follow the base init, which sets up
    // the number field being formatted.
    Ustaw(format);
    oPrzycisk = send(callFunction("PrzyciskPola"), "new", arg(a, 0), pairOf(at(pos, 1) + w - kPrzycisk, at(pos, 2)),
                     pairOf(kPrzycisk, h), Value(kPicture));
    set(oPrzycisk, "helpLink", send(ClassObject("Pomoc"), "new", Value(kHelpText)));
    set(oPrzycisk, "activate", weakBlock(self(), [](PoleKursu& p) { return p.menu(); }));
    set(oPrzycisk, "tabStop", Value(false));
    return me();
}

// The test for an object lets this and the three methods below run while there is no button, as
// before init has made it.
Value PoleKursu::disable() {
    if (oPrzycisk.isObject()) send(oPrzycisk, "disable");
    return PoleLiczby::disable();
}

Value PoleKursu::enable() {
    if (oPrzycisk.isObject()) send(oPrzycisk, "enable");
    return PoleLiczby::enable();
}

Value PoleKursu::hide() {
    if (oPrzycisk.isObject()) send(oPrzycisk, "hide");
    return PoleLiczby::hide();
}

Value PoleKursu::show() {
    if (oPrzycisk.isObject()) send(oPrzycisk, "show");
    return PoleLiczby::show();
}

// NIL means the date the form gives; any other value goes to the service as it is. The menu
// actions and the calendar all end here, so the check of the answer and the order of the updates
// are kept in one place.
Value PoleKursu::pobierz(const Value& date) {
    const Value kursy = service();
    const Value day = date.isNil() ? data() : date;
    const Value answer = send(kursy, "pobierz", waluta(), day);
    if (!answer.isArray() || answer.asArray()->size() != 3) return {};
    const ArrayRef r = answer.asArray();
    Args rate{r->get(1)};
    // The rate goes in before the table, because ustawDana empties cTabela for a NIL or zero rate.
    // Set the other way round, the number that came with such a rate would be lost.
    ustawDana(rate);
    cTabela = r->get(2);
    // The date is stored unchecked, so it may be something other than a date; this is why the
    // readers of dTabela in this class test isDate() before formatting it.
    dTabela = r->get(3);
    if (!AllTrim(cTabela.toText()).empty())
        ShowHelp(me(), "Tabela " + cTabela.toText() + " z dnia " + (dTabela.isDate() ? DToC(dTabela.asDate()) : "") +
                           ". Użyj ikony pobierania kursu aby zmienić źródło kursu."_cp);
    // Run last, so that the block finds the rate, the table number and the table date of the same
    // answer.
    if (bZmiana.isBlock()) Eval(bZmiana);
    return {};
}

Value PoleKursu::pobierzZDanegoDnia() { return pobierz(data()); }

// Goes back one calendar day: 2 May asks for 1 May. An empty date is passed on unchanged, as there
// is no day to step back from.
Value PoleKursu::pobierzZDniaPoprzedzajacego() {
    const Date d = data().asDate();
    return pobierz(Value(d.isEmpty() ? d : d.plusDays(-1)));
}

// The menu is built anew at each press, so the option for the Internet and the table caption show
// the state of that moment. It must be created before items are added, and it opens at the
// button's corner.
Value PoleKursu::menu() {
    const Value kursy = service();
    const Value m = send(ClassObject("XbpMenu"), "new");
    send(m, "create");
    const auto me_ = self();
    send(m, "addItem", item("Pobierz kurs z danego dnia", weakBlock(me_, [](PoleKursu& p) { return p.pobierzZDanegoDnia(); })));
    send(m, "addItem", item("Pobierz kurs z ostatniego dnia roboczego poprzedzającego dany dzień"_cp,
                            weakBlock(me_, [](PoleKursu& p) { return p.pobierzZDniaPoprzedzajacego(); })));
    send(m, "addItem", item("Pobierz kurs z ostatniego dnia roboczego poprzedzającego miesiąca"_cp,
                            weakBlock(me_, [](PoleKursu& p) {
                                const Date d = p.data().asDate();
                                // The day before the start of the date's month: for 15 March the
                                // start is 1 March and the day asked for is the last of February.
                                // An empty date skips the arithmetic.
                                return p.pobierz(Value(d.isEmpty() ? d : PierwszyDzienMiesiaca(d).plusDays(-1)));
                            })));
    send(m, "addItem", separator());
    send(m, "addItem", item("Pobierz kurs z dowolnego dnia", weakBlock(me_, [](PoleKursu& p) { return p.pobierzZKalendarza(); })));
    // An answer that is not a logical value counts as false, so the item leading to the options is
    // then offered. Its block does not touch the field and needs no weak reference.
    if (!send(kursy, "AktualizujZInternetu").toLogical(false)) {
        send(m, "addItem", separator());
        send(m, "addItem", item("Włącz pobieranie kursów z Internetu"_cp, Value(makeBlock([](Args&) {
                                    return send(ClassObject("OknoEdycjiOpcji"), "Stworz", Value("Waluty"));
                                }))));
    }
    send(m, "addItem", separator());
    const std::string number = AllTrim(cTabela.toText());
    // With number 85 the caption reads "Tabela 85 z dnia" and the date; with a blank number it is
    // just "Tabela", even if a table date is still held.
    const std::string description =
        number.empty() ? "" : " " + number + " z dnia " + (dTabela.isDate() ? DToC(dTabela.asDate()) : "");
    send(m, "addItem", item("Tabela" + description, weakBlock(me_, [](PoleKursu& p) { return p.edytujTabele(); })));
    send(m, "popUp", oPrzycisk, pairOf(0, 0));
    return {};
}

// The chosen day arrives later through itemSelected, so the method returns before anything is
// fetched. The block is set before the month is loaded and does nothing if the field has gone by
// then.
Value PoleKursu::pobierzZKalendarza() {
    const Value calendar = send(ClassObject("Kalendarz"), "new", oPrzycisk);
    std::weak_ptr<Object> weak = self();
    set(calendar, "itemSelected", Value(makeBlock([weak](Args& a) {
            if (auto p = std::dynamic_pointer_cast<PoleKursu>(weak.lock())) p->pobierz(arg(a, 0));
            return Value();
        })));
    const Date d = data().asDate();
    // The calendar opens on the form's date; three zeros stand for no date.
    send(calendar, "zaladujMiesiac", Value(d.isEmpty() ? 0 : d.year()), Value(d.isEmpty() ? 0 : d.month()),
         Value(d.isEmpty() ? 0 : d.day()));
    return {};
}

// A NIL or zero rate comes from no table, so its number is dropped, while dTabela stays. Any other
// rate keeps the number, also when it is typed over a fetched one.
Value PoleKursu::ustawDana(Args& a) {
    const Value& rate = arg(a, 0);
    if (rate.isNil() || (rate.isNumber() && rate.asNumber() == 0)) cTabela = Value("");
    return PoleLiczby::ustawDana(a);
}

Value PoleKursu::ustawPoleDaty(const Value& field) {
    oData = field;
    return me();
}

Value PoleKursu::wszystkiePodpola() const { return Value(makeArray({oPrzycisk})); }

// Opens the window and returns at once; the table changes when OK is pressed. Neither the rate nor
// bZmiana is touched, which the tip at the end tells the user.
Value PoleKursu::edytujTabele() {
    const Value window = send(ClassObject("OknoModalne"), "new", pairOf(280, 105), Value("Zmiana tabeli kursu"));
    send(window, "create");
    const Value area = get(window, "drawingArea");
    send(ClassObject("Napis"), "new", area, pairOf(10, 75), Value("Tabela"));
    const Value number = send(ClassObject("PoleTekstowe"), "new", area, pairOf(100, 75), pairOf(170, 20),
                              Value(kDlugoscTabeli));
    send(number, "create");
    send(number, "ustawDana", cTabela);
    send(ClassObject("Napis"), "new", area, pairOf(10, 45), Value("Z dnia"));
    const Value date = send(ClassObject("PoleDaty"), "new", area, pairOf(100, 45));
    send(date, "create");
    send(date, "UstawDana", dTabela.isDate() ? dTabela : Value(Date()));
    const Value ok = send(ClassObject("PrzyciskZIkona"), "new", area, pairOf(35, 10), pairOf(100, 25), Value("OK"),
                          Value(kOkIcon));
    const Value cancel = send(ClassObject("PrzyciskZIkona"), "new", area, pairOf(145, 10), pairOf(100, 25),
                              Value("Anuluj"), Value(kCancelIcon));
    // The buttons belong to the window and their blocks are held by the buttons, so strong
    // references to the window or its fields would keep the whole window alive after it is closed.
    std::weak_ptr<Object> weakField = self(), weakWindow = window.asObject();
    std::weak_ptr<Object> weakNumber = number.asObject(), weakDate = date.asObject();
    set(ok, "activate", Value(makeBlock([weakField, weakWindow, weakNumber, weakDate](Args&) {
            const auto f = std::dynamic_pointer_cast<PoleKursu>(weakField.lock());
            const auto n = weakNumber.lock();
            const auto d = weakDate.lock();
            // The field or the inputs may have gone while the window was open; then nothing is
            // written and the window is still closed. The values must be read before destroy takes
            // the inputs away.
            if (f && n && d) {
                f->ustawTabele(send(Value(n), "pobierzDana"));
                f->ustawDateTabeli(get(Value(d), "PobierzDana"));
            }
            if (const auto w = weakWindow.lock()) send(Value(w), "destroy");
            return Value();
        })));
    set(cancel, "activate", Value(makeBlock([weakWindow](Args&) {
            if (const auto w = weakWindow.lock()) send(Value(w), "destroy");
            return Value();
        })));
    send(window, "show");
    FocusManager::setFocus(windowOf(number));
    // The tip is posted to the queue, so it is handled after this method has shown the window and
    // given the number input the focus.
    PostAppEvent(kHelpTip, Value("Zmiana tabeli nie spowoduje automatycznej zmiany kursu."_cp), Value(), number);
    return me();
}

// Anything that is not a text reads as an empty number, because ustawTabele and a fetch store what
// they are given.
Value PoleKursu::pobierzTabele() const { return cTabela.isText() ? cTabela : Value(""); }

Value PoleKursu::ustawTabele(const Value& number) {
    cTabela = number;
    return me();
}

Value PoleKursu::pobierzDateTabeli() const { return dTabela; }

// Unlike the number, the date is checked on the way in: NIL or a text becomes an empty Date.
Value PoleKursu::ustawDateTabeli(const Value& date) {
    dTabela = date.isDate() ? date : Value(Date());
    return me();
}

// The names given here are the ones that send, get and set look up at run time, so a rename in C++
// alone does not change them. data, waluta and wszystkiePodpola are read as values, without a
// call.
KAD_REGISTER(PoleKursu, "PoleKursu") {
    using P = PoleKursu;
    c.parents<PoleLiczby>()
        .member("oPrzycisk", &P::oPrzycisk, Vis::Hidden)
        .member("xWaluta", &P::xWaluta, Vis::Hidden)
        .member("oData", &P::oData, Vis::Hidden)
        .member("oData2", &P::oData2, Vis::Hidden)
        .member("cTabela", &P::cTabela, Vis::Hidden)
        .member("dTabela", &P::dTabela, Vis::Hidden)
        .access("data", &P::data)
        .access("waluta", &P::waluta)
        .method("init", &P::init)
        .method("disable", [](P& p, Args&) { return p.disable(); })
        .method("enable", [](P& p, Args&) { return p.enable(); })
        .method("menu", [](P& p, Args&) { return p.menu(); })
        .method("pobierzZKalendarza", [](P& p, Args&) { return p.pobierzZKalendarza(); })
        .method("pobierz", [](P& p, Args& a) { return p.pobierz(arg(a, 0)); })
        .method("hide", [](P& p, Args&) { return p.hide(); })
        .method("show", [](P& p, Args&) { return p.show(); })
        .method("ustawDana", &P::ustawDana)
        .method("ustawPoleDaty", &P::ustawPoleDaty)
        .method("pobierzZDanegoDnia", [](P& p, Args&) { return p.pobierzZDanegoDnia(); })
        .method("pobierzZDniaPoprzedzajacego", [](P& p, Args&) { return p.pobierzZDniaPoprzedzajacego(); })
        .access("wszystkiePodpola", &P::wszystkiePodpola)
        .method("edytujTabele", [](P& p, Args&) { return p.edytujTabele(); })
        .method("pobierzTabele", &P::pobierzTabele)
        .method("ustawTabele", &P::ustawTabele)
        .method("pobierzDateTabeli", &P::pobierzDateTabeli)
        .method("ustawDateTabeli", &P::ustawDateTabeli);
}

}  // namespace kad
