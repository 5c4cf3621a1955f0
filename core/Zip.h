// ZIP and UNZIP: packing files or a folder into an archive and unpacking one,
// through the sibling library's archive objects (7-Zip for .7z, AddZIP for
// .zip), with the wait window, the archivers' codes turned into messages, the
// retries of a failed packing and, for UNZIP, the password prompt and the
// memory of the passwords that opened archives during the run.
#pragma once

#include <functional>

#include "platform/runtime/Value.h"

namespace kad {

// Arguments by position as the functions take them; missing ones are NIL.
double ZIP(const Args& a);
double UNZIP(const Args& a);

// PoziomZabezpieczen:ostatnieHaslo, reached by name (core lies below that class).
Value zipLastPassword();

// Tests: the one-second pause of a packing retry, and the password memory.
void setZipRetryPause(std::function<void()> pause);
void forgetUnzipPasswords();

}  // namespace kad
