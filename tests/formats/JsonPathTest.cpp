// Path queries on JSON trees: select gives exactly the nodes whose path (the
// parent's path, "/" and the name, every "/Object/" then made "/") equals the
// wanted one, also where names are "Object", empty or hold a "/", and a
// selection on a very deep document stays small in memory. The lenient reader
// refuses a run of colons instead of nesting a key in a key for each.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "formats/JsonDocument.h"
#include "formats/JsonObject.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/StdText.h"
#include "platform/text/Literal.h"
#include "tests/formats/FormatsTestSupport.h"

namespace kad::formatstest {
namespace {

std::shared_ptr<JsonDocument> doc(const std::string& text) {
    auto d = std::make_shared<JsonDocument>();
    d->init();
    d->load(Value(), Value(text));
    return d;
}

// The rule itself, node by node with whole path texts, as the reference.
void pathsByRule(const std::shared_ptr<JsonObject>& n, const std::string& path, const std::string& wanted,
                 std::vector<JsonObject*>& out) {
    if (!n->children()) return;
    for (const Value& c : *n->children()) {
        auto child = jsonNodeOf(c);
        const std::string p = StrTran(path + "/" + child->getName(), "/Object/", "/");
        if (p == wanted) out.push_back(child.get());
        pathsByRule(child, p, wanted, out);
    }
}

std::vector<JsonObject*> nodes(const ArrayRef& a) {
    std::vector<JsonObject*> out;
    for (const Value& v : a->items()) out.push_back(jsonNodeOf(v).get());
    return out;
}

std::shared_ptr<JsonObject> add(const std::shared_ptr<JsonObject>& parent, const std::string& name) {
    return JsonObject::addNew(parent, name);
}

TEST(JsonPath, SelectFindsWhatThePathRuleFindsWhateverTheNames) {
    // A host-built tree whose names are the awkward ones: "Object" chains,
    // empty names, names holding "/" and "Object" inside them.
    auto d = doc("");
    auto root = d->getRootElement();
    const char* const names[] = {"Object", "", "a", "b", "a/", "/Object", "Object/", "x/Object/y", "Object/b"};
    std::function<void(const std::shared_ptr<JsonObject>&, int, int)> grow = [&](const std::shared_ptr<JsonObject>& n,
                                                                                  int depth, int seed) {
        if (depth == 4) return;
        for (int i = 0; i < 3; ++i) grow(add(n, names[(seed * 7 + i * 5 + depth) % 9]), depth + 1, seed * 3 + i + 1);
    };
    grow(root, 0, 1);
    const char* const paths[] = {"/Object", "/a", "/a/b", "/", "//", "/b", "/Object/a", "//a", "/a//b",
                                 "/a/", "/a/Object", "/x/Object/y", "/b/x/y", "/Object/", "/a/b/Object",
                                 "a/b", "", "/Object/b", "/a/a", "//Object", "/b/a/", "/Object/Object"};
    for (const char* p : paths) {
        std::vector<JsonObject*> want;
        pathsByRule(root, "", p, want);
        EXPECT_EQ(nodes(d->select(p)), want) << p;
        EXPECT_EQ(nodes(root->select(p, Value(root), "")), want) << p << " from the root, empty prefix";
    }
    // A start with a prefix of its own is taken as the path of the start.
    auto start = jsonNodeOf(root->getChildList()->items()[1]);
    for (const char* p : {"/q/a", "/q/", "/q/b/a", "/q/Object"}) {
        std::vector<JsonObject*> want;
        pathsByRule(start, "/q", p, want);
        EXPECT_EQ(nodes(root->select(p, Value(start), "/q")), want) << p;
    }
}

TEST(JsonPath, ReadTreesKeepTheirPaths) {
    auto d = doc("{'a':'x','o':{'k':'v'},'l':[{'n':'1'}],'Object':{'Object':{'z':'2'}},'s/t':{'u':'3'}}");
    const struct {
        const char* path;
        std::size_t count;
    } cases[] = {{"/a", 1}, {"/o/o/k", 1}, {"/l/array//n", 1}, {"/Object", 5}, {"/z", 1},
                 {"/s/t/s/t/u", 1}, {"/s/t", 1}, {"/o/k", 0}, {"/array", 0}};
    for (const auto& c : cases) EXPECT_EQ(d->select(c.path)->size(), c.count) << c.path;
}

long kibOf(const char* field) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
    return -1;
}

// Runs `work` in a child process; its exit code. The child may grow by at
// most `mib` MiB: its address space is capped that far above what it has
// (not under AddressSanitizer, which reserves more than any cap), and its
// peak resident size is held against the same figure.
int inChildWithin(long mib, const std::function<bool()>& work) {
    const pid_t pid = fork();
    if (pid == 0) {
#if !defined(__SANITIZE_ADDRESS__)
        const rlim_t cap = static_cast<rlim_t>(kibOf("VmSize:") + mib * 1024) * 1024;
        const rlimit limit{cap, cap};
        setrlimit(RLIMIT_AS, &limit);
#endif
        std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from now
        const long before = kibOf("VmRSS:");
        bool ok = false;
        try {
            ok = work();
        } catch (...) {
            _exit(3);
        }
        const long grown = kibOf("VmHWM:") - before;
        _exit(!ok ? 2 : grown > mib * 1024 ? 4 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(JsonPath, SelectingInAVeryDeepDocumentStaysSmall) {
    constexpr int kDepth = 40000;
    auto d = doc(std::string(kDepth, '[') + std::string(kDepth, ']'));
    std::string deepest;
    for (int i = 0; i < kDepth; ++i) deepest += "/array";
    const int rc = inChildWithin(300, [&] {
        return d->select("a/b")->size() == 0 && d->select("/a/b")->size() == 0 &&
               d->select("/array/array")->size() == 1 && d->select(deepest)->size() == 1 &&
               d->selectSingleNode("/array/array/array").isObject();
    });
    EXPECT_EQ(rc, 0) << "2: wrong nodes, 3: out of memory, 4: grew past 300 MiB";
}

TEST(JsonPath, ARunOfColonsIsASyntaxErrorAndKeepsTheOldTree) {
    auto d = doc("{'keep':'me'}");
    const std::string refused[] = {"{" + std::string(20000, ':') + "}", "{'a'::'x'}", "{::}", "['a':'b'::1]"};
    for (const std::string& text : refused) {
        try {
            d->load(Value(), Value(text));
            ADD_FAILURE() << "read: " << text.substr(0, 20);
        } catch (const Error& e) {
            EXPECT_TRUE(e.description.starts_with("Nieprawidłowy dokument JSON: znaleziono ':'"_cp)) << e.description;
        }
        EXPECT_EQ(d->select("/keep")->size(), 1u) << text.substr(0, 20);
    }
    // A single colon without a name still gives a key of the empty name.
    EXPECT_EQ(doc("{:'x'}")->select("/")->size(), 1u);
}

}  // namespace
}  // namespace kad::formatstest
