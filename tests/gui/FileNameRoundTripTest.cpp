// A file name with Polish letters on its whole way, as the system moves it: the
// file dialog gives it in the Windows code page (1250), a text field stores it
// in the internal code page (852), a file operation takes it in 1250 again, the
// disk holds it in UTF-8, and the directory listing gives it back in 1250.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gui/XbpSLE.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/os/Files.h"
#include "platform/runtime/MemVars.h"
#include "platform/text/Literal.h"
#include "platform/text/WinPath.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestFiles.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

class FileNameRoundTrip : public GuiFixture {
protected:
    FileNameRoundTrip() { RootMap::process().map("C:", folder.path()); }
    ~FileNameRoundTrip() override { RootMap::process().unmap("C:"); }

    test::TempFolder folder{"kad_names"};
};

TEST_F(FileNameRoundTrip, APolishNameGoesFromTheDialogThroughAFieldToTheDiskAndBack) {
    using testfiles::ansi;
    fs::create_directories(folder / "Dane");
    const std::string chosen = ansi("C:\\Dane\\Zażółć gęślą jaźń.txt");
    gui.answerFileDialog(AnsiPath::fromAnsi(chosen));
    auto field = part<XbpSLE>(dialog(), {10, 10}, {300, 24});
    PrivateScope scope{{"oPole", Value(field)}, {"cPlik", Value()}};

    evaluate("cPlik := XbpFileDialog():new():open(ConvToAnsiCP('C:\\Dane\\Łódź.txt'))"_cp);
    EXPECT_EQ(gui.script().fileDialogs().at(0).defaultFile.ansi(), ansi("C:\\Dane\\Łódź.txt"));
    EXPECT_EQ(memVarGet("cPlik"), Value(chosen));

    evaluate("oPole:setData(ConvToOemCP(cPlik))");
    EXPECT_EQ(field->getData(), Value("C:\\Dane\\Zażółć gęślą jaźń.txt"_cp));

    EXPECT_TRUE(evaluate("MemoWrit(ConvToAnsiCP(oPole:getData()), 'jest')").asLogical());
    std::vector<std::string> onDisk;
    for (const auto& e : fs::directory_iterator(folder / "Dane")) onDisk.push_back(e.path().filename().string());
    EXPECT_EQ(onDisk, std::vector<std::string>{"Zażółć gęślą jaźń.txt"});
    EXPECT_EQ(testfiles::readOs(folder / "Dane" / "Zażółć gęślą jaźń.txt"), "jest");

    EXPECT_EQ(evaluate("ConvToOemCP(Directory(ConvToAnsiCP('C:\\Dane\\*.TXT'))[1][1])"),
              Value("Zażółć gęślą jaźń.txt"_cp));
    const auto listed = Directory(AnsiPath::fromOem("C:\\Dane\\*.txt"_cp));
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].name, AnsiPath::fromAnsi(ansi("Zażółć gęślą jaźń.txt")));
    EXPECT_EQ(listed[0].name.oem(), "Zażółć gęślą jaźń.txt"_cp);
}

}  // namespace
}  // namespace kad
