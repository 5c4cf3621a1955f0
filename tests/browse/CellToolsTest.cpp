// The table browse's cell and column tools: who made and changed the record,
// a cell's data value copied to the clipboard, the summary of a column over
// every record (its exact text, the rows it leaves out, a failing data link)
// and the key fields named for the import.
#include <gtest/gtest.h>

#include "platform/gui/Colors.h"
#include "platform/gui/XbpClipboard.h"
#include "platform/runtime/Var2Char.h"
#include "platform/text/Literal.h"
#include "tests/browse/ToolsFixture.h"

namespace kad {
namespace {

// Runs the cell and column tools of a table browse over small DBF tables and checks what the user
// would see or find on the clipboard, and where the tool leaves the work areas. A test typically
// makes a table, opens a browse over it, adds columns, calls one tool and reads the collected
// messages. Several tests select a second table or record before the call, because a tool has to
// read the browse's own area whatever the caller has selected. Where earlier steps could have left
// messages, the list is cleared just before the call.
Value date(const char* yyyymmdd) { return callFunction("SToD", Value(yyyymmdd)); }
// Expected dates go through DToC at run time, so the comparisons hold under whichever date format
// is set.
std::string shown(const char* yyyymmdd) { return callFunction("DToC", date(yyyymmdd)).toText(); }

class CellToolsTest : public ToolsTest {
protected:
    // Reads the last info box. With none shown it answers a marker text, which makes a failed
    // comparison readable and avoids calling back() on an empty list.
    std::string summary() {
        const auto boxes = texts(MessageKind::InfoBox);
        return boxes.empty() ? std::string("(no summary)") : boxes.back();
    }
};

TEST_F(CellToolsTest, TheAuthorLinesFollowTheFourAuditFields) {
    // Each pair is a user and a date: the first pair feeds the line about the creation, the second
    // the line about the last change.
    const Value c10 = fieldRow("WST_UZYTK", "C", 10), d1 = fieldRow("WST_DATA", "D", 8);
    const Value c10z = fieldRow("ZMI_UZYTK", "C", 10), d2 = fieldRow("ZMI_DATA", "D", 8);
    const Value none = date("");
    // The change line is left out when user and date equal those of the creation (record 1) and
    // comes when both differ (record 2) or just the user does (record 3). Without a creation date
    // there is no creation line, even with a user name (record 4). Record 7 has a date but no
    // user, so its line ends after the date.
    const int area = dbf("a", {c10, d1, c10z, d2},
                         {
                             {Value("jan"), date("20240105"), Value("jan"), date("20240105")},
                             {Value("jan"), date("20240105"), Value("ewa"), date("20240312")},
                             {Value("jan"), date("20240105"), Value("ewa"), date("20240105")},
                             {Value("jan"), none, Value("ewa"), date("20240312")},
                             {Value(""), none, Value("ewa"), date("20240312")},
                             {Value(""), none, Value(""), none},
                             {Value(""), date("20240105"), Value(""), none},
                         });
    auto b = open("a");
    column(b, field("WST_UZYTK"), "Kto");
    const std::string made = "Utworzony " + shown("20240105");
    const std::string changed = "Ostatnio modyfikowany " + shown("20240312") + " przez ewa";
    const std::vector<std::string> expected{
        made + " przez jan",
        made + " przez jan\r\n" + changed,
        made + " przez jan\r\nOstatnio modyfikowany " + shown("20240105") + " przez ewa",
        changed,
        changed,
        "Brak informacji o autorze",
        made,
    };
    for (std::size_t r = 0; r < expected.size(); ++r) {
        SCOPED_TRACE(r + 1);
        // The browse's area goes to the record under test while the caller's area of the same
        // table waits on record 1. A tool that read the caller's area would give the lines of
        // record 1 each time.
        callFunction("DbSelectArea", b->WorkSpace);
        callFunction("DbGoto", Value(static_cast<int>(r + 1)));
        callFunction("DbSelectArea", Value(area));  // the caller's own area of the same table stays on record 1
        callFunction("DbGoTop");
        messages.clear();
        send(Value(b), "pokazAutora");
        EXPECT_EQ(texts(MessageKind::Powiadomienie), std::vector<std::string>{expected[r]});
        // This differs from sumuj, which selects the caller's area again.
        EXPECT_EQ(callFunction("Select").toNumber(), b->WorkSpace.toNumber()) << "the browse's area stays selected";
    }
    b->destroy();

    // A table lacking one of the four fields has no author to tell.
    dbf("bez", {c10, d1, c10z}, {{Value("jan"), date("20240105"), Value("jan")}});
    auto without = open("bez");
    column(without, field("WST_UZYTK"), "Kto");
    messages.clear();
    // The record does have a user and a date for its creation; the absence of the fourth field
    // alone leads to the no-information text.
    without->pokazAutora();
    EXPECT_EQ(texts(MessageKind::Powiadomienie), std::vector<std::string>{"Brak informacji o autorze"});
    without->destroy();
}

TEST_F(CellToolsTest, KopiujCopiesTheDataValueOfTheRowAskedAndKeepsTheRecord) {
    dbf("k", {fieldRow("NAZWA", "C", 12), fieldRow("KWOTA", "N", 10, 2)},
        {{Value("  pierwszy"), Value(1.5)}, {Value("drugi"), Value(2.0)}, {Value("trzeci"), Value(12.5)},
         {Value("czwarty"), Value(4.0)}});
    auto b = open("k");
    column(b, field("NAZWA"), "Nazwa");
    column(b, field("KWOTA"), "Kwota", Value("N"));
    settle(b);
    ASSERT_EQ(b->RowPos, 1);

    // The arguments are the column and then the row. The cursor stands on row 1, so the value of
    // row 3 can be read only by moving the record, which then has to come back.
    b->kopiuj(Value(2), Value(3));
    EXPECT_EQ(XbpClipboard::text(), std::optional<std::string>("12.50")) << "Var2Char of the value, no picture: the field's decimals";
    callFunction("DbSelectArea", b->WorkSpace);
    EXPECT_EQ(callFunction("RecNo").toNumber(), 1) << "the current record stays";

    // The stored text begins with two blanks, and the field pads its ten characters to twelve;
    // neither end reaches the clipboard.
    b->kopiuj(Value(1), Value(1));
    EXPECT_EQ(XbpClipboard::text(), std::optional<std::string>("pierwszy")) << "trimmed at both ends";

    // Without a row the current row is copied, not the record above the top row.
    b->Down(1);
    // Completes the pending cursor move, so that RowPos and the current record agree before the
    // copy.
    b->ForceStable();
    ASSERT_EQ(b->RowPos, 2);
    send(Value(b), "kopiuj", Value(1));
    EXPECT_EQ(XbpClipboard::text(), std::optional<std::string>("drugi"));
    EXPECT_EQ(callFunction("RecNo").toNumber(), 2);

    // A clipboard another holder has open takes nothing, and nothing is said.
    XbpClipboard::setText(std::string("stare"));
    auto holder = std::make_shared<XbpClipboard>();
    holder->create();
    // The holder keeps the clipboard open during the call. The old text set beforehand is the
    // evidence: finding it afterwards means nothing was written.
    ASSERT_TRUE(holder->open());
    b->kopiuj(Value(2), Value(2));
    holder->close();
    holder->destroy();
    EXPECT_EQ(XbpClipboard::text(), std::optional<std::string>("stare"));
    EXPECT_TRUE(messages.empty());
    b->destroy();
}

TEST_F(CellToolsTest, TheSummaryTextIsExactWithTheDecimalsTheNumbersNeed) {
    dbf("s", {fieldRow("KWOTA", "N", 6, 1)}, {{Value(1.5)}, {Value(2.0)}, {Value(3.0)}});
    auto b = open("s");
    column(b, field("KWOTA"), "Kwota", Value("N"));
    settle(b);
    callFunction("DbSelectArea", b->WorkSpace);
    // Record 2 is neither the first record nor the place where a walk through the table ends, so
    // finding it again later means the position was restored.
    callFunction("DbGoto", Value(2));
    const int other = dbf("inna", {fieldRow("X", "C", 1)}, {{Value("x")}});
    b->sumuj(Value(1));
    // One decimal is enough for these numbers: 1.5 + 2.0 + 3.0 gives 6.5, and 6.5 / 3 = 2.1666...
    // is shown as 2.2. The whole text is compared, including the single tab on the last line where
    // the others have two.
    EXPECT_EQ(summary(), "Podsumowanie kolumny \"Kwota\"\r\n\r\n"
                         "Suma wartości:\t\t6.5\r\n"
                         "Liczba pozycji:\t\t3\r\n"
                         "Średnia wartość:\t\t2.2\r\n"
                         "Minimalna wartość:\t\t1.5\r\n"
                         "Maksymalna wartość:\t3.0"_cp);
    EXPECT_EQ(callFunction("Select").toNumber(), other) << "the caller's area is selected again";
    callFunction("DbSelectArea", b->WorkSpace);
    EXPECT_EQ(callFunction("RecNo").toNumber(), 2) << "and the browse's record is where it was";
    b->destroy();
}

TEST_F(CellToolsTest, TextsCountAsTheNumbersTheyShowAndOtherValuesAsZero) {
    // A text is read with a blank between thousands and a decimal comma: 1234.5 + 10 = 1244.5, and
    // the average 622.25 is shown as 622.3. The closing zero of "1 234,50" adds no second decimal.
    // Dates are counted but add 0. A table without records gives 0 for the average too, so a count
    // of zero must not end in a division error.
    struct Case {
        const char* name;
        Value field;
        Value type;
        std::vector<Value> values;
        std::vector<std::string> lines;  // sum, count, average, minimum, maximum
    } cases[] = {
        {"texts", fieldRow("T", "C", 10), Value("C"), {Value("1 234,50"), Value("10")},
         {"1244.5", "2", "622.3", "10.0", "1234.5"}},
        {"dates", fieldRow("D", "D", 8), Value("D"), {date("20240101"), date("20240102")}, {"0", "2", "0", "0", "0"}},
        {"no records", fieldRow("N", "N", 5), Value("N"), {}, {"0", "0", "0", "0", "0"}},
    };
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::vector<Value>> rows;
        for (const Value& v : c.values) rows.push_back({v});
        // The names v1, v2 and v3 keep each case from creating its table over the file of an
        // earlier one.
        const std::string name = "v" + std::to_string(++k);
        dbf(name, {c.field}, rows);
        auto b = open(name);
        // The text behind c_str() lives only until the end of this statement; that is enough,
        // because field copies the name into its block.
        column(b, field(c.field.asArray()->get(1).toText().c_str()), "Pole", c.type);
        settle(b);
        messages.clear();
        b->sumuj(Value(1));
        // summary answers by value; binding the result to a const reference keeps it alive for the
        // rest of the loop body.
        const std::string& l = summary();
        EXPECT_EQ(l, "Podsumowanie kolumny \"Pole\"\r\n\r\nSuma wartości:\t\t"_cp + c.lines[0] +
                         "\r\nLiczba pozycji:\t\t"_cp + c.lines[1] + "\r\nŚrednia wartość:\t\t"_cp + c.lines[2] +
                         "\r\nMinimalna wartość:\t\t"_cp + c.lines[3] + "\r\nMaksymalna wartość:\t"_cp + c.lines[4]);
        b->destroy();
    }
}

TEST_F(CellToolsTest, RowsInTheFooterColourAreLeftOutWhicheverBlockPaintsThem) {
    dbf("f", {fieldRow("KWOTA", "N", 6)}, {{Value(1)}, {Value(100)}, {Value(2)}});
    const double footer = GraMakeRGBColor(91, 192, 222);
    // Record 2 is a summary row; the block is evaluated with no arguments.
    auto painter = [footer](bool oneElement, double other) {
        return Value(makeBlock([=](Args& a) -> Value {
            // The expectation sits inside the block, so it covers each evaluation, whoever asks
            // for the colour.
            EXPECT_TRUE(a.empty());
            if (oneElement) return arr({Value(footer)});
            // RecNo answers for the selected area, so the block judges the right row only while
            // the browse's area is selected and stands on that row.
            const bool summaryRow = callFunction("RecNo").toNumber() == 2;
            return arr({Value(), Value(summaryRow ? footer : other)});
        }));
    };
    // The second element of the answer, the background, decides. {NIL, footer} on record 2 leaves
    // out the 100, so the sum is 1 + 2 = 3. A one-element {footer} has no background to compare,
    // so nothing is left out and the sum is 1 + 100 + 2 = 103.
    struct Case {
        const char* name;
        bool ownBlock;
        bool oneElement;
        const char* sum;
    } cases[] = {
        {"the column's own block", true, false, "3"},
        {"the browse's block when the column has none", false, false, "3"},
        {"a one-element answer counts the row", true, true, "103"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto b = open("f");
        column(b, field("KWOTA"), "Kwota", Value("N"));
        // A column without its own block takes the browse's. There the ordinary rows are painted
        // in kStripe, which shows that a background other than the footer colour does not exclude
        // a row.
        if (c.ownBlock) set(b->GetColumn(1), "ColorBlock", painter(c.oneElement, 0));
        else b->setColorBlock(painter(false, kStripe));
        messages.clear();
        b->sumuj(Value(1));
        // The line break belongs to the searched text: without it, 3 would also match the start of
        // a number such as 30.
        EXPECT_NE(summary().find("Suma wartości:\t\t"_cp + c.sum + "\r\n"), std::string::npos) << summary();
        b->destroy();
    }
}

TEST_F(CellToolsTest, AFailingDataLinkIsReportedAndNothingIsSummed) {
    dbf("e", {fieldRow("KWOTA", "N", 6)}, {{Value(1)}, {Value(2)}, {Value(3)}});
    auto b = open("e");
    // Captured by reference and switched on after settle, because displaying the browse evaluates
    // the same data link and must not raise the error early.
    bool failing = false;
    column(b, Value(makeBlock([&failing](Args&) -> Value {
               if (failing && callFunction("RecNo").toNumber() == 2) raiseError(EG_ZERODIV, "dzielenie przez zero");
               return Value(1);
           })),
           "Kwota", Value("N"));
    settle(b);
    failing = true;
    callFunction("DbSelectArea", b->WorkSpace);
    // The browse starts on record 3 and the error comes on record 2, so the record has to be put
    // back after an interrupted walk.
    callFunction("DbGoto", Value(3));
    const int other = dbf("inna", {fieldRow("X", "C", 1)}, {{Value("x")}});
    Diagnostyka::setWlaczona(true);
    messages.clear();
    b->sumuj(Value(1));
    // The order counts: first the report with the error's description, then the notice for the
    // user.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].kind, MessageKind::Powiadomienie) << "the diagnostic report of the error";
    EXPECT_NE(messages[0].text.find("description:dzielenie przez zero"), std::string::npos) << messages[0].text;
    EXPECT_EQ(messages[1].kind, MessageKind::Niepowodzenie);
    EXPECT_EQ(messages[1].text, "Nie można dokonać operacji na wybranej kolumnie"_cp);
    // Record 1 could be read, yet no partial sum is shown.
    EXPECT_TRUE(texts(MessageKind::InfoBox).empty());
    // Area and record are restored on the failing path as well.
    EXPECT_EQ(callFunction("Select").toNumber(), other);
    callFunction("DbSelectArea", b->WorkSpace);
    EXPECT_EQ(callFunction("RecNo").toNumber(), 3);
    b->destroy();
}

TEST_F(CellToolsTest, ImportKeysAreAppendedDuplicatesIncluded) {
    dbf("i", {fieldRow("NIP", "C", 10)}, {});
    auto b = open("i");
    // The list is NIL until the first key is added. Each call appends in order and answers the
    // browse itself, so calls can be chained.
    EXPECT_TRUE(b->aImportujNadpisujacWgKlucza.isNil());
    EXPECT_TRUE(send(Value(b), "ImportujNadpisujacWgKlucza", Value("NIP")) == Value(b));
    b->ImportujNadpisujacWgKlucza(Value("REGON"));
    b->ImportujNadpisujacWgKlucza(Value("NIP"));
    EXPECT_EQ(Var2Char(b->aImportujNadpisujacWgKlucza), "{NIP, REGON, NIP}");
    b->destroy();
}

TEST_F(CellToolsTest, TheToolsAndTheMenusAnswerByName) {
    dbf("n", {fieldRow("X", "C", 1)}, {});
    auto b = open("n");
    // These names are also sent as text, so a method that exists in C++ but is not registered
    // under its name would fail only at run time.
    for (const char* name : {"ImportujNadpisujacWgKlucza", "pokazAutora", "kopiuj", "sumuj", "NaglowekRbDown",
                             "MenuItemSelected", "MenuOdkryj", "KolumnaRbDown"})
        EXPECT_TRUE(IsMethod(Value(b), name)) << name;
    b->destroy();
}

}  // namespace
}  // namespace kad
