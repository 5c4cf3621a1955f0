// The tax number rules: validation by the country's patterns and the Polish
// check digit with the exact messages and questions, the country outside the
// table, the splitting of a text into code and number, and the characters and
// length the field takes for a code. Numbers called valid are valid by the
// published NIP rule (weights 6 5 7 2 3 4 5 6 7, modulus 11) and, for other
// countries, by that country's own check digit where the pattern admits one.
#include <string>
#include <vector>

#include "fields/identifiers/PoleNipu.h"
#include "platform/gui/FocusManager.h"
#include "tests/fields/identifiers/IdentifierFixture.h"

namespace kad {
namespace {

using Texts = std::vector<std::string>;

const std::string kCRLF = "\r\n";

// The opening shared by both kinds of error, closed by a blank line. With an empty code two spaces
// stand before the dash: "kraju  - Polska".
std::string naglowek(const std::string& kod, const std::string& nazwa) {
    return "Podany NIP najprawdopodobniej nie jest zgodny z numerem NIP dla kraju "_cp + kod + " - " + nazwa + kCRLF +
           kCRLF;
}
// The defaults fit a number without a code: the message leaves the code empty but still names
// "Polska".
std::string sumaKontrolna(const std::string& kod = "", const std::string& nazwa = "Polska") {
    return naglowek(kod, nazwa) + "Błąd sumy kontrolnej. Sprawdź poprawność wpisania kodu NIP."_cp + kCRLF;
}
// Lists the patterns one to a line, with " lub" after each but the last. For DE that gives
// "999999999 lub" and then "9999999999". The order of wzorce matters, since the whole text is
// compared.
std::string struktura(const std::string& kod, const std::string& nazwa, const Texts& wzorce) {
    std::string lista;
    for (std::size_t i = 0; i < wzorce.size(); ++i) lista += wzorce[i] + (i + 1 < wzorce.size() ? " lub" : "") + kCRLF;
    return naglowek(kod, nazwa) + "Struktura numeru VAT dla wybranego państwa powinna być określona jako "_cp + kCRLF +
           lista + kCRLF + "Gdzie:" + kCRLF + "9 - cyfra" + kCRLF + "X - litera lub znak";
}
const std::string kPoprawny = std::string("Informacja: ") + "Numer NIP jest wprowadzony prawidłowo."_cp;
const std::string kPozaUnia = std::string("Niepowodzenie: ") + "Nie można sprawdzić NIPu dla tego kraju. Zmień kraj lub kod kraju."_cp;
std::string blad(const std::string& m) { return "Niepowodzenie: " + m; }
// The automatic check asks with the same message the explicit check reports, followed by a blank
// line and the question. Only the prefix and this ending tell the two boxes apart.
std::string pytanie(const std::string& m) { return "Pytanie: " + m + kCRLF + kCRLF + "Czy chcesz poprawić numer NIP?"_cp; }

class RegulyNipuTest : public IdentifierTest {
protected:
    // A field holding that code and number, with a country field showing `kraj` when given.
    Value field(const std::string& kod, const std::string& numer, const char* kraj = nullptr) {
        const Value f = nip();
        // A null kraj means that no country field is attached, while "" attaches one that shows
        // nothing; the cases cover both. The country is attached before the number is set, so it
        // is already in place when the number and code arrive.
        if (kraj) {
            const Value k = text(20, 100);
            send(k, "ustawDana", Value(std::string(kraj)));
            send(f, "ustawPoleKraju", k);
        }
        send(f, "ustawDana", Value(numer), Value(kod));
        return f;
    }
    static std::string allowed(const Value& f) { return get(f, "CiagDopuszczalny").toText(); }
    // Gives -1 when the field has no window, a length that no case expects.
    static int length(const Value& f) { return win(f) ? std::dynamic_pointer_cast<XbpSLE>(win(f))->bufferLength : -1; }
};

TEST_F(RegulyNipuTest, TheExplicitCheckReportsEveryOutcome) {
    struct Case {
        const char* kod;
        const char* numer;
        const char* kraj;
        bool wynik;
        Texts boxes;
    };
    // The sums for the numbers without a code: 1234563218 gives 118, remainder 8, its tenth digit.
    // 1111111111 gives 45, remainder 1, so it passes. 1234567890 gives 230, remainder 10, which no
    // single digit can match. Hyphens are accepted when the code is empty but refused with "PL". A
    // country outside the table returns true here although its box reports a failure, and an empty
    // country field counts as Poland.
    const std::vector<Case> cases = {
        {"", "", nullptr, true, {}},
        {"DE", "", nullptr, true, {}},
        {"", "123-456-32-18", nullptr, true, {kPoprawny}},
        {"", "5260250995", nullptr, true, {kPoprawny}},
        {"", "1111111111", nullptr, true, {kPoprawny}},
        {"", "1234567890", nullptr, false, {blad(sumaKontrolna())}},
        {"", "5260250996", nullptr, false, {blad(sumaKontrolna())}},
        {"", "123456321", nullptr, false, {blad(sumaKontrolna())}},
        // A letter counts as 0 in the sum: 123456321 with X as its ninth digit sums to 111, 111 mod 11 = 1.
        {"", "12345632X1", nullptr, true, {kPoprawny}},
        {"PL", "1234563218", nullptr, true, {kPoprawny}},
        {"PL", "7740001454", nullptr, true, {kPoprawny}},
        {"PL", "123-456-32-18", nullptr, false, {blad(sumaKontrolna("PL"))}},
        {"DE", "12345678", nullptr, false, {blad(struktura("DE", "Niemcy", {"999999999", "9999999999"}))}},
        {"DE", "136695976", nullptr, true, {kPoprawny}},
        {"NL", "004495445B01", nullptr, true, {kPoprawny}},
        {"NL", "004495445C01", nullptr, false, {blad(struktura("NL", "Holandia", {"999999999B99"}))}},
        {"GB", "GD123", nullptr, true, {kPoprawny}},
        {"GB", "HA12", nullptr, false,
         {blad(struktura("GB", "Wielka Brytania", {"999999999", "999999999999", "GD999", "HA999"}))}},
        {"ES", "X1234567L", nullptr, true, {kPoprawny}},
        {"ES", "X12345678", nullptr, true, {kPoprawny}},
        {"ES", "123456789", nullptr, false,
         {blad(struktura("ES", "Hiszpania", {"X99999999", "99999999X", "X9999999X"}))}},
        {"BE", "0403019261", nullptr, true, {kPoprawny}},
        {"FR", "40303265045", nullptr, true, {kPoprawny}},
        {"AT", "U13585627", nullptr, true, {kPoprawny}},
        {"IT", "00743110157", nullptr, true, {kPoprawny}},
        // Only the patterns count for other countries: a wrong German check digit passes.
        {"DE", "136695978", nullptr, true, {kPoprawny}},
        {"US", "123", nullptr, true, {kPozaUnia}},
        {"", "123", "Niemcy", true, {kPozaUnia}},
        {"", "1234563218", "Polska", true, {kPoprawny}},
        {"", "1234567890", "Polska", false, {blad(sumaKontrolna())}},
        {"", "1234567890", "", false, {blad(sumaKontrolna())}},
        {"", "1234563218", "POLSKA", true, {kPoprawny}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kod) + " " + c.numer + " " + (c.kraj ? c.kraj : "-"));
        // The list of boxes grows through the whole test, so only the entries after this mark
        // belong to the current case.
        const std::size_t before = boxes().size();
        const Value f = field(c.kod, c.numer, c.kraj);
        // The answers are lined up before the check runs, one for each box the case expects, and
        // none for a case that should stay silent.
        answer(static_cast<int>(c.boxes.size()));
        EXPECT_EQ(send(f, "waliduj"), Value(c.wynik));
        const Texts all = boxes();
        EXPECT_EQ(Texts(all.begin() + static_cast<long>(before), all.end()), c.boxes);
    }
}

TEST_F(RegulyNipuTest, TheAutomaticCheckSpeaksOnlyOfAWrongNumber) {
    struct Case {
        const char* kod;
        const char* numer;
        const char* kraj;
        bool wynik;
        Texts boxes;
    };
    // Two results differ from the explicit check. A right number brings no box, and a country
    // outside the table returns false without a word, where the explicit check returns true and
    // tells the user. Only a number that breaks a rule raises the question.
    const std::vector<Case> cases = {
        {"", "1234563218", nullptr, true, {}},
        {"", "", nullptr, true, {}},
        {"US", "123", nullptr, false, {}},
        {"", "123", "Niemcy", false, {}},
        {"", "1234567890", nullptr, false, {pytanie(sumaKontrolna())}},
        {"DE", "12345678", nullptr, false, {pytanie(struktura("DE", "Niemcy", {"999999999", "9999999999"}))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kod) + " " + c.numer);
        const std::size_t before = boxes().size();
        const Value f = field(c.kod, c.numer, c.kraj);
        // An answer is given only where a question is due.
        if (!c.boxes.empty()) gui.answerMessageBox(kNie);
        EXPECT_EQ(send(f, "waliduj", Value(true)), Value(c.wynik));
        const Texts all = boxes();
        EXPECT_EQ(Texts(all.begin() + static_cast<long>(before), all.end()), c.boxes);
        // The number is remembered only when the question was asked. For "US" the result is false
        // too, yet the field stays empty.
        EXPECT_EQ(own(f, "cLastAcceptedInvalid"), Value(c.boxes.empty() ? "" : c.numer));
    }
}

TEST_F(RegulyNipuTest, YesGivesTheFocusBackAndADisabledFieldOnlyTellsWhy) {
    const Value f = field("", "1234567890");
    // The focus is moved elsewhere first; otherwise finding it on the field afterwards would prove
    // nothing.
    away();
    gui.answerMessageBox(kTak);
    EXPECT_EQ(send(f, "waliduj", Value(true)), Value(false));
    EXPECT_EQ(gui.focused(), win(f));
    EXPECT_EQ(own(f, "cLastAcceptedInvalid"), Value("1234567890"));

    const Value g = field("", "5260250996");
    away();
    // No leaves the focus where the user went, but the number is remembered just as after Yes.
    gui.answerMessageBox(kNie);
    send(g, "waliduj", Value(true));
    EXPECT_NE(gui.focused(), win(g));
    EXPECT_EQ(own(g, "cLastAcceptedInvalid"), Value("5260250996")) << "remembered whatever the answer";

    const Value h = field("", "5260250996");
    // The user cannot correct a disabled field, so even the automatic check shows the plain
    // failure box in place of the question. The number is remembered here as well.
    send(h, "disable");
    const std::size_t before = boxes().size();
    answer(1);
    EXPECT_EQ(send(h, "waliduj", Value(true)), Value(false));
    ASSERT_EQ(boxes().size(), before + 1);
    EXPECT_EQ(boxes().back(), blad(sumaKontrolna()));
    EXPECT_EQ(own(h, "cLastAcceptedInvalid"), Value("5260250996"));
}

TEST_F(RegulyNipuTest, ATextSplitsIntoCodeAndNumber) {
    const Value cls = ClassObject("PoleNipu");
    auto parts = [&](const std::string& t) {
        // parsuj gives an array of two texts, read from index 1: the code, then the number.
        const Value v = send(cls, "parsuj", Value(t));
        return Texts{v.asArray()->get(1).toText(), v.asArray()->get(2).toText()};
    };
    EXPECT_EQ(parts("DE 123456789"), (Texts{"DE", "123456789"}));
    EXPECT_EQ(parts("PL1234563218"), (Texts{"PL", "1234563218"}));
    EXPECT_EQ(parts("1234563218"), (Texts{"", "1234563218"}));
    // Small letters do not make a code, so the whole text stays as the number. A space after a
    // real code is dropped, as in "DE 123456789", but it is not required, as "PL1234563218" shows.
    EXPECT_EQ(parts("de 1"), (Texts{"", "de 1"}));
    EXPECT_EQ(parts(" DE 1"), (Texts{"", " DE 1"})) << "the text is not trimmed before the test";
    // The code is compared with its case: "PL" is in the table while "pl" counts as outside it. An
    // empty code does not.
    for (const auto& [kod, poza] : std::vector<std::pair<std::string, bool>>{
             {"", false}, {"PL", false}, {"HU", false}, {"US", true}, {"pl", true}})
        EXPECT_EQ(send(cls, "kodKrajuZPozaUnii", Value(kod)), Value(poza)) << kod;
}

TEST_F(RegulyNipuTest, TheFormatFollowsTheCodeOnceTheFieldIsCreated) {
    // The last argument leaves the field uncreated. Setting the code then changes the permitted
    // characters at once, while the length stays at 15; for the same code a created field has 11.
    const Value fresh = nip(20, 200, false);
    send(fresh, "ustawKod", Value("FR"));
    EXPECT_EQ(allowed(fresh), "QWERTYUPASDFGHJKLZXCVBNM0123456789");
    EXPECT_EQ(std::dynamic_pointer_cast<XbpSLE>(win(fresh))->bufferLength, 15) << "before creation";

    struct Case {
        const char* kod;
        const char* kraj;
        std::string znaki;
        int dlugosc;
    };
    // The set for a country that is not in the table, which goes with length 15.
    const std::string broad = "QWERTYUIOPASDFGHJKLZXCVBNM0123456789*+-./ ";
    // The lengths follow the longest form accepted: 13 without a code leaves room for ten digits
    // and three hyphens, as in 123-456-32-18, and 12 for NL fits 999999999B99. With "PL" that room
    // is given up as soon as the country field names another country.
    const std::vector<Case> cases = {
        {"FR", nullptr, "QWERTYUPASDFGHJKLZXCVBNM0123456789", 11},
        {"NL", nullptr, "B01234567890", 12},
        {"IE", nullptr, "QWERTYUIOPASDFGHJKLZXCVBNM0123456789*+", 9},
        {"", nullptr, "0123456789-", 13},
        {"US", nullptr, broad, 15},
        {"", "Niemcy", broad, 15},
        {"", "Polska", "0123456789-", 13},
        {"", "", "0123456789-", 13},
        // The name is compared as written here, while the check upper-cases it.
        {"", "POLSKA", broad, 15},
        // Both rows named "Polska" give way to another country, the coded one too.
        {"PL", "Niemcy", broad, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kod) + " " + (c.kraj ? c.kraj : "-"));
        // The number is left empty, so the characters and the length can depend only on the code
        // and the country.
        const Value f = field(c.kod, "", c.kraj);
        EXPECT_EQ(allowed(f), c.znaki);
        EXPECT_EQ(length(f), c.dlugosc);
    }
}

}  // namespace
}  // namespace kad
