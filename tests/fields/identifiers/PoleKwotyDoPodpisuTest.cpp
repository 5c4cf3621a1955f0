// The signing amount field on 16 March 2021: the tax year two years back, the
// return-form lines, the kept amount shown or found out of date (with the
// question and the host's computed revenue), and the amount kept in USTAW
// only when its record could be locked.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "fields/identifiers/PoleKwotyDoPodpisu.h"
#include "outside/host/HostFake.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"
#include "tests/fields/identifiers/DaneFirmyFixture.h"
#include "tests/support/Peers.h"

namespace kad {
namespace {

// The host class below reads its tax years from here at every call, so a test can change them
// after the class is built. The list is static and outlives a test; the fixture constructor fills
// it anew with 2019 and 2020.
std::vector<double>& years() {
    static std::vector<double> y;
    return y;
}

const ClassInfo& daneRoczne() {
    static ClassInfo& info = HostFake::build({"DaneRoczne",
                                              {{"DostepneLata",
                                                [](HostFake*, Args&) {
                                                    // Each call builds a new array, so nothing done to
                                                    // the result changes years().
                                                    ArrayRef a = makeArray();
                                                    for (double y : years()) a->add(Value(y));
                                                    return Value(a);
                                                }}},
                                              {}});
    return info;
}
const ClassInfo& obliczenia() {
    static ClassInfo& info = HostFake::build(
        {"DochodRocznyObliczenia",
         {{"init", [](HostFake* self, Args&) { return self ? Value(self->self()) : Value(); }},
          {"przygotuj", [](HostFake* self, Args&) {
               // The amount differs from every kept amount in these tests, so it cannot be
               // mistaken for one of them.
               if (self) self->setMember("nPrzychod", Value(98765.43));
               return Value();
           }}},
         {{"nPrzychod", Value(0)}}});
    return info;
}
// EDEKPODK holds the kept amount and EDEKPODR the year it belongs to. The USTAW table has fields
// of the same names, and zapisz has to keep both places in step.
const ClassInfo& ustawienia() {
    static ClassInfo& info = HostFake::build({"UstawieniaFirmy", {}, {{"EDEKPODK", Value(0)}, {"EDEKPODR", Value(0)}}});
    return info;
}
// One partner is the case in which the field offers its calculate button; a test sets 2 to take
// the button away.
const ClassInfo& firma() {
    static ClassInfo& info = HostFake::build({"FirmaKwoty", {}, {{"IloscWspolnikow", Value(1)}}});
    return info;
}

// Seven forms joined by six line breaks. The literal is plain UTF-8, so tests convert it to Cp852
// before comparing it with what the field returns.
const char* const k2019 =
    "PIT-28 - pozycja 46\r\nPIT-36 - pozycja 116 lub jeśli figuruje jako małżonek 173\r\nPIT-36L - pozycja 20 lub "
    "25\r\nPIT-37 - pozycja 69 lub jeśli figuruje jako małżonek 102\r\nPIT-38 - pozycja 24\r\nPIT-39 - pozycja "
    "20\r\nPIT-40A - pozycja 38";

// Each test sets up the kept amount through kept(), queues the answers to the boxes it expects,
// and then makes a field or sends a message to the class. Settings, company and Ryczalt reach the
// field as publics, so a change to the objects behind them is seen without passing anything along.
class PoleKwotyDoPodpisuTest : public DaneFirmyTest {
protected:
    // The ScopedClass members are constructed before this body runs, so the host classes are in
    // place before the first object is made from them.
    PoleKwotyDoPodpisuTest() {
        years() = {2019, 2020};
        settings = Value(ustawienia().create());
        Publics::set("oUstawieniaFirmy", settings);
        company = Value(firma().create());
        Publics::set("oFirma", company);
        Publics::set("Ryczalt", Value(false));
    }
    // Publics outlive the fixture object, so they are released here or the next test would find
    // them.
    ~PoleKwotyDoPodpisuTest() override {
        for (const char* v : {"oUstawieniaFirmy", "oFirma", "Ryczalt"}) Publics::release(v);
    }
    // Changes only the settings object, never the USTAW table. A nil or zero year means that no
    // year was kept.
    void kept(const Value& amount, const Value& year) {
        set(settings, "EDEKPODK", amount);
        set(settings, "EDEKPODR", year);
    }
    // Creating the field can already bring up a box when the kept year is out of date, so answers
    // have to be queued before this call.
    Value field() {
        const Value f = send(ClassObject("PoleKwotyDoPodpisu"), "new", area, pair(20, 200), pair(100, 20));
        send(f, "create");
        return f;
    }
    // Sent to the class itself, with no field needed. Without a separator the lines are joined by
    // CR LF.
    static std::string kwoty(const Value& year, const Value& sep = {}) {
        return send(ClassObject("PoleKwotyDoPodpisu"), "ktoreKwoty", year, sep).toText();
    }
    static bool wymaga() { return send(ClassObject("PoleKwotyDoPodpisu"), "wymagaUzupelnienia").toLogical(false); }
    void zapisz(double amount) { send(ClassObject("PoleKwotyDoPodpisu"), "zapisz", Value(amount)); }
    // Reads the table through an opening of its own, so the result is what was written to USTAW
    // and not what the settings object holds.
    Value ustaw(const char* name) {
        const int keep = WorkAreaSet::current().selectedNumber();
        // A fatal ASSERT cannot be used in a function that returns a value, hence EXPECT.
        EXPECT_GT(OtworzZbior(Value("USTAW"), Value(), Value(), Value()), 0);
        // The value has to be taken while the table is still open and selected.
        const Value v = callFunction("FieldGet", callFunction("FieldPos", Value(name)));
        ZamknijZbior(true);
        // Puts the caller's work area back, so that reading the table does not disturb a test that
        // watches the selection.
        WorkAreaSet::current().select(keep);
        return v;
    }

    // Members are destroyed in reverse order: settings and company drop their objects first, then
    // the classes are taken away.
    ScopedClass dane_{daneRoczne()}, obliczenia_{obliczenia()}, ustawienia_{ustawienia()}, firma_{firma()};
    Value settings, company;
};

TEST_F(PoleKwotyDoPodpisuTest, TheYearAndTheLinesOfTheReturnForms) {
    // With no year kept there is nothing to call out of date, so the field comes up without a box.
    kept(Value(1.0), Value());
    const Value f = field();
    EXPECT_EQ(get(f, "nRok"), Value(2019));
    // The field ends at 20 + 100 = 120, and the information button stands 25 units beyond that.
    EXPECT_EQ(pairOf(send(get(f, "oInfo"), "currentPos")), (Pair{145, 200}));
    gui.answerMessageBox(1);
    gui.click(win(get(f, "oInfo")));
    // The click is handled by the event loop, so the box exists only after the loop has run.
    gui.runUntilIdle();
    EXPECT_EQ(lastBox(), "Proszę podać kwotę przychodu z zeznania za rok 2019:\r\n\r\n"_cp + convert(k2019, CodePage::Utf8, CodePage::Cp852));
    EXPECT_EQ(kwoty(Value(2019)), convert(k2019, CodePage::Utf8, CodePage::Cp852));
    const std::string y2018 = kwoty(Value(2018), Value("|"));
    // Six separators for seven lines, so none follows the last line.
    EXPECT_EQ(std::count(y2018.begin(), y2018.end(), '|'), 6);
    // The 20 characters include the separator. Position 47 against 46 for 2019 shows that each
    // year has its own lines.
    EXPECT_EQ(y2018.substr(0, 20), "PIT-28 - pozycja 47|");
    EXPECT_EQ(y2018.substr(y2018.size() - 20), "PIT-40A - pozycja 38");
    // A year without lines gives an empty text, not those of a neighbouring year.
    EXPECT_EQ(kwoty(Value(2020)), "");
    // Any date of 2022: the year 2020, whose information ends after the two line breaks.
    clock_->set(Date::fromYmd(2022, 11, 30), 0);
    // The kept year moves along with the clock; left at 2019 it would be out of date in 2022 and
    // bring up the question.
    kept(Value(1.0), Value(2020));
    const Value later = field();
    EXPECT_EQ(get(later, "nRok"), Value(2020));
    gui.answerMessageBox(1);
    send(later, "showInfo");
    EXPECT_EQ(lastBox(), "Proszę podać kwotę przychodu z zeznania za rok 2020:\r\n\r\n"_cp);
    // A field open over New Year keeps the year it started with.
    clock_->set(Date::fromYmd(2023, 1, 2), 0);
    // A field created now would take 2023 - 2 = 2021. This one worked out its year at creation and
    // does not look at the clock again.
    EXPECT_EQ(get(later, "nRok"), Value(2020));
}

TEST_F(PoleKwotyDoPodpisuTest, AKeptAmountOfTheYearOrOfNoYearIsShownWithoutAQuestion) {
    // The right year, a zero year and a nil year are all accepted; only a different year counts as
    // out of date.
    for (const Value& year : {Value(2019), Value(0), Value()}) {
        kept(Value(12345.67), year);
        const Value f = field();
        EXPECT_EQ(send(f, "pobierzDana"), Value(12345.67));
        // The calculate button is there because the company has one partner and 2019 is among the
        // available years.
        EXPECT_TRUE(get(f, "oCalculate").isObject());
        send(f, "destroy");
    }
    // Checked once after the loop, so it covers all three fields.
    EXPECT_TRUE(boxes().empty());
    // Without the settings object: a plain amount field with its information button.
    Publics::release("oUstawieniaFirmy");
    const Value plain = field();
    EXPECT_TRUE(get(plain, "oInfo").isObject());
    EXPECT_TRUE(get(plain, "oCalculate").isNil());
    EXPECT_TRUE(boxes().empty());
}

TEST_F(PoleKwotyDoPodpisuTest, AnOutOfDateAmountAsksToCalculateOrOnlySaysSo) {
    const std::string update = "Kwota przychodu wykorzystywana do podpisu deklaracji oraz plików JPK w roku 2021 musi "
                               "zostać zaktualizowana kwotą przychodu za rok 2019."_cp;
    kept(Value(500.0), Value(2018));
    // Answers are used in the order in which the boxes appear: yes to the question, then the
    // button of the note that follows the calculation.
    gui.answerMessageBox(kTak);
    gui.answerMessageBox(1);
    const Value yes = field();
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[0], update + "\r\n\r\nCzy chcesz wyliczyć kwotę automatycznie na podstawie danych programu?"_cp);
    // A position of 0 means that the note begins with this sentence.
    EXPECT_EQ(boxes()[1].find("Kwota przychodu została obliczona tylko"_cp), 0u);
    EXPECT_NE(boxes()[1].find("PIT za rok 2019\r\n\r\nPIT-28 - pozycja 46"), std::string::npos);
    EXPECT_EQ(send(yes, "pobierzDana"), Value(98765.43));
    gui.answerMessageBox(kNie);
    const Value no = field();
    EXPECT_EQ(boxes().size(), 3u);
    // After a refusal the field shows 0 and not the outdated 500.
    EXPECT_EQ(send(no, "pobierzDana"), Value(0));
    // Two partners (no calculate button), or no data for 2019: the failure alone.
    set(company, "IloscWspolnikow", Value(2));
    gui.answerMessageBox(1);
    const Value two = field();
    EXPECT_TRUE(get(two, "oCalculate").isNil());
    // The boxes add up over the test: two for yes, one for no, and now one plain message with no
    // question.
    EXPECT_EQ(boxes().size(), 4u);
    EXPECT_EQ(lastBox(), update);
    set(company, "IloscWspolnikow", Value(1));
    // With 2019 gone from the available years there is nothing to calculate from, so even a
    // company with one partner gets the message alone.
    years() = {2020};
    gui.answerMessageBox(1);
    const Value noData = field();
    EXPECT_EQ(lastBox(), update);
    gui.answerMessageBox(1);
    // Sending calculate directly is still checked against the available years: it explains the
    // refusal and leaves the amount at 0.
    send(noData, "calculate");
    EXPECT_EQ(lastBox(), "Nie można obliczyć kwoty przychodu za rok 2019. Brak wprowadzonych danych."_cp);
    EXPECT_EQ(send(noData, "pobierzDana"), Value(0));
}

TEST_F(PoleKwotyDoPodpisuTest, WymagaUzupelnieniaOnlyForAnotherKeptYear) {
    // The year 2020 is newer than the required 2019 and still needs updating: the test is for a
    // different year, not an older one.
    const struct {
        Value year;
        bool needed;
    } cases[] = {{Value(), false}, {Value(0), false}, {Value(2019), false}, {Value(2018), true}, {Value(2020), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year.toNumber(-1));
        kept(Value(1.0), c.year);
        EXPECT_EQ(wymaga(), c.needed);
    }
    Publics::release("oUstawieniaFirmy");
    // Without the settings object the class answers that an update is needed, although a field
    // created in that state asks nothing.
    EXPECT_TRUE(wymaga());
}

TEST_F(PoleKwotyDoPodpisuTest, ZapiszKeepsANewAmountInUstawAndTheSettings) {
    kept(Value(100.0), Value(2019));
    // Amount and year both equal what is kept, so there is nothing to write and the table is left
    // alone.
    zapisz(100.0);  // no USTAW at all: a table it tried to open would have shown the failure
    EXPECT_TRUE(boxes().empty());
    table("USTAW", {{Value(100.0), Value(2018)}});
    table("OSOBYF", {});
    // A second table is opened and selected to show that zapisz returns to the caller's work area
    // after using USTAW.
    ASSERT_GT(OtworzZbior(Value("OSOBYF"), Value(), Value(), Value()), 0);
    const int mine = WorkAreaSet::current().selectedNumber();
    zapisz(4321.5);
    EXPECT_EQ(WorkAreaSet::current().selectedNumber(), mine);
    EXPECT_EQ(get(settings, "EDEKPODK"), Value(4321.5));
    // The amount is stored together with the year it is for, 2019 in March 2021, which also
    // replaces the 2018 in the table.
    EXPECT_EQ(get(settings, "EDEKPODR"), Value(2019));
    EXPECT_EQ(ustaw("EDEKPODK"), Value(4321.5));
    EXPECT_EQ(ustaw("EDEKPODR"), Value(2019));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(PoleKwotyDoPodpisuTest, ALockHeldElsewhereKeepsTheOldAmountEverywhereAndSaysSo) {
    kept(Value(100.0), Value(2018));
    table("USTAW", {{Value(100.0), Value(2018)}});
    // The lock is held by a separate process, as it would be by another user of the same table.
    test::PeerProcess peer("table_peer");
    // Opened shared, so zapisz can still open the table and fails only at the record lock.
    ASSERT_EQ(peer.ask("open " + path("USTAW") + " shared").rfind("ok", 0), 0u);
    ASSERT_EQ(peer.ask("rlock 1"), "1");
    gui.answerMessageBox(1);
    zapisz(777.0);
    EXPECT_EQ(lastBox(), "Nie można zapisać kwoty przychodu w ustawieniach firmy."_cp);
    // The settings change only when the record could be locked. Otherwise the program would work
    // with an amount that the table does not hold.
    EXPECT_EQ(get(settings, "EDEKPODK"), Value(100.0));
    EXPECT_EQ(get(settings, "EDEKPODR"), Value(2018));
    peer.ask("unlock");
    EXPECT_EQ(ustaw("EDEKPODK"), Value(100.0));
    EXPECT_EQ(ustaw("EDEKPODR"), Value(2018));
    // An empty USTAW has no record to lock: the same.
    table("USTAW", {});
    gui.answerMessageBox(1);
    zapisz(778.0);
    // One box for the locked record and one for the empty table.
    EXPECT_EQ(boxes().size(), 2u);
    EXPECT_EQ(get(settings, "EDEKPODK"), Value(100.0));
}

}  // namespace
}  // namespace kad
