// ZamienZmienne fills templates: tokens between percent signs registered with a
// text, a number or a block, replaced in a text whose line ends it brings to
// CR LF. The mail request uses it for the signature; the host for its own texts.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace kad {

class ZamienZmienne : public virtual Object {
    KAD_CLASS(ZamienZmienne)
public:
    ZamienZmienne() = default;

    // Replaces the value of a token already registered (gives NIL), otherwise
    // appends the pair (gives the object).
    Value Zmieniaj(const std::string& token, const Value& value);
    std::string ZmienTekst(std::string text) const;

private:
    std::vector<std::pair<std::string, Value>> aZmieniaj;
};

}  // namespace kad
