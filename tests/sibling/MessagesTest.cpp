// Message functions through the script hook, and the store of hidden notices.
#include <gtest/gtest.h>

#include <filesystem>

#include "outside/sibling/DontShowMeThisDialogAgain.h"
#include "outside/sibling/Messages.h"
#include "outside/sibling/PytaniaIPowiadomienia.h"
#include "platform/gui/UiHooks.h"
#include "platform/macro/MacroCompiler.h"
#include "platform/runtime/Error.h"
#include "platform/os/Files.h"
#include "platform/runtime/Functions.h"
#include "platform/text/Literal.h"
#include "platform/text/WinPath.h"
#include "tests/sibling/ScriptedMessages.h"

namespace kad {
namespace {

namespace fs = std::filesystem;

// Drives the message functions without a window: a ScriptedMessages object installs a handler that
// records what is shown and takes answers from a queue, so a test queues its answers, makes the
// calls and then reads the record. The fixture gives the tests of hidden notices a store file in a
// temporary folder, which TearDown removes. Those tests mix direct C++ calls with script text run
// by evaluate, and both must see the same store.
class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fromOsName(fs::path(toOsPath(makePrivateTempDir("msg"))));
        PytaniaIPowiadomienia::setStoreFile(toOsPath(dir_) / "store.dat");
    }
    void TearDown() override { RemoveDir(dir_); }
    std::string dir_;
};

TEST(Messages, EveryKindIsRecordedAndQuestionsTakeTheScriptedAnswer) {
    test::ScriptedMessages script;
    // Answers leave the queue in order, so true goes to the first Pytanie and false to the second;
    // the five other kinds below return without taking one.
    script.answer(true);
    script.answer(false);
    Niepowodzenie("Nie udało się"_cp);
    Powiadomienie("Zapisano");
    InfoBox("Poprawna");
    BladKrytyczny("Plik uszkodzony");
    ShowHelp(Value(), "wskazówka"_cp);
    EXPECT_TRUE(Pytanie("Czy zapisać?"_cp, "Zapis"));
    EXPECT_FALSE(callFunction("Pytanie", "Czy usunąć?"_cp).asLogical());
    // Must stop the test on a mismatch: the loop and the checks after it index up to shown[6] and
    // would read past the end of a shorter record.
    ASSERT_EQ(script.shown.size(), 7u);
    const MessageKind kinds[] = {MessageKind::Niepowodzenie, MessageKind::Powiadomienie, MessageKind::InfoBox,
                                 MessageKind::BladKrytyczny, MessageKind::ShowHelp,      MessageKind::Pytanie,
                                 MessageKind::Pytanie};
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(script.shown[i].kind, kinds[i]) << i;
    EXPECT_EQ(script.shown[0].text, "Nie udało się"_cp);
    EXPECT_EQ(script.shown[5].title, "Zapis");
}

TEST(Messages, AnUnansweredQuestionFailsLoudly) {
    // With no handler at all (no GUI, no script) a question has nobody to answer it.
    setMessageHandler(nullptr);
    EXPECT_THROW(Pytanie("Czy?"), Stalled);
    // The older two-argument hook still works for the callers that use it.
    std::vector<std::string> texts;
    // This hook gets no title, and the Value it returns is the answer, so Value(true) makes
    // Pytanie return true. It holds texts by reference and has to be removed while texts is still
    // alive.
    setMessageHook([&](MessageKind, const std::string& t) {
        texts.push_back(t);
        return Value(true);
    });
    EXPECT_TRUE(Pytanie("A?"));
    setMessageHook(nullptr);
    EXPECT_EQ(texts, std::vector<std::string>{"A?"});
}

TEST(Messages, RaiseErrorThrowsTheRuntimeError) {
    try {
        evaluate("RaiseError('zły stan')"_cp);
        FAIL() << "RaiseError returned";
    } catch (const Error& e) {
        EXPECT_EQ(e.description, "zły stan"_cp);
    }
}

TEST_F(StoreFixture, AHiddenNoticeStaysHiddenAcrossARestart) {
    const std::string text = "Od dziś nowe stawki"_cp;
    {
        test::ScriptedMessages script;
        script.answer(true);  // the user ticks "do not show again"
        // Only one answer is queued, so a second showing would find the queue empty, fail the test
        // and throw Stalled.
        PowiadomienieZMozliwosciaUkrycia(text);
        PowiadomienieZMozliwosciaUkrycia(text);  // shows nothing now
        EXPECT_EQ(script.shown.size(), 1u);
    }
    EXPECT_TRUE(DontShowMeThisDialogAgain::get(text));
    EXPECT_TRUE(evaluate("DontShowMeThisDialogAgain():get(\"" + text + "\")").asLogical());
    // "Restart": nothing is cached, the rows come from the file.
    const ArrayRef rows = evaluate("PytaniaIPowiadomienia():new():wczytaj()").asArray();
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ(rows->at(1).asArray()->at(1).asText(), text);
    // Element 2 is stored the other way round from get(): a hidden notice has false here, while
    // get() returns true for it.
    EXPECT_FALSE(rows->at(1).asArray()->at(2).asLogical());
}

TEST_F(StoreFixture, WritingBackKeepsExtraElementsAndTheOtherRows) {
    auto rows = makeArray({Value(makeArray({"Pytanie 1", Value(true), Value(false), "dodatek", Value(7)})),
                           Value(makeArray({"Pytanie 2", Value(true), Value()}))});
    ASSERT_TRUE(PytaniaIPowiadomienia::zapisz(rows));
    // Must change just element 2 of the matching row. The third element and the extras after it,
    // "dodatek" at 4 and 7 at 5, have to come back as written, and an empty Value must stay nil
    // rather than turn into false.
    ASSERT_TRUE(DontShowMeThisDialogAgain::set("Pytanie 1", true));
    const ArrayRef back = PytaniaIPowiadomienia::wczytaj();
    ASSERT_EQ(back->size(), 2u);
    const Array& first = *back->at(1).asArray();
    EXPECT_FALSE(first.at(2).asLogical());
    EXPECT_EQ(first.at(4).asText(), "dodatek");
    EXPECT_EQ(first.at(5).asNumber(), 7);
    EXPECT_TRUE(back->at(2).asArray()->at(3).isNil());
}

TEST_F(StoreFixture, ABrokenStoreReadsAsEmpty) {
    // Unreadable content gives an empty list instead of an error, so get() answers false and no
    // notice counts as hidden.
    ASSERT_TRUE(atomicWrite(fromOsName(PytaniaIPowiadomienia::storeFile()), "not a store"));
    EXPECT_EQ(PytaniaIPowiadomienia::wczytaj()->size(), 0u);
    EXPECT_FALSE(DontShowMeThisDialogAgain::get("x"));
}

}  // namespace
}  // namespace kad
