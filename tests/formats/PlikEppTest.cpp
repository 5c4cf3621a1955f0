// The EPP exchange file: the written lines byte for byte, field forms by type,
// the files a writer creates or does not, and reading back sections, rows and
// typed fields, with the encodings and the positions of the reader.
#include <gtest/gtest.h>

#include "formats/PlikEpp.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/text/Literal.h"
#include "tests/formats/FormatsTestSupport.h"

namespace kad::formatstest {
namespace {

// Writes EPP files through PlikEpp and checks their bytes, then reads files back section by
// section and row by row. Calls go by name through send, as runtime code would make them. A writer
// takes sekcja, then pole for the fields of a row, nastepnyWiersz between rows and zamknij at the
// end; a reader takes wczytaj first, then nastepnaSekcja, and nastepnyWiersz to walk the rows.
// Fields are numbered from 1.
class Epp : public FormatsTest {
protected:
    // Removes the fake clock that TypedReadsAndDefaults installs, so its fixed date can't carry
    // over into later tests.
    void TearDown() override {
        setCurrentClock(nullptr);
        FormatsTest::TearDown();
    }
    Value writer(const std::string& name) { return send(ClassObject("PlikEpp"), "new", path(name).string()); }
    // Returns with the file loaded but no section chosen, so a test has to call nastepnaSekcja
    // before it reads fields.
    Value reader(const std::string& name, const std::string& bytes) {
        const Value r = send(ClassObject("PlikEpp"), "new", file(name, bytes));
        send(r, "wczytaj");
        return r;
    }
    // Fills fields 1, 2, 3 and so on in the order given and leaves the row open; the caller
    // decides whether to end it.
    static void row(const Value& w, std::initializer_list<Value> fields) {
        int n = 1;
        for (const Value& v : fields) send(w, "pole", n++, v);
    }
};

TEST_F(Epp, SectionsAndRowsAreWrittenLineByLine) {
    // A row still open when sekcja or zamknij comes is ended by that call, which also adds a blank
    // line. If nastepnyWiersz has already ended the row, no blank line follows.
    const std::string withBlanks = "[A]\r\n1,\"x\"\r\n2,\"y\"\r\n\r\n[B]\r\n3,\"z\"\r\n\r\n";
    for (bool everyRow : {false, true}) {
        // Both rounds use one file name, so the second also shows that a writer replaces what was
        // there.
        const Value w = writer("a.epp");
        send(w, "sekcja", "A");
        row(w, {Value(1), Value("x")});
        send(w, "nastepnyWiersz");
        row(w, {Value(2), Value("y")});
        if (everyRow) send(w, "nastepnyWiersz");
        send(w, "sekcja", "B");
        row(w, {Value(3), Value("z")});
        if (everyRow) send(w, "nastepnyWiersz");
        send(w, "zamknij");
        EXPECT_EQ(readOs(path("a.epp")), everyRow ? "[A]\r\n1,\"x\"\r\n2,\"y\"\r\n[B]\r\n3,\"z\"\r\n" : withBlanks);
    }
}

TEST_F(Epp, FieldForms) {
    const Value w = writer("f.epp");
    send(w, "sekcja", "F");
    // Fields skipped before the one set are written empty, so field 3 alone gives two commas
    // first.
    send(w, "pole", 3, "c");
    send(w, "nastepnyWiersz");
    // Leading blanks go before the cut to length 3, which gives "abc" and not "  a".
    send(w, "pole", 1, "  abcdef  ", 3);
    send(w, "pole", 2, "a \"q\", b");
    // A date is written as 14 digits with zeros for the time; an empty date keeps that width with
    // eight blanks before the six zeros.
    send(w, "pole", 3, Date::fromYmd(2021, 3, 16));
    send(w, "pole", 4, Date());
    send(w, "pole", 5, true);
    send(w, "pole", 6, 12.5);
    send(w, "pole", 7, "");
    // An empty text and a text cut to length 0 still get their quotes, while the array, a type
    // with no field form, leaves the place between the commas bare.
    send(w, "pole", 8, makeArray());
    send(w, "pole", 9, "x", 0);
    send(w, "zamknij");
    EXPECT_EQ(readOs(path("f.epp")),
              "[F]\r\n,,\"c\"\r\n\"abc\",\"a \"\"q\"\", b\",20210316000000,        000000,1,12.5,\"\",,\"\"\r\n\r\n");
}

TEST_F(Epp, WhatAWriterCreates) {
    // The header alone is enough to create the file, and with no row open zamknij adds no blank
    // line.
    const Value headerOnly = writer("h.epp");
    send(headerOnly, "sekcja", "A");
    send(headerOnly, "zamknij");
    EXPECT_EQ(readOs(path("h.epp")), "[A]\r\n");
    const Value never = writer("n.epp");
    // A field set before any sekcja creates nothing, not even an empty file.
    send(never, "pole", 1, "x");
    send(never, "zamknij");
    EXPECT_FALSE(fs::exists(path("n.epp")));

    // The folder doesn't exist, so the file can't be created; the calls that follow must not
    // repeat the message.
    const Value lost = send(ClassObject("PlikEpp"), "new", path("brak/x.epp").string());
    send(lost, "sekcja", "A");
    send(lost, "pole", 1, "x");
    send(lost, "sekcja", "B");
    send(lost, "zamknij");
    EXPECT_EQ(messages.size(), 1u);  // Plik's own message, once
}

TEST_F(Epp, WrittenValuesReadBack) {
    const Value w = writer("r.epp");
    send(w, "sekcja", "S");
    // The last field is an empty text on purpose: it must still count, making 8 fields.
    row(w, {Value("a \"q\", b"), Value(""), Value(true), Value(Date::fromYmd(2021, 3, 16)), Value(Date()), Value(-7.25),
            Value("Zażółć"_cp), Value("")});
    send(w, "zamknij");
    // With no kodowanie set, field texts are written in the Windows code page.
    EXPECT_NE(readOs(path("r.epp")).find(ansi("Zażółć")), std::string::npos);

    const Value r = send(ClassObject("PlikEpp"), "new", path("r.epp").string());
    send(r, "wczytaj");
    ASSERT_TRUE(send(r, "nastepnaSekcja").asLogical());
    EXPECT_EQ(send(r, "sekcja").asText(), "S");
    ASSERT_TRUE(send(r, "nastepnyWiersz").asLogical());
    EXPECT_EQ(send(r, "liczbaPol").asNumber(), 8);
    EXPECT_EQ(send(r, "pole", 1).asText(), "a \"q\", b");
    // Fields 2 and 8 are the empty texts, one inside the row and one at its end.
    EXPECT_EQ(send(r, "pole", 2, "C").asText(), "");
    EXPECT_EQ(send(r, "pole", 8, "C").asText(), "");
    EXPECT_TRUE(send(r, "pole", 3, "L").asLogical());
    EXPECT_EQ(send(r, "pole", 4, "D").asDate(), Date::fromYmd(2021, 3, 16));
    EXPECT_TRUE(send(r, "pole", 5, "D").asDate().isEmpty());
    EXPECT_EQ(send(r, "pole", 6, "N").asNumber(), -7.25);
    EXPECT_EQ(send(r, "pole", 7).asText(), "Zażółć"_cp);
    // The length counts characters after the doubled quotes are undone: a, blank, quote.
    EXPECT_EQ(send(r, "pole", 1, "C", 3).asText(), "a \"");
    // The blank line that zamknij left at the end isn't taken for a second row.
    EXPECT_FALSE(send(r, "nastepnyWiersz").asLogical());
}

TEST_F(Epp, TypedReadsAndDefaults) {
    // A "D" read of a field the row doesn't have answers today's date, so the clock must stand
    // still for the case of field 9.
    setCurrentClock(std::make_shared<FakeClock>(Date::fromYmd(2024, 5, 6), 0));
    const Value r = reader("t.epp", "[T]\r\n1,0,,10,12abc,x\r\n");
    send(r, "nastepnaSekcja");
    // The row has six fields, so 9 is past its end. "L" is true for 1 but not for 10, "N" takes
    // the leading digits (12abc gives 12, x gives 0), and "M" gives the text as it is, or an empty
    // value when the field is missing.
    const struct {
        int field;
        const char* type;
        Value expected;
    } cases[] = {
        {1, "L", Value(true)},   {2, "L", Value(false)},  {3, "L", Value(false)},
        {4, "L", Value(false)},  {5, "N", Value(12)},     {6, "N", Value(0)},
        {9, "D", Value(Date::fromYmd(2024, 5, 6))},       {9, "L", Value(false)},
        {9, "N", Value(0)},      {9, "C", Value("")},     {9, "M", Value()},
        {6, "M", Value("x")},
    };
    for (const auto& c : cases) EXPECT_EQ(send(r, "pole", c.field, c.type), c.expected) << c.field << c.type;
}

TEST_F(Epp, EncodingsBothWays) {
    const Value w = writer("o.epp");
    set(w, "kodowanie", Value("OEM 852"));
    set(w, "kodowanie", Value(5));  // not a text: ignored
    EXPECT_EQ(get(w, "kodowanie").asText(), "OEM 852");
    send(w, "sekcja", "Ł"_cp);
    send(w, "pole", 1, "Łódź"_cp);
    send(w, "zamknij");
    // The runtime's text is already in code page 852, so with this setting its bytes reach the
    // file unchanged.
    EXPECT_EQ(readOs(path("o.epp")), "[Ł]\r\n\"Łódź\"\r\n\r\n"_cp);

    // readOs has returned the bytes before reader writes them to the same name again.
    const Value asAnsi = reader("o.epp", readOs(path("o.epp")));
    send(asAnsi, "nastepnaSekcja");
    EXPECT_EQ(send(asAnsi, "sekcja").asText(), "Ł"_cp);  // names are never converted
    // Without the setting the bytes are taken as Windows text and converted, which changes these
    // letters.
    EXPECT_EQ(send(asAnsi, "pole", 1).asText(), ConvToOemCP("Łódź"_cp));
    const Value asOem = reader("o2.epp", readOs(path("o.epp")));
    set(asOem, "kodowanie", Value("OEM 852"));
    // The encoding was set after wczytaj and still applies, because fields are converted when pole
    // reads them.
    send(asOem, "nastepnaSekcja");
    EXPECT_EQ(send(asOem, "pole", 1).asText(), "Łódź"_cp);
}

TEST_F(Epp, TheReadersLayoutRules) {
    // One rule per line: rows before a header are dropped, a line break inside quotes stays in the
    // field as \n, #quot# stands for a quote, blank lines are skipped, blanks around a row are
    // ignored, and a blank section name drops its rows too.
    const std::string bytes =
        "1,\"dropped before any header\"\r\n"
        "[A]\r\n"
        "\"line\r\nbreak\",\"a#quot#x\"\r\n"
        "\r\n   \r\n"
        "  2,\"y\"  \r\n"
        "[  ]\r\n"
        "9,\"dropped with its blank section\"\r\n"
        "[C]\r\n"
        "3\r\n";
    const Value r = reader("l.epp", bytes);
    EXPECT_EQ(send(r, "liczbaPol").asNumber(), 0);
    // Asking for a name that isn't next answers false without moving, so A can still be entered
    // below.
    EXPECT_FALSE(send(r, "nastepnaSekcja", "B").asLogical());  // the next one is A
    ASSERT_TRUE(send(r, "nastepnaSekcja", "A").asLogical());
    EXPECT_EQ(send(r, "liczbaPol").asNumber(), 2);  // row 1 before the first nastepnyWiersz
    EXPECT_EQ(send(r, "pole", 1).asText(), "line\nbreak");
    EXPECT_EQ(send(r, "pole", 2).asText(), "a\"x");
    // The first call only confirms row 1, already readable on entering the section; the second
    // moves to row 2.
    send(r, "nastepnyWiersz");
    send(r, "nastepnyWiersz");
    EXPECT_EQ(send(r, "pole", 1, "N").asNumber(), 2);
    EXPECT_FALSE(send(r, "nastepnyWiersz").asLogical());
    // The blank section was dropped, so C is next; the refused call leaves A current.
    EXPECT_FALSE(send(r, "nastepnaSekcja", "B").asLogical());
    EXPECT_EQ(send(r, "sekcja").asText(), "A");
    ASSERT_TRUE(send(r, "nastepnaSekcja").asLogical());
    EXPECT_EQ(send(r, "sekcja").asText(), "C");
    // Running out of sections differs from a name that doesn't match: it also clears the current
    // section.
    EXPECT_FALSE(send(r, "nastepnaSekcja").asLogical());
    EXPECT_EQ(send(r, "sekcja").asText(), "");
    EXPECT_FALSE(send(r, "nastepnyWiersz").asLogical());

    const Value missing = send(ClassObject("PlikEpp"), "new", path("brak.epp").string());
    // Loading a file that doesn't exist raises no error and leaves a reader without sections.
    send(missing, "wczytaj");
    EXPECT_FALSE(send(missing, "nastepnaSekcja").asLogical());
}

// Another program writes blanks after a field's closing mark: the field ends
// there and the sections after it are read; a field that never closes is an
// error naming its line, never a silent merge of what follows.
TEST_F(Epp, BlanksAfterAClosingMarkAndAFieldThatNeverCloses) {
    const Value r = reader("b.epp",
                           "[A]\r\n"
                           "\"x\" ,\"y\"  \r\n"
                           "[B]\r\n"
                           "\"z\"\t\r\n");
    ASSERT_TRUE(send(r, "nastepnaSekcja", "A").asLogical());
    EXPECT_EQ(send(r, "liczbaPol").asNumber(), 2);
    EXPECT_EQ(send(r, "pole", 1).asText(), "x");
    EXPECT_EQ(send(r, "pole", 2).asText(), "y");
    ASSERT_TRUE(send(r, "nastepnaSekcja", "B").asLogical());
    EXPECT_EQ(send(r, "pole", 1).asText(), "z");

    const Value broken = send(ClassObject("PlikEpp"), "new", file("u.epp", "[A]\r\n1,\"ok\"\r\n2,\"never closed\r\n[B]\r\n3\r\n"));
    const auto e = guarded([&] { send(broken, "wczytaj"); });
    ASSERT_TRUE(e.has_value());
    EXPECT_NE(e->description.find("Niezamknięty cudzysłów"_cp), std::string::npos) << e->description;
    EXPECT_NE(e->description.find("wiersz 3"), std::string::npos) << e->description;
    // Section A and its good row come before the fault, yet they aren't kept either.
    EXPECT_FALSE(send(broken, "nastepnaSekcja").asLogical()) << "nothing read from a broken file";
}

}  // namespace
}  // namespace kad::formatstest
