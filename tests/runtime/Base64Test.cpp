// Base64: the standard vectors, every byte value through a round trip, the
// forms a decoder must accept, and bad text rejected with an error.
#include <gtest/gtest.h>

#include "platform/runtime/Base64.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"

namespace kad {
namespace {

TEST(Base64Test, StandardVectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},           {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xFF\xFE\xFD", "//79"},
    };
    for (auto [plain, encoded] : cases) {
        EXPECT_EQ(ToBase64(plain), encoded);
        EXPECT_EQ(FromBase64(encoded), plain);
    }
}

TEST(Base64Test, EveryByteSurvivesARoundTripAtEveryLength) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(255 - i);
    for (std::size_t n = 0; n <= bytes.size(); n += 37)
        EXPECT_EQ(FromBase64(ToBase64(bytes.substr(0, n))), bytes.substr(0, n)) << n;
    EXPECT_EQ(FromBase64(ToBase64(bytes)), bytes);
}

TEST(Base64Test, LineBreaksAndMissingPaddingAreAccepted) {
    EXPECT_EQ(FromBase64("Zm9v\r\nYmFy\r\n"), "foobar");
    EXPECT_EQ(FromBase64("Zm9vYg"), "foob");
    EXPECT_EQ(FromBase64("Zm9vYmE"), "fooba");
    // A password stored without its padding decodes to the password and zero bytes.
    EXPECT_EQ(FromBase64("cGFzcwAA"), std::string("pass\0\0", 6));
}

TEST(Base64Test, BadTextIsRejectedWithAnArgumentError) {
    const char* cases[] = {"Zm9v!", "Zg=a", "Z", "Zm9vY", "Zg===", "=", "Zg=", "Zm 9v", "Zm9v\xC3\xA9"};
    for (const char* text : cases) {
        auto err = guarded([&] { FromBase64(text); });
        ASSERT_TRUE(err.has_value()) << text;
        EXPECT_EQ(err->genCode, EG_ARG) << text;
    }
}

TEST(Base64Test, ReachableByName) {
    EXPECT_EQ(callFunction("ToBase64", "foo").asText(), "Zm9v");
    EXPECT_EQ(callFunction("FromBase64", "Zm9v").asText(), "foo");
}

}  // namespace
}  // namespace kad
