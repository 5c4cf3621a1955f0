// The window stack of the dialog base: order of creation and activation, the
// top visible window, hidden and destroyed windows, removal of a stranger, the
// barcode event, and the stack used from several threads at once.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/gui/AppEvents.h"
#include "platform/gui/FocusManager.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/CallStack.h"
#include "platform/runtime/Dispatch.h"
#include "tests/windows/WindowsFixture.h"
#include "windows/XbpDialogCommon.h"

namespace kad {
namespace {

class WindowStackTest : public WindowsFixture {
protected:
    using Dialog = std::shared_ptr<XbpDialogCommon>;
    // Side by side, so that a click reaches the window it aims at.
    Dialog dialog(bool visible = true) {
        const double x = 20 + 350 * (made_++ % 5);
        return dialogOf<XbpDialogCommon>(pair(x, 100), pair(300, 200), visible);
    }
    int made_ = 0;

    // The stack, as the windows of this test: letters in stack order, bottom first.
    static std::string order(const std::vector<std::pair<char, Dialog>>& named) {
        std::string out;
        for (const auto& w : XbpDialogCommon::windowStack())
            for (const auto& [letter, d] : named)
                if (w.get() == d.get()) out += letter;
        return out;
    }
    static Value top(const Value& except = {}) { return XbpDialogCommon::getTopVisibleWindow(except); }
};

TEST_F(WindowStackTest, ActivationMovesAWindowToTheTopOnce) {
    auto a = dialog(), b = dialog(), c = dialog();
    const std::vector<std::pair<char, Dialog>> named{{'A', a}, {'B', b}, {'C', c}};
    EXPECT_EQ(order(named), "ABC");
    gui.click(a);  // the GUI tells A it became the active window
    EXPECT_EQ(order(named), "BCA");
    EXPECT_TRUE(same(top(), a));
    a->setDisplayFocus();
    a->setDisplayFocus();
    EXPECT_EQ(order(named), "BCA");
    // by name, as the class method the system sends
    EXPECT_TRUE(same(send(ClassObject("XbpDialogCommon"), "getTopVisibleWindow"), a));
}

TEST_F(WindowStackTest, TheStackIsOneClassVariableOfEveryDialogClassByName) {
    auto a = dialog(), b = dialog();
    auto modal = send(ClassObject("OknoModalne"), "new", pair(200, 100));
    const std::vector<std::pair<char, Dialog>> named{{'A', a}, {'B', b}};
    // Protected: outside the dialog classes the name is unknown.
    EXPECT_TRUE(guarded([&] { get(Value(a), "aWindowStack"); }));
    EXPECT_TRUE(guarded([&] { set(modal, "aWindowStack", Value(makeArray())); }));
    SenderScope asDialog(XbpDialogCommon::staticClass());
    // Read through an instance, through the class and through a subclass: one stack.
    for (const Value& through : {Value(a), ClassObject("XbpDialogCommon"), modal}) {
        const Value stack = get(through, "aWindowStack");
        ASSERT_TRUE(stack.isArray());
        ASSERT_GE(stack.asArray()->size(), 2u);
        const auto& items = stack.asArray()->items();
        EXPECT_TRUE(same(items[items.size() - 2], a));
        EXPECT_TRUE(same(items.back(), b)) << "the last element is the top";
    }
    // Assigning the array back in another order reorders the stack; a repeated
    // window is kept once.
    set(Value(a), "aWindowStack", Value(makeArray({Value(b), Value(a), Value(b)})));
    EXPECT_EQ(order(named), "AB");
    set(modal, "aWindowStack", Value(makeArray({Value(b), Value(a)})));
    EXPECT_EQ(order(named), "BA");
    EXPECT_TRUE(same(top(), a));
    b->destroy();
    EXPECT_EQ(order(named), "A");
}

TEST_F(WindowStackTest, TheExceptedWindowIsNeverTheAnswer) {
    auto a = dialog(), b = dialog(), c = dialog();
    EXPECT_TRUE(same(top(Value(c)), b));
    EXPECT_TRUE(same(top(), c));
    send(Value(c), "destroy");
    EXPECT_EQ(c->status(), 0);
    EXPECT_TRUE(same(top(Value(c)), b));
    EXPECT_TRUE(same(top(), b));
}

TEST_F(WindowStackTest, HiddenAndUncreatedWindowsArePassedOver) {
    auto a = dialog(), b = dialog();
    const std::vector<std::pair<char, Dialog>> named{{'A', a}, {'B', b}};
    send(Value(b), "hide");
    EXPECT_EQ(order(named), "A");
    EXPECT_TRUE(same(top(), a));
    b->setDisplayFocus();  // on the stack again, but still hidden
    EXPECT_EQ(order(named), "AB");
    EXPECT_TRUE(same(top(), a));

    auto never = std::make_shared<XbpDialogCommon>();
    Args none;
    never->init(none);
    never->pushToWindowStack();
    EXPECT_TRUE(same(top(), a));

    a->hide();
    EXPECT_TRUE(top().isNil());
}

TEST_F(WindowStackTest, RemovingAWindowNotOnTheStackChangesNothing) {
    auto a = dialog(), b = dialog();
    auto stranger = dialog(false);
    const std::vector<std::pair<char, Dialog>> named{{'A', a}, {'B', b}, {'S', stranger}};
    EXPECT_EQ(order(named), "ABS");  // create pushes even a hidden window
    stranger->removeFromWindowStack();
    EXPECT_EQ(order(named), "AB");
    EXPECT_TRUE(same(stranger->removeFromWindowStack(), stranger));
    EXPECT_EQ(order(named), "AB");
}

TEST_F(WindowStackTest, AnEmptyStackHasNoTopWindow) {
    for (const auto& w : XbpDialogCommon::windowStack()) std::dynamic_pointer_cast<XbpDialogCommon>(w)->destroy();
    EXPECT_TRUE(XbpDialogCommon::windowStack().empty());
    EXPECT_TRUE(top().isNil());
}

// A dialog that takes barcodes: it keeps what its own method got.
class ScanningDialog : public XbpDialogCommon {
public:
    void barcode(const Value& mp1, const Value& mp2) override { calls.push_back("method " + mp1.toText() + "/" + mp2.toText()); }
    std::vector<std::string> calls;
};

TEST_F(WindowStackTest, ABarcodeRunsTheBlockThenTheMethodAndStopsThere) {
    auto d = dialogOf<ScanningDialog>();
    d->barcodeBlock = block([&](Args& a) {
        d->calls.push_back("block " + arg(a, 0).toText() + "/" + arg(a, 1).toText() + (same(arg(a, 2), d) ? " self" : ""));
    });
    PostAppEvent(XbpDialogCommon::kBarcodeEvent, Value("5901234123457"), Value("ean"), Value(d));
    gui.runUntilIdle();
    EXPECT_EQ(d->calls, (std::vector<std::string>{"block 5901234123457/ean self", "method 5901234123457/ean"}));
    // The parent's handler would answer NIL: the window itself means the event stopped here.
    EXPECT_TRUE(same(d->handleEvent(XbpDialogCommon::kBarcodeEvent, Value("1"), Value()), d));
}

TEST_F(WindowStackTest, ABarcodeWithNeitherBlockNorMethodIsIgnored) {
    auto d = dialog();
    EXPECT_TRUE(same(send(Value(d), "handleEvent", Value(134217734), Value("123"), Value()), d));
    EXPECT_TRUE(d->barcodeBlock.isNil());
    EXPECT_TRUE(d->alive());
}

// The wait and progress windows make their dialogs in threads of their own.
// Each step enters the model by name, as their code does, so the threads
// interleave between steps while the watcher scans the stack holding no lock.
TEST_F(WindowStackTest, ThreadsMakingAndDroppingDialogsLeaveACleanStack) {
    std::atomic<bool> done{false};
    std::atomic<int> failures{0};
    std::atomic<int> scans{0};
    {
        GuiRelease letThreadsIn;
        std::thread watcher([&] {
            const Value cls = ClassObject("XbpDialogCommon");
            while (!done) {
                const Value direct = XbpDialogCommon::getTopVisibleWindow();
                const Value byName = send(cls, "getTopVisibleWindow");
                if (!(direct.isNil() || isDerivedFrom(direct, Value("XbpDialogCommon")))) ++failures;
                if (!(byName.isNil() || isDerivedFrom(byName, Value("XbpDialogCommon")))) ++failures;
                ++scans;
            }
        });
        std::vector<std::thread> makers;
        for (int t = 0; t < 4; ++t)
            makers.emplace_back([&] {
                const Value cls = ClassObject("XbpDialogCommon");
                for (int i = 0; i < 1000; ++i) {
                    const Value d = send(cls, "new", Value(), Value(), pair(100, 100), pair(300, 200), Value(), Value(true));
                    send(d, "create");
                    send(d, "setDisplayFocus");
                    if (!send(d, "isVisible").toLogical(false)) ++failures;
                    send(d, "destroy");
                }
            });
        for (auto& m : makers) m.join();
        done = true;
        watcher.join();
    }
    EXPECT_EQ(failures, 0);
    EXPECT_GT(scans, 0);
    EXPECT_TRUE(XbpDialogCommon::windowStack().empty());
    EXPECT_EQ(sendFrom(XbpDialogCommon::staticClass(), ClassObject("XbpDialogCommon"), "aWindowStack")
                  .asArray()
                  ->size(),
              0u);
}

}  // namespace
}  // namespace kad
