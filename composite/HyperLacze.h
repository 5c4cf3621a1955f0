// HyperLacze: a text label that acts as a link. Its caption is drawn in palette
// colour 2 under a pointer of its own; a left click opens a web address in the
// default browser, opens the mail client for an e-mail address, or runs a code
// block. A block put into the member lbClick runs instead of any of these. It
// sizes itself to its caption and is created by its initialisation.
#pragma once

#include <string>

#include "scaling/XbpStaticScalable.h"

namespace kad {

class HyperLacze : public XbpStaticScalable {
    KAD_CLASS(HyperLacze)
public:
    HyperLacze() = default;

    // (parent, position, text or {caption, action}, type = "@" in the caption ? 1 : 0)
    Value init(Args& a);
    void lbClick(const Value& pos = {}, const Value& mp2 = {}) override;
    Value centruj(const Value& width);

    // The address a web link opens: http and https as given, "http://" put in
    // front of an address without a scheme ("host:port" is no scheme); ""
    // for any other scheme, a drive letter or a leading "\" or "/".
    static std::string webAddress(const std::string& address);

private:
    Value nType;
    Value xAction;
};

}  // namespace kad
