// The barcode reader as a scanner and a person meet it: keys queued on the
// focused field of a dialog and handed out the way the host's loop hands
// them (through the shortcut handler), on a fake clock, so each case sets the
// exact gaps between keys. The field records every key that reaches it; the
// dialog records every code it is given.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/Diagnostyka.h"
#include "core/OpcjeKadmoria.h"
#include "integration/CzytnikKodowKreskowych.h"
#include "outside/sibling/DontShowMeThisDialogAgain.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/PytaniaIPowiadomienia.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/InputRouter.h"
#include "platform/gui/XbpSLE.h"
#include "platform/gui/drive/GuiDriver.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Clock.h"
#include "platform/text/Literal.h"
#include "platform/text/WinPath.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestFiles.h"
#include "tests/windows/WindowsFixture.h"
#include "windows/XbpDialogCommon.h"
#include "tests/support/ClockScope.h"

namespace kad {
namespace {

namespace fs = std::filesystem;
using R = CzytnikKodowKreskowych;

class Field : public XbpSLE {
public:
    void keyboard(const Value& key, const Value& mp2) override {
        keys += static_cast<char>(key.toNumber(0) == 13 ? '#' : key.toNumber(0));
        XbpSLE::keyboard(key, mp2);
    }
    std::string keys;  // Enter shows as '#'
};

class ReaderTest : public WindowsFixture {
protected:
    ReaderTest() {
        previousClock = setCurrentClock(clock);
        clock->advance(100000);
        PytaniaIPowiadomienia::setStoreFile(store.path() / "pytania.dat");
        R::staticClass().runInitClass();
        dialog = dialogOf<XbpDialogCommon>();
        dialog->barcodeBlock = Value(makeBlock([this](Args& a) {
            codes.push_back(arg(a, 0).toText());
            return Value();
        }));
        field = std::make_shared<Field>();
        Args a{dialog->drawingArea(), Value(), pair(10, 10), pair(200, 20)};
        field->init(a);
        field->bufferLength = 64;
        field->create();
        FocusManager::setFocus(field);
        setMessageHandler([this](const MessageRecord& m) -> Value {
            messages.push_back(m.text);
            return Value(hideHint);
        });
        gui.deliverAsHost(true);
        option("czytnikKodowKreskowych", true);
    }
    ~ReaderTest() override {
        setMessageHandler(nullptr);
        Diagnostyka::setWlaczona(false);
        Diagnostyka::resetForTests();
        PytaniaIPowiadomienia::setStoreFile({});
        setCurrentClock(previousClock);
        dialog->destroy();
    }

    OpcjeKadmoria& o() { return *std::dynamic_pointer_cast<OpcjeKadmoria>(opcje.asObject()); }

    // All keys queued at once: a scanner faster than the loop.
    void burst(const std::string& keys) {
        for (const char k : keys) InputRouter::key(k == '#' ? 13 : k);
        gui.runUntilIdle();
    }
    // Each key handled before the next arrives, `gapMs` after the previous
    // one was handed out (the reader's own wait with support on counts too).
    void typed(const std::string& keys, int gapMs) {
        for (const char k : keys) {
            InputRouter::key(k == '#' ? 13 : k);
            gui.runUntilIdle();
            clock->advance(gapMs / 10);
        }
    }

    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(Date::fromYmd(2026, 3, 2), 0);
    std::shared_ptr<Clock> previousClock;
    test::TempFolder store{"czytnik"};
    std::shared_ptr<XbpDialogCommon> dialog;
    std::shared_ptr<Field> field;
    std::vector<std::string> codes, messages;
    bool hideHint = false;
    GuiDriver gui;
};

constexpr const char* kEan = "5901234123457";

TEST_F(ReaderTest, AQueuedScanReachesTheDialogWholeAndNoneOfItsKeysTheField) {
    burst(std::string(kEan) + "#");
    EXPECT_EQ(codes, std::vector<std::string>{kEan});
    EXPECT_EQ(field->keys, "");

    struct Case {
        const char* what;
        bool ean13, ean12;
    };
    for (const Case c : {Case{"EAN-13 off", false, false}, Case{"only EAN-12", false, true}}) {
        codes.clear();
        o().czytnikKodowKreskowychEAN13 = c.ean13;
        o().czytnikKodowKreskowychEAN12 = c.ean12;
        clock->advance(100);
        burst(std::string(kEan) + "#");
        EXPECT_TRUE(codes.empty()) << c.what;
        EXPECT_EQ(field->keys, "") << c.what;
    }
    o().czytnikKodowKreskowychEAN13 = true;
    o().czytnikKodowKreskowychEAN12 = true;
    clock->advance(100);
    burst("590123412345#");
    EXPECT_EQ(codes, std::vector<std::string>{"590123412345"});
}

TEST_F(ReaderTest, DigitsNeverFoundWaitingPassUntilTheNinthAndTheCodeHoldsThemAll) {
    // 30 ms apart (the reader's own 10 ms wait and 20 more): 360 ms from the
    // first digit to the last, so the maximum time is raised for this scan.
    o().czytnikKodowKreskowychMaksymalnyCzas = 400;
    typed("5901234123457#", 20);
    EXPECT_EQ(field->keys, "59012341");
    EXPECT_EQ(codes, std::vector<std::string>{kEan});

    clock->advance(100);
    field->keys.clear();
    o().czytnikKodowKreskowychEAN8 = true;
    typed("96385074#", 20);
    EXPECT_EQ(field->keys, "96385074#") << "eight digits never make a scan on their own";
    EXPECT_EQ(codes.size(), 1u);
}

TEST_F(ReaderTest, AGapStartsANewCodeAndASlowBurstIsDroppedAtEnter) {
    typed("7", 60);  // 60 ms after the 7 was added
    burst(std::string(kEan) + "#");
    EXPECT_EQ(codes, std::vector<std::string>{kEan});
    EXPECT_EQ(field->keys, "7");

    clock->advance(100);
    codes.clear();
    field->keys.clear();
    typed("5901234123457", 30);  // 30 ms gaps and the 10 ms waits: 480 ms from first to last
    typed("#", 0);
    EXPECT_TRUE(codes.empty());
    EXPECT_EQ(field->keys, "59012341") << "the Enter of a dropped scan is swallowed";
}

TEST_F(ReaderTest, ALetterClearsTheScanAndCaptureOffLetsEveryKeyThrough) {
    burst("590123412345a#");
    EXPECT_TRUE(codes.empty());
    EXPECT_EQ(field->keys, "a#");

    clock->advance(100);
    field->keys.clear();
    o().czytnikKodowKreskowychPrzechwytuj = false;
    burst(std::string(kEan) + "#");
    EXPECT_TRUE(codes.empty());
    EXPECT_EQ(field->keys, std::string(kEan) + "#");
}

TEST_F(ReaderTest, WithSupportOffTheHintComesOnTheNinthDigitUntilItIsHidden) {
    option("czytnikKodowKreskowych", false);
    burst("590123412345");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Administracja/Czytnik kodów kreskowych"_cp), std::string::npos);
    EXPECT_EQ(field->keys, "590123412") << "the ninth reaches the window, the waiting three are taken away";

    hideHint = true;
    clock->advance(100);
    burst("5901234123");
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_TRUE(DontShowMeThisDialogAgain::get(messages[1]));

    clock->advance(100);
    field->keys.clear();
    burst(std::string(kEan) + "#");
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_EQ(field->keys, std::string(kEan) + "#");
    EXPECT_TRUE(codes.empty());
}

// Outside the GUI fixture: the trace window's thread needs the model lock
// that the fixture holds. Without a queue to look at, a code is taken as a
// scan once it is longer than eight digits.
TEST(CzytnikKodowKreskowych, EachScanLeavesItsTraceLine) {
    test::ProgramFolder program{std::initializer_list<const char*>{}};
    fs::create_directories(program.root() / "Raporty");
    const Value opcje = send(ClassObject("OpcjeKadmoria"), "new");
    set(opcje, "czytnikKodowKreskowych", Value(true));
    Publics::set("Opcje", opcje);
    auto clock = std::make_shared<FakeClock>(Date::fromYmd(2026, 3, 2), 0);
    const test::ClockScope stopped(clock);
    clock->advance(100000);
    R::staticClass().runInitClass();
    Diagnostyka::setWlaczona(true);
    auto scan = [](const std::string& keys) {
        for (const char k : keys) R::obsluz(k == '#' ? 13 : k, Value(), Value());
    };
    scan(std::string(kEan) + "#");
    clock->advance(100);
    scan("5901234123#");
    Diagnostyka::setWlaczona(false);
    Diagnostyka::resetForTests();
    const std::string log = testfiles::readOs(toOsPath(Diagnostyka::traceLogPath()));
    EXPECT_NE(log.find(std::string("BARCODE EAN-13 ") + kEan), std::string::npos) << log;
    EXPECT_NE(log.find("UNKNOWN BARCODE 5901234123"), std::string::npos) << log;
    Publics::release("Opcje");
}

TEST(CzytnikKodowKreskowych, InStoreCodesAndTheCheckDigit) {
    Value opcje = send(ClassObject("OpcjeKadmoria"), "new");
    const Value saved = Publics::get("Opcje");
    Publics::set("Opcje", opcje);
    struct Case {
        const char* code;
        bool price, count;
        const char* check;
        const char* normal;
        const char* item;
        double priceValue, countValue;
    };
    // The prefix decides the kind; a wrong check digit does not matter to it,
    // but an amount is read only from thirteen digits with their check digit.
    const Case cases[] = {
        {"2309876543210", true, false, "4", "2309876000007", "0987", 1.0, 1.0},
        {"2309876543214", true, false, "4", "2309876000007", "0987", 543.21, 1.0},
        {"2109876543210", false, true, "0", "2109876000003", "0987", 1.0, 54.321},
        {"2209876543210", false, true, "7", "2209876000000", "0987", 1.0, 1.0},
        {"2209876543217", false, true, "7", "2209876000000", "0987", 1.0, 54.321},
        {"0000000000000", false, false, "0", "0000000000000", "0000000000000", 1.0, 1.0},
        {"5901234123457", false, false, "7", "5901234123457", "5901234123457", 1.0, 1.0},
        {"5901234123458", false, false, "7", "5901234123458", "5901234123458", 1.0, 1.0},
        {"4006381333931", false, false, "1", "4006381333931", "4006381333931", 1.0, 1.0},
        {"590123412345", false, false, "5", "590123412345", "590123412345", 1.0, 1.0},
        {"59012341234579", false, false, "9", "59012341234579", "59012341234579", 1.0, 1.0},
        {"590123412345X", false, false, "X", "590123412345X", "590123412345X", 1.0, 1.0},
        {"23098765432A0", true, false, "0", "23098765432A0", "23098765432A0", 1.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(R::isPriceEmbedded(c.code), c.price);
        EXPECT_EQ(R::isCountEmbedded(c.code), c.count);
        EXPECT_EQ(R::checkDigit(c.code), c.check);
    }
    // A sign or a letter where the amount stands gives no amount.
    for (const char* code : {"2312345-99991", "2312345+99991", "23123450999.9", "23098765432A0", "2312345 99991"}) {
        EXPECT_DOUBLE_EQ(R::getPriceEmbedded(code), 1.0) << code;
        EXPECT_DOUBLE_EQ(R::getCountEmbedded(std::string("21") + (code + 2)), 1.0) << code;
    }
    for (const Case& c : cases) {
        if (std::string(c.code).find('A') != std::string::npos) continue;
        SCOPED_TRACE(c.code);
        EXPECT_EQ(R::normalizeEmbeddedBarcode(c.code), c.normal);
        EXPECT_EQ(R::normalizeEmbeddedBarcode(c.code, true), c.item);
        EXPECT_DOUBLE_EQ(R::getPriceEmbedded(c.code), c.priceValue);
        EXPECT_DOUBLE_EQ(R::getCountEmbedded(c.code), c.countValue);
    }
    // The class methods by name, as the host calls them.
    const Value cls = ClassObject("CzytnikKodowKreskowych");
    EXPECT_EQ(send(cls, "normalizeEmbeddedBarcode", Value("2109876543210")).toText(), "2109876000003");
    EXPECT_EQ(send(cls, "normalizeEmbeddedBarcode", Value("2109876543210"), Value(true)).toText(), "0987");
    EXPECT_EQ(send(cls, "checkDigit", Value("2109876000003")).toText(), "3");

    set(opcje, "czytnikKodowKreskowychObslugujKodKreskowyZCena", Value(false));
    for (const char* code : {"2309876543210", "2109876543210", "2209876543210"}) {
        EXPECT_FALSE(R::isPriceEmbedded(code)) << code;
        EXPECT_FALSE(R::isCountEmbedded(code)) << code;
        EXPECT_EQ(R::normalizeEmbeddedBarcode(code), code);
        EXPECT_DOUBLE_EQ(R::getPriceEmbedded(code), 1.0);
    }
    Publics::set("Opcje", saved);
}

}  // namespace
}  // namespace kad
