// Where the local folders of Dropbox, Google Drive and OneDrive are found: a
// home folder under a mapped drive with the home variables set (or not), and
// the user's registry set by the test.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "outside/sibling/Messages.h"
#include "platform/os/RegistryStore.h"
#include "platform/runtime/Dispatch.h"
#include "platform/text/WinPath.h"
#include "tests/support/TempFolder.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

class FolderyChmuryTest : public ::testing::Test {
protected:
    FolderyChmuryTest() {
        RootMap::process().map("Q:", drive.path());
        fs::create_directories(drive / "Users" / "jan");
        home(true);
        RegistryStore::clear();
    }
    ~FolderyChmuryTest() override {
        unsetenv("HOMEDRIVE");
        unsetenv("HOMEPATH");
        RootMap::process().unmap("Q:");
        RootMap::process().map("\\", "/");
        RegistryStore::clear();
    }
    static void home(bool on) {
        if (!on) {
            unsetenv("HOMEDRIVE");
            unsetenv("HOMEPATH");
            return;
        }
        setenv("HOMEDRIVE", "Q:", 1);
        setenv("HOMEPATH", "\\Users\\jan", 1);
    }
    static Value folderOf(const char* cls) { return get(send(ClassObject(cls), "new"), "userFolder"); }

    test::TempFolder drive{"chmura"};
};

TEST_F(FolderyChmuryTest, EachServiceFindsOnlyAFolderOfItsOwnName) {
    EXPECT_TRUE(folderOf("Dropbox").isNil());
    EXPECT_TRUE(folderOf("DyskGoogle").isNil());

    fs::create_directories(drive / "Users" / "jan" / "Dysk Google");
    EXPECT_TRUE(folderOf("Dropbox").isNil());
    EXPECT_EQ(folderOf("DyskGoogle").toText(), "Q:\\Users\\jan\\Dysk Google");

    std::ofstream(drive / "Users" / "jan" / "Dropbox") << "plik, nie folder";
    EXPECT_TRUE(folderOf("Dropbox").isNil());
    fs::remove(drive / "Users" / "jan" / "Dropbox");
    fs::create_directories(drive / "Users" / "jan" / "Dropbox");
    EXPECT_EQ(folderOf("Dropbox").toText(), "Q:\\Users\\jan\\Dropbox");
}

TEST_F(FolderyChmuryTest, WithoutHomeVariablesTheFolderIsAtTheDriveRoot) {
    home(false);
    RootMap::process().map("\\", drive.path());
    EXPECT_TRUE(folderOf("Dropbox").isNil());
    fs::create_directories(drive / "Dropbox");
    fs::create_directories(drive / "Dysk Google");
    EXPECT_EQ(folderOf("Dropbox").toText(), "\\Dropbox");
    EXPECT_EQ(folderOf("DyskGoogle").toText(), "\\Dysk Google");
}

TEST_F(FolderyChmuryTest, OneDriveTakesTheRegistryWordWithoutLookingAtTheDisk) {
    std::vector<std::string> messages;
    setMessageHandler([&](const MessageRecord& m) -> Value {
        messages.push_back(m.text);
        return {};
    });
    EXPECT_TRUE(folderOf("OneDrive").isNil());
    EXPECT_TRUE(messages.empty()) << "no key, and no word about it";
    setMessageHandler(nullptr);
    RegistryStore::set("HKEY_CURRENT_USER", "SOFTWARE\\Microsoft\\OneDrive", "Inna", "Q:\\Inny");
    EXPECT_TRUE(folderOf("OneDrive").isNil());
    RegistryStore::set("HKEY_CURRENT_USER", "SOFTWARE\\Microsoft\\OneDrive", "UserFolder", "Q:\\Users\\jan\\OneDrive");
    EXPECT_EQ(folderOf("OneDrive").toText(), "Q:\\Users\\jan\\OneDrive");
    EXPECT_FALSE(fs::exists(drive / "Users" / "jan" / "OneDrive"));
}

}  // namespace
}  // namespace kad
