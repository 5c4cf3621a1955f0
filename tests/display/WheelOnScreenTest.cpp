// The mouse wheel on the screen: turns over a browse's rows, its headings and
// its scroll bar move the browse as the same turns do through the driver.
#include "grid/XbpBrowse.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/XbpScrollBar.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Dispatch.h"
#include "platform/text/Literal.h"
#include "tests/display/LiveDisplayFixture.h"
#include "tests/support/ArraySource.h"
#include "tests/support/FakeColumn.h"

namespace kad {
namespace {

class WheelOnScreen : public LiveDisplay {};

// xdotool's buttons 4 and 5 are the wheel's steps away from and towards the
// user: each moves the browse by a third of its rows, as a turn through the
// driver does, wherever over the browse the pointer stands.
TEST_F(WheelOnScreen, turnsOverTheRowsTheHeadingAndTheBarMoveTheBrowse) {
    auto d = dialog({340, 300});
    d->title = "Kółko"_cp;
    auto g = arrayBrowse(d);
    FocusManager::setFocus(g);
    const unsigned long w = onScreen(d);
    ASSERT_NE(w, 0u);
    const std::vector<std::pair<const char*, std::shared_ptr<XbpWindow>>> places{
        {"rows", columns[1]->DataArea}, {"heading", columns[0]->Heading}, {"scroll bar", g->oVScroll}};
    for (const auto& [name, part] : places) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(part);
        const long before = source->pos;
        ASSERT_TRUE(user("mousemove --window " + std::to_string(w) + " " + centreInWindow(*d, *part) + " click 5 click 5"));
        EXPECT_TRUE(waitFor([&] { return source->pos >= before + 8; })) << before << " -> " << source->pos;
        settle();
        EXPECT_EQ(source->pos, before + 8) << "two notches of four rows each";
        ASSERT_TRUE(user("click 4"));
        EXPECT_TRUE(waitFor([&] { return source->pos == before + 4; })) << before << " -> " << source->pos;
    }
}

}  // namespace
}  // namespace kad
