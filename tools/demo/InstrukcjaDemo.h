// InstrukcjaDemo: the demo host's user manual, the object behind oInstrukcja
// that F1 sends `show` anywhere in the program: a small window of its own
// with the keys and the users of the demo, brought forward when already open
// and closed with its button or its close box.
#pragma once

#include "platform/runtime/Object.h"

namespace kad {

class InstrukcjaDemo : public virtual Object {
    KAD_CLASS(InstrukcjaDemo)
public:
    InstrukcjaDemo() = default;

    void show();
    // The lines the window shows (852).
    static const std::vector<std::string>& linie();

    Value oOkno;
};

}  // namespace kad
