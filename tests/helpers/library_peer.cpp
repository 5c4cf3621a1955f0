// A second program that runs the library itself on the same data, for the
// cross-process tests (sequences, network sections, SQL row locks, a second
// login). It boots the default host on the root folder given as its argument,
// answers "ready", then evaluates one macro text per line from stdin and
// answers each on one line: the result in its Var2Char form, or "err " and the
// error's description. "repeat N <text>" evaluates the text N times and
// answers the results separated by spaces; "signedin <name>" makes <name> the
// signed-in user as a login would (macro text may only read who that is);
// "quit" ends it. Messages go to
// stderr; a question is answered no.
#include <iostream>
#include <sstream>
#include <string>

#include "access/Logowanie.h"
#include "outside/host/DefaultHost.h"
#include "outside/sibling/TextFunctions.h"
#include "outside/sibling/Messages.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Var2Char.h"

using namespace kad;

namespace {

std::string evaluateLine(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    long times = 1;
    std::string text = line;
    if (in >> word && word == "signedin") {
        std::string name;
        std::getline(in >> std::ws, name);
        const ClassInfo& login = Logowanie::staticClass();
        login.classObject();
        std::lock_guard lk(ClassInfo::classVarLock());
        login.classVar("cUzytkownik") = Value(Fill(name, 25));
        return name;
    }
    if (word == "repeat" && in >> times) std::getline(in >> std::ws, text);
    std::string out;
    for (long i = 0; i < times; ++i) {
        if (i > 0) out += ' ';
        out += Var2Char(evaluate(text));
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: library_peer ROOT" << std::endl;
        return 2;
    }
    DefaultHostOptions options;
    options.root = argv[1];
    options.dialogMessages = false;
    if (auto e = guarded([&] { DefaultHost::boot(options); })) {
        std::cout << "err " << e->description << std::endl;
        return 1;
    }
    setMessageHandler([](const MessageRecord& m) -> Value {
        std::cerr << messageKindName(m.kind) << ": " << m.text << std::endl;
        return Value(false);
    });
    std::cout << "ready" << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line == "quit") break;
        std::string reply;
        if (auto e = guarded([&] { reply = evaluateLine(line); })) reply = "err " + e->description;
        std::cout << reply << std::endl;
    }
    return 0;
}
