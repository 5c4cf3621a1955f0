// The dialog of the notice the user may hide for good: the notice text, a
// check box "Nie pokazuj więcej tego komunikatu" (unchecked) and "OK".
#pragma once

#include <string>

namespace kad {

// Shows the dialog modally; true when the user pressed "OK" with the box
// checked. Closing the dialog any other way hides nothing.
bool showHideableNotice(const std::string& text, const std::string& title);

}  // namespace kad
