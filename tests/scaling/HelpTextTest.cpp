// Help links and texts: what getHelpLink makes of each kind of help id, the
// numbered texts of the help-text library, the key-name table, the lines a tip
// is cut into, and the Pomoc object itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/ResourceStore.h"
#include "platform/runtime/Date.h"
#include "platform/text/Literal.h"
#include "scaling/Pomoc.h"
#include "scaling/SystemPomocy.h"
#include "tests/scaling/ScalingFixture.h"

namespace kad {
namespace {

using HelpTextTest = ScalingTest;

// Builds an array value, nested ones included, for the help id cases below.
Value list(std::initializer_list<Value> items) {
    return Value(makeArray(items));
}

// Texts of an array are joined with one blank, put in only when the text so far is more than
// blanks. So "a", 0, "b" gives "a", a blank, the empty text of 0, another blank and "b", while a
// leading "" or "   " gets no blank after it. An empty last element still leaves the blank behind
// "a". Logicals, dates and NIL give an empty text.
TEST_F(HelpTextTest, HelpIdsOfEveryKind) {
    const struct {
        Value id;
        std::string text;
    } cases[] = {
        {Value(0), ""},
        {Value("Naciśnij jeśli chcesz zapisać zmiany."_cp), "Naciśnij jeśli chcesz zapisać zmiany."_cp},
        {Value("  blanks kept "), "  blanks kept "},
        {Value(true), ""},
        {Value(Date::fromYmd(2024, 1, 15)), ""},
        {Value(), ""},
        {list({}), ""},
        {list({Value("a"), Value(0), Value("b")}), "a  b"},
        {list({Value(""), Value("b")}), "b"},
        {list({list({Value("a"), Value("b")}), Value("c")}), "a b c"},
        {list({Value("   "), Value("b")}), "   b"},
        {list({Value("a"), Value()}), "a "},
    };
    for (const auto& c : cases) EXPECT_EQ(SystemPomocy::getHelpLink(c.id), c.text) << c.text;
}

TEST_F(HelpTextTest, NumberedTextsComeFromTheHelpLibraryOfTheProgramFolder) {
    ResourceStore::addString("Tesmira.dll", 12, "Tekst z biblioteki");
    EXPECT_EQ(SystemPomocy::getHelpLink(Value(12)), "");  // no program folder, no library
    // The folder need not exist: once the public variable is set, the text is found in the
    // resource store under the library's name.
    Publics::set("KatalogProgramu", Value("/nonexistent/program"));
    EXPECT_EQ(SystemPomocy::getHelpLink(Value(12)), "Tekst z biblioteki");
    EXPECT_EQ(SystemPomocy::getHelpLink(list({Value(12), Value("!")})), "Tekst z biblioteki !");
    EXPECT_EQ(SystemPomocy::getHelpLink(Value(13)), "");
    // A number that is no whole one, or is far too large for a text number, must give an empty
    // text and not be cut down to some other id.
    EXPECT_EQ(SystemPomocy::getHelpLink(Value(12.5)), "");
    EXPECT_EQ(SystemPomocy::getHelpLink(Value(1e300)), "");
    ResourceStore::clear();
    EXPECT_EQ(SystemPomocy::getHelpLink(Value(12)), "");
    // Only numbers need the library; a text used as an id still comes through after the store is
    // cleared.
    EXPECT_EQ(SystemPomocy::getHelpLink(Value("later")), "later");
}

// The inner reference to the array itself adds an empty text instead of being followed again, so
// "a" and the joining blank remain.
TEST_F(HelpTextTest, AnArrayThatHoldsItselfGivesNoEndlessText) {
    auto self = makeArray({Value("a")});
    self->add(Value(self));
    EXPECT_EQ(SystemPomocy::getHelpLink(Value(self)), "a ");
    self->items().pop_back();  // let the array go
}

// Builds the expected table by ranges instead of writing out 120 rows: 1 for ESC, 12 plain
// function keys, 9 editing keys, 52 letters, 10 digits and 36 function keys with a modifier.
std::vector<std::pair<double, std::string>> allKeyNames() {
    std::vector<std::pair<double, std::string>> rows = {{27, "ESC"}};
    for (int i = 1; i <= 12; ++i) rows.push_back({65647.0 + i, "F" + std::to_string(i)});
    rows.insert(rows.end(), {{65582, "DEL"},
                             {65581, "INS"},
                             {589869, "CTRL + INS"},
                             {589870, "CTRL + DEL"},
                             {327725, "ALT + INS"},
                             {327726, "ALT + DEL"},
                             {196653, "SHIFT + INS"},
                             {196654, "SHIFT + DEL"},
                             {131099, "SHIFT + ESC"}});
    // Codes 1 to 26 are the letters in order, so i = 12 gives code 13 and "CTRL + M".
    for (int i = 0; i < 26; ++i) rows.push_back({1.0 + i, std::string("CTRL + ") + char('A' + i)});
    for (int i = 0; i < 26; ++i) rows.push_back({327745.0 + i, std::string("ALT + ") + char('A' + i)});
    for (int i = 1; i <= 9; ++i) rows.push_back({327728.0 + i, "ALT + " + std::to_string(i)});
    rows.push_back({327728, "ALT + 0"});
    // Here the base is the code of F1 itself, hence the i - 1: CTRL + F1 is 589936 and CTRL + F12
    // is 589947. For the plain keys above, the base lies one below F1.
    for (const auto& [first, prefix] : {std::pair{589936.0, "CTRL + "}, {327792.0, "ALT + "}, {196720.0, "SHIFT + "}})
        for (int i = 1; i <= 12; ++i) rows.push_back({first + i - 1, prefix + std::string("F") + std::to_string(i)});
    return rows;
}

TEST_F(HelpTextTest, EveryRowOfTheKeyNameTable) {
    const auto rows = allKeyNames();
    // Guards the helper: a range that lost rows would otherwise let the loop pass with fewer
    // checks.
    ASSERT_EQ(rows.size(), 120u);
    for (const auto& [code, name] : rows) EXPECT_EQ(SystemPomocy::ConvertKey(Value(code)), " (" + name + ")") << code;
}

// A code must match as a whole number: neither the text "27" nor 27.5 finds ESC. Code 13 is in the
// table as a letter with CTRL, so that is the name it gets.
TEST_F(HelpTextTest, CodesOutsideTheTableHaveNoName) {
    for (const Value& code : {Value(65563), Value(65573), Value(524337), Value(0), Value(), Value("27"), Value(27.5)})
        EXPECT_EQ(SystemPomocy::ConvertKey(code), "");
    EXPECT_EQ(SystemPomocy::ConvertKey(Value(13)), " (CTRL + M)");
    EXPECT_THROW(send(ClassObject("SystemPomocy"), "ConvertKey", Value(65649)), Error);  // hidden by name
}

// Lines are cut at blanks, and the blank at the cut is dropped: the first sample breaks after 41
// characters, while the one of 42 stays on one line. A line break in the text starts a new line
// even at the very end, which leaves an empty last line. Empty text gives no line at all, but
// blanks alone give one empty line.
TEST_F(HelpTextTest, TipTextsAreCutIntoLines) {
    using Lines = std::vector<std::string>;
    // A run of 45 characters without a blank has no place to be cut, so it stays whole and only
    // the tail moves to the next line.
    const std::string long41 = std::string(45, 'x');
    const struct {
        std::string text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"Zmiana tabeli nie spowoduje automatycznej zmiany kursu.",
         {"Zmiana tabeli nie spowoduje automatycznej", "zmiany kursu."}},
        {"Naciśnij jeśli chcesz zapisać zmiany. (F2)"_cp, {"Naciśnij jeśli chcesz zapisać zmiany. (F2)"_cp}},
        {"0123456789\r\nabc", {"0123456789", "abc"}},
        {"abc\r", {"abc", ""}},
        {"abc\r\n", {"abc", ""}},
        {long41 + " tail", {long41, "tail"}},
        {"  \t ", {""}},
    };
    for (const auto& c : cases) EXPECT_EQ(SystemPomocy::tipLines(c.text), c.lines) << c.text;
}

// The id comes back as the array that was given, not as a text made from it. It is reachable
// through getID only, since nID is not visible as a member by name.
TEST_F(HelpTextTest, APomocKeepsItsIdAsGiven) {
    const Value id = list({Value("a"), Value(3)});
    const Value pomoc = send(ClassObject("Pomoc"), "new", id);
    EXPECT_TRUE(send(pomoc, "getID") == id);
    EXPECT_FALSE(send(pomoc, "ShowHelpLink").asLogical());
    EXPECT_FALSE(IsMemberVar(pomoc, "nID"));
}

}  // namespace
}  // namespace kad
