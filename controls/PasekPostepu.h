// PasekPostepu: a progress bar that paints itself, the done part in the theme
// colour and the rest white, with the percentage across the middle when it is
// tall enough; while it lives the main window's task-bar button shows the
// progress too. Any thread may advance it: the counters are atomic and
// painting takes the GUI model lock. It repaints and tells the task bar only
// when the fraction rounded to hundredths changes.
#pragma once

#include <atomic>

#include "scaling/XbpStaticScalable.h"

namespace kad {

class PasekPostepu : public XbpStaticScalable {
    KAD_CLASS(PasekPostepu)
public:
    PasekPostepu() = default;

    // (parent, position, size)
    Value init(Args& a);
    Value increment(const Value& step = {});
    // The by-name paint beside the painter's hook, which it does not hide.
    using XbpWindow::paint;
    Value paint();
    Value destroy() override;

    double Current() const { return current_.load(std::memory_order_relaxed); }
    void setCurrent(double v) { current_.store(v, std::memory_order_relaxed); }
    double Maximum() const { return maximum_.load(std::memory_order_relaxed); }
    void setMaximum(double v) { maximum_.store(v, std::memory_order_relaxed); }
    double nProgress() const { return shown_.load(std::memory_order_relaxed); }
    // The fraction now: Current / Maximum up to 1, to two decimals; 0 when Maximum is 0.
    double progress() const;

    Value nColor;

protected:
    void drawLook(XbpPresSpace& ps) override;
    void onDestroy() override;

private:
    std::atomic<double> current_{0};
    std::atomic<double> maximum_{100};
    std::atomic<double> shown_{0};
};

}  // namespace kad
