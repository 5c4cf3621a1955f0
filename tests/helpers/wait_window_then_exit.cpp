// A child process for the exit tests: opens a wait window, whose own thread
// builds the window and reads the clock, prints the window's type and returns
// from main at once. It must print "O" and exit with 0, every time.
#include <iostream>

#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Functions.h"

int main() {
    const kad::Value window = kad::evaluate("OknoOczekiwania():new(\"Czekam\")");
    std::cout << kad::callFunction("ValType", window).toText() << std::endl;
    return 0;
}
