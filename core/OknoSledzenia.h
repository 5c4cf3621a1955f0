// OknoSledzenia, the trace window: an always-on-top dialog at the bottom right
// of the desktop whose list shows the trace log live. It belongs to the thread
// that Diagnostyka:trace starts and reads the log through a handle of its own,
// at most 10240 bytes after each quiet half second. A read that ends inside a
// line keeps that tail for the next read, so no line is ever shown in two rows.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Value.h"

namespace kad {

class XbpDialog;

class OknoSledzenia {
public:
    static constexpr std::size_t kReadLimit = 10240;
    static constexpr double kQuietHundredths = 50;

    // Builds, in the calling thread, the process-wide state that the window's
    // thread would otherwise build on its first steps (the desktop, the display
    // scale, the class lookups), so that state exists before that thread does.
    static void prepare();

    explicit OknoSledzenia(std::string logPath);
    ~OknoSledzenia();
    OknoSledzenia(const OknoSledzenia&) = delete;
    OknoSledzenia& operator=(const OknoSledzenia&) = delete;

    // Opens the log and creates the dialog and its list in the calling thread.
    void create();
    // One poll: reads what the log gained and appends its complete lines as
    // rows; answers how many rows it added.
    int poll();
    // The event loop: a poll after each quiet half second, until the dialog is
    // gone or the thread is asked to stop.
    void run();

    // The list's rows (shared with the browse, which shows them).
    const ArrayRef& rows() const { return rows_; }
    std::shared_ptr<XbpDialog> dialog() const { return dialog_; }
    const Value& browse() const { return browse_; }

    // Cuts `chunk`, after the kept `tail`, into its complete lines; what follows
    // the last CR LF becomes the new tail.
    static std::vector<std::string> completeLines(std::string& tail, std::string_view chunk);
    // The row of one log line: mark, time stamp, interval and the rest.
    static ArrayRef rowOf(std::string_view line);

private:
    void createDialog();
    void createBrowse();
    void refreshBrowse();

    std::string path_;
    int handle_ = -1;
    std::string tail_;
    ArrayRef rows_;
    std::shared_ptr<XbpDialog> dialog_;
    Value browse_;
};

}  // namespace kad
