// The operating system's date separator, which the options object uses unless it
// forces "/". Taken from the date format of the process's LC_TIME locale; "." (the
// Polish form) when that format names none.
#pragma once

#include <string>

namespace kad {

std::string systemDateSeparator();
// Replaces the answer (tests, or a host that knows better); "" restores the locale's.
void setSystemDateSeparator(std::string separator);

}  // namespace kad
