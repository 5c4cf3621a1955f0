// A window that hosts an ActiveX control by class id (`CLSID`, set before
// create). create raises a runtime error when no control is registered for the
// id, which on Linux is always so unless a test registered a fake. Messages
// the part does not know go on to the control; on a part that is not created
// they do nothing.
#pragma once

#include <memory>
#include <string>

#include "platform/gui/XbpWindow.h"

namespace kad {

class ActiveXControl;

class XbpActiveXControl : public XbpWindow {
    KAD_CLASS(XbpActiveXControl)
public:
    XbpActiveXControl() = default;

    // Raises before anything is made when no control is registered for CLSID.
    Value create(Args& a) override;
    using XbpWindow::create;
    // NoMethod(cMessage, args...): the forwarding of unknown messages.
    Value NoMethod(Args& a);

    std::string CLSID;
    Value license;

protected:
    void drawLook(XbpPresSpace& ps) override;
    void onCreate() override;
    void onDestroy() override;

private:
    std::shared_ptr<ActiveXControl> control_;
};

}  // namespace kad
