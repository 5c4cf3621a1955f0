// PoleWyboruPlikuGrafiki: the value is kept in the internal code page, while
// the picture view loads the name as the dialog or the shell gave it. A
// picture chosen while no view is assigned still becomes the value. The button
// is left to the parent window, which destroys its children with itself.
#include "fields/datetime/PoleWyboruPlikuGrafiki.h"

#include "fields/datetime/Pickers.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"

namespace kad {

namespace {
constexpr int kFileList = 15;
}  // namespace

Value PoleWyboruPlikuGrafiki::init(Args& a) {
    Args base{arg(a, 0), arg(a, 1), arg(a, 2), Value(kDlugosc)};
    PoleTekstowe::init(base);
    Przycisk = picker::button(ClassObject("ProstyPrzycisk"), arg(a, 0), arg(a, 1), arg(a, 2), picker::kFilePicture,
                              "Naciśnij, jeśli chcesz wybrać plik."_cp, self(),
                              [](Object& f) { send(Value(f.self()), "Przegladaj"); });
    std::weak_ptr<Object> weak = self();
    send(ClassObject("DragAndDrop"), "allowDrop", Value(self()), Value(kFileList),
         Value(makeArray({Value("BMP"), Value("JPG"), Value("GIF")})), Value(makeBlock([weak](Args& b) {
             const Value names = arg(b, 0);
             if (const auto f = std::dynamic_pointer_cast<PoleWyboruPlikuGrafiki>(weak.lock());
                 f && names.isArray() && names.asArray()->size() > 0)
                 f->wybrano(names.asArray()->get(1).toText());
             return Value();
         })));
    return Value(self());
}

void PoleWyboruPlikuGrafiki::wybrano(const std::string& ansiName) {
    send(Value(self()), "UstawDana", Value(ConvToOemCP(ansiName)));
    if (!preView.isObject()) return;
    send(preView, "load", Value(ansiName));
    send(preView, "display");
}

Value PoleWyboruPlikuGrafiki::Przegladaj() {
    const Value dialog = send(ClassObject("XbpFileDialog"), "new");
    set(dialog, "title", Value("Otwórz"_cp));
    set(dialog, "defExtension", Value("jpg"));
    set(dialog, "fileFilters",
        Value(makeArray({Value(makeArray({Value("Pliki obrazów (*.bmp, *.jpg, *.gif)"_cp), Value("*.bmp;*.jpg;*.gif")})),
                         Value(makeArray({Value("Wszystkie pliki"), Value("*.*")}))})));
    set(dialog, "restoreDir", Value(true));
    set(dialog, "validatePath", Value(true));
    send(dialog, "create");
    const Value chosen = send(dialog, "open");
    if (chosen.isText()) wybrano(chosen.asText());
    return {};
}

KAD_REGISTER(PoleWyboruPlikuGrafiki, "PoleWyboruPlikuGrafiki") {
    using P = PoleWyboruPlikuGrafiki;
    c.parents<PoleTekstowe>()
        .member("Przycisk", &P::Przycisk, Vis::Hidden)
        .member("preView", &P::preView)
        .method("init", &P::init)
        .method("Przegladaj", [](P& p, Args&) { return p.Przegladaj(); })
        .method("dragDrop", [](P& p, Args&) { return Value(p.self()); });
}

}  // namespace kad
