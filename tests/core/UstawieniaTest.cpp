// Named settings files: the path rules (extension, local copy, server names),
// loading as an INI file, and the default toolbar file written only when missing.
#include "core/IniFile.h"
#include "core/Ustawienia.h"
#include "CoreTestSupport.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/text/Literal.h"

namespace kad::coretest {
namespace {

// Checks how the Ustawienia class object turns a settings name into a path and loads the file
// behind it. Most tests send plik, ini or their "Wskazany" variants by name and compare paths, or
// the bytes on disk, under the folders CoreTest prepares. The local folder and the list of server
// names are held by the class and outlive a single object, so the fixture clears the folder around
// each test. Loading the toolbar file can also create it, which the last tests cover with the
// folder present, the file present and the folder absent.
class UstawieniaTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        Ustawienia::setKadmorLokalny(Value());
    }
    void TearDown() override {
        Ustawienia::setKadmorLokalny(Value());
        CoreTest::TearDown();
    }
    // Leaving out local passes an empty Value, which selects the core folder unless the name is a
    // server name.
    static std::string plik(const Value& name, const Value& local = {}) {
        return send(ClassObject("Ustawienia"), "plik", name, local).asText();
    }
};

TEST_F(UstawieniaTest, ExtensionIsAddedUnlessTheNameEndsInIniOrXml) {
    const std::pair<const char*, const char*> cases[] = {
        {"Okna", "C:\\Kadmor\\Ustawienia\\Okna.ini"},
        {"Mapowanie", "C:\\Kadmor\\Ustawienia\\Mapowanie.ini"},
        {"SqlDb.xml", "C:\\Kadmor\\Ustawienia\\SqlDb.xml"},
        {"Okna.ini", "C:\\Kadmor\\Ustawienia\\Okna.ini"},
        {"notatki.txt", "C:\\Kadmor\\Ustawienia\\notatki.txt.ini"},
        {"Okna.INI", "C:\\Kadmor\\Ustawienia\\Okna.INI.ini"},
    };
    for (const auto& [name, path] : cases) EXPECT_EQ(plik(name), path) << name;
}

TEST_F(UstawieniaTest, LocalCopyFallsBackToTheCoreFolderWhenUnset) {
    // Asking for the local copy while no local folder is set gives the same path as not asking.
    EXPECT_EQ(plik("Ustawienia", true), plik("Ustawienia"));
    set(ClassObject("Ustawienia"), "kadmorLokalny", Value("C:\\Lokalny\\"));
    EXPECT_EQ(plik("Ustawienia", true), "C:\\Lokalny\\Ustawienia\\Ustawienia.ini");
    // Setting the local folder changes nothing for calls that do not ask for it.
    EXPECT_EQ(plik("Ustawienia"), "C:\\Kadmor\\Ustawienia\\Ustawienia.ini");
}

// The list of server names lasts for the process, so this test registers a name
// that no other test uses.
TEST_F(UstawieniaTest, ServerNamesAreComparedBeforeTheExtension) {
    Value cls = ClassObject("Ustawienia");
    send(cls, "forceServer", "Serwerowe");
    send(cls, "forceServer", "Serwerowe");
    set(cls, "kadmorLokalny", Value("C:\\Lokalny\\"));
    EXPECT_EQ(plik("Serwerowe"), "C:\\Program\\Kadmor\\Serwer\\Ustawienia\\Serwerowe.ini");
    // For a server name the local flag has no effect, even with a local folder set.
    EXPECT_EQ(plik("Serwerowe", true), "C:\\Program\\Kadmor\\Serwer\\Ustawienia\\Serwerowe.ini");
    // The name is compared as given, so with the extension typed in it matches no server name and
    // goes to the core folder.
    EXPECT_EQ(plik("Serwerowe.ini"), "C:\\Kadmor\\Ustawienia\\Serwerowe.ini");
    // Registered once, however often it is asked for.
    const Value list = Ustawienia::staticClass().classVar("aForceServer");
    int serwerowe = 0;
    // Each match adds 1. Only this test's own name is counted, since the list may hold others.
    for (const Value& v : list.asArray()->items()) serwerowe += v.asText() == "Serwerowe";
    EXPECT_EQ(serwerowe, 1);
}

// The path is built from KatalogKadmoria on each call, so a change of folder takes effect at once
// and nothing may cache the earlier path.
TEST_F(UstawieniaTest, PathsFollowTheFolderVariablesAtEveryCall) {
    EXPECT_EQ(plik("Okna"), "C:\\Kadmor\\Ustawienia\\Okna.ini");
    Publics::set("KatalogKadmoria", Value("C:\\Inny\\"));
    EXPECT_EQ(plik("Okna"), "C:\\Inny\\Ustawienia\\Okna.ini");
}

TEST_F(UstawieniaTest, IniLoadsANewObjectEachTime) {
    writeOs(os("Kadmor/Ustawienia/Okna.ini"), "[Okno]\r\nx=1\r\n");
    Value cls = ClassObject("Ustawienia");
    Value a = send(cls, "ini", "Okna");
    Value b = send(cls, "ini", "Okna", false);
    // Two loads of one name give separate objects, so changes made through one do not show in the
    // other.
    EXPECT_NE(a, b);
    EXPECT_EQ(send(a, "get", "Okno", "x").asText(), "1");
    // The last argument, true, makes the name a full path that is used without the folder rules.
    Value full = send(cls, "ini", c("Kadmor\\Ustawienia\\Okna.ini"), false, true);
    EXPECT_EQ(send(full, "get", "Okno", "x").asText(), "1");
}

TEST_F(UstawieniaTest, PlikWskazanyAndIniWskazanyUseThePathAsItIs) {
    Value cls = ClassObject("Ustawienia");
    // The path gets no extension, and the extra argument 42 does not change the result.
    EXPECT_EQ(send(cls, "plikWskazany", "D:\\x\\y", 42).asText(), "D:\\x\\y");
    Value ini = send(cls, "iniWskazany", c("Brak\\Pasek Narzedzi"));
    // A file that does not exist loads as an empty INI object, and loading creates neither the
    // file nor its folder.
    EXPECT_TRUE(send(ini, "browse").asArray()->empty());
    EXPECT_FALSE(fs::exists(os("Brak")));
}

TEST_F(UstawieniaTest, MissingToolbarFileGetsTheDefaultLines) {
    // The default file can only be written into an existing folder; the last test shows the call
    // without it.
    fs::create_directories(os("Kadmor/Ustawienia"));
    Value ini = send(ClassObject("Ustawienia"), "ini", "Pasek Narzedzi");
    const std::string bytes = readOs(os("Kadmor/Ustawienia/Pasek Narzedzi.ini"));
    // In the ANSI code page the letter ę takes one byte, so the header is 16 characters plus CR
    // and LF, 18 bytes.
    EXPECT_EQ(bytes.substr(0, 18), ansi("[Pasek Narzędzi]\r\n"));
    EXPECT_NE(bytes.find(ansi("Przycisk 1=Wprowadzanie dokumentów księgowych \r\n")), std::string::npos);
    // The distance from the last key to the end equals the length of its line, so button 25 closes
    // the file with nothing after it.
    EXPECT_EQ(bytes.size() - bytes.rfind(ansi("Przycisk 25=")),
              ansi("Przycisk 25=Przelewy do Zakładów Ubezpieczeń Społecznych\r\n").size());
    int lines = 0;
    for (char ch : bytes) lines += ch == '\n';
    // One section header and 25 buttons make 26 lines.
    EXPECT_EQ(lines, 26);
    Value keys = send(ini, "browse", "Pasek Narzędzi"_cp);
    ASSERT_EQ(keys.asArray()->size(), 25u);
    // Array positions start at 1, so at(25) is the last of the 25 keys.
    EXPECT_EQ(keys.asArray()->at(25).asText(), "Przycisk 25");
    EXPECT_EQ(send(ini, "get", "Pasek Narzędzi"_cp, "Przycisk 7").asText(), "Separator");
}

TEST_F(UstawieniaTest, ExistingToolbarFileIsNotRewritten) {
    writeOs(os("Kadmor/Ustawienia/Pasek Narzedzi.ini"), "[Pasek]\r\nPrzycisk 1=Faktura\r\n");
    Value ini = send(ClassObject("Ustawienia"), "ini", "Pasek Narzedzi");
    // The bytes are compared whole: a file with fewer buttons and another section name is left
    // alone and not filled up with the defaults.
    EXPECT_EQ(readOs(os("Kadmor/Ustawienia/Pasek Narzedzi.ini")), "[Pasek]\r\nPrzycisk 1=Faktura\r\n");
    EXPECT_EQ(send(ini, "get", "Pasek", "Przycisk 1").asText(), "Faktura");
}

TEST_F(UstawieniaTest, ToolbarFileThatCannotBeCreatedIsReported) {
    // The settings folder was not created here, so the file cannot be opened for writing. The call
    // still returns an INI object, an empty one.
    Value ini = send(ClassObject("Ustawienia"), "ini", "Pasek Narzedzi");
    EXPECT_TRUE(send(ini, "browse").asArray()->empty());
    ASSERT_EQ(messages.size(), 1u);
    // Only the beginning is compared, because the error number after # depends on the system.
    EXPECT_EQ(messages[0].text.rfind(
                  "Nie mogę otworzyć pliku do zapisu \"C:\\Kadmor\\Ustawienia\\Pasek Narzedzi.ini\". Kod błędu #"_cp, 0),
              0u);
}

}  // namespace
}  // namespace kad::coretest
