// PrzyciskListy: the XML document, the modal window, the name display and the
// array browse belong to higher layers and are made by name. Blocks handed to
// the window hold the button and the window weakly, so closing the window
// frees it.
//
// An empty list has no current row: the name display stays empty and "OK"
// or a choice closes the window like "Anuluj", leaving the field as it was.
#include "controls/PrzyciskListy.h"

#include <algorithm>

#include "platform/gui/FocusManager.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/StdNumber.h"
#include "platform/text/Literal.h"
#include "platform/gui/Keys.h"
#include "scaling/Pomoc.h"

namespace kad {

namespace {

// Picture numbers handed to PrzyciskZIkona, which ties F2 to 9 with the caption "OK" and Esc to 24
// with "Anuluj"; changing a number or a caption here loses the shortcut key.
constexpr int kOk = 9, kCancel = 24;
constexpr double kMinCodeLength = 10, kNameLength = 100;

// Elements count from 1, and a value that is no array reads as 0.
double at(const Value& pair, std::size_t i) { return pair.isArray() ? pair.asArray()->get(i).toNumber(0) : 0; }

Value help(const Value& id) { return Value(std::static_pointer_cast<Object>(std::make_shared<Pomoc>(id))); }

// The browse's current row, or NIL when the list is empty.
Value currentRow(const Value& browse) {
    // The array is tested before "wiersz" is read, so the browse is not asked for a row of an
    // empty list.
    const Value rows = get(browse, "aArray");
    if (!rows.isArray() || rows.asArray()->size() == 0) return {};
    const Value row = get(browse, "wiersz");
    return row.isArray() ? row : Value();
}

// Wraps a plain function as a block that ignores its arguments and returns NIL.
Value block(std::function<void()> f) {
    return Value(makeBlock([f = std::move(f)](Args&) {
        f();
        return Value();
    }));
}

}  // namespace

// The first child of the root element is the list: its attribute gives the code length and its
// children the rows. The length comes out through nDlugoscKodu, so otworz has to call this before
// it sizes the code column.
Value PrzyciskListy::pobierzZPliku() {
    const ArrayRef rows = makeArray({});
    const Value doc = send(ClassObject("XMLDocument"), "new");
    const std::string folder = Publics::get("KatalogKadmoria").toText();
    send(doc, "load", Value(folder + "Definicje\\" + cPlik.toText() + ".xml"));
    const Value top = send(send(doc, "getRootElement"), "getChildList");
    // A document without a list gives no rows, and the length goes back to 0 so that one from an
    // earlier opening does not stay.
    if (!top.isArray() || top.asArray()->size() == 0) {
        nDlugoscKodu = 0;
        return Value(rows);
    }
    const Value list = top.asArray()->get(1);
    nDlugoscKodu = Val(send(list, "getAtribute", Value("długośćKodu"_cp)).toText());
    const Value children = send(list, "getChildList");
    if (!children.isArray()) return Value(rows);
    for (const Value& child : children.asArray()->items()) {
        // Children of other names are passed over and make no empty rows.
        if (send(child, "getName").toText() != "element") continue;
        // Both parts are turned into text here; otworz later compares the code as text with the
        // field's value.
        rows->add(Value(makeArray({Value(send(child, "getAtribute", Value("kod")).toText()),
                                   Value(send(child, "getValue").toText())})));
    }
    return Value(rows);
}

// The third argument is the list name, not a size; the button is always made 20 x 20.
Value PrzyciskListy::init(Args& a) {
    Args base{arg(a, 0), arg(a, 1), pairOf(20, 20), Value(kPicture)};
    ProstyPrzycisk::init(base);
    // The block is stored in the button itself, so a strong pointer here would make the button
    // keep itself alive.
    std::weak_ptr<Object> weak = self();
    set(Value(self()), "activate", block([weak] {
            if (auto me = std::dynamic_pointer_cast<PrzyciskListy>(weak.lock())) me->otworz();
        }));
    // Tab passes the button by; from the keyboard the list opens with Down in the field, once
    // ustawPole has tied the two together.
    tabStop = false;
    helpLink = help(Value("Wybierz pozycję z listy"_cp));
    cPlik = arg(a, 2);
    return Value(self());
}

// The button holds the field strongly, while the block set in the field holds the button only
// weakly, so the two do not keep each other alive.
void PrzyciskListy::ustawPole(const Value& field) {
    oPole = field;
    std::weak_ptr<Object> weak = self();
    set(field, "keyboard", Value(makeBlock([weak](Args& k) {
            if (arg(k, 0).toNumber(0) != key::Down) return Value();
            if (auto me = std::dynamic_pointer_cast<PrzyciskListy>(weak.lock())) me->otworz();
            return Value();
        })));
}

void PrzyciskListy::ustawWartosc(const Value& code) {
    if (oPole.isObject()) send(oPole, "ustawDana", code);
}

void PrzyciskListy::powrotDoPola() {
    if (oPole.isObject()) FocusManager::setFocus(windowOf(oPole));
}

// The steps depend on each other: the rows are read before the columns are sized, the start row is
// set before its name is shown, and the focus moves only after the window is shown.
void PrzyciskListy::otworz() {
    const Value okno =
        send(ClassObject("OknoModalne"), "new", pairOf(780, 380), Value("Wybierz pozycję z listy"_cp));
    send(okno, "create");
    const Value area = get(okno, "drawingArea");
    const Value inner = send(okno, "drawingAreaCurrentSize");
    const double W = at(inner, 1), H = at(inner, 2);

    // Heights count from the bottom edge. With H = 350 the name display spans 260 to 340, the
    // browse 50 to 240, and the buttons stand at 10 below them.
    const Value opis = send(ClassObject("PoleOpisu"), "new", area, pairOf(10, H - 90), pairOf(W - 20, 80));
    send(opis, "create");
    send(opis, "disable");

    const Value rows = pobierzZPliku();
    const Value browse = send(ClassObject("Przegladarka"), "new", area, pairOf(10, 50), pairOf(W - 20, H - 160));
    set(browse, "aArray", rows);
    const std::weak_ptr<Object> weakBrowse = browse.asObject();
    // Makes the block of one column. It looks up the current row at each evaluation instead of
    // keeping one, and gives empty text when there is no row or the browse is gone.
    const auto cell = [weakBrowse](std::size_t i) {
        return Value(makeBlock([weakBrowse, i](Args&) {
            const auto b = weakBrowse.lock();
            const Value row = b ? currentRow(Value(b)) : Value();
            return row.isArray() ? row.asArray()->get(i) : Value("");
        }));
    };
    // A list with code length 4 still gets a column of 10, one with 15 gets 15.
    send(browse, "addColumn", cell(1), Value(std::max(nDlugoscKodu, kMinCodeLength)), Value("Kod"));
    send(browse, "addColumn", cell(2), Value(kNameLength), Value("Nazwa"));
    send(browse, "create");
    send(browse, "przeskaluj", Value(2));
    send(browse, "setLeftFrozen", Value(makeArray({Value(1)})));

    const std::weak_ptr<Object> weakOpis = opis.asObject();
    // Serves as the browse's itemMarked callback and is also run once by hand below, so the name
    // of the start row shows before the first move.
    const Value marked = block([weakBrowse, weakOpis] {
        const auto b = weakBrowse.lock();
        const auto o = weakOpis.lock();
        if (!b || !o) return;
        const Value row = currentRow(Value(b));
        if (row.isArray()) send(Value(o), "ustawDana", row.asArray()->get(2));
    });
    set(browse, "itemMarked", marked);

    const std::weak_ptr<Object> weakMe = self();
    const std::weak_ptr<Object> weakOkno = okno.asObject();
    // Common end of every choice. The row is read before the window is destroyed, because the
    // browse goes with it, and the focus returns to the field only afterwards. Each weak pointer
    // is checked on its own, so the window still closes when the button no longer exists.
    const auto close = [weakMe, weakOkno](bool take, const std::weak_ptr<Object>& from) {
        const auto me = std::dynamic_pointer_cast<PrzyciskListy>(weakMe.lock());
        const auto b = from.lock();
        const Value row = take && b ? currentRow(Value(b)) : Value();
        if (me && row.isArray()) me->ustawWartosc(row.asArray()->get(1));
        if (const auto o = weakOkno.lock()) send(Value(o), "destroy");
        if (me) me->powrotDoPola();
    };
    const Value choose = block([close, weakBrowse] { close(true, weakBrowse); });
    set(browse, "itemSelected", choose);

    // Opens the list on the row that holds the field's present code: with codes A, B, C and the
    // value B the match is at i = 1, so nPos becomes 2. The first of equal codes wins, and an
    // unknown code starts at row 1.
    if (oPole.isObject()) {
        const std::string value = send(oPole, "pobierzDana").toText();
        double start = 1;
        const auto& items = rows.asArray()->items();
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i].asArray()->get(1).toText() != value) continue;
            start = static_cast<double>(i + 1);
            break;
        }
        set(browse, "nPos", Value(start));
    }

    // "OK" shares the block of itemSelected, so the button and a choice in the browse do exactly
    // the same.
    const Value ok = send(ClassObject("PrzyciskZIkona"), "new", area, pairOf(285, 10), pairOf(100, 25), Value("OK"),
                          Value(kOk));
    set(ok, "activate", choose);
    set(ok, "helpLink", help(Value()));
    // Cancel passes an empty weak pointer and take = false, so no row is read and the field keeps
    // its value.
    const Value cancel = send(ClassObject("PrzyciskZIkona"), "new", area, pairOf(395, 10), pairOf(100, 25),
                              Value("Anuluj"), Value(kCancel));
    set(cancel, "activate", block([close] { close(false, {}); }));
    set(cancel, "helpLink", help(Value()));

    Eval(marked);
    send(okno, "show");
    FocusManager::setFocus(windowOf(browse));
    send(browse, "refreshAll");
}

KAD_REGISTER(PrzyciskListy, "PrzyciskListy") {
    using P = PrzyciskListy;
    c.parents<ProstyPrzycisk>()
        .member("nDlugoscKodu", &P::nDlugoscKodu, Vis::Hidden)
        .member("cPlik", &P::cPlik, Vis::Hidden)
        .member("oPole", &P::oPole, Vis::Hidden)
        .method("pobierzZPliku", &P::pobierzZPliku, Vis::Hidden)
        .method("init", &P::init)
        .method("otworz", &P::otworz)
        .method("ustawPole", &P::ustawPole)
        .method("ustawWartosc", &P::ustawWartosc)
        .method("powrotDoPola", &P::powrotDoPola);
}

}  // namespace kad
