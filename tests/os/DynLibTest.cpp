// Library loading: only absolute paths inside the program folder load, one
// library loaded twice is one library used twice, buffers passed by reference
// never receive more than their capacity allows, and an unload waits for the
// calls still running.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "platform/os/DynLib.h"
#include "platform/runtime/Error.h"
#include "platform/text/WinPath.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

std::string inProgramFolder(std::string_view name) { return fromOsPath(programFolder() / std::string(name)); }

// Echo(text, @buffer): copies the text into the buffer, answers the text's length.
DllStandIn echoLibrary(std::atomic<int>* unloads = nullptr) {
    DllStandIn lib;
    lib.exports["Echo"] = [](DllArgs& args) {
        const auto& text = std::get<std::string>(args.at(0));
        std::get<DllBuffer*>(args.at(1))->assign(text);
        return static_cast<std::int32_t>(text.size());
    };
    if (unloads) lib.onUnload = [unloads] { ++*unloads; };
    return lib;
}

TEST(DynLibTest, ProgramFolderIsWhereTheExecutableLies) {
    EXPECT_EQ(programFolder(), fs::canonical("/proc/self/exe").parent_path());
}

TEST(DynLibTest, OnlyAbsolutePathsInsideTheProgramFolderLoad) {
    registerDllStandIn("Tessaly.dll", echoLibrary());
    const std::string refused[] = {
        "Tessaly.dll",                                       // bare name: would come from the current folder
        ".\\Tessaly.dll",
        "/tmp/Tessaly.dll",
        inProgramFolder("..\\Tessaly.dll"),                  // climbs out of the program folder
        fromOsPath(programFolder()),                         // the folder itself
        inProgramFolder("Brak.dll"),                         // no such library
        "Q:\\Tessaly.dll",                                   // unmapped drive
    };
    for (const auto& path : refused) EXPECT_EQ(DllLoad(path), 0) << path;

    int h = DllLoad(inProgramFolder("Tessaly.dll"));
    ASSERT_GT(h, 0);
    EXPECT_EQ(DllLoad(inProgramFolder("TESSALY.DLL")), h);  // one library, counted twice
    EXPECT_TRUE(DllUnload(h));
    EXPECT_TRUE(DllUnload(h));
    EXPECT_FALSE(DllUnload(h));
}

// The build keeps libkadmoria.so in lib/ beside the executables' bin/, as an
// install keeps it beside lib/kadmoria/.
TEST(DynLibTest, ThePackageFolderBesideTheLibraryLoadsToo) {
    const fs::path package = packageFolder();
    ASSERT_FALSE(package.empty());
    EXPECT_EQ(package, fs::weakly_canonical(programFolder().parent_path() / "lib" / "kadmoria"));
    registerDllStandIn("Tessaly.dll", echoLibrary());
    const auto in = [&](const fs::path& p) { return fromOsPath(p / "Biblioteki" / "System" / "Tessaly.dll"); };
    const std::string refused[] = {
        fromOsPath(package.parent_path() / "Tessaly.dll"),  // the library folder itself holds no plug-ins
        in(package.parent_path() / "kadmoria2"),            // a folder whose name only starts alike
        fromOsPath(package / ".." / "Tessaly.dll"),
    };
    for (const auto& path : refused) EXPECT_EQ(DllLoad(path), 0) << path;
    const int h = DllLoad(in(package));
    ASSERT_GT(h, 0);
    DllBuffer out(16);
    DllArgs args{std::string("abc"), &out};
    EXPECT_EQ(DllCall(h, "Echo", args), 3);
    EXPECT_TRUE(DllUnload(h));
}

TEST(DynLibTest, ByReferenceOutputIsCutAtCapacityMinusOne) {
    registerDllStandIn("Quorvane.dll", echoLibrary());
    int h = DllLoad(inProgramFolder("Quorvane.dll"));
    ASSERT_GT(h, 0);
    struct Case {
        std::size_t capacity;
        std::string in;
        std::int32_t length;  // of the text the library saw
        std::string out;
    };
    const Case cases[] = {
        {5, "abcdefgh", 8, "abcd"},
        {9, "abcdefgh", 8, "abcdefgh"},
        {1, "abc", 3, ""},
        {0, "abc", 3, ""},
        {64, std::string("ab\0cd", 5), 2, "ab"},  // a C text ends at its first NUL
    };
    for (const auto& k : cases) {
        DllBuffer buf(k.capacity);
        DllArgs args{k.in, &buf};
        EXPECT_EQ(DllCall(h, "Echo", args), k.length);
        EXPECT_EQ(buf.text(), k.out) << k.capacity;
    }
    DllBuffer preset(3, "xyz");
    EXPECT_EQ(preset.text(), "xy");
    DllUnload(h);
}

TEST(DynLibTest, BadHandlesAndMissingFunctionsRaise) {
    registerDllStandIn("Emblara100.dll", echoLibrary());
    int h = DllLoad(inProgramFolder("Emblara100.dll"));
    ASSERT_GT(h, 0);
    DllArgs none;
    EXPECT_EQ(guarded([&] { DllCall(h, "echo", none); })->genCode, EG_NOFUNC);  // exports match exactly
    DllUnload(h);
    EXPECT_EQ(guarded([&] { DllCall(h, "Echo", none); })->genCode, EG_ARG);
    EXPECT_EQ(guarded([&] { DllCall(987654, "Echo", none); })->genCode, EG_ARG);
}

TEST(DynLibTest, ALibraryThatRefusesToLoadGivesZero) {
    DllStandIn lib;
    lib.onLoad = [] { return false; };
    registerDllStandIn("Podklasy.dll", lib);
    EXPECT_EQ(DllLoad(inProgramFolder("Podklasy.dll")), 0);
}

TEST(DynLibTest, UnloadWaitsForTheRunningCall) {
    std::atomic<int> unloads{0};
    std::promise<void> entered, release;
    auto releasedFuture = release.get_future().share();
    DllStandIn lib = echoLibrary(&unloads);
    lib.exports["Wait"] = [&](DllArgs&) {
        entered.set_value();
        releasedFuture.wait();
        return 1;
    };
    registerDllStandIn("Wolna.dll", lib);
    int h = DllLoad(inProgramFolder("Wolna.dll"));
    ASSERT_GT(h, 0);

    std::thread caller([&] {
        DllArgs none;
        DllCall(h, "Wait", none);
    });
    entered.get_future().wait();
    EXPECT_TRUE(DllUnload(h));
    EXPECT_EQ(unloads.load(), 0);  // the call is still inside the library
    release.set_value();
    caller.join();
    EXPECT_EQ(unloads.load(), 1);
}

}  // namespace
}  // namespace kad
