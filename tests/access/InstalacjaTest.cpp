// The installation settings: shipped defaults written once, an administrator's
// edits read back, a key taken out giving "".
#include <gtest/gtest.h>

#include "access/Instalacja.h"
#include "core/Ustawienia.h"
#include "platform/os/Files.h"
#include "platform/text/WinPath.h"
#include "tests/access/AccessFixture.h"

namespace kad::accesstest {
namespace {

class InstalacjaTest : public AccessTest {
protected:
    std::string path() const { return Ustawienia::plik("Instalacja"); }
};

TEST_F(InstalacjaTest, AMissingFileIsWrittenWithTheShippedDefaults) {
    fs::create_directories(toOsPath(path()).parent_path());
    ASSERT_FALSE(FExists(path()));
    EXPECT_EQ(Instalacja::domyslneHasloSql(), "tulipfox");
    EXPECT_EQ(Instalacja::adresPobierania(), "");
    EXPECT_TRUE(FExists(path()));
}

TEST_F(InstalacjaTest, EditedValuesAreReadAndAMissingKeyGivesEmpty) {
    fs::create_directories(toOsPath(path()).parent_path());
    ASSERT_TRUE(atomicWrite(path(), "[Aktualizacja]\r\nAdresPobierania=https://example.pl/pobierz\r\n"));
    EXPECT_EQ(Instalacja::adresPobierania(), "https://example.pl/pobierz");
    EXPECT_EQ(Instalacja::domyslneHasloSql(), "");
}

}  // namespace
}  // namespace kad::accesstest
