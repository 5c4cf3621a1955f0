// The signing tool's calls (argument vectors, files, results) against a
// recording runner and against the real Ostrel.exe stand-in; schema validation
// through the real validator; the message shortening; the namespace strip; and
// the XML self-check.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "core/Diagnostyka.h"
#include "outside/sibling/OutsideSettings.h"
#include "platform/net/SecureKey.h"
#include "platform/os/DynLib.h"
#include "platform/os/Files.h"
#include "platform/runtime/Base64.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"
#include "platform/text/WinPath.h"
#include "tests/support/TestFiles.h"
#include "tests/xml/XmlTestSupport.h"
#include "xml/XmlSigning.h"
#include "xml/XmlValidation.h"

namespace kad::test {
namespace {

namespace fs = std::filesystem;

// The stream is a temporary, so it is flushed and closed when the statement ends, and a command
// started next sees the whole file. Binary mode keeps line ends as given.
void writeAll(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

// A program folder below the executables' folder (the validator library loads
// only from there), holding the signing tool with a key and certificate of its
// own, the options object and the diagnostic switch.
class XmlToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps apart test programs that run at the same time, and the counter
        // keeps apart the tests of one process.
        program_ = programFolder() / ("xmltools-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        fs::remove_all(program_);
        for (const char* f : {"QuorvaneService.dll", "Biblioteki/System/Quorvane.dll"}) {
            fs::create_directories((program_ / f).parent_path());
            fs::copy_file(programFolder() / f, program_ / f);
        }
        Publics::set("KatalogProgramu", Value(fromOsPath(program_)));
        Publics::set("Opcje", Value(ClassInfo::find("OpcjeKadmoria")->create()));
        // Tests overwrite these process-wide settings, so the copy taken here is what TearDown
        // puts back.
        settings_ = OutsideSettings::get();
        // Every message is recorded, but only a question can be answered with true, and only while
        // answerYes is set. Any other message gets false.
        setMessageHook([this](MessageKind kind, const std::string& text) {
            messages.push_back(text);
            return Value(kind == MessageKind::Pytanie && answerYes);
        });
    }
    void TearDown() override {
        // The recording runner and the message hook both capture this fixture, so they must be
        // gone before it is destroyed. Clearing the runner here also lets later tests reach the
        // real tool.
        xmlsign::installRunner({});
        xmlvalid::setPrefixes(xmlvalid::defaultPrefixes());
        setMessageHook(nullptr);
        OutsideSettings::set(settings_);
        Publics::release("Opcje");
        Publics::release("KatalogProgramu");
        // With an error code, a folder that can't be removed does not throw out of TearDown.
        std::error_code ec;
        fs::remove_all(program_, ec);
    }

    void diagnostic(bool on) { set(Publics::get("Opcje"), "trybDiagnostycznyZewnetrznychNarzedzi", Value(on)); }

    // Every run of the tool: its argument vector, and the files it found.
    struct Run {
        // The first element is the tool's path and the last is the result path; the input stands
        // just before the result.
        std::vector<std::string> argv;
        // Keyed by argument and filled in while the tool would be running, because inputs may be
        // deleted by the time the call returns. Switches get an entry too.
        std::map<std::string, bool> existed;
    };
    // A runner that records and writes `result` to the last argument.
    void record(std::optional<std::string> result = std::nullopt) {
        // Without a result the runner still returns 0 but writes no file, so callers must cope
        // with a run that reports success and leaves nothing. The result text is captured by
        // value, as the runner outlives this call.
        xmlsign::installRunner([this, result](std::vector<std::string> argv) {
            Run r{argv, {}};
            // Existence is noted before the result is written, so the entry for the result path
            // tells how things stood before the run.
            for (const auto& a : argv) r.existed[a] = FExists(a);
            runs.push_back(r);
            if (result) MemoWrit(argv.back(), *result);
            return 0;
        });
    }

    // The real tool in its v4.0 folder, with a test key and certificate.
    void installTool() {
        const fs::path tool = programFolder() / "Biblioteki" / "Narzedzia" / "v4.0" / "Ostrel.exe";
        const fs::path folder = program_ / "Biblioteki" / "Narzedzia" / "v4.0";
        fs::create_directories(folder);
        fs::copy_file(tool, folder / "Ostrel.exe");
        // Makes a self-signed certificate that lasts two days and, through -nodes, a key without a
        // passphrase, so nothing has to be typed during the run.
        const std::string cmd = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj '/CN=Test Podpisu/O=Kadmoria'"
                                " -keyout '" + (folder / "key.pem").string() + "' -out '" +
                                (folder / "cert.pem").string() + "' >/dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        // The tool refuses a key that others may read, so the mode is set explicitly instead of
        // being left to openssl and the umask.
        fs::permissions(folder / "key.pem", fs::perms::owner_read | fs::perms::owner_write);
        // The names are relative, and the key and certificate lie beside the configuration file.
        writeAll(folder / "Ostrel.conf", "key = key.pem\ncertificate = cert.pem\n");
        certificate_ = folder / "cert.pem";
    }

    static inline int counter_ = 0;
    fs::path program_;
    fs::path certificate_;
    OutsideSettings settings_;
    std::vector<Run> runs;
    std::vector<std::string> messages;
    bool answerYes = false;
};

// The literal holds UTF-8 bytes and its declaration says so; load has to convert them.
Value sampleDocument() { return loadText("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Deklaracja><Pole>Łódź</Pole></Deklaracja>"); }

TEST_F(XmlToolsTest, SignsWithOneArgumentVectorPerMode) {
    struct Case {
        Value mode;
        bool diag;
        std::vector<std::string> switches;
    };
    // A nil mode acts as "qualified". Names are matched with case, so "Qualified", like the
    // unknown "inny", adds no mode switch, yet the tool still runs. In diagnostic mode -diag comes
    // before the mode switch.
    const Case cases[] = {
        {Value("qualified"), false, {"-qualified"}},
        {Value(), false, {"-qualified"}},
        {Value("qualified"), true, {"-diag", "-qualified"}},
        {Value("external"), false, {"-external"}},
        {Value("pureExternal"), false, {"-pureExternal"}},
        {Value("Qualified"), false, {}},
        {Value("inny"), true, {"-diag"}},
    };
    for (const Case& c : cases) {
        runs.clear();
        diagnostic(c.diag);
        record();
        const Value doc = sampleDocument();
        EXPECT_TRUE(send(doc, "signWithXades", c.mode).isNil());  // the recorder leaves no result
        ASSERT_EQ(runs.size(), 1u);
        const auto& argv = runs[0].argv;
        // The three extra elements are the tool's path, the input and the result. For the
        // diagnostic qualified case that makes 2 + 3 = 5.
        ASSERT_EQ(argv.size(), c.switches.size() + 3);
        EXPECT_EQ(argv[0], fromOsPath(program_) + "\\Biblioteki\\Narzedzia\\v4.0\\Ostrel.exe");
        EXPECT_EQ(std::vector<std::string>(argv.begin() + 1, argv.end() - 2), c.switches);
        const std::string input = argv[argv.size() - 2], result = argv.back();
        EXPECT_TRUE(input.ends_with(".xml")) << input;
        // The four characters of ".xml" are cut and "Out.xml" is added, so an input X.xml gives
        // the result XOut.xml in the same folder.
        EXPECT_EQ(input.substr(0, input.size() - 4) + "Out.xml", result);
        EXPECT_TRUE(runs[0].existed[input]);
        EXPECT_EQ(FExists(input), c.diag) << "the input stays only in diagnostic mode";
        // Diagnostic mode leaves the input behind, so the test has to delete it.
        if (c.diag) FErase(input);
    }
}

TEST_F(XmlToolsTest, TextContentIsSignedThroughAnOwnerOnlyB64File) {
    record();
    const Value doc = sampleDocument();
    // Diagnostic mode keeps the input after the call, which lets its content and permissions be
    // checked below.
    diagnostic(true);
    send(doc, "signWithXades", "external", Value(), "QUJD");
    ASSERT_EQ(runs.size(), 1u);
    const std::string input = runs[0].argv[runs[0].argv.size() - 2];
    ASSERT_TRUE(input.ends_with(".b64"));
    // The text is written as it was passed, without decoding the Base64.
    EXPECT_EQ(MemoRead(input), "QUJD");
    struct stat st {};
    ASSERT_EQ(::stat(toOsPath(input).c_str(), &st), 0);
    // The mask 077 covers all group and other bits, so a single one of them fails the check.
    EXPECT_EQ(st.st_mode & 077, 0u) << "the input is private";
    FErase(input);

    // A memo, or anything that is not a plain text, makes the document sign itself.
    runs.clear();
    diagnostic(false);
    send(doc, "signWithXades", "external", Value(), Value::memo("QUJD"));
    send(doc, "signWithXades", "external", Value(), Value(12));
    ASSERT_EQ(runs.size(), 2u);
    for (const Run& r : runs) EXPECT_TRUE(r.argv[r.argv.size() - 2].ends_with(".xml"));
}

TEST_F(XmlToolsTest, WithoutNetFrameworkNoAnswerRunsNothing) {
    OutsideSettings s = OutsideSettings::get();
    s.netFramework4 = false;
    OutsideSettings::set(s);
    // The runner would leave a result if it were called, so a nil return can only come from the
    // declined question.
    record("<x/>");
    EXPECT_TRUE(send(sampleDocument(), "signWithXades").isNil());
    EXPECT_TRUE(runs.empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(".NET Framework 4.0"), std::string::npos);

    // The framework setting is still off here; the answer alone decides that the signing goes
    // ahead.
    answerYes = true;
    EXPECT_FALSE(send(sampleDocument(), "signWithXades").isNil());
    EXPECT_EQ(runs.size(), 1u);
}

// The wait window, as a double that notes its opening text and its end.
struct WaitLog {
    std::vector<std::string> opened;
    int closed = 0;
};
// Global because the class below is built once per process and its method lambdas capture nothing.
// A test must reset it before counting.
WaitLog waitLog;

class WaitDouble : public virtual Object {
public:
    explicit WaitDouble(const ClassInfo* cls) : cls_(cls) {}
    SelfView kadView() override { return {cls_, static_cast<void*>(this)}; }

private:
    const ClassInfo* cls_;
};

const ClassInfo& waitDoubleClass() {
    static const ClassInfo* info = [] {
        // The factory needs the class pointer before the ClassInfo exists. It therefore holds a
        // shared cell that starts as null and is filled right after construction, before any
        // object is made.
        auto self = std::make_shared<const ClassInfo*>(nullptr);
        // The ClassInfo lives until the program ends, so the returned reference and the pointers
        // kept by the objects stay valid.
        auto* ci = new ClassInfo("OknoOczekiwania", [self] { return ObjectRef(std::make_shared<WaitDouble>(*self)); });
        *self = ci;
        ClassBuilder<WaitDouble> b(*ci);
        b.method("init", [](WaitDouble& w, Args& a) {
            waitLog.opened.push_back(arg(a, 0).toText());
            return Value(w.self());
        });
        b.method("destroy", [](WaitDouble&, Args&) {
            ++waitLog.closed;
            return Value();
        });
        return ci;
    }();
    return *info;
}

TEST_F(XmlToolsTest, SigningShowsTheWaitWindowUntilItEnds) {
    // The double has to be registered for both signings below, so the scope covers the whole test.
    const ScopedClass wait(waitDoubleClass());
    waitLog = {};
    // The start value of -1 can't come from a run that saw the window open, so the later check for
    // 1 also proves that the runner was called.
    int openWhileRunning = -1;
    xmlsign::installRunner([&](std::vector<std::string>) {
        // Windows opened minus windows closed gives those still open: 1 - 0 = 1 during the first
        // signing.
        openWhileRunning = static_cast<int>(waitLog.opened.size()) - waitLog.closed;
        return 0;
    });
    send(sampleDocument(), "signWithXades");
    EXPECT_EQ(waitLog.opened, std::vector<std::string>{"Trwa podpisywanie dokumentu"_cp});
    EXPECT_EQ(openWhileRunning, 1);
    EXPECT_EQ(waitLog.closed, 1);

    // Declining to sign without .NET 4.0 closes it too.
    OutsideSettings s = OutsideSettings::get();
    s.netFramework4 = false;
    OutsideSettings::set(s);
    // answerYes is false, so the question is declined before the tool runs. The window opens and
    // closes once more, which brings both totals to 2.
    send(sampleDocument(), "signWithXades");
    EXPECT_EQ(waitLog.opened.size(), 2u);
    EXPECT_EQ(waitLog.closed, 2);
}

TEST_F(XmlToolsTest, ToolFolderFollowsTheNetVersion) {
    EXPECT_TRUE(guarded([] { send(ClassObject("XMLDocument"), "SignSubPath"); }).has_value()) << "hidden";
    // All four combinations are listed to show that netFramework46 alone picks the folder. With
    // netFramework4 off and netFramework46 on, the answer is still v4.6.
    for (const auto& [v4, v46, folder] : {std::tuple{true, false, "v4.0"}, {false, false, "v4.0"}, {true, true, "v4.6"},
                                          {false, true, "v4.6"}}) {
        OutsideSettings s;
        s.netFramework4 = v4;
        s.netFramework46 = v46;
        OutsideSettings::set(s);
        EXPECT_EQ(xmlsign::SignSubPath(), std::string("\\Biblioteki\\Narzedzia\\") + folder + "\\Ostrel.exe");
    }
}

TEST_F(XmlToolsTest, CertificateAndDigestCallsAndUnsafeNames) {
    record("<hash>abc</hash>");
    const Value cls = ClassObject("XMLDocument");
    // The leading space and the dash would split into a switch if the arguments were joined and
    // parsed again. The text must arrive as one element.
    const Value info = send(cls, "getInfoFromCertificate", " -o x");
    ASSERT_TRUE(info.isObject());
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].argv[1], "-extract");
    EXPECT_EQ(runs[0].argv[2], " -o x") << "the certificate stays one element";
    EXPECT_EQ(runs[0].argv.size(), 4u);

    // The returned text is the content of the top-level hash element in the result file, not the
    // file itself.
    EXPECT_EQ(send(cls, "calculateHashForB64", "QUJD").asText(), "abc");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].argv[1], "-getHashSHA2");
    EXPECT_TRUE(runs[1].argv[2].ends_with(".b64"));
    EXPECT_FALSE(FExists(runs[1].argv[2])) << "the input is removed";
    EXPECT_FALSE(FExists(runs[1].argv[3])) << "the result is removed";

    // A text that could break the command goes to the tool in a file of its own.
    for (const char* text : {"a\"b", "x\ny", "tab\there"}) {
        // A quotation mark, a line break and a tab each send the text through a .cer file, which
        // must exist while the tool runs and be gone afterwards.
        SCOPED_TRACE(text);
        EXPECT_TRUE(send(cls, "getInfoFromCertificate", text).isObject());
        const Run r = runs.back();
        ASSERT_EQ(r.argv.size(), 4u);
        EXPECT_TRUE(r.argv[2].ends_with(".cer"));
        EXPECT_TRUE(r.existed.at(r.argv[2]));
        EXPECT_FALSE(FExists(r.argv[2])) << "and is removed after";
    }
    // Two runs from the calls above and one for each of the three texts.
    EXPECT_EQ(runs.size(), 5u);

    record("<inny>1</inny>");
    // The digest call answers a result it can't use, or a missing one, with an empty text, while
    // the certificate call returns nil when there is no result file.
    EXPECT_EQ(send(cls, "calculateHashForB64", "QUJD").asText(), "") << "no top-level hash element";
    record();
    EXPECT_EQ(send(cls, "calculateHashForB64", "QUJD").asText(), "") << "no result file";
    EXPECT_TRUE(send(cls, "getInfoFromCertificate", "MIIB").isNil());
}

TEST_F(XmlToolsTest, APemTextReachesTheToolInAnOwnerOnlyFile) {
    const std::string pem = "-----BEGIN CERTIFICATE-----\r\nMIIB\r\n-----END CERTIFICATE-----\r\n";
    std::string seen;
    mode_t mode = 0;
    // The file is removed once the call ends, so its content and mode have to be read inside the
    // runner.
    xmlsign::installRunner([&](std::vector<std::string> argv) {
        const fs::path file = toOsPath(argv[2]);
        std::ifstream in(file, std::ios::binary);
        seen.assign(std::istreambuf_iterator<char>(in), {});
        struct stat st {};
        // Masking with 0777 drops the file type bits, so the value can be compared directly with
        // 0600. If stat fails, mode stays 0 and the check below fails.
        if (::stat(file.c_str(), &st) == 0) mode = st.st_mode & 0777;
        return 0;
    });
    EXPECT_TRUE(send(ClassObject("XMLDocument"), "getInfoFromCertificate", pem).isNil()) << "no result file";
    EXPECT_EQ(seen, pem);
    EXPECT_EQ(mode, 0600u);
}

TEST_F(XmlToolsTest, SignedResultIsTheSystemsOwnWriting) {
    // The extra spaces, single quotes and line breaks would survive if the tool's bytes were
    // passed on. The expected text comes from loading and saving the same input, so the signed
    // result must go through that path before it is encoded.
    record("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a   b='1'><c/></a>\n");
    const Value b64 = send(sampleDocument(), "signWithXades", "qualified");
    ASSERT_TRUE(b64.isText());
    const Value reloaded = newDocument();
    send(reloaded, "load", Value(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a   b='1'><c/></a>\n");
    EXPECT_EQ(FromBase64(b64.asText()), send(reloaded, "save").asText());
}

TEST_F(XmlToolsTest, RealToolSignsReadsCertificatesAndDigests) {
    installTool();
    const Value cls = ClassObject("XMLDocument");

    const Value b64 = send(sampleDocument(), "signWithXades", "qualified");
    ASSERT_TRUE(b64.isText());
    const fs::path signedFile = program_ / "signed.xml";
    writeAll(signedFile, FromBase64(b64.asText()));
    // xmlsec finds a signed part by its Id only when told which attribute is the identifier, hence
    // --id-attr for SignedProperties. The certificate is self-signed, so it must be named as
    // trusted.
    const std::string verify = "xmlsec1 --verify --trusted-pem '" + certificate_.string() +
                               "' --id-attr:Id SignedProperties '" + signedFile.string() + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(verify.c_str()), 0) << "the qualified signature verifies with xmlsec";

    const Value info = send(cls, "getInfoFromCertificate", fromOsPath(certificate_));
    ASSERT_TRUE(info.isObject());
    EXPECT_NE(send(info, "selectTextValue", "/certificate/subject").asText().find("CN=Test Podpisu"), std::string::npos);
    EXPECT_FALSE(send(info, "selectTextValue", "/certificate/serialNumber").asText().empty());

    const std::string content = "Zażółć gęślą jaźń"_cp;
    // The tool decodes the Base64 first and digests the content, so the answer equals the SHA-256
    // of the original bytes.
    EXPECT_EQ(send(cls, "calculateHashForB64", ToBase64(content)).asText(), SecureKey::sha256(content));

    // The certificate as PEM text, line breaks and all.
    std::ifstream pemFile(certificate_, std::ios::binary);
    const std::string pem((std::istreambuf_iterator<char>(pemFile)), {});
    const Value fromText = send(cls, "getInfoFromCertificate", pem);
    ASSERT_TRUE(fromText.isObject());
    // Path and PEM text reach the tool in different ways but must describe the same certificate.
    EXPECT_EQ(send(fromText, "selectTextValue", "/certificate/subject"), send(info, "selectTextValue", "/certificate/subject"));

    // A broken input: nothing comes back and no result file stays behind.
    EXPECT_EQ(send(cls, "calculateHashForB64", "to nie jest base64!").asText(), "");
    EXPECT_TRUE(send(cls, "getInfoFromCertificate", "nie certyfikat").isNil());
}

TEST_F(XmlToolsTest, TheToolWritesOwnerOnlyResultsNeverThroughAPlantedLink) {
    installTool();
    const fs::path folder = program_ / "Biblioteki" / "Narzedzia" / "v4.0";
    const fs::path errors = program_ / "errors.txt";
    // The command goes through the shell, so paths are put in single quotes. Error output is kept
    // in a file because the last step reads the refusal from it.
    const auto run = [&](const std::string& args) {
        const std::string cmd = "'" + (folder / "Ostrel.exe").string() + "' " + args + " >/dev/null 2>'" + errors.string() + "'";
        return std::system(cmd.c_str());
    };
    const auto quoted = [](const fs::path& p) { return "'" + p.string() + "'"; };
    const auto modeOf = [](const fs::path& p) {
        struct stat st {};
        // lstat looks at the name itself, so a link left at the path shows up as a link and not as
        // the file it points to. A missing path gives 0, which matches no expected mode.
        return ::lstat(p.c_str(), &st) == 0 ? static_cast<unsigned>(st.st_mode) : 0u;
    };
    const fs::path target = program_ / "cudzy.txt";
    const fs::path out = program_ / "wynik.xml";
    const fs::path doc = program_ / "dokument.xml";
    writeAll(doc, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Deklaracja><Pole>1</Pole></Deklaracja>");
    // Resets the scene for each call: the target gets its known text, the old result and the old
    // .part name are cleared, and a link to the target is set at the .part name. Clearing comes
    // first because create_symlink fails on an existing name.
    const auto plant = [&] {
        writeAll(target, "nie ruszać");
        std::error_code ec;
        fs::remove(out, ec);
        fs::remove(out.string() + ".part", ec);
        fs::create_symlink(target, out.string() + ".part");
    };
    const std::string calls[] = {"-extract " + quoted(certificate_) + " " + quoted(out),
                                 "-qualified " + quoted(doc) + " " + quoted(out)};
    for (const std::string& args : calls) {
        SCOPED_TRACE(args);
        plant();
        EXPECT_EQ(run(args), 0);
        EXPECT_EQ(testfiles::readOs(target), "nie ruszać") << "the planted link was not followed";
        // The whole mode is compared, so one check covers both that the result is a regular file
        // and that only its owner may read and write it.
        EXPECT_EQ(modeOf(out), static_cast<unsigned>(S_IFREG | 0600));
        // A link planted under the result's own name is replaced, not written through.
        fs::remove(out);
        fs::create_symlink(target, out);
        EXPECT_EQ(run(args), 0);
        EXPECT_EQ(testfiles::readOs(target), "nie ruszać");
        EXPECT_EQ(modeOf(out), static_cast<unsigned>(S_IFREG | 0600));
    }

    // A private key that others may read is refused as the passphrase file is.
    fs::permissions(folder / "key.pem", fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    // The earlier result must go first, or the check that a refused run writes nothing would find
    // the old file.
    fs::remove(out);
    EXPECT_NE(run(calls[1]), 0);
    EXPECT_FALSE(fs::exists(out));
    EXPECT_NE(testfiles::readOs(errors).find("the private key file is missing or readable by others"), std::string::npos)
        << testfiles::readOs(errors);
}

TEST_F(XmlToolsTest, ShortensValidatorMessages) {
    xmlvalid::setPrefixes({{"http://a.test/", 5}, {"http://b.test/", 11}});
    const Value cls = ClassObject("XMLDocument");
    struct Case {
        std::string in, out;
    };
    // The cases cover replaced phrases, a dropped eD/ prefix, colons removed from paths and a
    // doubled full stop reduced to one. The last case shows that a message with none of these
    // comes back unchanged.
    const Case cases[] = {
        {"Błąd ograniczenia MaxInclusive"_cp, "Wartość zbyt duża"_cp},
        {"Błąd ograniczenia Enumeration w 'eD/Pole'"_cp, "Wartość z poza zakresu w 'Pole'"_cp},
        {"x/:'y", "x/'y"},
        {"koniec..", "koniec."},
        {"/:T /:P /:Q", "/T /P /Q"},
        {"Element 'http://a.test/12345Pole'", "Element 'Pole'"},
        {"Element 'http://b.test/2024'", "Element '"},
        {"Rzeczywista długość jest mniejsza niż wartość MinLength"_cp, "Wartość zbyt krótka"_cp},
        {"Element 'x': [facet 'pattern'] The value is not accepted.", "Element 'x': [facet 'pattern'] The value is not accepted."},
    };
    for (const Case& c : cases) EXPECT_EQ(send(cls, "parseXmlValidationError", c.in).asText(), c.out) << c.in;
    // Nil stays nil and an empty text stays empty, so a caller can still tell them apart.
    EXPECT_TRUE(send(cls, "parseXmlValidationError", Value()).isNil());
    EXPECT_EQ(send(cls, "parseXmlValidationError", "").asText(), "");
    EXPECT_EQ(send(newDocument(), "parseXmlValidationError", "a..").asText(), "a.") << "also sent to an instance";
}

// Two typed fields let one document break the schema twice, which the check for a single box with
// several messages needs.
const char* kSchema =
    "<?xml version=\"1.0\"?>\n"
    "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">\n"
    "  <xs:element name=\"Deklaracja\"><xs:complexType><xs:sequence>\n"
    "    <xs:element name=\"Kwota\" type=\"xs:decimal\"/>\n"
    "    <xs:element name=\"Rok\" type=\"xs:integer\"/>\n"
    "  </xs:sequence></xs:complexType></xs:element>\n"
    "</xs:schema>\n";

TEST_F(XmlToolsTest, SchemaValidationThroughTheRealValidator) {
    const fs::path xsd = program_ / "schemat.xsd";
    writeAll(xsd, kSchema);
    const Value schema(fromOsPath(xsd));

    const Value good = loadText("<Deklaracja><Kwota>12.50</Kwota><Rok>2024</Rok></Deklaracja>");
    EXPECT_TRUE(send(good, "schemaValidate", schema).asLogical());
    EXPECT_TRUE(messages.empty());

    const Value bad = loadText("<Deklaracja><Kwota>dużo</Kwota><Rok>rok</Rok></Deklaracja>");
    EXPECT_FALSE(send(bad, "schemaValidate", schema).asLogical());
    ASSERT_EQ(messages.size(), 1u) << "one box holds every message";
    // A blank line separates the messages inside the box.
    EXPECT_NE(messages[0].find("\r\n\r\n"), std::string::npos);
    EXPECT_NE(messages[0].find("Kwota"), std::string::npos);
    EXPECT_NE(messages[0].find("Rok"), std::string::npos);

    // A validator that could not run does not pass the document as valid.
    messages.clear();
    EXPECT_FALSE(send(good, "schemaValidate", fromOsPath(program_ / "brak.xsd")).asLogical());
}

TEST_F(XmlToolsTest, IgnoreNamespaceStripsThePrefixOnACopy) {
    const Value cls = ClassObject("XMLDocument");
    const Value plain = loadText("<a><b/></a>");
    // With no prefix on the top element, or no top element as in the next check, the argument
    // itself comes back and no copy is made. Callers must not assume that they own the returned
    // document.
    EXPECT_EQ(send(cls, "ignoreNamespace", plain).asObject(), plain.asObject());
    const Value empty = newDocument();
    EXPECT_EQ(send(cls, "ignoreNamespace", empty).asObject(), empty.asObject());
    EXPECT_TRUE(send(cls, "ignoreNamespace").isNil());

    // The top element's prefix p is the one removed: its namespace urn:p becomes the default in
    // place of urn:d, while elements with the prefix q keep it.
    const Value doc = loadText(
        "<p:Dek xmlns=\"urn:d\" xmlns:p=\"urn:p\" xmlns:pa=\"urn:pa\" xmlns:q=\"urn:q\"><p:A>1</p:A><q:B>2</q:B></p:Dek>");
    // Saved before the call, so that a change made to the argument in place would be noticed at
    // the end.
    const std::string before = send(doc, "save").asText();
    const Value out = send(cls, "ignoreNamespace", doc);
    ASSERT_TRUE(out.isObject());
    EXPECT_NE(out.asObject(), doc.asObject());
    const std::string text = send(out, "save").asText();
    EXPECT_NE(text.find("<Dek xmlns=\"urn:p\" xmlnsa=\"urn:pa\" xmlns:q=\"urn:q\"><A>1</A><q:B>2</q:B></Dek>"),
              std::string::npos)
        << text;
    EXPECT_EQ(send(doc, "save").asText(), before) << "the argument document is unchanged";
}

TEST(XmlXUnit, SignToAmpRecordsNoFailure) {
    const Value unit = send(ClassObject("XmlXUnit"), "new");
    EXPECT_TRUE(send(unit, "SignToAmp").asLogical());
    EXPECT_EQ(get(unit, "aFailures").asArray()->size(), 0u);
    // An empty failure list would also result if nothing had been checked; the count of one
    // assertion rules that out.
    EXPECT_EQ(get(unit, "nAsserts").asNumber(), 1);
}

}  // namespace
}  // namespace kad::test
