// The demo's options object.
#include "tools/demo/OpcjeDemo.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MemVars.h"

namespace kad {

// Keeps the menu mode and, when it really changes, has the main window's menu reload. A value that
// is no number counts as 1, and without a main window only the mode is stored. An error during the
// reload is reported, not thrown.
void OpcjeDemo::setTrybMenu(const Value& v) {
    const double mode = v.toNumber(1);
    if (mode == trybMenu_) return;
    trybMenu_ = mode;
    const Value main = Publics::get("GOkno");
    if (!main.isObject()) return;
    if (auto e = guarded([&] {
            if (const Value menu = get(main, "oMenu"); menu.isObject()) send(menu, "reload");
        }))
        reportToDefaultSink(*e);
}

KAD_REGISTER(OpcjeDemo, "OpcjeDemo") {
    // Assigning trybMenu by name runs the setter, reload included; limitKredytu is a plain member.
    c.parents<OpcjeKadmoria>()
        .access("trybMenu", [](OpcjeDemo& o, Args&) { return o.trybMenu(); })
        .assign("trybMenu", [](OpcjeDemo& o, Args& a) { o.setTrybMenu(arg(a, 0)); })
        .member("limitKredytu", &OpcjeDemo::limitKredytu);
}

}  // namespace kad
