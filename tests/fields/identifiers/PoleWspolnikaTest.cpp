// The partner field over WSPOLNIK: partners listed by their monthly share
// fields for the declaration type, in record order with their record numbers
// as values, the flag of the chosen partner, and the class methods that walk
// the table and give the caller's work area back.
#include <string>
#include <vector>

#include "fields/identifiers/PoleWspolnika.h"
#include "platform/gui/XbpComboBox.h"
#include "platform/text/Literal.h"
#include "tests/fields/identifiers/DaneFirmyFixture.h"

namespace kad {
namespace {

using Texts = std::vector<std::string>;

class PoleWspolnikaTest : public DaneFirmyTest {
protected:
    // A WSPOLNIK row with that one monthly field ("UDZIAL03", "NAUDZ07E" ...) set, or none.
    static Row partner(const char* surname, const char* name, bool flag, const std::string& month = "") {
        Row r{Value(surname), Value(name), Value(flag)};
        // Three leading columns and 36 monthly ones, 12 for each of three kinds. Cells that are
        // not set stay default Values, which is how a partner without a share is made.
        r.resize(3 + 36);
        const std::string kinds[] = {"UDZIAL", "NAUDZ", "NAUDZE"};
        for (int k = 0; k < 3; ++k)
            for (int m = 1; m <= 12; ++m) {
                // The third kind has its letter after the month, so the name is put together
                // differently for k == 2. For "NAUDZ07E", k is 2 and m is 7, and the value lands
                // in cell 3 + 24 + 6 = 33. A name that matches nothing leaves the row without a
                // share.
                std::string n = (k == 2 ? "NAUDZ" : kinds[k]) + (m < 10 ? "0" : "") + std::to_string(m) + (k == 2 ? "E" : "");
                if (n == month) r[3 + k * 12 + m - 1] = Value(50.0);
            }
        return r;
    }
    // Without a type the field takes "PIT-5", as the first test reads back from typ.
    Value field(const Value& typ = {}) {
        const Value f = send(ClassObject("PoleWspolnika"), "new", area, pair(20, 200), pair(200, 20), typ);
        send(f, "create");
        return f;
    }
    static Texts items(const Value& f) {
        const auto box = std::dynamic_pointer_cast<XbpComboBox>(windowOf(f));
        Texts out;
        for (int n = 1; n <= box->numItems(); ++n) out.push_back(box->getItem(Value(n)).toText());
        return out;
    }
    static Value cls() { return ClassObject("PoleWspolnika"); }
};

TEST_F(PoleWspolnikaTest, ThePartnersWhoTakePartAreListedInRecordOrder) {
    // The stray spaces around "Kowalski" and "Jan" must not reach the list: surname and name are
    // joined by exactly one space.
    table("WSPOLNIK", {partner("Kowalski  ", " Jan", true, "UDZIAL03"), partner("Nowak", "Ewa", false, "UDZIAL03"),
                       partner("Wiśniewski"_cp.c_str(), "Piotr", true, "UDZIAL03")});
    const Value f = field();
    EXPECT_EQ(items(f), (Texts{"Kowalski Jan", "Nowak Ewa", "Wiśniewski Piotr"_cp}));
    EXPECT_EQ(send(f, "pobierzDana"), Value(1));
    EXPECT_EQ(get(f, "FP_PIT"), Value(true));
    EXPECT_EQ(get(f, "typ"), Value("PIT-5"));
    // The field was placed at height 200 and the drop-down part takes 180, which leaves the window
    // at 20.
    EXPECT_EQ(pairOf(send(f, "currentPos")).second, 20.0) << "the list's 180 units below the box";
}

TEST_F(PoleWspolnikaTest, APartnerWithNoShareIsLeftOutAndTheFirstListedIsChosen) {
    // Record 1 has no share, so the first row shown is record 2. The value must then be 2 and not
    // 1, which tells a record number from a row position.
    table("WSPOLNIK", {partner("Kowalski", "Jan", true), partner("Nowak", "Ewa", false, "UDZIAL01"),
                       partner("Zieliński"_cp.c_str(), "Adam", true, "UDZIAL12")});
    const Value f = field();
    EXPECT_EQ(items(f), (Texts{"Nowak Ewa", "Zieliński Adam"_cp}));
    EXPECT_EQ(send(f, "pobierzDana"), Value(2));
    EXPECT_EQ(get(f, "FP_PIT"), Value(false)) << "record 2's flag";
    send(f, "ustawDana", Value(3));
    EXPECT_EQ(get(f, "FP_PIT"), Value(true)) << "record 3's flag";
    EXPECT_EQ(send(cls(), "pierwszy"), Value(2));
    // A UDZIAL field counts for "PIT-36" too, unlike the other two kinds of monthly field.
    EXPECT_EQ(send(cls(), "jakikolwiek", Value("PIT-36")), Value(true));
}

TEST_F(PoleWspolnikaTest, TheOtherMonthlyFieldsCountOnlyForPit5) {
    // Neither partner has a UDZIAL field. Both are therefore listed for "PIT-5" and nobody is for
    // "PIT-11", where pierwszy gives 0.
    table("WSPOLNIK", {partner("Kowalski", "Jan", true, "NAUDZ07E"), partner("Nowak", "Ewa", false, "NAUDZ02")});
    EXPECT_EQ(items(field()), (Texts{"Kowalski Jan", "Nowak Ewa"}));
    EXPECT_TRUE(items(field(Value("PIT-11"))).empty());
    EXPECT_EQ(send(cls(), "jakikolwiek"), Value(true));
    EXPECT_EQ(send(cls(), "jakikolwiek", Value("PIT-11")), Value(false));
    EXPECT_EQ(send(cls(), "pierwszy", Value("PIT-11")), Value(0));
    EXPECT_EQ(send(cls(), "pierwszy", Value("PIT-5")), Value(1));
    // The class methods give the caller's work area back.
    table("OSOBYF", {});
    // Another table is opened and selected first, so that a method leaving WSPOLNIK selected would
    // change the number compared below. Building a field is held to the same rule.
    ASSERT_GT(OtworzZbior(Value("OSOBYF"), Value(), Value(), Value()), 0);
    const int mine = WorkAreaSet::current().selectedNumber();
    send(cls(), "jakikolwiek");
    send(cls(), "pierwszy", Value("PIT-11"));
    field();
    EXPECT_EQ(WorkAreaSet::current().selectedNumber(), mine);
    // uwzgledniajW on the current record of the selected table.
    ASSERT_GT(OtworzZbior(Value("WSPOLNIK"), Value(0), Value(), Value()), 0);
    // uwzgledniajW opens nothing and reads the record the caller stands on, so the table has to be
    // open and selected beforehand. Both records hold only NAUDZ fields, so the answers are the
    // same on either.
    EXPECT_EQ(send(cls(), "uwzgledniajW"), Value(true));
    EXPECT_EQ(send(cls(), "uwzgledniajW", Value("PIT-36")), Value(false));
    ZamknijZbior(true);
}

TEST_F(PoleWspolnikaTest, NoPartnersGiveAnEmptyList) {
    table("WSPOLNIK", {});
    const Value f = field();
    EXPECT_TRUE(items(f).empty());
    EXPECT_EQ(get(f, "FP_PIT"), Value(false));
    EXPECT_EQ(send(cls(), "jakikolwiek"), Value(false));
    // 0 stands for no partner; record numbers start at 1, so it cannot be mistaken for one.
    EXPECT_EQ(send(cls(), "pierwszy"), Value(0));
}

}  // namespace
}  // namespace kad
