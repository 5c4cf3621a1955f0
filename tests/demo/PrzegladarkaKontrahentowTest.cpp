// The contractor browse's page strip over a register of 300: a click on
// another heading reorders the browse, and the strip shows the cursor's page
// in the new order at once, not at the next key.
#include <gtest/gtest.h>

#include <cmath>

#include "browse/Pager.h"
#include "outside/host/DefaultHost.h"
#include "outside/sibling/Messages.h"
#include "platform/gui/FocusManager.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/table/WorkAreaSet.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TempFolder.h"
#include "tools/demo/Kontrahenci.h"

namespace kad {
namespace {

// Positions and sizes are passed to the browse as a two-element array value, first across and then
// up, so pair(680, 380) is 680 wide and 380 high.
Value pair(double a, double b) { return Value(makeArray({Value(a), Value(b)})); }

class PrzegladarkaKontrahentowTest : public GuiFixture {
protected:
    // The table is written before the browse is created over its path, and the host is booted
    // before any class is sent a message.
    PrzegladarkaKontrahentowTest() {
        DefaultHostOptions o;
        o.root = folder.path();
        o.dialogMessages = false;
        DefaultHost::boot(o);
        send(ClassObject("UstawieniaOkna"), "initClass");
        setMessageHandler([](const MessageRecord&) { return Value(); });
        path = (folder / "klient").string();
        Kontrahenci::zapisz(path, Kontrahenci::losuj(300));
        dlg = dialog({700, 400});
        browse = send(ClassObject("PrzegladarkaKontrahentow"), "new", Value(dlg->area()), Value(), pair(0, 0),
                      pair(680, 380), Value(path));
        // Each block captures n by value because it runs long after the loop has ended. The last
        // argument gives column 1 the number 1 and column 2 the number 2, the order the test
        // expects after a click on the second mark.
        for (int n : {1, 2})
            send(browse, "AddColumn", Value(makeBlock([n](Args&) { return callFunction("FieldGet", Value(n)); })),
                 Value(20), Value(n == 1 ? "Nazwa" : "NIP"), Value("C"), Value(), Value(n));
        send(browse, "create");
        gui.runUntilIdle();
    }
    // The browse goes while the host is still up; the work areas are closed last, so no table
    // stays open for the next test.
    ~PrzegladarkaKontrahentowTest() override {
        setMessageHandler(nullptr);
        send(browse, "destroy");
        DefaultHost::closeDown();
        WorkAreaSet::current().closeAll();
    }

    // Null when oPager holds no Pager, which the test checks before it reads nStrona.
    std::shared_ptr<Pager> strip() { return std::dynamic_pointer_cast<Pager>(get(browse, "oPager").asObject()); }
    // The page the cursor's record stands on in the browse's order now.
    double pageOfCursor() {
        // OrdKeyNo answers for the selected work area, so the browse's own is selected first.
        callFunction("DbSelectArea", get(browse, "WorkSpace"));
        const double rows = send(browse, "rozmiarStrony").toNumber(1);
        // Rounding up counts pages from 1: with 12 rows a page, key 24 gives page 2 and key 25
        // gives page 3.
        return std::ceil(callFunction("OrdKeyNo").toNumber(0) / rows);
    }

    test::TempFolder folder{"kadstrip"};
    std::string path;
    std::shared_ptr<XbpDialog> dlg;
    Value browse;
};

TEST_F(PrzegladarkaKontrahentowTest, AHeadingClickThatReordersTheBrowseMovesTheStripToTheCursorsNewPage) {
    ASSERT_TRUE(strip());
    send(browse, "idzNaStrone", Value(7));
    send(browse, "RefreshAll");
    gui.runUntilIdle();
    send(browse, "pokazStrone");
    ASSERT_EQ(strip()->nStrona, Value(7));

    const Value nipMark = get(browse, "aPrzyciskIndeksowania").asArray()->get(2);
    const Value click = get(nipMark, "lbClick");
    ASSERT_TRUE(click.isBlock());
    // The mark's click block is run directly, with no pointer event. pokazStrone is not sent again
    // afterwards, so the strip has to follow the new order by itself.
    Eval(click, pair(3, 3));
    gui.runUntilIdle();
    callFunction("DbSelectArea", get(browse, "WorkSpace"));
    ASSERT_EQ(callFunction("OrdSetFocus"), Value(2)) << "the browse runs in NIP order";
    const double page = pageOfCursor();
    // Were the record still on page 7, a strip that never moved would pass the next check too.
    EXPECT_NE(page, 7) << "the register's NIP order puts the record elsewhere";
    EXPECT_EQ(strip()->nStrona, Value(page));
}

}  // namespace
}  // namespace kad
