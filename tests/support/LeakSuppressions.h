// The leak suppressions of every test program live in the support library;
// the sanitizer asks for them through a weak symbol, which pulls nothing out
// of a static library, so the main calls this to link them in.
#pragma once

namespace kad::test {

void keepLeakSuppressions();

}  // namespace kad::test
