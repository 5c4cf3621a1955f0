// rebuildMissingIndexes over the default host's data folder: the missing order
// files of year tables, "Tabele" and "Serwer" come back with their keys, a
// lone T.ntx is kept as it is, absent tables are passed over, a broken table
// is listed without stopping the pass, and the caller's area stays selected.
#include "tests/access/AccessFixture.h"

#include <fstream>

#include "outside/sibling/IndexRebuild.h"

namespace kad::accesstest {
namespace {

class IndexRebuildTest : public AccessTest {
protected:
    bool has(const std::string& rel) const { return fs::exists(root_ / "Dane" / rel); }
    void drop(const std::string& rel) const { fs::remove(root_ / "Dane" / rel); }
};

TEST_F(IndexRebuildTest, MissingOrdersComeBackAndTheRestStays) {
    put(make("FAKTURY", "2019"), {{{"NUMER", Value("F2")}}, {{"NUMER", Value("F1")}}});
    make("FAKTURY", "2021");
    make("SEKW");
    make("SEKCJA");
    make("KGRUP");
    for (const char* f : {"2019/FAKTURY1.ntx", "2019/FAKTURY2.ntx", "2021/FAKTURY2.ntx", "Serwer/SEKCJA1.ntx"}) drop(f);
    fs::rename(root_ / "Dane/Tabele/SEKW1.ntx", root_ / "Dane/Tabele/SEKW.ntx");  // the lone order file
    const auto kgrupBefore = fs::last_write_time(root_ / "Dane/Serwer/KGRUP1.ntx");
    const int caller = callerArea();  // 2020's FAKTURY, on its second record

    const IndexRebuild r = rebuildMissingIndexes(data());
    EXPECT_EQ(r.built, 4);
    EXPECT_TRUE(r.failed.empty());
    for (const char* f : {"2019/FAKTURY1.ntx", "2019/FAKTURY2.ntx", "2021/FAKTURY2.ntx", "Serwer/SEKCJA1.ntx"})
        EXPECT_TRUE(has(f)) << f;
    EXPECT_FALSE(has("Tabele/SEKW1.ntx"));
    EXPECT_EQ(fs::last_write_time(root_ / "Dane/Serwer/KGRUP1.ntx"), kgrupBefore);
    EXPECT_EQ(WorkAreaSet::current().selectedNumber(), caller);
    EXPECT_EQ(selected().recNo(), 2u);

    // The rebuilt order carries its key: a seek by NUMER finds F1 as record 2.
    ASSERT_TRUE(KontekstZbioru::otworz(Value(data() + "2019\\FAKTURY"), Value(1), Value("F1")));
    EXPECT_EQ(selected().recNo(), 2u);
    KontekstZbioru::zamknij();
    EXPECT_EQ(rebuildMissingIndexes(data()).built, 0);
}

TEST_F(IndexRebuildTest, ABrokenTableIsListedAndThePassGoesOn) {
    make("FAKTURY", "2019");
    make("SEKW");
    drop("2019/FAKTURY1.ntx");
    drop("Tabele/SEKW1.ntx");
    std::ofstream(root_ / "Dane/2019/FAKTURY.dbf", std::ios::binary | std::ios::trunc) << "nie DBF";
    const IndexRebuild r = rebuildMissingIndexes(data());
    ASSERT_EQ(r.failed.size(), 1u);
    EXPECT_NE(r.failed[0].find("FAKTURY"), std::string::npos);
    EXPECT_EQ(r.built, 1);
    EXPECT_TRUE(has("Tabele/SEKW1.ntx"));
    EXPECT_EQ(rebuildMissingIndexes(data() + "Brak\\").built, 0);  // no folder: nothing to do
}

}  // namespace
}  // namespace kad::accesstest
