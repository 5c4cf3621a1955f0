// The clipboard: one per process, holding code page 852 text (format 1). One
// holder at a time may have it open; tests read and set the text directly.
#pragma once

#include <optional>
#include <string>

#include "platform/runtime/Object.h"

namespace kad {

class XbpClipboard : public virtual Object {
    KAD_CLASS(XbpClipboard)
public:
    XbpClipboard() = default;
    ~XbpClipboard() override;

    Value create();
    // False while another holder has the clipboard open.
    bool open();
    bool close();
    void destroy();
    int status() const { return status_; }
    // NIL when there is no text or another format is asked for.
    Value getBuffer(const Value& format) const;
    bool setBuffer(const Value& text, const Value& format);
    bool clear();

    static std::optional<std::string> text();
    static void setText(std::optional<std::string> text);
    static void resetForTests();

private:
    int status_ = 0;
};

}  // namespace kad
