// The call recorder: recording through NoMethod, the form file's pages with
// their separate data and call lists, replay on a real object with twelve
// slots, skipped methods, expressions evaluated at replay, recorded texts that
// never run, and the errors.
#include "CoreTestSupport.h"
#include "core/Replikator.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Dispatch.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Serialize.h"
#include "platform/runtime/Var2Char.h"
#include "platform/text/Literal.h"

namespace kad {
namespace {

// A replay target that keeps every call it gets, all arguments included.
class CelReplikacji : public virtual Object {
    KAD_CLASS(CelReplikacji)
public:
    std::vector<std::pair<std::string, Args>> calls;
};

KAD_REGISTER(CelReplikacji, "CelReplikacji") {
    using C = CelReplikacji;
    c.method("Dodaj", [](C& c, Args& a) { c.calls.emplace_back("Dodaj", a); })
        .method("Ustaw", [](C& c, Args& a) { c.calls.emplace_back("Ustaw", a); });
}

}  // namespace
}  // namespace kad

namespace kad::coretest {
namespace {

class ReplikatorTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        fs::create_directories(os("Kadmor"));
    }
    static Value R() { return ClassObject("Replikator"); }
    static Value recorder(const std::string& name) { return send(R(), "new", name); }
    Value form(const std::string& part) const { return Bin2Var(readOs(os("Kadmor/Formularze/" + part + ".bin"))); }
    static std::shared_ptr<CelReplikacji> target() { return std::make_shared<CelReplikacji>(); }
    static std::string errorOf(const std::function<void()>& f) {
        auto e = guarded(f);
        return e ? e->description : std::string();
    }
};

TEST_F(ReplikatorTest, RecordedCallsReplayOnTheTargetWithTwelveSlots) {
    Value r = recorder("Faktura-1");
    send(r, "Ustaw", 1, 2, 3, 4, 5);
    send(r, "Brakujaca", "x");
    send(r, "Dodaj", "a", 2, Value(makeArray({Value("&(1+1)")})));
    send(r, "Dodaj");
    send(r, "Zapisz");
    auto t = target();
    send(recorder("Faktura-1"), "Wczytaj", Value(t));
    ASSERT_EQ(t->calls.size(), 3u);  // the missing method is skipped
    for (const auto& [name, args] : t->calls) EXPECT_EQ(args.size(), 12u) << name;
    EXPECT_EQ(t->calls[0].second[4], Value(5));
    // Slots left from the longer call before are empty again.
    EXPECT_EQ(t->calls[1].second[1], Value(2));
    EXPECT_TRUE(t->calls[1].second[3].isNil());
    EXPECT_TRUE(t->calls[1].second[4].isNil());
    // A text nested inside a list is passed as it is.
    EXPECT_EQ(t->calls[1].second[2].asArray()->at(1), Value("&(1+1)"));
    for (const Value& v : t->calls[2].second) EXPECT_TRUE(v.isNil());
}

TEST_F(ReplikatorTest, ExpressionRecordedAsBlockIsEvaluatedAtReplay) {
    clock().set(Date::fromYmd(2024, 3, 1), at(12, 0, 0));
    Value r = recorder("Daty-1");
    send(r, "Ustaw", Value(compileBlock("Date()")), Value(compileBlock("{|| Date() + 1}")));
    send(r, "Zapisz");
    // The form file holds the expression text, the form an older replayer reads.
    EXPECT_EQ(Var2Char(send(R(), "WczytajZmienna", "Daty-1", "bin")), "{{Ustaw, &(Date()), &({|| Date() + 1}:eval())}}");
    clock().set(Date::fromYmd(2024, 3, 5), at(12, 0, 0));
    auto t = target();
    send(r, "Wczytaj", Value(t));
    ASSERT_EQ(t->calls.size(), 1u);
    EXPECT_EQ(t->calls[0].second[0], Value(Date::fromYmd(2024, 3, 5)));
    EXPECT_EQ(t->calls[0].second[1], Value(Date::fromYmd(2024, 3, 6)));
}

TEST_F(ReplikatorTest, RecordedTextComesBackAsTheSameTextAndNeverRuns) {
    const std::string planted = "&(MemoWrit('C:\\Kadmor\\planted.txt', 'x'))";
    const std::string texts[] = {planted, "&(Date())", "&(\"'\")", "&()", "&(", "&()x", "zwykły tekst"_cp};
    Value r = recorder("Pola-1");
    Args call(std::begin(texts), std::end(texts));
    send(r, "Ustaw", call);
    send(r, "Zapisz");
    for (int round = 0; round < 2; ++round) {  // a replayed list stored again keeps its texts
        auto t = target();
        send(recorder("Pola-1"), "Wczytaj", Value(t));
        ASSERT_EQ(t->calls.size(), 1u);
        for (std::size_t i = 0; i < std::size(texts); ++i) EXPECT_EQ(t->calls[0].second[i], Value(texts[i])) << texts[i];
        Value again = recorder("Pola-1");
        send(again, "Wczytaj", Value(target()));
        send(again, "Zapisz");
    }
    EXPECT_FALSE(fs::exists(os("Kadmor/planted.txt")));
}

TEST_F(ReplikatorTest, PagesKeepDataAndCallListsApart) {
    send(R(), "ZapiszZmienna", "Nowy-3", "x");
    EXPECT_EQ(Var2Char(form("Nowy")), "{{NIL, NIL, x}, {}}");
    Value r = recorder("Nowy-3");
    send(r, "Dodaj", 1);
    send(r, "Zapisz");
    EXPECT_EQ(send(R(), "WczytajZmienna", "Nowy-3"), Value("x"));
    send(R(), "ZapiszZmienna", "Nowy-3", "y", "dat");
    const Value calls = send(R(), "WczytajZmienna", "Nowy-3", "bin");
    EXPECT_EQ(Var2Char(calls), "{{Dodaj, 1}}");
}

TEST_F(ReplikatorTest, NameSplitsAtItsLastHyphen) {
    const std::tuple<const char*, const char*, long> cases[] = {
        {"Z-2", "Z", 2}, {"Z-Y-3", "Z-Y", 3}, {"A-B-C-12x", "A-B-C", 12}, {"Z-Y", "Z", 0}, {"Bez", "Bez", 0},
    };
    for (const auto& [name, part, page] : cases) {
        EXPECT_EQ(Replikator::strona(name).first, part) << name;
        EXPECT_EQ(Replikator::strona(name).second, page) << name;
    }
    send(R(), "ZapiszZmienna", "Z-Y-3", 1);
    EXPECT_TRUE(fs::exists(os("Kadmor/Formularze/Z-Y.bin")));
}

TEST_F(ReplikatorTest, FaultsAreErrorsToTheCaller) {
    EXPECT_EQ(errorOf([] { send(R(), "ZapiszZmienna", "A-1", 1, "xyz"); }), "Nieprawidłowy typ xyz"_cp);
    EXPECT_EQ(errorOf([] { send(R(), "WczytajZmienna", "A-1", "bin"); }),
              "Nie można wczytać pliku "_cp + "C:\\Kadmor\\Formularze\\A.bin");
    EXPECT_NE(errorOf([] { send(R(), "ZapiszZmienna", "Bez", 1); }), "");
    EXPECT_NE(errorOf([] { send(R(), "ZapiszZmienna", "A-0", 1); }), "");
    // A block cannot be stored, and the file stays as it was.
    send(R(), "ZapiszZmienna", "A-1", 1);
    const std::string before = readOs(os("Kadmor/Formularze/A.bin"));
    Value r = recorder("A-1");
    send(r, "Ustaw", Value(makeBlock([](Args&) { return Value(); })));
    EXPECT_NE(errorOf([&] { send(r, "Zapisz"); }), "");
    EXPECT_EQ(readOs(os("Kadmor/Formularze/A.bin")), before);
    EXPECT_NE(errorOf([] { send(R(), "WczytajZmienna", "A-4"); }), "");  // beyond the stored pages
    // A file that is not a form is neither read nor overwritten.
    writeOs(os("Kadmor/Formularze/Zly.bin"), "to nie jest formularz");
    EXPECT_NE(errorOf([] { send(R(), "ZapiszZmienna", "Zly-1", 1); }), "");
    EXPECT_EQ(readOs(os("Kadmor/Formularze/Zly.bin")), "to nie jest formularz");
}

TEST_F(ReplikatorTest, OverlongCallReplaysNothing) {
    Value r = recorder("Dlugie-1");
    send(r, "Dodaj", 1);
    Args thirteen(13, Value(1));
    send(r, "Ustaw", thirteen);
    send(r, "Zapisz");
    auto t = target();
    EXPECT_THROW(send(r, "Wczytaj", Value(t)), Error);
    EXPECT_TRUE(t->calls.empty());
}

TEST_F(ReplikatorTest, ReplayReplacesTheListAndALaterStoreKeepsBoth) {
    Value r = recorder("Lista-1");
    send(r, "Dodaj", 1);
    send(r, "Zapisz");
    send(r, "Ustaw", 2);  // recorded after storing, then replaced by the replay
    send(r, "Wczytaj", Value(target()));
    send(r, "Ustaw", 3);
    send(r, "Zapisz");
    EXPECT_EQ(Var2Char(send(R(), "WczytajZmienna", "Lista-1", "bin")), "{{Dodaj, 1}, {Ustaw, 3}}");
}

}  // namespace
}  // namespace kad::coretest
