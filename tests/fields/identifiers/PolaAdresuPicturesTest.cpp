// An address form with the REGON field and its register button, the e-mail
// field, the postal code with its town, the insurance title code and the
// micro-account (its 26-digit account whole), and the tax office field with
// its pop-up open, painted to PNG at 96 and 144 dpi. KAD_SNAPSHOT_DIR keeps them.
#include <string>

#include "lists/PolePrzegladarki.h"
#include "outside/host/HostFake.h"
#include "platform/gui/Screen.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/runtime/StdText.h"
#include "platform/text/Literal.h"
#include "tests/fields/identifiers/DaneFirmyFixture.h"
#include "tests/support/PictureChecks.h"
#include "tests/support/Snapshots.h"
#include "tests/support/TestPictures.h"
#include "scaling/ScalableControls.h"

namespace kad {
namespace {

// The fake class is built once and kept by reference in a static, so every fixture registers the
// same one. The handler ignores its arguments and returns a fixed account of 26 digits without
// spaces.
const ClassInfo& mikrorachunek() {
    static ClassInfo& info =
        HostFake::build({"Mikrorachunek", {{"generuj", [](HostFake*, Args&) { return Value("45101000712225260250274000"); }}}, {}});
    return info;
}
// Formatting is scripted as well: the reply is the same 26 digits in groups, whatever is passed
// in. The grouped text read back later therefore shows that the field took its content from this
// class.
const ClassInfo& iban() {
    static ClassInfo& info =
        HostFake::build({"IBAN", {{"format", [](HostFake*, Args&) { return Value("45 1010 0071 2225 2602 5027 4000"); }}}, {}});
    return info;
}
// The form shows the register button but the test never presses it, so wybierz is declared without
// a handler.
const ClassInfo& rejestr() {
    static ClassInfo& info = HostFake::build({"RejestrKontrahentow", {{"wybierz", {}}}, {}});
    return info;
}

// Adds to the company-data fixture what the pictures need: coloured test icons, a table of tax
// offices, a larger scalable dialog and the three fake classes.
class PolaAdresuPicturesTest : public DaneFirmyTest {
protected:
    // The icons are registered before any control is created. Their numbers matter later, when the
    // buttons are found in the painted form by the colours of pictures 105, 34 and 49. KODUS gets
    // one column and two rows, which the pop-up check counts on.
    PolaAdresuPicturesTest() {
        test::addIconPictures({117, 26, 6, 8, 12, 119, 29, 30, 31, 32, 34, 49, 58, 105});
        table("KODUS", {{Value("Pierwszy Urząd Skarbowy w Gdańsku"_cp)}, {Value("Urząd Skarbowy Kraków-Podgórze"_cp)}});
    }
    // Replaces the base fixture's dialog with a larger one and must update area too, because the
    // controls take it as their parent; the old area belongs to the destroyed dialog. It is called
    // once per resolution, after the screen has been set.
    void bigDialog() {
        dlg->destroy();
        dlg = std::make_shared<XbpDialogScalable>();
        dlg->border = 9;
        Args a{Value(), Value(), pair(60, 40), pair(560, 400)};
        dlg->init(a);
        dlg->create();
        area = objectValue(dlg->area());
    }
    // The label sits 3 units above the bottom of its row to line up with the text of the field
    // beside it. Its left edge at 20 is the position the label checks measure against.
    void label(double y, const std::string& text) { send(ClassObject("Napis"), "new", area, pair(20, y + 3), Value(text)); }

    // The registrations last as long as the fixture, so the classes can be found while the form is
    // created and while it is painted.
    ScopedClass mikrorachunek_{mikrorachunek()}, iban_{iban()}, rejestr_{rejestr()};
};

TEST_F(PolaAdresuPicturesTest, TheAddressFormPaints) {
    // The same layout in units is painted at normal scale and at one and a half times that scale,
    // so a size that is not scaled shows up in the second pass.
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        screen(dpi);
        Screen::setDesktopSize({1920, 1080});
        bigDialog();
        label(320, "REGON");
        const Value regon = send(ClassObject("PoleRegonu"), "new", area, pair(150, 320), pair(165, 20));
        send(regon, "create");
        // Adds the register button to the REGON field. It takes the 20 units after the field's own
        // width: 150 + 165 = 315, where its colour is looked for below.
        send(regon, "rejestrKontrahentow");
        send(regon, "ustawDana", Value("123456785"));
        label(290, "E-mail");
        const Value mail = send(ClassObject("PoleEmail"), "new", area, pair(150, 290), pair(300, 20));
        send(mail, "create");
        send(mail, "ustawDana", Value("biuro@przyklad-firmy.com.pl"));
        label(260, "Kod pocztowy");
        const Value code = send(ClassObject("PoleKodu"), "new", area, pair(150, 260));
        send(code, "Create");
        set(code, "UstawDana", Value("31-415"));
        const Value town = send(ClassObject("PoleTekstowe"), "new", area, pair(220, 260), pair(230, 20), Value(40));
        send(town, "create");
        send(town, "ustawDana", Value("Kraków"_cp));
        label(230, "Tytuł ubezpieczenia"_cp);
        const Value title = send(ClassObject("PoleKoduTytuluUbezpieczenia"), "new", area, pair(150, 230));
        send(title, "create");
        send(title, "ustawDana", Value("011000"));
        label(200, "NIP");
        const Value nip = send(ClassObject("PoleTekstowe"), "new", area, pair(150, 200), pair(120, 20));
        send(nip, "create");
        send(nip, "ustawDana", Value("5260250274"));
        label(170, "Mikrorachunek");
        const Value account = send(ClassObject("PoleMikrorachunku"), "new", area, pair(150, 170), pair(260, 20));
        send(account, "create");
        // The account field is given the NIP field itself and not its text, so the NIP has to be
        // created and filled first.
        send(account, "ustawDana", nip);
        label(140, "Urząd skarbowy"_cp);
        const Value office = send(ClassObject("PoleUrzeduSkarbowego"), "new", area, pair(150, 140), pair(300, 20));
        send(office, "create");
        // The values are read back before painting, so a wrong value is reported as such and not
        // just as a strange picture. Trimming keeps padding out of the comparison.
        EXPECT_EQ(AllTrim(send(account, "pobierzDana").toText()), "45 1010 0071 2225 2602 5027 4000");
        EXPECT_EQ(get(code, "PobierzDana"), Value("31-415"));
        EXPECT_EQ(get(title, "pobierzDana"), Value("011000"));
        using namespace pictures;
        const Pixels pic = expectPainted(dlg, "pola-adresu-" + std::to_string(dpi), 0.03);
        // Converts a box in dialog units into pixels of the painted picture at the current
        // resolution, so the checks below can use the coordinates the controls were created with.
        const auto at = [&](int x, int y, int w, int h) { return unitsBoxOf(*dlg, *dlg->area(), x, y, w, h, dpi); };
        // Each label from its left edge and clear of the field column at 150.
        for (int y : {290, 260, 230, 200, 170, 140}) {
            // The box runs from 15 to 150, up to the field column and 5 units before the label's
            // left edge, so ink that starts too early is also seen.
            const InkFound label = inkIn(pic, at(15, y, 135, 20));
            ASSERT_GT(label.pixels, 20) << y;
            // The tolerance grows with the scale: 3 pixels at 96 dpi and 4 at 144.
            EXPECT_NEAR(label.bounds.x, at(20, y, 1, 1).x, 2 * dpi / 96 + 1) << y;
        }
        // The entries' texts from their left, inside their frames (the account's 26 digits whole).
        for (const Box& entry : {at(150, 320, 145, 20), at(150, 290, 300, 20), at(220, 260, 230, 20),
                                 at(150, 200, 120, 20), at(150, 170, 260, 20)}) {
            // The inset leaves the frame out, as its line would otherwise count as ink. The REGON
            // entry is taken as 145 wide because the last 20 units of its 165 belong to the check
            // button.
            EXPECT_TRUE(hasInk(pic, entry.inset(2), 20)) << entry;
            EXPECT_TRUE(inkStartsNearLeft(pic, entry.inset(2), 6 * dpi / 96)) << entry;
        }
        // The digits are bounded from both sides: wider than 150 units, so the number is not cut,
        // and ending before the right frame, so it does not run over it.
        const InkFound digits = inkIn(pic, at(150, 170, 260, 20).inset(2));
        EXPECT_GT(digits.bounds.w, at(0, 0, 150, 1).w) << "the account is not cut short";
        EXPECT_LT(digits.bounds.right(), at(150, 170, 260, 20).right() - 2);
        // REGON's check button (picture 105) at the entry's right end, the register button (picture 34) after it;
        // the account's information button (picture 49) 5 units right of its field.
        EXPECT_TRUE(hasColour(pic, at(295, 320, 20, 20), testPictureColour(105), 100));
        EXPECT_TRUE(hasColour(pic, at(315, 320, 20, 20), testPictureColour(34), 100));
        // The button's box starts at 415, which is the field's left edge 150 plus its width 260
        // plus the gap of 5.
        EXPECT_TRUE(hasColour(pic, at(415, 170, 25, 20), testPictureColour(49), 100));
        // The office's pop-up over its one column.
        focus(office);
        // Typing a letter opens the pop-up, and the event loop has to run until idle before the
        // window can be looked for.
        gui.type("U");
        gui.runUntilIdle();
        // The cast gives access to the lookup's own members, its window and its browse, which are
        // needed to locate the cells.
        const auto lookup = std::dynamic_pointer_cast<PolePrzegladarki>(office.asObject());
        ASSERT_TRUE(lookup->Okno.isObject());
        const auto popup = windowOf(lookup->Okno);
        const Pixels list = expectPainted(popup, "urzad-skarbowy-lista-" + std::to_string(dpi), 0.03);
        // The two offices one a line under the heading, the first under the cursor; nothing below them.
        auto grid = std::dynamic_pointer_cast<XbpBrowse>(lookup->Przegladarka.asObject());
        ASSERT_TRUE(grid);
        // Cells are addressed by column and then row, both from 1, so these are the first two rows
        // of the single column.
        const Box first = cellBoxOf(*popup, *grid, 1, 1), second = cellBoxOf(*popup, *grid, 1, 2);
        EXPECT_TRUE(hasInk(list, first.inset(2), 40));
        EXPECT_TRUE(hasInk(list, second.inset(2), 40));
        // Only one of the two rows may carry the cursor, so their background colours have to
        // differ.
        EXPECT_NE(list.background(first), list.background(second)) << "the cursor's row";
        EXPECT_TRUE(isBlank(list, cellBoxOf(*popup, *grid, 1, 3).inset(2))) << "no third office";
        EXPECT_TRUE(hasInk(list, headingBoxOf(*popup, *grid, 1).inset(2), 20));
        // Leaves the pop-up by keyboard before the next pass destroys the dialog under it.
        gui.press(key::Esc);
    }
}

}  // namespace
}  // namespace kad
