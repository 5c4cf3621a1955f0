// What the mail tests share: a program folder holding a scripted Dorvelin.exe
// (a shell script) that keeps the request and the argument vector it was
// given and answers with a prepared result file, or with none, or dies; an
// account; the options object; the message boxes answered by script.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "integration/Mail.h"
#include "integration/SendMailUstawienia.h"
#include "outside/sibling/OutsideSettings.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/text/Literal.h"
#include "platform/text/WinPath.h"
#include "tests/sibling/ScriptedMessages.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/TestFiles.h"
#include "xml/XMLDocument.h"
#include "xml/XMLObject.h"

namespace kad::test {

namespace fs = std::filesystem;

class MailFixture : public ::testing::Test {
protected:
    MailFixture() {
        fs::create_directories(tool);
        std::ofstream(tool / "Dorvelin.exe") << "#!/bin/sh\n"
                                                "d=$(dirname \"$0\")\n"
                                                "printf '%s\\n' \"$@\" > \"$d/args\"\n"
                                                "req=$(printf '%s' \"$1\" | tr '\\\\' '/')\n"
                                                "out=$(printf '%s' \"$2\" | tr '\\\\' '/')\n"
                                                "cp \"$req\" \"$d/request.xml\"\n"
                                                "stat -c %a \"$req\" > \"$d/mode\"\n"
                                                "[ -f \"$d/crash\" ] && kill -9 $$\n"
                                                "[ -f \"$d/result.xml\" ] && cp \"$d/result.xml\" \"$out\"\n"
                                                "exit 0\n";
        fs::permissions(tool / "Dorvelin.exe", fs::perms::owner_all);
        opcje = send(callFunction("OpcjeKadmoria"), "new");
        savedOpcje = Publics::get("Opcje");
        Publics::set("Opcje", opcje);
        account = std::make_shared<SendMailUstawienia>();
        account->init();
        account->cAdresSerwera = "smtp.firma.pl";
        account->nPortSerwera = 587;
        account->cLogin = "jan";
        account->ZakodujHaslo("tajne haslo");
        account->cAdresEMail = " biuro@firma.pl ";
        account->cWymusProtokol = "TLS12";
        account->nTimeout = 30;
        mail = std::make_shared<Mail>();
        mail->init();
        mail->cTemat = "Faktura 1/2026";
        mail->cTresc = "Dzień dobry"_cp;
        mail->cAdresDo = "klient@example.pl";
    }
    ~MailFixture() override {
        Publics::set("Opcje", savedOpcje);
        OutsideSettings::set(OutsideSettings{});
    }

    void result(const std::string& xml) { std::ofstream(tool / "result.xml", std::ios::binary) << xml; }
    void diagnostic(bool on) { set(opcje, "trybDiagnostycznyZewnetrznychNarzedzi", Value(on)); }

    int wyslij(const Value& with) {
        message = "?";
        return mail->Wyslij(message, with);
    }
    int wyslij() { return wyslij(Value(account)); }

    // The argument vector the tool was given: {request file, result file}.
    std::vector<std::string> toolArgs() const {
        std::vector<std::string> lines;
        std::istringstream in(testfiles::readOs(tool / "args"));
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
    bool toolRan() const { return fs::exists(tool / "args"); }
    static fs::path osOf(const std::string& systemPath) { return toOsPath(systemPath); }

    // The request the tool read, back through the XML library.
    std::shared_ptr<XMLObject> request() {
        requestDoc = std::make_shared<XMLDocument>();
        requestDoc->init();
        requestDoc->load(Value(fromOsPath(tool / "request.xml")));
        auto* top = XMLObject::cast(requestDoc->getRootElement()->getChild("sendMail"));
        return top ? std::dynamic_pointer_cast<XMLObject>(top->self()) : nullptr;
    }
    static std::vector<std::string> childNames(const XMLObject& e) {
        std::vector<std::string> names;
        for (const Value& c : e.childItems())
            if (auto* x = XMLObject::cast(c)) names.push_back(x->getName());
        return names;
    }
    static std::string childText(const XMLObject& e, const char* name) {
        auto* x = XMLObject::cast(e.getChild(name));
        return x ? x->getValue().toText() : "<none>";
    }

    ProgramFolder folder{std::initializer_list<const char*>{}};
    fs::path tool = folder.root() / "Biblioteki" / "Narzedzia" / "v4.0";
    ScriptedMessages messages;
    Value opcje, savedOpcje;
    std::shared_ptr<SendMailUstawienia> account;
    std::shared_ptr<Mail> mail;
    std::shared_ptr<XMLDocument> requestDoc;
    std::string message;
};

}  // namespace kad::test
