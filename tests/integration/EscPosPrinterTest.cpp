// EscPosPrinter against a raw socket printer: the bytes arrive as given,
// control codes, zero bytes and Polish letters included, an empty text is
// still a job, and a printer that does not answer, or stops taking the job,
// gives false after the bridge's own message naming it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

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

// The standard cut (GS V 0) and ESC ! 0 carry zero bytes: they are sent as they are.
TEST_F(EscPosPrinterTest, ZeroBytesOfTheCommandsAreSentAsTheyAre) {
    const Value p = printer(device.name());
    const std::string receipt("\x1B!\0kasa\n\x1DV\0", 11);
    EXPECT_EQ(send(p, "print", Value(receipt)), Value(true));
    EXPECT_EQ(device.settle(), std::vector<std::string>{receipt});
    EXPECT_TRUE(device.messages.shown.empty());
}

// A printer that takes the connection and then stops reading (paper out, a
// paused spooler) fails the job within the connect's time-out, by name.
TEST_F(EscPosPrinterTest, APrinterThatStopsReadingFailsTheJobNamingThePrinter) {
    std::atomic<bool> done{false};
    test::Listener stalled([&](int) {  // accepts, never reads, holds on until the job gave up
        for (int i = 0; i < 1200 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    });
    struct Release {
        std::atomic<bool>& done;
        ~Release() { done = true; }
    } release{done};
    const std::string name = "127.0.0.1:" + std::to_string(stalled.port());
    EXPECT_EQ(send(printer(name), "print", Value(std::string(32 << 20, 'x'))), Value(false));
    done = true;
    ASSERT_EQ(device.messages.shown.size(), 1u);
    EXPECT_NE(device.messages.shown[0].text.find("EscPosPrint"), std::string::npos);
    EXPECT_NE(device.messages.shown[0].text.find(name), std::string::npos) << device.messages.shown[0].text;
}

TEST_F(EscPosPrinterTest, APrinterThatDoesNotAnswerGivesFalseAfterTheBridgesMessage) {
    EXPECT_EQ(send(printer(test::CapturePrinter::dead()), "print", Value("\x1B@")), Value(false));
    ASSERT_EQ(device.messages.shown.size(), 1u);
    EXPECT_NE(device.messages.shown[0].text.find("EscPosPrint"), std::string::npos);
}

}  // namespace
}  // namespace kad
