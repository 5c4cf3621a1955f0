// A document form with the VAT register kind, the settlement period, the VAT rate, and the transaction
// type field with its companion and its list open (the long texts whole), painted to PNG at 96 and 144 dpi. KAD_SNAPSHOT_DIR keeps them.
#include <string>
#include <tuple>

#include "platform/gui/Screen.h"
#include "platform/gui/XbpComboBox.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/text/Literal.h"
#include "tests/fields/FieldsFixture.h"
#include "tests/support/LaterClasses.h"
#include "tests/support/PictureChecks.h"
#include "tests/support/Snapshots.h"
#include "scaling/ScalableControls.h"

namespace kad {
namespace {

// StawkiVAT: the rates of a document line, the item number as the value.
class StawkiObraz : public virtual Object {
public:
    // Stands in for the class of VAT rates. It fills the field it is given with seven items
    // through addItem, and the two conversions pass a number through unchanged, so the data of the
    // rate field is the item number itself. A missing value becomes 1 on the way into the field.
    static const ClassInfo& later() {
        return later::standIn<StawkiObraz>("StawkiVAT", [](ClassBuilder<StawkiObraz>& c) {
            c.classMethod("wypelnijPole",
                          [](const ClassInfo&, Args& a) {
                              for (const char* t : {"23%", "8%", "5%", "0%", "0% techniczne", "zw.", "np."})
                                  send(arg(a, 0), "addItem", Value(t));
                              return Value();
                          })
                .classMethod("wPoluZwijanym", [](const ClassInfo&, Args& a) { return Value(arg(a, 0).toNumber(1)); })
                .classMethod("zPolaZwijanego", [](const ClassInfo&, Args& a) { return arg(a, 0); });
        });
    }
    KAD_LATER_VIEW(StawkiObraz)
};

// oFirma: a VAT payer.
class FirmaObraz : public virtual Object {
public:
    // The company pays VAT and, through the field below, also makes exempt sales. The register
    // names therefore appear in their longer wording, which tests the width of the field better.
    static const ClassInfo& later() {
        return later::standIn<FirmaObraz>("FirmaObraz", [](ClassBuilder<FirmaObraz>& c) {
            c.method("CzyWVAT", [](FirmaObraz&, Args&) { return Value(true); })
                .member("sprzedazZwolniona", &FirmaObraz::zwolniona);
        });
    }
    KAD_LATER_VIEW(FirmaObraz)
    Value zwolniona = Value(true);
};

// Extends the general field fixture with the public variables, the company and the rates that the
// document fields look up by name.
class PolaDokumentuPicturesTest : public FieldsTest {
protected:
    PolaDokumentuPicturesTest() {
        Publics::set("FormSposobRozliczaniaPodatkuDochodowego", Value(1));
        Publics::set("Kwartaly", Value(makeArray({Value("I kwartał"_cp), Value("II kwartał"_cp),
                                                   Value("III kwartał"_cp), Value("IV kwartał"_cp)})));
        send(ClassObject("PoleStawkiVAT"), "initClass");
        Publics::set("oFirma", Value(std::make_shared<FirmaObraz>()));
        Publics::set("RokKsiegowy", Value(2024));
    }
    // Removes the four public variables again so that tests run later in the same process do not
    // see them. The company has no other owner here, so releasing oFirma gives up the fixture's
    // hold on it.
    ~PolaDokumentuPicturesTest() override {
        Publics::release("oFirma");
        Publics::release("RokKsiegowy");
        Publics::release("FormSposobRozliczaniaPodatkuDochodowego");
        Publics::release("Kwartaly");
    }
    // Swaps the fixture's dialog for a taller scalable one and refreshes area, the parent of every
    // control created afterwards. The height of 480 leaves room for the open transaction list
    // below its field.
    void bigDialog() {
        dlg->destroy();
        dlg = std::make_shared<XbpDialogScalable>();
        dlg->border = 9;
        Args a{Value(), Value(), pair(60, 40), pair(560, 480)};
        dlg->init(a);
        dlg->create();
        area = objectValue(dlg->area());
    }
    // Places a caption at 20 units from the left, raised by 3 to match the text of the field in
    // its row.
    void label(double y, const std::string& text) {
        send(ClassObject("Napis"), "new", area, pair(20, y + 3), Value(text));
    }

    // Keeps StawkiVAT registered for the whole test, so it is available when the rate field is
    // created and when its value is read.
    ScopedClass stawki_{StawkiObraz::later()};
};

TEST_F(PolaDokumentuPicturesTest, TheFormPaints) {
    // The form is built anew at both resolutions from the same units, so nothing computed for one
    // scale is carried over to the other.
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        screen(dpi);
        Screen::setDesktopSize({1920, 1080});
        bigDialog();
        label(400, "Rejestr VAT");
        // Position and size cover the closed field together with its drop-down list, measured from
        // the bottom. The box starts at 400 - 280 = 120 and is 300 high, so it ends at 420 and the
        // visible entry takes the top 20 units, level with its label at 400.
        const Value kind = send(ClassObject("PoleRejestru"), "new", area, pair(130, 400 - 280), pair(400, 300));
        send(kind, "create");
        set(kind, "bSymbol", Value(makeBlock([](Args&) { return Value("PZ "); })));
        set(kind, "bKsiega", Value(makeBlock([](Args&) { return Value(10); })));
        send(kind, "ustawDana", 5);
        label(370, "Okres");
        const Value period = send(ClassObject("PoleOkresuKsiegowego"), "new", area, pair(130, 370), pair(140, 20));
        send(period, "create");
        // The period is given as a month number. Month 8 lies in the third quarter, so the field
        // is expected to show "III kwartał" from the Kwartaly array.
        send(period, "ustawDana", 8);
        send(ClassObject("Napis"), "new", area, pair(300, 373), Value("Stawka VAT"));
        // The same reckoning applies here: from 200 with a height of 190 the box ends at 390,
        // which puts the entry in the row at 370.
        const Value rate = send(ClassObject("PoleStawkiVAT"), "new", area, pair(390, 370 - 170), pair(120, 190));
        send(rate, "create");
        // The value 99 is beyond the seven items of the list, but it must still come back
        // unchanged when it is read below.
        send(rate, "ustawDana", 99);
        label(310, "Transakcja");
        const Value type = send(ClassObject("PoleTypuTransakcji"), "new", area, pair(130, 310), pair(400, 20));
        // Register kind 1 is set before creation, so the field is created for the supply side and
        // offers the matching transaction types.
        send(type, "ustawRodzajRejestru", 1);
        send(type, "create");
        label(340, "Usługa"_cp);
        const Value other = send(ClassObject("PoleTekstowe"), "new", area, pair(130, 340), pair(400, 22));
        send(other, "create");
        set(type, "nazwaUsl", other);
        send(type, "ustawDana", 6);
        // The change handler is sent explicitly after the value. The companion field has been
        // attached before it, and its text is put in last, so nothing the handler does to the
        // companion can replace the text the picture should show.
        send(type, "zmianaTypuTransakcji");
        send(other, "ustawDana", Value("Usługi budowlane w Niemczech"_cp));
        const auto box = std::dynamic_pointer_cast<XbpComboBox>(windowOf(type));
        // Opens the drop-down from code. Pending events are then processed, so that the list is
        // open and drawn when the picture is taken.
        box->listBoxFocus(Value(true));
        gui.runUntilIdle();
        EXPECT_TRUE(box->listOpen());
        EXPECT_EQ(send(period, "pobierzZawartosc"), Value("III kwartał"_cp));
        EXPECT_EQ(send(rate, "pobierzDana"), Value(99));
        EXPECT_EQ(send(type, "pobierzDana"), Value(6));
        EXPECT_EQ(send(kind, "pobierzDana"), Value(5));
        using namespace pictures;
        const Pixels pic = expectPainted(dlg, "pola-dokumentu-" + std::to_string(dpi), 0.03);
        // Maps dialog units to pixels of the picture, with the current scale taken into account.
        const auto at = [&](int x, int y, int w, int h) { return unitsBoxOf(*dlg, *dlg->area(), x, y, w, h, dpi); };
        // The labels from their left edges, each clear of its field.
        for (const auto& [x, y, w] : {std::tuple{20, 400, 110}, {20, 370, 110}, {20, 340, 110}, {20, 310, 110}, {300, 370, 90}}) {
            // The box starts 5 units before the label and stops short of the field: 15 + 110 = 125
            // against a field at 130, and 295 + 90 = 385 against one at 390.
            const InkFound label = inkIn(pic, at(x - 5, y, w, 20));
            ASSERT_GT(label.pixels, 20) << y;
            EXPECT_NEAR(label.bounds.x, at(x, y, 1, 1).x, 2 * dpi / 96 + 1) << x << "," << y;
        }
        // The fields' texts from their left, inside their frames (the lists' buttons at their right ends).
        for (const Box& entry : {at(130, 400, 380, 20), at(130, 370, 120, 20), at(390, 370, 100, 20), at(130, 340, 400, 22),
                                 at(130, 310, 380, 20)}) {
            // The entries leave out the last 20 units of each drop-down field, where the button
            // is, and the inset of 3 leaves out the frame. What remains may hold ink only from the
            // text.
            EXPECT_TRUE(hasInk(pic, entry.inset(3), 20)) << entry;
            EXPECT_TRUE(inkStartsNearLeft(pic, entry.inset(3), 6 * dpi / 96)) << entry;
        }
        // The transaction list lies open under its field, its ten kinds one a line, the chosen one marked.
        const Box open = at(130, 110, 400, 200);
        // Two counts are kept over the ten lines: lines that hold text, and lines whose background
        // differs from that of the whole list.
        int lines = 0, marked = 0;
        for (int y = 0; y < 10; ++y) {
            // Multiplying before dividing keeps rounding errors from adding up down the list. With
            // a list 200 pixels high the third line starts at 2 * 200 / 10 + 2 = 42 and is 16
            // high, clear of its neighbours. The left half is enough, since the texts begin there.
            const Box line{open.x + 4, open.y + y * open.h / 10 + 2, open.w / 2, open.h / 10 - 4};
            lines += hasInk(pic, line, 20);
            marked += pic.background(line) != pic.background(open);
        }
        // One line may fall short of the ink limit without failing the test, but the marked line
        // must be exactly one.
        EXPECT_GE(lines, 9) << open;
        EXPECT_EQ(marked, 1) << "one line in the chosen kind's colour";
    }
}

}  // namespace
}  // namespace kad
