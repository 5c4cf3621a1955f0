// The file open and save dialog. The user's answer comes from the test hooks
// (without hooks there is no user, and the dialog counts as cancelled). A name
// typed without an extension gets `defExtension`; with `restoreDir` the current
// folder the user may have browsed away from is put back when the dialog
// closes. Names travel in the Windows code page (1250), as every path the
// runtime takes and gives, and are handed over as data only.
#pragma once

#include <optional>
#include <string>

#include "platform/gui/XbpPartHandler.h"
#include "platform/text/AnsiPath.h"

namespace kad {

class XbpFileDialog : public XbpPartHandler {
    KAD_CLASS(XbpFileDialog)
public:
    XbpFileDialog() = default;

    // open([cDefaultFile]) -> the chosen name or NIL.
    Value open(const Value& defaultFile);
    // saveAs(cDefaultFile[, lConfirmOverwrite]) -> the chosen name or NIL.
    Value saveAs(const Value& defaultFile, const Value& confirmOverwrite);
    // The same from C++: the chosen name, or none when the user cancelled.
    std::optional<AnsiPath> choose(bool save, const AnsiPath& defaultFile);

    Value title;
    bool restoreDir = false;
    Value defExtension;
    Value fileFilters;
    bool validatePath = false;

    // The name with `extension` appended when its last part has none.
    static std::string withExtension(const std::string& name, const std::string& extension);

protected:
    std::shared_ptr<XbpPartHandler> defaultParent() const override;

};

}  // namespace kad
