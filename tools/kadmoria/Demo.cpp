// The demo host: boots the runtime and shows what it has to offer. It grows into
// the sample program as the library's windows arrive.
#include <iostream>

#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Functions.h"
#include "platform/text/CodePage.h"
#include "tools/kadmoria/Commands.h"

namespace kadtool {

int demoCommand(const std::vector<std::string>&) {
    using namespace kad;
    const auto classes = ClassInfo::registeredNames();
    const auto functions = FunctionRegistry::names();
    std::cout << "Kadmoria " << "0.1" << ": runtime ready\n"
              << "  classes registered:   " << classes.size() << "\n"
              << "  functions registered: " << functions.size() << "\n";
    const std::string greeting = convert("Zażółć gęślą jaźń", CodePage::Utf8, CodePage::Cp852);
    std::cout << "  text inside is code page 852: \"" << convert(greeting, CodePage::Cp852, CodePage::Utf8)
              << "\" is " << greeting.size() << " bytes\n";
    std::cout << "Try: build-demo/bin/kadmoria classes | functions | eval EXPR\n";
    return 0;
}

}  // namespace kadtool
