// SystemPomocy: the help-tip thread. Every 0.1 s it looks at the last event the
// GUI thread fetched and drives a small state machine from it: a tip beside a
// resting pointer, the sibling rule, blocking after a click, and tips asked for
// by event 134217731 that stay 5 s. It owns and draws its one tip window. Its
// reads of controls and its write of a control's helpLink happen under the GUI
// model lock, so the GUI thread never sees a control half-changed.
#pragma once

#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Value.h"
#include "platform/thread/Thread.h"

namespace kad {

class SystemPomocy : public Thread {
    KAD_CLASS(SystemPomocy)
public:
    static constexpr int64_t kHelpRequest = 134217731;
    static constexpr int64_t kMotion = 1048598;
    static constexpr int64_t kRibbonTick = 1048626;

    SystemPomocy() = default;
    ~SystemPomocy() override;

    // Must run in the GUI thread whose events are watched.
    Value init(Args& a);
    void atStart() override;
    void execute() override;
    // One round of the watcher loop, without its sleep.
    void poll();

    void showTip();
    void hideTip();
    void destroyTip();
    // Build and draw the tip window (hidden by name).
    void DisplayToolTip(const Value& control);
    void PaintTheTip(const std::string& text);

    // The help text of a help id, and the " (F2)" form of a key code.
    static std::string getHelpLink(const Value& link);
    static std::string ConvertKey(const Value& keyCode);
    // The lines a tip shows for a text.
    static std::vector<std::string> tipLines(std::string_view text);

    // Members, exported by name (under the GUI model lock).
    int producerID = 0;
    Value oLastMotionXBP;
    Value oLastTipXBP;
    Value oBlockedXBP;
    Value nLastTipTime;
    Value aLastMotionPos;
    Value oTip;
    bool lTipIsShown = false;
    // The host may change it from any thread.
    std::atomic<double> nTipSensitivity{1};

private:
    void onRequest(const Value& target, const Value& helpId);
    void onMotion(const Value& target, const Value& pos);
    void forgetDeadControls();

    // The watcher loop's own state: the request countdown in hundredths and the
    // time of day the pointer came to rest.
    int requestCountdown_ = 0;
    double restStart_ = 0;
};

}  // namespace kad
