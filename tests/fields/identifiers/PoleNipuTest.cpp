// The tax number field: its layout and format before and after creation, the
// automatic check on leaving with the remembered wrong value, the contractor
// register lookups by button and Ctrl+R, showing and hiding with the code
// field and the buttons, following a country field, and the read-only view.
#include <string>
#include <vector>

#include "fields/identifiers/PoleNipu.h"
#include "platform/gui/XbpSLE.h"
#include "tests/fields/identifiers/IdentifierFixture.h"

namespace kad {
namespace {

using Texts = std::vector<std::string>;

// A country name field of a window: its name, and the two blocks a choice runs.
class PoleKraju : public virtual Object {
public:
    // Makes a class that offers just what the tax number field uses: the two blocks, open to
    // reading and replacing, and pobierzDana, which returns the name that the test puts in nazwa.
    static const ClassInfo& later() {
        return later::standIn<PoleKraju>("PoleKrajuOkna", [](ClassBuilder<PoleKraju>& c) {
            c.member("bZmiana", &PoleKraju::bZmiana)
                .member("itemSelected", &PoleKraju::itemSelected)
                .method("pobierzDana", [](PoleKraju& k, Args&) { return k.nazwa; });
        });
    }
    KAD_LATER_VIEW(PoleKraju)
    Value bZmiana, itemSelected, nazwa = Value("");
};

// Builds on the fields and the recorded register lookups of IdentifierTest. The tests look at the
// buffer length to see which country's format is in force, and at the recorded calls to see what a
// lookup was given.
class PoleNipuTest : public IdentifierTest {
protected:
    static int length(const Value& f) { return std::dynamic_pointer_cast<XbpSLE>(win(f))->bufferLength; }
    // Buttons are counted from 1. Number 2 is the one for the register lookup.
    static Value button(const Value& f, std::size_t n) { return own(f, "aButton").asArray()->get(n); }
    static Texts texts(const Value& v) {
        Texts out;
        for (const Value& e : v.asArray()->items()) out.push_back(e.toText());
        return out;
    }
    // The two sources given here are those of the button; Ctrl+R uses a source of its own.
    Value registerField(const Value& block) {
        const Value f = nip();
        send(f, "rejestrKontrahentow", block, Value(makeArray({Value("RejestrGus"), Value("RejestrVat")})));
        return f;
    }
    // Every call makes a new block, so a test that compares blocks has to keep the one it passed.
    Value hostBlock() { return Value(makeBlock([](Args&) { return Value(); })); }
};

TEST_F(PoleNipuTest, TheCodeTheNumberAndTheButtonsSitInARow) {
    // The last argument leaves the field uncreated, so that the register button can be asked for
    // before create lays out the row.
    const Value f = nip(30, 200, false);
    send(f, "rejestrKontrahentow", hostBlock(), Value());
    send(f, "create");
    const Value kod = send(f, "kod");
    EXPECT_TRUE(isDerivedFrom(kod, Value("PoleKoduKraju")));
    EXPECT_EQ(pairOf(win(kod)->currentPos()), (Pair{30, 200}));
    EXPECT_EQ(win(kod)->size().w, 40) << "with its pick button";
    // The code field takes 30 to 70 with its pick button, and the number begins right there.
    EXPECT_EQ(pairOf(win(f)->currentPos()), (Pair{70, 200}));
    EXPECT_EQ(pairOf(win(f)->currentSize()), (Pair{90, 20}));
    // The number ends at 70 + 90 = 160, the first button stands 5 units further, and the second
    // follows 20 units after the first.
    EXPECT_EQ(pairOf(send(button(f, 1), "currentPos")), (Pair{165, 200}));
    EXPECT_EQ(pairOf(send(button(f, 2), "currentPos")), (Pair{185, 200}));
    // The Tab key passes over the first button and stops at the register button.
    EXPECT_EQ(get(button(f, 1), "TabStop"), Value(false));
    EXPECT_EQ(get(button(f, 2), "TabStop"), Value(true));
    EXPECT_EQ(own(f, "oPrzyciskRejestrKontrahentow"), button(f, 2));
    const Value help = get(f, "helpLink");
    EXPECT_EQ(sendFrom(help.asObject()->classInfo(), help, "nID").asArray()->get(2),
              Value("Naciśnij CTRL+R aby pobrać dane z bazy danych REGON"_cp));
}

TEST_F(PoleNipuTest, AFreshFieldTakesDigitsAndHyphensUpToFifteen) {
    const Value f = nip();
    EXPECT_EQ(get(f, "CiagDopuszczalny"), Value("0123456789-"));
    focus(f);
    gui.type("12a-3456789012345678");
    // The letter is refused and the rest stops at 15 characters: two digits, the hyphen and twelve
    // more digits.
    EXPECT_EQ(shown(f), "12-345678901234");
    EXPECT_EQ(send(f, "pobierzKod"), Value(""));

    const Value g = nip();
    send(g, "ustawDana", Value(" 123-456-32-18 "));
    // The blanks around the number are dropped, the hyphens inside it stay.
    EXPECT_EQ(send(g, "pobierzNIP"), Value("123-456-32-18"));
    EXPECT_EQ(send(g, "pobierzKod"), Value(""));
    // Ten digits and three hyphens make 13.
    EXPECT_EQ(length(g), 13) << "the codeless Polish row";
    send(g, "ustawDana", Value("136695976"), Value("DE"));
    EXPECT_EQ(send(g, "pobierzKod"), Value("DE"));
    // Setting a code changes the format with it: the room shrinks from 13 to 10 characters.
    EXPECT_EQ(length(g), 10);
}

TEST_F(PoleNipuTest, LeavingWithAWrongNumberAsksOnceBeforeTheChangeBlock) {
    option("AutomatycznaWalidacjaNIP", true);
    const Value f = nip();
    // The option is on only while the field is made. The field goes on checking afterwards, so it
    // takes the option over at creation.
    option("AutomatycznaWalidacjaNIP", false);
    std::vector<std::size_t> boxesAtChange;
    set(f, "bZmiana", Value(makeBlock([&](Args&) {
            // Notes how many boxes had been shown when the change block ran; a 0 here would mean
            // that the block ran before the question.
            boxesAtChange.push_back(boxes().size());
            return Value();
        })));
    focus(f);
    gui.type("1234567890");
    // Queued before the focus moves, because the question comes up while the field is being left.
    gui.answerMessageBox(kNie);
    away();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxesAtChange, std::vector<std::size_t>{1}) << "the question comes first";

    struct Step {
        const char* typed;
        bool asked;
    };
    // The steps run on one field and depend on their order: the first relies on 1234567890 being
    // remembered from the question above. For 526025099 the weights 6, 5, 7, 2, 3, 4, 5, 6, 7 give
    // 225, and 225 mod 11 is 5, so the number ending in 5 is right and the one ending in 6 is
    // wrong.
    const std::vector<Step> steps = {
        {"1234567890", false},   // the same value again
        {"12345678901", false},  // characters added: plainly equal to the remembered one, kept as it stands
        {"5260250996", true},    // another wrong value
        {"5260250995", false},   // a right one
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.typed);
        const std::size_t before = boxes().size();
        focus(f);
        put(f, std::string(s.typed) + "|");
        // An answer is queued only where a question is due, so none is left over for a later step.
        if (s.asked) gui.answerMessageBox(kNie);
        away();
        EXPECT_EQ(boxes().size(), before + (s.asked ? 1 : 0));
    }

    option("AutomatycznaWalidacjaNIP", true);
    // A new field has no remembered value, so 5260250996 is asked about again although the first
    // field has already seen it.
    const Value back = nip();
    option("AutomatycznaWalidacjaNIP", false);
    focus(back);
    gui.type("5260250996");
    gui.answerMessageBox(kTak);
    away();
    EXPECT_EQ(gui.focused(), win(back)) << "yes: back to the number";
    // One box before the loop, one inside it and one for this field.
    EXPECT_EQ(boxes().size(), 3u);

    const Value off = nip();
    focus(off);
    gui.type("1234567890");
    away();
    EXPECT_EQ(boxes().size(), 3u) << "without the option nothing is asked";
}

TEST_F(PoleNipuTest, CtrlRLooksTheNumberUpInTheRegonDatabaseOnly) {
    // Kept in a variable so that the recorded call can be compared with this very block.
    const Value block = hostBlock();
    const Value f = registerField(block);
    send(f, "ustawDana", Value("1234563218"), Value("PL"));
    focus(f);
    // Ctrl+R arrives as character 18, R being the 18th letter.
    gui.press(18);
    ASSERT_EQ(RejestrKontrahentowNagrany::calls().size(), 1u);
    const auto& c = RejestrKontrahentowNagrany::calls()[0];
    // The lookup is reported as coming from the register button even though it was started from
    // the keyboard.
    EXPECT_EQ(c.przycisk, button(f, 2));
    EXPECT_EQ(c.rodzaj, Value("NIP"));
    EXPECT_EQ(c.numer, Value("1234563218"));
    EXPECT_EQ(c.kod, Value("PL"));
    EXPECT_TRUE(c.blok.isBlock() && c.blok.asBlock() == block.asBlock());
    EXPECT_EQ(texts(c.zrodla), (Texts{"RejestrRegon"}));
    EXPECT_EQ(texts(own(f, "aAllowed")), Texts{});

    gui.click(win(button(f, 2)));
    ASSERT_EQ(RejestrKontrahentowNagrany::calls().size(), 2u);
    // The button still uses the sources given to rejestrKontrahentow, so the lookup by Ctrl+R has
    // not replaced them.
    EXPECT_EQ(texts(RejestrKontrahentowNagrany::calls()[1].zrodla), (Texts{"RejestrGus", "RejestrVat"}));

    // Sets what the recorded lookup returns; the field has to pass that result on unchanged.
    RejestrKontrahentowNagrany::answer() = Value("kontrahent");
    EXPECT_EQ(send(f, "pobierzZRejestruKontrahentow"), Value("kontrahent"));
    EXPECT_EQ(texts(RejestrKontrahentowNagrany::calls()[2].zrodla), (Texts{"RejestrRegon"}));
    EXPECT_EQ(boxes(), Texts{}) << "a valid number passes silently";
}

TEST_F(PoleNipuTest, ALookupNeedsANumberThatPassesOrCannotBeChecked) {
    const Value f = registerField(hostBlock());
    gui.answerMessageBox(kPrzyciskOk);
    EXPECT_EQ(send(f, "rejestrKontrahentowWybierz", hostBlock(), Value()), Value(false));
    // With no number entered the lookup stops at this message and returns false.
    EXPECT_EQ(boxes(), (Texts{std::string("Niepowodzenie: ") + "Wprowadź numer NIP"_cp}));

    send(f, "ustawDana", Value("1234567890"));
    // A wrong number brings up the same kind of question as leaving the field does; after no, the
    // lookup is given up.
    gui.answerMessageBox(kNie);
    EXPECT_EQ(send(f, "pobierzZRejestruKontrahentow"), Value(false));
    EXPECT_EQ(boxes().size(), 2u);
    EXPECT_TRUE(RejestrKontrahentowNagrany::calls().empty()) << "a wrong number is not looked up";

    send(f, "ustawDana", Value("123"), Value("US"));
    // A number of a country without a known format cannot be judged, so it goes to the register
    // without a question.
    EXPECT_EQ(send(f, "pobierzZRejestruKontrahentow"), Value(true));
    EXPECT_EQ(RejestrKontrahentowNagrany::calls().size(), 1u) << "a country outside the table is looked up";
    EXPECT_EQ(boxes().size(), 2u);

    const Value plain = nip();
    send(plain, "ustawDana", Value("1234563218"));
    // The recorder has to be in place before the key is pressed.
    auto keys = parentKeys();
    focus(plain);
    gui.press(18);
    EXPECT_EQ(*keys, std::vector<int64_t>{18}) << "without the button Ctrl+R is the base's";
    EXPECT_EQ(send(plain, "pobierzZRejestruKontrahentow"), Value(false));
    // Still the single call for the US number: a field without the register button looks nothing
    // up.
    EXPECT_EQ(RejestrKontrahentowNagrany::calls().size(), 1u);
}

TEST_F(PoleNipuTest, HideAndShowBringBackTheCodeAndTheNumberButNotTheButtons) {
    const Value f = registerField(hostBlock());
    const Value kod = send(f, "kod");
    send(f, "hide");
    for (const Value& v : {f, kod, button(f, 1), button(f, 2)}) EXPECT_FALSE(win(v)->isVisible());
    send(f, "show");
    EXPECT_TRUE(win(f)->isVisible());
    EXPECT_TRUE(win(kod)->isVisible());
    // After show the buttons stay hidden, so hide followed by show does not restore the field
    // completely.
    EXPECT_FALSE(win(button(f, 1))->isVisible());
    EXPECT_FALSE(win(button(f, 2))->isVisible());

    const Value g = registerField(hostBlock());
    // Hides the buttons alone. They can still be disabled and enabled with the field while out of
    // sight.
    send(g, "ukryjPrzyciski");
    EXPECT_TRUE(win(g)->isVisible());
    EXPECT_FALSE(win(button(g, 1))->isVisible());
    send(g, "disable");
    for (const Value& v : {g, send(g, "kod"), button(g, 2)}) EXPECT_FALSE(win(v)->isEnabled());
    send(g, "enable");
    for (const Value& v : {g, send(g, "kod"), button(g, 2)}) EXPECT_TRUE(win(v)->isEnabled());
}

TEST_F(PoleNipuTest, ACountryFieldTakesOverOnlyTheFormat) {
    const Value f = nip();
    const auto kraj = std::make_shared<PoleKraju>();
    int oldBlocks = 0;
    const Value old = Value(makeBlock([&](Args&) {
        ++oldBlocks;
        return Value();
    }));
    // Both blocks are set before the fields are linked, so that the test can see what becomes of
    // them.
    kraj->bZmiana = old;
    kraj->itemSelected = old;
    kraj->nazwa = Value("Polska");
    // Linking reads the country once, so the Polish format is in force at once, and puts the
    // field's own blocks in place of the two above.
    send(f, "ustawPoleKraju", Value(kraj));
    EXPECT_EQ(length(f), 13);
    kraj->nazwa = Value("Niemcy");
    EXPECT_EQ(length(f), 13) << "nothing follows until the country field reports";
    // Run by hand, as the country field would do after a change. The length now goes from 13 to 15
    // and letters become allowed.
    Eval(kraj->bZmiana, Value("Polska"), Value("Niemcy"), Value(kraj));
    EXPECT_EQ(length(f), 15);
    EXPECT_EQ(get(f, "CiagDopuszczalny"), Value("QWERTYUIOPASDFGHJKLZXCVBNM0123456789*+-./ "));
    kraj->nazwa = Value("Polska");
    Eval(kraj->itemSelected, Value("Polska"), Value(), Value(kraj));
    EXPECT_EQ(length(f), 13);
    // The blocks that were there before are replaced and not called from the new ones.
    EXPECT_EQ(oldBlocks, 0);
    EXPECT_EQ(boxes(), Texts{});
    // Only the format follows the country; no number is filled in and nothing is asked.
    EXPECT_EQ(send(f, "pobierzNIP"), Value(""));

    const Value g = nip();
    const Value text = send(ClassObject("PoleTekstowe"), "new", area, pair(20, 100), pair(150, 22));
    send(text, "create");
    // The name is already there when the fields are linked, so the format follows at once without
    // a change being reported.
    send(text, "ustawDana", Value("Niemcy"));
    send(g, "ustawPoleKraju", text);
    EXPECT_EQ(length(g), 15) << "a plain text field serves too";
}

TEST_F(PoleNipuTest, TheBusinessCardShowsTheCodeAndLetsNothingBeUsed) {
    const Value f = registerField(hostBlock());
    send(f, "ustawDana", Value("136695976"), Value("DE"));
    // The old code field is kept to show that it is only hidden and that another field takes its
    // place.
    const Value old = send(f, "kod");
    const Pair where = pairOf(win(old)->currentPos());
    // Returns the field itself, so the call can be chained.
    EXPECT_EQ(send(f, "wizytowka"), f);
    const Value card = send(f, "kod");
    EXPECT_NE(card, old);
    EXPECT_FALSE(win(old)->isVisible());
    EXPECT_EQ(win(old)->status(), 1) << "hidden, not destroyed";
    EXPECT_TRUE(isDerivedFrom(card, Value("PoleTekstowe")));
    EXPECT_EQ(pairOf(win(card)->currentPos()), where);
    EXPECT_EQ(shown(card), "DE");
    EXPECT_FALSE(std::dynamic_pointer_cast<XbpSLE>(win(card))->border);
    EXPECT_FALSE(win(card)->isEnabled());
    EXPECT_FALSE(win(f)->isEnabled());
    // The code is still read correctly after the field showing it has been exchanged.
    EXPECT_EQ(send(f, "pobierzKod").toText(), "DE");
    for (std::size_t n : {1u, 2u}) EXPECT_FALSE(win(button(f, n))->isVisible());
    focus(f);
    gui.type("1");
    // The typed character does not arrive, because the number field is disabled.
    EXPECT_EQ(send(f, "pobierzNIP"), Value("136695976"));
}

}  // namespace
}  // namespace kad
