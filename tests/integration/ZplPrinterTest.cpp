// ZplPrinter against a raw socket printer: the placeholders filled from each
// kind of print context, the inserted values stripped of the ZPL command
// prefixes while the script around them stays byte for byte, the copies, a
// failing printer that stops the copies after one attempt, and the test label.
#include <gtest/gtest.h>

#include "platform/runtime/Array.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/MemVars.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/Literal.h"
#include "tests/integration/CapturePrinter.h"
#include "tests/support/LaterClasses.h"
#include "tests/support/TempFolder.h"

namespace kad {
namespace {

// Prints this script, which uses all six placeholders, to a captured printer and compares the
// received jobs with the expected text. The script has ZPL commands of its own, ~JR among them, so
// a test can tell commands of the script, which must stay, from prefixes inside inserted values,
// which must go. The fixture fills two small tables as data sources, and printed() takes one
// context through a new ZplPrinter and returns the job.
const std::string kScript = "^XA^FO10,10^FD$MAGAZYN$|$INDEKS$|$NAZWA$|$JM$|$CENA$|$EAN13$^FS~JR^XZ";

// An article as an object context.
class Towar : public virtual Object {
public:
    // The members are registered under the names a caller sees at run time; ZplPrinter can read
    // them from the object without knowing this C++ type.
    static const ClassInfo& later() {
        return later::standIn<Towar>("Towar", [](ClassBuilder<Towar>& c) {
            c.member("magazyn", &Towar::magazyn)
                .member("index", &Towar::index)
                .member("nazwa", &Towar::nazwa)
                .member("jm", &Towar::jm)
                .member("cena", &Towar::cena)
                .member("ean13", &Towar::ean13);
        });
    }
    KAD_LATER_VIEW(Towar)
    Value magazyn{" 003 "}, index{"T-9"}, nazwa{"Śruba"_cp}, jm{"kg"}, cena{0.5}, ean13{"4006381333931"};
};

// A record list window over a work area.
class PlanTowarow : public later::Plan {
public:
    // Registered as derived from Plan, with WorkSpace as its one added member; it holds the number
    // of the work area to read.
    static const ClassInfo& later() {
        return later::standIn<PlanTowarow, later::Plan>("PlanTowarow", [](ClassBuilder<PlanTowarow>& c) {
            c.member("WorkSpace", &PlanTowarow::WorkSpace);
        });
    }
    KAD_LATER_VIEW(PlanTowarow)
    Value WorkSpace;
};

// One field description for DbCreate: name, type, length and decimals.
Value row(const char* name, const char* type, double len, double dec = 0) {
    return Value(makeArray({Value(name), Value(type), Value(len), Value(dec)}));
}

class ZplPrinterTest : public ::testing::Test {
protected:
    ZplPrinterTest() {
        Publics::set("MagazynIMPP", Value(2));
        // The values are chosen to collide with the filling: the first name contains a placeholder
        // that is handled later, the second contains ZPL command prefixes.
        towary = table("towary", {{"001", "A-1", "Młotek $JM$"_cp, "szt", 12.5, "5901234123457"},
                                  {"002", "B-2", "A^XZ~JR", "op", 3, "2109876543210"}});
        inne = table("inne", {{"009", "Z", "Inny", "m", 1, "0000000000000"}});
    }
    // The tables are closed before the members are destroyed, since the temporary folder that
    // holds their files is one of them. Area 1 is selected again for the tests that follow.
    ~ZplPrinterTest() override {
        WorkAreaSet::current().closeAll();
        WorkAreaSet::current().select(1);
        Publics::release("MagazynIMPP");
    }

    struct Article {
        std::string magazyn, index, nazwa, jm;
        double cena;
        std::string ean13;
    };
    // Creates the table, opens it in a new work area, appends the rows and returns the area's
    // number. The new area stays selected, so after the constructor the current one is inne.
    int table(const std::string& name, const std::vector<Article>& rows) {
        const std::string file = (folder.path() / name).string();
        callFunction("DbCreate", Value(file),
                     Value(makeArray({row("MAGAZYN", "C", 3), row("INDEX", "C", 10), row("NAZWA", "C", 40),
                                      row("JM", "C", 5), row("CENA", "N", 10, 2), row("EAN13", "C", 13)})));
        callFunction("DbUseArea", Value(true), Value(), Value(file), Value(), Value(false));
        for (const Article& a : rows) {
            callFunction("DbAppend");
            // FieldPut addresses fields by position from 1, so the values below must keep the
            // order of the DbCreate structure.
            int field = 1;
            for (const Value& v : {Value(a.magazyn), Value(a.index), Value(a.nazwa), Value(a.jm), Value(a.cena),
                                   Value(a.ean13)})
                callFunction("FieldPut", Value(field++), v);
        }
        // Appending leaves the last row current; the tests expect a table to start at its first.
        callFunction("DbGoTop");
        return static_cast<int>(callFunction("Select").toNumber());
    }
    static void select(int area) { WorkAreaSet::current().select(area); }
    // Moves the record pointer of whichever area is selected, so select() has to come first.
    static void go(int record) { callFunction("DbGoto", Value(record)); }

    Value printer(const std::string& name) const { return send(callFunction("ZplPrinter"), "new", Value(name)); }
    std::string printed(const Value& context) {
        const Value p = printer(device.name());
        set(p, "context", context);
        EXPECT_EQ(send(p, "print", Value(kScript)), Value(true));
        const auto jobs = device.settle();
        // Any number of jobs other than one comes back as text such as "<2 jobs>", which fails the
        // comparison and tells the count.
        return jobs.size() == 1 ? jobs[0] : "<" + std::to_string(jobs.size()) + " jobs>";
    }

    test::CapturePrinter device;
    test::TempFolder folder{"kad_zplprinter"};
    int towary = 0, inne = 0;
};

TEST_F(ZplPrinterTest, EachContextFillsThePlaceholdersFromItsSource) {
    // The name "Młotek $JM$" shows that a placeholder inside a value is filled too, since the unit
    // is replaced after the name: it prints as "Mlotek szt". The price 12.5 is written with two
    // decimals as 12.50.
    const std::string first = "^XA^FO10,10^FD001|A-1|Mlotek szt|szt|12.50|5901234123457^FS~JR^XZ";
    // In "A^XZ~JR" both prefixes turn into spaces, giving "A XZ JR", while the script's own ^XZ
    // and ~JR remain.
    const std::string second = "^XA^FO10,10^FD002|B-2|A XZ JR|op|3.00|2109876543210^FS~JR^XZ";
    const std::string testValues = "^XA^FO10,10^FD001|INDEKS|NAZWA|JM|2.00|1234567890128^FS~JR^XZ";
    // The base class is registered before the class derived from it, and the registrations end in
    // the reverse order.
    ScopedClass plan{later::Plan::later()}, planTowarow{PlanTowarow::later()}, towar{Towar::later()};
    auto window = std::make_shared<PlanTowarow>();
    window->WorkSpace = Value(towary);

    struct Case {
        const char* what;
        std::function<Value()> context;
        int selected, record;  // the work area selected before, and the record of towary
        std::string expected;
    };
    // NIL and zero mean the selected area, another number means that area. The word "test" is
    // matched with its letter case, so "Test" replaces nothing. The object's " 003 " prints as 003
    // because values are trimmed.
    const std::vector<Case> cases{
        {"an empty text sends the script unchanged", [] { return Value(""); }, towary, 1, kScript},
        {"NIL reads the selected record", [] { return Value(); }, towary, 2, second},
        {"zero reads the selected record", [] { return Value(0); }, towary, 1, first},
        {"an area number reads that area", [&] { return Value(towary); }, inne, 1, first},
        {"\"test\" gives the test values", [] { return Value("test"); }, inne, 1, testValues},
        {"an object gives its members", [] { return Value(std::make_shared<Towar>()); }, inne, 1,
         "^XA^FO10,10^FD003|T-9|Sruba|kg|0.50|4006381333931^FS~JR^XZ"},
        {"a record list window reads its work area", [&] { return Value(window); }, inne, 1, first},
        {"a block is evaluated first", [] { return Value(makeBlock([](Args&) { return Value("test"); })); }, towary,
         1, testValues},
        {"another text replaces nothing", [] { return Value("Test"); }, towary, 1, kScript},
        {"true replaces nothing", [] { return Value(true); }, towary, 1, kScript},
    };
    for (const Case& c : cases) {
        // The record is set while towary is selected, and only then is the caller's area chosen.
        // In the cases with inne selected, reading the wrong area would print 009 instead of 001.
        select(towary);
        go(c.record);
        select(c.selected);
        EXPECT_EQ(printed(c.context()), c.expected) << c.what;
        EXPECT_EQ(WorkAreaSet::current().selectedNumber(), c.selected) << c.what << ": the caller's area stays";
    }
    EXPECT_TRUE(device.messages.shown.empty());
}

// A zero byte in an inserted value is removed, so the label is not cut
// there; the job goes by its length, so the printer gets all of it.
TEST_F(ZplPrinterTest, AZeroByteInAValueIsRemovedAndTheWholeLabelSent) {
    ScopedClass towar{Towar::later()};
    auto t = std::make_shared<Towar>();
    // The explicit length of 8 keeps the zero byte and the "po" after it; without it the string
    // would end at "przed".
    t->nazwa = Value(std::string("przed\0po", 8));
    t->index = Value(std::string("\0", 1));
    // The index was a lone zero byte and becomes empty, hence the two bars side by side.
    EXPECT_EQ(printed(Value(t)), "^XA^FO10,10^FD003||przedpo|kg|0.50|4006381333931^FS~JR^XZ");
    EXPECT_TRUE(device.messages.shown.empty());
}

TEST_F(ZplPrinterTest, CopiesAreSentOneJobEach) {
    const Value p = printer(device.name());
    set(p, "context", Value(""));
    EXPECT_EQ(send(p, "print", Value("^XA^FDŻółw^FS^XZ"_cp)), Value(true));
    EXPECT_EQ(device.settle(), std::vector<std::string>{"^XA^FDZolw^FS^XZ"}) << "one copy, Polish letters folded";
    // Zero or a negative number of copies counts as success although nothing is sent.
    EXPECT_EQ(send(p, "print", Value("^XA^XZ"), Value(0)), Value(true));
    EXPECT_EQ(send(p, "print", Value("^XA^XZ"), Value(-2)), Value(true));
    EXPECT_EQ(device.settle(), std::vector<std::string>{}) << "no copies, no jobs";
    EXPECT_EQ(send(p, "print", Value("^XA^XZ"), Value(3)), Value(true));
    // settle() returns the jobs since its previous call, so these three do not include the earlier
    // label.
    EXPECT_EQ(device.settle(), (std::vector<std::string>(3, "^XA^XZ")));
}

TEST_F(ZplPrinterTest, AFailedCopyStopsTheRest) {
    const Value p = printer(test::CapturePrinter::dead());
    set(p, "context", Value(""));
    // With three copies asked for, a printer that went on after a failure would show three
    // messages instead of one.
    EXPECT_EQ(send(p, "print", Value("^XA^XZ"), Value(3)), Value(false));
    ASSERT_EQ(device.messages.shown.size(), 1u) << "one attempt, one message of the bridge";
    EXPECT_NE(device.messages.shown[0].text.find("ZplPrint"), std::string::npos);
}

TEST_F(ZplPrinterTest, TheTestLabelIsTheBarcodeOfTheTestValues) {
    const Value p = printer(device.name());
    set(p, "context", Value(towary));
    // The context set above is a real table, yet the label carries the test barcode: test()
    // replaces the context with "test" and leaves it so, which the check of the member confirms.
    EXPECT_EQ(send(p, "test"), Value(true));
    EXPECT_EQ(device.settle(), std::vector<std::string>{"^XA^LL300^PW570^^LH0,0^FO50,50^BY6^BEN,200,Y,N^FD1234567890128^FS^XZ"});
    EXPECT_EQ(get(p, "context"), Value("test"));
    // The result of printing is passed on, so a dead printer makes the test label return false.
    EXPECT_EQ(send(printer(test::CapturePrinter::dead()), "test"), Value(false));
}

}  // namespace
}  // namespace kad
