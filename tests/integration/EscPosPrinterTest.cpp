// EscPosPrinter against a raw socket printer: the bytes arrive as given,
// control codes and Polish letters included, an empty text is still a job,
// data holding a zero byte are refused before the bridge, and a printer that
// does not answer gives false after the bridge's own message.
#include <gtest/gtest.h>

#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/text/Literal.h"
#include "tests/integration/CapturePrinter.h"

namespace kad {
namespace {

class EscPosPrinterTest : public ::testing::Test {
protected:
    Value printer(const std::string& name) { return send(callFunction("EscPosPrinter"), "new", Value(name)); }
    test::CapturePrinter device;
};

TEST_F(EscPosPrinterTest, DataReachThePrinterByteForByte) {
    const Value p = printer(device.name());
    const std::string receipt = "\x1B@\x1B!\x08Paragon ąę\x1D" "V\x01\n"_cp;
    EXPECT_EQ(send(p, "print", Value(receipt)), Value(true));
    EXPECT_EQ(send(p, "print", Value("")), Value(true));
    EXPECT_EQ(device.settle(), (std::vector<std::string>{receipt, ""}));
    EXPECT_TRUE(device.messages.shown.empty());
}

TEST_F(EscPosPrinterTest, DataWithAZeroByteAreRefusedWithoutAJob) {
    const Value p = printer(device.name());
    EXPECT_EQ(send(p, "print", Value(std::string("\x1B@kasa\0ciag", 11))), Value(false));
    EXPECT_EQ(device.settle(), std::vector<std::string>{});
    EXPECT_TRUE(device.messages.shown.empty());
}

TEST_F(EscPosPrinterTest, APrinterThatDoesNotAnswerGivesFalseAfterTheBridgesMessage) {
    EXPECT_EQ(send(printer(test::CapturePrinter::dead()), "print", Value("\x1B@")), Value(false));
    ASSERT_EQ(device.messages.shown.size(), 1u);
    EXPECT_NE(device.messages.shown[0].text.find("EscPosPrint"), std::string::npos);
}

}  // namespace
}  // namespace kad
