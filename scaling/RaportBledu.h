// The one way this folder reports a recovered error: through the diagnostics
// class's raportujBlad when that class is registered (it shows the error only
// in diagnostic mode), else not at all.
#pragma once

namespace kad {

class Error;

void raportujBlad(const Error& e);

}  // namespace kad
