// The sibling library's functions as the array browse calls them: each case
// is one call of the browse with what the browse relies on it answering.
#include "tests/arraybrowse/ArrayBrowseFixture.h"

#include "outside/sibling/ArrayFunctions.h"
#include "outside/sibling/TextFunctions.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/XbpPushButton.h"
#include "platform/gui/XbpStatic.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ScopedClass.h"
#include "tests/support/LaterClasses.h"

namespace kad {
namespace {

// Calls the sibling library directly, outside a browse, and compares its answers with values
// written out by hand. The plain array, text, default and comparison helpers need no setup. For
// the member reader, Wiersz plays an object row: ScopedClass registers it as TestWiersz for one
// test, and the row is then made and read by name. The button search needs real children, so that
// test runs on the array browse fixture and its dialog.
class Wiersz : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<Wiersz>("TestWiersz", [](ClassBuilder<Wiersz>& c) { c.member("cNazwa", &Wiersz::cNazwa); });
    }
    KAD_LATER_VIEW(Wiersz)
    Value cNazwa{"Kowalski"};
};

TEST(SiblingFunctionsForTheArrayBrowse, TextAndArrayFunctionsAnswerAsTheBrowseRelies) {
    // delColumn: element n goes, in place, the array one shorter.
    const ArrayRef a = makeArray({Value(1), Value(2), Value(3)});
    // Erasing counts from 1, so 2 takes the middle element of {1, 2, 3}. The pointer comparison
    // fails for a shortened copy even if its items are right.
    const ArrayRef& same = AErase(a, 2);
    EXPECT_EQ(same.get(), a.get());
    EXPECT_EQ(a->items(), (std::vector<Value>{Value(1), Value(3)}));

    // Headings: line breaks counted, blanks tidied, "#" tested at the start.
    EXPECT_EQ(CountIn("a\rb\rc", "\r"), 2u);
    EXPECT_EQ(CountIn("abc", "\r"), 0u);
    EXPECT_EQ(TrimIn("  Data   wystawienia  "), "Data wystawienia");
    // Blanks around a line break go too, but the break stays, so a heading of two lines keeps
    // them.
    EXPECT_EQ(TrimIn("Kwota \r netto"), "Kwota\rnetto");
    EXPECT_TRUE(StartsWith("#Lp", "#"));
    EXPECT_FALSE(StartsWith("Lp#", "#"));
    EXPECT_FALSE(StartsWith("", "#"));

    // Defaults and comparisons.
    EXPECT_EQ(Nvl(Value(), Value(4)), Value(4));
    // Zero is a value, not a missing one: the default 4 must not replace it.
    EXPECT_EQ(Nvl(Value(0), Value(4)), Value(0));
    // The two arrays are separate objects, so this holds only when the elements are compared and
    // not the references.
    EXPECT_TRUE(ACompare(Value(makeArray({Value(1), Value("a")})), Value(makeArray({Value(1), Value("a")}))));
    EXPECT_FALSE(ACompare(Value(makeArray({Value(1), Value("a")})), Value(makeArray({Value(1), Value("b")}))));
    EXPECT_FALSE(ACompare(Value(makeArray({Value(1)})), Value(makeArray({Value(1), Value(2)}))));
}

TEST(SiblingFunctionsForTheArrayBrowse, MemberValueReadsAnObjectRowsMemberByName) {
    const ScopedClass scoped(Wiersz::later());
    const Value row = send(ClassObject("TestWiersz"), "new");
    EXPECT_EQ(MemberValue(row, "cNazwa"), Value("Kowalski"));
    // Member names match without regard to case. An unknown member and a row that is an array both
    // answer NIL, not an error.
    EXPECT_EQ(MemberValue(row, "CNAZWA"), Value("Kowalski"));
    EXPECT_TRUE(MemberValue(row, "brak").isNil());
    EXPECT_TRUE(MemberValue(Value(makeArray({Value(1)})), "cNazwa").isNil());
}

TEST_F(ArrayBrowseTest, XbpFindGivesTheButtonsUnderTheParentInChildOrder) {
    win = dialog();
    const Value area(std::static_pointer_cast<Object>(win->area()));
    std::vector<Value> made;
    for (const char* caption : {"Nowy", "Usuń", "Zamknij"}) {
        made.push_back(send(ClassObject("ProstyPrzycisk"), "new", area, pointValue({10, 10}), sizeValue({60, 20}),
                            Value(caption)));
        send(ClassObject("XbpStatic"), "new", area);  // not a button
    }
    const ArrayRef found = XbpFind(area, ClassObject("ProstyPrzycisk"));
    ASSERT_EQ(found->size(), 3u);
    // Array positions count from 1 and the vector's from 0. Comparing objects checks order and
    // identity at once.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(found->get(i + 1).asObject(), made[i].asObject());
    // With no class given, the answer is an empty array and not NIL.
    EXPECT_EQ(XbpFind(area, Value())->size(), 0u);
}

}  // namespace
}  // namespace kad
