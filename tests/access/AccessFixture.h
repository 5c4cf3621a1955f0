// What the data-access tests share: the default host booted on a private
// root (years 2019 to 2021), messages recorded instead of shown, the sample
// dictionary's tables made from their description, rows put in through the
// table engine, and every class's state reset between tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "access/KontekstZbioru.h"
#include "access/SekcjaSieciowa.h"
#include "access/UstawieniaSerwera.h"
#include "outside/host/DefaultHost.h"
#include "outside/sibling/DataDictionary.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/TableOpen.h"
#include "outside/sibling/Xql.h"
#include "platform/os/Files.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"
#include "platform/table/WorkArea.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/WinPath.h"

namespace kad::accesstest {

namespace fs = std::filesystem;

using Row = std::vector<std::pair<std::string, Value>>;

class AccessTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = toOsPath(makePrivateTempDir("access"));
        DefaultHostOptions o;
        o.root = root_;
        o.dialogMessages = false;
        o.years = {2019, 2020, 2021};
        DefaultHost::boot(o);
        setMessageHandler([this](const MessageRecord& m) -> Value {
            messages.push_back(m);
            return {};
        });
        fs::create_directories(root_ / "Dane" / "Serwer");
        resetClasses();
    }
    void TearDown() override {
        resetClasses();
        set(ClassObject("Siec"), "wersjaSieciowa", Value(false));
        Publics::set("oSqlManager", Value());
        setMessageHandler(nullptr);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    static void resetClasses() {
        XqlClose();
        KontekstZbioru::zamknijWszystkie();
        KontekstZbioru::staticClass().runInitClass();
        UstawieniaSerwera::zakoncz();
        SekcjaSieciowa::zakoncz();
        WorkAreaSet::current().closeAll();
        WorkAreaSet::current().select(1);
    }

    std::string data() const { return Publics::get("KatalogKorzenia").toText(); }
    static XdlTableDef def(const std::string& name) { return xdlTable(name); }

    // The table made empty at its place (a year for year-split ones); its path.
    std::string make(const std::string& name, const std::string& year = "2021") {
        const std::string path = xdlTablePath(def(name), data(), year);
        xdlCreateTable(def(name), path);
        return path;
    }

    // Appends rows to the table at the path, its orders kept up to date.
    static void put(const std::string& path, const std::vector<Row>& rows) {
        WorkAreaSet& set = WorkAreaSet::current();
        const WorkAreaSet::Selection keep(set.selectedNumber());
        const int n = OtworzZbior(Value(path), Value(), Value(), Value());
        ASSERT_GT(n, 0) << lastOpenFailure();
        WorkArea& area = *set.area(n);
        for (const Row& row : rows) {
            ASSERT_TRUE(area.append(false));
            for (const auto& [field, value] : row) area.fieldPut(area.fieldPos(field), value);
        }
        area.commit();
        ZamknijZbior(true);
    }

    // A caller's own table: FAKTURY of 2020 with three invoices, open in its
    // own area in order 1 on its second record.
    int callerArea() {
        const std::string path = make("FAKTURY", "2020");
        put(path, {{{"NUMER", Value("F1")}}, {{"NUMER", Value("F2")}}, {{"NUMER", Value("F3")}}});
        const int n = OtworzZbior(Value(path), Value(), Value(), Value());
        WorkAreaSet::current().area(n)->goTo(2);
        return n;
    }

    static WorkArea& selected() { return WorkAreaSet::current().selectedInUse(); }

    // A worker thread's own tables: the table at the path open in the
    // calling thread's areas 1 to n, each on its second record, which the
    // area `lockIn` also locks.
    static void ownTables(const std::string& path, int n, int lockIn) {
        for (int i = 1; i <= n; ++i) {
            const int area = OtworzZbior(Value(path), Value(), Value(), Value());
            ASSERT_EQ(area, i) << lastOpenFailure();
            WorkAreaSet::current().area(area)->goTo(2);
            if (i == lockIn) {
                ASSERT_TRUE(WorkAreaSet::current().area(area)->recordLock(2));
            }
        }
    }
    // What the calling thread's areas 1 to 12 hold: alias, record and locks of each.
    static std::string areasHeld() {
        std::string out;
        for (int n = 1; n <= 12; ++n) {
            const WorkArea* a = WorkAreaSet::current().area(n);
            if (!a) continue;
            out += std::to_string(n) + " " + a->alias() + " " + std::to_string(a->recNo()) + " [";
            for (uint32_t r : a->lockList()) out += std::to_string(r) + " ";
            out += "]; ";
        }
        return out;
    }

    fs::path root_;
    std::vector<MessageRecord> messages;
};

}  // namespace kad::accesstest
