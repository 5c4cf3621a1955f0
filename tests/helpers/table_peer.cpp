// A second program on the same tables, for the two-process table tests. It
// reads one command a line on stdin and answers one line on stdout:
//   open <path> [shared|excl|ro]   index <path>   rlock <n>   flock   unlock
//   append   put <field> <text|number>   get <field>   goto <n>   seek <key>
//   commit   lastrec   appendloop <count>   pending <path>   leave   quit
// appendloop <count> [prefix] appends records with NAZWA "K000001", ... (the
// prefix in place of "K") until killed or done;
// setname <n> <name> gives record n the NAZWA name under its lock (1, or 0
// when the lock is refused);
// keyloop <count> gives random records of the open table new unique NAZWA
// keys ("R<record>-<step>"), each under its record lock.
// pausechange <n> <name> gives record n the NAZWA name under its lock and
// stops for good between the two halves of the change (the orders hold the
// new key, the record is not written), answering "paused": a writer to kill there.
// pending creates a table NAZWA C10 with the order <path>1 on Upper(NAZWA) and
// leaves an appended record holding "X" unwritten; leave then returns from
// main with every area still open, so the process end has to write it.
// The foreign-engine commands lock as other xBase programs on Linux do:
//   plock <file> <start> <length> r|w   a process-owned fcntl lock (1/0)
//   fflock <file> sh|ex                 flock() on the whole file (1/0)
//   release                             drops every foreign lock
// Each opens the file anew; the descriptors stay open until release.
#include <cstdio>
#include <fcntl.h>
#include <iostream>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

#include "platform/runtime/Array.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/Value.h"
#include "platform/table/DbfWorkArea.h"
#include "platform/table/TableFunctions.h"

using namespace kad;

namespace {

std::vector<int> foreignFds;

int openForeign(const std::string& file) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    if (fd >= 0) foreignFds.push_back(fd);
    return fd;
}

std::string posixLock(const std::string& file, const std::string& args) {
    std::istringstream in(args);
    long long start = 0, length = 0;
    std::string type;
    in >> start >> length >> type;
    const int fd = openForeign(file);
    if (fd < 0) return "err open";
    struct flock fl {};
    fl.l_type = type == "r" ? F_RDLCK : F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(start);
    fl.l_len = static_cast<off_t>(length);
    return fcntl(fd, F_SETLK, &fl) == 0 ? "1" : "0";
}

std::string wholeFileLock(const std::string& file, const std::string& mode) {
    const int fd = openForeign(file);
    if (fd < 0) return "err open";
    return ::flock(fd, (mode == "ex" ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0 ? "1" : "0";
}

std::string answer(const Value& v) {
    if (v.isLogical()) return v.asLogical() ? "1" : "0";
    if (v.isNumber()) return std::to_string(static_cast<long long>(v.asNumber()));
    if (v.isText()) return v.asText();
    return "ok";
}

std::string run(const std::string& line) {
    std::istringstream in(line);
    std::string cmd, x, y;
    in >> cmd >> x;
    std::getline(in >> std::ws, y);
    if (cmd == "open") {
        const bool excl = y == "excl", ro = y == "ro";
        return "ok " + std::to_string(useTable(true, x, "", !excl, ro));
    }
    if (cmd == "index") return answer(callFunction("OrdListAdd", x));
    if (cmd == "rlock") return answer(callFunction("DbRLock", std::stod(x)));
    if (cmd == "flock") return answer(callFunction("FLock"));
    if (cmd == "unlock") return answer(callFunction("DbUnlock"));
    if (cmd == "append") return answer(callFunction("DbAppend"));
    if (cmd == "commit") return answer(callFunction("DbCommit"));
    if (cmd == "lastrec") return answer(callFunction("LastRec"));
    if (cmd == "goto") return answer(callFunction("DbGoto", std::stod(x)));
    if (cmd == "seek") return answer(callFunction("DbSeek", x));
    if (cmd == "get") return answer(callFunction("FieldGet", callFunction("FieldPos", x)));
    if (cmd == "put") {
        const Value pos = callFunction("FieldPos", x);
        const Value old = callFunction("FieldGet", pos);
        callFunction("FieldPut", pos, old.isNumber() ? Value(std::stod(y)) : Value(y));
        return "ok";
    }
    if (cmd == "plock") return posixLock(x, y);
    if (cmd == "fflock") return wholeFileLock(x, y);
    if (cmd == "release") {
        for (int fd : foreignFds) ::close(fd);
        foreignFds.clear();
        return "ok";
    }
    if (cmd == "pending") {
        callFunction("DbCreate", x, makeArray({Value(makeArray({Value("NAZWA"), Value("C"), Value(10), Value(0)}))}));
        useTable(true, x, "", false, false);
        callFunction("OrdCreate", x + "1", "Upper(NAZWA)");
        callFunction("DbAppend");
        callFunction("FieldPut", 1, "X");
        return "ok";
    }
    if (cmd == "setname") {
        callFunction("DbGoto", std::stod(x));
        if (!callFunction("DbRLock").asLogical()) return "0";
        callFunction("FieldPut", callFunction("FieldPos", "NAZWA"), y);
        callFunction("DbUnlock");
        return "1";
    }
    if (cmd == "pausechange") {
        callFunction("DbGoto", std::stod(x));
        if (!callFunction("DbRLock").asLogical()) return "0";
        callFunction("FieldPut", callFunction("FieldPos", "NAZWA"), y);
        DbfWorkArea::setBeforeRecordWrite([] {
            std::cout << "paused" << std::endl;
            for (;;) pause();
        });
        callFunction("DbCommit");
        return "not paused";
    }
    if (cmd == "keyloop") {
        const long n = std::stol(x);
        const Value pos = callFunction("FieldPos", "NAZWA");
        const long records = static_cast<long>(callFunction("LastRec").asNumber());
        std::cout << "started" << std::endl;
        unsigned seed = static_cast<unsigned>(getpid());
        for (long i = 1; i <= n; ++i) {
            seed = seed * 1103515245u + 12345u;
            const long r = 1 + static_cast<long>((seed >> 8) % static_cast<unsigned>(records));
            callFunction("DbGoto", static_cast<double>(r));
            if (!callFunction("DbRLock").asLogical()) continue;
            callFunction("FieldPut", pos, "R" + std::to_string(r) + "-" + std::to_string(i));
            callFunction("DbUnlock");
        }
        return "done";
    }
    if (cmd == "appendloop") {
        const long n = std::stol(x);
        std::cout << "started" << std::endl;
        const Value pos = callFunction("FieldPos", "NAZWA");
        for (long i = 1; i <= n; ++i) {
            char key[24];
            std::snprintf(key, sizeof key, "%s%06ld", y.empty() ? "K" : y.c_str(), i);
            callFunction("DbAppend");
            callFunction("FieldPut", pos, std::string(key));
            callFunction("DbUnlock");
        }
        return "done";
    }
    return "err unknown command";
}

}  // namespace

int main() {
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line == "quit") break;
        if (line == "leave") return 0;
        std::string reply;
        if (auto e = guarded([&] { reply = run(line); })) reply = "err " + e->description;
        std::cout << reply << std::endl;
    }
    return 0;
}
