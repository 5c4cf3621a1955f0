// The fixture of the address and accounting field tests: the field fixture
// with today at 16 March 2021 on a manual clock, message boxes shown as
// dialogs that the script answers, and a data dictionary with the company
// tables these fields read (KODP, KODUS, WSPOLNIK, OSOBYF, FIRMA, USTAW) made
// as DBF files under a temporary data folder and filled row by row; a text
// painted as a message box paints it.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "outside/sibling/DataDictionary.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/TableOpen.h"
#include "platform/runtime/Clock.h"
#include "platform/gui/XbpStatic.h"
#include "platform/render/Snapshot.h"
#include "platform/runtime/Functions.h"
#include "platform/table/WorkAreaSet.h"
#include "tests/fields/FieldsFixture.h"
#include "tests/support/Snapshots.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TempFolder.h"

namespace kad {

inline constexpr int kTak = 6, kNie = 7;

class DaneFirmyTest : public FieldsTest {
protected:
    using Row = std::vector<Value>;

    DaneFirmyTest() {
        DataDictionary::uninstallAll();
        auto d = std::make_shared<DataDictionary>();
        d->name = "QV";
        d->tables.push_back({"KODP", false, false, {{"KOD", 'C', 6, 0, ""}, {"MIEJSC", 'C', 40, 0, ""}}, {}});
        d->tables.push_back({"KODUS", false, false, {{"WARTOSC", 'C', 75, 0, ""}}, {{"WARTOSC", "WARTOSC"}}});
        std::vector<XdlField> partner{{"NAZWISKO", 'C', 30, 0, ""}, {"IMIE", 'C', 20, 0, ""}, {"FP_PIT", 'L', 1, 0, ""}};
        for (const char* pattern : {"UDZIAL%02d", "NAUDZ%02d", "NAUDZ%02dE"})
            for (int m = 1; m <= 12; ++m) {
                char name[16];
                std::snprintf(name, sizeof name, pattern, m);
                partner.push_back({name, 'N', 6, 2, ""});
            }
        d->tables.push_back({"WSPOLNIK", false, false, partner, {}});
        d->tables.push_back({"OSOBYF", false, false, {{"IMIE", 'C', 20, 0, ""}, {"NAZWISKO", 'C', 30, 0, ""}}, {}});
        d->tables.push_back({"FIRMA", false, false, {{"OSOBA_FAKT", 'C', 40, 0, ""}}, {}});
        d->tables.push_back({"USTAW", false, false, {{"EDEKPODK", 'N', 12, 2, ""}, {"EDEKPODR", 'N', 4, 0, ""}}, {}});
        d->definitions.push_back({"KODP", "KODP", {"KOD", "MIEJSC"}});
        DataDictionary::install(d);
        std::filesystem::create_directories(data_.path() / "Tabele");
        Publics::set("KatalogKorzenia", Value(data_.path().string() + "/"));
        Publics::set("RokKsiegowy", Value(2021));
        previousClock_ = setCurrentClock(clock_);
        setMessageHandler(dialogMessageHandler);
    }
    ~DaneFirmyTest() override {
        setMessageHandler(nullptr);
        setCurrentClock(previousClock_);
        WorkAreaSet::current().closeAll();
        WorkAreaSet::current().select(1);
        Publics::release("RokKsiegowy");
        Publics::release("KatalogKorzenia");
        DataDictionary::uninstallAll();
    }

    static std::string path(const std::string& table) {
        return xdlTablePath(xdlTable(table), Publics::get("KatalogKorzenia").toText(), "");
    }
    // The table made anew with those rows, each value in field order (NIL leaves a field empty).
    static void table(const std::string& name, const std::vector<Row>& rows) {
        xdlCreateTable(xdlTable(name), path(name));
        const int keep = WorkAreaSet::current().selectedNumber();
        ASSERT_GT(OtworzZbior(Value(name), Value(), Value(), Value()), 0);
        for (const Row& row : rows) {
            callFunction("DbAppend");
            for (std::size_t i = 0; i < row.size(); ++i)
                if (!row[i].isNil()) callFunction("FieldPut", Value(static_cast<double>(i + 1)), row[i]);
        }
        ZamknijZbior(true);
        WorkAreaSet::current().select(keep);
    }
    // The texts of the message boxes shown so far.
    std::vector<std::string> boxes() {
        std::vector<std::string> out;
        for (const auto& b : gui.script().messageBoxes()) out.push_back(b.text);
        return out;
    }
    std::string lastBox() {
        const auto b = boxes();
        return b.empty() ? std::string("<none>") : b.back();
    }
    // The PNG bytes of a text painted as the message box paints its text: one
    // label as large as it measures, in a small dialog.
    std::string paintedText(const std::string& text, const std::string& name) {
        auto d = dialog({420, 40});
        auto label = std::make_shared<XbpStatic>();
        label->caption = Value(text);
        label->autoSize = true;
        Args a{Value(d->area()), Value(), pointValue({10, 10}), sizeValue({1, 1})};
        label->create(a);
        const auto png = pictures::outDir() / (name + ".png");
        render::snapshot(d, png);
        d->destroy();
        return testfiles::readOs(png);
    }

    std::shared_ptr<FakeClock> clock_ = std::make_shared<FakeClock>(Date::fromYmd(2021, 3, 16), 10 * 360000);
    std::shared_ptr<Clock> previousClock_;
    test::TempFolder data_{"kad_dane_firmy"};
};

}  // namespace kad
