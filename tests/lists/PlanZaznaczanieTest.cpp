// Record marking in the host's record list window over a real table browse:
// Space marks and unmarks with the check column and the counting button
// following, marking all and none, marks a filter hides, and the run of an
// action over the marks with its question, its clearing and its single-record
// case.
#include <gtest/gtest.h>

#include "browse/XbpCustomColumn.h"
#include "platform/gui/Colors.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/XbpCellGroup.h"
#include "platform/runtime/Block.h"
#include "tests/lists/ListsFixture.h"

namespace kad {
namespace {

// Holds one shown list window over five records. The helpers read the marking state back through
// the window's members and the browse, so a test drives the list by keys, clicks or messages and
// then compares the mark list, the columns and the button caption.
class PlanZaznaczanieTest : public ListsTest {
protected:
    // The static table has to be filled before the list is built on it. The last step selects the
    // list's work area, because goTo, recNo and filterOut work on whichever area is selected.
    PlanZaznaczanieTest() {
        main();
        ListaKontrahentow::tabela = table({"Alfa", "Beta", "Gamma", "Delta", "Epsilon"});
        w = list("Kontrahenci", pair(700, 500));
        w->show();
        me = Value(w);
        callFunction("DbSelectArea", w->WorkSpace);
    }
    // Gives the marked record numbers in stored order, which is the order of marking and not of
    // the table. A member that is no array also reads as no marks.
    std::vector<int> marks() const {
        std::vector<int> out;
        const Value list = get(me, "aZaznaczenie");
        if (list.isArray())
            for (const Value& v : list.asArray()->items()) out.push_back(static_cast<int>(v.toNumber()));
        return out;
    }
    Value browse() const { return w->Przegladarka; }
    int columns() const { return static_cast<int>(send(browse(), "colCount").toNumber()); }
    // Sending SetLeftFrozen without an argument reads the current list and leaves it as it is.
    std::vector<int> frozen() const {
        std::vector<int> out;
        const Value list = send(browse(), "SetLeftFrozen");
        if (list.isArray())
            for (const Value& v : list.asArray()->items()) out.push_back(static_cast<int>(v.toNumber()));
        return out;
    }
    std::string usunCaption() const {
        const Value button = get(w->Ramka, "Przycisk").asArray()->get(2);
        return get(button, "caption").toText();
    }
    // Toggles the mark the way a user does. The refresh brings the browse to the record the area
    // was moved to, and the focus has to be on the browse before typing, since the key goes to the
    // focused window. The record stays current afterwards.
    void space(int record) {
        goTo(record);
        send(browse(), "RefreshAll");
        FocusManager::setFocus(windowOf(browse()));
        gui.type(" ");
    }
    // Hides one record from navigation. The number is captured by value because the block lives on
    // in the work area after this call returns.
    void filterOut(int record) {
        callFunction("DbSetFilter", Value(makeBlock([record](Args&) { return Value(recNo() != record); })),
                     Value("RECNO()#" + std::to_string(record)));
    }
    // The blocks of a run: the condition's answer, and what ran on which record.
    Value recorder(const std::string& name) {
        // The block reads answer when it runs, not when it is made, and logs before answering. A
        // refusing condition therefore still leaves its entry, such as "?1".
        return Value(makeBlock([this, name](Args&) {
            ran.push_back(name + std::to_string(recNo()));
            return Value(answer);
        }));
    }
    std::shared_ptr<ListaKontrahentow> w;
    Value me;
    std::vector<std::string> ran;
    bool answer = true;
};

TEST_F(PlanZaznaczanieTest, SpaceMarksWithAFrozenCheckColumnAndSpaceAgainTakesBothAway) {
    // Taken before the first mark, so the end of the test can prove that unmarking removes the
    // added entry and leaves the earlier ones alone.
    const std::vector<int> frozenBefore = frozen();
    EXPECT_TRUE(marks().empty());
    space(3);
    EXPECT_EQ(marks(), std::vector<int>{3});
    EXPECT_EQ(columns(), 3) << "the check column came";
    const Value check = send(browse(), "getColumn", Value(1));
    EXPECT_EQ(Eval(get(check, "dataLink")), yes) << "a tick on the marked row";
    // The column's block looks at the current record, so moving the area from 3 to 2 is enough to
    // turn the tick off.
    goTo(2);
    EXPECT_EQ(Eval(get(check, "dataLink")), no);
    EXPECT_FALSE(get(me, "Zaznaczony").toLogical(true));
    goTo(3);
    EXPECT_TRUE(get(me, "Zaznaczony").toLogical(false));
    EXPECT_EQ(frozen().back(), 1);
    EXPECT_EQ(usunCaption(), "Usuń [1]"_cp);

    // Dropping the last mark undoes all that the first one added: column, frozen entry and the
    // count in the caption, which goes without brackets instead of showing [0].
    space(3);
    EXPECT_TRUE(marks().empty());
    EXPECT_EQ(columns(), 2);
    EXPECT_EQ(frozen(), frozenBefore) << "the frozen list is as before the marking";
    EXPECT_EQ(usunCaption(), "Usuń"_cp);
    EXPECT_EQ(get(me, "nZaznaczenia"), Value(0));
}

TEST_F(PlanZaznaczanieTest, TwoMarksKeepOneColumnAndTheButtonCountsThem) {
    space(2);
    space(4);
    EXPECT_EQ(marks(), (std::vector<int>{2, 4}));
    EXPECT_EQ(columns(), 3);
    EXPECT_EQ(get(me, "nZaznaczenia"), Value(2));
    EXPECT_EQ(usunCaption(), "Usuń [2]"_cp);
    EXPECT_EQ(send(me, "ZLiczbaZaznaczonych", Value("Drukuj")), Value("Drukuj [2]"));
    EXPECT_EQ(frozen().size(), 1u) << "one frozen entry for one check column";

    // The marked rows are painted on the marking colour; the cursor stands on row 1.
    goTo(1);
    send(browse(), "RefreshAll");
    // The check column sits at position 1, so the first data column has moved to position 2.
    auto name = std::dynamic_pointer_cast<XbpCustomColumn>(send(browse(), "getColumn", Value(2)).asObject());
    ASSERT_TRUE(name);
    const auto cells = name->DataArea->cells();
    const Value blue(static_cast<double>(GraMakeRGBColor(51, 122, 183)));
    for (int row : {2, 4}) EXPECT_EQ(cells.at(row).bg, blue) << row;
    for (int row : {3, 5}) EXPECT_NE(cells.at(row).bg, blue) << row;
}

TEST_F(PlanZaznaczanieTest, ChangingTheMarkingMarksEveryFilteredRecordInWalkOrderAndThenClears) {
    // With record 2 hidden and the cursor on 4, the expected 1, 3, 4, 5 shows that the walk starts
    // at the top and not at the current record.
    filterOut(2);
    goTo(4);
    send(me, "ZmienZaznaczenie");
    EXPECT_EQ(marks(), (std::vector<int>{1, 3, 4, 5}));
    EXPECT_EQ(recNo(), 4) << "back on the record";
    // Marks now exist, so the same call clears them instead of adding more.
    send(me, "ZmienZaznaczenie");
    EXPECT_TRUE(marks().empty());
    EXPECT_EQ(columns(), 2);
}

TEST_F(PlanZaznaczanieTest, AMarkAFilterHidesIsListedButNotReachedAndTheUpdateDropsIt) {
    // The marks are set out of table order, so the remaining list also shows whether the order of
    // marking is kept.
    for (int r : {5, 2, 3}) space(r);
    filterOut(3);
    goTo(2);
    // Two counts differ here on purpose: the caption takes the length of the mark list, 3, while
    // iloscZaznaczonych counts the marks that can be reached under the filter, 2.
    EXPECT_EQ(send(me, "ZLiczbaZaznaczonych", Value("Usuń"_cp)), Value("Usuń [3]"_cp));
    EXPECT_EQ(get(me, "iloscZaznaczonych"), Value(2));
    EXPECT_TRUE(get(me, "przynajmniejJedenZaznaczony").toLogical(false));
    EXPECT_EQ(recNo(), 2);
    send(me, "UaktualnijZaznaczenie");
    EXPECT_EQ(marks(), (std::vector<int>{5, 2})) << "the hidden mark, the last one, dropped";
    EXPECT_EQ(recNo(), 2);

    // The new filter hides 5 instead of 3. Record 3 is visible again but does not come back,
    // because the previous update removed it from the list.
    filterOut(5);
    send(me, "UaktualnijZaznaczenie");
    EXPECT_EQ(marks(), std::vector<int>{2}) << "and the first one";
}

TEST_F(PlanZaznaczanieTest, TheActionRunsOverTheMarksInMarkingOrderThenTheMarksGo) {
    for (int r : {4, 1, 3}) space(r);
    // Record 2 is unmarked, which tells the blocks apart: the condition, the opening and the
    // closing block run on the record that was current, the action on 4, 1 and 3.
    goTo(2);
    send(me, "dlaKazdegoZaznaczonegoRekordu", recorder("?"), recorder("<"), recorder("!"), recorder(">"));
    EXPECT_EQ(ran, (std::vector<std::string>{"?2", "<2", "!4", "!1", "!3", ">2"}));
    EXPECT_EQ(recNo(), 2);
    EXPECT_TRUE(marks().empty());
    EXPECT_EQ(columns(), 2);
    EXPECT_EQ(usunCaption(), "Usuń"_cp);

    space(5);
    ran.clear();
    // Nil blocks are skipped, and a missing condition counts as consent. The fifth argument
    // decides whether the marks are cleared; left out, as in the run above, it clears them.
    send(me, "dlaKazdegoZaznaczonegoRekordu", Value(), Value(), recorder("!"), Value(), Value(false));
    EXPECT_EQ(ran, std::vector<std::string>{"!5"});
    EXPECT_EQ(marks(), std::vector<int>{5}) << "kept with the flag false";
    EXPECT_EQ(columns(), 3);
}

TEST_F(PlanZaznaczanieTest, AConditionAnsweringFalseRunsNothingAndKeepsTheMarks) {
    space(1);
    answer = false;
    send(me, "dlaKazdegoZaznaczonegoRekordu", recorder("?"), recorder("<"), recorder("!"), recorder(">"));
    EXPECT_EQ(ran, std::vector<std::string>{"?1"});
    EXPECT_EQ(marks(), std::vector<int>{1});
}

TEST_F(PlanZaznaczanieTest, WithoutMarksTheActionRunsOnceUnaskedButNeverAtEndOfFile) {
    // With an empty mark list the action falls back to the current record, and the condition is
    // not evaluated at all, hence no "?3" in the log.
    goTo(3);
    send(me, "dlaKazdegoZaznaczonegoRekordu", recorder("?"), Value(), recorder("!"), Value());
    EXPECT_EQ(ran, std::vector<std::string>{"!3"});

    ran.clear();
    // One step past the last of five records puts the area at end of file, where the record number
    // is 6. The action is held back there, but the closing block still runs.
    callFunction("DbGoBottom");
    callFunction("DbSkip");
    send(me, "dlaKazdegoZaznaczonegoRekordu", recorder("?"), Value(), recorder("!"), recorder(">"));
    EXPECT_EQ(ran, std::vector<std::string>{">6"}) << "no phantom record acted on";
}

TEST_F(PlanZaznaczanieTest, MarksAllHiddenByAFilterStillAskTheCondition) {
    // The list holds a mark although none can be reached. That must not be taken for the case
    // without marks, which would run the action on record 1 without asking.
    space(2);
    filterOut(2);
    goTo(1);
    answer = false;
    send(me, "dlaKazdegoZaznaczonegoRekordu", recorder("?"), Value(), recorder("!"), Value());
    EXPECT_EQ(ran, std::vector<std::string>{"?1"}) << "asked, refused, nothing deleted unasked";
    EXPECT_EQ(marks(), std::vector<int>{2});
}

TEST_F(PlanZaznaczanieTest, TheButtonForMarkedRecordsRunsOverTheMarks) {
    space(2);
    space(5);
    // The same button whose caption carries the count; its click takes the marks in the order they
    // were set.
    const Value button = get(w->Ramka, "Przycisk").asArray()->get(2);
    gui.click(windowOf(button));
    EXPECT_EQ(ListaKontrahentow::usuniete, (std::vector<int>{2, 5})) << "the action ran on each marked record";
    EXPECT_TRUE(marks().empty()) << "and the marks were cleared";
}

}  // namespace
}  // namespace kad
