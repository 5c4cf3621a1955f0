// A document form with the VAT rate field, its list open, and the settlement
// period field, painted to PNG at 96 and 144 dpi. KAD_SNAPSHOT_DIR keeps them.
#include <string>

#include "platform/gui/Screen.h"
#include "platform/gui/XbpComboBox.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/text/Literal.h"
#include "tests/fields/FieldsFixture.h"
#include "tests/support/LaterClasses.h"
#include "tests/support/Snapshots.h"

namespace kad {
namespace {

// StawkiVAT: the rates of a document line, the item number as the value.
class StawkiObraz : public virtual Object {
public:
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

class PolaDokumentuPicturesTest : public FieldsTest {
protected:
    PolaDokumentuPicturesTest() {
        Publics::set("FormSposobRozliczaniaPodatkuDochodowego", Value(1));
        Publics::set("Kwartaly", Value(makeArray({Value("I kwartał"_cp), Value("II kwartał"_cp),
                                                   Value("III kwartał"_cp), Value("IV kwartał"_cp)})));
        send(ClassObject("PoleStawkiVAT"), "initClass");
    }
    ~PolaDokumentuPicturesTest() override {
        Publics::release("FormSposobRozliczaniaPodatkuDochodowego");
        Publics::release("Kwartaly");
    }
    void bigDialog() {
        dlg->destroy();
        dlg = std::make_shared<XbpDialogScalable>();
        dlg->border = 9;
        Args a{Value(), Value(), pair(60, 40), pair(420, 300)};
        dlg->init(a);
        dlg->create();
        area = objectValue(dlg->area());
    }
    void label(double y, const std::string& text) {
        send(ClassObject("Napis"), "new", area, pair(20, y + 3), Value(text));
    }

    ScopedClass stawki_{StawkiObraz::later()};
};

TEST_F(PolaDokumentuPicturesTest, TheFormPaints) {
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        screen(dpi);
        Screen::setDesktopSize({1920, 1080});
        bigDialog();
        label(220, "Okres");
        const Value period = send(ClassObject("PoleOkresuKsiegowego"), "new", area, pair(130, 220), pair(150, 20));
        send(period, "create");
        send(period, "ustawDana", 8);
        label(180, "Stawka VAT");
        const Value rate = send(ClassObject("PoleStawkiVAT"), "new", area, pair(130, 180 - 170), pair(120, 190));
        send(rate, "create");
        send(rate, "ustawDana", 99);
        const auto box = std::dynamic_pointer_cast<XbpComboBox>(windowOf(rate));
        box->listBoxFocus(Value(true));
        gui.runUntilIdle();
        EXPECT_TRUE(box->listOpen());
        EXPECT_EQ(send(period, "pobierzZawartosc"), Value("III kwartał"_cp));
        EXPECT_EQ(send(rate, "pobierzDana"), Value(99));
        pictures::expectPainted(dlg, "pola-dokumentu-" + std::to_string(dpi), 0.03);
    }
}

}  // namespace
}  // namespace kad
