// The object serializer: values written to the element layout and rebuilt,
// the member rules, the hooks, the declaration version rule, and the classes a
// file may not create.
#include <gtest/gtest.h>

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/DateFormat.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/MemVars.h"
#include "platform/text/Literal.h"
#include "tests/xml/XmlTestSupport.h"

namespace kad::test {
namespace {

// A declaration-like class the tests register under the names the host uses;
// each object answers as the class it was created by.
class Deklaracja : public virtual Object {
public:
    explicit Deklaracja(const ClassInfo* cls) : cls_(cls) {}
    // Several registered names share this one C++ type, so the class an object answers with comes
    // from cls_ and not from the C++ type.
    SelfView kadView() override { return {cls_, static_cast<void*>(this)}; }

    // The starting values tell a skipped member from an assigned one: a name still reading "przed"
    // after loading was not set from the file, and a bBlok that has become nil was.
    Value cNazwa{"przed"};
    Value nKwota{7};
    Value lZnak{true};
    Value aPozycje;
    Value dData;
    Value oPod;
    Value bBlok{"bez zmian"};
    // One counter for each hook registered in declare: before writing, after writing, after
    // reading.
    int przed = 0, po = 0, odczyt = 0;
    // The array handed to the hook before writing, kept so that the hook after writing can compare
    // its own argument with it.
    Value zapamietane;

private:
    const ClassInfo* cls_;
};

ClassInfo* declare(const char* name, bool serializable) {
    // The factory has to name its ClassInfo before that object exists. It therefore shares this
    // cell, which is filled right after construction; an object created earlier would carry a null
    // class.
    auto self = std::make_shared<const ClassInfo*>(nullptr);
    auto* ci = new ClassInfo(name, [self] { return ObjectRef(std::make_shared<Deklaracja>(*self)); });
    *self = ci;
    ClassBuilder<Deklaracja> b(*ci);
    // The text expected in ElementLayoutAndMemberRules lists the members in this same order, so
    // reordering them here means changing it there.
    b.member("cNazwa", &Deklaracja::cNazwa)
        .member("nKwota", &Deklaracja::nKwota)
        .member("lZnak", &Deklaracja::lZnak)
        .member("aPozycje", &Deklaracja::aPozycje)
        .member("dData", &Deklaracja::dData)
        .member("oPod", &Deklaracja::oPod)
        .member("bBlok", &Deklaracja::bBlok)
        .classVar("nWersja", Value(3))
        .method("PrzygotujDoSerializacji",
                [](Deklaracja& d, Args& a) {
                    ++d.przed;
                    d.zapamietane = arg(a, 0);
                    // The hook changes the array it was given. The element expected in
                    // ElementLayoutAndMemberRules shows no trace of the added item.
                    arg(a, 0).asArray()->add(Value("znak"));
                    return Value();
                })
        .method("PoprawPoSerializacji",
                [](Deklaracja& d, Args& a) {
                    ++d.po;
                    EXPECT_EQ(arg(a, 0).asArray(), d.zapamietane.asArray()) << "one and the same array";
                    return Value();
                })
        .method("PoDeserializacji", [](Deklaracja& d, Args&) {
            ++d.odczyt;
            return Value();
        });
    // The only difference between the declaration classes and "NieSerializowalna"; a file that
    // names a class without this mark gets nil.
    if (serializable) b.serializable();
    ci->publish();
    return ci;
}

// Object is a virtual base, so static_cast cannot go down to Deklaracja. The value must hold an
// object; one of another type makes the cast throw std::bad_cast.
Deklaracja& of(const Value& v) { return dynamic_cast<Deklaracja&>(*v.asObject()); }

class XMLSerializatorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The Rv10 and Rv8 names come in pairs because VersionRuleByAccountingYear expects one to
        // be built in place of the other. The lookup first keeps a class from being declared twice
        // when the suite is set up again in the same process.
        for (const char* n : {"EDeklaracjaPit4Rv10", "EDeklaracjaPit4Rv8", "EDeklaracjaNaglowekPit4Rv10",
                              "EDeklaracjaNaglowekPit4Rv8"})
            if (!ClassInfo::find(n)) declare(n, true);
        if (!ClassInfo::find("NieSerializowalna")) declare("NieSerializowalna", false);
    }
    void SetUp() override {
        // Kept and put back in TearDown, so that tests running later see the format they had.
        previous_ = SetDateFormat("dd.mm.yyyy");
        // A year in which the Rv10 classes are built as named; VersionRuleByAccountingYear sets
        // its own years over it.
        Publics::set("RokKsiegowy", Value(2024));
    }
    void TearDown() override {
        SetDateFormat(previous_);
        Publics::release("RokKsiegowy");
    }
    static Value serializer() { return send(ClassObject("XMLSerializator"), "new"); }
    static Value make(const char* cls) { return Value(ClassInfo::find(cls)->create()); }
    // Writing and reading use two separate serializers, so the second has only the saved text to
    // work from and cannot fall back on a document kept by the first.
    static Value roundTrip(const Value& v, const Value& exclude = {}) {
        const Value s = serializer();
        const Value doc = send(s, "Serializuj", v, exclude);
        return send(serializer(), "DeserializujMemo", send(doc, "save"));
    }

    std::string previous_;
};

TEST_F(XMLSerializatorTest, PlainValuesComeBack) {
    EXPECT_EQ(roundTrip(Value("Łódź"_cp)).asText(), "Łódź"_cp);
    EXPECT_TRUE(roundTrip(Value(true)).asLogical());
    EXPECT_FALSE(roundTrip(Value(false)).asLogical());
    EXPECT_EQ(roundTrip(Value(Date::fromYmd(2024, 2, 29))).asDate(), Date::fromYmd(2024, 2, 29));
    EXPECT_EQ(roundTrip(Value(12.5)).asNumber(), 12.5);
    EXPECT_TRUE(roundTrip(Value()).isNil());

    // Items are counted from 1: the nil is item 2 and "x" is item 3, so a dropped nil would show
    // both in the size and in the shifted text.
    const Value arr(makeArray({Value(1), Value(), Value("x")}));
    const Value back = roundTrip(arr);
    ASSERT_TRUE(back.isArray());
    ASSERT_EQ(back.asArray()->size(), 3u) << "a nil item keeps the length";
    EXPECT_TRUE(back.asArray()->get(2).isNil());
    EXPECT_EQ(back.asArray()->get(3).asText(), "x");
}

TEST_F(XMLSerializatorTest, ElementLayoutAndMemberRules) {
    const Value obj = make("EDeklaracjaPit4Rv10");
    Deklaracja& d = of(obj);
    // Empty text, zero and false are still written. The empty array, and dData and oPod left at
    // nil, get no "Pole" at all, while the block leaves an empty one of type "-".
    d.cNazwa = Value("");
    d.nKwota = Value(0);
    d.lZnak = Value(false);
    d.aPozycje = Value(makeArray());
    d.bBlok = Value(makeBlock([](Args&) { return Value(); }));
    const Value doc = send(serializer(), "Serializuj", obj);
    const std::string text = send(doc, "save").asText();
    const std::string expected =
        "<Obiekt klasa=\"EDeklaracjaPit4Rv10\" typ=\"O\">"
        "<Pole nazwa=\"cNazwa\" typ=\"C\"></Pole>"
        "<Pole nazwa=\"nKwota\" typ=\"N\">0</Pole>"
        "<Pole nazwa=\"lZnak\" typ=\"L\">0</Pole>"
        "<Pole nazwa=\"bBlok\" typ=\"-\"></Pole>"
        "</Obiekt>";
    // Searched for instead of compared whole, since the saved document has more around the
    // "Obiekt" element.
    EXPECT_NE(text.find(expected), std::string::npos) << text;
    EXPECT_EQ(text.find("nWersja"), std::string::npos) << "class variables are not written";
    EXPECT_EQ(d.przed, 1);
    EXPECT_EQ(d.po, 1);

    // On the way back the skipped members keep the constructor's values; the
    // block member is assigned nil.
    const Value back = send(serializer(), "DeserializujMemo", text);
    ASSERT_TRUE(back.isObject());
    Deklaracja& b = of(back);
    EXPECT_EQ(b.cNazwa.asText(), "");
    EXPECT_EQ(b.nKwota.asNumber(), 0);
    EXPECT_FALSE(b.lZnak.asLogical());
    EXPECT_TRUE(b.bBlok.isNil());
    // The empty array was skipped on writing, so what comes back is the nil of a new object and
    // not an empty array.
    EXPECT_TRUE(b.aPozycje.isNil());
    EXPECT_EQ(b.odczyt, 1);
}

TEST_F(XMLSerializatorTest, ExclusionListAppliesAtEveryDepth) {
    // The same inner object is reached in two ways, as an array item and as a member, so the
    // exclusion is checked along both.
    const Value outer = make("EDeklaracjaPit4Rv10");
    const Value inner = make("EDeklaracjaPit4Rv10");
    of(inner).cNazwa = Value("wewnątrz");
    of(outer).aPozycje = Value(makeArray({inner}));
    of(outer).oPod = inner;
    const Value back = roundTrip(outer, Value(makeArray({Value("cNazwa")})));
    Deklaracja& b = of(back);
    EXPECT_EQ(b.cNazwa.asText(), "przed");
    ASSERT_TRUE(b.oPod.isObject());
    // The inner object held "wewnątrz" when written; "przed" shows that its element was left out
    // and the constructor's value stayed.
    EXPECT_EQ(of(b.oPod).cNazwa.asText(), "przed");
    EXPECT_EQ(of(b.aPozycje.asArray()->get(1)).cNazwa.asText(), "przed");
}

TEST_F(XMLSerializatorTest, VersionRuleByAccountingYear) {
    // The years stand on both sides of the change: 2019 turns Rv10 into Rv8 for the declaration
    // and for its header class, and 2020 leaves Rv10 as it is.
    for (const auto& [year, cls, built] : {std::tuple{2019, "EDeklaracjaPit4Rv10", "EDeklaracjaPit4Rv8"},
                                           {2020, "EDeklaracjaPit4Rv10", "EDeklaracjaPit4Rv10"},
                                           {2019, "EDeklaracjaNaglowekPit4Rv10", "EDeklaracjaNaglowekPit4Rv8"}}) {
        const Value doc = send(serializer(), "Serializuj", make(cls));
        // Set after writing and before reading, so the year that decides is the one in force when
        // the object is rebuilt. The first row is still written under 2024 from SetUp.
        Publics::set("RokKsiegowy", Value(year));
        const Value s = serializer();
        const Value back = send(s, "Deserializuj", doc);
        EXPECT_EQ(classDescribe(back, 1).asText(), built);
        // Looks at the document that was passed in: reading has rewritten its "klasa" attribute,
        // for 2019 from Rv10 to Rv8.
        const Value obiekt = send(send(doc, "getRootElement"), "getChild", "Obiekt");
        EXPECT_EQ(send(obiekt, "getAtribute", "klasa").asText(), built) << "the element names the class built";
    }
}

TEST_F(XMLSerializatorTest, FilesCannotCreateJustAnyClass) {
    // The four texts differ in the class name alone, so the name decides the result: an unknown
    // class, one without the serializable mark and the library's own XMLDocument give nil, and the
    // last one gives an object.
    const auto text = [](const std::string& cls) {
        return "<Obiekt klasa=\"" + cls + "\" typ=\"O\"><Pole nazwa=\"cNazwa\" typ=\"C\">x</Pole></Obiekt>";
    };
    EXPECT_TRUE(send(serializer(), "DeserializujMemo", text("BrakTakiejKlasy")).isNil());
    EXPECT_TRUE(send(serializer(), "DeserializujMemo", text("NieSerializowalna")).isNil());
    EXPECT_TRUE(send(serializer(), "DeserializujMemo", text("XMLDocument")).isNil());
    EXPECT_TRUE(send(serializer(), "DeserializujMemo", text("EDeklaracjaPit4Rv10")).isObject());

    // A class variable named in a file is left as it is for every object of the class.
    const ClassInfo& cls = *ClassInfo::find("EDeklaracjaPit4Rv10");
    cls.classObject();
    const Value wersja = cls.classVar("nWersja");
    const Value rebuilt = send(serializer(), "DeserializujMemo",
                               "<Obiekt klasa=\"EDeklaracjaPit4Rv10\" typ=\"O\"><Pole nazwa=\"nWersja\" typ=\"N\">99</Pole>"
                               "<Pole nazwa=\"cNazwa\" typ=\"C\">y</Pole></Obiekt>");
    ASSERT_TRUE(rebuilt.isObject());
    // The member after the class variable is still read, so the refused 99 does not end the
    // loading.
    EXPECT_EQ(of(rebuilt).cNazwa.asText(), "y");
    EXPECT_EQ(cls.classVar("nWersja"), wersja);
    // Asked through a new object as well, since a changed class variable would reach objects
    // created later.
    EXPECT_EQ(get(make("EDeklaracjaPit4Rv10"), "nWersja"), wersja);

    // Children without "nazwa", array children not named Element, unknown members: ignored.
    const Value back = send(serializer(), "DeserializujMemo",
                            "<Obiekt typ=\"A\"><Element typ=\"N\">1</Element><Inne typ=\"N\">2</Inne></Obiekt>");
    EXPECT_EQ(back.asArray()->size(), 1u);
}

TEST_F(XMLSerializatorTest, KeptDocumentAndBoundedNesting) {
    const Value s = serializer();
    EXPECT_TRUE(send(s, "Deserializuj").isNil()) << "a fresh serializer has no document";
    // The result is dropped on purpose: the serializer keeps the document it wrote, and the next
    // call reads that one.
    send(s, "Serializuj", Value("tekst"));
    EXPECT_EQ(send(s, "Deserializuj", Value(123)).asText(), "tekst") << "a non-document argument is ignored";

    // A cycle is refused with an error instead of overflowing the stack.
    const ArrayRef cycle = makeArray();
    cycle->add(Value(cycle));
    EXPECT_TRUE(guarded([&] { send(serializer(), "Serializuj", Value(cycle)); }).has_value());
    // Takes the array's reference to itself away before the handle goes out of scope.
    cycle->items().clear();

    // A thousand arrays inside the outer one. Only the outermost is checked: the reading has to
    // come back with an array, whatever becomes of the deepest levels.
    std::string deep;
    for (int i = 0; i < 1000; ++i) deep += "<Element typ=\"A\">";
    for (int i = 0; i < 1000; ++i) deep += "</Element>";
    const Value back = send(serializer(), "DeserializujMemo", "<Obiekt typ=\"A\">" + deep + "</Obiekt>");
    EXPECT_TRUE(back.isArray());
}

}  // namespace
}  // namespace kad::test
