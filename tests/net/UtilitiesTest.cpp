// The utility functions the system reaches by name: Base64, SecureKey's
// SHA-256, and CreateObject, which answers NIL unless a fake is registered.
#include <gtest/gtest.h>

#include "platform/macro/MacroCompiler.h"
#include "platform/os/ComObjects.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Functions.h"

namespace kad {
namespace {

// Runs the functions by name with callFunction or as macro text with evaluate and compares the
// answers with fixed values; the factories that ComObjects holds are shared state, which the last
// test clears again.
TEST(Utilities, Base64MatchesTheRfc4648Vectors) {
    const std::pair<const char*, const char*> vectors[] = {{"", ""},         {"f", "Zg=="},     {"fo", "Zm8="},
                                                           {"foo", "Zm9v"},  {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
                                                           {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, coded] : vectors) {
        // Plain lengths from zero to six meet each padding case: "f" leaves one byte over and gets
        // two '=', "fo" leaves two and gets one, "foo" gets none.
        EXPECT_EQ(callFunction("ToBase64", plain).asText(), coded);
        EXPECT_EQ(callFunction("FromBase64", coded).asText(), plain);
    }
}

TEST(Utilities, SecureKeySha256IsLowerCaseHex) {
    EXPECT_EQ(evaluate("SecureKey():sha256('')").asText(),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // The method answers on SecureKey() itself, as above, and on what its new() gives.
    EXPECT_EQ(evaluate("SecureKey():new():sha256('abc')").asText(),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Utilities, CreateObjectIsNilUntilAFactoryIsRegistered) {
    EXPECT_TRUE(evaluate("CreateObject('Word.Application')").isNil());
    ComObjects::registerFactory("Word.Application", [] { return ClassInfo::find("Error")->create(); });
    // Names are matched without regard to case: registered as Word.Application, found as
    // word.application.
    EXPECT_TRUE(evaluate("CreateObject('word.application')").isObject());
    ComObjects::clear();
    EXPECT_TRUE(evaluate("CreateObject('Word.Application')").isNil());
}

}  // namespace
}  // namespace kad
