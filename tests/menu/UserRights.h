// The rights check of a network station, while this lives: the network
// version on, rights switched on at the server with "T" as the default, a
// user of the group "TESTOWA" signed in with both their own and the group's
// access undecided, and the rights tables in a root of their own. The check
// registers each right it is asked the first time in the user's table as
// undecided, so that table lists the rights asked, once each; a right the
// group is refused is a row of the group's table.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "access/KontrolaUzytkownikow.h"
#include "access/Logowanie.h"
#include "access/UstawieniaSerwera.h"
#include "outside/host/DefaultHost.h"
#include "outside/sibling/DataDictionary.h"
#include "outside/sibling/TableOpen.h"
#include "outside/sibling/TextFunctions.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/MemVars.h"
#include "platform/runtime/StdText.h"
#include "platform/table/WorkArea.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/Literal.h"
#include "platform/text/WinPath.h"
#include "tests/support/TempFolder.h"

namespace kad::test {

class UserRights {
public:
    explicit UserRights(const std::vector<std::string>& refused = {}) {
        previousRoot_ = Publics::get("KatalogKorzenia");
        std::filesystem::create_directories(root_ / "Serwer");
        Publics::set("KatalogKorzenia", Value(fromOsPath(root_.path()) + "\\"));
        reset();
        put("SERWER", {{"NAZWA", "NADAWAJ UPRAWNIENIA", "WARTOSC", "T"},
                       {"NAZWA", "DOMYŚLNE UPRAWNIENIA"_cp, "WARTOSC", "T"}});
        make("KUZYTKOWNIKA");
        forget();
        refuse(refused);
        const ClassInfo& l = Logowanie::staticClass();
        l.classObject();
        l.classVar("cUzytkownik") = Value(Fill("tester", 25));
        l.classVar("cGrupa") = Value("TESTOWA");
        l.classVar("cDostepUzytkownik") = Value("?");
        l.classVar("cDostepGrupa") = Value("?");
        network(true);
    }
    ~UserRights() {
        set(ClassObject("Siec"), "wersjaSieciowa", Value(false));
        reset();
        Logowanie::staticClass().runInitClass();
        Publics::set("KatalogKorzenia", previousRoot_);
    }
    UserRights(const UserRights&) = delete;
    UserRights& operator=(const UserRights&) = delete;

    static void network(bool on) { set(ClassObject("Siec"), "wersjaSieciowa", Value(on)); }
    // The rights asked since the start or the last forget, in the order first asked.
    std::vector<std::string> asked() const {
        std::vector<std::string> out;
        WorkAreaSet& set = WorkAreaSet::current();
        const WorkAreaSet::Selection keep(set.selectedNumber());
        const int n = OtworzZbior(Value(path("KUZYTKOWNIKOW")), Value(0), Value(), Value());
        EXPECT_GT(n, 0) << lastOpenFailure();
        if (n <= 0) return out;
        WorkArea& a = *set.area(n);
        for (a.goTop(); !a.eof(); a.skip(1)) out.push_back(AllTrim(a.fieldGet(a.fieldPos("FUNKCJA")).toText()));
        ZamknijZbior(true);
        return out;
    }
    // Starts the list of rights asked afresh; what the check kept of them goes too.
    void forget() const {
        KontrolaUzytkownikow::zakoncz();
        KontrolaUzytkownikow::staticClass().runInitClass();
        make("KUZYTKOWNIKOW");
    }
    // The group is refused exactly these rights.
    void refuse(const std::vector<std::string>& rights) const {
        KontrolaUzytkownikow::zakoncz();
        std::vector<std::vector<std::string>> rows;
        for (const std::string& r : rights) rows.push_back({"GRUPA", "TESTOWA", "FUNKCJA", r, "DOSTEP", "N"});
        put("KGRUP", rows);
    }

private:
    static void reset() {
        KontrolaUzytkownikow::zakoncz();
        KontrolaUzytkownikow::staticClass().runInitClass();
        UstawieniaSerwera::zakoncz();
    }
    static XdlTableDef def(const std::string& name) {
        const auto dictionary = DefaultHost::sampleDictionary();
        const XdlTableDef* t = dictionary->table(name);
        EXPECT_TRUE(t) << name;
        return t ? *t : XdlTableDef{};
    }
    std::string path(const std::string& name) const {
        return xdlTablePath(def(name), Publics::get("KatalogKorzenia").toText(), "");
    }
    void make(const std::string& name) const { xdlCreateTable(def(name), path(name)); }
    // The table made anew with these rows, each given as field, value, field, value...
    void put(const std::string& name, const std::vector<std::vector<std::string>>& rows) const {
        make(name);
        WorkAreaSet& set = WorkAreaSet::current();
        const WorkAreaSet::Selection keep(set.selectedNumber());
        const int n = OtworzZbior(Value(path(name)), Value(), Value(), Value());
        ASSERT_GT(n, 0) << lastOpenFailure();
        WorkArea& a = *set.area(n);
        for (const auto& row : rows) {
            ASSERT_TRUE(a.append(false));
            for (std::size_t i = 0; i + 1 < row.size(); i += 2) a.fieldPut(a.fieldPos(row[i]), Value(row[i + 1]));
        }
        a.commit();
        ZamknijZbior(true);
    }

    TempFolder root_{"rights"};
    Value previousRoot_;
};

}  // namespace kad::test
