// The options editor window as it paints before a page is chosen: the menu
// panel in the theme colour, the split bar, OK and Anuluj under the page area.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editors/OknoEdycjiOpcji.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/ScopedClass.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/LaterClasses.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/ScreenAtDpi.h"
#include "tests/support/Snapshots.h"
#include "tests/support/TestPictures.h"

namespace kad::test {
namespace {

// The side menu paints nothing of its own here: the panel shows through.
class PustyMenu : public virtual Object {
public:
    static const ClassInfo& later() {
        return later::standIn<PustyMenu>("Menu", [](ClassBuilder<PustyMenu>& c) {
            c.member("ForceLeft", &PustyMenu::ForceLeft)
                .method("init", [](PustyMenu& m, Args&) { return Value(m.self()); })
                .method("setSize", [](PustyMenu&, Args&) { return Value(); })
                .method("reload", [](PustyMenu&, Args&) { return Value(); })
                .method("select", [](PustyMenu&, Args&) { return Value(true); });
        });
    }
    KAD_LATER_VIEW(PustyMenu)
    bool ForceLeft = false;
};

class OknoEdycjiOpcjiPictureTest : public GuiFixture {
protected:
    OknoEdycjiOpcjiPictureTest() {
        for (int step : kScaleSteps)
            std::filesystem::create_directories(program.root() / "Biblioteki" / "Grafika" /
                                                iconLibrary(step).substr(19, 10));
        addAllIconPictures();
    }
    ~OknoEdycjiOpcjiPictureTest() override {
        ResourceStore::clear();
        screenAt(96);
    }
    ProgramFolder program{std::initializer_list<const char*>{}};
    later::LaterClasses rights;
    ScopedClass menuClass{PustyMenu::later()};
};

TEST_F(OknoEdycjiOpcjiPictureTest, TheWindowWithoutAPagePaints) {
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        screenAt(dpi);
        const Value w = send(ClassObject("OknoEdycjiOpcji"), "Stworz");
        auto window = std::dynamic_pointer_cast<XbpWindow>(w.asObject());
        ASSERT_TRUE(window);
        pictures::expectPainted(window, "options-editor-empty-" + std::to_string(dpi));
        send(w, "destroy");
    }
}

}  // namespace
}  // namespace kad::test
