// The fixture of the identifier field tests: the field fixture with the
// message boxes shown as dialogs the script answers, the country table KRAJ
// (a DBF made from its dictionary description), the pictures of the field
// buttons, and the host's contractor register standing in with a recorder of
// each `wybierz` call and its six arguments.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "outside/sibling/DataDictionary.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/TableOpen.h"
#include "platform/gui/XbpClipboard.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/Literal.h"
#include "tests/fields/FieldsFixture.h"
#include "tests/support/KrajTable.h"
#include "tests/support/LaterClasses.h"
#include "tests/support/TempFolder.h"

namespace kad {

inline constexpr int kPrzyciskOk = 1, kTak = 6, kNie = 7;
inline constexpr int kBitmapaSprawdz = 105, kBitmapaRejestr = 34, kBitmapaListy = 117;

// RejestrKontrahentow: every wybierz noted with its arguments, answering `answer`.
// The field sends wybierz to what "RejestrKontrahentow()" gives, the class object.
class RejestrKontrahentowNagrany : public virtual Object {
public:
    struct Wywolanie {
        Value przycisk, rodzaj, numer, kod, blok, zrodla;
    };
    static const ClassInfo& later() {
        return later::standIn<RejestrKontrahentowNagrany>(
            "RejestrKontrahentow", [](ClassBuilder<RejestrKontrahentowNagrany>& c) {
                c.classMethod("wybierz", [](const ClassInfo&, Args& a) {
                    calls().push_back({arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3), arg(a, 4), arg(a, 5)});
                    return answer();
                });
            });
    }
    KAD_LATER_VIEW(RejestrKontrahentowNagrany)
    static std::vector<Wywolanie>& calls() {
        static std::vector<Wywolanie> c;
        return c;
    }
    static Value& answer() {
        static Value v = Value(true);
        return v;
    }
};

class IdentifierTest : public FieldsTest {
protected:
    IdentifierTest() {
        DataDictionary::uninstallAll();
        auto d = std::make_shared<DataDictionary>();
        d->name = "QV";
        d->tables.push_back(test::krajOpis());
        DataDictionary::install(d);
        std::filesystem::create_directories(data_.path() / "Tabele");
        Publics::set("KatalogKorzenia", Value(data_.path().string() + "/"));
        Publics::set("RokKsiegowy", Value(2024));
        kraj({{"DE", "Niemcy"}, {"PL", "Polska"}, {"US", "Stany Zjednoczone"}});
        test::addIconPictures({kBitmapaSprawdz, kBitmapaRejestr, kBitmapaListy});
        setMessageHandler(dialogMessageHandler);
        RejestrKontrahentowNagrany::calls().clear();
        RejestrKontrahentowNagrany::answer() = Value(true);
    }
    ~IdentifierTest() override {
        setMessageHandler(nullptr);
        WorkAreaSet::current().closeAll();
        WorkAreaSet::current().select(1);
        Publics::release("RokKsiegowy");
        DataDictionary::uninstallAll();
    }

    // KRAJ as a DBF file with those {code, name} rows, all active.
    void kraj(const std::vector<std::pair<std::string, std::string>>& rows) { test::krajDbf(rows); }

    // A tax number field at {x, y} as a window makes it, created unless asked not to.
    Value nip(double x = 20, double y = 200, bool create = true) {
        const Value f = send(ClassObject("PoleNipu"), "new", area, pair(x, y));
        if (create) send(f, "create");
        return f;
    }
    Value kodKraju(double x = 20, double y = 200) {
        const Value f = send(ClassObject("PoleKoduKraju"), "new", area, pair(x, y), pair(20, 20));
        send(f, "create");
        return f;
    }
    // A member or method the field keeps hidden, reached as its own methods reach it.
    template <class... A>
    static Value own(const Value& f, const char* name, A&&... a) {
        return sendFrom(f.asObject()->classInfo(), f, name, std::forward<A>(a)...);
    }
    // Answers the next n message boxes with `button`.
    void answer(int n, int button = kPrzyciskOk) {
        for (int i = 0; i < n; ++i) gui.answerMessageBox(button);
    }
    // The message boxes shown so far, each as "title: text".
    std::vector<std::string> boxes() {
        std::vector<std::string> out;
        for (const auto& b : gui.script().messageBoxes()) out.push_back(b.title + ": " + b.text);
        return out;
    }
    // The clipboard's text; an empty text clears it.
    static void clipboard(const std::string& text) {
        XbpClipboard::setText(text.empty() ? std::nullopt : std::optional<std::string>(text));
    }
    static std::string clipboardNow() { return XbpClipboard::text().value_or(""); }

    ScopedClass rejestr_{RejestrKontrahentowNagrany::later()};

private:
    test::TempFolder data_{"kad_identifiers"};
};

}  // namespace kad
