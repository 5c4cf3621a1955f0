// A font object: family, nominal point size (fractional), pixel height, bold,
// code page and anti-aliasing, made from a compound name ("8.Courier"). list()
// answers one font per family the screen model has installed.
#pragma once

#include <memory>
#include <string>

#include "platform/gui/FontDesc.h"
#include "platform/runtime/Object.h"

namespace kad {

class XbpFont : public virtual Object {
    KAD_CLASS(XbpFont)
public:
    XbpFont() = default;

    Value init(Args& a);
    Value create(Args& a);
    Value configure(Args& a);
    void destroy();
    int status() const { return status_; }
    Value list() const;
    Value compoundName() const { return Value(desc().compoundName()); }

    FontDesc desc() const;
    void setDesc(const FontDesc& s);

    std::string familyName = "Arial";
    double nominalPointSize = 8;
    int height = 0;
    bool bold = false;
    int codePage = 1;
    bool antiAliased = true;

private:
    int status_ = 0;
};

std::shared_ptr<XbpFont> fontOf(const Value& v);

}  // namespace kad
