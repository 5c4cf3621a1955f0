// A child process for the exit tests: trace_then_exit ROOT MODE switches the
// diagnostic mode on with its files under the OS folder ROOT, writes one trace
// line (which starts the trace window's thread) and ends at once: MODE "return"
// returns from main, "quit" calls AppQuit. Either way it must exit with 0.
#include <cstring>

#include "core/Diagnostyka.h"
#include "platform/runtime/App.h"
#include "platform/runtime/MemVars.h"
#include "platform/text/WinPath.h"

int main(int argc, char** argv) {
    if (argc < 3) return 100;
    kad::RootMap::process().map("C:", argv[1]);
    kad::Publics::set("KatalogProgramu", kad::Value("C:\\Program"));
    kad::Publics::set("NazwaProgramu", kad::Value("Kadmoria"));
    kad::Diagnostyka::setWlaczona(true);
    kad::Diagnostyka::trace(kad::Value("pierwsza linia"));
    if (std::strcmp(argv[2], "quit") == 0) kad::AppQuit(0);
    return 0;
}
