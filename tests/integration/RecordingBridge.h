// The bridge's two printing class methods standing in for Quorvane while the
// object lives: each call is recorded as {printer, data}, and the answers
// come from a queue (true once it is empty).
#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ScopedClass.h"

namespace kad::test {

class RecordingBridge {
public:
    struct Job {
        std::string function, printer, data;
    };
    RecordingBridge() { jobs().clear(), answers().clear(); }
    ~RecordingBridge() { jobs().clear(), answers().clear(); }

    static std::vector<Job>& jobs() {
        static std::vector<Job> j;
        return j;
    }
    static std::deque<bool>& answers() {
        static std::deque<bool> a;
        return a;
    }
    static std::vector<std::string> data() {
        std::vector<std::string> out;
        for (const Job& j : jobs()) out.push_back(j.data);
        return out;
    }

private:
    static const ClassInfo& cls() {
        static const ClassInfo* info = [] {
            auto* ci = new ClassInfo("Quorvane", nullptr);
            ClassBuilder<Object> b(*ci);
            for (const char* f : {"ZplPrint", "EscPosPrint"})
                b.classMethod(f, [f](const ClassInfo&, Args& a) {
                    jobs().push_back({f, arg(a, 0).toText(), arg(a, 1).toText()});
                    if (answers().empty()) return true;
                    const bool ok = answers().front();
                    answers().pop_front();
                    return ok;
                });
            return ci;
        }();
        return *info;
    }
    ScopedClass bridge_{cls()};
};

}  // namespace kad::test
