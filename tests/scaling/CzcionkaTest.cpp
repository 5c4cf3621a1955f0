// The user-interface font: the fallback chain, the purpose files below the
// current folder, the cache per purpose (exact, never refreshed, safe for two
// threads) and the fonts it makes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/gui/XbpFont.h"
#include "tests/scaling/ScalingFixture.h"
#include "tests/support/TempFolder.h"

namespace kad {
namespace {

// Tests font family choice in a temporary current folder, where purpose files are written and
// removed. The answers are cached in class variables shared by the whole process, so the fixture
// runs the class initialisation before and after each test. A test must set the installed families
// and files before it first asks for a purpose, because later changes no longer count.
class CzcionkaTest : public ScalingTest {
protected:
    CzcionkaTest() : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder_);
        Czcionka::staticClass().classObject();
        Czcionka::staticClass().runInitClass();
    }
    // The process leaves the temporary folder here, before the members, and temp_ with them, are
    // destroyed. The second initialisation keeps this test's cached answers from the next one.
    ~CzcionkaTest() override {
        std::filesystem::current_path(previous_);
        Czcionka::staticClass().runInitClass();
    }

    // An empty purpose gives plain Czcionka.txt. The file is written as binary so that a line end
    // in the content arrives byte for byte.
    void purposeFile(const std::string& purpose, const std::string& content) {
        const auto dir = folder_ / "Kadmor" / "QV" / "Ustawienia";
        std::filesystem::create_directories(dir);
        std::ofstream(dir / ("Czcionka" + purpose + ".txt"), std::ios::binary) << content;
    }
    void removePurposeFile(const std::string& purpose) {
        std::filesystem::remove(folder_ / "Kadmor" / "QV" / "Ustawienia" / ("Czcionka" + purpose + ".txt"));
    }
    // The array has one entry per purpose asked for, and is read under the class variables' lock
    // because askers on other threads may add to it.
    static std::size_t cachedPurposes() {
        const ClassInfo& c = Czcionka::staticClass();
        std::lock_guard lk(c.classVarLock());
        return c.classVar("aFamilyName").asArray()->size();
    }

private:
    std::filesystem::path previous_;
    // Must stand before folder_, which is initialised from it.
    test::TempFolder temp_{"czcionka"};
    const std::filesystem::path folder_ = temp_.path();
};

// Forms prefer Arial, then Tahoma, and pass over Segoe UI even when it is the only one installed.
// Times New Roman ends the chain without being in the installed list.
TEST_F(CzcionkaTest, TheFallbackChainDependsOnWhatIsInstalledAndThePurpose) {
    const struct {
        std::vector<std::string> installed;
        const char* purpose;
        const char* family;
    } cases[] = {
        {{"Arial", "Segoe UI", "Tahoma"}, "", "Segoe UI"},
        {{"Arial", "Segoe UI", "Tahoma"}, "Formularz", "Arial"},
        {{"Arial", "Segoe UI", "Tahoma"}, "FormularzFaktury", "Arial"},  // the non-exact comparison
        {{"Segoe UI", "Tahoma"}, "Formularz", "Tahoma"},
        {{"Segoe UI"}, "Formularz", "Times New Roman"},
        {{"Courier New"}, "", "Times New Roman"},
        {{}, "Raport", "Times New Roman"},
    };
    for (const auto& c : cases) {
        // Purposes repeat between rows, so without a fresh cache a row would get the answer of an
        // earlier one.
        Czcionka::staticClass().runInitClass();
        Screen::setFontFamilies(c.installed);
        EXPECT_EQ(Czcionka::familyName(c.purpose), c.family) << c.purpose << " with " << c.installed.size();
    }
}

TEST_F(CzcionkaTest, APurposeFileGivesItsWholeTextOnceForTheRun) {
    Screen::setFontFamilies({"Arial"});
    purposeFile("", "Verdana\r\n");
    EXPECT_EQ(send(ClassObject("Czcionka"), "familyName").asText(), "Verdana\r\n");
    purposeFile("", "Georgia");
    // Neither the rewritten nor the deleted file changes the answer, and a call without a purpose
    // shares its entry with the empty one.
    EXPECT_EQ(Czcionka::familyName(), "Verdana\r\n");
    removePurposeFile("");
    EXPECT_EQ(Czcionka::familyName(""), "Verdana\r\n");
    EXPECT_EQ(cachedPurposes(), 1u);
}

TEST_F(CzcionkaTest, PurposesAreMatchedExactly) {
    Screen::setFontFamilies({"Arial"});
    purposeFile("Etykieta", "Verdana");
    EXPECT_EQ(Czcionka::familyName("Etykieta"), "Verdana");
    // Removed before the upper-case question, since a file system that ignores case would find the
    // same file for both names.
    removePurposeFile("Etykieta");
    EXPECT_EQ(Czcionka::familyName("ETYKIETA"), "Arial");
    EXPECT_EQ(Czcionka::familyName("Etykieta"), "Verdana");
    EXPECT_EQ(cachedPurposes(), 2u);
}

TEST_F(CzcionkaTest, TwoThreadsAskingTogetherGetOneAnswerPerPurpose) {
    Screen::setFontFamilies({"Arial", "Segoe UI"});
    constexpr int kPurposes = 40;
    // Sized before the threads start, so each one fills its own vector and none of them moves.
    std::vector<std::vector<std::string>> answers(4);
    std::vector<std::thread> threads;
    const GuiRelease free;  // the askers take the model lock themselves
    for (auto& mine : answers)
        threads.emplace_back([&mine] {
            for (int i = 0; i < kPurposes; ++i) mine.push_back(Czcionka::familyName("P" + std::to_string(i)));
        });
    for (auto& t : threads) t.join();
    for (const auto& mine : answers) EXPECT_EQ(mine, answers[0]);
    // Four threads ask for the same 40 purposes in the same order. Two of them adding the same
    // purpose would push the count above 40.
    EXPECT_EQ(cachedPurposes(), static_cast<std::size_t>(kPurposes));
}

TEST_F(CzcionkaTest, StworzMakesACreatedFontAndFollowsAntiAliasing) {
    Screen::setFontFamilies({"Arial", "Segoe UI"});
    auto plain = fontOf(send(ClassObject("Czcionka"), "stworz"));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->familyName, "Segoe UI");
    EXPECT_EQ(plain->desc().pixelHeight, 8);
    EXPECT_FALSE(plain->bold);
    EXPECT_TRUE(plain->antiAliased);
    EXPECT_EQ(plain->codePage, 1);
    EXPECT_EQ(plain->status(), 1);

    // Affects only fonts made afterwards: the plain one, already made, stays anti-aliased below.
    send(ClassObject("Czcionka"), "AntiAliased", Value(false));
    auto bold = fontOf(Czcionka::stworz(Value("Tahoma"), Value(20), Value(true)));
    EXPECT_EQ(bold->familyName, "Tahoma");
    EXPECT_EQ(bold->desc().pixelHeight, 20);
    EXPECT_TRUE(bold->bold);
    EXPECT_FALSE(bold->antiAliased);
    EXPECT_TRUE(plain->antiAliased);
    // A family passed to stworz is used for that font alone and does not replace the default.
    EXPECT_EQ(Czcionka::familyName(), "Segoe UI");
}

// The height of 1e12 is far beyond a 32-bit integer. The error does not reach the caller: it is
// reported once, and the font returned shows the failure by status 0.
TEST_F(CzcionkaTest, ABadHeightIsReportedAndTheFontComesBackAsFarAsItGot) {
    const RecordingDiagnostyka diagnostyka;
    auto font = fontOf(Czcionka::stworz(Value(), Value(1e12)));
    ASSERT_TRUE(font);
    EXPECT_EQ(font->status(), 0);
    EXPECT_EQ(reportedErrors().size(), 1u);
}

}  // namespace
}  // namespace kad
