// A program that registers a function and a class under names the library
// already uses, then runs the start-up check: prints what the check reports
// (UTF-8) and which registration each name kept, and exits 1; 0 when the
// check passes.
#include <iostream>

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/Registrations.h"
#include "platform/text/CodePage.h"

namespace kad {

class SecondXbpStatic : public virtual Object {
    KAD_CLASS(SecondXbpStatic)
};

KAD_REGISTER(SecondXbpStatic, "XbpStatic") {}

KAD_FUNCTION(AllTrim) { return Value("the second AllTrim"); }

}  // namespace kad

int main() {
    auto e = kad::guarded([] { kad::Registrations::check(); });
    if (!e) return 0;
    std::cout << kad::convert(e->description, kad::CodePage::Cp852, kad::CodePage::Utf8) << "\n";
    std::cout << "AllTrim: [" << kad::callFunction("AllTrim", kad::Value("  x  ")).asText() << "]\n";
    const bool second = kad::ClassInfo::find("XbpStatic") == &kad::SecondXbpStatic::staticClass();
    std::cout << "XbpStatic: " << (second ? "the second" : "the first") << "\n";
    return 1;
}
