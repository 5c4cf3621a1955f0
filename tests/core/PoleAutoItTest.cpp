// The automation snapshot over the real fields: a label names the text field
// after it, and a masked text field gives its key with no value.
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

class PoleAutoItTest : public CoreTest {
protected:
    GuiGuard hold;  // the test body is the GUI thread
    void SetUp() override {
        CoreTest::SetUp();
        fs::create_directories(os("Program/Raporty"));
    }
    std::string snapshot() {
        send(ClassObject("AutoIt"), "new");
        if (!fs::exists(os("Program/Raporty/AutoIt.log"))) return {};
        return convert(readOs(os("Program/Raporty/AutoIt.log")), CodePage::Cp1250, CodePage::Cp852);
    }
    static Value at(double x, double y) { return Value(makeArray({Value(x), Value(y)})); }

    GuiDriver gui;
    // The window stands in; the label and the fields are the real ones.
    ScopedClass modal_{FakeOknoModalne::later()};
};

TEST_F(PoleAutoItTest, LabelledTextFieldGivesItsKeyAndAMaskedOneNoValue) {
    auto d = dialogOf<FakeOknoModalne>({416, 339}, {100, 100}, [](FakeOknoModalne& w) { w.title = "Logowanie"; });
    const Value area = objectValue(d->area());
    const auto field = [&](double y, const std::string& caption, const char* value) {
        send(ClassObject("Napis"), "new", area, at(10, y), Value(caption));
        const Value f = send(ClassObject("PoleTekstowe"), "new", area, at(120, y), at(150, 22));
        send(f, "create");
        send(f, "UstawDana", Value(value));
        return f;
    };
    const Value name = field(80, "Użytkownik"_cp, "Kowalski");
    const Value password = field(40, "Hasło"_cp, "tajne");
    set(password, "unReadable", Value(true));
    FocusManager::setFocus(windowOf(name));

    const std::string text = snapshot();
    EXPECT_EQ(text, "[Okno]\r\nTytuł=Logowanie\r\n\r\n[Pole]\r\nUżytkownik=Kowalski\r\nHasło=\r\n\r\n"_cp);
    EXPECT_EQ(text.find("tajne"), std::string::npos);
}

}  // namespace
}  // namespace kad::coretest
