// The micro-account field: the host's account for the source field's
// identifier, formatted by the host and shown whole, no typing, the notice
// button 5 units right of the field at any size, and destroy taking it along.
#include <string>

#include "fields/identifiers/PoleMikrorachunku.h"
#include "outside/host/HostCalls.h"
#include "outside/host/HostFake.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/text/Literal.h"
#include "tests/fields/identifiers/DaneFirmyFixture.h"

namespace kad {
namespace {

// The host's account from the identifier's digits, and its IBAN grouping.
const ClassInfo& mikrorachunek() {
    // A prefix of 13 digits and the identifier padded with zeros to 13 make 26 digits. The
    // identifier 5260250274 becomes 5260250274000, so the account ends in those digits.
    static ClassInfo& info = HostFake::build(
        {"Mikrorachunek",
         {{"generuj", [](HostFake*, Args& a) { return Value("4510100071222" + PadR(AllTrim(arg(a, 0).toText()), 13, '0')); }}},
         {}});
    return info;
}
const ClassInfo& iban() {
    static ClassInfo& info = HostFake::build({"IBAN",
                                              {{"format",
                                                [](HostFake*, Args& a) {
                                                    const std::string n = arg(a, 0).toText();
                                                    std::string out = n.substr(0, 2);
                                                    // The first two digits stand alone and the other 24
                                                    // follow in groups of four, so 26 digits become 32
                                                    // characters with the blanks.
                                                    for (std::size_t i = 2; i < n.size(); i += 4) out += " " + n.substr(i, 4);
                                                    return Value(out);
                                                }}},
                                              {}});
    return info;
}

// The two host classes give answers that can be worked out by hand, so a wrong character in the
// field points to the field and not to the account.
class PoleMikrorachunkuTest : public DaneFirmyTest {
protected:
    // Only the width varies, because the place of the notice button depends on it.
    Value field(double width = 250) {
        const Value f = send(ClassObject("PoleMikrorachunku"), "new", area, pair(20, 200), pair(width, 20));
        send(f, "create");
        return f;
    }

    ScopedClass mikrorachunek_{mikrorachunek()};
    ScopedClass iban_{iban()};
};

TEST_F(PoleMikrorachunkuTest, TheFieldShowsTheHostsFormattedAccountWhole) {
    const Value f = field();
    const Value nip = text(20, 100);
    send(nip, "ustawDana", Value("5260250274"));
    // The source field itself is handed over, not its text; the micro-account field reads the
    // identifier from it.
    send(f, "ustawDana", nip);
    // Compared without trimming, so the text must be exactly the 32 characters, neither cut nor
    // padded.
    EXPECT_EQ(send(f, "pobierzDana").toText(), "45 1010 0071 2225 2602 5027 4000") << "all 26 digits";
    const Value pesel = text(20, 60);
    // This identifier already has 13 digits and gets no zeros. It also shows that a second source
    // replaces the first account completely.
    send(pesel, "ustawDana", Value("8001011234500"));
    send(f, "ustawDana", pesel);
    EXPECT_EQ(AllTrim(send(f, "pobierzDana").toText()), "45 1010 0071 2228 0010 1123 4500") << "replaced";
    // The user cannot type into it.
    focus(f);
    // The field has the focus, so the keys do reach it and are refused there.
    gui.type("123");
    EXPECT_EQ(AllTrim(send(f, "pobierzDana").toText()), "45 1010 0071 2228 0010 1123 4500");
}

TEST_F(PoleMikrorachunkuTest, TheNoticeButtonStandsFiveUnitsRightAndGoesWithTheField) {
    for (double width : {150.0, 250.0, 333.0}) {
        SCOPED_TRACE(width);
        const Value f = field(width);
        // For a width of 150 the button stands at 20 + 150 + 5 = 175, for 333 at 358.
        EXPECT_EQ(pairOf(send(get(f, "oInfo"), "currentPos")), (Pair{20 + width + 5, 200}));
        // Each field is removed before the next one is made in the same place.
        send(f, "destroy");
    }
    Publics::set("AdresStronyMikrorachunku", Value("https://example.gov.pl/mikrorachunek"));
    const Value f = field();
    // This reference is kept so that the button can still be asked about after the field has let
    // go of it.
    const Value info = get(f, "oInfo");
    gui.answerMessageBox(1);
    gui.click(win(info));
    // The box comes up only when the event loop handles the click.
    gui.runUntilIdle();
    const std::string two = "\r\n\r\n";
    EXPECT_EQ(lastBox(),
              "Mikrorachunek jest to indywidualny rachunek podatkowy, który służy do wpłat PIT, CIT i VAT. Od 1 "
              "stycznia 2020 r. podatnicy i pracodawcy-płatnicy zapłacą PIT, CIT i VAT do urzędu skarbowego za jego "
              "pomocą."_cp +
                  two + "Podany mikrorachunek jest wygenerowany na podstawie wprowadzonego numer NIP."_cp + two +
                  "Powinno się go używać jeżeli prowadzisz działalność gospodarczą, jesteś podatnikiem VAT lub jesteś "
                  "płatnikiem podatków, składek na ubezpieczenie społeczne i/lub zdrowotne."_cp +
                  two + "\r\n" +
                  "Przed użyciem mikrorachunku podatkowego zawsze sprawdź czy zawiera cyfry 10100071222 (począwszy od "
                  "pozycji nr 3) oraz twój prawidłowy PESEL lub NIP. "_cp +
                  two + "Więcej informacji na https://example.gov.pl/mikrorachunek"_cp);
    // The public belongs to this test alone and the fixture does not release it, so it is removed
    // here.
    Publics::release("AdresStronyMikrorachunku");
    send(f, "destroy");
    EXPECT_TRUE(get(f, "oInfo").isNil());
    // A status of 1 is that of a living window. Anything else shows that the button was destroyed
    // and not merely dropped from oInfo.
    EXPECT_NE(win(info)->status(), 1);
}

}  // namespace
}  // namespace kad
