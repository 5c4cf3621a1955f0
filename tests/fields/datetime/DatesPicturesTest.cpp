// A dialog with a required date field, a disabled one and a month field, the
// day calendar open under the first and the month calendar under the month
// field, painted to PNG at 96 and 144 dpi. KAD_SNAPSHOT_DIR keeps them.
#include "platform/gui/Desktop.h"
#include "platform/gui/Screen.h"
#include "tests/fields/datetime/DatesFixture.h"
#include "platform/text/Literal.h"
#include "tests/support/PictureChecks.h"
#include "tests/support/Snapshots.h"
#include "tests/support/TestPictures.h"

namespace kad {
namespace {

class DatesPicturesTest : public DatesTest {
protected:
    static std::shared_ptr<XbpDialog> open(const char* cls) {
        for (const auto& w : Desktop::instance()->children())
            if (w->alive() && isDerivedFrom(Value(w), Value(cls))) return std::dynamic_pointer_cast<XbpDialog>(w);
        return nullptr;
    }
};

TEST_F(DatesPicturesTest, TheFieldsAndBothCalendarsPaint) {
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        screen(dpi);
        const std::string at = std::to_string(dpi);
        send(ClassObject("Napis"), "new", area, pair(20, 250), Value("Data dokumentu"));
        const Value required = dateField(130, 246);
        send(required, "wymagane");
        send(required, "UstawDana", date(2021, 3, 10));
        send(ClassObject("Napis"), "new", area, pair(20, 210), Value("Data zapłaty"_cp));
        const Value disabled = dateField(130, 206);
        send(disabled, "disable", Value(true));
        send(ClassObject("Napis"), "new", area, pair(20, 170), Value("Miesiąc"_cp));
        const Value month = monthField(130, 166);
        gui.runUntilIdle();
        const pictures::Pixels fields = pictures::expectPainted(dlg, "daty-" + at, 0.05);
        // The enabled date and month fields show the date buttons' picture on their buttons.
        for (const Value& f : {required, month}) {
            const pictures::Box button = pictures::boxOf(*dlg, *win(get(f, "Przycisk")));
            EXPECT_TRUE(pictures::hasColour(fields, button,
                                            pictures::testPictureColour(test::picture::kDateButtons), 20));
        }

        Screen::advanceClockMs(1000);
        gui.click(win(get(required, "Przycisk")));
        const auto days = open("Kalendarz");
        ASSERT_TRUE(days);
        gui.runUntilIdle();
        pictures::expectPainted(days, "kalendarz-" + at, 0.05);
        send(Value(days), "destroy");

        Screen::advanceClockMs(1000);
        gui.click(win(get(month, "Przycisk")));
        const auto months = open("KalendarzMiesiecy");
        ASSERT_TRUE(months);
        gui.runUntilIdle();
        pictures::expectPainted(months, "kalendarz-miesiecy-" + at, 0.05);
        send(Value(months), "destroy");
    }
}

}  // namespace
}  // namespace kad
