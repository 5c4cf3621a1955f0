// AutoIt, the automation snapshot: describes the window the user works in, so
// that an outside GUI-automation tool can read the screen from a file. Its
// construction chooses the window, gathers the title, every field's value
// under its label, the current row of every browse and the current record of
// the current work area, and writes them to "\Raporty\AutoIt.log" in INI form.
#pragma once

#include <string>

#include "platform/runtime/Object.h"
#include "platform/runtime/Value.h"

namespace kad {

class AutoIt : public virtual Object {
    KAD_CLASS(AutoIt)
public:
    AutoIt() = default;

    void init();

    // The snapshot's path: KatalogProgramu + "\Raporty\AutoIt.log".
    static std::string plik();
    // The window a snapshot describes now; NIL when there is none.
    static Value chooseWindow();
    // {{group, key, value}, ...} for a container and everything inside it.
    static ArrayRef discover(const Value& parent, const std::string& prefix = {});
    static void attachField(const ArrayRef& entries, const std::string& cFieldName, const Value& value);

private:
    Value oWindow;
};

}  // namespace kad
