// A contractor form with a country code field, a tax number with its check
// and register buttons (one right, one found wrong by its check), and a
// simple tax number field, painted to PNG at 96 and 144 dpi. KAD_SNAPSHOT_DIR keeps them.
#include <string>

#include "platform/gui/Screen.h"
#include "tests/fields/identifiers/IdentifierFixture.h"
#include "tests/support/PictureChecks.h"
#include "tests/support/Snapshots.h"
#include "scaling/ScalableControls.h"

namespace kad {
namespace {

class PolaKontrahentaPicturesTest : public IdentifierTest {
protected:
    void bigDialog() {
        dlg->destroy();
        dlg = std::make_shared<XbpDialogScalable>();
        dlg->border = 9;
        Args a{Value(), Value(), pair(60, 40), pair(420, 240)};
        dlg->init(a);
        dlg->create();
        area = objectValue(dlg->area());
    }
    void label(double y, const std::string& text) { send(ClassObject("Napis"), "new", area, pair(20, y + 3), Value(text)); }
};

TEST_F(PolaKontrahentaPicturesTest, TheFormPaints) {
    theme(true);
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        screen(dpi);
        Screen::setDesktopSize({1920, 1080});
        bigDialog();
        label(170, "Kraj");
        const Value kraj = kodKraju(130, 170);
        send(kraj, "ustawDana", Value("DE"));
        label(140, "NIP");
        const Value nipDe = nip(130, 140, false);
        send(nipDe, "rejestrKontrahentow", Value(makeBlock([](Args&) { return Value(); })), Value());
        send(nipDe, "create");
        send(nipDe, "ustawDana", Value("136695976"), Value("DE"));
        label(110, "NIP (błędny)"_cp);
        const Value wrong = nip(130, 110);
        send(wrong, "ustawDana", Value("5260250996"), Value("PL"));
        answer(1);
        EXPECT_EQ(send(wrong, "waliduj"), Value(false));
        label(80, "NIP prosty");
        const Value simple = send(ClassObject("PoleNipuProste"), "new", area, pair(130, 80));
        send(simple, "create");
        send(simple, "ustawDana", Value("1234563218"), Value("PL"));
        label(50, "Wizytówka"_cp);
        const Value card = nip(130, 50);
        send(card, "ustawDana", Value("004495445B01"), Value("NL"));
        send(card, "wizytowka");
        ASSERT_FALSE(boxes().empty());
        EXPECT_NE(boxes().back().find("PL - Polska"), std::string::npos);
        using namespace pictures;
        const Pixels pic = expectPainted(dlg, "pola-kontrahenta-" + std::to_string(dpi), 0.03);
        const auto at = [&](int x, int y, int w, int h) { return unitsBoxOf(*dlg, *dlg->area(), x, y, w, h, dpi); };
        for (int y : {170, 140, 110, 80, 50}) {
            // The label from its left edge and clear of the field at 130; the field's text from its left.
            const InkFound label = inkIn(pic, at(15, y, 115, 20));
            ASSERT_GT(label.pixels, 20) << y;
            EXPECT_NEAR(label.bounds.x, at(20, y, 1, 1).x, 2 * dpi / 96 + 1) << y;
            EXPECT_TRUE(inkStartsNearLeft(pic, at(130, y, 30, 20).inset(2), 6 * dpi / 96)) << y;
        }
        // The numbers stand right of their country codes, the simple field's code and number in one line.
        for (int y : {140, 110, 50}) EXPECT_TRUE(hasInk(pic, at(178, y, 85, 20).inset(3), 40)) << y;
        const Box simpleBox = at(130, 80, 100, 20).inset(2);
        EXPECT_GT(inkIn(pic, simpleBox).bounds.w, at(0, 0, 60, 1).w) << "PL1234563218 whole";
        EXPECT_TRUE(isBlank(pic, at(240, 80, 100, 20), pic.background(at(240, 80, 100, 20)))) << "no buttons";
    }
}

}  // namespace
}  // namespace kad
