// What the attachment tests share: a root data folder of the test's own named
// by KatalogKorzenia, the accounting year 2020, a modal window that carries
// the attachments of a record "15" of the kind "Faktury", files made and read
// by their names in the attachments folder, source files elsewhere, and a
// silent PDF viewer for the previews that storing a PDF brings.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "editors/OknoZZalacznikami.h"
#include "platform/gui/ActiveXRegistry.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/text/WinPath.h"
#include "tests/editors/EditorFixture.h"

namespace kad::test {

// The PDF viewer control, silent: the preview that every stored PDF asks for works.
class CichyPodglad : public ActiveXControl {
public:
    Value call(const std::string&, Args&) override { return Value(true); }
};

class ZalacznikiFixture : public EditorFixture {
protected:
    ZalacznikiFixture() {
        Publics::set("KatalogKorzenia", Value(fromOsPath(root.path())));
        Publics::set("RokKsiegowy", Value(2020));
        // The class is initialised first, so its initialiser does not undo what the test sets.
        OknoZZalacznikami::staticClass().classObject();
        OknoZZalacznikami::staticClass().classVar("lIsAcrobatReaderInstalled") = Value(true);
        ActiveXRegistry::add("AcroPDF.PDF.1", [] { return std::make_shared<CichyPodglad>(); });
    }
    ~ZalacznikiFixture() override {
        ActiveXRegistry::remove("AcroPDF.PDF.1");
        OknoZZalacznikami::staticClass().classVar("lIsAcrobatReaderInstalled") = Value();
        Publics::release("KatalogKorzenia");
        Publics::release("RokKsiegowy");
    }

    // A modal window of `width` with the attachments of the identifier source.
    std::shared_ptr<OknoZZalacznikami> zalaczniki(const Value& zrodlo = Value("15"), bool lRok = false,
                                                  double width = 400, const Value& kind = Value("Faktury")) {
        okno = send(ClassObject("OknoModalne"), "new", Value(makeArray({Value(width), Value(200)})), Value("Faktura"));
        send(okno, "create");
        send(okno, "show");
        auto z = std::make_shared<OknoZZalacznikami>();
        send(Value(z), "dodajZalaczniki", okno, kind, Value(lRok), zrodlo, Value(makeArray({Value(10), Value(10)})));
        return z;
    }

    std::string folder() const { return fromOsPath(root.path()) + "\\Dokumenty\\Faktury\\"; }
    std::filesystem::path os(const std::string& name) const { return toOsPath(folder() + name); }
    void file(const std::string& name, const std::string& text = "x") const {
        std::filesystem::create_directories(os(""));
        std::ofstream(os(name)) << text;
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(os(name)); }
    // A source file outside the attachments folder; answers its full name.
    std::string source(const std::string& name) const {
        std::filesystem::create_directories(sources.path());
        std::ofstream(sources.path() / name) << name;
        return fromOsPath(sources.path() / name);
    }
    static std::vector<std::string> texts(const Value& list) {
        std::vector<std::string> out;
        for (const Value& v : list.asArray()->items()) out.push_back(v.toText());
        return out;
    }

    TempFolder root{"root"};
    TempFolder sources{"sources"};
    Value okno;
};

}  // namespace kad::test
