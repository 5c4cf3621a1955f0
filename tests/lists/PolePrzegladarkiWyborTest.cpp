// One lookup driven from the keyboard: typing opens the pop-up filtered by the
// key, a choice copies the row back and reports the change once, Esc and a
// choice past the end restore the start, Enter moves on as Tab, and the pop-up
// near the desktop's bottom edge is shortened with its top on the field's top.
#include "platform/gui/FocusManager.h"
#include "platform/gui/Keys.h"
#include "platform/gui/Screen.h"
#include "platform/gui/XbpWindow.h"
#include "scaling/DpiScale.h"
#include "platform/gui/XbpDialog.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/runtime/StdText.h"
#include "tests/lists/PolePrzegladarkiFixture.h"
#include "grid/XbpBrowse.h"
#include "tests/support/PictureChecks.h"
#include "tests/support/Snapshots.h"

namespace kad {
namespace {

// Base of the keyboard tests. The rows are written in the order PL, DE, CZ, which makes them
// records 1, 2 and 3, while the list sorted by code shows CZ, DE, PL; tests that check record
// numbers or count key presses rely on both orders.
class LookupKeysTest : public LookupTest {
protected:
    LookupKeysTest() {
        krajDbf({{"PL", "Polska"}, {"DE", "Niemcy"}, {"CZ", "Czechy"}});
    }
    // Builds a field in choice mode, as lookup gives it two record elements and no forcing flag,
    // and focuses it. The focus check sits in the itemSelected block, so it runs at every report
    // in the tests that use make.
    void make(double y = 150) {
        field = lookup(60, y, 200);
        set(field, "itemSelected", Value(makeBlock([this](Args& a) {
                calls.push_back({arg(a, 0).toText(), arg(a, 1).toText()});
                EXPECT_EQ(FocusManager::focused(), field) << "reported after the focus is back";
                return Value();
            })));
        send(field, "create");
        lf = as(field);
        focus(field);
    }
    // Okno may not be an object yet when no list has been opened, and that counts as not shown.
    bool popUpShown() const {
        const auto w = lf->Okno.isObject() ? windowOf(lf->Okno) : nullptr;
        return w && w->isVisible();
    }
    Value field;
    std::shared_ptr<PolePrzegladarki> lf;
    // Reported changes in order, each as the new value and the previous one.
    std::vector<std::pair<std::string, std::string>> calls;
};

TEST_F(LookupKeysTest, ALetterOpensTheFilteredPopUpAndEnterChoosesTheRow) {
    make();
    gui.type("n");
    ASSERT_TRUE(popUpShown());
    EXPECT_EQ(send(lf->Pole, "editBuffer"), Value("n"));
    // DbFilter answers for the selected work area, which is the list's own while the pop-up is
    // open. The search covers both columns in lower case, so "n" finds "Niemcy" through its
    // capital N, and neither the other names nor the codes contain it.
    EXPECT_EQ(callFunction("DbFilter"), Value("(\"n\" $ Lower(KRAJ)).OR.(\"n\" $ Lower(NAZWA))"));
    gui.press(key::Enter);
    EXPECT_FALSE(popUpShown());
    EXPECT_EQ(get(field, "PobierzDana"), Value("DE")) << "Niemcy is the one row with an n";
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (std::pair<std::string, std::string>{"DE", ""}));
    EXPECT_EQ(selected(), 1) << "the caller's area comes back";

    gui.press(key::Down);
    ASSERT_TRUE(popUpShown()) << "Down opens the whole list";
    EXPECT_EQ(send(lf->Pole, "editBuffer"), Value(""));
    gui.press(key::Esc);
    EXPECT_FALSE(popUpShown());
    EXPECT_EQ(get(field, "PobierzDana"), Value("DE")) << "Esc brings the start back";
    EXPECT_EQ(calls.size(), 1u);

    gui.press(key::Down);
    // setData changes the search line without a key press, so KlawiaturaPola is called by hand to
    // filter by the new text. No country contains "zz", which leaves the list with no row for
    // Enter to take.
    send(lf->Pole, "setData", Value("zz"));
    lf->KlawiaturaPola(Value(static_cast<double>('z')));
    gui.press(key::Enter);
    EXPECT_EQ(get(field, "PobierzDana"), Value("DE")) << "past the end is no choice";
    EXPECT_EQ(calls.size(), 1u);
}

// The first letter goes to the field and opens the pop-up, the next two arrive when the search
// line has the focus. A letter lost or entered twice on the way would show in editBuffer as
// something other than "cze".
TEST_F(LookupKeysTest, LettersTypedAfterTheOneThatOpensGoToTheSearchLineOnce) {
    make();
    gui.type("cze");
    ASSERT_TRUE(popUpShown());
    EXPECT_EQ(send(lf->Pole, "editBuffer"), Value("cze"));
    // Each key narrows the list by the text as it stands after the key.
    const auto filtr = [] { return std::string(callFunction("DbFilter").asText()); };
    EXPECT_NE(filtr().find("\"cze\""), std::string::npos) << filtr();
    gui.press(key::Backspace);
    EXPECT_EQ(send(lf->Pole, "editBuffer"), Value("cz"));
    // The quotes are part of the search: "cz" in quotes does not match a filter still built from
    // "cze", so a filter lagging one key behind fails here.
    EXPECT_NE(filtr().find("\"cz\""), std::string::npos) << filtr();
    EXPECT_EQ(filtr().find("cze"), std::string::npos) << filtr();
    gui.press(key::Esc);
}

TEST_F(LookupKeysTest, AClickOnAnotherWindowClosesThePopUpWithoutAChoice) {
    make();
    auto other = std::make_shared<XbpDialog>();
    Args d{Value(), Value(), pair(500, 400), pair(200, 150)};
    other->create(d);
    gui.type("n");
    ASSERT_TRUE(popUpShown());
    gui.click(other);
    // The click is followed by a run of the message queue, so that whatever the change of window
    // has posted is done before the pop-up is checked.
    gui.runUntilIdle();
    EXPECT_FALSE(popUpShown());
    EXPECT_TRUE(calls.empty()) << "leaving the pop-up chooses nothing";
    // The field was empty before "n" was typed, so the letter that opened the list must not stay
    // in it.
    EXPECT_EQ(send(field, "editBuffer"), Value("")) << "the text from before the pop-up comes back";
    other->destroy();
}

TEST_F(LookupKeysTest, APopUpMadeAtAnotherScaleIsRescaledToTheFieldsOnOpening) {
    make();
    // The first opening makes the window. Esc hides it but keeps it in Okno, and this reuse is why
    // a later opening can meet a window with an old scale.
    gui.press(key::Down);
    ASSERT_TRUE(popUpShown());
    gui.press(key::Esc);
    ASSERT_FALSE(popUpShown());
    // Taken while the window still has the field's scale, as the width to come back to.
    const double width = pairOf(send(lf->Okno, "currentSize")).first;
    DpiScale::SetScaleRecursive(lf->Okno, Value(2));  // as if made while the screen had another scale
    ASSERT_EQ(get(lf->Okno, "nScale"), Value(2));
    gui.press(key::Down);
    ASSERT_TRUE(popUpShown());
    EXPECT_EQ(get(lf->Okno, "nScale").toNumber(0), lf->nScale);
    // Rescaling must bring back the same reported width; a factor applied twice or left out would
    // show here.
    EXPECT_EQ(pairOf(send(lf->Okno, "currentSize")).first, width);
    gui.press(key::Esc);
}

// Enter, Space, F2 and F8 must not start a search, although other keys do. The second half depends
// on the whole text being marked, which happens when the field receives the focus, hence the step
// away and back.
TEST_F(LookupKeysTest, EnterAndSpaceDoNotOpenAndAWholeMarkedTextIsCleared) {
    make();
    Args u{Value("PL")};
    // This is the first of the two reports counted at the end; Del on the marked text makes the
    // second.
    lf->UstawDana(u);
    for (int64_t k : {key::Enter, int64_t{32}, key::F2, key::F8}) gui.press(k);
    EXPECT_FALSE(popUpShown());
    away();
    focus(field);
    EXPECT_TRUE(lf->ZaznaczonoCalosc()) << "the focus marks the whole text";
    gui.press(key::Del);
    EXPECT_TRUE(Empty(get(field, "PobierzDana")));
    EXPECT_EQ(send(field, "getData"), Value(""));
    EXPECT_EQ(calls.size(), 2u) << "setting and clearing are both reported";
    EXPECT_FALSE(popUpShown());
}

// Window positions count from the bottom left corner, so a top edge is the y position plus the
// height. With the bottom fixed at 20 and the top at the field's top, the height is whatever
// remains between them.
TEST_F(LookupKeysTest, NearTheBottomThePopUpIsShorterAndKeepsItsTopAtTheFieldsTop) {
    make(30);
    gui.press(key::Down);
    ASSERT_TRUE(popUpShown());
    const Pair pos = pairOf(windowOf(lf->Okno)->currentPos());
    const Pair size = pairOf(windowOf(lf->Okno)->currentSize());
    const Point fp = PrawdziwaPozycja(field);
    EXPECT_EQ(pos.second, 20) << "ends 20 px above the desktop's bottom";
    EXPECT_EQ(pos.second + size.second, fp.y + pairOf(windowOf(field)->currentSize()).second) << "top on the field's top";
    // The window may not be higher than the size kept in aSize; the half pixel allows for
    // rounding.
    EXPECT_LT(pairOf(send(lf->Okno, "currentSize")).second, pairOf(lf->aSize).second + 0.5);
}

TEST_F(LookupKeysTest, ThePopUpNearTheBottomPaintsShortenedAtBothScales) {
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        screen(dpi);
        dlg->show();
        // A new field is made at each scale and destroyed at the end of the round, so nothing is
        // carried over from 96 to 144 dpi.
        make(30);
        gui.press(key::Down);
        ASSERT_TRUE(popUpShown());
        const Pair pos = pairOf(windowOf(lf->Okno)->currentPos());
        const Pair size = pairOf(windowOf(lf->Okno)->currentSize());
        const Point fp = PrawdziwaPozycja(field);
        EXPECT_EQ(pos.second + size.second, fp.y + pairOf(windowOf(field)->currentSize()).second)
            << "top on the field's top";
        // At either scale the bottom edge stays at least 20 above the desktop's, without demanding
        // the exact distance as the test before does.
        EXPECT_GE(pos.second, 20);
        gui.runUntilIdle();
        using namespace pictures;
        const auto popup = windowOf(lf->Okno);
        const Pixels pic = expectPainted(popup, "okno-wyboru-dol-" + std::to_string(dpi));
        // The three countries one a row under the headings, the first under the cursor, codes and
        // names from the left of their cells; the rows left over stay empty.
        auto grid = std::dynamic_pointer_cast<XbpBrowse>(lf->Przegladarka.asObject());
        ASSERT_TRUE(grid);
        for (int row = 1; row <= 3; ++row)
            for (int col = 1; col <= 2; ++col) {
                // The box is in the pop-up's coordinates, as the picture is. The inset of 2 keeps
                // the cell's borders from being counted as ink.
                const Box cell = cellBoxOf(*popup, *grid, col, row);
                EXPECT_TRUE(hasInk(pic, cell.inset(2), 15)) << row << "," << col;
                // The allowed distance grows with the scale: 6 pixels at 96 dpi and 9 at 144.
                EXPECT_TRUE(inkStartsNearLeft(pic, cell.inset(2), 6 * dpi / 96)) << row << "," << col;
                EXPECT_TRUE(within(cell, boxOf(*popup, *popup))) << "the row shows whole in the shortened pop-up";
            }
        // The row under the cursor is told by its background: row 1 differs from row 2, while rows
        // 2 and 3 are alike.
        EXPECT_NE(pic.background(cellBoxOf(*popup, *grid, 2, 1)), pic.background(cellBoxOf(*popup, *grid, 2, 2)));
        EXPECT_EQ(pic.background(cellBoxOf(*popup, *grid, 2, 2)), pic.background(cellBoxOf(*popup, *grid, 2, 3)));
        const Box fourth = cellBoxOf(*popup, *grid, 2, 4);
        // The shortened pop-up may have no room for a fourth row; the check is made only when
        // there is one.
        if (!fourth.empty()) {
            EXPECT_TRUE(isBlank(pic, fourth.inset(2))) << "no fourth country";
        }
        for (int col = 1; col <= 2; ++col) EXPECT_TRUE(hasInk(pic, headingBoxOf(*popup, *grid, col).inset(2), 10)) << col;
        gui.press(key::Esc);
        send(field, "destroy");
    }
}

TEST_F(LookupKeysTest, AChoiceWithNoMatchingRowBringsBackTheStartAndShowsTheFieldAgain) {
    make();
    // Held to compare identities later: the record put back must equal the start record without
    // being the same array.
    const Value atCreate = lf->Rekord;
    const int caller = selected();
    // Before any opening the start is "" and the record given at create.
    EXPECT_EQ(send(field, "UstawDana", Value("XX")), Value(true));
    EXPECT_EQ(send(field, "getData"), Value(""));
    EXPECT_EQ(texts(lf->Rekord), (std::vector<std::string>{"", ""}));
    EXPECT_NE(lf->Rekord.asArray(), atCreate.asArray()) << "a copy of the start record";
    EXPECT_TRUE(windowOf(field)->isVisible()) << "the silent lookup hides the field and shows it again";
    EXPECT_FALSE(popUpShown());
    EXPECT_EQ(selected(), caller);

    EXPECT_EQ(send(field, "UstawDana", Value("cz")), Value(true));
    EXPECT_EQ(get(field, "PobierzDana"), Value("CZ")) << "a matching text takes its first row";
    // The column comes from the DBF with its trailing blanks, so it is trimmed before the
    // comparison.
    EXPECT_EQ(AllTrim(lf->Rekord.asArray()->get(2).toText()), "Czechy");
    EXPECT_TRUE(windowOf(field)->isVisible());

    // After an opening the start is what the field held when it opened.
    Eval(get(lf->PrzyciskAktywuj, "activate"));
    ASSERT_TRUE(popUpShown());
    EXPECT_EQ(send(field, "getData"), Value(""));
    gui.press(key::Esc);
    EXPECT_FALSE(popUpShown());
    EXPECT_EQ(send(field, "getData"), Value("CZ")) << "leaving without a choice puts the text back";
    EXPECT_EQ(send(field, "UstawDana", Value("QQ")), Value(true));
    EXPECT_EQ(get(field, "PobierzDana"), Value("CZ"));
    EXPECT_EQ(AllTrim(lf->Rekord.asArray()->get(2).toText()), "Czechy");
    EXPECT_TRUE(windowOf(field)->isVisible());
    EXPECT_EQ(selected(), caller);
}

TEST_F(LookupKeysTest, DictionaryModeLettersEditTheFieldAndTheArrowsOpenTheWholeList) {
    // Built here and not by make, because the dictionary flag is set before create; no
    // itemSelected block is attached.
    field = lookup(60, 150, 200);
    set(field, "WymuszajSlownik", Value(true));
    send(field, "create");
    lf = as(field);
    focus(field);
    gui.type("ab");
    EXPECT_FALSE(popUpShown()) << "letters edit a dictionary field";
    EXPECT_EQ(send(field, "editBuffer"), Value("ab"));
    gui.press(key::Down);
    ASSERT_TRUE(popUpShown());
    EXPECT_EQ(send(lf->Pole, "editBuffer"), Value("")) << "the whole list";
    // An arrow opens the list without a filter even though "ab" stands in the field, a text that
    // none of the countries contains.
    EXPECT_EQ(callFunction("DbFilter"), Value(""));
    gui.press(key::Esc);
    EXPECT_EQ(send(field, "editBuffer"), Value("ab")) << "no choice puts the typed text back";
}

TEST_F(LookupKeysTest, PageKeysMoveTheCursorOfAnUnpagedSourceAndTheWidthIsRemembered) {
    make();
    gui.press(key::Down);
    ASSERT_TRUE(popUpShown());
    // Pozycja gives the record number, not the place in the list. In code order the records are 3,
    // 2, 1, so PgDn from CZ to PL goes from 3 to 1.
    const auto b = std::dynamic_pointer_cast<PolePrzegladarkiBrowse>(lf->Przegladarka.asObject());
    EXPECT_EQ(b->Pozycja(), Value(3)) << "CZ, the third record, is first by code";
    gui.press(key::PgDn);
    EXPECT_TRUE(popUpShown());
    EXPECT_EQ(b->Pozycja(), Value(1)) << "PgDn moves to PL, the last row";
    gui.press(key::PgUp);
    EXPECT_EQ(b->Pozycja(), Value(3));
    gui.press(key::Esc);

    // A window wider than the remembered width raises it.
    const double wide = pairOf(send(lf->Okno, "currentSize")).first;
    // Lowers just the remembered width; the window keeps its own, so the next opening finds it
    // wider than 100 and writes that width back to aSize.
    lf->aSize.asArray()->at(1) = Value(100);
    gui.press(key::Down);
    ASSERT_TRUE(popUpShown());
    EXPECT_EQ(pairOf(lf->aSize).first, wide);
    EXPECT_EQ(pairOf(send(lf->Okno, "currentSize")).first, wide);
    gui.press(key::Esc);
}

// The record given before create serves as the empty record, so "DE" means no value for this
// field. Choosing the DE row therefore leaves the text empty, although Rekord is filled from the
// row.
TEST_F(LookupKeysTest, ARowShowingTheEmptyRecordsValueSetsNothing) {
    field = lookup(60, 150, 200);
    set(field, "Rekord", arr({Value("DE"), Value("")}));  // the empty record's code is DE
    send(field, "create");
    lf = as(field);
    focus(field);
    // Some other text is shown first; otherwise an empty field at the end would prove nothing.
    send(field, "setData", Value("PL"));
    gui.press(key::Down);
    ASSERT_TRUE(popUpShown());
    gui.press(key::Down);  // CZ, DE: the second row
    // Confirms the cursor's row before the choice: the list opens on CZ, and one Down moves to DE.
    ASSERT_EQ(AllTrim(callFunction("FieldGet", Value(1)).toText()), "DE");
    gui.press(key::Enter);
    EXPECT_FALSE(popUpShown());
    EXPECT_EQ(send(field, "getData"), Value(""));
    EXPECT_EQ(AllTrim(lf->Rekord.asArray()->get(2).toText()), "Niemcy") << "the row is still taken";
}

}  // namespace
}  // namespace kad
