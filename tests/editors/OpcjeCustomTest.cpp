// Custom option panels: the first row position, field numbering through a frame,
// snapshots and their restoring into a second panel, and caption lines.
#include <gtest/gtest.h>

#include "editors/OpcjeCustom.h"
#include "outside/sibling/ArrayFunctions.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Pair.h"
#include "platform/text/Literal.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/ScreenAtDpi.h"
#include "tests/support/Snapshots.h"
#include "scaling/ScalableControls.h"

namespace kad::test {

// A panel of a check box, a frame holding two text fields, and a spin field;
// it remembers the row position its fields were asked for.
class PanelOpcji : public OpcjeCustom {
    KAD_CLASS(PanelOpcji)
public:
    // Works down from nY in steps of 30. With nY 110 the check box sits at 110, the frame spans 50
    // to 100 and so takes two rows, and the spin field sits at 20. The order of creation matters:
    // the tests expect the numbers 0 to 3 in this order and look for the frame as the second
    // child.
    Value tworzPola(const Value& nY) override {
        firstRow = nY.toNumber();
        const Value me(self());
        const double y = firstRow;
        send(send(ClassObject("PoleZaznaczenia"), "new", me, pairOf(10, y), "Zaznacz"), "create");
        const Value frame = send(ClassObject("Ramka"), "new", me, pairOf(10, y - 60), pairOf(300, 50));
        // The parent is the frame, not the panel, which puts both text fields one level deeper in
        // the child tree.
        send(send(ClassObject("PoleTekstowe"), "new", frame, pairOf(5, 25), pairOf(100, 20)), "create");
        send(send(ClassObject("PoleTekstowe"), "new", frame, pairOf(110, 25), pairOf(100, 20)), "create");
        send(send(ClassObject("PoleObrotowe"), "new", me, pairOf(10, y - 90), pairOf(80, 20)), "create");
        return Value();
    }
    Value poprawnie() override { return Value(true); }
    Value wczytaj() override { return Value(); }
    Value zapisz() override { return Value(); }
    double firstRow = -1;
};

KAD_REGISTER(PanelOpcji, "PanelOpcji") {
    // Counts rows of 30, not fields: the check box, two for the frame, and the spin field. The
    // height a test gives the panel has to match, as 4 * 30 + 20 = 140 does.
    c.parents<OpcjeCustom>().classMethod("Count", [](const ClassInfo&, Args&) { return Value(4); });
}

// Two rows, no fields: for the geometry.
class PanelDwuwierszowy : public PanelOpcji {
    KAD_CLASS(PanelDwuwierszowy)
public:
    Value tworzPola(const Value& nY) override {
        firstRow = nY.toNumber();
        return Value();
    }
};

KAD_REGISTER(PanelDwuwierszowy, "PanelDwuwierszowy") {
    c.parents<PanelOpcji>().classMethod("Count", [](const ClassInfo&, Args&) { return Value(2); });
}

// A caption line above the fields of PanelOpcji: five rows.
class PanelZNaglowkiem : public PanelOpcji {
    KAD_CLASS(PanelZNaglowkiem)
public:
    // The call to header runs first and answers the row below the caption, so the inherited method
    // lays out its fields from there and firstRow holds that lower row: 110 when nY is 140.
    Value tworzPola(const Value& nY) override { return PanelOpcji::tworzPola(header(nY, "Faktury")); }
};

KAD_REGISTER(PanelZNaglowkiem, "PanelZNaglowkiem") {
    c.parents<PanelOpcji>().classMethod("Count", [](const ClassInfo&, Args&) { return Value(5); });
}

namespace {

class OpcjeCustomTest : public GuiFixture {
protected:
    template <class T>
    std::shared_ptr<T> panel(const char* cls, double rows) {
        // The dialog is made on the first call and kept, so a second panel in the same test gets
        // the same parent.
        if (!area) area = dialog({700, 500});
        const Value p = send(ClassObject(cls), "new", Value(ObjectRef(area->area())), Value(), pairOf(0, 10),
                             pairOf(600, rows * 30 + 20));
        // Gives null when the object made is not a T, which some tests check with ASSERT_TRUE.
        return std::dynamic_pointer_cast<T>(p.asObject());
    }
    // Collects the fields under parent in child order, going down into whatever is no field
    // itself. For PanelOpcji that gives the check box, the frame's two text fields, then the spin
    // field, so the indexes 0 to 3 match their setName.
    static std::vector<Value> fields(const Value& parent) {
        std::vector<Value> out;
        // A child that can't list children ends the recursion with an empty result.
        if (!IsMethod(parent, "childList")) return {};
        const Value children = send(parent, "childList");
        for (const Value& c : children.asArray()->items()) {
            // Answering pobierzDana is what marks a field. Its own children are not looked at, so
            // parts inside a field can't count as further fields.
            if (IsMethod(c, "pobierzDana"))
                out.push_back(c);
            else
                for (const Value& inner : fields(c)) out.push_back(inner);
        }
        return out;
    }
    std::shared_ptr<XbpDialog> area;
};

TEST_F(OpcjeCustomTest, APanelsFirstRowLinesUpWithThePageGrid) {
    auto p = panel<PanelDwuwierszowy>("PanelDwuwierszowy", 2);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->firstRow, 50);
    EXPECT_TRUE(p->clipSiblings);
    EXPECT_TRUE(ACompare(p->currentSize(), pairOf(600, 80)));
}

TEST_F(OpcjeCustomTest, FieldsAreNumberedDepthFirstAndFramesAreNoFields) {
    auto p = panel<PanelOpcji>("PanelOpcji", 4);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->firstRow, 110);
    const auto f = fields(Value(ObjectRef(p)));
    ASSERT_EQ(f.size(), 4u);
    for (std::size_t i = 0; i < f.size(); ++i) EXPECT_EQ(send(f[i], "setName"), Value(double(i))) << i;
    // The frame (the panel's second child) keeps no number.
    const Value children = send(Value(ObjectRef(p)), "childList");
    EXPECT_TRUE(send(children.asArray()->get(2), "setName").isNil());
}

TEST_F(OpcjeCustomTest, ASnapshotRestoresValuesAndStatesIntoANewPanel) {
    auto first = panel<PanelOpcji>("PanelOpcji", 4);
    const auto f = fields(Value(ObjectRef(first)));
    ASSERT_EQ(f.size(), 4u);
    send(f[0], "ustawDana", true);
    send(f[1], "ustawDana", "Kowalski");
    send(f[2], "ustawDana", "Gdańsk"_cp);
    send(f[3], "ustawDana", 7);
    // One field alone is switched off, which shows that each element carries its own state.
    send(f[2], "disable");

    const Value snap = first->store();
    ASSERT_TRUE(snap.isArray());
    ASSERT_EQ(snap.asArray()->size(), 4u);
    // Each element is {number, {value, enabled}}. Elements count from 1 and fields from 0, so i =
    // 3 is field 2, the disabled one, and the one element whose state is false.
    for (std::size_t i = 1; i <= 4; ++i) {
        const Value e = snap.asArray()->get(i);
        EXPECT_EQ(e.asArray()->get(1), Value(double(i - 1)));
        EXPECT_EQ(e.asArray()->get(2).asArray()->get(2), Value(i != 3)) << i;
    }
    // Text fields answer their text padded to their length.
    EXPECT_TRUE(
        equalsIgnoringTrailingBlanks(snap.asArray()->get(2).asArray()->get(2).asArray()->get(1), Value("Kowalski")));

    auto second = panel<PanelOpcji>("PanelOpcji", 4);
    send(Value(ObjectRef(second)), "restore", snap);
    const auto g = fields(Value(ObjectRef(second)));
    EXPECT_EQ(send(g[0], "pobierzDana"), Value(true));
    EXPECT_TRUE(equalsIgnoringTrailingBlanks(send(g[1], "pobierzDana"), Value("Kowalski")));
    EXPECT_TRUE(equalsIgnoringTrailingBlanks(send(g[2], "pobierzDana"), Value("Gdańsk"_cp)));
    EXPECT_EQ(send(g[3], "pobierzDana"), Value(7));
    EXPECT_FALSE(send(g[2], "isEnabled").toLogical(true));
    EXPECT_TRUE(send(g[1], "isEnabled").toLogical(false));
    EXPECT_TRUE(ACompare(second->store(), snap));
}

TEST_F(OpcjeCustomTest, AnElementForNoFieldChangesNothing) {
    auto p = panel<PanelOpcji>("PanelOpcji", 4);
    const auto f = fields(Value(ObjectRef(p)));
    send(f[1], "ustawDana", "Nowak");
    const Value before = p->store();
    // One element in the shape store gives, but for number 9, while the panel has 0 to 3. It
    // leaves out the real fields too, so field 1 must keep "Nowak" when no element speaks of it.
    auto stray = makeArray({Value(makeArray({Value(9), Value(makeArray({Value("Inny"), Value(false)}))}))});
    p->restore(Value(stray));
    EXPECT_TRUE(ACompare(p->store(), before));
}

TEST_F(OpcjeCustomTest, AHeaderSitsFiveAboveItsRowAndAnswersTheNextRow) {
    auto p = panel<PanelDwuwierszowy>("PanelDwuwierszowy", 2);
    // With the row at 200 the caption goes to y 195, and the answer is 200 - 30 = 170, the row for
    // whatever follows.
    const Value next = send(Value(ObjectRef(p)), "header", 200, "Nagłówek"_cp);
    EXPECT_EQ(next, Value(170));
    const Value children = send(Value(ObjectRef(p)), "childList");
    const Value caption = children.asArray()->get(1);
    EXPECT_EQ(send(caption, "currentPos").asArray()->get(2), Value(195));
    EXPECT_EQ(send(caption, "currentPos").asArray()->get(1), Value(10));
    EXPECT_EQ(get(caption, "caption"), Value("Nagłówek"_cp));
    EXPECT_TRUE(get(caption, "autoSize").toLogical(false));
}

TEST_F(OpcjeCustomTest, APanelPaintsAtBothScales) {
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        // Set before the dialog exists, so that it is built at this dpi from the start.
        screenAt(dpi);
        // In a scaling dialog, as on an options page, so everything in the panel scales.
        auto d = std::make_shared<XbpDialogScalable>();
        Args da{Value(), Value(), pairOf(100, 100), pairOf(640, 230)};
        d->init(da);
        d->create();
        const Value p =
            send(ClassObject("PanelZNaglowkiem"), "new", Value(d->area()), Value(), pairOf(0, 10), pairOf(600, 170));
        const auto f = fields(p);
        ASSERT_EQ(f.size(), 4u);
        send(f[0], "ustawDana", true);
        send(f[1], "ustawDana", "Kowalski");
        send(f[2], "ustawDana", "Gdańsk"_cp);
        send(f[2], "disable");
        pictures::expectPainted(d, "custom-panel-" + std::to_string(dpi));
        d->destroy();
    }
    // The loop leaves the screen at 144, so it is put back here.
    screenAt(96);
}

}  // namespace
}  // namespace kad::test
