// Guards on a class or function by name (ClassInfo::find("X"), IsFunction("X"))
// in the library's code are for what a host program registers, and only for
// that: a guard on a name the library registers itself can never fail, so its
// fallback is dead code that nobody runs and that drifts from the real class.
// Every literal name in such a guard must be on the host list below, and no
// name on it may be registered by the library.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/runtime/Registrations.h"
#include "tests/support/LibrarySources.h"

namespace kad {
namespace {


// What host programs register and the library may find absent: the
// accounting program's own classes and functions.
const std::set<std::string> kHostNames{
    "DaneRoczne",      // access/PoziomZabezpieczen.cpp: no yearly data, nothing to protect
    "EdycjaFirmy",     // menu/MenuCompanySection.cpp: the company header opens no editor
    "Kontrahent",      // editors/OknoSzukania.cpp: no occasional-partner search
    "PomocZdalna",     // windows/SkrotyKlawiszowe.cpp: the remote-help key does nothing
    "StawkiVAT",       // fields/identifiers/PoleStawkiVAT.cpp: the rate list stays empty
    "WybierzTaFirme",  // editors/OknoEdycjiOpcji.cpp: the company is not chosen again
};

struct Guard {
    std::string where;  // file:line from the source root
    std::string name;
};

std::vector<Guard> guardsIn(const std::string& rel, const std::string& src) {
    static const std::regex guard(R"re((?:ClassInfo::find|IsFunction)\(\s*"([^"]+)"\s*\))re");
    std::vector<Guard> out;
    std::size_t lineNo = 0;
    std::size_t from = 0;
    while (from <= src.size()) {
        const std::size_t end = std::min(src.find('\n', from), src.size());
        ++lineNo;
        std::string line = src.substr(from, end - from);
        line = line.substr(0, line.find("//"));
        for (std::sregex_iterator m(line.begin(), line.end(), guard), stop; m != stop; ++m)
            out.push_back({rel + ":" + std::to_string(lineNo), (*m)[1].str()});
        from = end + 1;
    }
    return out;
}

// The library's folders: everything but the tests, tools, benchmarks and
// examples around it. The default host is a host, but it always runs with the
// library, so a guard there on a library class is as dead.
std::vector<Guard> libraryGuards(std::size_t& files) {
    std::vector<Guard> out;
    files = test::forEachLibrarySource([&](const std::string& rel, const std::string& src) {
        for (Guard& g : guardsIn(rel, src)) out.push_back(std::move(g));
    });
    return out;
}

// A registration of the library: one made from none of the host's, the
// tests' or the tools' files.
bool libraryPlace(std::string place) {
    if (place.empty()) return false;
    const std::string root = std::string(KADMORIA_SOURCE_DIR) + "/";
    if (place.rfind(root, 0) == 0) place.erase(0, root.size());
    for (const char* host : {"outside/host/", "tests/", "tools/", "bench/"})
        if (place.rfind(host, 0) == 0) return false;
    return true;
}

std::vector<std::string> faultsOf(const std::vector<Guard>& guards) {
    std::vector<std::string> faults;
    for (const Guard& g : guards) {
        const std::string place = Registrations::placeOf(g.name);
        if (libraryPlace(place))
            faults.push_back(g.where + ": " + g.name + " is registered by the library (" + place +
                             "): the guard can never fail; delete it and its fallback");
        else if (!kHostNames.contains(g.name))
            faults.push_back(g.where + ": " + g.name + " is no host class or function on the list");
    }
    return faults;
}

TEST(AwaitedClasses, TheLibraryGuardsOnlyHostNames) {
    std::size_t files = 0;
    const std::vector<Guard> guards = libraryGuards(files);
    EXPECT_GT(files, 500u) << "the scan saw the library's sources";
    for (const std::string& fault : faultsOf(guards)) ADD_FAILURE() << fault;
    // A host name no guard asks for any more leaves the list.
    for (const std::string& name : kHostNames)
        EXPECT_TRUE(std::any_of(guards.begin(), guards.end(), [&](const Guard& g) { return g.name == name; }))
            << name << " is guarded nowhere now: take it off the host list";
}

TEST(AwaitedClasses, NoHostNameIsRegisteredByTheLibrary) {
    for (const std::string& name : kHostNames)
        EXPECT_FALSE(libraryPlace(Registrations::placeOf(name)))
            << name << " is registered by the library at " << Registrations::placeOf(name)
            << ": its guards are dead, delete them and take it off the host list";
}

// The check fails on the guards it is there for: a library class, a library
// function, and a name that is nobody's; a host name passes.
TEST(AwaitedClasses, AGuardOnALibraryNameFails) {
    const std::vector<Guard> guards = guardsIn("menu/Probe.cpp", "void f() {\n"
                                                                 "    if (ClassInfo::find(\"DragAndDrop\")) g();\n"
                                                                 "    if (IsFunction(\"SetAppWindow\")) g();\n"
                                                                 "    if (IsFunction( \"Nieznana\" )) g();\n"
                                                                 "    if (!ClassInfo::find(\"Kontrahent\")) return;\n"
                                                                 "    // ClassInfo::find(\"Menu\") in a comment is no guard\n"
                                                                 "}\n");
    ASSERT_EQ(guards.size(), 4u);
    const std::vector<std::string> faults = faultsOf(guards);
    ASSERT_EQ(faults.size(), 3u);
    EXPECT_EQ(faults[0].rfind("menu/Probe.cpp:2: DragAndDrop is registered by the library (composite/DragAndDrop.cpp:", 0),
              0u)
        << faults[0];
    EXPECT_EQ(faults[1].rfind("menu/Probe.cpp:3: SetAppWindow is registered by the library (platform/gui/AppFunctions.cpp:",
                              0),
              0u)
        << faults[1];
    EXPECT_EQ(faults[2], "menu/Probe.cpp:4: Nieznana is no host class or function on the list");
}

}  // namespace
}  // namespace kad
