// Icon-library bitmaps: the step chosen for the scale and multiplier, the
// SoftwareScaled flag, the program's own resources, and that without a
// program folder no library is read, not even from the current folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/gui/ResourceStore.h"
#include "scaling/Bitmapa.h"
#include "tests/scaling/ScalingFixture.h"
#include "tests/support/TempFolder.h"

namespace kad {
namespace {

// A 24-bit BMP of w x h pixels.
void writeBmp(const std::filesystem::path& file, int w, int h) {
    // BMP rows are padded to a multiple of four bytes: a width of 3 takes 9 bytes and is stored in
    // 12.
    const int row = (w * 3 + 3) / 4 * 4;
    // The 54 bytes are the 14-byte file header and the 40-byte information header before the
    // pixels.
    const uint32_t size = 54 + static_cast<uint32_t>(row * h);
    std::string b(size, '\0');
    // Writes the number lowest byte first, as BMP wants it, whatever the byte order of the
    // machine.
    const auto put = [&](std::size_t at, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    // Only the fields that are not zero are written. The compression field left at zero means
    // plain pixels, and the pixels themselves stay black.
    put(2, size, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, static_cast<uint32_t>(w), 4);
    put(22, static_cast<uint32_t>(h), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    std::ofstream(file, std::ios::binary) << b;
}

constexpr int kId = 9;

class BitmapaTest : public ScalingTest {
protected:
    // The libraries must be on disk and the folder public before a test makes its first bitmap.
    BitmapaTest() {
        // Each library's picture is as wide as its step / 25, so the width tells the library.
        for (int step : {75, 100, 125, 150, 200, 250, 300, 400}) {
            char name[32];
            // The step is padded to three digits, so 75 gives a folder ending in 075.
            std::snprintf(name, sizeof name, "Emblara%03d", step);
            const auto dir = program_ / "Biblioteki" / "Grafika" / name;
            std::filesystem::create_directories(dir);
            writeBmp(dir / (std::to_string(kId) + ".bmp"), step / 25, 2);
        }
        Publics::set("KatalogProgramu", Value(program_.string()));
    }

    // A multiplier or own flag left out reaches init as NIL, the same as a caller's missing
    // argument.
    static std::shared_ptr<Bitmapa> bitmap(const Value& multiplier = {}, const Value& own = {}) {
        auto b = std::make_shared<Bitmapa>();
        Args a{Value(kId), multiplier, own};
        b->init(a);
        return b;
    }

    // Declared before program_, which takes its path from it, as members are initialised in this
    // order.
    test::TempFolder folder_{"program"};
    const std::filesystem::path program_ = folder_.path();
};

// The wanted step is factor times multiplier times 100. 1.1 wants 110, takes 100 and is flagged as
// scaled; 2.5 x 2 wants 500 and stops at 400, the largest; 0.7 wants 70 and rises to 75, the
// smallest.
TEST_F(BitmapaTest, TheScaleAndMultiplierChooseTheLibrary) {
    const struct {
        double factor;
        double multiplier;
        int step;
        bool softwareScaled;
    } cases[] = {
        {1, 1, 100, false},   {1.25, 1, 125, false}, {1.1, 1, 100, true},  {1.25, 2, 250, false},
        {0.7, 1, 75, true},   {2.5, 2, 400, true},   {1.75, 1, 150, true}, {3, 1, 300, false},
        {0.75, 1, 75, false}, {2, 2, 400, false},    {1.5, 3, 400, true},  {2.9, 1, 250, true},
    };
    for (const auto& c : cases) {
        // Set before the bitmap is made, because init chooses the step from it.
        fixedFactor(c.factor);
        auto b = bitmap(Value(c.multiplier));
        EXPECT_EQ(b->xSize, c.step / 25) << c.factor << " x " << c.multiplier;
        EXPECT_EQ(b->SoftwareScaled, c.softwareScaled) << c.factor << " x " << c.multiplier;
        EXPECT_EQ(b->transparentClr, 4);
        EXPECT_EQ(b->status(), 1);
    }
}

TEST_F(BitmapaTest, TheProgramsOwnResourcesAreAlwaysSoftwareScaled) {
    // No library holds a picture 7 wide, so this width proves that the picture came from the
    // resources.
    ResourceStore::addBitmap("", kId, Image{7, 1, std::vector<uint32_t>(7, 0)});
    auto b = bitmap(Value(), Value(true));
    EXPECT_EQ(b->xSize, 7);
    EXPECT_TRUE(b->SoftwareScaled);
}

// Step 125 is gone while its neighbours remain, and none of them is taken instead. The object is
// still usable, with status 1 and no size.
TEST_F(BitmapaTest, AMissingLibraryLeavesTheBitmapEmpty) {
    std::filesystem::remove_all(program_ / "Biblioteki" / "Grafika" / "Emblara125");
    fixedFactor(1.25);
    auto b = bitmap();
    EXPECT_EQ(b->status(), 1);
    EXPECT_EQ(b->xSize, 0);
    EXPECT_FALSE(b->SoftwareScaled);
}

TEST_F(BitmapaTest, WithoutAProgramFolderTheCurrentFolderIsNeverSearched) {
    const auto previous = std::filesystem::current_path();
    // From here a relative search would find the libraries, so an empty bitmap shows that none was
    // made.
    std::filesystem::current_path(program_);
    Publics::release("KatalogProgramu");
    auto b = bitmap();
    // The current folder belongs to the whole process, so it is put back before anything is
    // checked.
    std::filesystem::current_path(previous);
    EXPECT_EQ(b->status(), 1);
    EXPECT_EQ(b->xSize, 0);
}

TEST_F(BitmapaTest, ItIsAClassByName) {
    const Value b = send(ClassObject("Bitmapa"), "new", Value(kId));
    EXPECT_TRUE(isDerivedFrom(b, Value("XbpBitmap")));
    // Width 4 is the library of step 100.
    EXPECT_EQ(get(b, "xSize").asNumber(), 4);
    EXPECT_FALSE(get(b, "SoftwareScaled").asLogical());
}

TEST(BitmapaStep, SnapsDownBetweenStepsAndUpBelowTheFirst) {
    const struct {
        double wanted;
        int step;
        bool exact;
    } cases[] = {{10, 75, false},   {75, 75, true},    {99, 75, false},   {100, 100, true},
                 {124, 100, false}, {149, 125, false}, {199, 150, false}, {249, 200, false},
                 {399, 300, false}, {400, 400, true},  {1000, 400, false}};
    for (const auto& c : cases) {
        // Starts as the opposite of the expected answer, so a call that left it unset would fail.
        bool exact = !c.exact;
        EXPECT_EQ(Bitmapa::step(c.wanted, exact), c.step) << c.wanted;
        EXPECT_EQ(exact, c.exact) << c.wanted;
    }
}

}  // namespace
}  // namespace kad
