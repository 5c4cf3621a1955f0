// The temporary-table controller: it knows the areas the temporary-table call
// opened, and that call is not made anywhere, so every area answers false.
#include "outside/sibling/KontrolerPlikowTymczasowych.h"

#include "platform/runtime/ClassBuilder.h"

namespace kad {

bool KontrolerPlikowTymczasowych::toPlikTymczasowy() { return false; }

KAD_REGISTER(KontrolerPlikowTymczasowych, "KontrolerPlikowTymczasowych") {
    c.classMethod("toPlikTymczasowy", [](const ClassInfo&, Args&) { return KontrolerPlikowTymczasowych::toPlikTymczasowy(); });
}

}  // namespace kad
