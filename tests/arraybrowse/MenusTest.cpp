// The array browse's row count and column summary, the copy of a cell, and
// the two context menus, driven by right clicks and scripted answers: what
// they list and enable, the hidden-columns submenu, and the export and print
// reached through their stand-ins.
#include <string>
#include <vector>

#include "core/Diagnostyka.h"
#include "grid/XbpColumn.h"
#include "outside/sibling/Messages.h"
#include "platform/gui/Colors.h"
#include "platform/gui/XbpClipboard.h"
#include "platform/runtime/Error.h"
#include "platform/text/Literal.h"
#include "tests/arraybrowse/ArrayBrowseFixture.h"
#include "tests/support/BrowseOutputDoubles.h"

namespace kad {
namespace {

// Each test builds a browse, acts on it through a right click or a direct call, and then reads two
// records: the menus kept by the scripted gui and the messages caught here. A menu or message box
// therefore never waits for a user.
class MenusTest : public ArrayBrowseTest {
protected:
    // The handler captures this fixture, so it must be taken out again before the fixture goes
    // away; the destructor does that.
    MenusTest() {
        setMessageHandler([this](const MessageRecord& m) -> Value {
            messages.push_back(m);
            return {};
        });
    }
    ~MenusTest() override {
        setMessageHandler(nullptr);
        // One test switches the diagnostics on. Switching them off here, and not in that test,
        // also covers the case where one of its ASSERT lines leaves early.
        Diagnostyka::setWlaczona(false);
    }
    // A created browse over those rows with one column per element given.
    std::shared_ptr<Przegladarka> over(const Value& rows, std::vector<std::string> names, bool sortable = false) {
        auto b = browse();
        // The rows are in place before create(), so the grid has its data from the first time it
        // reads a cell.
        b->aArray = rows;
        int n = 0;
        for (const std::string& name : names) {
            ++n;
            // The sixth argument gives a column its sort key. Only column 1 can receive it, which
            // leaves the other columns of a sortable browse as the counter-example for a greyed
            // sort item.
            if (sortable && n == 1) addColumn(b, {cell(b, n), Value(10), Value(name), Value(), Value(), Value(1), Value("N")});
            else addColumn(b, {cell(b, n), Value(10), Value(name)});
        }
        b->create();
        return b;
    }
    std::string last(MessageKind kind) const {
        // The search runs from the newest message back, so earlier boxes of the same kind do not
        // matter. With no match the result is a plain text, and the comparison fails readably
        // instead of reading past the list.
        for (auto it = messages.rbegin(); it != messages.rend(); ++it)
            if (it->kind == kind) return it->text;
        return "<none>";
    }
    std::vector<MenuRequest> onHeading(const std::shared_ptr<Przegladarka>& b, int n, std::vector<int> answers) {
        // The script keeps the menus of the whole test. Remembering the count before the click
        // lets the helper return just the menus this click opened, submenu included.
        const std::size_t before = gui.script().menus().size();
        // Answers are queued before the click because the menu asks for them while the click is
        // being handled. They are positions counted from 1 with separators included, and 0 picks
        // nothing.
        for (int a : answers) gui.answerMenu(a);
        auto head = std::dynamic_pointer_cast<XbpWindow>(headingOf(b, n).asObject());
        gui.rightClick(head, Point{3, 3});
        // A named copy is taken so that both iterators below come from the same vector.
        const auto all = gui.script().menus();
        return std::vector<MenuRequest>(all.begin() + static_cast<long>(before), all.end());
    }
    std::vector<MenuRequest> onCell(const std::shared_ptr<Przegladarka>& b, int n, int row, std::vector<int> answers) {
        const std::size_t before = gui.script().menus().size();
        for (int a : answers) gui.answerMenu(a);
        auto col = std::dynamic_pointer_cast<XbpColumn>(b->GetColumn(n).asObject());
        // The row is the visible row on screen, not the array row. The point lies a few pixels
        // inside its rectangle, so the click lands in the cell and not on its border.
        const Rect r = col->DataArea->rowRect(row);
        gui.rightClick(col->DataArea, Point{r.left + 5, r.bottom + 3});
        const auto all = gui.script().menus();
        return std::vector<MenuRequest>(all.begin() + static_cast<long>(before), all.end());
    }

    // Grows through the whole test. Tests that check the number of messages, or that there are
    // none, clear it first.
    std::vector<MessageRecord> messages;
};

// With no rows there is nothing to divide by and no first value to start the minimum from, so the
// average and both extremes are expected as 0.
TEST_F(MenusTest, TheRowCountAndTheSummaryOfAnEmptyBrowse) {
    auto b = over(rowsOf({}), {"Kwota", "Nazwa"});
    b->przeliczIloscPozycji();
    EXPECT_EQ(last(MessageKind::Powiadomienie), "W tabeli znajduje się 0 pozycji."_cp);
    b->sumuj(Value(1));
    EXPECT_EQ(last(MessageKind::InfoBox), "Podsumowanie kolumny \"Kwota\"\r\n\r\nSuma wartości:\t\t0\r\nLiczba pozycji:\t\t0\r\n"
                                          "Średnia wartość:\t\t0\r\nMinimalna wartość:\t\t0\r\nMaksymalna wartość:\t0"_cp);
}

// The three counted cells give 1.5 + 2 + 3.25 = 6.75, an average of 2.25, a minimum of 1.50 and a
// maximum of 3.25. If the 100 of row 4 were taken in, all of these but the minimum would change,
// and so would the count.
TEST_F(MenusTest, TheSummaryReadsTheCellsAsTheGridShowsThemAndLeavesFooterRowsOut) {
    auto b = over(rowsOf({row({Value(1.5), Value("Jan")}), row({Value(2), Value("Ewa")}), row({Value("3,25"), Value("Olga")}),
                          row({Value(100), Value("razem")})}),
                  {"Kwota", "Nazwa"});
    // A position other than the first or last row, so that the check after the summary can tell a
    // restored position from one left where the loop began or ended.
    b->nPos = Value(2);
    // Row 4 is painted in the footer colour; the even rows in the stripe colour count.
    std::weak_ptr<Przegladarka> w = b;
    set(b->GetColumn(1), "ColorBlock", Value(makeBlock([w](Args&) -> Value {
            auto me = w.lock();
            const double p = me->nPos.toNumber(0);
            // The colour depends on nPos, so row 4 is recognised only if the summary moves nPos to
            // each row before it asks for the colour. The background is the second element of the
            // returned pair.
            const int64_t bg = p == 4 ? GraMakeRGBColor(91, 192, 222) : GraMakeRGBColor(201, 222, 245);
            return Value(makeArray({Value(), Value(bg)}));
        })));
    b->sumuj(Value(1));
    EXPECT_EQ(last(MessageKind::InfoBox), "Podsumowanie kolumny \"Kwota\"\r\n\r\nSuma wartości:\t\t6.75\r\nLiczba pozycji:\t\t3\r\n"
                                          "Średnia wartość:\t\t2.25\r\nMinimalna wartość:\t\t1.50\r\nMaksymalna wartość:\t3.25"_cp);
    EXPECT_EQ(b->nPos, Value(2));
    // The colour block was set on column 1 only, so row 4 is not a footer row for column 2 and the
    // count is 4 here, not 3.
    b->sumuj(Value(2));  // names count as 0, and are counted
    EXPECT_NE(last(MessageKind::InfoBox).find("Liczba pozycji:\t\t4\r\n"_cp), std::string::npos);
    EXPECT_NE(last(MessageKind::InfoBox).find("Suma wartości:\t\t0\r\n"_cp), std::string::npos);

    struct Case {
        const char* text;
        const char* sum;
    };
    // A space between digits is dropped and a comma is read as the decimal point, so "1 234,5"
    // gives 1234.5. Where a dot comes first, the dot is the decimal point and "1.234,50" gives
    // 1.234.
    for (const Case& c : {Case{"1 234,5", "1234.5"}, Case{"1.234,50", "1.234"}}) {
        auto one = over(rowsOf({row({Value(c.text)})}), {"Kwota"});
        one->sumuj(Value(1));
        EXPECT_NE(last(MessageKind::InfoBox).find("Suma wartości:\t\t"_cp + c.sum + "\r\n"), std::string::npos)
            << c.text << ": " << last(MessageKind::InfoBox);
    }
}

// Two failures are tried, a cell block that raises and a column that does not exist. Both must end
// in the same message and leave nPos at 3.
TEST_F(MenusTest, AFailingDataCallbackIsReportedAndTheRowPutBack) {
    auto b = browse();
    b->aArray = numbered(3);
    std::weak_ptr<Przegladarka> w = b;
    bool failing = false;
    addColumn(b, {Value(makeBlock([w, &failing](Args&) -> Value {
                      // Raising on row 2 and not on row 1 means the summary has already moved the
                      // position when the error comes, so finding 3 afterwards proves that it was
                      // put back.
                      if (failing && w.lock()->nPos.toNumber(0) == 2) raiseError(EG_ZERODIV, "dzielenie przez zero");
                      return Value(1);
                  })),
                  Value(10), Value("Kwota")});
    b->create();
    b->nPos = Value(3);
    // Set only after create(), which may already read cells; from here on, reading row 2 raises.
    failing = true;
    Diagnostyka::setWlaczona(true);
    messages.clear();
    b->sumuj(Value(1));
    // The order matters: the diagnostic report comes first, then the message for the user. With
    // diagnostics on, exactly these two are expected.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].text.find("dzielenie przez zero"), std::string::npos) << "the diagnostic report";
    EXPECT_EQ(messages[1].kind, MessageKind::Niepowodzenie);
    EXPECT_EQ(messages[1].text, "Nie można dokonać operacji na wybranej kolumnie"_cp);
    EXPECT_EQ(b->nPos, Value(3));
    // A column number without a column fails the same way.
    messages.clear();
    b->sumuj(Value(7));
    // The list was cleared before this call, so last() cannot return the message of the first
    // failure.
    EXPECT_EQ(last(MessageKind::Niepowodzenie), "Nie można dokonać operacji na wybranej kolumnie"_cp);
    EXPECT_EQ(b->nPos, Value(3));
    failing = false;
}

TEST_F(MenusTest, TheCellMenuHasItsSevenPositionsAndReachesTheExportAndThePrintout) {
    later::BrowseOutputDoubles doubles;
    auto b = over(numbered(3), {"Nr", "Nazwa"});
    // The separator counts as position 5, so the export is answer 6 and the printout answer 7.
    const auto menus = onCell(b, 1, 1, {6});
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].items, (std::vector<std::string>{"~Kopiuj", "Prze~licz liczbę pozycji"_cp, "S~umuj według kolumny"_cp,
                                                        "~Odśwież"_cp, "", "~Eksport zawartości tabeli"_cp,
                                                        "~Drukuj zawartości tabeli"_cp}));
    // The separator has an entry in the enabled list as well, and it is expected as true.
    EXPECT_EQ(menus[0].enabled, std::vector<bool>(7, true));
    ASSERT_EQ(later::EksportPrzegladarki::calls().size(), 1u);
    EXPECT_TRUE(later::EksportPrzegladarki::calls()[0] == Args{Value(b)});
    onCell(b, 1, 1, {7});
    ASSERT_EQ(later::WydrukPrzegladarki::calls().size(), 1u);
    // The extra parentheses keep the commas inside the braces from splitting the macro's argument.
    // The printout gets an empty second argument and true as its third, while the export gets the
    // browse alone.
    EXPECT_TRUE((later::WydrukPrzegladarki::calls()[0] == Args{Value(b), Value(), Value(true)}));
    onCell(b, 1, 1, {2});
    EXPECT_EQ(last(MessageKind::Powiadomienie), "W tabeli znajduje się 3 pozycji."_cp);
}

TEST_F(MenusTest, TheHeadingMenuEnablesSortHideAndShowByTheColumns) {
    auto single = over(numbered(3), {"Nr"});
    // With a single column the heading opens no menu at all, so the returned list is empty and no
    // answer is queued.
    EXPECT_TRUE(onHeading(single, 1, {}).empty());

    auto b = over(rowsOf({row({Value(2), Value("b"), Value("x"), Value("y")}), row({Value(1), Value("a"), Value("z"), Value("w")})}),
                  {"Nr", "Nazwa", "Trzy", "Cztery"}, true);
    auto menus = onHeading(b, 2, {0});
    ASSERT_EQ(menus.size(), 1u);
    const std::vector<std::string> captions{"~Przywróć domyślną szerokość"_cp, "~Sortuj", "~Ukryj", "~Odkryj",
                                            "Dop~asuj kolumnę do szerokości okna"_cp, "",
                                            "P~rzywróć domyślne ustawienia tabeli"_cp, "Dopasu~j tabelę do szerokości okna"_cp, "",
                                            "Prze~licz liczbę pozycji"_cp, "S~umuj według kolumny"_cp,
                                            "~Odśwież zawartość tabeli"_cp, "", "~Eksport zawartości tabeli"_cp,
                                            "~Drukuj zawartość tabeli"_cp};
    EXPECT_EQ(menus[0].items, captions);
    // These indexes count from 0 while the scripted answers count from 1: enabled[1] is the sort
    // item, which is chosen with answer 2.
    EXPECT_FALSE(menus[0].enabled[1]) << "no sort key on column 2";
    EXPECT_TRUE(menus[0].enabled[2]);
    EXPECT_FALSE(menus[0].enabled[3]) << "nothing hidden";
    // Sorting by the sortable column.
    b->aArray = rowsOf({row({Value(2), Value("b"), Value("x"), Value("y")}), row({Value(1), Value("a"), Value("z"), Value("w")})});
    EXPECT_TRUE(onHeading(b, 1, {0}).at(0).enabled[1]);
    onHeading(b, 1, {2});
    EXPECT_EQ(firsts(b->aArray), (std::vector<Value>{Value(1), Value(2)}));
    // Hide columns 2 and 4 through the menu; the submenu lists them; its
    // second item brings back column 4 only.
    onHeading(b, 2, {3});
    onHeading(b, 4, {3});
    EXPECT_EQ(width(b->GetColumn(2)), 0);
    EXPECT_EQ(width(b->GetColumn(4)), 0);
    // Answer 4 opens the submenu and answer 2 is then used up by it, which is why one click
    // records two menus.
    menus = onHeading(b, 1, {4, 2});
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_TRUE(menus[0].enabled[3]);
    // The submenu numbers just the hidden columns, in grid order. Its second item is therefore
    // column 4, not column 2.
    EXPECT_EQ(menus[1].items, (std::vector<std::string>{"Nazwa", "Cztery"}));
    EXPECT_EQ(width(b->GetColumn(2)), 0);
    // The column returns to the width remembered for it in aOryginalnaSzerokosc.
    EXPECT_EQ(width(b->GetColumn(4)), b->aOryginalnaSzerokosc->get(4).toNumber(0));
    EXPECT_TRUE(send(b->GetColumn(4), "isVisible").toLogical(false));
    // With only one column of width left, Ukryj is greyed.
    onHeading(b, 4, {3});
    onHeading(b, 3, {3});
    menus = onHeading(b, 1, {0});
    EXPECT_FALSE(menus.at(0).enabled[2]);
}

TEST_F(MenusTest, KopiujCopiesTheRowShownOnTheVisibleRowAndKeepsTheCurrentOne) {
    auto b = over(numbered(20), {"Nr", "Nazwa"});
    b->nPos = Value(10);
    // With array row 10 on visible row 1, visible row 3 shows array row 10 + 3 - 1 = 12. The
    // arguments of kopiuj are the column and then the visible row.
    b->RowPos = 1;
    send(Value(b), "kopiuj", Value(1), Value(3));
    EXPECT_EQ(XbpClipboard::text(), std::optional<std::string>("12"));
    EXPECT_EQ(b->nPos, Value(10));
    send(Value(b), "kopiuj", Value(2), Value(1));
    EXPECT_EQ(XbpClipboard::text(), std::optional<std::string>("row 10"));
    // A row outside the list, and a clipboard held open elsewhere, copy nothing.
    send(Value(b), "kopiuj", Value(1), Value(15));
    EXPECT_EQ(XbpClipboard::text(), std::optional<std::string>("row 10"));
    auto holder = std::make_shared<XbpClipboard>();
    holder->create();
    ASSERT_TRUE(holder->open());
    messages.clear();
    send(Value(b), "kopiuj", Value(1), Value(2));
    // The holder lets go before the text is read back, so the check does not meet the same open
    // clipboard.
    holder->close();
    holder->destroy();
    EXPECT_EQ(XbpClipboard::text(), std::optional<std::string>("row 10"));
    // A clipboard that cannot be opened is passed over silently, without a message box.
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(b->nPos, Value(10));
}

}  // namespace
}  // namespace kad
