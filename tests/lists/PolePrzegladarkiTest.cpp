// The lookup field's mode, value and value protocol, its button, and its
// geometry with the button strip and the inner editor, at scale 1 and 1.5.
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/StdText.h"
#include "platform/text/Literal.h"
#include "tests/lists/PolePrzegladarkiFixture.h"
#include "scaling/ScalableControls.h"

namespace kad {
namespace {

// The field is read right after its properties are set, without create. The cases fix the order of
// precedence: with no flag set, a one-element Rekord gives dictionary mode and a two-element one
// gives choice mode; WymuszajSlownik turns the two-element record into a dictionary; WymuszajWybor
// turns the one-element record into a choice and, as the last case shows, wins when both flags are
// set.
TEST_F(LookupTest, TheModeFollowsTheRecordAndTheForcingFlags) {
    struct Case {
        int elements;
        bool slownik, wybor, dictionary;
    } cases[] = {{1, false, false, true}, {2, false, false, false}, {1, false, true, false},
                 {2, true, false, true},  {1, true, true, false}};
    for (const Case& c : cases) {
        const Value f = lookup();
        set(f, "Rekord", c.elements == 1 ? arr({Value("")}) : arr({Value(""), Value("")}));
        set(f, "WymuszajSlownik", Value(c.slownik));
        set(f, "WymuszajWybor", Value(c.wybor));
        EXPECT_EQ(get(f, "Slownik"), Value(c.dictionary)) << c.elements << c.slownik << c.wybor;
    }
}

// PozycjaPowrotu counts from 1 and picks both the element of Rekord and its length in Dlugosc.
// Text loses its leading blanks and is filled up to the length, so " AB" with 5 gives "AB" and
// three blanks, while "ABCDEFG" with 3 stays whole. The number 7 comes back as a number. Position
// 3 of a two-element record yields an empty text instead of failing, and a column of blanks gives
// two blanks but still counts as no value.
TEST_F(LookupTest, ChoiceModeReadsTheReturnColumnPaddedButNeverCut) {
    struct Case {
        Value rekord;
        Value dlugosc;
        int pozycja;
        Value expected;
        bool empty;
    } cases[] = {
        {arr({Value(" AB"), Value(7)}), arr({Value(5), Value(0)}), 1, Value("AB   "), false},
        {arr({Value("ABCDEFG"), Value(7)}), arr({Value(3), Value(0)}), 1, Value("ABCDEFG"), false},
        {arr({Value(" AB"), Value(7)}), arr({Value(5), Value(0)}), 2, Value(7), false},
        {arr({Value(" AB"), Value(7)}), arr({Value(5), Value(0)}), 3, Value(""), true},
        {arr({Value("   "), Value(7)}), arr({Value(2), Value(0)}), 1, Value("  "), true},
    };
    for (const Case& c : cases) {
        const Value f = lookup();
        set(f, "Rekord", c.rekord);
        set(f, "Dlugosc", c.dlugosc);
        set(f, "PozycjaPowrotu", Value(c.pozycja));
        send(f, "create");
        EXPECT_EQ(get(f, "PobierzDana"), c.expected) << c.pozycja;
        EXPECT_EQ(get(f, "BrakWartosci"), Value(c.empty)) << c.pozycja;
        send(f, "destroy");
    }
}

// This test makes no KRAJ rows, so dictionary mode must accept texts that match no row.
TEST_F(LookupTest, DictionaryModeShowsTheNormalisedValueAndKeepsTheStoredPreviousOne) {
    const Value f = lookup();
    set(f, "WymuszajSlownik", Value(true));
    set(f, "Dlugosc", arr({Value(10), Value(30)}));
    send(f, "create");
    const auto field = as(f);
    struct Seen {
        Value value, previous;
    };
    std::vector<Seen> seen;
    // The block gets the new value, the previous value and the field itself, as arguments 0, 1 and
    // 2.
    field->itemSelected = Value(makeBlock([&](Args& a) {
        EXPECT_EQ(arg(a, 2), f);
        seen.push_back({arg(a, 0), arg(a, 1)});
        return Value();
    }));
    // Kept for the last check: a whole series of UstawDana calls must leave the caller's work area
    // selected.
    const int caller = selected();

    // A number is turned into text before it is stored, so 5 reads back as "5"; the outer blanks
    // of "  ABC  " further down are cut in the same way.
    EXPECT_EQ(send(f, "UstawDana", Value(5)), Value(true));
    EXPECT_EQ(send(f, "getData"), Value("5"));
    set(f, "Rekord", arr({Value("x"), Value("y")}));
    EXPECT_EQ(send(f, "UstawDana", Value("  ABC  ")), Value(true));
    EXPECT_EQ(send(f, "getData"), Value("ABC"));
    EXPECT_EQ(get(f, "Rekord").asArray()->get(1), Value("x")) << "the record is kept for a value";
    EXPECT_EQ(send(f, "UstawDana", Value("trzeci")), Value(true));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].value, Value("trzeci"));
    // The reported previous value lags one step behind the text on show. After "5" and "ABC" the
    // stored one is "5"; setting "trzeci" reports that "5" and then stores "ABC", which
    // PobierzOstatni returns on the next line.
    EXPECT_EQ(seen[2].previous, Value("5")) << "the stored previous value before the call";
    EXPECT_EQ(get(f, "PobierzOstatni"), Value("ABC"));

    // The text already shown: false, no notification unless asked, nothing moved.
    EXPECT_EQ(send(f, "UstawDana", Value(" trzeci ")), Value(false));
    EXPECT_EQ(seen.size(), 3u);
    // The second argument allows the notification and the third asks for it even when the text is
    // unchanged. The result stays false and the stored previous value stays "ABC", so a forced
    // report does not count as a change.
    EXPECT_EQ(send(f, "UstawDana", Value("trzeci"), Value(true), Value(true)), Value(false));
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[3].previous, Value("ABC"));
    EXPECT_EQ(get(f, "PobierzOstatni"), Value("ABC"));

    // Blanks on a field showing a text: the empty record, true, notified.
    EXPECT_EQ(send(f, "UstawDana", Value("   ")), Value(true));
    EXPECT_EQ(send(f, "getData"), Value(""));
    EXPECT_EQ(texts(get(f, "Rekord")), (std::vector<std::string>{"", ""}));
    // The arrays are compared by identity. If Rekord were the same array as aPustyRekord, a later
    // write into the record would change what the field takes as empty.
    EXPECT_NE(get(f, "Rekord").asArray(), field->aPustyRekord.asArray()) << "a copy, not the empty record itself";
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(send(f, "UstawDana", Value("bez"), Value(false)), Value(true));
    EXPECT_EQ(seen.size(), 5u) << "notify false";
    EXPECT_EQ(selected(), caller);
}

// What the field shows and what it returns are kept apart: getData gives the block's text,
// PobierzDana the return column. The block receives the record as its first argument, and the
// record's elements count from 1.
TEST_F(LookupTest, TheDisplayBlockShowsItsTextWhileTheValueStaysTheReturnColumn) {
    krajDbf({{"PL", "Polska"}});
    const Value f = lookup();
    set(f, "WymuszajSlownik", Value(true));
    set(f, "bWyswietlJako", Value(makeBlock([](Args& a) {
            return Value(arg(a, 0).asArray()->get(1).toText() + " - " + arg(a, 0).asArray()->get(2).toText());
        })));
    send(f, "create");
    set(f, "Rekord", arr({Value("PL"), Value("Polska")}));
    const int caller = selected();
    as(f)->ensureWorkspace();
    // The caller's area is selected again after the workspace is opened ahead, so the final
    // comparison covers UstawDana and the reads that follow, not ensureWorkspace.
    callFunction("DbSelectArea", Value(caller));
    send(f, "UstawDana", Value("PL"));
    EXPECT_EQ(send(f, "getData"), Value("PL - Polska"));
    set(f, "WymuszajSlownik", Value(false));
    set(f, "WymuszajWybor", Value(true));
    // With the mode switched to choice on the same field, the value comes from element 1 of
    // Rekord, "PL", and not from the "PL - Polska" on show.
    EXPECT_EQ(get(f, "PobierzDana"), Value("PL"));
    EXPECT_EQ(selected(), caller);
}

// Both modes run the same steps and differ in just the help text of the button. The text given to
// create belongs to the field's own help link, not to the button's.
TEST_F(LookupTest, TheButtonsHelpFollowsTheModeAndPressingItEmptiesTheText) {
    for (bool dictionary : {true, false}) {
        const Value f = lookup();
        set(f, "WymuszajSlownik", Value(dictionary));
        send(f, "create", Value("Kraj pochodzenia"));
        const auto field = as(f);
        EXPECT_EQ(send(field->helpLink, "getID"), Value("Kraj pochodzenia"));
        const std::string expected = dictionary ? "Naciśnij jeśli chcesz wybrać pozycję ze słownika"_cp
                                                : "Naciśnij jeśli chcesz przeglądnąć listę dostępnych pozycji"_cp;
        EXPECT_EQ(send(get(field->PrzyciskAktywuj, "helpLink"), "getID"), Value(expected));
        EXPECT_FALSE(get(field->PrzyciskAktywuj, "TabStop").toLogical(true));
        send(f, "setData", Value("DE"));
        set(f, "Rekord", arr({Value("DE"), Value("Niemcy")}));
        // Evaluating the activate slot stands for pressing the button. The shown text is emptied,
        // but first the text and the record go to Ostatni and aOstatniRekord; without that the
        // "DE" and "Niemcy" checked below would be lost.
        Eval(get(field->PrzyciskAktywuj, "activate"));
        EXPECT_EQ(send(f, "getData"), Value(""));
        EXPECT_EQ(field->Ostatni, Value("DE"));
        EXPECT_EQ(texts(field->aOstatniRekord), (std::vector<std::string>{"DE", "Niemcy"}));
        send(f, "destroy");
    }
}

// The expected numbers are the same at 96 and 144 dpi, since sizes and positions are given and
// reported unscaled. The field asks for a height of 30 through lookup and reports 20.
TEST_F(LookupTest, GeometryKeepsTheButtonStripOutsideTheReportedSize) {
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        screen(dpi);
        const Value f = lookup(60, 150, 200);
        send(f, "create");
        const auto field = as(f);
        EXPECT_EQ(pairOf(send(f, "currentSize")), (Pair{200, 20}));
        // The qualified call goes past the field's own currentSize to the base control, which
        // holds the strip too: 200 for the text plus 20 for the button is 220.
        EXPECT_EQ(pairOf(field->XbpSleScalable::currentSize()), (Pair{220, 20}));
        EXPECT_EQ(pairOf(send(field->PrzyciskAktywuj, "currentPos")), (Pair{200, 0}));
        EXPECT_EQ(pairOf(send(field->PrzyciskAktywuj, "currentSize")), (Pair{20, 20}));
        EXPECT_TRUE(isDerivedFrom(get(field->PrzyciskAktywuj, "caption"), Value("Bitmapa")));
        EXPECT_TRUE(field->tabStop);
        EXPECT_TRUE(field->clipChildren);

        set(f, "inner", Value(true));
        EXPECT_EQ(get(f, "inner"), Value(true));
        // Held to show that setting inner to true a second time keeps the editor already there
        // instead of making another.
        const Value editor = field->oInner;
        set(f, "inner", Value(true));
        EXPECT_EQ(field->oInner, editor) << "one editor";
        EXPECT_FALSE(field->tabStop);
        // The width given is again that of the text part: the base becomes 150 + 20 = 170 wide and
        // the button moves to x 150. The height of 24 reaches the field, while the editor stays 20
        // high.
        send(f, "setSize", pair(150, 24));
        EXPECT_EQ(pairOf(field->XbpSleScalable::currentSize()), (Pair{170, 24}));
        EXPECT_EQ(pairOf(send(editor, "currentSize")), (Pair{150, 20}));
        EXPECT_EQ(pairOf(send(field->PrzyciskAktywuj, "currentPos")), (Pair{150, 0}));
        // The button is moved away by hand, so that a setSize without arguments has something to
        // put right: it keeps 150 by 24 and lays the strip out anew.
        send(field->PrzyciskAktywuj, "setPos", pair(5, 5));
        send(f, "setSize");
        EXPECT_EQ(pairOf(send(field->PrzyciskAktywuj, "currentPos")), (Pair{150, 0})) << "re-applied";
        EXPECT_EQ(pairOf(send(f, "currentSize")), (Pair{150, 24}));

        set(f, "inner", Value(false));
        EXPECT_EQ(get(f, "inner"), Value(false));
        EXPECT_TRUE(field->oInner.isNil());
        EXPECT_TRUE(field->tabStop);
        set(f, "inner", Value(false));
        // Switching off an editor that is already gone must leave the field in the tab order.
        EXPECT_TRUE(field->tabStop);
        send(f, "destroy");
    }
}

// Here inner is set before create, so create has to make the editor; the geometry test switches it
// on in a field that already exists.
TEST_F(LookupTest, TheInnerEditorTakesTheTextAndHandsTheLookupKeysToTheField) {
    const Value f = lookup();
    set(f, "WymuszajSlownik", Value(true));
    set(f, "inner", Value(true));
    send(f, "create");
    const auto field = as(f);
    ASSERT_TRUE(field->oInner.isObject());
    // The first element of the Dlugosc set by lookup, {2, 30}, belongs to the return column.
    EXPECT_EQ(get(field->oInner, "bufferLength"), Value(2)) << "the return column's length";
    send(f, "setData", Value("PL"));
    EXPECT_EQ(send(field->oInner, "getData"), Value("PL"));
    // With an editor present the text lives there and the base control stays empty, so code that
    // reads the base directly would miss the value.
    EXPECT_EQ(field->XbpSleScalable::getData(), Value(""));
    EXPECT_EQ(get(f, "PobierzDana"), Value("PL"));

    // The field's keyboard hears Up and Down, and Enter comes back as Tab; a letter is typed.
    std::vector<int64_t> heard;
    set(f, "keyboard", Value(makeBlock([&](Args& a) {
            heard.push_back(static_cast<int64_t>(arg(a, 0).toNumber(0)));
            return Value();
        })));
    focus(field->oInner);
    // Emptied first, so that the letter typed below is the editor's whole text.
    send(field->oInner, "setData", Value(""));
    for (int64_t k : {key::Up, key::Down, key::Enter}) gui.press(k);
    gui.type("a");
    // The list is complete: the typed "a" does not reach the field's keyboard block, and Enter
    // arrives already turned into Tab.
    EXPECT_EQ(heard, (std::vector<int64_t>{key::Up, key::Down, key::Tab}));
    EXPECT_EQ(send(field->oInner, "getData"), Value("a"));
    send(f, "destroy");
    // The field still holds the editor object after destroy, so its status can be asked; 0 means
    // it is no longer created.
    EXPECT_EQ(send(field->oInner, "status"), Value(0));
}

TEST_F(LookupTest, AFailedCreateLeavesNoEditorHelpOrButtonAndTheRequiredMarkSitsLeft) {
    // A parent that was never created: the base create fails.
    const Value nowhere = send(ClassObject("XbpStatic"), "new", area, Value(), pair(0, 0), pair(10, 10));
    const Value bad = send(ClassObject("PolePrzegladarki"), "new", nowhere, pair(60, 150), pair(200, 20));
    set(bad, "Rekord", arr({Value("")}));
    set(bad, "inner", Value(true));
    send(bad, "create", Value("pomoc"));
    const auto b = as(bad);
    // Asserted first, because the checks below mean something only if the base create really
    // failed; status 2 is that state. The help text and inner were both set, so a create that went
    // on regardless would leave a help link, a button or a live editor behind.
    ASSERT_EQ(b->status(), 2);
    EXPECT_TRUE(b->PrzyciskAktywuj.isNil());
    EXPECT_TRUE(b->helpLink.isNil());
    EXPECT_NE(send(b->oInner, "status"), Value(1));

    const Value f = lookup(60, 150);
    send(f, "create");
    // The mark becomes a child of the field's parent, not of the field. Counting first proves that
    // exactly one child was added and that the last child is the mark.
    const std::size_t before = dlg->area()->children().size();
    send(f, "Wymagane");
    ASSERT_EQ(dlg->area()->children().size(), before + 1);
    const Value star = objectValue(dlg->area()->children().back());
    EXPECT_EQ(get(star, "caption"), Value("*"));
    // The mark stands 12 to the left of the field at the same height: 60 - 12 = 48.
    EXPECT_EQ(pairOf(send(star, "currentPos")), (Pair{48, 150}));
    EXPECT_TRUE(send(star, "isVisible").toLogical(false));
}

TEST_F(LookupTest, AHostMakesTheFieldByMacroText) {
    // Macro text finds names at run time and cannot see a C++ local, so the parent is passed
    // through a public variable, released again right after the evaluation.
    Publics::set("oObszar", area);
    const Value f = evaluate("PolePrzegladarki():new(oObszar, {10, 10}, {120, 20})");
    Publics::release("oObszar");
    ASSERT_TRUE(f.isObject());
    EXPECT_TRUE(isDerivedFrom(f, Value("PoleNieedytowane")));
    EXPECT_EQ(pairOf(send(f, "currentSize")), (Pair{120, 20}));
    EXPECT_TRUE(ClassInfo::find("PolePrzegladarkiBrowse") != nullptr);
}

}  // namespace
}  // namespace kad
