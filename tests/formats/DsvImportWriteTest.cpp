// The import's write step over a column map given in code: rows appended or
// overwriting the record with equal keys, fixed values for fields without a
// source, expressions over the row's cells (which enter only as literals),
// failing cells, refused locks and failed appends, and the one message that
// reports rows not written and rows with failed values.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>

#include "core/Diagnostyka.h"
#include "formats/DsvFile.h"
#include "formats/DsvImport.h"
#include "platform/runtime/Block.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Functions.h"
#include "platform/runtime/StdText.h"
#include "platform/table/ByteRangeLock.h"
#include "platform/table/DbfFormat.h"
#include "platform/table/WorkAreaSet.h"
#include "platform/text/Literal.h"
#include "tests/formats/FormatsTestSupport.h"

namespace kad::formatstest {
namespace {

// Each test gets a newly created table, opened in area_, and an importer already bound to that
// area. A test seeds records with appendRecord, imports CSV text through write, then reads the
// table back with column or texts. Those helpers share the selected work area and its record
// position, so each of them selects area_ first.
class ImportWrite : public FormatsTest {
protected:
    void SetUp() override {
        FormatsTest::SetUp();
        table_ = path("towary.dbf").string();
        // The field order matters: appendRecord writes KOD and NAZWA by position, as fields 1 and
        // 2. The types matter too: AKT must be "L" and CENA "N" for the failing-cell test to have
        // values they refuse.
        callFunction("DbCreate", table_,
                     makeArray({field("KOD", "C", 6), field("NAZWA", "C", 20), field("CENA", "N", 10, 2),
                                field("DATA", "D", 8), field("AKT", "L", 1), field("UWAGI", "C", 40)}));
        area_ = open();
        imp_ = std::make_shared<DsvImport>();
        imp_->init();
        imp_->toWorkspace(Value(area_));
    }
    void TearDown() override {
        // The diagnostics switch and the work areas are reached through static calls and outlive
        // the fixture, so both are put back here. Otherwise a test that turned tracing on or left
        // a second area open would affect the next one.
        Diagnostyka::setWlaczona(false);
        Diagnostyka::resetForTests();
        WorkAreaSet::current().closeAll();
        WorkAreaSet::current().select(1);
        FormatsTest::TearDown();
    }

    static Value field(const char* name, const char* type, int len, int dec = 0) {
        return Value(makeArray({Value(name), Value(type), Value(len), Value(dec)}));
    }
    // Selecting area 0 picks an unused work area, and DbUseArea then opens the table there,
    // because its first argument asks for no further area. A second call therefore opens the same
    // file again beside area_ and leaves the new area selected.
    int open() {
        callFunction("DbSelectArea", 0);
        return static_cast<int>(callFunction("DbUseArea", false, Value(), table_, Value(), true).asNumber());
    }

    // A reader of ";"-separated text with a header, as the import loads it.
    std::shared_ptr<DsvFile> reader(std::string_view text) {
        auto r = std::make_shared<DsvFile>();
        r->separator = ";";
        r->smartSplit = true;
        r->parseDefinitions = false;
        // A failed load is recorded but does not stop the helper, since a function that returns a
        // value cannot use ASSERT_TRUE.
        EXPECT_TRUE(r->load(file("dane.csv", text))) << r->error.toText();
        return r;
    }
    // {structure row, source} for the named field.
    Value entry(const std::string& name, const std::string& source) const {
        // The first element of a structure row is the field's name, compared exactly, case
        // included. An unknown name fails the test and yields NIL instead of an entry.
        for (const Value& row : imp_->aStruct.asArray()->items())
            if (row.asArray()->get(1).asText() == name) return Value(makeArray({row, Value(source)}));
        ADD_FAILURE() << "no field " << name;
        return {};
    }
    // A source is a CSV header name, an empty text for a field without a source, or an expression
    // written as &("...") with its inner quotation marks doubled.
    ArrayRef map(std::initializer_list<std::pair<const char*, std::string>> pairs) const {
        auto m = makeArray();
        for (const auto& [name, source] : pairs) m->add(entry(name, source));
        return m;
    }
    void write(std::string_view text, const ArrayRef& m) { imp_->write(*reader(text), m); }

    // The field's stored values, record by record.
    std::vector<Value> column(const char* name) {
        // A test may have left another area selected, so the table's own is chosen first. The walk
        // ends past the last record, so a test that depends on the record position must set it
        // again afterwards.
        callFunction("DbSelectArea", area_);
        std::vector<Value> out;
        for (callFunction("DbGoTop"); !callFunction("Eof").asLogical(); callFunction("DbSkip", 1))
            out.push_back(callFunction("FieldGet", callFunction("FieldPos", name)));
        return out;
    }
    std::vector<std::string> texts(const char* name) {
        std::vector<std::string> out;
        // Character fields come back padded to their width; trimming lets a blank field compare
        // equal to "". Trailing spaces in a stored value are therefore not checked by this helper.
        for (const Value& v : column(name)) out.push_back(RTrim(v.asText()));
        return out;
    }
    void appendRecord(const char* kod, const char* nazwa) {
        callFunction("DbSelectArea", area_);
        callFunction("DbAppend");
        callFunction("FieldPut", 1, kod);
        callFunction("FieldPut", 2, nazwa);
        callFunction("DbCommit");
        // The lock taken by the append is released, so a lock refused later in a test comes from
        // the holder that the test sets up.
        callFunction("DbUnlock");
    }
    std::string traceLog() {
        fs::create_directories(path("Program/Raporty"));
        return readOs(path("Program/Raporty/TraceK.log"));
    }
    void diagnostics() {
        // The folder is made before tracing is switched on, so it is there for the first line
        // written.
        fs::create_directories(path("Program/Raporty"));
        Diagnostyka::setWlaczona(true);
    }

    std::string table_;
    int area_ = 0;
    std::shared_ptr<DsvImport> imp_;
};

TEST_F(ImportWrite, WithoutKeysEveryRowAppendsConvertedValuesAndTheFixedOnes) {
    imp_->addDefault("UWAGI", makeArray(), Value("z importu"));
    imp_->addDefault("CENA", makeArray(), Value(99));  // has a source: the fixed value is not used
    // Both rows carry the code A1, yet two records result because no overwrite key is set. The
    // cells also cover a space between thousands, a decimal comma, two date notations and the
    // words tak and nie.
    write(ansi("Kod;Nazwa;Cena;Data;Aktywny\n"
               "A1;Śruba;1 234,50;15.03.2021;tak\n"
               "A1;Nakrętka;-0,5;2021-03-16;nie\n"),
          map({{"KOD", "Kod"}, {"NAZWA", "Nazwa"}, {"CENA", "Cena"}, {"DATA", "Data"}, {"AKT", "Aktywny"},
               {"UWAGI", ""}}));
    EXPECT_EQ(imp_->count(), 2);
    EXPECT_EQ(texts("NAZWA"), (std::vector<std::string>{"Śruba"_cp, "Nakrętka"_cp}));
    EXPECT_EQ(column("CENA"), (std::vector<Value>{Value(1234.5), Value(-0.5)}));
    EXPECT_EQ(column("DATA"), (std::vector<Value>{Value(Date::fromYmd(2021, 3, 15)), Value(Date::fromYmd(2021, 3, 16))}));
    EXPECT_EQ(column("AKT"), (std::vector<Value>{Value(true), Value(false)}));
    EXPECT_EQ(texts("UWAGI"), (std::vector<std::string>{"z importu", "z importu"}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(ImportWrite, AMapWithoutSourcesAppendsOnlyTheFixedValues) {
    imp_->addDefault("NAZWA", makeArray(), Value("stała"_cp));
    // The rows still decide how many records are made: two rows give two records even though no
    // cell is read. KOD has neither a source nor a fixed value, so it stays blank.
    write("Kod;Nazwa\nA;x\nB;y\n", map({{"KOD", ""}, {"NAZWA", ""}}));
    EXPECT_EQ(texts("NAZWA"), (std::vector<std::string>{"stała"_cp, "stała"_cp}));
    EXPECT_EQ(texts("KOD"), (std::vector<std::string>{"", ""}));
}

TEST_F(ImportWrite, RowsWithEqualKeysOverwriteTheirRecord) {
    appendRecord("AB", "stary");
    appendRecord("ABC", "inny");
    imp_->overwriteOnSame("KOD");
    bool blockSawTheRecord = false;
    imp_->beforeAppend(Value(makeBlock([&](Args&) {
        // The flag is assigned anew on each run, so it tells what the last run saw. A record
        // number of at least 1 means the block runs with a record already current.
        blockSawTheRecord = callFunction("RecNo").asNumber() >= 1;
        return Value();
    })));
    // The stored "AB" is padded to six; "ABC" merely begins with "AB" and does not match.
    write("Kod;Nazwa\nAB;pierwszy\nXY;nowy\nAB;drugi\nXY;nowszy\n", map({{"KOD", "Kod"}, {"NAZWA", "Nazwa"}}));
    EXPECT_EQ(imp_->count(), 4);
    EXPECT_TRUE(blockSawTheRecord);
    // Four rows leave three records. The first AB row overwrites record 1, XY is appended as
    // record 3, the second AB row overwrites record 1 again, and the last row finds the XY record
    // that this same import added.
    EXPECT_EQ(texts("KOD"), (std::vector<std::string>{"AB", "ABC", "XY"}));
    EXPECT_EQ(texts("NAZWA"), (std::vector<std::string>{"drugi", "inny", "nowszy"}));
}

TEST_F(ImportWrite, KeysThatCannotBeComparedMakeEveryRowAppend) {
    appendRecord("AB", "stary");
    const struct {
        const char* why;
        const char* key;
        std::string kodSource;
        int failedRows;
    } cases[] = {
        {"the key's entry has no source", "KOD", "", 0},
        {"no key has a map entry (names compare with case)", "kod", "Kod", 0},
        {"the key's value cannot be read", "KOD", "&(\"NieMa()\")", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The list is replaced, not extended, so each case is tested with its one key alone.
        imp_->aOverwriteOnSame = makeArray({Value(c.key)});
        write("Kod;Nazwa\nAB;x\nAB;y\n", map({{"KOD", c.kodSource}, {"NAZWA", "Nazwa"}}));
        const std::vector<std::string> names = texts("NAZWA");
        // One seeded record plus two appended rows make three. The check stops the test here
        // because names[0] is read next.
        ASSERT_EQ(names.size(), 3u);
        EXPECT_EQ(names[0], "stary");  // never overwritten
        EXPECT_EQ(imp_->nCountErrors, c.failedRows);
        callFunction("DbSelectArea", area_);
        // Each case expects exactly three records, so the table is emptied and seeded again before
        // the next one.
        callFunction("DbZap");
        appendRecord("AB", "stary");
    }
}

TEST_F(ImportWrite, CellsEnterExpressionsAsTheirOwnBytes) {
    // The cell of "Opis" holds quotes, a line break, ".OR." and the later
    // column name "Nazwa": it must reach the field byte for byte.
    const std::string hostile = "a\"b'c\r\nd .OR. Nazwa ]]\" + Blad() + \"";
    // Doubling the marks inside the quoted CSV field makes the reader give back exactly the text
    // in hostile.
    const std::string csv = "Kod;Kod2;Opis;Nazwa;X\n"
                            "K1;zz;\"" + StrTran(hostile, "\"", "\"\"") + "\";abc;7\n";
    write(csv, map({{"KOD", "&(\"Kod + \"X\"\")"},  // the one-character name X is no column here
                    {"UWAGI", "&(\"Opis\")"},
                    {"NAZWA", "&(\"Upper(Nazwa)\")"},  // a function called by name
                    {"DATA", "&(\"Kod2\")"}}));       // "Kod" is replaced first, inside "Kod2" too
    EXPECT_EQ(texts("KOD"), (std::vector<std::string>{"K1X"}));
    EXPECT_EQ(texts("UWAGI"), (std::vector<std::string>{hostile}));
    EXPECT_EQ(texts("NAZWA"), (std::vector<std::string>{"ABC"}));
    EXPECT_EQ(column("DATA"), (std::vector<Value>{Value(Date())}));  // "K1"2 does not compile
    EXPECT_EQ(imp_->nCountErrors, 1);
}

TEST_F(ImportWrite, AFailingCellLeavesItsFieldAndTheRowIsStillWritten) {
    diagnostics();
    imp_->addDefault("CENA", makeArray(), Value("nie liczba"));  // a fixed value the field cannot hold
    // In each row only KOD succeeds: NAZWA calls an unknown function, AKT gets a number, UWAGI
    // holds an assignment and CENA gets a text.
    write("Kod;Nazwa;Ile\nA1;jeden;5\nA2;dwa;6\n",
          map({{"KOD", "Kod"}, {"NAZWA", "&(\"Nazwa + NieMaTakiej()\")"}, {"AKT", "&(\"Val(Ile)\")"},
               {"UWAGI", "&(\"Zmienna := Nazwa\")"}, {"CENA", ""}}));
    EXPECT_EQ(imp_->count(), 2);
    EXPECT_EQ(texts("KOD"), (std::vector<std::string>{"A1", "A2"}));
    EXPECT_EQ(texts("NAZWA"), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(column("AKT"), (std::vector<Value>{Value(false), Value(false)}));  // a number for "L" raises
    EXPECT_EQ(texts("UWAGI"), (std::vector<std::string>{"", ""}));
    // The assignment in the UWAGI expression must not leave a public variable behind either.
    EXPECT_TRUE(Publics::get("Zmienna").isNil());
    // The count is of rows, not values: two rows with four failing fields each give 2, not 8.
    EXPECT_EQ(get(Value(imp_), "countErrors").asNumber(), 2);  // read-only by name
    EXPECT_EQ(get(Value(imp_), "countSkipped").asNumber(), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Nie zapisano wierszy: 0. Wiersze z błędami wartości: 2."_cp);
    const std::string log = traceLog();
    EXPECT_NE(log.find(" importu do kolumny AKT "), std::string::npos) << log;
    // Here the expression did give a value, 5 of type N, and the field refused it. For NAZWA no
    // value came out, so the trace shows NIL of type U. Rows are numbered from 1 without the
    // header.
    EXPECT_NE(log.find(" 5 o typie N z kolumny CSV &(\"Val(Ile)\") z wiersza 1"), std::string::npos) << log;
    EXPECT_NE(log.find(" importu do kolumny NAZWA "), std::string::npos);
    EXPECT_NE(log.find("NIL o typie U z kolumny CSV &(\"Nazwa + NieMaTakiej()\") z wiersza 2"), std::string::npos);
}

TEST_F(ImportWrite, ARefusedLockSkipsTheRowButCountsIt) {
    appendRecord("AB", "stary");
    const int other = open();  // a second area of this program holds the record's lock
    // open() left the second area selected, so the move and the lock below act there and not in
    // area_.
    callFunction("DbGoto", 1);
    ASSERT_TRUE(callFunction("DbRLock", 1).asLogical());
    imp_->overwriteOnSame("KOD");
    int blocks = 0;
    imp_->afterAppend(Value(makeBlock([&](Args&) {
        ++blocks;
        return Value();
    })));
    write("Kod;Nazwa\nAB;nowy\nCD;inny\n", map({{"KOD", "Kod"}, {"NAZWA", "Nazwa"}}));
    EXPECT_EQ(imp_->count(), 2);
    EXPECT_EQ(imp_->nCountSkipped, 1);
    // The block runs for the appended CD row only; the row whose lock was refused never reaches
    // it.
    EXPECT_EQ(blocks, 1);
    // The lock belongs to the second area, so that area has to be selected to release it. texts
    // then goes back to area_ by itself.
    callFunction("DbSelectArea", other);
    callFunction("DbUnlock");
    EXPECT_EQ(texts("NAZWA"), (std::vector<std::string>{"stary", "inny"}));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Nie zapisano wierszy: 1. Wiersze z błędami wartości: 0."_cp);
}

TEST_F(ImportWrite, AFailedAppendWritesNoFieldAndRunsNoBlock) {
    appendRecord("AB", "stary");
    callFunction("DbSelectArea", area_);
    // The import starts on an existing record, so if fields were written despite the failed
    // append, they would land in "stary" and the check of NAZWA would show it.
    callFunction("DbGoto", 1);
    // Another holder of the table's append byte makes the append give up.
    const int fd = ::open(table_.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    // The byte is locked through a separate descriptor and stays held during the whole write,
    // until that descriptor is closed.
    ASSERT_TRUE(ByteRangeLock::tryLock(fd, dbf::kAppendLockOffset, 1, true));
    int blocks = 0;
    imp_->beforeAppend(Value(makeBlock([&](Args&) {
        ++blocks;
        return Value();
    })));
    write("Kod;Nazwa\nCD;nowy\n", map({{"KOD", "Kod"}, {"NAZWA", "Nazwa"}}));
    ::close(fd);
    // Even the block meant to run before the append is not called when no record could be added.
    EXPECT_EQ(blocks, 0);
    EXPECT_EQ(imp_->count(), 1);
    EXPECT_EQ(imp_->nCountSkipped, 1);
    EXPECT_EQ(texts("NAZWA"), (std::vector<std::string>{"stary"}));
    EXPECT_EQ(messages.size(), 1u);
}

}  // namespace
}  // namespace kad::formatstest
