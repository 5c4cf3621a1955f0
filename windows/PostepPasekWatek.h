// PostepPasekWatek: a bare progress bar that the caller places in a window of
// its own choosing. The object is itself the bar; a thread of its own creates
// it, serves its events and destroys it, so it stays painted while the
// caller's thread is busy. The caller steps it directly: the counters are
// atomic and the repaint takes the GUI model lock.
#pragma once

#include <atomic>
#include <memory>

#include "controls/PasekPostepu.h"
#include "platform/thread/Thread.h"

namespace kad {

class Signal;

class PostepPasekWatek : public Thread, public PasekPostepu {
    KAD_CLASS(PostepPasekWatek)
public:
    PostepPasekWatek() = default;
    ~PostepPasekWatek() override;

    // (oOkno, aPos, aSize, nIlosc)
    Value init(Args& a);
    void ustaw(const Value& max);
    // Stops the thread and waits until the bar is gone.
    Value stop();
    // The bar lives in its own thread: destroying it, also with its window, stops that thread.
    Value destroy() override { return stop(); }
    void execute() override;

private:
    Value oOkno;
    Value aPos;
    Value aSize;
    double nIlosc = 0;
    std::atomic<bool> lAktywny{false};
    std::atomic<bool> stopped_{false};
    std::shared_ptr<Signal> oSygnal;
    std::atomic<int> barThread_{0};
};

}  // namespace kad
