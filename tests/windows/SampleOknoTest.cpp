// A sample dialog of a host, derived from the modal window, with a group frame,
// a frame, a bar of "OK" and " Anuluj ", the help button and two small
// buttons, paints to PNG at 96 and 144 dpi from what the classes record: the
// dialog's size, not blank, the same bytes twice. KAD_SNAPSHOT_DIR keeps the
// pictures to look at.
#include "controls/Napis.h"
#include "controls/Ramka.h"
#include "controls/RamkaGrupujaca.h"
#include "controls/RamkaPrzyciskow.h"
#include "outside/sibling/OutsideSettings.h"
#include "platform/render/Snapshot.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/text/Literal.h"
#include "tests/support/Snapshots.h"
#include "tests/support/TestFiles.h"
#include "tests/windows/WindowsFixture.h"
#include "windows/OknoModalne.h"

namespace kad {

class OknoPrzykladowe : public OknoModalne {
    KAD_CLASS(OknoPrzykladowe)
};
KAD_REGISTER(OknoPrzykladowe, "OknoPrzykladowe") { c.parents<OknoModalne>(); }

namespace {

using namespace pictures;

void newerRuntime(bool on) {
    OutsideSettings s = OutsideSettings::get();
    s.newerRuntime = on;
    OutsideSettings::set(s);
}

class SampleOknoTest : public WindowsFixture {
protected:
    ~SampleOknoTest() override { newerRuntime(false); }

    std::shared_ptr<OknoModalne> sample() {
        const Value w = send(ClassObject("OknoPrzykladowe"), "new", pair(400, 300), Value("Kontrahent"));
        send(w, "create");
        const Value in = get(w, "drawingArea");
        newerRuntime(true);  // the group frame with its caption labels
        made<RamkaGrupujaca>("RamkaGrupujaca", in, pair(10, 150), pair(380, 140), Value("Dane firmy"));
        newerRuntime(false);  // the frame with its border lines
        made<Napis>("Napis", in, pair(20, 240), Value("Nazwa: Przedsiębiorstwo Żuraw"_cp));
        made<Ramka>("Ramka", in, pair(10, 60), pair(380, 80));
        made<Napis>("Napis", in, pair(20, 100), Value("NIP: 526-000-12-46"));
        auto bar = made<RamkaPrzyciskow>("RamkaPrzyciskow", in);
        bar->dodaj(Value("OK"), Value(kOk));
        bar->dodaj(Value(" Anuluj "), Value(kCancel), Value(), block([](Args&) {}));
        bar->rozmiesc();
        for (int icon : {kCalendar, kWide}) {
            const Value b = send(ClassObject("ProstyPrzycisk"), "new", in, Value(), pair(25, 25), Value(icon));
            send(w, "dodajMalyPrzycisk", b);
        }
        send(w, "organizujMalePrzyciski");
        send(w, "show");
        return std::dynamic_pointer_cast<OknoModalne>(w.asObject());
    }
};

TEST_F(SampleOknoTest, TheSampleDialogPaintsTheSameAtBothScales) {
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        screen(dpi);
        theme(true);
        auto w = sample();
        gui.runUntilIdle();
        EXPECT_FALSE(w->closeSlot.asBlock() == w->bClose.asBlock()) << "the Anuluj button closes it";
        const fs::path first = outDir() / ("okno-" + std::to_string(dpi) + ".png");
        const fs::path second = outDir() / ("okno-" + std::to_string(dpi) + "-again.png");
        render::snapshot(w, first);
        render::snapshot(w, second);
        const Picture pic = read(first);
        EXPECT_EQ(pic.width, w->realSize().asArray()->get(1).toNumber());
        EXPECT_EQ(pic.height, w->realSize().asArray()->get(2).toNumber());
        const Pair area = pairOf(w->drawingAreaCurrentSize());  // logical, rounded from device pixels
        EXPECT_NEAR(area.first, 400, 1);
        EXPECT_NEAR(area.second, 300, 1);
        EXPECT_GT(pic.colours, 30u);
        EXPECT_GT(pic.inked, 0.1);
        EXPECT_EQ(testfiles::readOs(first), testfiles::readOs(second));
        send(Value(w), "destroy");
    }
}

}  // namespace
}  // namespace kad
