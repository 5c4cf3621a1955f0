// The installation settings: shipped defaults written once, an administrator's
// edits read back, a key taken out giving "".
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "access/Instalacja.h"
#include "core/IniFile.h"
#include "core/Ustawienia.h"
#include "platform/os/Files.h"
#include "platform/text/WinPath.h"
#include "tests/access/AccessFixture.h"

namespace kad::accesstest {
namespace {

// Checks Instalacja's getters against the settings file whose path Ustawienia gives. A test makes
// the folder first; the getter called next writes the file if it is absent, while a file already
// there is read as it stands.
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

TEST_F(InstalacjaTest, TheFileIsTheOwnersAloneWhenMadeAndWhenRewritten) {
    fs::create_directories(toOsPath(path()).parent_path());
    const auto mode = [&] {
        struct stat st {};
        // A failed stat gives 0777, so a file that is not there cannot pass for one with mode
        // 0600.
        return ::stat(toOsPath(path()).c_str(), &st) == 0 ? st.st_mode & 0777 : 0777u;
    };
    ASSERT_EQ(Instalacja::domyslneHasloSql(), "tulipfox");
    EXPECT_EQ(mode(), 0600u);
    const auto ini = Ustawienia::ini("Instalacja");
    ini->upDate("SQL", "DomyslneHaslo", "inne");
    // Saving replaces the content made by the first read, so the mode has to be checked a second
    // time after it.
    ini->save(Value(path()));
    EXPECT_EQ(Instalacja::domyslneHasloSql(), "inne");
    EXPECT_EQ(mode(), 0600u);
}

TEST_F(InstalacjaTest, EditedValuesAreReadAndAMissingKeyGivesEmpty) {
    fs::create_directories(toOsPath(path()).parent_path());
    ASSERT_TRUE(atomicWrite(path(), "[Aktualizacja]\r\nAdresPobierania=https://example.pl/pobierz\r\n"));
    EXPECT_EQ(Instalacja::adresPobierania(), "https://example.pl/pobierz");
    // The file exists but has no SQL section, so the shipped default does not step in.
    EXPECT_EQ(Instalacja::domyslneHasloSql(), "");
}

}  // namespace
}  // namespace kad::accesstest
