// OknoOczekiwania: the wait window of long operations. It lives in a thread of
// its own with its own event loop, so it stays painted and its "Anuluj"
// answers while the caller works. The caller meets that thread only through
// the start, text and stop handshakes: a flag, a text handed over under a
// lock, and latching-free signals kept for the next wait. While the host's
// loading window stands the text goes into its label instead; while another
// wait window shows, a new one opens nothing and stands on the shown one.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/thread/Thread.h"

namespace kad {

class Signal;

class OknoOczekiwania : public Thread {
    KAD_CLASS(OknoOczekiwania)
public:
    OknoOczekiwania() = default;
    ~OknoOczekiwania() override;

    // (cOpis, cTytul, nIkona, oAnuluj, bAnuluj, lZawszePokazuj)
    Value init(Args& a);
    Value ustawOpis(const Value& text);
    void ustawAnuluj(const Value& signal);
    void anuluj();
    Value dajOkno();
    Value destroy();
    void execute() override;

    static constexpr double kIkonaDomyslna = 157;
    static constexpr double kIkonaPoczty = 34;

    // Helpers the progress window shares.
    // oApp:oknoLadowania when it is an object, else NIL.
    static Value loadingWindow();
    // Waits for the signal with the GUI model lock given up meanwhile.
    static void await(Signal& s);
    // Wakes the event wait of a window thread, so that a text or a stop is seen at once.
    static void wake(int thread, const std::shared_ptr<Object>& target);
    // The modal window of a worker thread: no help button, no icon, the wait pointer, created.
    static Value makeWindow(const std::string& title, double width, double height);
    // "Anuluj" with icon 24 at {200, 10}, its help tip and action.
    static Value makeCancelButton(const Value& window, const std::string& help, const Value& action);

private:
    void showPendingText();
    bool hasCancel() const;

    std::atomic<bool> lAktywny{false};
    std::atomic<bool> stopped_{false};
    bool lZawszePokazuj = false;
    std::shared_ptr<Signal> oSignal;
    std::shared_ptr<Signal> oSignalOpis;
    mutable std::mutex lock_;  // oAnuluj, bAnuluj, cUstawOpis, oOkno
    Value oAnuluj;
    Value bAnuluj;
    double nIkona = kIkonaDomyslna;
    std::string cTytul;
    std::string cOpis;
    std::optional<std::string> cUstawOpis;
    Value oOkno;
    Value oLabel;    // window thread only: the label shown texts go to
    Value oLoading;  // the host's loading window, read in the caller's thread
    bool lAmbient = false;
    Value oAmbientParent;
    std::atomic<int> windowThread_{0};
};

}  // namespace kad
