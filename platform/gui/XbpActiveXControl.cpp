// ActiveX hosting: the class-id check at create and message forwarding.
#include "platform/gui/XbpActiveXControl.h"

#include "platform/gui/ActiveXRegistry.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/Look.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"

namespace kad {

namespace {

[[noreturn]] void unregistered(const std::string& clsid) {
    raiseError(EG_CREATE, "No ActiveX control is registered for class id " + clsid, "XbpActiveXControl:create");
}

}  // namespace

Value XbpActiveXControl::create(Args& a) {
    requireGuiLock();
    // A second create on a living part is harmless: it answers the part and keeps the control it
    // has.
    if (alive()) return Value(self());
    control_ = ActiveXRegistry::make(CLSID);
    if (!control_) unregistered(CLSID);
    return XbpPartHandler::create(a);
}

void XbpActiveXControl::onCreate() {
    // create has normally made the control by now. When this is reached without one, it is made
    // here, and a missing registration raises nothing.
    if (!control_) control_ = ActiveXRegistry::make(CLSID);
    XbpWindow::onCreate();
}

void XbpActiveXControl::onDestroy() {
    control_.reset();
    XbpWindow::onDestroy();
}

Value XbpActiveXControl::NoMethod(Args& a) {
    requireGuiLock();
    if (!alive() || !control_) return {};
    const std::string message = arg(a, 0).toText();
    // An empty argument list has no message to skip, and stepping past its end would be undefined.
    Args rest(a.begin() + (a.empty() ? 0 : 1), a.end());
    // The local copy keeps the control alive through the call. A message that leads to this part
    // being destroyed resets control_ in onDestroy while the control is still running.
    auto control = control_;
    return control->call(message, rest);
}

void XbpActiveXControl::drawLook(XbpPresSpace& ps) {
    look::fill(ps, bounds(), StyleRole::Surface);
    look::frame(ps, bounds(), StyleRole::ControlBorder);
}

KAD_REGISTER(XbpActiveXControl, "XbpActiveXControl") {
    c.parents<XbpWindow>()
        .member("CLSID", &XbpActiveXControl::CLSID)
        .member("license", &XbpActiveXControl::license)
        .method("create", [](XbpActiveXControl& x, Args& a) { return x.create(a); })
        .method("NoMethod", &XbpActiveXControl::NoMethod);
}

}  // namespace kad
