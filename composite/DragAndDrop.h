// DragAndDrop: the program's two mouse services, both on the class side.
// Moving a control: start names the control and a master; at the first real
// pointer movement the control is lifted into its dialog's drawing area at the
// same place on the screen and follows the pointer; on the left button's
// release it goes to the master, which hears endDrag with the last pointer
// position (screen pixels) and decides where it lands. The host's event loop
// hands every event to handle, so there is at most one move in the program.
// Dropping files: allowDrop makes a control a drop zone for the shell's file
// list, optionally limited to a list of extensions, and hands the dropped
// names to a block.
#pragma once

#include "platform/runtime/Object.h"

namespace kad {

class DragAndDrop : public virtual Object {
    KAD_CLASS(DragAndDrop)
public:
    DragAndDrop() = default;

    static void start(const Value& control, const Value& master);
    // (event, mp1, mp2, the window the event is for): true when a move in
    // progress used the event. Allocates nothing while no move is in progress.
    static bool handle(int64_t event, const Value& mp1, const Value& mp2, const Value& target);
    static void allowDrop(const Value& control, const Value& format, const Value& allowed, const Value& action);
    static int onDragEnter(const Value& format, const Value& data, const Value& allowed, bool& valid);
    static int onDragMotion(const Value& format, bool valid);
    static int onDragDrop(const Value& format, const Value& data, const Value& action, bool valid);

private:
    static void pickup();
};

}  // namespace kad
