// The automation snapshot names a field after the real label before it, as
// the diagnostics read labels: by their class and caption.
#include "controls/Napis.h"
#include "core/AutoIt.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/drive/GuiDriver.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/text/Literal.h"
#include "tests/core/CoreTestSupport.h"
#include "tests/support/LaterClasses.h"

namespace kad::coretest {
namespace {

using namespace kad::later;

class NapisAutoItTest : public CoreTest {
protected:
    GuiGuard hold;  // the test body is the GUI thread
    void SetUp() override {
        CoreTest::SetUp();
        fs::create_directories(os("Program/Raporty"));
    }
    void TearDown() override {
        Publics::release("GOkno");
        CoreTest::TearDown();
    }
    std::string snapshot() {
        send(ClassObject("AutoIt"), "new");
        if (!fs::exists(os("Program/Raporty/AutoIt.log"))) return {};
        return convert(readOs(os("Program/Raporty/AutoIt.log")), CodePage::Cp1250, CodePage::Cp852);
    }

    GuiDriver gui;
    // The windows and the field stand in; the label is the real one.
    ScopedClass main_{FakeGlowneOkno::later()};
    ScopedClass modal_{FakeOknoModalne::later()};
    ScopedClass field_{FakePole::later()};
};

TEST_F(NapisAutoItTest, ALabelFollowedByAFieldGivesItsKey) {
    auto main = dialogOf<FakeGlowneOkno>();
    main->title = "Program";
    Publics::set("GOkno", Value(main));
    auto d = dialogOf<FakeOknoModalne>({416, 339}, {100, 100}, [](FakeOknoModalne& w) { w.title = "Faktura"; });
    const Value label = send(ClassObject("Napis"), "new", objectValue(d->area()),
                             Value(makeArray({Value(10), Value(40)})), Value("Data wystawienia"));
    ASSERT_TRUE(std::dynamic_pointer_cast<Napis>(label.asObject()));
    auto field = partIn<FakePole>(d, {10, 10}, {100, 20}, [](FakePole& p) { p.wartosc = Value(Date::fromYmd(2024, 3, 1)); });
    field->tabStop = true;
    FocusManager::setFocus(field);
    EXPECT_EQ(snapshot(), "[Okno]\r\nTytuł=Faktura\r\n\r\n[Pole]\r\nData wystawienia=01.03.2024\r\n\r\n"_cp);
}

}  // namespace
}  // namespace kad::coretest
