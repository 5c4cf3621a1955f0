// The wizard form run as a host runs it, under its own modal loop: the Tab
// ring over the fields and OK/Anuluj with disabled members skipped, the
// arrow links, saving and closing, finding a field, and the trace it writes.
#include <algorithm>

#include "arraybrowse/PrzegladarkaKreatorOkno.h"
#include "platform/gui/FocusManager.h"
#include "platform/gui/Keys.h"
#include "platform/gui/XbpSLE.h"
#include "platform/runtime/ScopedClass.h"
#include "platform/runtime/Pair.h"
#include "platform/text/Literal.h"
#include "tests/arraybrowse/KreatorFixture.h"

namespace kad {
namespace {


// A field that keeps the keys that reached it.
class PoleZapisujace : public XbpSLE {
public:
    // Notes the key and then lets the entry handle it as usual. A key the form takes for itself
    // never gets here, so an empty list shows that the form consumed it.
    void keyboard(const Value& k, const Value& mp2 = {}) override {
        keys.push_back(static_cast<int64_t>(k.toNumber(0)));
        XbpSLE::keyboard(k, mp2);
    }
    std::vector<int64_t> keys;
};

// Starts each test with a form of three fields, A, B and Kwota, stacked 30 apart at heights 180,
// 150 and 120. Tests either run it modally through run() or hand it single keys through key().
class PrzegladarkaKreatorOknoTest : public GuiFixture {
protected:
    PrzegladarkaKreatorOknoTest() {
        form = std::make_shared<PrzegladarkaKreatorOkno>();
        Args a{pairOf(400, 250), Value("Formularz")};
        form->init(a);
        const char* names[] = {"A", "B", "Kwota"};
        for (int i = 0; i < 3; ++i) {
            auto f = part<PoleZapisujace>(form, {10, 180 - 30 * i}, {150, 20}, [](PoleZapisujace& p) { p.tabStop = true; });
            fields.push_back(f);
            // dodajPole returns the field's record. The tests keep it to set arrow links on it and
            // to recognise it when a field is looked up.
            records.push_back(form->dodajPole(Value(f), Value(names[i]), saver(names[i])));
        }
    }
    Value saver(const std::string& name) {
        return Value(makeBlock([this, name](Args& a) {
            saved.push_back(name);
            // Compares with the form held at the time of the call, so the check still holds in
            // tests that replace form after making it.
            savedWith.push_back(arg(a, 0).asObject().get() == form.get());
            return Value();
        }));
    }
    // Looked up anew on each call, because several tests put another form in place. The array
    // counts from 1: OK is first, Anuluj second.
    std::shared_ptr<XbpWindow> okButton() const { return std::dynamic_pointer_cast<XbpWindow>(form->aPrzyciski.asArray()->get(1).asObject()); }
    std::shared_ptr<XbpWindow> cancelButton() const { return std::dynamic_pointer_cast<XbpWindow>(form->aPrzyciski.asArray()->get(2).asObject()); }
    // Hands the key straight to the form with no event loop, and returns whether the form took it.
    bool key(int64_t k) { return form->handleEventByName(Value(Krok::kKeyboardEvent), Value(static_cast<double>(k))); }
    // Runs the form; each action runs when its loop is idle, and the last closes it.
    void run(std::vector<std::function<void()>> actions) {
        // The actions are queued first because activate() returns only when the form has closed.
        // Keys pressed in one action are handled before the next runs, so each action checks the
        // result of the one before it. A list whose last action does not close the form would
        // leave the loop running.
        for (auto& a : actions) gui.onIdle(std::move(a));
        form->activate();
        EXPECT_NE(form->status(), 1);
    }

    std::shared_ptr<PrzegladarkaKreatorOkno> form;
    std::vector<std::shared_ptr<PoleZapisujace>> fields;
    std::vector<Value> records;
    std::vector<std::string> saved;
    // Runs parallel to saved: entry n tells whether callback n was given the form.
    std::vector<bool> savedWith;
};

TEST_F(PrzegladarkaKreatorOknoTest, TabGoesRoundTheFieldsAndButtonsSkippingDisabledOnes) {
    run({[&] {
             EXPECT_EQ(gui.focused(), fields[0]);  // activate focuses the first field
             // Starting from the last field takes the ring over its edge: Kwota, OK, Anuluj, then
             // back to A.
             FocusManager::setFocus(fields[2]);
             gui.press(key::Tab);
         },
         [&] {
             EXPECT_EQ(gui.focused(), okButton());
             gui.press(key::Tab);
         },
         [&] {
             EXPECT_EQ(gui.focused(), cancelButton());
             gui.press(key::Tab);
         },
         [&] {
             EXPECT_EQ(gui.focused(), fields[0]);
             gui.press(key::ShiftTab);
         },
         [&] {
             EXPECT_EQ(gui.focused(), cancelButton());
             // With B disabled, Tab from A must pass over it and land on Kwota.
             fields[1]->disable();
             FocusManager::setFocus(fields[0]);
             gui.press(key::Tab);
         },
         [&] {
             EXPECT_EQ(gui.focused(), fields[2]);
             // Kwota had the focus when the first Tab was pressed, so it would have noted that key
             // had the form let it through.
             EXPECT_TRUE(fields[2]->keys.empty());  // the Tabs never reached the fields
             gui.press(key::Esc);
         }});
    // Esc closes the form without running any save callback.
    EXPECT_TRUE(saved.empty());
}

TEST_F(PrzegladarkaKreatorOknoTest, ArrowsFollowTheLinksAndOtherwiseReachTheControl) {
    set(records[0], "oDol", records[1]);
    run({[&] { gui.press(key::Down); },
         [&] {
             EXPECT_EQ(gui.focused(), fields[1]);
             FocusManager::setFocus(fields[0]);
             gui.press(key::Up);
         },
         [&] {
             EXPECT_EQ(gui.focused(), fields[0]);
             // The list holds Up alone: Down was used for the link, and Up, having none, was
             // passed on to the control.
             EXPECT_EQ(fields[0]->keys, std::vector<int64_t>{key::Up});
             EXPECT_TRUE(fields[1]->keys.empty());  // Down was the form's
             FocusManager::setFocus(okButton());
             // An arrow on a button is not taken by the form either; false is the only sign of it,
             // as the button keeps no list of keys.
             EXPECT_FALSE(key(key::Right));
             gui.press(key::Esc);
         }});
}

TEST_F(PrzegladarkaKreatorOknoTest, SavingRunsEveryCallbackInOrderWithTheForm) {
    for (int64_t k : {key::CtrlEnter, key::alt(key::Right)}) {
        SCOPED_TRACE(k);
        saved.clear();
        savedWith.clear();
        // Saving closes the form, so each of the two keys needs a form of its own.
        form = std::make_shared<PrzegladarkaKreatorOkno>();
        Args a{pairOf(400, 250), Value("Formularz")};
        form->init(a);
        auto f = part<PoleZapisujace>(form, {10, 180}, {150, 20});
        form->dodajPole(Value(f), Value("pierwsze"), saver("pierwsze"));
        // A record with neither a control nor a callback must be stepped over without stopping the
        // callbacks after it.
        form->dodajPole(Value(), Value("bez zapisu"));
        form->dodajPole(Value(f), Value("drugie"), saver("drugie"));
        run({[&] { gui.press(k); }});
        EXPECT_EQ(saved, (std::vector<std::string>{"pierwsze", "drugie"}));
        EXPECT_EQ(savedWith, (std::vector<bool>{true, true}));
    }
    saved.clear();
    form = std::make_shared<PrzegladarkaKreatorOkno>();
    Args a{pairOf(400, 250), Value("Formularz")};
    form->init(a);
    form->dodajPole(Value(), Value("x"), saver("x"));
    // The third way to save is a click on OK. The callback runs although its record has no
    // control.
    run({[&] { gui.click(okButton()); }});
    EXPECT_EQ(saved, std::vector<std::string>{"x"});
}

TEST_F(PrzegladarkaKreatorOknoTest, AFieldIsFoundByItsControlOrItsExactName) {
    EXPECT_EQ(form->znajdzPole(Value("Kwota")).asObject().get(), records[2].asObject().get());
    // Names are compared exactly: neither a different case nor a trailing space is forgiven, and
    // no match gives nil.
    EXPECT_TRUE(form->znajdzPole(Value("kwota")).isNil());
    EXPECT_TRUE(form->znajdzPole(Value("Kwota ")).isNil());
    EXPECT_EQ(form->znajdzPole(Value(fields[1])).asObject().get(), records[1].asObject().get());
    // A value that is neither a control nor a text also gives nil, not the third field.
    EXPECT_TRUE(form->znajdzPole(Value(3)).isNil());
    form->destroy();
}

TEST_F(PrzegladarkaKreatorOknoTest, WithNothingEnabledOneTabTriesEachPositionOnceAndEnds) {
    // Puts the recording trace class in place for the length of the test, so that the steps can be
    // counted.
    ScopedClass trace{SladyKreatora::later()};
    FocusManager::setFocus(fields[0]);
    for (auto& f : fields) f->disable();
    send(Value(okButton()), "disable");
    send(Value(cancelButton()), "disable");
    SladyKreatora::lines().clear();
    EXPECT_TRUE(key(key::Tab));
    // Three fields and two buttons make five positions, hence five steps. The count shows that the
    // search ends after one full round instead of going on for ever.
    EXPECT_EQ(std::count(SladyKreatora::lines().begin(), SladyKreatora::lines().end(), " > nast"), 5);
    EXPECT_EQ(gui.focused(), fields[0]);
    form->destroy();
}

TEST_F(PrzegladarkaKreatorOknoTest, WithoutFieldsTabGoesRoundTheTwoButtons) {
    form->destroy();
    form = std::make_shared<PrzegladarkaKreatorOkno>();
    Args a{pairOf(300, 150), Value("Bez pól"_cp)};
    form->init(a);
    form->show();
    // The focus starts on the last position, so Tab has to wrap to OK and Shift+Tab has to wrap
    // back.
    FocusManager::setFocus(cancelButton());
    EXPECT_TRUE(key(key::Tab));
    EXPECT_EQ(gui.focused(), okButton());
    EXPECT_TRUE(key(key::ShiftTab));
    EXPECT_EQ(gui.focused(), cancelButton());
    form->destroy();
}

TEST_F(PrzegladarkaKreatorOknoTest, ATabIsTracedStepByStep) {
    ScopedClass trace{SladyKreatora::later()};
    form->show();
    FocusManager::setFocus(fields[0]);
    SladyKreatora::lines().clear();
    EXPECT_TRUE(key(key::Tab));
    // B is enabled, so one step is enough: the trace shows the starting position, a single " >
    // nast" and then the focus change.
    EXPECT_EQ(SladyKreatora::lines(),
              (std::vector<std::string>{"PrzegladarkaKreatorOkno:handleEvent", "nPole:1", " > nast", " ! focus"}));
    EXPECT_EQ(gui.focused(), fields[1]);
    form->destroy();
}

}  // namespace
}  // namespace kad
