// The GUI fixture lives in tests/support/GuiFixture.h; this name stays for
// suites written before the move.
#pragma once

#include "tests/support/GuiFixture.h"
