// PoleWyboruPliku: the dialog's settings are read afresh at every use, so the
// owner may change them between uses. Dropped text inserts nothing: a drop
// changes the value only through the drop zone's block, with the first file.
#include "fields/datetime/PoleWyboruPliku.h"

#include "fields/datetime/Pickers.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/Pair.h"
#include "platform/runtime/StdText.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {
constexpr int kFileList = 15;
constexpr double kGap = 5;
// Items count from 1 here: the horizontal part is item 1 and the vertical part item 2. A value
// that is not an array reads as 0, so the arithmetic in setPos still has numbers to work with.
double at(const Value& pair, std::size_t i) { return pair.isArray() ? pair.asArray()->get(i).toNumber(0) : 0; }
}  // namespace

// Blanks at both ends are cut on every read, so a name padded in the entry comes out without the
// padding.
Value PoleWyboruPliku::pobierzDana() { return Value(AllTrim(PoleTekstowe::pobierzDana().toText())); }

Value PoleWyboruPliku::init(Args& a) {
    // Only the number 1 makes Przegladaj show the save dialog. This starting 0, like every other
    // value, gives the open dialog.
    Tryb = Value(0);
    Args base{arg(a, 0), arg(a, 1), arg(a, 2), Value(kDlugosc)};
    PoleTekstowe::init(base);
    oPrzycisk = picker::button(callFunction("PrzyciskPola"), arg(a, 0), arg(a, 1), arg(a, 2), picker::kFilePicture,
                               "Naciśnij, jeśli chcesz wybrać plik."_cp, self(), [](Object& f) {
                                   const Value name = send(Value(f.self()), "Przegladaj");
                                   // An answer that is not text means no name was chosen, and the
                                   // field then keeps the value it had.
                                   if (name.isText()) send(Value(f.self()), "UstawDana", name);
                               });
    Tytul = Value("Wybierz plik");
    Filtr = Value(makeArray());
    // The drop block holds the field weakly, so the block alone does not keep the field alive. A
    // drop that arrives after the field is gone fails to lock the pointer and does nothing.
    std::weak_ptr<Object> weak = self();
    send(ClassObject("DragAndDrop"), "allowDrop", Value(self()), Value(kFileList), Value(),
         Value(makeBlock([weak](Args& b) {
             const Value names = arg(b, 0);
             // The list must be an array with at least one item before item 1 is read. The name is
             // converted just as Przegladaj converts it, so both ways of choosing a file leave the
             // value in the same code page.
             if (const auto f = weak.lock(); f && names.isArray() && names.asArray()->size() > 0)
                 send(Value(f), "ustawDana", Value(ConvToOemCP(names.asArray()->get(1).toText())));
             return Value();
         })));
    return Value(self());
}

Value PoleWyboruPliku::destroy() {
    picker::destroyButton(oPrzycisk);
    return PoleTekstowe::destroy();
}

Value PoleWyboruPliku::Przegladaj() {
    const Value dialog = send(ClassObject("XbpFileDialog"), "new");
    set(dialog, "title", Tytul);
    set(dialog, "restoreDir", Value(true));
    set(dialog, "defExtension", domyslneRozszerzenie);
    set(dialog, "fileFilters", Filtr);
    send(dialog, "create");
    // The default file name goes to whichever dialog Tryb selects; the title, extension and
    // filters set above serve both.
    Value chosen = Tryb.isNumber() && Tryb.asNumber() == 1 ? send(dialog, "saveAs", domyslnyPlik)
                                                           : send(dialog, "open", domyslnyPlik);
    // Only text is converted. Any other answer passes through unchanged, which lets the button's
    // block tell a chosen name from none.
    if (chosen.isText()) chosen = Value(ConvToOemCP(chosen.asText()));
    return chosen;
}

// Moves the button along with the field, keeping it 5 to the right of the field's right edge. With
// position {10, 40} and size {200, 22} the button goes to {215, 40}. The size is the field's
// current one, so a resize has to come before the move for the button to follow it.
Value PoleWyboruPliku::setPos(const Value& pos, const Value& lPaint) {
    const Value size = currentSize();
    if (oPrzycisk.isObject()) send(oPrzycisk, "setPos", pairOf(at(pos, 1) + at(size, 1) + kGap, at(pos, 2)), lPaint);
    return PoleTekstowe::setPos(pos, lPaint);
}

KAD_REGISTER(PoleWyboruPliku, "PoleWyboruPliku") {
    using P = PoleWyboruPliku;
    c.parents<PoleTekstowe>()
        .member("oPrzycisk", &P::oPrzycisk)
        .member("domyslneRozszerzenie", &P::domyslneRozszerzenie)
        .member("domyslnyPlik", &P::domyslnyPlik)
        .member("Tryb", &P::Tryb)
        .member("Tytul", &P::Tytul)
        .member("Filtr", &P::Filtr)
        .access("pobierzDana", [](P& p, Args&) { return p.pobierzDana(); })
        .method("init", &P::init)
        .method("destroy", [](P& p, Args&) { return p.destroy(); })
        .method("Przegladaj", [](P& p, Args&) { return p.Przegladaj(); })
        .method("setPos", &P::setPos)
        .method("dragDrop", [](P& p, Args&) { return Value(p.self()); });
}

}  // namespace kad
