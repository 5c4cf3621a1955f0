// The main of every test program. The registries are checked before the first
// test, as a host's start-up checks them: a class or function registered twice
// in the program fails its test StartUp.NoNameIsRegisteredTwice with both
// places, and from then on a second registration raises where it happens.
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/Error.h"
#include "platform/runtime/Registrations.h"
#include "platform/text/CodePage.h"
#include "tests/support/LeakSuppressions.h"

namespace {

class RegistrationCheck : public ::testing::Test {
public:
    explicit RegistrationCheck(std::string conflicts) : conflicts_(std::move(conflicts)) {}
    void TestBody() override { EXPECT_EQ(conflicts_, "") << "names registered twice"; }

private:
    std::string conflicts_;
};

}  // namespace

int main(int argc, char** argv) {
    kad::test::keepLeakSuppressions();
    ::testing::InitGoogleTest(&argc, argv);
    const auto failed = kad::guarded([] { kad::Registrations::check(); });
    const std::string conflicts =
        failed ? kad::convert(failed->description, kad::CodePage::Cp852, kad::CodePage::Utf8) : std::string();
    ::testing::RegisterTest("StartUp", "NoNameIsRegisteredTwice", nullptr, nullptr, __FILE__, __LINE__,
                            [conflicts]() -> ::testing::Test* { return new RegistrationCheck(conflicts); });
    return RUN_ALL_TESTS();
}
