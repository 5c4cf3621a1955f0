// The fixture of the record list tests: the main-window fixture (a main
// window in GOkno, an application object with the edition flags, message
// boxes answered by the script, the library's side menu and theme colours) with a main window whose `Przelacz` answer a
// test sets, an options menu file, a DBF table of contractors, the check-mark
// pictures (two of the icon library's), and the host's record list window: Plan with the marking and
// numbering mixins, a table browse at (5, 40) over its table and a button
// frame with "Nowy" and a marked-records button "Usuń".
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "lists/Plan.h"
#include "lists/PlanNumeracja.h"
#include "lists/PlanPodwojny.h"
#include "lists/PlanZaznaczanie.h"
#include "platform/gui/XbpStatic.h"
#include "platform/table/WorkAreaSet.h"
#include "tests/windows/MainWindowFixture.h"

namespace kad {

// The host's main window: its answer to Przelacz is the test's.
class GlowneOknoListy : public GlowneOknoHosta {
    KAD_CLASS(GlowneOknoListy)
public:
    static inline bool przelacz = true;
    static inline int asked = 0;
};

// The host's record list window over the table `tabela` (none: no browse).
class ListaKontrahentow : public Plan, public PlanZaznaczanie, public PlanNumeracja {
    KAD_CLASS(ListaKontrahentow)
public:
    Value init(Args& a);
    static inline std::string tabela;
    static inline bool zRamka = true;
    static inline std::vector<int> usuniete;  // the records "Usuń" acted on
};

// The host's list with a detail browse: main and detail over the same table,
// the detail at (5, 50), a frame 35 high.
class ListaDokumentow : public PlanPodwojny {
    KAD_CLASS(ListaDokumentow)
public:
    Value init(Args& a);
    static inline std::string tabela;
};

class ListsTest : public MainWindowFixture {
protected:
    ListsTest() : MainWindowFixture(SideMenu::Library) {
        GlowneOknoListy::przelacz = true;
        GlowneOknoListy::asked = 0;
        ListaKontrahentow::tabela.clear();
        ListaKontrahentow::zRamka = true;
        ListaKontrahentow::usuniete.clear();
        Plan::zapomnijOpcje();
        options("<Item name=\"Ustawienia kontrahentów\"/>");
        yes = send(ClassObject("Bitmapa"), "new", Value(kOk));
        no = send(ClassObject("Bitmapa"), "new", Value(kCancel));
        Publics::set("XbpBitmapYes", yes);
        Publics::set("XbpBitmapNo", no);
    }
    ~ListsTest() override {
        WorkAreaSet::current().closeAll();
        WorkAreaSet::current().select(1);
        Plan::zapomnijOpcje();
        Publics::release("XbpBitmapYes");
        Publics::release("XbpBitmapNo");
    }

    // Writes the options menu file "Opcje.xml" with that body.
    void options(const std::string& body) {
        const auto dir = drive_.path() / "Kadmor" / "Menu";
        std::filesystem::create_directories(dir);
        std::ofstream out(dir / "Opcje.xml", std::ios::binary | std::ios::trunc);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Menu>\n" << body << "\n</Menu>\n";
    }

    std::shared_ptr<GlowneOknoListy> main() {
        const Value w = send(ClassObject("GlowneOknoListy"), "new");
        Publics::set("GOkno", w);
        send(w, "create", Value(true));
        return std::dynamic_pointer_cast<GlowneOknoListy>(w.asObject());
    }

    // The contractors table: NAZWA of record n is names[n-1], indexed on NAZWA.
    std::string table(const std::vector<std::string>& names, const std::string& name = "kontr") {
        const std::string file = (data_.path() / name).string();
        callFunction("DbCreate", Value(file),
                     Value(makeArray({Value(makeArray({Value("NAZWA"), Value("C"), Value(20), Value(0)})),
                                      Value(makeArray({Value("ID"), Value("N"), Value(6), Value(0)}))})));
        callFunction("DbUseArea", Value(true), Value(), Value(file), Value(), Value(false));
        int id = 100;
        for (const auto& n : names) {
            callFunction("DbAppend");
            callFunction("FieldPut", Value(1), Value(n));
            callFunction("FieldPut", Value(2), Value(++id));
        }
        callFunction("OrdCreate", Value(file + "_naz"), Value("NAZWA"));
        callFunction("DbCloseArea");
        return file;
    }

    // A record list window made as the host makes it, by name.
    std::shared_ptr<ListaKontrahentow> list(const std::string& title = "Kontrahenci",
                                            const Value& size = pair(600, 400)) {
        const Value w = send(ClassObject("ListaKontrahentow"), "new", Value(), size, Value(title));
        return std::dynamic_pointer_cast<ListaKontrahentow>(w.asObject());
    }

    static int recNo() { return static_cast<int>(callFunction("RecNo").toNumber(0)); }
    static void goTo(int n) { callFunction("DbGoTo", Value(n)); }

    test::TempFolder data_{"kad_lists"};
    Value yes, no;
};

}  // namespace kad
