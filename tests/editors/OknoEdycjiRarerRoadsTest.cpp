// The record edit window's less travelled roads: the attachments' identifier
// around a write, the delayed destroy, a table the window opens itself, an
// SQL condition with OR or none, a key that cannot be padded, and a date
// field given to the invalid-field message.
#include <gtest/gtest.h>

#include "platform/runtime/Block.h"
#include "platform/runtime/ScopedFunction.h"
#include "platform/text/Literal.h"
#include "tests/editors/EditorFixture.h"
#include "tests/support/SegmentOwners.h"

namespace kad::test {

// The editor with the attachments mixin's two methods, recorded.
class OknoZZalacznikamiTestowe : public TestoweOknoEdycji {
    KAD_CLASS(OknoZZalacznikamiTestowe)
};

// The mixin's two methods only log their own names into the journal that the test editor writes
// to, so the order between them and the editor's steps can be compared as one list.
KAD_REGISTER(OknoZZalacznikamiTestowe, "OknoZZalacznikamiTestowe") {
    c.parents<TestoweOknoEdycji>()
        .method("identyfikatorDostepny", [](OknoZZalacznikamiTestowe&, Args&) { dziennik().push_back("identyfikatorDostepny"); })
        .method("cofnijIdentyfikator", [](OknoZZalacznikamiTestowe&, Args&) { dziennik().push_back("cofnijIdentyfikator"); });
}

namespace {

using OknoEdycjiRarerRoadsTest = EditorFixture;

// Both builders must give the window's section names to the letter, because the tests use them as
// keys into Sekcje::held() and compare them with journal entries.
std::string sekcjaKlucza() { return "Edycja klucza głównego tabeli \"KONTR\""_cp; }
std::string sekcjaRekordu(const std::string& key) { return "Edycja rekordu \"" + key + "\" tabeli \"KONTR\""; }

// Two rows, so an appended record gets number 3. The key "AB" that the tests type is a prefix of
// the stored "ABC" and must still pass as a new one.
const std::vector<std::pair<std::string, std::string>> kRows = {{"AA", "Pierwszy"}, {"ABC", "Drugi"}};

// The first Ok appends record 3, takes the identifier, fails to write and gives the identifier
// back. The second Ok writes to that same record 3, so "recAppend" appears only once, while the
// identifier is taken afresh.
TEST_F(OknoEdycjiRarerRoadsTest, TheIdentifierComesBeforeEachWriteAndGoesBackAfterAFailedOne) {
    const int area = table(kRows);
    const Value made = send(ClassObject("OknoZZalacznikamiTestowe"), "new", Value("Z"), Value(area), Value(0));
    auto w = std::dynamic_pointer_cast<TestoweOknoEdycji>(made.asObject());
    send(w->oKod, "ustawDana", Value("AB"));
    // One entry covers one write: the first fails, and the second finds the list used up and
    // succeeds.
    ustawienia().zapisy = {false};
    // Emptied after the window is built, so that the list compared below holds nothing but the two
    // Ok calls.
    dziennik().clear();
    send(made, "Ok");
    send(made, "Ok");
    EXPECT_EQ(dziennik(), (std::vector<std::string>{"+" + sekcjaKlucza(), "PolaWypelnione", "recAppend",
                                                     "identyfikatorDostepny", "ZapiszZmiany@3", "cofnijIdentyfikator",
                                                     "-" + sekcjaKlucza(), "+" + sekcjaKlucza(), "PolaWypelnione",
                                                     "identyfikatorDostepny", "ZapiszZmiany@3", "-" + sekcjaKlucza()}));
    EXPECT_NE(w->status(), 1);
}

// With the delay set, a successful Ok turns the new-record window into the editor of record 3 and
// swaps the key section for that record's section.
TEST_F(OknoEdycjiRarerRoadsTest, ADelayedDestroyKeepsTheWindowAsTheEditorOfTheSavedRecord) {
    const int area = table(kRows);
    ustawienia().delayDestroy = true;
    auto w = open(area, 0);
    send(w->oKod, "ustawDana", Value("AB"));
    send(Value(w), "Ok");
    EXPECT_EQ(w->status(), 1);
    EXPECT_EQ(w->Rekord.asNumber(), 3);
    EXPECT_EQ(w->cSekcjaRekordu.toText(), sekcjaRekordu("AB"));
    EXPECT_EQ(Sekcje::held()[sekcjaRekordu("AB")], 1);
    EXPECT_EQ(Sekcje::held()[sekcjaKlucza()], 0);
    // OK now edits the record: unchanged, it closes.
    dziennik().clear();
    gui.click(windowOf(w->Przycisk.asArray()->get(1)));
    // "SaZmiany" comes first, with no key section entered before it: the window now follows the
    // path of an existing record.
    EXPECT_EQ(dziennik().front(), "SaZmiany");
    EXPECT_NE(w->status(), 1);
    EXPECT_EQ(Sekcje::heldAll(), 0);
    // Its section refused: the window goes at once.
    Sekcje::refused() = {sekcjaRekordu("AD")};
    // Here the delay is asked for by message on an open window. It does not keep the window when
    // the saved record's section cannot be had.
    w = open(area, 0);
    send(Value(w), "delayDestroy", Value(true));
    send(w->oKod, "ustawDana", Value("AD"));
    send(Value(w), "Ok");
    EXPECT_NE(w->status(), 1);
    EXPECT_EQ(Sekcje::heldAll(), 0);
}

TEST_F(OknoEdycjiRarerRoadsTest, AnInternalTableIsOpenedAndClosedByTheWindow) {
    table(kRows);
    // The area that table() opened is closed, so the rows can only be reached through the window's
    // own opening.
    callFunction("DbCloseArea");
    const std::string file = (folder.path() / "kontr").string();
    // A query's work area is dropped, and the table named comes in its place.
    const ScopedFunction query("DbInfo", [](Args&) { return Value("SELECT TBL.* FROM KONTR TBL"); });
    int opened = 0;
    // Stands in for the program's opener: it opens the file made above and returns the number of
    // the area now selected.
    const ScopedFunction open("OtworzZbior", [&](Args& a) {
        ++opened;
        EXPECT_EQ(arg(a, 0).toText(), "KONTR");
        callFunction("DbUseArea", Value(true), Value(), Value(file), Value("KONTR"), Value(true));
        return callFunction("Select");
    });
    ustawienia().tworz = [](OknoEdycji& w) { w.WewnetrznyZbior = Value("KONTR"); };
    const Value made = send(ClassObject("TestoweOknoEdycji"), "new", Value("Z"), Value(9), Value(2));
    auto w = std::dynamic_pointer_cast<TestoweOknoEdycji>(made.asObject());
    EXPECT_EQ(opened, 1);
    ASSERT_EQ(w->status(), 1);
    // Record 2 of the reopened table, which shows that the record number passed in survives the
    // change of work area.
    EXPECT_EQ(w->kod(), "ABC");
    EXPECT_EQ(w->WewnetrznyZbior.toText(), "KONTR");
    // Copied before destroy(), because the closed area is looked up by this number afterwards.
    const Value ws = w->WorkSpace;
    w->destroy();
    EXPECT_EQ(callFunction("Alias", ws).toText(), "");
}

TEST_F(OknoEdycjiRarerRoadsTest, ATableThatCannotBeOpenedEndsTheWindowWithAMessage) {
    const ScopedFunction open("OtworzZbior", [](Args&) { return Value(-1); });
    ustawienia().tworz = [](OknoEdycji& w) { w.WewnetrznyZbior = Value("BRAK"); };
    // The answer is queued first, since the message box comes up while "new" is still running.
    gui.answerMessageBox(0);
    const Value made = send(ClassObject("TestoweOknoEdycji"), "new", Value("Z"), Value(), Value(0));
    EXPECT_NE(std::dynamic_pointer_cast<TestoweOknoEdycji>(made.asObject())->status(), 1);
    EXPECT_EQ(messages(), std::vector<std::string>{"Nie można otworzyć tabeli \"BRAK\"."_cp});
}

TEST_F(OknoEdycjiRarerRoadsTest, TheSqlConditionIsWrappedAndAMissingOneSavesNothing) {
    const int area = table(kRows);
    const ScopedFunction sql("XdlIsSqlTable", [](Args&) { return Value(true); });
    std::vector<std::string> asked;
    // Keeps the text of each query and answers with a count of 0, meaning no other row has the
    // key.
    const ScopedFunction xql("Xql", [&](Args& a) {
        asked.push_back(arg(a, 0).toText());
        return Value(0);
    });
    // With OR in the host's condition the window's own row still stays out of the count.
    ustawienia().warunek = [](OknoEdycji&) { return Value("KOD='AB' OR KOD2='AB'"); };
    auto w = open(area, 2);
    w->cTabela = Value("T");
    {
        // Replaced for this one check only, so the window reads 17 as the identifier of its own
        // row.
        const ScopedFunction id("FieldGet", [](Args&) { return Value(17); });
        EXPECT_FALSE(send(Value(w), "IstniejeKlucz").toLogical(true));
    }
    // AND binds tighter than OR. Without the brackets the test would read KOD='AB' OR (KOD2='AB'
    // AND [ID]!=17), and row 17 would count itself as a duplicate through KOD.
    EXPECT_EQ(asked, std::vector<std::string>{"@SELECT COUNT(*) FROM T WHERE (KOD='AB' OR KOD2='AB') AND [ID]!=17"});
    w->destroy();
    // No condition from the host: its message alone, no query, nothing saved.
    ustawienia().warunek = [](OknoEdycji& o) { return o.OknoEdycji::IstniejeKluczSql(); };
    asked.clear();
    w = open(area, 0);
    send(w->oKod, "ustawDana", Value("AB"));
    gui.answerMessageBox(0);
    dziennik().clear();
    send(Value(w), "Ok");
    EXPECT_EQ(messages(), std::vector<std::string>{"Nie zaimplementowany warunek sprawdzenia unikatowości klucza SQL"_cp});
    EXPECT_TRUE(asked.empty());
    // The key section is entered and left again with no append or write between, and the window
    // stays open for another try.
    EXPECT_EQ(dziennik(), (std::vector<std::string>{"+" + sekcjaKlucza(), "-" + sekcjaKlucza()}));
    EXPECT_EQ(w->status(), 1);
}

std::string shown(const Value& v) {
    if (v.isLogical()) return v.asLogical() ? ".T." : ".F.";
    if (v.isNumber()) return std::to_string(static_cast<int>(v.asNumber()));
    return v.toText();
}

// The opener's browse: what the window asks of it.
class Przegladarka : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<Przegladarka>("TestowaPrzegladarka", [](ClassBuilder<Przegladarka>& c) {
            c.member("WorkSpace", &Przegladarka::WorkSpace)
                .method("pozycja", [](Przegladarka& p, Args&) {
                    p.calls.push_back("pozycja");
                    return Value(17);
                })
                .method("RefreshAll", [](Przegladarka& p, Args& a) {
                    // Arguments count from 0, so these are the third and the fifth.
                    p.calls.push_back("RefreshAll(" + shown(arg(a, 2)) + "," + shown(arg(a, 4)) + ")");
                })
                .method("idzDoPozycji", [](Przegladarka& p, Args& a) { p.calls.push_back("idzDoPozycji(" + shown(arg(a, 0)) + ")"); });
        });
    }
    KAD_LATER_VIEW(Przegladarka)
    Value WorkSpace;
    std::vector<std::string> calls;
};

TEST_F(OknoEdycjiRarerRoadsTest, AnSqlTableFromABrowseRefreshesItAfterOk) {
    const ScopedClass browseClass(Przegladarka::later());
    const int area = table(kRows);
    auto browse = std::make_shared<Przegladarka>();
    browse->WorkSpace = Value(area);
    const ScopedFunction sql("XdlIsSqlTable", [](Args&) { return Value(true); });
    // The key check is another test's; here only the refresh.
    ustawienia().tworz = [](OknoEdycji& e) { e.KluczPowtarzalny = true; };
    auto w = open(area, 2, Value(browse));
    // Opened from a browse on an SQL table, the window has no navigation buttons.
    EXPECT_TRUE(w->aPrzyciskiPoruszania.isEmpty());
    ASSERT_TRUE(w->bPoZapisie.isBlock());
    ASSERT_TRUE(w->bNaOK.isBlock());
    send(w->oNazwa, "ustawDana", Value("Zmieniony"));
    gui.answerMessageBox(6);
    send(Value(w), "Ok");
    EXPECT_NE(w->status(), 1);
    // The position is asked for once, before the refresh, and the 17 it returns is handed to both
    // later calls.
    EXPECT_EQ(browse->calls, (std::vector<std::string>{"pozycja", "RefreshAll(.T.,17)", "idzDoPozycji(17)"}));
}

TEST_F(OknoEdycjiRarerRoadsTest, AKeyThatCannotBePaddedCountsAsUsed) {
    const int area = table(kRows);
    auto w = open(area, 0);
    // Replaced after the window is open, so that just the key check meets an expression naming an
    // unknown field.
    const ScopedFunction key("OrdKey", [](Args&) { return Value("NIEZNANE_POLE"); });
    send(w->oKod, "ustawDana", Value("ZZ"));
    // The check errs towards "used", which keeps a key it could not compare from being saved. The
    // false default makes a non-logical answer fail here.
    EXPECT_TRUE(send(Value(w), "IstniejeKlucz").toLogical(false));
    EXPECT_TRUE(errors.empty());
}

TEST_F(OknoEdycjiRarerRoadsTest, ADateFieldGivenAsInvalidFocusesItsDay) {
    const SegmentOwners owners;
    const int area = table(kRows);
    Value date;
    // Caught by reference: the field is created while open() runs, and the test needs it
    // afterwards.
    ustawienia().tworz = [&date](OknoEdycji& w) {
        date = send(ClassObject("PoleDaty"), "new", w.drawingArea(), Value(makeArray({Value(100), Value(20)})));
        // Added behind the host's own fields, which makes it the number 3 passed to
        // "nieprawidlowePole" below.
        w.Pole.asArray()->add(date);
    };
    auto w = open(area, 0);
    gui.answerMessageBox(0);
    send(Value(w), "nieprawidlowePole", Value("Zła data"_cp), Value(3));
    // The date field is made of several controls, so focus is expected on the first one in its own
    // Pole and not on the field as a whole.
    EXPECT_EQ(gui.focused(), windowOf(get(date, "Pole").asArray()->get(1)));
}

}  // namespace
}  // namespace kad::test
