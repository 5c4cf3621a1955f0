// The record list window: the refusals and the build at init, the layout of
// browse, button frame and corner buttons, the refresh on focus gain, the
// keys, the placement memory and the close; then the record actions (new,
// edit, clone, delete, print, options) and the filter tip, whose text comes
// from a fixed ordered list of replacements over the filter expression.
#include "lists/Plan.h"

#include <memory>
#include <string>
#include <utility>

#include "core/Diagnostyka.h"
#include "core/UstawieniaOkna.h"
#include "platform/table/SelectedArea.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/TableOpen.h"
#include "outside/sibling/TextFunctions.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/AppEvents.h"
#include "platform/gui/Events.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/XbpIWindow.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/text/Literal.h"
#include "platform/gui/Keys.h"
#include "scaling/DpiScale.h"

namespace kad {

namespace {

constexpr int kHelpBitmap = 49;
constexpr int kOptionsBitmap = 157;
constexpr double kCorner = 25;

Value pairValue(double a, double b) { return Value(makeArray({Value(a), Value(b)})); }
// Runtime arrays count from one, so x is item 1 and y item 2. Anything but an array reads as 0,
// which lets the layout go on when a size or position is not given.
double first(const Value& pair) { return pair.isArray() ? pair.asArray()->get(1).toNumber(0) : 0; }
double second(const Value& pair) { return pair.isArray() ? pair.asArray()->get(2).toNumber(0) : 0; }

// The options tree and the rights class, one for every record list window.
Value& opcjeStructure() { return Plan::staticClass().classVar("oOpcjeStructure"); }
Value& kontrolaUzytkownikow() { return Plan::staticClass().classVar("oKontrolaUzytkownikow"); }

// Nil when no such class is registered, so ClassObject is asked only for a name that exists.
Value classIfAny(const char* name) { return ClassInfo::find(name) ? ClassObject(name) : Value(); }

// False without an application object and also when reading the flag raises an error. A true
// answer fixes the window icon in init and turns the placement memory off in both directions.
bool accountingOffice() {
    const Value app = Publics::get("oApp");
    if (!app.isObject()) return false;
    bool on = false;
    if (guarded([&] { on = get(app, "tallivo").toLogical(false); })) return false;
    return on;
}

// The answer stays false if the class or its flag cannot be read. Only a true answer makes init
// ask for the right to open the window.
bool networkVersion() {
    bool on = false;
    guarded([&] { on = get(ClassObject("Siec"), "wersjaSieciowa").toLogical(false); });
    return on;
}

// Strips spaces only, at both ends; a text of nothing but spaces gives an empty one.
std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}


bool isTableBrowse(const Value& b) { return b.isObject() && isDerivedFrom(b, Value("ProstaPrzegladarka")); }
bool isSql(const Value& b) { return b.isObject() && send(b, "isSQL").toLogical(false); }

// The state is asked first because the layout calls this on every resize, and a button already
// showing should not be shown again.
void showIfHidden(const Value& button) {
    if (button.isObject() && !send(button, "isVisible").toLogical(false)) send(button, "show");
}
void hideIfShown(const Value& button) {
    if (button.isObject() && send(button, "isVisible").toLogical(false)) send(button, "hide");
}

// The tree is read once and shared until zapomnijOpcje drops it. It is built in a local and stored
// only on success; after an error the class variable is still empty, so the next window to open
// tries again.
void readOptionsTree() {
    if (!opcjeStructure().isEmpty()) return;
    Value tree;
    const auto err = guarded([&] {
        tree = send(ClassObject("MenuStructureItem"), "Structure", Value(), Value(), Value(), Value("Opcje"));
    });
    if (err) {
        Diagnostyka::raportujBlad(Value(std::make_shared<Error>(*err)));
        return;
    }
    opcjeStructure() = tree;
}

// The block goes into an edit window, which may outlive the browse. Holding the browse weakly
// keeps the block from prolonging its life, and once the browse is gone the block does nothing. A
// browse that is not an object gives a block that never refreshes.
Value refreshBlock(const Value& browse) {
    std::weak_ptr<Object> weak = browse.isObject() ? browse.asObject() : nullptr;
    return Value(makeBlock([weak](Args&) -> Value {
        if (auto b = weak.lock()) send(Value(b), "RefreshAll");
        return {};
    }));
}

}  // namespace

// Both values are filled again by the next init, which looks for an empty tree and a nil class.
void Plan::zapomnijOpcje() {
    opcjeStructure() = Value();
    kontrolaUzytkownikow() = Value();
}

// Without a work area of its own the window leaves the selection as it was, so code after this
// call may be working on an area selected elsewhere.
void Plan::selectWorkSpace() const {
    if (hasWorkSpace()) areas::select(WorkSpace);
}

// Takes (owner, size, title, gap, icon) and answers true once the window is built, false when it
// is refused. The refusals all come before create(), so a refused window has nothing to take down.
Value Plan::init(Args& a) {
    lNoRefresh = false;
    ignoreRefresh = false;
    WorkSpace = Value(0);
    lPokazujFiltr = true;
    Value owner = arg(a, 0);
    if (!owner.isObject()) owner = Publics::get("GOkno");
    const Value size = arg(a, 1);
    const std::string fullTitle = arg(a, 2).isText() ? arg(a, 2).asText() : std::string("Okno");
    const double gap = arg(a, 3).isNumber() ? arg(a, 3).asNumber() : 5;
    Value icon = arg(a, 4);

    if (kontrolaUzytkownikow().isNil()) kontrolaUzytkownikow() = classIfAny("KontrolaUzytkownikow");
    readOptionsTree();

    if (owner.isObject() && send(owner, "IloscOkien").toNumber(0) >= kMaxOkien) {
        Niepowodzenie(
            "Maksymalna liczba jednocześnie otwartych okien nie może być większa od dziesięciu. Aby otworzyć to okno, zamknij najpierw inne."_cp);
        return Value(false);
    }
    // The name is the title up to its first carriage return: "Faktury\r 2 kwartał" gives the name
    // "Faktury" and, with only the return taken out, the title "Faktury 2 kwartał". With no
    // return, find gives npos and the whole title is the name.
    const std::string name = trimmed(fullTitle.substr(0, fullTitle.find('\r')));
    if (networkVersion()) {
        // The right is looked up by this text, so a changed window title also changes the right
        // that is asked for.
        const std::string right = "Otworzenie okna \""_cp + name + "\"";
        if (!send(kontrolaUzytkownikow(), "dostep", Value(right)).toLogical(false)) {
            Niepowodzenie("Nie posiadasz wystarczających uprawnień aby skorzystać z opcji:"_cp + "\r" + right);
            return Value(false);
        }
    }
    // cOpcje is set only when the options tree has an entry under the window's name. Left empty,
    // it keeps the options button hidden in drawingAreaResize.
    if (const Value tree = opcjeStructure(); tree.isObject()) {
        const Value found = send(tree, "search", Value(name), Value(true));
        if (found.isArray() && found.asArray()->size() > 0) cOpcje = Value(name);
    }
    // The last refusal is the owner's, and only an owner that has this method is asked. It is
    // handed the window before anything of it has been created.
    if (owner.isObject() && IsMethod(owner, "Przelacz") && !send(owner, "Przelacz", Value(self())).toLogical(false))
        return Value(false);

    std::string title;
    for (char ch : fullTitle)
        if (ch != '\r') title += ch;
    cNazwaOkna = Value(name);
    Odleglosc = gap;

    const Value parent = owner.isObject() ? send(owner, "drawingArea") : Value();
    // The centre and the smallest size are worked out from the scaled size, while the base init
    // receives the size as it was passed in.
    const Value scaled = DpiScale::Scale(size);
    const Point centre = SrodekOkna(parent, sizeOf(scaled));
    Args base{parent, owner, pairValue(centre.x, centre.y), size, Value(), Value(false), Value(title)};
    OknoNormalne::init(base);
    minSize = scaled;
    if (accountingOffice()) icon = Value(1);
    this->icon = icon;
    clipChildren = false;

    // The drawing area is fetched after creation, since the two slots below are set on it.
    create();
    if (auto area = XbpDialog::area()) {
        // The area belongs to this window, so a block holding the window strongly would close a
        // ring and neither would be freed. Going through send also lets a derived class's own
        // drawingAreaResize answer.
        std::weak_ptr<Object> me = self();
        area->resizeSlot = Value(makeBlock([me](Args& r) -> Value {
            if (auto w = me.lock()) send(Value(w), "drawingAreaResize", arg(r, 0), arg(r, 1));
            return {};
        }));
        std::weak_ptr<XbpWindow> weakArea = area;
        area->keyboardSlot = Value(makeBlock([me, weakArea](Args& k) -> Value {
            auto w = me.lock();
            auto ar = weakArea.lock();
            // A key is passed on only while the area itself has the focus, not when it arrives
            // with the focus on a control inside.
            if (w && ar && FocusManager::hasFocus(*ar)) send(Value(w), "keyboard", arg(k, 0));
            return {};
        }));
    }

    oPomoc = cornerButton(kHelpBitmap, "Naciśnij jeśli chcesz uzyskać pomoc dotyczącą tego okna."_cp);
    std::weak_ptr<Object> me = self();
    set(oPomoc, "activate", Value(makeBlock([me](Args&) -> Value {
            // The button posts F1 to the window instead of opening help itself, so the button and
            // the key take the same path.
            if (auto w = me.lock()) PostAppEvent(ev::Keyboard, Value(key::F1), Value(), Value(w));
            return {};
        })));
    oOpcje = cornerButton(kOptionsBitmap, "Naciśnij jeśli chcesz otworzyć opcje powiązane z oknem"_cp);
    set(oOpcje, "activate", Value(makeBlock([me](Args&) -> Value {
            if (auto w = me.lock()) send(Value(w), "otworzOpcje");
            return {};
        })));
    return Value(true);
}

// The button is made without a position and hidden. drawingAreaResize places it and decides
// whether there is room to show it, and tabStop off keeps it out of the tab order.
Value Plan::cornerButton(int bitmap, const std::string& help) {
    const Value button =
        send(ClassObject("ProstyPrzycisk"), "new", drawingArea(), Value(), pairValue(kCorner, kCorner), Value(bitmap));
    set(button, "tabStop", Value(false));
    set(button, "helpLink", send(ClassObject("Pomoc"), "New", Value(help)));
    send(button, "hide");
    return button;
}

// Ramka is bound on every focus gain, even when the refresh is held back. ignoreRefresh lasts
// until someone clears it, while lNoRefresh covers one focus gain only.
void Plan::setInputFocus(const Value& mp1, const Value& mp2) {
    bind();
    if (!ignoreRefresh && Przegladarka.isObject()) {
        // Not every browse has a WorkSpace member, so it is asked for before it is read. The
        // browse's area is selected before the refresh so that the refresh and the block work on
        // its rows.
        if (IsMemberVar(Przegladarka, "WorkSpace")) {
            const Value area = get(Przegladarka, "WorkSpace");
            if (!area.isEmpty()) areas::select(area);
        }
        if (!lNoRefresh) {
            send(Przegladarka, "RefreshAll");
            // The itemMarked block is run by hand after the refresh, so whatever follows the
            // marked row is brought up to date as well.
            if (const Value marked = get(Przegladarka, "itemMarked"); marked.isBlock()) Eval(marked);
        }
        // The flag is used up here: after NoRefresh() the first focus gain skips the refresh and
        // the second does it again. With ignoreRefresh on, or no browse, this line is not reached
        // and the flag waits.
        lNoRefresh = false;
    }
    OknoNormalne::setInputFocus(mp1, mp2);
}

Value Plan::bind() {
    if (Ramka.isObject()) send(Ramka, "bind");
    return {};
}

// The sizes passed in are not used; the current size of the area is read instead. That is why show
// and ustawOdlegloscDlaPlanu can call this without arguments.
Value Plan::drawingAreaResize(const Value&, const Value&) {
    selectWorkSpace();
    auto area = XbpDialog::area();
    if (!area) return Value(self());
    // Painting is held until everything has been moved, then released and the area redrawn once. A
    // return added in between would leave the area locked.
    area->lockUpdate(Value(true));
    const Value size = drawingAreaCurrentSize();
    const double W = first(size), H = second(size);
    if (Przegladarka.isObject()) {
        const Value pos = send(Przegladarka, "currentPos");
        const double x = first(pos), y = second(pos);
        // The browse keeps its position. Its left margin is repeated on the right, y is the margin
        // at one end of the height and Odleglosc the one at the other. In an area of 800 by 600, a
        // browse at (10, 50) with a gap of 5 becomes 780 by 545.
        send(Przegladarka, "setSize", pairValue(W - 2 * x, H - y - Odleglosc), Value(false));
        if (isTableBrowse(Przegladarka) && send(Przegladarka, "colCount").toNumber(0) == 1)
            send(Przegladarka, "przeskalujProporcjonalnie");
    }
    if (Ramka.isObject()) {
        // Ramka is centred, then moved left in steps of 20 where the corner buttons need the room.
        // With W 800 and a frame 600 wide, x is 100 and stays. At 680 it goes from 60 to 40 and,
        // with options, to 20, and both buttons show. At 740 it goes from 30 to 10 and only help
        // shows. At 770 x is 15, and neither does.
        double x = (W - first(send(Ramka, "currentSize"))) / 2;
        if (x > 20) {
            if (x < 70) x -= 20;
            if (x > 20 && !cOpcje.isEmpty()) {
                if (x < 70) x -= 20;
                showIfHidden(oOpcje);
                // Each button is kCorner, 25, wide: options runs from W-60 to W-35 and help from
                // W-35 to W-10, so they touch without overlapping. A change to kCorner has to be
                // carried into both offsets.
                if (oOpcje.isObject()) send(oOpcje, "setPos", pairValue(W - 60, 10), Value(false));
            } else {
                hideIfShown(oOpcje);
            }
            showIfHidden(oPomoc);
            if (oPomoc.isObject()) send(oPomoc, "setPos", pairValue(W - 35, 10), Value(false));
        } else {
            hideIfShown(oPomoc);
            hideIfShown(oOpcje);
        }
        send(Ramka, "setPos", pairValue(x, 5), Value(false));
    }
    area->lockUpdate(Value(false));
    area->invalidateRect();
    return Value(self());
}

// The order matters: the stored settings are read first, the columns are scaled after that, and
// the layout is done before the base class shows the window, so it appears already arranged.
Value Plan::show() {
    odczytajUstawienia();
    if (isTableBrowse(Przegladarka)) {
        if (send(Przegladarka, "colCount").toNumber(0) == 1) {
            // A single column fills the browse and cannot be resized by the user.
            send(Przegladarka, "przeskalujProporcjonalnie");
            set(Przegladarka, "sizeCols", Value(false));
        } else {
            send(Przegladarka, "przeskalujProporcjonalnie", Value(), Value(true));
        }
    }
    if (hasWorkSpace()) {
        selectWorkSpace();
        // Showing the window puts the area on its first row, so a position set earlier is lost.
        areas::inUse().goTop();
    }
    drawingAreaResize();
    OknoNormalne::show();
    if (hasWorkSpace()) {
        // Showing the window can run other code, the focus handler among it, that selects another
        // area. pokazFiltr reads the filter of the selected one, hence the second selection.
        selectWorkSpace();
        // pokazFiltr is registered as protected, so the call is sent in the name of the Plan
        // class. Dispatch on the object still reaches a derived class's version.
        sendFrom(Plan::staticClass(), Value(self()), "pokazFiltr");
    }
    return Value(self());
}

Value Plan::destroy() {
    const WorkAreaSet::Selection keep;
    if (hasWorkSpace()) {
        selectWorkSpace();
        ZamknijZbior(true);
        // Back to the value init gave it, so the number of a closed area is not used again.
        WorkSpace = Value(0);
    }
    // The settings are taken from the window itself, so they are saved before the base class
    // destroys it, and only for a window that was created.
    if (lStworzony) zapiszUstawienia();
    OknoNormalne::destroy();
    return Value(self());
}

// F10 closes the window. Any other key that arrives while the window or its drawing area has the
// focus belongs to the browse: the focus moves there and the key is posted after it. The return
// keeps the base class from handling the same key too.
void Plan::keyboard(const Value& key, const Value& mp2) {
    const auto code = static_cast<int64_t>(key.toNumber(0));
    if (code == key::F10) {
        handleEvent(ev::Close, Value(), Value());
        return;
    }
    auto area = XbpDialog::area();
    const bool focusHere = FocusManager::hasFocus(*this) || (area && FocusManager::hasFocus(*area));
    if (focusHere && Przegladarka.isObject()) {
        if (auto browse = windowOf(Przegladarka)) FocusManager::setFocus(browse);
        PostAppEvent(ev::Keyboard, key, Value(), Przegladarka);
        return;
    }
    OknoNormalne::keyboard(key, mp2);
}

// An accounting office neither stores nor reads the placement, and both methods then answer true
// as if done.
Value Plan::zapiszUstawienia() {
    if (accountingOffice()) return Value(true);
    return Value(UstawieniaOkna::zapisz(Value(self())));
}

Value Plan::odczytajUstawienia() {
    if (accountingOffice()) return Value(true);
    return UstawieniaOkna::odczytaj(Value(self()));
}

Value Plan::ustawOdlegloscDlaPlanu(const Value& nOdleglosc) {
    // An unchanged gap costs no new layout. A value that is not a number counts as 0.
    if (nOdleglosc.toNumber(0) == Odleglosc) return {};
    Odleglosc = nOdleglosc.toNumber(0);
    send(Value(self()), "resize");
    // A resize without sizes lays the window out at once, so the new gap shows now.
    send(Value(self()), "drawingAreaResize");
    return {};
}

Value Plan::NoRefresh() {
    lNoRefresh = true;
    return {};
}

// The record actions.

Value Plan::editClass(bool forNew) const {
    // Either class stands in for the other, so a list that sets just one uses it for new records
    // and for editing. With neither set the result is nil.
    const Value& preferred = forNew ? oOknoNowego : oOknoEdycji;
    return preferred.isNil() ? (forNew ? oOknoEdycji : oOknoNowego) : preferred;
}

Value Plan::Nowy(const Value& owner) {
    const Value cls = editClass(true);
    selectWorkSpace();
    // An SQL browse's area holds a query result, so the window gets no area number, and no refresh
    // block is set. For a table it gets the selected area and nil in the place where Edytuj passes
    // the record number.
    if (isSql(Przegladarka)) return send(cls, "new", owner, Value(), Value(), Przegladarka);
    const Value window = send(cls, "new", owner, Value(areas::all().selectedNumber()), Value(), Przegladarka);
    if (window.isObject()) set(window, "bNaOK", refreshBlock(Przegladarka));
    return window;
}

Value Plan::Edytuj(const Value& owner) {
    const Value cls = editClass(false);
    selectWorkSpace();
    const bool sql = isSql(Przegladarka);
    if (sql) {
        // The ID is read while the browse's area is still selected, because the next call opens
        // another. For table TOWAR and ID 12 the query is "SELECT * FROM TOWAR WHERE ID=12".
        const Value id = areas::fieldValue("ID");
        callFunction("OtworzZbior", Value("SELECT * FROM " + cTabela.toText() + " WHERE ID=" + StrTrim(id)));
    }
    // For SQL this is the area just opened for the one record; for a table it is the list's own.
    const Value row(areas::all().selectedNumber());
    const Value window = send(cls, "new", owner, row, areas::recNo(), Przegladarka);
    if (!window.isObject()) return {};
    if (sql) {
        const Value home = WorkSpace;
        set(window, "bNaKoniec", Value(makeBlock([row, home](Args&) -> Value {
                // Closes the record's own area and goes back to the list's. Both numbers are
                // captured by value, because the block runs later, when destroy may already have
                // reset WorkSpace.
                areas::select(row);
                callFunction("ZamknijZbior");
                areas::select(home);
                return {};
            })));
    } else {
        set(window, "bNaOK", refreshBlock(Przegladarka));
    }
    return {};
}

Value Plan::Klonuj(const Value& owner) {
    const Value cls = editClass(true);
    selectWorkSpace();
    // At the end of the file there is no row to copy, so no window is opened.
    if (areas::eof()) return {};
    const Value window = send(cls, "new", owner, Value(areas::all().selectedNumber()), Value(), Przegladarka);
    if (window.isObject()) {
        const WorkAreaSet::Selection keep;
        selectWorkSpace();
        set(window, "Rekord", Value(1));
        // The window is made as for a new record. Rekord is 1 only while WypelnijPola fills the
        // fields from the list's current row, and 0 again afterwards, so these three lines have to
        // stay in this order.
        send(window, "WypelnijPola");
        set(window, "Rekord", Value(0));
    }
    return window;
}

Value Plan::Usun(const Value& cSlowo) {
    selectWorkSpace();
    const std::string word = cSlowo.isText() ? cSlowo.asText() : std::string("rekord");
    // With no row under the cursor the question is not even asked.
    if (areas::eof()) return Value(self());
    if (Pytanie("Czy jesteś pewien, że chcesz usunąć "_cp + word + "?")) {
        // UsunRekord takes the record lock and, refused, says so and deletes nothing.
        UsunRekord();
        // The browse is refreshed after a yes whether or not the record was deleted.
        if (Przegladarka.isObject()) send(Przegladarka, "RefreshAll");
    }
    return Value(self());
}

Value Plan::drukuj(const Value& cTytul, const Value& cKlucz) {
    if (!Przegladarka.isEmpty())
        send(ClassObject("WydrukPrzegladarki"), "new", Przegladarka, cTytul, Value(false), cKlucz);
    return Value(self());
}

Value Plan::otworzOpcje() {
    send(ClassObject("OknoEdycjiOpcji"), "Stworz", cOpcje);
    return Value(self());
}

// The filter tip.

namespace {

// One walk from left to right that does not look again at what it has put in, so turning "!=" into
// " != " comes to an end. The sought text must not be empty, or the walk would stand still. When
// nothing is found the text is left untouched.
void replaceAll(std::string& text, const std::string& sought, const std::string& with) {
    std::string out;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(sought, from)) != std::string::npos; from = at + sought.size())
        out.append(text, from, at - from).append(with);
    if (from == 0) return;
    out.append(text, from, std::string::npos);
    text = std::move(out);
}

}  // namespace

// The pairs are applied one after another to the whole text, so their order is part of the result.
// "!=" hides as "#" while a single "!" becomes " Nie ": "A!=1.AND.!B" ends as "A != 1 oraz Nie B".
// Longer names stand before names they contain, MIES_VAT_D before MIES_VAT and LFAKT_SF before
// LFAKT, and whole conditions before the operators inside them.
std::string Plan::opisFiltra(std::string text, bool ryczalt) {
    static const std::pair<std::string, std::string> before[] = {
        {"(FIELD->SYMBOL==\"   \").OR.", ""},
        {"FIELD->", ""},
        {"ROZL_TYP==1", "Należności"_cp},
        {"ROZL_TYP==0", "Zobowiązania"_cp},
        {"STAN==0", "Dokument niezaksięgowany"_cp},
        {"NAJEM_TYP#0", "Dokument najmu"},
        {"$", " w zbiorze "},
        {"!=", "#"},
        {"!", " Nie "},
        {"#", "!="},
        {"!=", " != "},
        {"==", " = "},
        {">=", " >= "},
        {"<=", " <= "},
        {".NOT.", " Nie "},
        {".AND.", " oraz "},
        {".OR.", " lub "},
        {"MIES_KS", "Miesiąc księgowy"_cp},
        {"MIES_VAT_D", "Miesiąc zaliczenia do VAT w ewidencji sprzedaży"_cp},
        {"MIES_VAT_O", "Miesiąc zaliczenia do VAT w ewidencji zakupów"_cp},
        {"MIES_VAT", "Miesiąc zaliczenia do VAT"_cp},
        {"MSC_AMO", "Miesiąc amortyzacji"_cp},
        {"DATA_DOK", "Data dokumentu"},
        {"DATA_ZAK", "Data zakończenia"_cp},
        {"DATA_FAKT", "Data faktury"},
        {"LFAKT_SF", "Samofakturowanie"},
        {"LFAKT", "Faktura"},
        {"LPARA", "Paragon"},
        {"TOWAR", "Towar"},
        {"NUMER_REJ", "Numer rejestracyjny"},
        {"FAKTURA", "Numer faktury"},
        {"SYMBOL", "Symbol dokumentu"},
        {"REJESTR", "Rejestr VAT"},
    };
    // These pairs count on the first list being done, since they look for the translated " oraz ".
    // "(.T.).AND.Empty(NUMER_REJ)" loses its always-true part while the brackets are still there
    // and ends as "Pusty Numer rejestracyjny". Doubled quotes become '' before single ones are
    // dropped, so an empty text stays visible.
    static const std::pair<std::string, std::string> after[] = {
        {"CToD", ""},
        {"dData", "dzisiaj"},
        {"AllTrim", ""},
        {"Empty", "Pusty "},
        {"(.T.) oraz ", ""},
        {" oraz .T.", ""},
        {".T.", "Prawda"},
        {".F.", "Fałsz"_cp},
        {"(", ""},
        {")", ""},
        {"\"\"", "''"},
        {"\"", ""},
        {"|", ","},
        {"  ", " "},
    };
    for (const auto& [sought, with] : before) replaceAll(text, sought, with);
    // Kept out of the lists because its wording depends on the argument, while the lists are built
    // once, on the first call.
    replaceAll(text, "KSIEGA", ryczalt ? "Stawka ryczałtu"_cp : std::string("Kolumna PKPiR"));
    for (const auto& [sought, with] : after) replaceAll(text, sought, with);
    return text;
}

// Describes the filter of the selected area, so the caller selects the area first. The answer is
// the window itself when tips are switched off and nil otherwise; with no area or no filter
// nothing is shown.
Value Plan::pokazFiltr() {
    const WorkArea* area = areas::all().selected();
    const std::string filter = area ? area->filterText() : std::string();
    if (!lPokazujFiltr) return Value(self());
    if (filter.empty()) return {};
    const bool ryczalt = Publics::get("Ryczalt").toLogical(false);
    ShowHelp(Value(self()), "Obecnie ustawiony filtr:" + std::string(16, ' ') + opisFiltra(filter, ryczalt));
    return {};
}

KAD_REGISTER(Plan, "Plan") {
    using W = Plan;
    c.parents<OknoNormalne>()
        .member("cNazwaOkna", &W::cNazwaOkna, Vis::Hidden)
        .member("lNoRefresh", &W::lNoRefresh, Vis::Hidden)
        .classVar("oKontrolaUzytkownikow")
        .classVar("oOpcjeStructure")
        .member("oOknoNowego", &W::oOknoNowego, Vis::Protected)
        .member("oOknoEdycji", &W::oOknoEdycji, Vis::Protected)
        .member("cTabela", &W::cTabela, Vis::Protected)
        .member("Odleglosc", &W::Odleglosc, Vis::Protected)
        .member("lPokazujFiltr", &W::lPokazujFiltr, Vis::Protected)
        .member("ignoreRefresh", &W::ignoreRefresh)
        .member("oPomoc", &W::oPomoc)
        .member("oOpcje", &W::oOpcje)
        .member("cOpcje", &W::cOpcje)
        .member("Ramka", &W::Ramka)
        .member("Przegladarka", &W::Przegladarka)
        .member("WorkSpace", &W::WorkSpace)
        .method("pokazFiltr", &W::pokazFiltr, Vis::Protected)
        .method("init", &W::init)
        .method("setInputFocus",
                [](W& w, Args& a) {
                    // The C++ method returns nothing, so the registered one hands back the window.
                    w.setInputFocus(arg(a, 0), arg(a, 1));
                    return Value(w.self());
                })
        .method("bind", &W::bind)
        .method("drawingAreaResize", &W::drawingAreaResize)
        .method("show", &W::show)
        .method("destroy", &W::destroy)
        .method("keyboard", &W::keyboard)
        .method("drukuj", &W::drukuj)
        .method("zapiszUstawienia", &W::zapiszUstawienia)
        .method("odczytajUstawienia", &W::odczytajUstawienia)
        .method("ustawOdlegloscDlaPlanu", &W::ustawOdlegloscDlaPlanu)
        .access("nazwaOkna", &W::nazwaOkna)
        .method("NoRefresh", &W::NoRefresh)
        .method("Nowy", &W::Nowy)
        .method("Edytuj", &W::Edytuj)
        .method("Klonuj", &W::Klonuj)
        .method("Usun", &W::Usun)
        .method("otworzOpcje", &W::otworzOpcje);
}

}  // namespace kad
