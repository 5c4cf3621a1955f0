// The main of every test program. The registries are checked before the first
// test: a class or function registered twice fails the run with both places,
// as a host's start-up would.
#include <gtest/gtest.h>

#include "platform/runtime/Error.h"
#include "platform/runtime/Registrations.h"
#include "platform/text/CodePage.h"

namespace {

class RegistrationCheck : public ::testing::Environment {
public:
    void SetUp() override {
        if (auto e = kad::guarded([] { kad::Registrations::check(); }))
            FAIL() << kad::convert(e->description, kad::CodePage::Cp852, kad::CodePage::Utf8);
    }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new RegistrationCheck);
    return RUN_ALL_TESTS();
}
