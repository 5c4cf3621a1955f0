// The EAN-13 field driven as a user: its print button refuses without a print
// context, without a configured label printer and without scripts, in that
// order; with scripts it offers their names and prints the chosen record's
// script for the print context, whatever the field holds, through the copies
// dialog; the caller's work area is selected again and ZPL closed each time.
#include <gtest/gtest.h>

#include "outside/sibling/TableOpen.h"
#include "platform/runtime/Functions.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/Literal.h"
#include "scaling/Pomoc.h"
#include "tests/integration/PrinterWindowFixture.h"
#include "tests/integration/ZplScripts.h"

namespace kad {
namespace {

// These texts are compared whole with what the boxes show, so a change in the program's wording,
// even a full stop, has to be made here too.
const std::string kNoContext = "Brak kontekstu wydruku."_cp;
const std::string kNoPrinter =
    "Nie skonfigurowano drukarki kodów kreskowych, można to zrobić w opcji \"Administracja\\Drukarka kodów kreskowych\"."_cp;
const std::string kNoScripts =
    "Nie skonfigurowano skryptów ZPL dla drukarki kodów kreskowych, można to zrobić w opcji \"Administracja\\Drukarka kodów kreskowych\"."_cp;

// The fixture starts with a printer configured and three scripts in place but no context on the
// field, so a test adds the context and takes away only the condition it wants refused.
class PoleEAN13Test : public test::PrinterWindowTest {
protected:
    PoleEAN13Test() {
        writeSettings("[ZPL]\r\nDrukarka=Zebra ZD420\r\n");
        configured(true);
        field = send(ClassObject("PoleEAN13"), "new", area, pair(20, 200), pair(150, 22));
        send(field, "create");
    }
    // The flag is set on the class object, not on an instance, so it would outlive this test and
    // reach the next one if it were not put back.
    ~PoleEAN13Test() override { configured(false); }
    static void configured(bool on) { set(ClassObject("ZplPrinter"), "skonfigurowana", Value(on)); }

    // The button is a child of the same area as the field, so it is searched for there by class;
    // null comes back when no child matches.
    std::shared_ptr<XbpWindow> printButton() const {
        const Value children = send(area, "childList");
        for (const Value& child : children.asArray()->items())
            if (isDerivedFrom(child, callFunction("PrzyciskPola"))) return part(child);
        return nullptr;
    }
    // The button pressed; answers the messages shown and the menus popped up.
    std::pair<std::vector<std::string>, std::size_t> pressPrint() {
        // Earlier messages are dropped and menus are counted as a difference, so the answer covers
        // this one press however often a test calls it.
        messages.shown.clear();
        const std::size_t menusBefore = gui.script().menus().size();
        pause();
        gui.click(printButton());
        return {texts(), gui.script().menus().size() - menusBefore};
    }

    // The bodies end in 1, 2 and 3, so printed data tells which script ran. The spaces around the
    // first name are there to show that the menu trims names. As a member it is set up before the
    // constructor body creates the field.
    test::ZplScripts zpl{{{"  Mała 40x20 "_cp, "^XA^FD$EAN13$ 1^FS^XZ"},
                          {"Duża"_cp, "^XA^FD$NAZWA$|$EAN13$ 2^FS^XZ"},
                          {"Półka"_cp, "^XA^FD3^FS^XZ"}}};
    Value field;
};

TEST_F(PoleEAN13Test, TheButtonSitsAtTheRightEndOutOfTheTabOrder) {
    EXPECT_EQ(pairOf(send(field, "currentPos")), (Pair{20, 200}));
    // The 150 asked for is shared out: 130 for the field and 20 for the button, which therefore
    // starts at 20 + 130 = 150.
    EXPECT_EQ(pairOf(send(field, "currentSize")), (Pair{130, 22}));
    const Value button = Value(ObjectRef(printButton()));
    ASSERT_TRUE(button.isObject());
    EXPECT_EQ(pairOf(send(button, "currentPos")), (Pair{150, 200}));
    EXPECT_EQ(pairOf(send(button, "currentSize")), (Pair{20, 22}));
    EXPECT_EQ(get(button, "tabStop"), Value(false));
    const auto help = std::dynamic_pointer_cast<Pomoc>(get(button, "helpLink").asObject());
    ASSERT_TRUE(help);
    EXPECT_EQ(help->nID, Value("Naciśnij jeśli chcesz wydrukować kod kreskowy."_cp));
    EXPECT_EQ(get(field, "bufferLength"), Value(13));
    send(field, "destroy");
    EXPECT_EQ(send(button, "status"), Value(0)) << "the button goes with the field";
}

TEST_F(PoleEAN13Test, RefusalsComeInOrderAndShowNoMenu) {
    using Shown = std::pair<std::vector<std::string>, std::size_t>;
    const std::vector<int> before = test::ZplScripts::inUse();
    EXPECT_EQ(pressPrint(), (Shown{{kNoContext}, 0})) << "no context, even with a printer and scripts";
    set(field, "context", Value("test"));
    // Printer and scripts are both missing now, so getting the printer message proves that this
    // check comes before the one for scripts.
    configured(false);
    zpl.remove();
    const std::string failure = lastOpenFailure();
    EXPECT_EQ(pressPrint(), (Shown{{kNoPrinter}, 0}));
    EXPECT_EQ(lastOpenFailure(), failure) << "ZPL is not opened";
    // This is the control for the check above: opening ZPL directly does change the failure text,
    // so an unchanged text means that no opening was tried.
    EXPECT_EQ(OtworzZbior(Value("ZPL"), Value(), Value(), Value()), -1);
    EXPECT_NE(lastOpenFailure(), failure) << "an attempt would have shown";
    WorkAreaSet::current().select(before.empty() ? 1 : before.back());
    configured(true);
    // The table exists again but has no rows, which must be refused as having no scripts.
    zpl.fill({});
    EXPECT_EQ(pressPrint(), (Shown{{kNoScripts}, 0}));
    EXPECT_EQ(send(field, "menu"), Value(false));
    EXPECT_EQ(test::ZplScripts::inUse(), before) << "nothing left open";
    EXPECT_TRUE(test::RecordingBridge::jobs().empty());
}

TEST_F(PoleEAN13Test, TheChosenScriptIsPrintedForTheContextNotForTheFieldsText) {
    send(field, "ustawDana", Value("5901234123457"));
    set(field, "context", Value("test"));
    // An area other than the one ZPL would be opened in is selected, so a selection that is not
    // restored shows up.
    WorkAreaSet::current().select(7);
    gui.answerMenu(2);
    EXPECT_EQ(pressPrint(), (std::pair<std::vector<std::string>, std::size_t>{{}, 1}));
    EXPECT_EQ(gui.script().menus().back().items, (std::vector<std::string>{"Mała 40x20"_cp, "Duża"_cp, "Półka"_cp}));
    EXPECT_EQ(WorkAreaSet::current().selectedNumber(), 7) << "after menu and drukuj";
    EXPECT_TRUE(test::ZplScripts::inUse().empty()) << "ZPL closed";

    const Value copies = window();
    ASSERT_TRUE(copies.isObject()) << "the copies dialog asks first";
    EXPECT_TRUE(test::RecordingBridge::jobs().empty());
    // Two copies are asked for, so the same data is expected twice below. $NAZWA$ and $EAN13$ are
    // filled from the context "test", giving 1234567890128 and not the 5901234123457 held by the
    // field.
    send(parts(copies, "PoleObrotowe").at(0), "UstawDana", Value(2));
    press(copies, "OK");
    EXPECT_EQ(test::RecordingBridge::data(), std::vector<std::string>(2, "^XA^FDNAZWA|1234567890128 2^FS^XZ"));
    EXPECT_EQ(test::RecordingBridge::jobs().at(0).printer, "Zebra ZD420");
}

TEST_F(PoleEAN13Test, AnItemBeyondTheLastRecordPrintsAnEmptyScript) {
    set(field, "context", Value("test"));
    // With three scripts, item 9 lies past the last record; the call still succeeds and one job
    // with empty data goes out once the dialog is confirmed.
    EXPECT_EQ(send(field, "drukuj", Value(9)), Value(true));
    press(window(), "OK");
    EXPECT_EQ(test::RecordingBridge::data(), std::vector<std::string>{""});
}

}  // namespace
}  // namespace kad
