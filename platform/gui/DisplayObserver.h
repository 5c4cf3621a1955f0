// Where a real screen learns what changed in the model. The model calls
// notify under its lock from whichever thread changed it; with no observer
// installed (the headless default) that is one atomic load. An observer must
// only take note and post: it never waits, never calls back into the model
// from another thread while the caller holds the lock, and never paints.
#pragma once

namespace kad {

class XbpWindow;

class DisplayObserver {
public:
    enum Change {
        Invalidated,  // a repaint was asked for: state, geometry, title or look may differ
        Painted,      // the part's record was drawn anew
        Hidden,
        Destroyed,
        FrameState,
        Focus,
        Modality,
        Pointer,
    };

    virtual ~DisplayObserver() = default;
    virtual void partChanged(XbpWindow& part, Change what) = 0;
    // The system put new text on the clipboard.
    virtual void clipboardChanged() {}
    // Whether a user sees the windows and works them (a pop-up menu then waits for them).
    virtual bool showsWindows() const { return false; }

    // The observer lives as long as the process once installed; null removes it.
    static void install(DisplayObserver* observer);
    static DisplayObserver* installed();
    static bool userSees();
    static void notify(XbpWindow& part, Change what);
    static void notifyClipboard();
};

}  // namespace kad
