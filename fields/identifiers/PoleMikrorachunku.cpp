// PoleMikrorachunku: the text field's default length of 15 would cut the
// formatted 26-digit account and show a wrong number, so the field holds 32.
// The address of the tax authority's page is the host's public variable
// AdresStronyMikrorachunku, the authority's public page when the host sets none.
#include "fields/identifiers/PoleMikrorachunku.h"

#include "outside/sibling/Messages.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/Pair.h"
#include "platform/text/Literal.h"
#include "scaling/Pomoc.h"

namespace kad {

namespace {

// The register button in PoleNipu uses another bitmap, so this number belongs to the button made
// in create alone.
constexpr int kBitmapa = 49;
constexpr double kOdstep = 5;
const char* const kAdres = "AdresStronyMikrorachunku";
const char* const kAdresDomyslny = "https://www.podatki.gov.pl/mikrorachunek-podatkowy/";

// Positions and sizes come as pairs counted from 1, so index 1 is x or width and 2 is y or height.
// Anything that is not an array reads as 0.
double at(const Value& pair, std::size_t i) { return pair.isArray() ? pair.asArray()->get(i).toNumber(0) : 0; }

}  // namespace

// The first three arguments are passed on and the fourth is fixed here, so a caller cannot shorten
// the field below kDlugosc.
Value PoleMikrorachunku::init(Args& a) {
    Args base{arg(a, 0), arg(a, 1), arg(a, 2), Value(kDlugosc)};
    return PoleTekstowe::init(base);
}

Value PoleMikrorachunku::create(Args&) {
    // This must come before the base create, which builds the edit control with the setting it
    // finds.
    editable = false;
    Args none;
    PoleTekstowe::create(none);
    const Value me(self());
    const Value owner = send(me, "setOwner");
    const Value pos = send(me, "currentPos");
    const Value size = send(me, "currentSize");
    // The button starts one gap right of the field and shares its y. A field at x 100 that is 200
    // wide puts it at 100 + 200 + 5 = 305.
    oInfo = send(ClassObject("PrzyciskGraficzny"), "new", owner, pairOf(at(pos, 1) + at(size, 1) + kOdstep, at(pos, 2)),
                 pairOf(25, 20), Value(kBitmapa));
    // The field holds the button and the button holds this block, so a strong pointer would make a
    // cycle that keeps both alive. After the field is gone, a click does nothing.
    std::weak_ptr<Object> weak = self();
    set(oInfo, "activate", Value(makeBlock([weak](Args&) {
            if (const auto f = weak.lock()) send(Value(f), "showInfo");
            return Value();
        })));
    set(oInfo, "helpLink", Value(std::static_pointer_cast<Object>(std::make_shared<Pomoc>(
                               Value("Naciśnij jeśli chcesz dowiedzieć się więcej na temat mikrorachunku podatkowego."_cp)))));
    return me;
}

Value PoleMikrorachunku::ustawDana(Args& a) {
    const Value& source = arg(a, 0);
    // The value travels from the source field's pobierzDana through generuj and then format. The
    // source must therefore be an object that answers pobierzDana.
    const Value account = send(ClassObject("Mikrorachunek"), "generuj", send(source, "pobierzDana"));
    Args shown{send(ClassObject("IBAN"), "format", account)};
    // The base version is called by name because this class's own ustawDana would treat the
    // formatted text as another source field.
    return PoleTekstowe::ustawDana(shown);
}

Value PoleMikrorachunku::showInfo() {
    const Value address = Publics::get(kAdres);
    // A host variable that is not text, or is empty, falls back to the default address, so the
    // message does not end without one.
    const std::string page = address.isText() && !address.asText().empty() ? address.asText() : kAdresDomyslny;
    const std::string two = "\r\n\r\n";
    Powiadomienie(
        "Mikrorachunek jest to indywidualny rachunek podatkowy, który służy do wpłat PIT, CIT i VAT. Od 1 stycznia "
        "2020 r. podatnicy i pracodawcy-płatnicy zapłacą PIT, CIT i VAT do urzędu skarbowego za jego pomocą."_cp +
        two + "Podany mikrorachunek jest wygenerowany na podstawie wprowadzonego numer NIP."_cp + two +
        "Powinno się go używać jeżeli prowadzisz działalność gospodarczą, jesteś podatnikiem VAT lub jesteś "
        "płatnikiem podatków, składek na ubezpieczenie społeczne i/lub zdrowotne."_cp +
        two + "\r\n" +
        "Przed użyciem mikrorachunku podatkowego zawsze sprawdź czy zawiera cyfry 10100071222 (począwszy od pozycji "
        "nr 3) oraz twój prawidłowy PESEL lub NIP. "_cp +
        two + "Więcej informacji na "_cp + page);
    return Value(self());
}

Value PoleMikrorachunku::destroy() {
    // Clearing oInfo after destroying the button makes a second destroy skip it and go straight to
    // the base class.
    if (!oInfo.isNil()) {
        send(oInfo, "destroy");
        oInfo = Value();
    }
    return PoleTekstowe::destroy();
}

KAD_REGISTER(PoleMikrorachunku, "PoleMikrorachunku") {
    using P = PoleMikrorachunku;
    // The button's block sends "showInfo" by name, so that entry must keep its spelling or the
    // click finds no method.
    c.parents<PoleTekstowe>()
        .member("oInfo", &P::oInfo)
        .method("init", &P::init)
        .method("create", &P::create)
        .assign("ustawDana", &P::ustawDana)
        .method("showInfo", [](P& p, Args&) { return p.showInfo(); })
        .method("destroy", [](P& p, Args&) { return p.destroy(); });
}

}  // namespace kad
