// Ribbon: the strip of the ribbon, the root of its tree of tabs, sections and
// parts. It fits its tabs to its parent's width, relays highlight and evaluate
// to every tab, and keeps a timer thread that posts the paint event every
// 2.5 s, so that every button's enabled state is evaluated again on each tick
// and on each real repaint. All its geometry is in device pixels.
#pragma once

#include "platform/gui/XbpStatic.h"

namespace kad {

class Ribbon : public XbpStatic {
    KAD_CLASS(Ribbon)
public:
    Ribbon() = default;
    ~Ribbon() override;

    // (oParent, oOwner, aPos, aSize), handed to the static unchanged.
    Value init(Args& a);
    Value create(Args& a) override;
    Value currentSize() const;
    void layout();
    void highlight(const Value& oPart);
    void evaluate();
    void paint(const Value& rect, const Value& mp2 = {}) override;
    void AddTab(const Value& oTab);
    // Stops the timer and waits for it, so no tick reaches a destroyed strip.
    Value destroy() override;
    // A new 800 x 100 bitmap outlined in nColor; the caller owns it.
    static Value createBitmap(const Value& nColor);

    static constexpr int64_t kTick = 1048626;  // the GUI layer's paint event
    static constexpr double kTickInterval = 250;  // hundredths of a second

    Value aTabs;
    Value oUpperLine;
    Value oThread;

private:
    void stopTimer();
};

}  // namespace kad
