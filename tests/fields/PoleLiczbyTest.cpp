// The number field's format and value: the separators and their repairs, the
// round trip of a value for every separator pair a locale can give, the text
// each format shows, the normalisation after an edit, and the focus visit.
#include "outside/sibling/NumberFunctions.h"
#include "platform/text/Literal.h"
#include "tests/fields/FieldsFixture.h"

namespace kad {
namespace {

using PoleLiczbyTest = FieldsTest;

// Reads a separator through the class object, so the tests see the value the class holds and not
// one kept by a field.
std::string classVar(const char* name) { return get(ClassObject("PoleLiczby"), name).toText(); }

TEST_F(PoleLiczbyTest, SeparatorsFromTheLocaleAreRepaired) {
    // A missing decimal sign becomes a comma. A thousands mark that is missing, equals the decimal
    // sign, or is a point or a comma becomes a blank; the no-break space passes unchanged.
    const struct {
        std::string decimal, thousands, przecinek, tysiac;
    } cases[] = {
        {",", " ", ",", " "},
        {"", "", ",", " "},
        {".", "", ".", " "},
        {",", ",", ",", " "},
        {" ", " ", ",", " "},      // still equal once Tysiac is a blank
        {",", "\xFF", ",", "\xFF"},  // the 852 no-break space stays
        {".", ",", ".", " "},      // a grouping comma would read back as decimals
        {",", ".", ",", " "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("'" + c.decimal + "' '" + c.thousands + "'");
        separators(c.decimal, c.thousands);
        EXPECT_EQ(classVar("Przecinek"), c.przecinek);
        EXPECT_EQ(classVar("Tysiac"), c.tysiac);
    }
}

TEST_F(PoleLiczbyTest, SeparatorsAreSharedWithTheMoneyAndValueFields) {
    const Value plain = number(20, 200);
    const Value money = number(20, 160, 150, "PoleZlotowki");
    const Value value = send(ClassObject("PoleWartosci"), "new", area, pair(20, 120), pair(150, 22));
    set(ClassObject("PoleLiczby"), "Tysiac", Value("'"));
    // Written through one class and read through another: the equality holds only if both reach
    // the same variable.
    EXPECT_EQ(get(ClassObject("PoleZlotowki"), "Tysiac"), Value("'"));
    for (const Value& f : {plain, money, value}) {
        // 1234.5 must come out as 1'234,50 in each class, and reading it back must take the same
        // mark out again, so formatting and parsing have to agree on the shared separators.
        send(f, "UstawDana", Value(1234.5));
        EXPECT_EQ(shown(f), "1'234,50");
        EXPECT_EQ(send(f, "PobierzDana"), Value(1234.5));
    }
}

TEST_F(PoleLiczbyTest, EveryValueReadsBackRoundedForEverySeparatorPair) {
    const std::pair<std::string, std::string> pairs[] = {{",", " "}, {",", "\xFF"}, {",", "."}, {".", ","},
                                                         {".", " "}, {",", ","},    {"", ""}};
    // The values lie on both sides of the first group mark (999.99 and 1000), reach a second one
    // (1234567.89) and take both signs. 2.675 is a rounding tie that binary doubles hold slightly
    // too low, so naive rounding would give 2.67 where 2.68 is due.
    const double values[] = {0, 0.5, -0.5, 999.99, 1000, 1234.5, 1234567.89, -1234567.89, 2.675, -2.675};
    for (const auto& [decimal, thousands] : pairs) {
        separators(decimal, thousands);
        const Value f = number();
        for (const double v : values) {
            SCOPED_TRACE("'" + decimal + "' '" + thousands + "' " + std::to_string(v));
            set(f, "UstawDana", Value(v));
            // The expected value is the rounded one, since the field shows two decimals and gives
            // back no more than that.
            EXPECT_EQ(get(f, "PobierzDana"), Value(Zaokraglij(v, 2))) << shown(f);
        }
    }
}

TEST_F(PoleLiczbyTest, TextShownForEachFormat) {
    const struct {
        const char* name;
        // By position: digits before the separator, decimals, minus allowed, width padded with
        // zeros, zero shown as nothing, may be empty. A NIL skips a place. Padding counts digits
        // without the sign, so width 3 turns -7 into "-007", and a longer number such as 12345 is
        // not cut.
        std::vector<Value> format;  // the Ustaw arguments
        Value value;
        std::string text;
        // What the field answers after showing the value, which need not be what was set: with no
        // decimals 1234.5 is shown as "1 235" and read as 1235.
        Value read;
    } cases[] = {
        {"grouped", {}, Value(1234.5), "1 234,50", Value(1234.5)},
        {"negative", {}, Value(-0.5), "-0,50", Value(-0.5)},
        {"negative rounding to zero", {}, Value(-0.001), "-0,00", Value(0)},
        {"tie away from zero", {}, Value(2.675), "2,68", Value(2.68)},
        {"NIL", {}, Value(), "0,00", Value(0)},
        {"NIL may be empty", {Value(), Value(), Value(), Value(), Value(), Value(true)}, Value(), "", Value()},
        {"padded", {Value(), Value(), Value(), Value(3)}, Value(7), "007", Value(7)},
        {"padded negative", {Value(), Value(), Value(), Value(3)}, Value(-7), "-007", Value(-7)},
        {"padded too long", {Value(), Value(), Value(), Value(3)}, Value(12345), "12345", Value(12345)},
        {"zero ignored", {Value(), Value(), Value(), Value(), Value(true)}, Value(0), "", Value(0)},
        {"zero ignored may be empty", {Value(), Value(), Value(), Value(), Value(true), Value(true)}, Value(0), "",
         Value()},
        {"template holds nine", {Value(5)}, Value(1234567), "1 234 567,00", Value(1234567)},
        {"beyond the template", {Value(5)}, Value(1234567890123456.0), "1 234 567 890 123 456,00",
         Value(1234567890123456.0)},
        {"whole numbers", {Value(5), Value(0)}, Value(1234.5), "1 235", Value(1235)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Value f = number();
        Args format(c.format.begin(), c.format.end());
        send(f, "Ustaw", format);
        send(f, "UstawDana", c.value);
        EXPECT_EQ(shown(f), c.text);
        EXPECT_EQ(send(f, "pobierzDana"), c.read);
    }
}

TEST_F(PoleLiczbyTest, NormalisationKeepsTheSelection) {
    const Value f = number();
    // The caret and the selection keep their character positions, even when a character before
    // them is removed. In "-1-|2" the caret follows the third character; the inner minus goes, and
    // after the third character of "-12" is the end.
    for (const auto& [before, after] : {std::pair{"1[2,3]45", "1[2,3]4"}, std::pair{"1.5|", "1,5|"},
                                        std::pair{"-1-|2", "-12|"}, std::pair{"12,3|4,5", "12,3|4"}}) {
        put(f, before);
        send(f, "setEditbuffer");
        EXPECT_EQ(state(f), after) << before;
    }
    const Value whole = number();
    const Value start = get(whole, "bufferLength");
    send(whole, "Ustaw", Value(5), Value(0));
    EXPECT_EQ(get(whole, "bufferLength"), start) << "a minus may be typed";
    // Two digits with no decimals and no minus need no room for a separator or a sign, so the
    // buffer shrinks to exactly 2.
    send(whole, "Ustaw", Value(2), Value(0), Value(false), Value(2));
    EXPECT_EQ(get(whole, "bufferLength"), Value(2));
}

TEST_F(PoleLiczbyTest, ZeroIsClearedOnEntryAndShownAgainOnLeaving) {
    const Value f = number();
    EXPECT_EQ(shown(f), "0,00");
    focus(f);
    EXPECT_EQ(shown(f), "");
    away();
    EXPECT_EQ(shown(f), "0,00");
}

TEST_F(PoleLiczbyTest, LeavingAnEmptiedFieldGivesZero) {
    const struct {
        const char* name;
        // Only the last two flags together let an emptied field read as NIL. With "may be empty"
        // alone, leaving the field still writes 0,00, although setting NIL from code shows an
        // empty text.
        std::vector<Value> format;
        const char* left;
        std::string text;
        Value read;
    } cases[] = {
        {"emptied", {}, "", "0,00", Value(0)},
        {"a minus only", {}, "-", "0,00", Value(0)},
        {"may be empty", {Value(), Value(), Value(), Value(), Value(), Value(true)}, "", "0,00", Value(0)},
        {"zero ignored", {Value(), Value(), Value(), Value(), Value(true)}, "-", "", Value(0)},
        {"zero ignored may be empty", {Value(), Value(), Value(), Value(), Value(true), Value(true)}, "", "", Value()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Value f = number();
        Args format(c.format.begin(), c.format.end());
        send(f, "Ustaw", format);
        // The value must not be zero: a zero would be cleared on entry, and the row would not show
        // that the 15 is really gone.
        send(f, "UstawDana", Value(15));
        focus(f);
        // The focus has selected the whole text, so a single Backspace empties the field.
        gui.press(key::Backspace);
        gui.type(c.left);
        away();
        EXPECT_EQ(shown(f), c.text);
        EXPECT_EQ(send(f, "PobierzDana"), c.read);
    }
}

TEST_F(PoleLiczbyTest, FocusInSelectsEverythingAndASecondOneOnlySelects) {
    const Value f = number();
    send(f, "UstawDana", Value(1234.5));
    focus(f);
    EXPECT_EQ(state(f), "[1 234,50]");
    put(f, "12|");
    // The field already has the focus, so this is a repeated entry without a leave between: it
    // selects "12" but does not format it to 12,00.
    send(f, "setInputFocus");
    EXPECT_EQ(state(f), "[12]") << "the text stays as typed";
}

TEST_F(PoleLiczbyTest, ChangeBlockRunsOnceAVisitWithTheOldAndNewValues) {
    const Value f = number();
    auto dep = recorder();
    send(f, "kontroluje", Value(dep));
    send(f, "UstawDana", Value(10));
    std::vector<std::vector<Value>> runs;
    set(f, "bZmiana", block([&](Args& a) { runs.emplace_back(a.begin(), a.end()); }));
    focus(f);
    // The digits replace the selected "10,00". The values before and after the visit are compared,
    // both 10, so the block stays silent.
    gui.type("10");
    away();
    EXPECT_TRUE(runs.empty()) << "10 typed over 10";
    // Drops what the setup and the first visit logged, so the last entry checked below belongs to
    // the second visit.
    dep->log->clear();
    focus(f);
    gui.type("12");
    away();
    ASSERT_EQ(runs.size(), 1u) << "a base that ran its own block as well would run it twice";
    EXPECT_EQ(runs[0], (std::vector<Value>{Value(10), Value(12), f}));
    // Stops the test here when the log is empty, because back() on an empty vector is undefined.
    ASSERT_FALSE(dep->log->empty());
    EXPECT_EQ(dep->log->back(), "enable") << "the dependents follow the text";
}

TEST_F(PoleLiczbyTest, ReconfiguringKeepsTheValueAndTheEnabledState) {
    const Value f = number();
    send(f, "UstawDana", Value(42.5));
    send(f, "disable");
    // configure runs on a field that is disabled and holds a value; both must outlive it, so
    // neither is set again before the checks.
    send(f, "configure");
    EXPECT_EQ(shown(f), "42,50");
    EXPECT_FALSE(win(f)->isEnabled());
}

}  // namespace
}  // namespace kad
