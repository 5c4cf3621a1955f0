// The main window with its side panel, the splitter, the warning bar and three
// child windows, one of them minimised, paints to PNG at 96 and 144 dpi from
// what the classes record: the window's size, not blank, the same bytes twice.
#include "platform/gui/Colors.h"
#include "platform/gui/XbpIWindow.h"
#include "platform/gui/XbpScrollBar.h"
#include "platform/render/Snapshot.h"
#include "platform/text/Literal.h"
#include "scaling/ScalableControls.h"
#include "tests/support/PictureChecks.h"
#include "tests/support/Snapshots.h"
#include "tests/support/TestFiles.h"
#include "tests/windows/MainWindowFixture.h"

namespace kad {
namespace {

using namespace pictures;

class MainWindowPictureTest : public MainWindowFixture {};

TEST_F(MainWindowPictureTest, TheMainWindowWithItsChildrenPaintsTheSameAtBothScales) {
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        screen(dpi);
        theme(true);
        rememberPlacement(true);  // a normal window, not the whole desktop
        app->fiscorra = true;
        mainwindow::DaneRoczne::newest() = false;
        auto main = mainWindow();
        main->initSplitBar();
        send(Value(main), "setTitle", Value("Kadmoria - Przykładowa Firma"_cp));
        auto a = normal(main, "Kontrahenci", pair(10, 200), pair(300, 160));
        auto b = normal(main, "Faktury sprzedaży[2]"_cp, pair(260, 120), pair(280, 150));
        auto c = normal(main, "Magazyn", pair(40, 40), pair(250, 120));
        made<XbpStaticScalable>("Napis", a->drawingArea(), pair(10, 120), Value("Nazwa: Przedsiębiorstwo Żuraw"_cp));
        send(Value(c), "setFrameState", Value(1));
        gui.runUntilIdle();
        ASSERT_TRUE(main->oInformacja.isObject());

        const fs::path first = outDir() / ("glowne-okno-" + std::to_string(dpi) + ".png");
        const fs::path second = outDir() / ("glowne-okno-" + std::to_string(dpi) + "-again.png");
        render::snapshot(main, first);
        render::snapshot(main, second);
        const Picture pic = read(first);
        EXPECT_EQ(pic.width, main->size().w);
        EXPECT_EQ(pic.height, main->size().h);
        EXPECT_EQ(main->size().w, 800 * dpi / 96);
        EXPECT_GT(pic.colours, 30u);
        EXPECT_GT(pic.inked, 0.2);
        EXPECT_EQ(testfiles::readOs(first), testfiles::readOs(second));
        send(Value(main), "destroy");
        Publics::release("GOkno");
    }
}

TEST_F(MainWindowPictureTest, AMainWindowSmallerThanItsListShowsBothScrollBars) {
    screen(96);
    theme(true);
    rememberPlacement(true);
    auto main = mainWindow();
    main->initSplitBar();
    main->setSize({1000, 650});
    auto list = normal(main, "Kontrahenci", pair(10, -300), pair(900, 800));
    // A white list body, so that whatever of it shows where it should not is seen.
    list->area()->setColorBG(Colour{GraMakeRGBColor(255, 255, 255)});
    EXPECT_LT(list->pos().y, 0);
    gui.runUntilIdle();
    auto area = main->area();
    auto h = area->horizontalBar();
    auto v = area->verticalBar();
    ASSERT_TRUE(h && v);
    EXPECT_TRUE(h->isVisible() && v->isVisible());
    const fs::path png = outDir() / "glowne-okno-1000x650.png";
    render::snapshot(main, png);
    const Picture pic = read(png);
    EXPECT_EQ(pic.width, 1000);
    EXPECT_EQ(pic.height, 650);
    // Where the two bars meet, the area shows as it does beside the list: none of the list shows there.
    const Pixels px = Pixels::load(png);
    const Box vBox = boxOf(*main, *v), hBox = boxOf(*main, *h), areaBox = boxOf(*main, *area);
    const uint32_t plain = px.at(areaBox.x + 4, areaBox.y + areaBox.h / 2);
    EXPECT_TRUE(isBlank(px, Box{vBox.x, hBox.y, vBox.w, hBox.h}, plain));
    send(Value(main), "destroy");
    Publics::release("GOkno");
}

}  // namespace
}  // namespace kad
