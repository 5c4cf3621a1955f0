// Real shared libraries behind DllLoad: the build's own Tessaly.dll loads by
// absolute path below the program folder, its exports are found by exact name,
// and a buffer smaller than the function writes is neither overrun nor comes
// back longer than its capacity allows.
#include <gtest/gtest.h>

#include "platform/os/DynLib.h"
#include "platform/runtime/Error.h"
#include "tests/core/AuxLibFixture.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

TEST(DynLibSharedTest, RealLibraryCallsWithCappedBuffers) {
    test::AuxProgramFolder folder;
    const fs::path outside = fs::temp_directory_path() / "Tessaly.dll";
    fs::copy_file(folder.root() / "Biblioteki/System/Tessaly.dll", outside, fs::copy_options::overwrite_existing);
    EXPECT_EQ(DllLoad(fromOsPath(outside)), 0);  // not below the program folder
    fs::remove(outside);

    const int h = DllLoad(folder.path("Biblioteki\\System\\Tessaly.dll"));
    ASSERT_GT(h, 0);
    DllArgs none;
    EXPECT_EQ(DllCall(h, "IsUserInteractive", none), 0);
    EXPECT_EQ(guarded([&] { DllCall(h, "isuserinteractive", none); })->genCode, EG_NOFUNC);

    const std::string longTarget = "/" + std::string(300, 'a');
    fs::create_symlink(longTarget, folder.root() / "l");
    for (std::size_t capacity : {std::size_t{1}, std::size_t{5}, std::size_t{261}}) {
        DllBuffer target(capacity, std::string(capacity, ' '));
        DllArgs args{std::int32_t{0}, folder.path("l"), &target};
        EXPECT_EQ(DllCall(h, "ResolveLink", args), 1);
        EXPECT_LE(target.text().size(), capacity - 1);
    }
    DllBuffer big(261, std::string(260, ' '));
    DllArgs args{std::int32_t{0}, folder.path("l"), &big};
    DllCall(h, "ResolveLink", args);
    EXPECT_EQ(big.text().substr(0, 5), "\\aaaa");  // the library's own limit: 259 bytes and a NUL
    EXPECT_EQ(big.text()[259], '\0');
    EXPECT_TRUE(DllUnload(h));
}

}  // namespace
}  // namespace kad
