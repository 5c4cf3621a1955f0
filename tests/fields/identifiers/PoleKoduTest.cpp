// The postal code field: the standard form's value with its empty "00-000",
// the town filled from KODP only on a leave with a changed code (exactly or
// through a last "X", the first matching row winning), the free form, and the
// parts that enable and disable without the label.
#include <string>

#include "fields/identifiers/PoleKodu.h"
#include "platform/text/Literal.h"
#include "tests/fields/identifiers/DaneFirmyFixture.h"

namespace kad {
namespace {

class PoleKoduTest : public DaneFirmyTest {
protected:
    PoleKoduTest() {
        table("KODP", {{Value("31-41X"), Value("Kraków"_cp)},
                       {Value("31-415"), Value("Kraków Prądnik"_cp)},
                       {Value("00-950"), Value("Warszawa")},
                       {Value("02-95X"), Value("Warszawa Mokotów"_cp)}});
    }
    Value field(bool standard = true, bool linked = true) {
        option("standardowyKod", standard);
        const Value f = send(ClassObject("PoleKodu"), "new", area, pair(20, 200));
        send(f, "Create");
        town = text(120, 200, Value(40));
        if (linked) set(f, "UstawMiejscowosc", town);
        return f;
    }
    static Value part(const Value& f, std::size_t n) { return get(f, "Pole").asArray()->get(n); }
    void typeCode(const Value& f, const std::string& first, const std::string& second) {
        focus(part(f, 1));
        edit(part(f, 1))->setData(Value(""));
        gui.type(first);
        focus(part(f, 2));
        edit(part(f, 2))->setData(Value(""));
        gui.type(second);
    }
    std::string townShown() { return AllTrim(send(town, "pobierzDana").toText()); }

    Value town;
};

TEST_F(PoleKoduTest, TheStandardFormReadsEmptyForNothingAndTheCodeOtherwise) {
    const Value f = field();
    EXPECT_EQ(get(f, "PobierzDana"), Value("")) << "not 00-000";
    set(f, "UstawDana", Value("31-415"));
    EXPECT_EQ(get(f, "PobierzDana"), Value("31-415"));
    set(f, "UstawDana", Value("02-950"));
    EXPECT_EQ(get(f, "PobierzDana"), Value("02-950"));
    EXPECT_EQ(townShown(), "") << "UstawDana never fills the town";
    EXPECT_EQ(pairOf(send(part(f, 2), "currentPos")), (Pair{30, 0}));
}

TEST_F(PoleKoduTest, LeavingWithANewCodeFillsTheTownAndMovingBetweenThePartsDoesNot) {
    const Value f = field();
    typeCode(f, "31", "");
    EXPECT_EQ(townShown(), "") << "moving between the parts is no leave";
    gui.type("416");
    away();
    EXPECT_EQ(get(f, "PobierzDana"), Value("31-416"));
    EXPECT_EQ(townShown(), "Kraków"_cp) << "through the X row";
    // Row order decides: the X row comes first, so the exact row below it never wins.
    send(town, "ustawDana", Value(""));
    typeCode(f, "31", "415");
    away();
    EXPECT_EQ(townShown(), "Kraków"_cp);
    typeCode(f, "00", "950");
    away();
    EXPECT_EQ(townShown(), "Warszawa");
    // The code it had on entry: edited and restored, the town stays as the user left it
    // (a full first part moves the user on to the second).
    send(town, "ustawDana", Value("Gdzieś"_cp));
    focus(part(f, 1));
    gui.type("02");
    EXPECT_EQ(gui.focused(), win(part(f, 2)));
    focus(part(f, 1));
    gui.type("00");
    away();
    EXPECT_EQ(get(f, "PobierzDana"), Value("00-950"));
    EXPECT_EQ(townShown(), "Gdzieś"_cp);
    // A code absent from KODP leaves the town.
    typeCode(f, "99", "999");
    away();
    EXPECT_EQ(townShown(), "Gdzieś"_cp);
}

TEST_F(PoleKoduTest, TheFreeFormKeepsTenCharactersAsTyped) {
    const Value f = field(false);
    ASSERT_EQ(get(f, "Pole").asArray()->size(), 1u);
    focus(part(f, 1));
    gui.type("SW1A 1AA-XYZ");
    away();
    EXPECT_EQ(AllTrim(get(f, "PobierzDana").toText()), "SW1A 1AA-X");
    EXPECT_EQ(townShown(), "");
    focus(part(f, 1));
    edit(part(f, 1))->setData(Value(""));
    gui.type("02-951");
    away();
    EXPECT_EQ(townShown(), "Warszawa Mokotów"_cp) << "the lookup runs in the free form too";
    set(f, "UstawDana", Value("12-345"));
    EXPECT_EQ(AllTrim(get(f, "PobierzDana").toText()), "12-345");
}

TEST_F(PoleKoduTest, AnUnlinkedFieldSkipsTheLookupAndDisableGreysOnlyTheParts) {
    const Value f = field(true, false);
    typeCode(f, "00", "950");
    away();
    EXPECT_EQ(townShown(), "");
    send(f, "disable");
    EXPECT_FALSE(win(part(f, 1))->isEnabled());
    EXPECT_FALSE(win(part(f, 2))->isEnabled());
    EXPECT_TRUE(win(f)->isEnabled());
    std::shared_ptr<XbpWindow> label;
    for (const auto& child : win(f)->children())
        if (child != win(part(f, 1)) && child != win(part(f, 2))) label = std::dynamic_pointer_cast<XbpWindow>(child);
    ASSERT_TRUE(label);
    EXPECT_TRUE(label->isEnabled());
    send(f, "enable");
    EXPECT_TRUE(win(part(f, 2))->isEnabled());
}

}  // namespace
}  // namespace kad
