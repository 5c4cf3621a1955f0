// The model lock at the entries: a send or member access by name to a part,
// a GUI function by name and the dispatch of an event each hold it on whatever
// thread they run, so the part's code finds it held; C++ that works on a part
// from a thread without entering is caught by the lock check and named.
#include <atomic>
#include <thread>

#include "platform/gui/AppEvents.h"
#include "platform/gui/Events.h"
#include "platform/gui/GuiLock.h"
#include "platform/gui/Keys.h"
#include "platform/gui/XbpStatic.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/text/Literal.h"
#include "tests/support/GuiFixture.h"

namespace kad {
namespace {

using GuiLock = GuiFixture;

// Runs `f` on a thread of its own, which starts without the model lock.
void onAnotherThread(const std::function<void()>& f) {
    std::thread t(f);
    GuiRelease waiting;
    t.join();
}

TEST_F(GuiLock, entriesByNameAndEventDispatchHoldTheLockOnTheirThread) {
    auto d = dialog();
    std::atomic<int> heldInSlot{-1};
    auto label = part<XbpStatic>(d, {0, 0}, {50, 20}, [&](XbpStatic& s) {
        s.keyboardSlot = block([&](Args&) { heldInSlot = guiLockDepth(); });
    });
    const Value part = objectValue(label);
    onAnotherThread([&] {
        send(part, "keyboard", Value(key::Space));
        send(part, "setCaption", Value("wysłane"_cp));
        set(part, "options", Value(1));
        (void)get(part, "caption");
        callFunction("SetAppFocus", part);
    });
    EXPECT_GT(heldInSlot, 0) << "the slot ran under the lock the send took";
    EXPECT_EQ(label->caption, Value("wysłane"_cp));
    EXPECT_EQ(guilock::violations(), 0) << guilock::firstViolation();

    heldInSlot = -1;
    onAnotherThread([&] {
        std::shared_ptr<XbpDialog> theirs;
        {
            GuiGuard host;
            theirs = std::make_shared<XbpDialog>();
            Args a{Value(), Value(), pointValue({0, 0}), sizeValue({100, 100}), Value(), Value(false)};
            theirs->create(a);
            theirs->keyboardSlot = block([&](Args&) { heldInSlot = guiLockDepth(); });
        }
        PostAppEvent(ev::Keyboard, Value(key::Space), Value(), objectValue(theirs));
        dispatchEvent(AppEvent(1));
        GuiGuard host;
        theirs->destroy();
    });
    EXPECT_GT(heldInSlot, 0) << "an event is handled under the lock";
    EXPECT_EQ(guilock::violations(), 0) << guilock::firstViolation();
}

TEST_F(GuiLock, aPartChangedFromAnotherThreadWithoutEnteringIsCaughtAndNamed) {
    auto d = dialog();
    auto label = part<XbpStatic>(d, {0, 0}, {50, 20});
    onAnotherThread([&] { label->setCaption(Value("bez blokady")); });
    EXPECT_EQ(guilock::violations(), 1);
    EXPECT_NE(guilock::firstViolation().find("setCaption"), std::string::npos) << guilock::firstViolation();
    guilock::resetViolations();

    onAnotherThread([&] {
        GuiGuard host;
        label->setCaption(Value("z blokadą"_cp));
    });
    EXPECT_EQ(guilock::violations(), 0);
}

}  // namespace
}  // namespace kad
