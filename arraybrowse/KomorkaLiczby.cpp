// KomorkaLiczby: a thousands separator of "," or "." becomes a blank when the
// separators are read, because the edit form turns both marks into the
// decimal separator and the text would no longer read as the value shown. An
// integer part longer than the picture is shown in full and grouped, so what
// is shown always reads back as the value. The editor outlives its control:
// the text stays readable after the end, and calls on the control are skipped
// once it is gone.
#include "arraybrowse/KomorkaLiczby.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "fields/EditMenu.h"
#include "fields/TekstLiczby.h"
#include "platform/gui/Keys.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/StdNumber.h"
#include "platform/runtime/StdText.h"

namespace kad {

namespace {

constexpr int kAlignRight = 2;

// Row 1 of the key table: the base key table, then the edit form.
constexpr int64_t kBaseKeys[] = {key::Tab,       key::shift(key::Left), key::shift(key::Right), key::Up,
                                 key::Down,      key::Home,             key::End,               key::CtrlIns,
                                 key::Del,       key::ShiftDel,         key::CtrlDel,           key::Backspace,
                                 key::ctrl('C'), key::Enter};

}  // namespace

// The separator is looked up on the class at each call and no copy is kept in the object, so
// formatting, parsing and key checks all work from the class variable's value at that moment.
std::string KomorkaLiczby::przecinek() {
    return tekstliczby::tekstKlasy(staticClass(), "Przecinek");
}
std::string KomorkaLiczby::tysiac() {
    return tekstliczby::tekstKlasy(staticClass(), "Tysiac");
}

void KomorkaLiczby::initClass(const ClassInfo& c) {
    tekstliczby::ustawKlase(c);
}

void KomorkaLiczby::UaktywnijMenu(const Value& oKomorka) {
    editmenu::enable(editmenu::menuOf(tekstliczby::zbudowana(staticClass())), oKomorka);
}

// Positions count from 1 and the end lies one past the last marked character, so equal numbers
// mean a bare caret. A missing end falls back to the start, that is, to a caret with nothing
// marked.
std::pair<long, long> KomorkaLiczby::marks() const {
    const Value m = queryMarked();
    const long s = static_cast<long>(m.asArray()->get(1).toNumber(1));
    return {s, static_cast<long>(m.asArray()->get(2).toNumber(static_cast<double>(s)))};
}

void KomorkaLiczby::mark(long start, long end) {
    if (status() != 1) return;
    setMarked(Value(makeArray({Value(static_cast<double>(start)), Value(static_cast<double>(end))})));
}

Value KomorkaLiczby::SprawdzPoprawnoscZnakuMinus() {
    // A caret in front of the sign is moved behind it: in "-12" the marks 1,1 become 2,2. A
    // selection that starts at 1 has a different end and is left alone, so the sign can still be
    // marked and replaced.
    if (Left(text(), 1) != "-") return me();
    const auto [s, e] = marks();
    if (s == 1 && e == 1) mark(2, 2);
    return me();
}

Value KomorkaLiczby::init(Args& a) {
    Aktywny = Value(false);
    Args base{arg(a, 0), arg(a, 1)};
    KomorkaTabeli::init(base);
    align = kAlignRight;
    tabStop = true;
    Args defaults;
    // With no arguments each part of the mask takes its default, so the editor has a usable mask
    // before the opener assigns Ustaw.
    Ustaw(defaults);
    return me();
}

Value KomorkaLiczby::create(Args& a) {
    const Value keep = me();
    KomorkaTabeli::create(a);
    // This has to follow the base create, because pokaz sets no text until status() is 1. It also
    // makes the text for zero the first loaded_.
    UstawDana(Value(0));
    return keep;
}

Value KomorkaLiczby::destroy() {
    const Value keep = me();
    if (!ending_) {
        // The flag is set before the block runs, so a destroy called again from inside the block
        // or the base class does not evaluate it a second time. OstatniaLiczba is no number until
        // the first focus, so an editor that never had the focus reports nothing.
        ending_ = true;
        const Value now = pobierzDana();
        if (OstatniaLiczba.isNumber() && !(now == OstatniaLiczba) && bZmiana.isBlock())
            Eval(bZmiana, now, OstatniaLiczba, keep);
    }
    KomorkaTabeli::destroy();
    return {};
}

std::string KomorkaLiczby::tekstLiczby(double n, int decimals) const {
    const DecimalText d = roundedDecimal(n, decimals);
    const std::string out = tekstliczby::cyfry(d, decimals, {przecinek(), tysiac()});
    return d.negative ? "-" + out : out;
}

// Anything that is not a number is shown as zero. A nonzero Dlugosc selects the other format,
// which uses neither IMPo nor the separators.
void KomorkaLiczby::pokaz(const Value& nLiczba) {
    const double v = nLiczba.isNumber() ? nLiczba.asNumber() : 0;
    std::string shown;
    if (const int width = static_cast<int>(Dlugosc.toNumber(0)); width != 0) {
        shown = tekstliczby::zZerami(v, width);
    } else {
        shown = tekstLiczby(v, std::max(0, po()));
    }
    if (status() != 1) return;
    setData(Value(shown));
    setEditbuffer();
}

Value KomorkaLiczby::UstawDana(const Value& nLiczba) {
    pokaz(nLiczba);
    // The text is read back from the control rather than taken from the formatted string, because
    // setEditbuffer may have altered it. Otherwise an untouched editor could look changed.
    loaded_ = text();
    return me();
}

Value KomorkaLiczby::setEditbuffer() {
    if (status() != 1) return me();
    // The marks are taken before the text is replaced and put back at the end, so reshaping does
    // not lose the user's place.
    const auto [s, e] = marks();
    const std::string t = tekstliczby::edycyjny(text(), przecinek(), po());
    // Only a text the form altered is set again: setting it clears the undo
    // history and the `changed` flag, and what the user typed stays changed.
    if (t != text()) {
        const bool typed = changed;
        setData(Value(t));
        changed = typed;
    }
    mark(s, e);
    return me();
}

Value KomorkaLiczby::pobierzDana() {
    return Value(tekstliczby::wartosc(text(), {przecinek(), tysiac()}, po()));
}

bool KomorkaLiczby::zmieniona(const Value& cell, const Value& value) {
    // The text is compared first because the shown number may be rounded. With IMPo 2 a cell
    // holding 1.239 reads back as 1.24, which differs from the cell, yet the unchanged text keeps
    // 1.239 in place.
    return text() != loaded_ && KomorkaTabeli::zmieniona(cell, value);
}

void KomorkaLiczby::setInputFocus(const Value& mp1, const Value& mp2) {
    const Value keep = me();
    // Only the first focus of a stay records the starting number. A repeated call before the focus
    // is lost must not replace it with a half-typed value.
    if (!Aktywny.toLogical(false)) {
        OstatniaLiczba = pobierzDana();
        Aktywny = Value(true);
    }
    KomorkaTabeli::setInputFocus(mp1, mp2);
    // The whole text is marked: five characters give the marks 1 and 6.
    mark(1, static_cast<long>(text().size()) + 1);
}

double KomorkaLiczby::wartoscPrzyWyjsciu() const {
    // No number of decimals is passed here; pokaz does the rounding when it formats the result.
    return tekstliczby::wartoscPrzyWyjsciu(text(), {przecinek(), tysiac()});
}

void KomorkaLiczby::killInputFocus(const Value& mp1, const Value& mp2) {
    const Value keep = me();
    // The text is tidied before the base class handles the loss of focus. It goes through pokaz
    // and not UstawDana, so loaded_ keeps the opener's text and zmieniona still sees what the user
    // changed.
    pokaz(Value(wartoscPrzyWyjsciu()));
    KomorkaTabeli::killInputFocus(mp1, mp2);
    const Value now = pobierzDana();
    if (OstatniaLiczba.isNumber() && !(now == OstatniaLiczba) && bZmiana.isBlock()) Eval(bZmiana, OstatniaLiczba, now, keep);
    // Clearing this lets the next focus record a new starting number.
    Aktywny = Value(false);
}

void KomorkaLiczby::keyboard(const Value& key, const Value& mp2) {
    const Value keep = me();
    const int64_t k = static_cast<int64_t>(key.toNumber(0));
    const char c = tekstliczby::znakKlawisza(key.toNumber(0));
    const std::string sep = przecinek();
    if (std::find(std::begin(kBaseKeys), std::end(kBaseKeys), k) != std::end(kBaseKeys)) {
        klawisz(key);
        // The key may have deleted characters, so the edit form is restored. If the key ended the
        // editor, setEditbuffer returns at once.
        setEditbuffer();
        return;
    }
    if (k == key::ShiftIns || k == key::ctrl('V')) {
        pastemarked();
        return;
    }
    if (k == key::Left || k == key::Right) {
        const auto [s, e] = status() == 1 ? marks() : std::pair<long, long>{1, 1};
        // Left looks at the start of the selection and Right at its end. Right after the focus
        // arrives everything is marked, so either arrow is at an edge and goes to klawisz instead
        // of moving the caret.
        const bool edge = k == key::Left ? s == 1 : e == static_cast<long>(text().size()) + 1;
        if (edge) {
            klawisz(key);
            return;
        }
        SprawdzPoprawnoscZnakuMinus();
        wlasnyKlawisz(key, mp2);
        return;
    }
    // Comma and point are both accepted whatever the class separator is. The size test keeps an
    // empty separator from being indexed.
    if (c == ',' || c == '.' || (sep.size() == 1 && c == sep[0])) {
        separator(key);
        return;
    }
    if (c == '-') {
        minus();
        return;
    }
    if (c >= '0' && c <= '9') {
        cyfra(key);
        return;
    }
    // Keys that no earlier row took go to the data area of the browse, and are dropped when there
    // is none.
    const Value area = komorka::obszarDanych(oTabela, aRowCol);
    if (area.isObject()) send(area, "keyboard", key);
}

void KomorkaLiczby::separator(const Value& key) {
    if (status() != 1) return;
    const auto [s, e] = marks();
    // The check comes before typing, so a refused key leaves the text untouched. An accepted mark
    // is typed as it is and then converted: with "," as the separator, "12." becomes "12,".
    if (!tekstliczby::separatorMiesci(text(), s, e, przecinek(), po())) return;
    wlasnyKlawisz(key);
    setEditbuffer();
}

void KomorkaLiczby::minus() {
    if (!ZMD.toLogical(true) || status() != 1) return;
    deleteMarked();
    // The marks are read only after the deletion, since the earlier positions may point past the
    // shortened text.
    const auto [s, e] = marks();
    const tekstliczby::Edycja z = tekstliczby::zmianaZnaku(text(), s, e);
    setData(Value(z.tekst));
    mark(z.s, z.e);
}

void KomorkaLiczby::cyfra(const Value& key) {
    if (status() != 1) return;
    const auto [s, e] = marks();
    // With IMPrzed 5, a further digit at the end of "12345" is refused. The marks are passed along
    // so that the check knows what the digit would replace.
    if (!tekstliczby::cyfraMiesci(text(), s, e, {przecinek(), tysiac()}, przed(), po(), "")) return;
    wlasnyKlawisz(key);
    setEditbuffer();
}

bool KomorkaLiczby::pastemarked() {
    const Value keep = me();
    if (status() != 1) return false;
    const auto [s, e] = marks();
    // The clipboard text is judged against the mask before anything is inserted, so a refused
    // paste changes nothing.
    if (!tekstliczby::schowekMiesci(text(), s, e, {przecinek(), tysiac()}, ZMD.toLogical(true), przed(), po()))
        return false;
    const long done = TextEditPart::pasteMarked();
    setEditbuffer();
    return done > 0;
}

void KomorkaLiczby::ItemSelected(const Value& nItem) {
    const Value keep = me();
    editmenu::act(keep, static_cast<int>(nItem.toNumber(0)));
}

void KomorkaLiczby::lbDown(const Value& pos, const Value& mp2) {
    const Value keep = me();
    // The base class handles the click first; only then can a caret that landed before the minus
    // sign be moved.
    KomorkaTabeli::lbDown(pos, mp2);
    if (status() == 1) SprawdzPoprawnoscZnakuMinus();
}

void KomorkaLiczby::rbDown(const Value& pos, const Value&) {
    editmenu::popUp(tekstliczby::zbudowana(staticClass()), me(), pos, "ItemSelected");
}

Value KomorkaLiczby::Ustaw(Args& a) {
    // All four settings are replaced together, so an omitted argument returns to its default and
    // does not keep its earlier value.
    const tekstliczby::Maska m = tekstliczby::maska(arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3));
    IMPrzed = m.przed;
    IMPo = m.po;
    ZMD = m.zmd;
    Dlugosc = m.dlugosc;
    // The buffer is capped only when the mask allows neither decimals nor a minus sign, for
    // example at 5 characters for IMPrzed 5. Other masks need room for those marks, and cyfra
    // limits the digits as they are typed.
    if (po() == 0 && !ZMD.toLogical(true)) bufferLength = przed();
    return me();
}

KAD_REGISTER(KomorkaLiczby, "KomorkaLiczby") {
    using K = KomorkaLiczby;
    c.parents<KomorkaTabeli>()
        .member("OstatniaLiczba", &K::OstatniaLiczba, Vis::Protected)
        .member("Aktywny", &K::Aktywny, Vis::Protected)
        .classVar("Menu", Value(), ClassVarScope::Shared)
        .classVar("Przecinek", Value(","), ClassVarScope::Shared)
        .classVar("Tysiac", Value(" "), ClassVarScope::Shared)
        .member("IMPrzed", &K::IMPrzed)
        .member("IMPo", &K::IMPo)
        .member("ZMD", &K::ZMD)
        .member("Dlugosc", &K::Dlugosc)
        .member("bZmiana", &K::bZmiana)
        .classMethod("UaktywnijMenu", [](const ClassInfo&, Args& a) { K::UaktywnijMenu(arg(a, 0)); })
        .method("SprawdzPoprawnoscZnakuMinus", &K::SprawdzPoprawnoscZnakuMinus)
        .initClass(K::initClass)
        .classMethod("initClass", [](const ClassInfo& ci, Args&) { K::initClass(ci); })
        .method("init", &K::init)
        .method("create", [](K& k, Args& a) { return k.create(a); })
        .method("destroy", [](K& k, Args&) { return k.destroy(); })
        .method("setEditbuffer", [](K& k, Args&) { return k.setEditbuffer(); })
        .method("setInputFocus", [](K& k, Args& a) {
            // The C++ method returns nothing, so the wrapper answers the object itself.
            k.setInputFocus(arg(a, 0), arg(a, 1));
            return Value(k.self());
        })
        .method("killInputFocus", [](K& k, Args& a) {
            k.killInputFocus(arg(a, 0), arg(a, 1));
            return Value(k.self());
        })
        .method("keyBoard", [](K& k, Args& a) {
            k.keyboard(arg(a, 0), arg(a, 1));
            return Value(k.self());
        })
        .method("pasteMarked", [](K& k, Args&) { return Value(k.pastemarked()); })
        .method("ItemSelected", [](K& k, Args& a) {
            k.ItemSelected(arg(a, 0));
            return Value();
        })
        .method("lbDown", [](K& k, Args& a) {
            k.lbDown(arg(a, 0), arg(a, 1));
            return Value();
        })
        .method("Rbdown", [](K& k, Args& a) {
            k.rbDown(arg(a, 0), arg(a, 1));
            return Value();
        })
        .assign("Ustaw", [](K& k, Args& a) { return k.Ustaw(a); })
        .assign("UstawDana", [](K& k, Args& a) { return k.UstawDana(arg(a, 0)); })
        .access("PobierzDana", [](K& k, Args&) { return k.pobierzDana(); });
}

}  // namespace kad
