// File digests: the digest of a whole file, checked exactly, and the two
// answers for a file that cannot be read (a company open or not).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "formats/FileSignature.h"
#include "outside/sibling/Messages.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"
#include "platform/text/WinPath.h"

namespace kad::test {
namespace {

namespace fs = std::filesystem;

// Drives the FileSignature class by message, as a host would, on small files in a temporary
// folder. Two process-wide things shape the outcome: the public variable gFirma, which decides how
// an unreadable file is answered, and the message hook, which records what would be shown.
// TearDown resets both, so each test starts with no company and an empty message list. The last
// test reaches the same check through an XML document's load.
class FileSignatureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name into this buffer, so it has to be a writable array.
        char pattern[] = "/tmp/kad_sig_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        // The hook holds a pointer to this fixture, so TearDown must remove it before the object
        // goes.
        setMessageHook([this](MessageKind kind, const std::string& text) {
            messages.push_back({kind, text});
            return Value();
        });
    }
    void TearDown() override {
        setMessageHook(nullptr);
        Publics::release("gFirma");
        // With an error code given, a failed removal is ignored instead of throwing out of
        // TearDown.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    std::string file(const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are written out
        // before the path is handed on.
        std::ofstream(root_ / name, std::ios::binary) << bytes;
        return fromOsPath(root_ / name);
    }
    static Value cls() { return ClassObject("FileSignature"); }

    fs::path root_;
    std::vector<std::pair<MessageKind, std::string>> messages;
};

TEST_F(FileSignatureTest, DigestOfTheWholeFileValidatesExactly) {
    const std::string empty = file("pusty.dat", "");
    const std::string digest = send(cls(), "generateSignature", empty).asText();
    EXPECT_EQ(digest, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_TRUE(send(cls(), "validateSignature", empty, digest).asLogical());

    // The explicit length 6 keeps the NUL and the "c" after it; without it the text would end
    // after "b".
    const std::string data = file("dane.dat", std::string("a\r\nb\0c", 6));
    const std::string d = send(cls(), "generateSignature", data).asText();
    std::string upper = d;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // No case folding, trimming or partial match: upper case, a trailing blank, nil and a digest
    // short of its first character are all refused.
    for (const Value& wrong : {Value(upper), Value(d + " "), Value(), Value(d.substr(1))})
        EXPECT_FALSE(send(cls(), "validateSignature", data, wrong).asLogical());
    EXPECT_TRUE(send(cls(), "validateSignature", data, d).asLogical());
    EXPECT_FALSE(send(cls(), "validateSignature", data).asLogical()) << "the file name alone";
    EXPECT_TRUE(messages.empty());
}

TEST_F(FileSignatureTest, MissingFileWithACompanyOpen) {
    // With a company set, validation answers true for a missing file whatever the digest, and
    // without a message; only signing reports it.
    Publics::set("gFirma", Value("0001"));
    const std::string missing = fromOsPath(root_ / "brak.dat");
    EXPECT_TRUE(send(cls(), "validateSignature", missing, "abc").asLogical());
    // Checked before signing, so the single message found below must come from generateSignature.
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(send(cls(), "generateSignature", missing).asText(), "");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, MessageKind::BladKrytyczny);
    EXPECT_EQ(messages[0].second, "Nie można podpisać pliku \""_cp + missing + "\"!");
}

TEST_F(FileSignatureTest, MissingFileWithoutACompanyIsReportedDamaged) {
    // The name is passed in the ANSI code page while the message is expected in 852, so the text
    // shown has to be converted.
    const std::string missing = fromOsPath(root_) + "\\" + ConvToAnsiCP("Łódź.dat"_cp);
    // A released variable and an empty text both count as no company.
    for (const Value& firma : {Value(), Value("")}) {
        messages.clear();
        if (firma.isNil()) Publics::release("gFirma");
        else Publics::set("gFirma", firma);
        EXPECT_FALSE(send(cls(), "validateSignature", missing, "abc").asLogical());
        ASSERT_EQ(messages.size(), 1u);
        // Position 0 means the message starts with this text; what follows it is left open.
        EXPECT_EQ(messages[0].second.find("Plik \""_cp + fromOsPath(root_) + "\\" + "Łódź.dat\" jest uszkodzony"_cp), 0u)
            << convert(messages[0].second, CodePage::Cp852, CodePage::Utf8);
    }
}

// No company is set here on purpose of the second load: with one, a missing file would pass
// validation silently and nothing would show that the check ran.
TEST_F(FileSignatureTest, DocumentLoadWithTheSignatureFlagChecksTheFile) {
    // A readable file checked by its name alone fails quietly and loads.
    const Value doc = send(ClassObject("XMLDocument"), "new");
    send(doc, "load", file("a.xml", "<a>1</a>"), Value(), Value(), Value(true));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(send(doc, "selectTextValue", "/a").asText(), "1");
    // A missing one shows that the check was reached.
    send(doc, "load", fromOsPath(root_ / "brak.xml"), Value(), Value(), Value(true));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].second.find("jest uszkodzony"_cp), std::string::npos);
}

}  // namespace
}  // namespace kad::test
