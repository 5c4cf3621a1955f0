// The drop-down list field: reading and setting by value map, position, text
// and first letter with the trace lines of a value it cannot find, the
// callbacks, the themed position correction, owner drawing, Enter and the
// runtime-version branch of the key handling, and the required asterisk.
#include "fields/PoleZwijane.h"
#include "outside/sibling/OutsideSettings.h"
#include "platform/gui/XbpPresSpace.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/text/Literal.h"
#include "tests/fields/FieldsFixture.h"
#include "tests/support/LaterClasses.h"

namespace kad {
namespace {

// Diagnostyka as the list field sees it: every trace kept, as the diagnostic mode on.
class Slady : public virtual Object {
public:
    static const ClassInfo& later() {
        // trace is a class method that keeps only its first argument. The argument is stored as it
        // came, so a traced array can later be compared with the field's own map.
        return later::standIn<Slady>("Diagnostyka", [](ClassBuilder<Slady>& c) {
            c.classMethod("trace", [](const ClassInfo&, Args& a) { lines().push_back(arg(a, 0)); });
        });
    }
    KAD_LATER_VIEW(Slady)
    static std::vector<Value>& lines() {
        // The list is static and outlives each test, which is why the fixture's constructor
        // empties it.
        static std::vector<Value> l;
        return l;
    }
};

class PoleZwijaneTest : public FieldsTest {
protected:
    PoleZwijaneTest() { Slady::lines().clear(); }
    // The recorded arguments hold the field, which holds the recording block.
    ~PoleZwijaneTest() override {
        // The block captured the same vector by shared pointer, so emptying it here drops the
        // references to the field and breaks the cycle.
        for (const auto& calls : recorded_) calls->clear();
    }

    // A list of the given items, each with its value when one is given.
    Value list(const std::vector<std::pair<std::string, Value>>& items, double y = 100) {
        const Value f = send(ClassObject("PoleZwijane"), "new", area, pair(20, y), pair(150, 200));
        send(f, "create");
        // An item whose value is NIL is added with its text alone. A list made only of such items
        // has no value map and works by position; in a list that also has values, such an item
        // reads as its position.
        for (const auto& [text, value] : items)
            if (value.isNil())
                send(f, "addItem", Value(text));
            else
                send(f, "addItem", Value(text), value);
        return f;
    }
    static std::shared_ptr<PoleZwijane> field(const Value& f) { return std::dynamic_pointer_cast<PoleZwijane>(f.asObject()); }
    // Positions count from 1, and 0 means that nothing is chosen.
    static int chosen(const Value& f) { return field(f)->chosen(); }
    static std::vector<std::string> traced() {
        std::vector<std::string> out;
        // A traced array is reduced to the word "map", so the lines can be compared as plain text.
        for (const Value& v : Slady::lines()) out.push_back(v.isArray() ? "map" : v.toText());
        return out;
    }
    // Counts the item-selected callbacks and keeps the arguments of the last.
    std::shared_ptr<std::vector<Value>> callbacks(const Value& f) {
        auto calls = std::make_shared<std::vector<Value>>();
        recorded_.push_back(calls);
        set(f, "itemSelected", block([calls](Args& a) {
                // The three arguments are copied into an array of their own for each call, so they
                // can be read after the call has ended.
                calls->push_back(Value(makeArray({arg(a, 0), arg(a, 1), arg(a, 2)})));
            }));
        return calls;
    }

    // The class that receives the traces is registered for as long as the fixture lives, so it is
    // there before any list is made.
    ScopedClass traces_{Slady::later()};
    std::vector<std::shared_ptr<std::vector<Value>>> recorded_;
};

TEST_F(PoleZwijaneTest, ValueMapChoosesAndReadsByValueOfTheSameKind) {
    const std::string missing = "Nie odnaleziono wartości w polu"_cp;
    const Value xy = list({{"Pierwszy", Value("X")}, {"Drugi", Value("Y")}});
    EXPECT_EQ(get(xy, "pobierzDana"), Value(0)) << "nothing chosen reads the number 0";
    set(xy, "ustawDana", Value("Y"));
    EXPECT_EQ(chosen(xy), 2);
    EXPECT_EQ(get(xy, "pobierzDana"), Value("Y"));
    EXPECT_EQ(get(xy, "pobierzZawartosc"), Value("Drugi"));
    EXPECT_TRUE(traced().empty());
    send(xy, "ustawDana", Value("Z"));
    // A failed search does not leave the choice at 2 but falls back to the first item, and it
    // leaves two traces: the message with the value, then the map.
    EXPECT_EQ(chosen(xy), 1) << "an unknown value chooses the first item";
    ASSERT_EQ(traced().size(), 2u);
    EXPECT_EQ(traced()[0], missing + " Z");
    EXPECT_EQ(Slady::lines()[1], get(xy, "aMap")) << "then the whole map";
    EXPECT_EQ(get(xy, "aMap").asArray()->size(), 2u);

    Slady::lines().clear();
    const Value numbers = list({{"Jeden", Value(1)}, {"Dwa", Value(2)}}, 60);
    send(numbers, "ustawDana", Value(2));
    EXPECT_EQ(chosen(numbers), 2);
    send(numbers, "ustawDana", Value("2"));
    // Falling back to item 1 shows that the text found no match. Had it been converted to a
    // number, item 2 would have stayed chosen.
    EXPECT_EQ(chosen(numbers), 1) << "the text 2 is not the number 2";
    EXPECT_EQ(traced().size(), 2u);

    Slady::lines().clear();
    const Value mixed = list({{"Z wartością"_cp, Value("W")}, {"Bez wartości"_cp, Value()}}, 20);
    send(mixed, "ustawDana", Value("W"));
    EXPECT_EQ(get(mixed, "pobierzDana"), Value("W"));
    // setData takes the position itself and bypasses the search by value, so the item without a
    // value can be chosen.
    field(mixed)->setData(Value(2));
    EXPECT_EQ(get(mixed, "pobierzDana"), Value(2)) << "an item without a value reads as its position";
    // The message stands here alone, without a value or the map, unlike the two lines a failed set
    // leaves.
    EXPECT_EQ(traced(), std::vector<std::string>{missing});
}

TEST_F(PoleZwijaneTest, WithoutAMapTheValueIsThePositionAndTextsChooseByTrimmedText) {
    const Value f = list({{"A", {}}, {"B", {}}, {"C", {}}});
    send(f, "ustawDana", Value(2));
    EXPECT_EQ(get(f, "pobierzDana"), Value(2));
    // A number is taken as a position, but a text is compared with the items after trimming, so "
    // C " finds the third.
    send(f, "ustawDana", Value(" C "));
    EXPECT_EQ(chosen(f), 3);
    send(f, "ustawDana", Value("c"));
    // Without a map a text that matches nothing leaves the choice where it was and traces nothing,
    // whereas a list with values goes back to its first item.
    EXPECT_EQ(chosen(f), 3) << "letter case counts";
    EXPECT_TRUE(send(f, "naLiscie", Value("  B ")).asLogical());
    EXPECT_FALSE(send(f, "naLiscie", Value("b")).asLogical());
    EXPECT_TRUE(traced().empty());
}

TEST_F(PoleZwijaneTest, CallbackRunsOnlyOnAChangeAndWhenAsked) {
    const Value f = list({{"A", Value("a")}, {"B", Value("b")}});
    const auto calls = callbacks(f);
    // Nothing was chosen before, so going from 0 to 2 is a change and the callback runs.
    send(f, "ustawDana", Value("b"));
    ASSERT_EQ(calls->size(), 1u);
    const ArrayRef args = calls->back().asArray();
    EXPECT_EQ(args->get(1), Value("b")) << "the field's new value";
    EXPECT_TRUE(args->get(2).isNil());
    EXPECT_EQ(args->get(3), f);
    send(f, "ustawDana", Value("b"));
    EXPECT_EQ(calls->size(), 1u) << "already chosen";
    // The second argument turns the callback off. The choice still moves to the first item.
    send(f, "ustawDana", Value("a"), Value(false));
    EXPECT_EQ(chosen(f), 1);
    EXPECT_EQ(calls->size(), 1u) << "not asked";
}

TEST_F(PoleZwijaneTest, ContentsAndShortcutSearchEveryItem) {
    // The third text differs from the first only by trailing spaces, so after trimming both match
    // "Kasa".
    const Value f = list({{"Kasa", {}}, {"Bank", {}}, {"Kasa  ", {}}});
    const auto calls = callbacks(f);
    send(f, "ustawZawartosc", Value("Kasa"));
    EXPECT_EQ(chosen(f), 3) << "ends on the later match";
    // The search does not stop at the first match: it chooses item 1, then item 3, and each of the
    // two changes runs the callback.
    EXPECT_EQ(calls->size(), 2u) << "one callback for each change";
    send(f, "ustawSkrot", Value("B"));
    EXPECT_EQ(chosen(f), 2);
    // Only the first letter of the shortcut counts. K matches items 1 and 3, and again the later
    // one remains chosen.
    send(f, "ustawSkrot", Value("Kxyz"));
    EXPECT_EQ(chosen(f), 3);
    send(f, "ustawSkrot", Value("b"));
    EXPECT_EQ(chosen(f), 3) << "a lower-case key matches none";

    // On a list with values the positions found are chosen, not looked up as values.
    const Value mapped = list({{"Gotówka"_cp, Value("G")}, {"Przelew", Value("P")}}, 60);
    const auto mappedCalls = callbacks(mapped);
    set(mapped, "ustawZawartosc", Value("Przelew"));
    EXPECT_EQ(chosen(mapped), 2);
    EXPECT_EQ(get(mapped, "pobierzDana"), Value("P"));
    ASSERT_EQ(mappedCalls->size(), 1u);
    // The item was found by its text, but the callback gets its value from the map, not the
    // position 2.
    EXPECT_EQ(mappedCalls->back().asArray()->get(1), Value("P"));
    send(mapped, "ustawZawartosc", Value("Gotówka"_cp), Value(false));
    EXPECT_EQ(chosen(mapped), 1);
    EXPECT_EQ(mappedCalls->size(), 1u);
    EXPECT_TRUE(traced().empty());
}

TEST_F(PoleZwijaneTest, ThemedAtFullScaleTheControlStandsTwoPixelsHigher) {
    for (const bool themed : {true, false}) {
        SCOPED_TRACE(themed);
        theme(themed);
        const Value f = list({{"A", {}}, {"B", {}}});
        // The control is moved up by 2 pixels when themed, but currentPos takes this off again, so
        // callers read back the 100 they gave.
        EXPECT_EQ(win(f)->pos().y, themed ? 102 : 100);
        EXPECT_EQ(pairOf(send(f, "currentPos")), (Pair{20, 100}));
        send(f, "setPos", pair(30, 100));
        EXPECT_EQ(win(f)->pos().y, themed ? 102 : 100);
        EXPECT_EQ(pairOf(send(f, "currentPos")), (Pair{30, 100}));
        EXPECT_EQ(field(f)->drawMode, themed ? 2 : 1);
        EXPECT_EQ(get(f, "type"), Value(3));
        // A new size sets the offset to half of what the height leaves over 24, themed or not.
        send(f, "setSize", pair(150, 100));
        // The new offset is only stored here. It takes effect the next time a position is set.
        EXPECT_EQ(win(f)->pos().y, themed ? 102 : 100) << "the size does not move it";
        send(f, "setPosAndSize", pair(30, 50), pair(150, 100));
        // The height of 100 leaves 76 over 24, and half of that is 38, so a field placed at 50 has
        // its control at 88.
        EXPECT_EQ(win(f)->pos().y, 88);
        EXPECT_EQ(pairOf(send(f, "currentPos")), (Pair{30, 50}));
        send(f, "destroy");
    }
}

TEST_F(PoleZwijaneTest, OwnerDrawingFillsTheEntryAndTheItemsOnFixedColours) {
    theme(true);
    const Value f = list({{"Pierwszy", {}}, {"Drugi", {}}, {"Trzeci", {}}});
    send(f, "ustawDana", Value(2));
    send(f, "setColorBG", Value(GraMakeRGBColor(10, 20, 30)));
    // The items are drawn only while the list part has the focus, so it is given by hand instead
    // of opening the list.
    field(f)->listBoxFocus(Value(true));
    const auto boxesAndTexts = [&] {
        win(f)->paintNow();
        std::vector<std::pair<int64_t, std::string>> out;  // fill colour and the caption after it
        for (const DrawOp& op : win(f)->drawn()) {
            // Parts drawn by the theme are skipped, which leaves only what the field paints
            // itself.
            if (op.look) continue;
            if (op.kind == DrawKind::Box) {
                EXPECT_EQ(op.fill, 2);
                out.emplace_back(static_cast<int64_t>(op.attrs->fg.toNumber()), "");
            }
            if (op.kind == DrawKind::CaptionStr) {
                // A caption with no fill of its own before it starts a new row with colour 0, so
                // unfilled text is not mistaken for part of the row above.
                if (out.empty() || !out.back().second.empty()) out.emplace_back(0, "");
                out.back().second = op.text;
            }
        }
        return out;
    };
    using Row = std::pair<int64_t, std::string>;
    // The entry comes first, in the field's own background. The items follow in list order on
    // fixed colours, with the chosen one in (150, 250, 150) and the others in (250, 250, 150).
    EXPECT_EQ(boxesAndTexts(), (std::vector<Row>{{GraMakeRGBColor(10, 20, 30), "Drugi"},
                                                 {GraMakeRGBColor(250, 250, 150), "Pierwszy"},
                                                 {GraMakeRGBColor(150, 250, 150), "Drugi"},
                                                 {GraMakeRGBColor(250, 250, 150), "Trzeci"}}));
    // With the list's focus gone the items are no longer drawn, and only the entry's caption
    // remains.
    field(f)->listBoxFocus(Value(false));
    send(f, "disable");
    EXPECT_EQ(boxesAndTexts(), (std::vector<Row>{{0, "Drugi"}})) << "a disabled entry is not filled";
    // Every item, the entry included, is 20 pixels high.
    EXPECT_EQ(field(f)->itemHeight(), 20);
    EXPECT_EQ(field(f)->entryHeight(), 20);
}

TEST_F(PoleZwijaneTest, FocusHighlightsAndEnterMovesOnWithoutOpening) {
    const Value f = list({{"A", {}}, {"B", {}}});
    // A colour set by hand, not the default, shows that leaving the field restores the very colour
    // it had before the highlight.
    send(f, "setColorBG", Value(GraMakeRGBColor(1, 2, 3)));
    const Value next = text(200, 200);
    focus(f);
    EXPECT_EQ(bg(f), Value(kHighlight));
    gui.press(key::Enter);
    EXPECT_EQ(gui.focused(), win(next));
    EXPECT_FALSE(field(f)->listOpen());
    // Enter only moves the focus. It neither opens the list nor chooses an item.
    EXPECT_EQ(chosen(f), 0);
    EXPECT_EQ(bg(f), Value(GraMakeRGBColor(1, 2, 3))) << "the colour it had comes back";
}

TEST_F(PoleZwijaneTest, TheNewerRuntimeRunsTheCallbackAfterEveryKey) {
    // The settings are shared by the whole program, so they are saved here and put back after the
    // last case.
    const OutsideSettings before = OutsideSettings::get();
    const struct {
        bool newer;
        int64_t key;
        std::size_t calls;
    } cases[] = {{false, key::Down, 1}, {false, 'x', 0}, {true, key::Down, 2}, {true, 'x', 1}};
    // Down changes the choice and so runs the callback once, while x matches no item and runs
    // none. The newer runtime adds one run after the key in both cases, which makes 2 and 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.newer) + " " + std::to_string(c.key));
        OutsideSettings s = before;
        s.newerRuntime = c.newer;
        OutsideSettings::set(s);
        const Value f = list({{"A", Value("a")}, {"B", Value("b")}});
        // The first item is chosen silently and before the callback is attached, so the counts
        // start at zero.
        send(f, "ustawDana", Value("a"), Value(false));
        const auto calls = callbacks(f);
        focus(f);
        gui.press(c.key);
        ASSERT_EQ(calls->size(), c.calls);
        if (c.calls) {
            EXPECT_EQ(calls->back().asArray()->get(3), f);
            // The run added by the newer runtime comes last and passes the field's value, "b"
            // after Down. The ordinary run on a key passes the position, 2, even though the list
            // has values.
            EXPECT_EQ(calls->back().asArray()->get(1), c.newer ? get(f, "pobierzDana") : Value(2));
        }
        send(f, "destroy");
    }
    OutsideSettings::set(before);
}

TEST_F(PoleZwijaneTest, EachRequiredMarkAddsAnAsterisk) {
    const Value f = list({{"A", {}}});
    // Other children may already stand in the area, so the asterisks are recognised as those added
    // after this count.
    const std::size_t before = win(area)->children().size();
    send(f, "wymagane");
    send(f, "wymagane");
    const auto children = win(area)->children();
    ASSERT_EQ(children.size(), before + 2);
    for (std::size_t i = before; i < children.size(); ++i) {
        EXPECT_EQ(get(Value(children[i]), "caption"), Value("*"));
        // The list's 200 pixels from y 100 end at 300, and the entry takes the top 20 of them, so
        // its bottom is at 280. The asterisk stands 12 pixels left of the field's x of 20.
        EXPECT_EQ(pairOf(send(Value(children[i]), "currentPos")), (Pair{8, 280})) << "level with the entry's bottom";
    }
    const Value label = send(ClassObject("Napis"), "new", area, pair(20, 300), Value("Lista"));
    set(f, "oNapis", label);
    // Once the label is assigned to oNapis, hiding or showing the field does the same to the
    // label.
    send(f, "hide");
    EXPECT_FALSE(win(label)->isVisible());
    EXPECT_FALSE(win(f)->isVisible());
    send(f, "show");
    EXPECT_TRUE(win(label)->isVisible());
}

}  // namespace
}  // namespace kad
