// The invoice-issuing person: the persons of OSOBYF, the company's stored
// person and, in the network version, the signed-in user chosen in that order
// of precedence, a name not on the list added last, and a stored name that
// only begins the chosen item adding nothing.
#include <string>
#include <vector>

#include "fields/identifiers/PoleOsobyUpowaznionejDoWystawianiaFaktur.h"
#include "outside/host/HostFake.h"
#include "platform/gui/XbpComboBox.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/text/CodePage.h"
#include "platform/text/Literal.h"
#include "tests/fields/identifiers/DaneFirmyFixture.h"

namespace kad {
namespace {

using Texts = std::vector<std::string>;

// The name sits in a function static, so it outlives a single test; the fixture's destructor
// empties it again through user("", "").
std::string& signedIn() {
    static std::string name;
    return name;
}

// Logowanie as far as the field asks it: the signed-in user's name.
const ClassInfo& logowanie() {
    static ClassInfo& info =
        HostFake::build({"Logowanie", {{"UzytkownikNazwa", [](HostFake*, Args&) { return Value(signedIn()); }}}, {}});
    return info;
}

class PoleOsobyTest : public DaneFirmyTest {
protected:
    PoleOsobyTest() {
        // Janina's row carries stray blanks in both columns, yet `three` expects "Janina Nowak",
        // so the field has to trim each part before joining them.
        table("OSOBYF", {{Value("Janina "), Value(" Nowak")}, {Value("Piotr"), Value("Zieliński"_cp)},
                         {Value("Anna"), Value("Kowalska")}});
    }
    // The network flag belongs to the class object Siec and the name to a static, so both would
    // leak into the next test if they were not reset here.
    ~PoleOsobyTest() override {
        network(false);
        user("", "");
    }
    static void network(bool on) { set(ClassObject("Siec"), "wersjaSieciowa", Value(on)); }
    static void user(const std::string& first, const std::string& last) {
        // Two empty parts give an empty name rather than the single blank that joining them would
        // leave.
        signedIn() = first.empty() && last.empty() ? std::string() : first + " " + last;
    }
    Value field(const char* stored) {
        table("FIRMA", {{Value(stored)}});
        // FIRMA is written before the field is made, so the stored person is already there when
        // create builds the list.
        const Value f =
            send(ClassObject("PoleOsobyUpowaznionejDoWystawianiaFaktur"), "new", area, pair(20, 200), pair(200, 20));
        send(f, "create");
        return f;
    }
    static Texts items(const Value& f) {
        const auto box = std::dynamic_pointer_cast<XbpComboBox>(windowOf(f));
        Texts out;
        for (int n = 1; n <= box->numItems(); ++n) out.push_back(box->getItem(Value(n)).toText());
        return out;
    }
    static std::string chosen(const Value& f) { return send(f, "pobierzZawartosc").toText(); }

    ScopedClass logowanie_{logowanie()};
    const Texts three{"Janina Nowak", "Piotr Zieliński"_cp, "Anna Kowalska"};
};

TEST_F(PoleOsobyTest, TheStoredPersonIsChosenAndAStrangerAddedLast) {
    const struct {
        const char* stored;
        Texts items;
        std::string chosen;
    } cases[] = {
        {"Piotr Zieliński", three, "Piotr Zieliński"_cp},
        {"Marek Nowicki", {"Janina Nowak", "Piotr Zieliński"_cp, "Anna Kowalska", "Marek Nowicki"}, "Marek Nowicki"},
        {"", three, "Janina Nowak"},
        {"Jan", three, "Janina Nowak"},  // only the beginning of the chosen item: nothing added
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // The literals are UTF-8 while the table holds CP852. The converted temporary lives until
        // the whole expression ends, so the pointer stays valid during the call to field.
        const Value f = field(c.stored[0] ? convert(c.stored, CodePage::Utf8, CodePage::Cp852).c_str() : "");
        EXPECT_EQ(items(f), c.items);
        EXPECT_EQ(chosen(f), c.chosen);
        send(f, "destroy");
    }
}

TEST_F(PoleOsobyTest, TheNetworkUserWinsAndTheSingleUserVersionIgnoresThem) {
    user("Ewa", "Mazur");
    // A user is signed in but the network flag is still off, so the stored Anna is chosen and Ewa
    // is not added.
    const Value single = field("Anna Kowalska");
    EXPECT_EQ(items(single), three);
    EXPECT_EQ(chosen(single), "Anna Kowalska");
    network(true);
    table("USTAW", {});
    // Another table is opened and left selected, so that a field which selects its own tables and
    // fails to return is noticed.
    ASSERT_GT(OtworzZbior(Value("USTAW"), Value(), Value(), Value()), 0);
    const int mine = WorkAreaSet::current().selectedNumber();
    const Value f = field("Anna Kowalska");
    EXPECT_EQ(items(f), (Texts{"Janina Nowak", "Piotr Zieliński"_cp, "Anna Kowalska", "Ewa Mazur"}));
    EXPECT_EQ(chosen(f), "Ewa Mazur");
    EXPECT_EQ(WorkAreaSet::current().selectedNumber(), mine) << "the caller's work area is selected again";
    // This user is already on the list: still chosen over the stored Anna, but the list stays at
    // three items.
    user("Piotr", "Zieliński"_cp);
    const Value known = field("Anna Kowalska");
    EXPECT_EQ(items(known), three);
    EXPECT_EQ(chosen(known), "Piotr Zieliński"_cp);
}

}  // namespace
}  // namespace kad
