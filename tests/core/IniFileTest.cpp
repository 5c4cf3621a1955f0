// The INI file as the settings files hold it: decoding with and without a
// byte-order mark, the line rules (group test first, first "=" splits, trimming),
// merging of repeated groups and keys, the exact bytes of save, and failed saves.
#include "core/IniFile.h"
#include "CoreTestSupport.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/text/Literal.h"

namespace kad::coretest {
namespace {

using IniFileTest = CoreTest;

// Creates the object through the class object, so the tests reach its methods by name through
// send, the way program code does.
Value newIni() { return send(ClassObject("IniFile"), "new"); }

// Keeps the order of the list, so the comparisons also check the places of groups and keys, not
// just their presence.
std::vector<std::string> texts(const Value& list) {
    std::vector<std::string> out;
    for (const Value& v : list.asArray()->items()) out.push_back(v.asText());
    return out;
}

// trim must be set before load, because it acts while the lines are being split. The text is
// passed in directly, so x.ini is not read and serves only as the remembered file name.
Value loaded(const std::string& text, bool trim = true) {
    Value ini = newIni();
    set(ini, "trim", Value(trim));
    send(ini, "load", "x.ini", text);
    return ini;
}

TEST_F(IniFileTest, ByteOrderMarkMeansUtf8AndNoMarkMeans1250) {
    // Both files hold the same text, once as UTF-8 after the three mark bytes and once in code
    // page 1250. Loading must give the same strings in the program's own code page.
    writeOs(os("utf.ini"), "\xEF\xBB\xBF[Sieć]\r\nk=żółw\r\n");
    writeOs(os("ansi.ini"), ansi("[Sieć]\r\nk=żółw\r\n"));
    for (const char* name : {"utf.ini", "ansi.ini"}) {
        Value ini = newIni();
        send(ini, "load", c(name));
        EXPECT_EQ(texts(send(ini, "browse")), std::vector<std::string>{"Sieć"_cp}) << name;
        EXPECT_EQ(send(ini, "get", "Sieć"_cp, "k").asText(), "żółw"_cp) << name;
    }
}

TEST_F(IniFileTest, LineRules) {
    struct Case {
        const char* line;
        bool trim;
        const char* group;  // expected group, nullptr: the line is ignored
        const char* key;
        const char* value;
    };
    // Only the first "=" splits, so a=b=c gives the key a and the value b=c. Trimming touches the
    // ends of the whole line, not the blanks around "=", so "a = b" keeps them in "a " and " b". A
    // leading semicolon does not start a comment, and a line without "=" is dropped.
    const Case cases[] = {
        {"a=b=c", true, "", "a", "b=c"},
        {"=x", true, "", "", "x"},
        {"a=", true, "", "a", ""},
        {"a = b", true, "", "a ", " b"},
        {" a = b ", false, "", " a ", " b "},
        {";komentarz=1", true, "", ";komentarz", "1"},
        {"# bez znaku", true, nullptr, nullptr, nullptr},
    };
    for (const Case& k : cases) {
        Value ini = loaded(k.line, k.trim);
        Value groups = send(ini, "browse");
        // An ignored line must not even create the unnamed group. The continue also keeps the null
        // pointers in this case away from the string comparisons below.
        if (!k.group) {
            EXPECT_TRUE(groups.asArray()->empty()) << k.line;
            continue;
        }
        EXPECT_EQ(texts(groups), std::vector<std::string>{k.group}) << k.line;
        EXPECT_EQ(texts(send(ini, "browse", k.group)), std::vector<std::string>{k.key}) << k.line;
        EXPECT_EQ(send(ini, "get", k.group, k.key).asText(), k.value) << k.line;
    }
}

TEST_F(IniFileTest, GroupLines) {
    struct Case {
        const char* text;
        bool trim;
        std::vector<std::string> groups;
    };
    // The group test runs before the split at "=", which is why [a=b] is a group. Trimming applies
    // outside the brackets and not inside them. A lone "[" gives the empty name, and a group
    // without pairs, such as [Pusta], is not listed.
    const Case cases[] = {
        {"  [Okna]  \nk=v", true, {"Okna"}},
        {"  [Okna]  \nk=v", false, {""}},  // not a group line: k lands before any group
        {"[ Okna ]\nk=v", true, {" Okna "}},
        {"[ Okna ]\nk=v", false, {" Okna "}},
        {"[a=b]\nk=v", true, {"a=b"}},
        {"[]\nk=v", true, {""}},
        {"[\nk=v", true, {""}},
        {"[Pusta]\n[A]\nk=v", true, {"A"}},
    };
    for (const Case& k : cases)
        EXPECT_EQ(texts(send(loaded(k.text, k.trim), "browse")), k.groups) << k.text << " trim " << k.trim;
}

TEST_F(IniFileTest, RepeatedGroupsMergeWithFirstPlaceAndLastValue) {
    // The second [A] continues the first: x keeps its place but takes the value 9, and w is added
    // after y.
    Value ini = loaded("[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n[A]\r\nx=9\r\nw=4\r\n");
    EXPECT_EQ(texts(send(ini, "browse")), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(texts(send(ini, "browse", "A")), (std::vector<std::string>{"x", "y", "w"}));
    EXPECT_EQ(send(ini, "get", "A", "x").asText(), "9");
}

TEST_F(IniFileTest, NamesAreExactAndDefaultsApply) {
    Value ini = loaded("[Settings]\n=pusty\nOkna=1\n[okna]\nk=v");
    // With no arguments the group is Settings and the key is the empty one, which the line
    // "=pusty" defines.
    EXPECT_EQ(send(ini, "get").asText(), "pusty");
    EXPECT_EQ(send(ini, "get", Value(), "Okna").asText(), "1");
    // The existing group is okna in lower case, so this finds nothing, and a missing pair gives an
    // empty string, not an error. The next line shows the same for a trailing blank in the key.
    EXPECT_EQ(send(ini, "get", "Okna", "k").asText(), "");
    EXPECT_EQ(send(ini, "get", "okna", "k ").asText(), "");
    // An argument that is not text counts as no group, so the list of groups comes back.
    EXPECT_EQ(texts(send(ini, "browse", 5)), (std::vector<std::string>{"Settings", "okna"}));
    EXPECT_TRUE(send(ini, "getGroup", "brak").asArray()->empty());
}

// One rule from C++ and by name: "" is the group of the pairs before the first
// group line, and only a missing group (NIL by name) is the default group.
TEST_F(IniFileTest, TheEmptyGroupAndTheDefaultGroupMeanTheSameFromCppAndByName) {
    Value ini = loaded("przed=1\n[Settings]\nprzed=2");
    // The raw pointer is owned by ini and is good only while ini lives.
    auto* cpp = dynamic_cast<IniFile*>(ini.asObject().get());
    EXPECT_EQ(cpp->get("", "przed"), "1");
    EXPECT_EQ(send(ini, "get", "", "przed").asText(), "1");
    EXPECT_EQ(cpp->get(IniFile::kDefaultGroup, "przed"), "2");
    EXPECT_EQ(send(ini, "get", Value(), "przed").asText(), "2");
}

TEST_F(IniFileTest, GetGroupGivesCopies) {
    Value ini = loaded("[A]\nk=v\nm=n");
    Value pairs = send(ini, "getGroup", "A");
    ASSERT_EQ(pairs.asArray()->size(), 2u);
    // Positions count from 1: the second pair, then its value.
    EXPECT_EQ(pairs.asArray()->at(2).asArray()->at(2).asText(), "n");
    // Writes into the returned inner array. If getGroup handed out its own storage, the stored
    // value would change too.
    pairs.asArray()->at(1).asArray()->at(2) = Value("changed");
    EXPECT_EQ(send(ini, "get", "A", "k").asText(), "v");
}

TEST_F(IniFileTest, UpdateKeepsPlacesAndAppendsNewNames) {
    Value ini = loaded("[A]\nk=1\nm=2\n[B]\nx=1");
    // Message names ignore case, so the three spellings here reach one method. An existing key
    // keeps its place, a new key goes to the end of its group, and an unknown group is added last.
    send(ini, "update", "A", "k", "10");  // reaches upDate
    send(ini, "UPDATE", "A", "n", "3");
    send(ini, "upDate", "C", "c", "4");
    EXPECT_EQ(texts(send(ini, "browse", "A")), (std::vector<std::string>{"k", "m", "n"}));
    EXPECT_EQ(texts(send(ini, "browse")), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(send(ini, "get", "A", "k").asText(), "10");
}

TEST_F(IniFileTest, SaveWritesExactBytesIn1250) {
    Value ini = loaded("k0=v0\n[Sieć]\nOstatniUżytkownicy=Łukasz|Ania\n[B]\nx="_cp);
    send(ini, "save", c("Kadmor\\Ustawienia\\out.ini"));
    // Pairs from before the first group line are written under "[]", which loads back as the empty
    // group. Each group ends with a blank line, and an empty value still gets its "=".
    EXPECT_EQ(readOs(os("Kadmor/Ustawienia/out.ini")),
              ansi("[]\r\nk0=v0\r\n\r\n[Sieć]\r\nOstatniUżytkownicy=Łukasz|Ania\r\n\r\n[B]\r\nx=\r\n\r\n"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(IniFileTest, EmptyModelSavesZeroBytes) {
    writeOs(os("e.ini"), "[old]\r\nk=v\r\n");
    Value ini = newIni();
    send(ini, "save", c("e.ini"));
    EXPECT_TRUE(fs::exists(os("e.ini")));
    // An empty model still overwrites the file; skipping the write would leave the old pairs
    // behind.
    EXPECT_EQ(readOs(os("e.ini")), "");
}

TEST_F(IniFileTest, ClearedGroupIsWrittenButVanishesOnReload) {
    Value ini = loaded("[A]\nk=v\n[B]\nx=1");
    EXPECT_EQ(send(ini, "clear", "A"), ini);
    // Deleting a key that does not exist is allowed and leaves x alone.
    send(ini, "delete", "B", "brak");
    send(ini, "delete", "B", "x");
    send(ini, "save", c("c.ini"));
    // Clearing a group and deleting its last key both leave the heading. On reload a heading
    // without pairs creates no group, so the saved file and the model differ here.
    EXPECT_EQ(readOs(os("c.ini")), "[A]\r\n\r\n[B]\r\n\r\n");
    Value again = newIni();
    send(again, "load", c("c.ini"));
    EXPECT_TRUE(send(again, "browse").asArray()->empty());
}

TEST_F(IniFileTest, LoadFromTextRemembersTheNameForSave) {
    Value ini = newIni();
    // With text given, no file needs to exist; the name is only kept as the target for the save
    // below.
    send(ini, "load", c("t.ini"), "[A]\nk=v");
    send(ini, "save");
    EXPECT_EQ(readOs(os("t.ini")), "[A]\r\nk=v\r\n\r\n");
}

TEST_F(IniFileTest, BlankTextArgumentReadsTheFile) {
    writeOs(os("f.ini"), "[F]\r\nk=v\r\n");
    Value ini = newIni();
    // Text made of blanks counts as not given, so the file is read.
    send(ini, "load", c("f.ini"), "   ");
    EXPECT_EQ(send(ini, "get", "F", "k").asText(), "v");
}

TEST_F(IniFileTest, MissingFileLoadsEmptyAndSilently) {
    Value ini = newIni();
    send(ini, "load", c("brak.ini"));
    EXPECT_TRUE(send(ini, "browse").asArray()->empty());
    EXPECT_TRUE(messages.empty());
}

TEST_F(IniFileTest, SaveOfReadOnlyFileSucceeds) {
    writeOs(os("ro.ini"), "[old]\r\n");
    fs::permissions(os("ro.ini"), fs::perms::owner_read);
    send(loaded("[A]\nk=v"), "save", c("ro.ini"));
    EXPECT_EQ(readOs(os("ro.ini")), "[A]\r\nk=v\r\n\r\n");
    // The saved file can be written by its owner again, so the read-only state does not survive
    // the save.
    EXPECT_NE(fs::status(os("ro.ini")).permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST_F(IniFileTest, FailedSaveKeepsTheOldFileAndIsReported) {
    writeOs(os("Ustawienia.ini"), "[A]\r\nk=stare\r\n");
    Value ini = newIni();
    send(ini, "load", c("Ustawienia.ini"));
    send(ini, "update", "A", "k", std::string(4000, 'n'));
    {
        // A value of 4000 characters cannot fit in 64 bytes, so the write fails part of the way.
        // The inner scope limits only the save and ends before the file is read back.
        FileSizeLimit limit(64);
        send(ini, "save");
    }
    // The old content must be complete, which rules out truncating the file before the new text is
    // known to be written.
    EXPECT_EQ(readOs(os("Ustawienia.ini")), "[A]\r\nk=stare\r\n");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Nie mogę otworzyć pliku do zapisu \"C:\\Ustawienia.ini\". Kod błędu #112."_cp);
}

TEST_F(IniFileTest, SavedPairsLoadBackAsGivenOrAreRefused) {
    struct Case {
        std::string group, key, value;
        bool kept;
    };
    // A pair is refused when its line would not load back the same: a line break anywhere, "=" in
    // the key, a leading blank that trimming would remove, or "[klucz" with "c]", which would read
    // as a group line. "klucz " is kept because its blank stands before "=" and not at the end of
    // the line.
    const Case cases[] = {
        {"Firma", "Nazwa", "Kowalski i S-ka", true},
        {"Firma", "Nazwa", "X\r\n[Admin]\r\nHaslo=1", false},
        {"Firma", "Nazwa", "X\n[Admin]", false},
        {"Firma", "Nazwa", "X\r", false},
        {"Firma", "Na\nzwa", "x", false},
        {"Fir\r\nma", "Nazwa", "x", false},
        {"Firma", "a=b", "c", false},
        {"Firma", "=", "c", false},
        {"Firma", " klucz", "c", false},
        {"Firma", "[klucz", "c]", false},
        {"Firma", "klucz ", "c", true},
        {"Firma", "k", "a=b=c", true},
        {"Firma", "k", " przed", true},
        {"Firma", "", "pusty klucz", true},
        {"Firma", "k", "", true},
        {"Firma", "k", "[Admin]", true},
        {"[Admin]", "k", "v", true},
        {" Okna ", "k", "v", true},
        {"Sieć"_cp, "Użytkownik"_cp, "Łukasz"_cp, true},
    };
    for (const Case& t : cases) {
        Value ini = newIni();
        // guarded returns the raised error, if there is one, so an empty result means that the
        // pair was taken.
        const bool taken = !guarded([&] { send(ini, "upDate", t.group, t.key, t.value); });
        EXPECT_EQ(taken, t.kept) << t.group << "/" << t.key << "/" << t.value;
        if (!taken) {
            // Not even an empty group may remain, so the check has to come before anything is
            // stored.
            EXPECT_TRUE(send(ini, "browse").asArray()->empty()) << "a refused pair changes nothing";
            continue;
        }
        send(ini, "save", c("para.ini"));
        Value again = newIni();
        send(again, "load", c("para.ini"));
        EXPECT_EQ(texts(send(again, "browse")), std::vector<std::string>{t.group}) << t.group << "/" << t.key;
        EXPECT_EQ(texts(send(again, "browse", t.group)), std::vector<std::string>{t.key}) << t.group << "/" << t.key;
        EXPECT_EQ(send(again, "get", t.group, t.key).asText(), t.value) << t.group << "/" << t.key;
    }
}

TEST_F(IniFileTest, SaveWithoutTargetOrWithANonTextValueIsACallerError) {
    Value ini = newIni();
    // Nothing was loaded and no name is given, so there is no file to write to and the call raises
    // an error.
    EXPECT_TRUE(guarded([&] { send(ini, "save"); }).has_value());
    // A number is not converted to text; the caller has to pass a string.
    EXPECT_TRUE(guarded([&] { send(ini, "update", "A", "k", 5); }).has_value());
}

}  // namespace
}  // namespace kad::coretest
