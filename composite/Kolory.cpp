// Kolory: the defaults are set by the class initialisation, so every run
// starts from them; they are stored nowhere.
#include "composite/Kolory.h"

#include "platform/gui/Colors.h"
#include "platform/runtime/ClassBuilder.h"

namespace kad {

KAD_REGISTER(Kolory, "Kolory") {
    c.classVar("Podstawowy")
        .classVar("Dodatkowy")
        .initClass([](const ClassInfo& k) {
            k.classVar("Podstawowy") = Value(GraMakeRGBColor(144, 158, 194));
            k.classVar("Dodatkowy") = Value(GraMakeRGBColor(174, 184, 210));
        })
        .method("init", [](Kolory& k, Args&) { return Value(k.self()); });
}

}  // namespace kad
