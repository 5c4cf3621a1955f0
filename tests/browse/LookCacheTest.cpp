// What a part inherits from its ancestors is kept between draws: a font set on
// an ancestor, through a presentation parameter, or a part moved under another
// parent shows at the next draw; a browse's rows drawn after such a change
// between two moves carry the new font, and a column of a class built on the
// program column is still drawn through its own DrawRow.
#include <gtest/gtest.h>

#include <string>

#include "platform/gui/DrawOp.h"
#include "platform/gui/XbpStatic.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ScopedClass.h"
#include "tests/browse/BrowseFixture.h"
#include "tests/support/LaterClasses.h"

namespace kad {
namespace {

FontDesc fontNamed(const std::string& compound) {
    FontDesc f;
    EXPECT_TRUE(f.parse(compound));
    return f;
}

// The font of the last text drawn in `group` that begins with `prefix`.
std::optional<FontDesc> lastTextFont(XbpWindow& group, const std::string& prefix) {
    std::optional<FontDesc> found;
    for (const DrawOp& op : group.drawn())
        if ((op.kind == DrawKind::CaptionStr || op.kind == DrawKind::StringAt) && op.text.rfind(prefix, 0) == 0)
            found = op.font;
    return found;
}

TEST_F(BrowseTest, AnInheritedFontFollowsEveryChangeUpTheChain) {
    auto d = dialog({300, 200});
    auto top = part<XbpStatic>(d, {0, 0}, {200, 150});
    auto middle = part<XbpStatic>(top, {0, 0}, {150, 100});
    auto leaf = part<XbpStatic>(middle, {0, 0}, {100, 50});
    auto other = part<XbpStatic>(d, {0, 0}, {200, 150});
    top->setFontCompoundName(fontNamed("10.Arial"));
    other->setFontCompoundName(fontNamed("14.Tahoma"));
    EXPECT_EQ(leaf->font(), fontNamed("10.Arial"));
    EXPECT_EQ(leaf->font(), fontNamed("10.Arial")) << "asked twice, the same";

    top->setFontCompoundName(fontNamed("12.Courier"));
    EXPECT_EQ(leaf->font(), fontNamed("12.Courier")) << "the grandparent's font changed";

    Args pp{arr({arr({Value(15), Value("9.Verdana Bold")})})};
    top->setPresParam(pp);
    EXPECT_EQ(leaf->font(), fontNamed("9.Verdana Bold")) << "the font as a presentation parameter";

    middle->setFontCompoundName(fontNamed("11.Georgia"));
    EXPECT_EQ(leaf->font(), fontNamed("11.Georgia")) << "a nearer ancestor took a font of its own";
    EXPECT_EQ(top->font(), fontNamed("9.Verdana Bold"));

    auto free = part<XbpStatic>(top, {0, 0}, {100, 50});
    auto under = part<XbpStatic>(free, {0, 0}, {50, 20});
    EXPECT_EQ(under->font(), fontNamed("9.Verdana Bold"));
    Args to{objectValue(other)};
    free->setParent(to);
    EXPECT_EQ(free->font(), fontNamed("14.Tahoma")) << "moved under another parent";
    EXPECT_EQ(under->font(), fontNamed("14.Tahoma")) << "a child of the part moved";
}

TEST_F(BrowseTest, AColumnFontChangedBetweenTwoMovesShowsInTheNextRowsDrawn) {
    const int area = table(10);
    auto g = browse(area, 5);
    auto col = programColumn(field("NAZWA"));
    send(objectValue(g), "addColumn", objectValue(col));
    g->RefreshAll();
    g->ForceStable();
    g->Down();
    g->ForceStable();
    const auto before = lastTextFont(*col->DataArea, "Pozycja");
    ASSERT_TRUE(before.has_value());
    const FontDesc courier = fontNamed("13.Courier");
    ASSERT_NE(*before, courier);

    // The column's own font, set past the column's by-name forwarding: the
    // data area has none of its own and takes the column's.
    col->XbpWindow::setFontCompoundName(courier);
    g->Down();
    g->ForceStable();
    const auto after = lastTextFont(*col->DataArea, "Pozycja");
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(*after, courier);

    // Through the browse's presentation parameters: the column then has
    // its own font again, the data area follows it.
    Args pp{arr({arr({Value(15), Value("11.Tahoma")})})};
    col->setPresParam(pp);
    g->Down();
    g->ForceStable();
    const auto third = lastTextFont(*col->DataArea, "Pozycja");
    ASSERT_TRUE(third.has_value());
    EXPECT_EQ(*third, fontNamed("11.Tahoma"));
}

// A column class built on the program column with its own row drawing.
class MarkingColumn : public XbpCustomColumn {
public:
    static const ClassInfo& later() {
        return later::standIn<MarkingColumn, XbpCustomColumn>("MarkingColumn", [](ClassBuilder<MarkingColumn>& c) {
            c.method("DrawRow", [](MarkingColumn& col, Args& a) {
                ++col.drawn;
                return Value(col.XbpCustomColumn::DrawRow(static_cast<int>(arg(a, 0).toNumber(0)),
                                                          arg(a, 1).toLogical(true), arg(a, 2)));
            });
        });
    }
    KAD_LATER_VIEW(MarkingColumn)
    int drawn = 0;
};

TEST_F(BrowseTest, AColumnOfAClassBuiltOnTheProgramColumnDrawsThroughItsOwnDrawRow) {
    const ScopedClass marking(MarkingColumn::later());
    const int area = table(10);
    auto g = browse(area, 5);
    const Value pp = arr({pairOf(107, 16), arr({Value(123), Value("Nazwa")}), pairOf(122, 20), pairOf(106, 120)});
    const Value c = send(ClassObject("MarkingColumn"), "new", Value(), Value(), Value(), Value(), pp);
    set(c, "DataLink", field("NAZWA"));
    auto col = std::dynamic_pointer_cast<MarkingColumn>(c.asObject());
    ASSERT_TRUE(col);
    send(objectValue(g), "addColumn", c);
    g->RefreshAll();
    g->ForceStable();
    const int first = col->drawn;
    EXPECT_GE(first, 5) << "every row of the display";
    g->Down(3);
    g->ForceStable();
    g->Down(3);
    g->ForceStable();
    EXPECT_GT(col->drawn, first) << "the rows scrolled in";
    EXPECT_EQ(col->GetRow(5).toText().rfind("Pozycja", 0), 0U) << "the column's cells are filled";
}

}  // namespace
}  // namespace kad
