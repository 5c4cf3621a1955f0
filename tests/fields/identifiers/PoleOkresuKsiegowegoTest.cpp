// The settlement period field: a month, a quarter or a half-year on the list,
// always a month number as the value, the mode read at every call and the list
// brought up to date only by odswiez.
#include <string>
#include <vector>

#include "platform/gui/XbpComboBox.h"
#include "platform/runtime/MemVars.h"
#include "platform/text/Literal.h"
#include "tests/fields/FieldsFixture.h"

namespace kad {
namespace {

using Texts = std::vector<std::string>;
using Nums = std::vector<double>;

// Anything but an array gives an empty list, and an element that is no number becomes -999, which
// no expected position or size contains.
Nums nums(const Value& v) {
    Nums out;
    if (v.isArray())
        for (const Value& x : v.asArray()->items()) out.push_back(x.toNumber(-999));
    return out;
}

Value names(std::initializer_list<std::string> n) {
    std::vector<Value> v;
    for (const std::string& s : n) v.push_back(Value(s));
    return Value(makeArray(std::move(v)));
}

// The field takes its names, its last month and its mode from publics. The constructor sets them
// all and starts in the monthly mode; a test changes one and then watches when the field notices.
class PoleOkresuKsiegowegoTest : public FieldsTest {
protected:
    PoleOkresuKsiegowegoTest() {
        Publics::set("MiesiacE", names({"Sty", "Lut", "Mar", "Kwi", "Maj", "Cze", "Lip", "Sie", "Wrz", "Paz", "Lis",
                                        "Gru"}));
        Publics::set("Kwartaly", names({"I kwartał"_cp, "II kwartał"_cp, "III kwartał"_cp, "IV kwartał"_cp}));
        Publics::set("POLOWY_ROKU", names({"I półrocze"_cp, "II półrocze"_cp}));
        Publics::set("FormMaxMiesiac", Value(12));
        mode(0);
    }
    // The publics would otherwise stay for the tests that follow.
    ~PoleOkresuKsiegowegoTest() override {
        for (const char* v : {"MiesiacE", "Kwartaly", "POLOWY_ROKU", "FormMaxMiesiac",
                              "FormSposobRozliczaniaPodatkuDochodowego"})
            Publics::release(v);
    }
    // Changes the public only. A field that already exists is not told.
    static void mode(double m) { Publics::set("FormSposobRozliczaniaPodatkuDochodowego", Value(m)); }
    Value field() {
        const Value f = send(ClassObject("PoleOkresuKsiegowego"), "new", area, pair(20, 300), pair(120, 20));
        send(f, "create");
        return f;
    }
    // Reads the list from the window itself, counting from 1, so it shows what the user sees and
    // not what the current mode would give.
    static Texts items(const Value& f) {
        const auto box = std::dynamic_pointer_cast<XbpComboBox>(windowOf(f));
        Texts out;
        for (int n = 1; n <= box->numItems(); ++n) out.push_back(box->getItem(Value(n)).toText());
        return out;
    }
};

TEST_F(PoleOkresuKsiegowegoTest, EachModeListsItsPeriodsAndReadsTheirLastMonth) {
    struct Case {
        double mode;
        std::size_t items;
        std::vector<std::pair<double, double>> writtenRead;
        std::string first;
    };
    // Each pair is a month written and the month read back. In quarters month 4 falls in the
    // second item and reads as 2 * 3 = 6; in half-years 7 falls in the second and reads as 12. A
    // month 0 lands in the first period. Mode 7 gives half-years just as 2 does.
    const std::vector<Case> cases = {
        {0, 12, {{5, 5}, {1, 1}, {12, 12}}, "Sty"},
        {1, 4, {{1, 3}, {2, 3}, {3, 3}, {4, 6}, {11, 12}, {0, 3}}, "I kwartał"_cp},
        {2, 2, {{6, 6}, {7, 12}, {1, 6}, {0, 6}}, "I półrocze"_cp},
        {7, 2, {{12, 12}}, "I półrocze"_cp},
    };
    for (const Case& c : cases) {
        mode(c.mode);
        const Value f = field();
        const Texts shown = items(f);
        ASSERT_EQ(shown.size(), c.items) << c.mode;
        EXPECT_EQ(shown[0], c.first);
        EXPECT_EQ(shown.back(), c.items == 12 ? "Gru" : c.items == 4 ? "IV kwartał"_cp : "II półrocze"_cp);
        // Until something is chosen the value is 0 in every mode, and not the last month of the
        // first period.
        EXPECT_EQ(send(f, "pobierzDana"), Value(0)) << "nothing chosen yet";
        for (auto [written, read] : c.writtenRead) {
            // The pairs run on one field, so each write also has to replace the choice before it.
            send(f, "ustawDana", written);
            EXPECT_EQ(send(f, "pobierzDana").asNumber(), read) << c.mode << " " << written;
        }
    }
}

TEST_F(PoleOkresuKsiegowegoTest, AMonthOutsideTheMonthlyListLeavesTheChoice) {
    Publics::set("FormMaxMiesiac", Value(9));
    const Value f = field();
    // The monthly list ends at FormMaxMiesiac, so 10 is as far outside it as 13.
    EXPECT_EQ(items(f).size(), 9u);
    send(f, "ustawDana", 4);
    for (double m : {0.0, 10.0, -1.0, 13.0}) {
        send(f, "ustawDana", m);
        // A month outside the list neither clears the choice nor moves it to the nearest month.
        EXPECT_EQ(send(f, "pobierzDana").asNumber(), 4) << m;
        EXPECT_EQ(send(f, "pobierzZawartosc"), Value("Kwi"));
    }
}

TEST_F(PoleOkresuKsiegowegoTest, AModeChangeReachesTheListOnlyThroughOdswiez) {
    const Value f = field();
    send(f, "ustawDana", 2);
    mode(1);
    EXPECT_EQ(items(f).size(), 12u) << "still the month names";
    // The second item was chosen as a month. The mode is read at this call, so the same item now
    // counts as the second quarter, 2 * 3 = 6.
    EXPECT_EQ(send(f, "pobierzDana").asNumber(), 6) << "the second item read as a quarter";
    // Fills the list for the current mode and chooses the period of the month given: 8 falls in
    // the third quarter, which reads as 9.
    send(f, "odswiez", 8);
    EXPECT_EQ(items(f), (Texts{"I kwartał"_cp, "II kwartał"_cp, "III kwartał"_cp, "IV kwartał"_cp}));
    EXPECT_EQ(send(f, "pobierzZawartosc"), Value("III kwartał"_cp));
    EXPECT_EQ(send(f, "pobierzDana").asNumber(), 9);
}

TEST_F(PoleOkresuKsiegowegoTest, TheCallersArraysAreCopiedAndTheListMadeRoomFor) {
    // Both fields get the same two arrays. If the first changed them in place, the second would be
    // moved and enlarged twice.
    const Value pos = pair(20, 300), size = pair(120, 20);
    const Value a = send(ClassObject("PoleOkresuKsiegowego"), "new", area, pos, size);
    const Value b = send(ClassObject("PoleOkresuKsiegowego"), "new", area, pos, size);
    EXPECT_EQ(nums(pos), (Nums{20, 300}));
    EXPECT_EQ(nums(size), (Nums{120, 20}));
    for (const Value& f : {a, b}) {
        // The bottom edge goes down by 280 and the height grows by 280, so the top edge stays at
        // 320 and the room for the list opens below it.
        EXPECT_EQ(nums(send(f, "currentPos")), (Nums{20, 20}));
        EXPECT_EQ(nums(send(f, "currentSize")), (Nums{120, 300}));
    }
    send(a, "create");
    EXPECT_EQ(send(get(a, "helpLink"), "getID"), Value("Wybierz okres dokumentu"));
}

}  // namespace
}  // namespace kad
