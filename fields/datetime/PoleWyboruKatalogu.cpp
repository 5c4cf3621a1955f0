// PoleWyboruKatalogu: a cancelled chooser, or one whose library cannot be
// loaded, answers an empty text and the value stays. The button is disabled
// and enabled with the field; disabling never clears the path.
#include "fields/datetime/PoleWyboruKatalogu.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/StdText.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"
#include "fields/datetime/Pickers.h"

namespace kad {

// Trimmed at both ends, so a path of spaces reads as empty.
Value PoleWyboruKatalogu::pobierzDana() { return Value(AllTrim(PoleTekstowe::pobierzDana().toText())); }

// The button gets the same parent, position and size as the text part. Its block sends Przegladaj
// by name, so the call goes through the registered method.
Value PoleWyboruKatalogu::init(Args& a) {
    Args base{arg(a, 0), arg(a, 1), arg(a, 2), Value(kDlugosc)};
    PoleTekstowe::init(base);
    oPrzycisk = picker::button(callFunction("PrzyciskPola"), arg(a, 0), arg(a, 1), arg(a, 2), picker::kFolderPicture,
                               "Naciśnij, jeśli chcesz wybrać katalog."_cp, self(),
                               [](Object& f) { send(Value(f.self()), "Przegladaj"); });
    return Value(self());
}

// The button was made with the field's parent, so the field ends it itself, before its own window
// goes.
Value PoleWyboruKatalogu::destroy() {
    picker::destroyButton(oPrzycisk);
    return PoleTekstowe::destroy();
}

// The answer is the path as the chooser gave it, while the field receives it converted to the OEM
// code page. The two can differ in letters outside ASCII, so read the field to get its value.
Value PoleWyboruKatalogu::Przegladaj() {
    const std::string chosen = send(ClassObject("Tessaly"), "BrowseForFolder").toText();
    if (!chosen.empty()) send(Value(self()), "UstawDana", Value(ConvToOemCP(chosen)));
    return Value(chosen);
}

// The object test here and in disable allows a call while there is no button, as before init.
Value PoleWyboruKatalogu::enable() {
    if (oPrzycisk.isObject()) send(oPrzycisk, "enable");
    return PoleTekstowe::enable();
}

Value PoleWyboruKatalogu::disable() {
    if (oPrzycisk.isObject()) send(oPrzycisk, "disable");
    return PoleTekstowe::disable();
}

// pobierzDana is registered as a read, so get reaches the trimmed path above and not the base's
// untrimmed text.
KAD_REGISTER(PoleWyboruKatalogu, "PoleWyboruKatalogu") {
    using P = PoleWyboruKatalogu;
    c.parents<PoleTekstowe>()
        .member("oPrzycisk", &P::oPrzycisk, Vis::Hidden)
        .access("pobierzDana", [](P& p, Args&) { return p.pobierzDana(); })
        .method("init", &P::init)
        .method("destroy", [](P& p, Args&) { return p.destroy(); })
        .method("Przegladaj", [](P& p, Args&) { return p.Przegladaj(); })
        .method("enable", [](P& p, Args&) { return p.enable(); })
        .method("disable", [](P& p, Args&) { return p.disable(); });
}

}  // namespace kad
