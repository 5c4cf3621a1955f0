// Class initialisers by name: every class the library registers with an
// initClass body answers the class message initClass, which runs the body
// again; a subclass without a body of its own runs its parent's; a class that
// declares the message itself keeps its own (and its visibility).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "tests/support/LibrarySources.h"

namespace kad {

class TInicjowana : public virtual Object {
    KAD_CLASS(TInicjowana)
public:
    static inline int runs = 0;
};
KAD_REGISTER(TInicjowana, "TInicjowana") {
    c.initClass([](const ClassInfo&) { ++TInicjowana::runs; });
}

class TInicjowanaPotomna : public TInicjowana {
    KAD_CLASS(TInicjowanaPotomna)
};
KAD_REGISTER(TInicjowanaPotomna, "TInicjowanaPotomna") { c.parents<TInicjowana>(); }

class TWlasnaInicjacja : public virtual Object {
    KAD_CLASS(TWlasnaInicjacja)
};
KAD_REGISTER(TWlasnaInicjacja, "TWlasnaInicjacja") {
    c.classMethod("initClass", [](const ClassInfo&, Args&) { return Value("własna"); }, Vis::Hidden)
        .initClass([](const ClassInfo&) {});
}

namespace {

// The classes whose registration gives a class initialiser, read from the
// library's sources: the registration block after KAD_REGISTER(T, "Name").
std::vector<std::string> classesWithAnInitialiser() {
    std::vector<std::string> out;
    test::forEachLibrarySource([&](const std::string& rel, const std::string& src) {
        if (!rel.ends_with(".cpp")) return;
        std::vector<std::pair<std::size_t, std::string>> blocks;  // where each registration starts, its name
        for (std::size_t at = src.find("KAD_REGISTER("); at != std::string::npos;
             at = src.find("KAD_REGISTER(", at + 1)) {
            const std::size_t open = src.find('"', at), close = src.find('"', open + 1);
            if (open == std::string::npos || close == std::string::npos || src.find(')', at) < open) continue;
            blocks.emplace_back(at, src.substr(open + 1, close - open - 1));
        }
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            const std::size_t to = i + 1 < blocks.size() ? blocks[i + 1].first : src.size();
            if (src.substr(blocks[i].first, to - blocks[i].first).find(".initClass(") != std::string::npos)
                out.push_back(blocks[i].second);
        }
    });
    return out;
}

TEST(InitClassByName, EveryClassRegisteredWithAnInitialiserAnswersIt) {
    const std::vector<std::string> names = classesWithAnInitialiser();
    EXPECT_GT(names.size(), 30u) << "the scan found the library's classes with a class initialiser";
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const ClassInfo* ci = ClassInfo::find(name);
        ASSERT_NE(ci, nullptr);
        // Looked up, not sent: sending would run every class's body again.
        const Slot* s = ci->lookup("initClass");
        EXPECT_TRUE(s && s->classMethod) << "answers the class message initClass";
    }
}

TEST(InitClassByName, TheMessageRunsTheBodyAgainAndASubclassRunsItsParents) {
    const Value cls = ClassObject("TInicjowana");  // built: the body ran once
    ASSERT_EQ(TInicjowana::runs, 1);
    EXPECT_EQ(send(cls, "initClass"), cls) << "answers the class object";
    EXPECT_EQ(TInicjowana::runs, 2);
    const Value child = ClassObject("TInicjowanaPotomna");
    EXPECT_EQ(TInicjowana::runs, 2) << "building the subclass does not run the parent's body again";
    EXPECT_EQ(send(child, "INITCLASS"), child);
    EXPECT_EQ(TInicjowana::runs, 3);
    EXPECT_TRUE(IsMethod(child, "initClass"));
    const Value own = ClassObject("TWlasnaInicjacja");
    EXPECT_THROW(send(own, "initClass"), Error) << "its own, hidden declaration answers";
}

TEST(InitClassByName, TheLibrarysGridAndFontClassesAnswer) {
    for (const char* name : {"XbpBrowse", "XbpColumn", "Czcionka"}) {
        SCOPED_TRACE(name);
        const Value cls = ClassObject(name);
        EXPECT_NO_THROW(send(cls, "initClass"));
    }
}

}  // namespace
}  // namespace kad
