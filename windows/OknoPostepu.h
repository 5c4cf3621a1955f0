// OknoPostepu: the progress window of long operations made of counted steps.
// Like the wait window it runs its window and event loop in a thread of its
// own and meets the caller through the same start, text and stop handshakes.
// Steps and values go straight to the bar from the caller's thread: the bar's
// counters are atomic and its repaint takes the GUI model lock. While the
// host's loading window stands, a thin bar lies at its bottom and the text
// goes into its label, whose old caption comes back at the end.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/thread/Thread.h"

namespace kad {

class PasekPostepu;
class Signal;

class OknoPostepu : public Thread {
    KAD_CLASS(OknoPostepu)
public:
    OknoPostepu() = default;
    ~OknoPostepu() override;

    // (nIlosc, cTekst, nIkona, cTitle, oAnuluj)
    Value init(Args& a);
    Value Zrob();
    Value ustaw(const Value& value);
    Value ustawMax(const Value& max);
    Value ustawOpis(const Value& text);
    bool przerwany();
    void anuluj();
    Value destroy();
    void execute() override;

    // The bar, for the caller's thread (null before construction ends and after destroy).
    std::shared_ptr<PasekPostepu> bar() const;

private:
    void build();
    void showPendingText();
    void tearDown();

    std::atomic<bool> lAktywny{false};
    std::atomic<bool> stopped_{false};
    std::shared_ptr<Signal> oSignal;
    std::shared_ptr<Signal> oSignalOpis;
    mutable std::mutex lock_;  // cUstawOpis, oPostep
    std::optional<std::string> cUstawOpis;
    std::shared_ptr<PasekPostepu> oPostep;
    double nIkona = 157;
    std::string cTekst;
    double nIlosc = 1;
    std::string cTitle;
    Value oAnuluj;
    // The window thread's own: the window holding the bar, the label and the loading label's old caption.
    Value oOkno;
    Value oLabel;
    Value oLoading;
    std::optional<Value> oldCaption_;
    std::atomic<int> windowThread_{0};
};

}  // namespace kad
