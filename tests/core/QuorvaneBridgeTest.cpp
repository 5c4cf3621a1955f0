// The Quorvane bridge against scripted libraries: loading and its failures,
// the result-code texts, the cleaning of returned texts and what each
// operation passes and answers for the codes it handles itself.
#include <gtest/gtest.h>

#include <map>
#include <variant>

#include "core/Quorvane.h"
#include "core/QuorvaneOperations.h"
#include "outside/sibling/WindowFunctions.h"
#include "platform/gui/XbpWindow.h"
#include "platform/gui/drive/GuiDriver.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/text/Literal.h"
#include "tests/core/AuxLibFixture.h"
#include "tests/sibling/ScriptedMessages.h"

namespace kad {
namespace {

using test::AuxProgramFolder;
using test::TraceLog;

// What a call was given, copied while it ran: buffers and integers passed by
// reference are borrowed only for the call, so the recorder keeps their
// capacity and contents instead of the pointers.
struct SeenBuffer {
    std::size_t capacity;
    std::string text;
};
using SeenArg = std::variant<std::int32_t, std::string, SeenBuffer>;
using SeenArgs = std::vector<SeenArg>;

SeenArgs seen(const DllArgs& args) {
    SeenArgs out;
    for (const DllArg& a : args) {
        if (auto* b = std::get_if<DllBuffer*>(&a)) out.emplace_back(SeenBuffer{(*b)->capacity(), (*b)->text()});
        else if (auto* n = std::get_if<std::int32_t*>(&a)) out.emplace_back(**n);
        else if (auto* t = std::get_if<std::string>(&a)) out.emplace_back(*t);
        else out.emplace_back(std::get<std::int32_t>(a));
    }
    return out;
}

// A scripted Quorvane.dll: each export answers the code set for it (0 unless
// told) and records the texts and numbers it was given.
struct ScriptedQuorvane {
    std::map<std::string, std::int32_t> codes;
    std::vector<std::pair<std::string, SeenArgs>> calls;
    std::string lastException = "boom";

    DllStandIn library() {
        DllStandIn lib;
        for (const char* name :
             {"XmlValidate", "GetNextXmlValidationError", "FtpClientConnectionStringParse", "FtpClientInitialize",
              "FtpClientList", "GetNextFtpClientListItem", "FtpClientDownload", "FtpClientUpload",
              "FtpClientDeleteFile", "FtpClientRemoveDirectory", "FtpClientRename", "FtpClientCreateDirectory",
              "TcpClientConnect", "TcpClientDisconnect", "TcpClientSend", "TcpClientReceive", "HttpPost",
              "GetHttpResponseStatusCode", "GetHttpResponseContentLength", "GetHttpResponseContent", "ZplPrint",
              "EscPosPrint", "GetLongFileName", "GetLastException"}) {
            lib.exports[name] = [this, n = std::string(name)](DllArgs& a) {
                calls.emplace_back(n, seen(a));
                if (n == "GetLastException") std::get<DllBuffer*>(a[0])->assign(lastException + std::string(1, '\0'));
                if (n == "XmlValidate") *std::get<std::int32_t*>(a[2]) = 2;
                if (n == "GetLongFileName") std::get<DllBuffer*>(a[1])->assign("C:\\Dlugi\\Plik.txt");
                auto it = codes.find(n);
                return it == codes.end() ? 0 : it->second;
            };
        }
        return lib;
    }
    const SeenArgs* lastCall(const std::string& name) const {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->first == name) return &it->second;
        return nullptr;
    }
};

class QuorvaneBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerDllStandIn("Quorvane.dll", dll.library());
        registerDllStandIn("QuorvaneService.dll", DllStandIn{});
    }
    void TearDown() override {
        AuxProgramFolder::resetBridges();
        unregisterDllStandIn("Quorvane.dll");
        unregisterDllStandIn("QuorvaneService.dll");
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> t;
        for (const auto& m : messages.shown) t.push_back(m.text);
        return t;
    }

    AuxProgramFolder folder;
    ScriptedQuorvane dll;
    test::ScriptedMessages messages;
};

TEST_F(QuorvaneBridgeTest, TrimCutsAtTheFirstNulAndStripsBlanks) {
    const std::string buffer = "abc" + std::string(1, '\0') + std::string(1020, ' ');
    EXPECT_EQ(Quorvane::Trim(buffer), "abc");
    EXPECT_EQ(Quorvane::Trim(std::string(1, '\0') + "abc  "), "");
    EXPECT_EQ(Quorvane::Trim("  ab c  "), "ab c");
    EXPECT_EQ(Quorvane::Trim(std::string("  x \0", 5)), "x");
}

TEST_F(QuorvaneBridgeTest, FailureMessageNamesTheFunctionAndTheCodeText) {
    Quorvane::unhandledResult("FtpClientList", 3);
    Quorvane::unhandledResult("FtpClientList", 7);
    Quorvane::unhandledResult("GetLastException", 1);  // does not ask the library again
    Quorvane::unhandledResult("HttpPost", 1);          // the library's own description follows
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           "Wystąpił nieoczekiwany błąd w trakcie wykonywania funkcji \"FtpClientList\":Nieprawidłowe dane"_cp,
                           "Wystąpił nieoczekiwany błąd w trakcie wykonywania funkcji \"FtpClientList\":<Nieznany błąd>"_cp,
                           "Wystąpił nieoczekiwany błąd w trakcie wykonywania funkcji \"GetLastException\":Nieobsługiwany wyjątek"_cp,
                           "Wystąpił nieoczekiwany błąd w trakcie wykonywania funkcji \"HttpPost\":Nieobsługiwany wyjątekboom"_cp,
                       }));
    EXPECT_EQ(dll.calls.size(), 1u);
}

TEST_F(QuorvaneBridgeTest, MissingLoaderShowsItsMessageOnEveryCall) {
    unregisterDllStandIn("QuorvaneService.dll");
    folder.remove("QuorvaneService.dll");
    EXPECT_FALSE(QuorvaneOperations::FtpClientList(Value("/")));
    EXPECT_TRUE(QuorvaneOperations::GetNextFtpClientListItem().isNil());
    const std::string load =
        "Nie mogę załadować biblioteki \"QuorvaneService.dll\". Korzystanie z funkcjonalności będzie nie możliwe."_cp;
    EXPECT_EQ(texts(), (std::vector<std::string>{load, load}));
    EXPECT_FALSE(Quorvane::staticClass().classVar("lFault").toLogical(true));
}

TEST_F(QuorvaneBridgeTest, MissingLibraryFaultsOnceAndStaysSilentAfterDestroy) {
    unregisterDllStandIn("Quorvane.dll");
    folder.remove("Biblioteki/System/Quorvane.dll");
    EXPECT_FALSE(QuorvaneOperations::XmlValidate(Value("a.xml"), Value("a.xsd")));
    EXPECT_TRUE(Quorvane::staticClass().classVar("lFault").toLogical(false));
    Quorvane::destroy();
    EXPECT_EQ(QuorvaneOperations::TcpClientReceive(Value()), Value(false));
    EXPECT_EQ(QuorvaneOperations::GetLongFileName(Value("x.txt")), Value("x.txt"));
    EXPECT_EQ(Quorvane::GetLastException(), "Biblioteka nie jest załadowana"_cp);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(TraceLog::lines(), (std::vector<std::string>{
                                     "Nie mogę załadować biblioteki \"Quorvane.dll\". Korzystanie z funkcjonalności będzie nie możliwe."_cp}));
}

TEST_F(QuorvaneBridgeTest, WithoutKatalogProgramuTheProgramFolderItselfIsUsed) {
    Publics::release("KatalogProgramu");
    unregisterDllStandIn("Quorvane.dll");
    unregisterDllStandIn("QuorvaneService.dll");
    ASSERT_TRUE(Quorvane::ensureLoaded());  // the copies the build placed beside the executable
}

TEST_F(QuorvaneBridgeTest, ValidationWithAnotherNumberIsFalseWithoutMessage) {
    EXPECT_FALSE(QuorvaneOperations::XmlValidate(Value("a.xml"), Value("a.xsd")));
    dll.codes["GetNextXmlValidationError"] = 2;
    EXPECT_TRUE(QuorvaneOperations::GetNextXmlValidationError().isNil());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(QuorvaneBridgeTest, PathCodesOfTheFtpOperations) {
    Quorvane::staticClass().classVar("cHost") = Value("ftps://host");
    dll.codes = {{"FtpClientDownload", 5}, {"FtpClientUpload", 5}, {"FtpClientRename", 5}, {"FtpClientDeleteFile", 4}};
    EXPECT_FALSE(QuorvaneOperations::FtpClientDownload(Value("/a.txt"), Value("b.txt")));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(QuorvaneOperations::FtpClientUpload(Value("/up.txt"), Value("local.txt")));
    EXPECT_FALSE(QuorvaneOperations::FtpClientRename(Value("/a"), Value("/b")));
    EXPECT_FALSE(QuorvaneOperations::FtpClientDeleteFile(Value("/a")));
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           "Nieprawidłowa ścieżka ftps://host/up.txt"_cp,
                           "Nieprawidłowa ścieżka ftps://host/a lub ftps://host/b"_cp,
                           "Nieprawidłowe dane logowania. Sprawdź nazwę użytkownika i hasło oraz czy użytkownik posiada odpowiednie prawa dostępu do serwera."_cp,
                       }));
}

// The login prompt of the FTP initialisation: records what it opened with and
// confirms or cancels as told. Stands in for the login window while a test
// needs it.
struct FakeLoginPrompt : public virtual Object {
    static inline std::vector<std::string> opened;
    static inline bool confirm = false;
    bool lSukces = false;
    std::string cHost, cUzytkownik, cHaslo;

    static const ClassInfo& fake() {
        static const ClassInfo* info = [] {
            auto* ci = new ClassInfo("OknoLogowania", [] { return ObjectRef(std::make_shared<FakeLoginPrompt>()); });
            ClassBuilder<FakeLoginPrompt> b(*ci);
            b.member("lSukces", &FakeLoginPrompt::lSukces)
                .member("cHost", &FakeLoginPrompt::cHost)
                .member("cUzytkownik", &FakeLoginPrompt::cUzytkownik)
                .member("cHaslo", &FakeLoginPrompt::cHaslo)
                .method("init", [](FakeLoginPrompt& w, Args& a) {
                    opened = {arg(a, 0).toText(), arg(a, 1).toText(), arg(a, 2).toText()};
                    w.lSukces = confirm;
                    w.cHost = "ftps://typed";
                    w.cUzytkownik = "jan";
                    w.cHaslo = "tajne";
                    return w.self();
                });
            return ci;
        }();
        return *info;
    }
    SelfView kadView() override { return {&fake(), this}; }
};

TEST_F(QuorvaneBridgeTest, EmptyPasswordOpensThePromptAndCancelGivesFalse) {
    const ScopedClass prompt(FakeLoginPrompt::fake());
    Value conn("ftps://serwer"), user("jan"), pw("");
    FakeLoginPrompt::confirm = false;
    EXPECT_FALSE(QuorvaneOperations::FtpClientInitialize(conn, user, pw));
    EXPECT_EQ(FakeLoginPrompt::opened, (std::vector<std::string>{"ftps://serwer", "jan", ""}));
    EXPECT_TRUE(Quorvane::staticClass().classVar("cHost").isNil());
    EXPECT_EQ(dll.lastCall("FtpClientInitialize"), nullptr);
    EXPECT_TRUE(messages.shown.empty());

    FakeLoginPrompt::confirm = true;
    EXPECT_TRUE(QuorvaneOperations::FtpClientInitialize(conn, user, pw));
    EXPECT_EQ(conn, Value("ftps://typed"));
    EXPECT_EQ(user, Value("jan"));
    EXPECT_EQ(pw, Value("tajne"));
    EXPECT_EQ(Quorvane::staticClass().classVar("cHost"), Value("ftps://typed"));
}

// The real login window answers the same call: the host is shown, the user
// preselected, and the typed password comes back trimmed; Anuluj gives false.
TEST_F(QuorvaneBridgeTest, TheLoginWindowAsksForTheMissingPassword) {
    GuiDriver gui;
    Value conn("ftps://serwer"), user("jan"), pw("");
    gui.onIdle([&] {
        gui.type(" tajne ");
        gui.press(13);
    });
    EXPECT_TRUE(QuorvaneOperations::FtpClientInitialize(conn, user, pw));
    EXPECT_EQ(conn, Value("ftps://serwer"));
    EXPECT_EQ(user, Value("jan"));
    EXPECT_EQ(pw, Value("tajne"));
    EXPECT_EQ(std::get<std::string>((*dll.lastCall("FtpClientInitialize"))[2]), "tajne");

    pw = Value("");
    gui.onIdle([&] {
        const Value w = XbpClosest(Value(ObjectRef(gui.focused())), Value("OknoLogowania"));
        const auto area = std::dynamic_pointer_cast<XbpWindow>(get(w, "drawingArea").asObject());
        gui.click(gui.find(area, "PrzyciskZIkona", "Anuluj"));
    });
    EXPECT_FALSE(QuorvaneOperations::FtpClientInitialize(conn, user, pw));
    EXPECT_EQ(pw, Value(""));
}

TEST_F(QuorvaneBridgeTest, InitializeKeepsTheParsedTextsAndTheHost) {
    Value conn("ftps://serwer"), user("jan"), pw("tajne");
    EXPECT_TRUE(QuorvaneOperations::FtpClientInitialize(conn, user, pw));
    EXPECT_EQ(Quorvane::staticClass().classVar("cHost"), Value("ftps://serwer"));
    const SeenArgs* parse = dll.lastCall("FtpClientConnectionStringParse");
    ASSERT_TRUE(parse);
    EXPECT_EQ(std::get<SeenBuffer>((*parse)[0]).capacity, 129u);
    const SeenArgs* init = dll.lastCall("FtpClientInitialize");
    ASSERT_TRUE(init);
    EXPECT_EQ(std::get<std::string>((*init)[2]), "tajne");
    dll.codes["FtpClientInitialize"] = 3;
    EXPECT_FALSE(QuorvaneOperations::FtpClientInitialize(conn, user, pw));
    EXPECT_TRUE(Quorvane::staticClass().classVar("cHost").isNil());
    EXPECT_EQ(texts(), (std::vector<std::string>{"Nieprawidłowe dane dla połączenia FTP"_cp}));
}

TEST_F(QuorvaneBridgeTest, WhatTheOperationsPass) {
    EXPECT_TRUE(QuorvaneOperations::ZplPrint(Value("127.0.0.1:9100"), Value("^FDŻółć^FS"_cp)));
    // The job goes by reference with its length, so zero bytes in it survive the call.
    EXPECT_EQ(std::get<SeenBuffer>((*dll.lastCall("ZplPrint"))[1]).text, "^FDZolc^FS");
    EXPECT_EQ(std::get<std::int32_t>((*dll.lastCall("ZplPrint"))[2]), 10);
    EXPECT_TRUE(QuorvaneOperations::EscPosPrint(Value("127.0.0.1:9100"), Value(std::string("\x1D" "V\0", 3))));
    EXPECT_EQ(std::get<SeenBuffer>((*dll.lastCall("EscPosPrint"))[1]).text, std::string("\x1D" "V\0", 3));
    EXPECT_EQ(std::get<std::int32_t>((*dll.lastCall("EscPosPrint"))[2]), 3);
    EXPECT_EQ(QuorvaneOperations::TcpClientReceive(Value()).toText().size(), 4096u);
    EXPECT_EQ(std::get<std::int32_t>((*dll.lastCall("TcpClientReceive"))[1]), 10);
    dll.codes["TcpClientDisconnect"] = 2;
    EXPECT_TRUE(QuorvaneOperations::TcpClientDisconnect());
    EXPECT_EQ(QuorvaneOperations::GetLongFileName(Value("x.txt")), Value("C:\\Dlugi\\Plik.txt"));
    for (std::int32_t code : {1, 2, 5, 9}) {
        dll.codes["GetLongFileName"] = code;
        EXPECT_EQ(QuorvaneOperations::GetLongFileName(Value("x.txt")), Value("x.txt")) << code;
    }
    dll.codes["GetHttpResponseContentLength"] = 2;
    EXPECT_EQ(QuorvaneOperations::GetHttpResponseContent(), "");
    EXPECT_TRUE(QuorvaneOperations::HttpPost(Value("https://h/p?token=x"), Value(""), Value(""), Value("ąę"_cp)));
    EXPECT_EQ(std::get<std::string>((*dll.lastCall("HttpPost"))[3]), "\xB9\xEA");  // in Windows-1250
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_FALSE(TraceLog::lines().empty());
    for (const auto& line : TraceLog::lines()) EXPECT_EQ(line.find("token"), std::string::npos) << line;
}

}  // namespace
}  // namespace kad
